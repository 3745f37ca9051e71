# -*- coding: utf-8 -*-
# Copies the layout from the controller to the checkout, then runs the module there on the copy.
from __future__ import absolute_import, division, print_function

__metaclass__ = type

from ansible.errors import AnsibleError
from ansible.plugins.action import ActionBase


class ActionModule(ActionBase):

    TRANSFERS_FILES = True

    def run(self, tmp=None, task_vars=None):
        result = super(ActionModule, self).run(tmp, task_vars)
        del tmp
        arguments = self._task.args.copy()
        source = arguments.get('src')
        if not source:
            result.update(failed=True, msg='Falta o arquivo de layout (src).')
            return result
        try:
            local = self._find_needle('files', source)
        except AnsibleError as error:
            result.update(failed=True, msg='O arquivo de layout %s não existe no controlador: %s'
                          % (source, error))
            return result
        try:
            remote = self._connection._shell.join_path(self._connection._shell.tmpdir,
                                                       'layout.vly')
            self._transfer_file(local, remote)
            self._fixup_perms2((self._connection._shell.tmpdir, remote))
            arguments['src'] = remote
            result.update(self._execute_module(module_name='velmar.teclados.teclado_layout',
                                               module_args=arguments, task_vars=task_vars))
        finally:
            self._remove_tmp_path(self._connection._shell.tmpdir)
        if result.get('diff') and isinstance(result['diff'], dict):
            result['diff']['after_header'] = source
        return result
