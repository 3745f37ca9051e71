# -*- coding: utf-8 -*-
# Runs lavrix-cli with --json and reads its one object; the tool keeps every rule, the modules
# only ask it.
from __future__ import absolute_import, division, print_function

__metaclass__ = type

import json

LAVRIX_CLI_OPTION = dict(type='str', default='lavrix-cli')


class LavrixCliError(Exception):
    def __init__(self, message, rc=None, result=None):
        super(LavrixCliError, self).__init__(message)
        self.rc = rc
        self.result = result or {}


def find_cli(module):
    """The program named by the lavrix_cli option, looked for on the checkout's PATH."""
    name = module.params['lavrix_cli']
    if '/' in name:
        return name
    return module.get_bin_path(name, required=True)


def run_json(module, cli, arguments, accepted=(0,)):
    """Runs the command; returns (rc, object). A status outside `accepted` raises with the
    CLI's own message."""
    rc, out, err = module.run_command([cli] + list(arguments), encoding='utf-8',
                                      errors='surrogate_or_replace')
    try:
        result = json.loads(out) if out.strip() else {}
    except ValueError:
        result = {}
    if rc not in accepted:
        message = result.get('mensagem') or last_message(err) or 'lavrix-cli terminou com %d' % rc
        raise LavrixCliError(message, rc, result)
    if not result:
        raise LavrixCliError('lavrix-cli não deu um resultado JSON: %s' % last_message(err), rc)
    return rc, result


def last_message(err):
    """The CLI's own message: its last line that is not the simulated platform's notice."""
    lines = [line for line in (err or '').splitlines()
             if line.strip() and not line.startswith('velmar: plataforma simulada')]
    return lines[-1].replace('lavrix-cli: ', '', 1) if lines else ''
