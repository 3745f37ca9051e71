#!/usr/bin/python
# -*- coding: utf-8 -*-
# Copyright: Velmar; MIT licence
from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
---
module: teclado_info
short_description: Os teclados Velmar do caixa e a última gravação de cada um
description:
  - Lista os teclados que uma gravação alcançaria agora no caixa (C(lavrix-cli teclados --json))
    e, para cada um, o que o registro de gravações diz da última gravação confirmada.
  - Devolve os fatos C(velmar_teclados); nada muda no caixa.
version_added: 1.6.0
author: Velmar
extends_documentation_fragment:
  - velmar.teclados.lavrix_cli
options: {}
attributes:
  check_mode:
    support: full
  diff_mode:
    support: none
  facts:
    support: full
'''

EXAMPLES = r'''
- name: O que cada caixa tem
  velmar.teclados.teclado_info:

- name: Caixas cujo teclado não tem o layout da loja
  ansible.builtin.debug:
    msg: "{{ inventory_hostname }}: {{ velmar_teclados | map(attribute='registro') | list }}"
'''

RETURN = r'''
ansible_facts:
  description: Os fatos do módulo.
  returned: always
  type: dict
  contains:
    velmar_teclados:
      description: >
        Um item por teclado, como C(lavrix-cli teclados --json) o descreve (tipo, familia,
        no ou porta, fabricante, produto, serie, identidade), com C(registro) (sha256, modelo,
        hora UTC, versao) ou nulo quando o registro não tem gravação dele.
      type: list
      elements: dict
      sample:
        - tipo: usb
          familia: Dorvel
          serie: K0001
          identidade: "usb:1753:0101:serie:K0001"
          registro:
            sha256: 7d066db80111eaa46cd3993908fb804bf8edeb82aa0c68272e6aa74d83fd58f5
            modelo: 0
            hora: "2026-12-13T05:50:49Z"
            versao: 1.6.0
'''

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.velmar.teclados.plugins.module_utils.lavrix_cli import (
    LAVRIX_CLI_OPTION, LavrixCliError, find_cli, run_json)


def main():
    module = AnsibleModule(argument_spec=dict(lavrix_cli=LAVRIX_CLI_OPTION),
                           supports_check_mode=True)
    cli = find_cli(module)
    try:
        # 1: no keyboard there, which is a fact, not a failure.
        _, listed = run_json(module, cli, ['teclados', '--json'], accepted=(0, 1))
    except LavrixCliError as error:
        module.fail_json(msg=str(error), rc=error.rc)
    module.exit_json(changed=False, ansible_facts=dict(velmar_teclados=listed['teclados']))


if __name__ == '__main__':
    main()
