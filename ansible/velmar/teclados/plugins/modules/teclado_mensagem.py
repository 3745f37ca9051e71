#!/usr/bin/python
# -*- coding: utf-8 -*-
# Copyright: Velmar; MIT licence
from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
---
module: teclado_mensagem
short_description: Mostra duas linhas no display do cliente do teclado Dorvel
description:
  - Limpa o display do teclado Dorvel do caixa e mostra as linhas, com
    C(lavrix-cli teste display).
  - O texto é conferido antes de ir ao caixa; cada linha deve caber no cp1252 e ter até 20
    caracteres, e o display não mostra acentos, Ç nem € (o C(lavrix-cli) recusa esses).
  - O display não pode ser lido, então cada execução conta como mudança; em modo de
    verificação nada é enviado.
version_added: 1.6.0
author: Velmar
extends_documentation_fragment:
  - velmar.teclados.lavrix_cli
options:
  linha1:
    description: A primeira linha.
    type: str
    required: true
  linha2:
    description: A segunda linha.
    type: str
    default: ''
attributes:
  check_mode:
    support: full
  diff_mode:
    support: none
'''

EXAMPLES = r'''
- name: Caixa fechado à noite
  velmar.teclados.teclado_mensagem:
    linha1: CAIXA FECHADO
    linha2: ATE AMANHA
'''

RETURN = r'''
linhas:
  description: As linhas enviadas ao display.
  returned: always
  type: list
  elements: str
  sample: [CAIXA FECHADO, ATE AMANHA]
'''

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.velmar.teclados.plugins.module_utils.lavrix_cli import (
    LAVRIX_CLI_OPTION, find_cli, last_message)

DISPLAY_WIDTH = 20


def refusal(line):
    """Why the line cannot go to the display; None when it can."""
    try:
        line.encode('cp1252')
    except UnicodeEncodeError:
        return 'A linha "%s" tem caracteres fora do cp1252.' % line
    if len(line) > DISPLAY_WIDTH:
        return 'A linha "%s" passa de %d caracteres.' % (line, DISPLAY_WIDTH)
    return None


def main():
    module = AnsibleModule(
        argument_spec=dict(
            linha1=dict(type='str', required=True),
            linha2=dict(type='str', default=''),
            lavrix_cli=LAVRIX_CLI_OPTION,
        ),
        supports_check_mode=True,
    )
    lines = [module.params['linha1'], module.params['linha2']]
    for line in lines:
        reason = refusal(line)
        if reason:
            module.fail_json(msg=reason, linhas=lines)
    if module.check_mode:
        module.exit_json(changed=True, linhas=lines)
    cli = find_cli(module)
    rc, _, err = module.run_command([cli, 'teste', 'display'] + lines, encoding='utf-8',
                                    errors='surrogate_or_replace')
    if rc != 0:
        module.fail_json(msg=last_message(err) or 'lavrix-cli terminou com %d' % rc, rc=rc,
                         linhas=lines)
    module.exit_json(changed=True, linhas=lines)


if __name__ == '__main__':
    main()
