#!/usr/bin/python
# -*- coding: utf-8 -*-
# Copyright: Velmar; MIT licence
from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
---
module: teclado_layout
short_description: Grava um layout (.vly) no teclado Velmar do caixa
description:
  - Copia o layout do controlador para o caixa e o grava no teclado com C(lavrix-cli gravar),
    como o botão "Gravar Teclado" do editor.
  - Idempotente pelo registro de gravações do caixa (C(/var/lib/velmar/teclados-gravados.txt));
    um teclado que o registro mostra com este layout não é gravado de novo. Um teclado trocado
    por outro é outro teclado e é gravado.
  - O registro não sabe de um teclado regravado em outro computador; use O(force) nesse caso.
  - Um caixa sem teclado falha com a mensagem do C(lavrix-cli); o play segue nos outros.
  - Em modo de verificação (C(--check)) nada é gravado; o resultado diz se o teclado seria
    gravado. Em modo diff (C(--diff)) mostra as posições que mudam em relação ao último layout
    gravado por este módulo no teclado.
version_added: 1.6.0
author: Velmar
extends_documentation_fragment:
  - velmar.teclados.lavrix_cli
options:
  src:
    description:
      - O arquivo de layout C(.vly) no controlador (procurado também em C(files/) do papel ou
        do playbook). É copiado para o caixa antes da gravação.
    type: path
    required: true
  state:
    description:
      - C(gravado) garante que o teclado presente tem este layout.
    type: str
    choices: [gravado]
    default: gravado
  force:
    description:
      - Grava mesmo quando o registro diz que o teclado já tem o layout.
    type: bool
    default: false
notes:
  - Precisa do pacote C(lavrix) no caixa. Um teclado AT pede root (C(become)).
  - Duas gravações ao mesmo tempo no mesmo caixa não se misturam; a segunda espera a primeira.
  - Os layouts gravados por este módulo ficam em C(layouts/) ao lado do registro, para o modo
    diff.
attributes:
  check_mode:
    support: full
  diff_mode:
    support: full
'''

EXAMPLES = r'''
- name: Layout da loja em todos os caixas
  velmar.teclados.teclado_layout:
    src: layouts/mercado.vly

- name: Regravar mesmo que o registro diga que já tem
  velmar.teclados.teclado_layout:
    src: layouts/mercado.vly
    force: true
  become: true
'''

RETURN = r'''
teclado:
  description: O teclado gravado, como C(lavrix-cli teclados --json) o descreve; nulo sem teclado.
  returned: always
  type: dict
  sample:
    tipo: usb
    familia: Dorvel
    "no": /dev/hidraw3
    porta_usb: "1-2"
    fabricante: "1753"
    produto: "0101"
    serie: K0001
    acessivel: true
    identidade: "usb:1753:0101:serie:K0001"
resultado:
  description: >
    C(gravado), C(já gravado), C(seria gravado) (modo de verificação) ou o motivo da falha
    (C(nenhum teclado respondeu), C(teclado não confirmou), ...).
  returned: always
  type: str
  sample: gravado
mensagem:
  description: A mensagem do C(lavrix-cli).
  returned: always
  type: str
  sample: Gravação efetuado com sucesso.
duracao_ms:
  description: Quanto a gravação levou, em milissegundos (0 quando nada foi gravado).
  returned: always
  type: int
  sample: 6852
layout:
  description: O layout gravado; C(sha256) é o da imagem de 512 bytes enviada.
  returned: always
  type: dict
  sample:
    arquivo: /tmp/ansible-tmp/layout.vly
    modelo: 0
    nome_modelo: 0 - DORVEL Dis AT/USB (4 códigos)
    sha256: 7d066db80111eaa46cd3993908fb804bf8edeb82aa0c68272e6aa74d83fd58f5
'''

import os
import re
import shutil

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.velmar.teclados.plugins.module_utils.lavrix_cli import (
    LAVRIX_CLI_OPTION, LavrixCliError, find_cli, run_json)


def kept_layout(record_file, identity):
    """Where this module keeps the layout it last wrote into the keyboard."""
    if not record_file or not identity:
        return None
    name = re.sub(r'[^A-Za-z0-9._-]', '_', identity) + '.vly'
    return os.path.join(os.path.dirname(record_file), 'layouts', name)


def position_diff(module, cli, before, after):
    """Ansible's diff of the positions that differ between two layouts."""
    if not before or not os.path.isfile(before):
        return {'before': '', 'after': 'Página/posição: layout novo\n',
                'before_header': '(nenhum layout gravado por este módulo)', 'after_header': after}
    _, compared = run_json(module, cli, ['comparar', before, after, '--json'], accepted=(0, 1))
    lines_before, lines_after = [], []
    for change in compared.get('posicoes', []):
        where = 'Página %d, posição %d: ' % (change['pagina'], change['posicao'])
        lines_before.append(where + '%d %s' % (change['a']['codigo'], change['a']['texto']))
        lines_after.append(where + '%d %s' % (change['b']['codigo'], change['b']['texto']))
    if not compared.get('posicoes_visiveis', True):
        lines_after = list(compared.get('diferencas', []))
    return {'before': '\n'.join(lines_before) + '\n', 'after': '\n'.join(lines_after) + '\n',
            'before_header': 'gravado', 'after_header': after}


def main():
    module = AnsibleModule(
        argument_spec=dict(
            src=dict(type='path', required=True),
            state=dict(type='str', default='gravado', choices=['gravado']),
            force=dict(type='bool', default=False),
            lavrix_cli=LAVRIX_CLI_OPTION,
        ),
        supports_check_mode=True,
    )
    src = module.params['src']
    if not os.path.isfile(src):
        module.fail_json(msg='O arquivo de layout %s não existe.' % src)
    cli = find_cli(module)
    arguments = ['gravar', src, '--json']
    if not module.params['force']:
        arguments.append('--se-diferente')
    if module.check_mode:
        arguments.append('--verificar')
    try:
        _, written = run_json(module, cli, arguments)
    except LavrixCliError as error:
        module.fail_json(msg=str(error), rc=error.rc, resultado=error.result.get('resultado'),
                         teclado=error.result.get('teclado'), layout=error.result.get('layout'))
    keyboard = written.get('teclado') or {}
    kept = kept_layout(written.get('registro'), keyboard.get('identidade'))
    changed = written['resultado'] in ('gravado', 'seria gravado')
    result = dict(changed=changed, teclado=written.get('teclado'), resultado=written['resultado'],
                  mensagem=written.get('mensagem', ''), duracao_ms=written.get('duracao_ms', 0),
                  layout=written.get('layout'))
    if changed and module._diff:
        try:
            result['diff'] = position_diff(module, cli, kept, src)
        except LavrixCliError as error:
            module.warn('Sem diff: %s' % error)
    if written['resultado'] == 'gravado' and kept:
        try:
            os.makedirs(os.path.dirname(kept), exist_ok=True)
            shutil.copyfile(src, kept + '.novo')
            os.replace(kept + '.novo', kept)
        except OSError as error:
            module.warn('O layout gravado não foi guardado para o modo diff: %s' % error)
    module.exit_json(**result)


if __name__ == '__main__':
    main()
