"""The collection's modules against a stand-in lavrix-cli that answers what the real one would:
the arguments they pass, how they read its answers, and what they refuse before calling it."""
import json
import os
import sys
from pathlib import Path

import pytest

from ansible.module_utils import basic
from ansible.module_utils.common.text.converters import to_bytes

COLLECTIONS = Path(os.environ.get('VELMAR_SOURCE_DIR', Path(__file__).resolve().parents[2]))


@pytest.fixture(scope='session', autouse=True)
def collection_importable(tmp_path_factory):
    root = tmp_path_factory.mktemp('collections')
    (root / 'ansible_collections/velmar').mkdir(parents=True)
    (root / 'ansible_collections/velmar/teclados').symlink_to(
        COLLECTIONS / 'ansible/velmar/teclados')
    sys.path.insert(0, str(root))


@pytest.fixture
def fake_cli(tmp_path):
    """A lavrix-cli that logs its arguments and prints `answer` with exit status `status`."""
    def make(answer, status=0, err=''):
        script = tmp_path / 'lavrix-cli'
        script.write_text('#!/bin/sh\nprintf "%%s\\n" "$*" >> %s\nprintf \'%%s\' \'%s\'\n'
                          'printf \'%%s\' \'%s\' >&2\nexit %d\n'
                          % (tmp_path / 'calls', json.dumps(answer) if answer else '', err,
                             status))
        script.chmod(0o755)
        return str(script)
    return make


def calls(tmp_path):
    path = tmp_path / 'calls'
    return path.read_text().splitlines() if path.exists() else []


def run_module(module, arguments, capsys, check_mode=False):
    arguments = dict(arguments, _ansible_check_mode=check_mode, _ansible_diff=False)
    basic._ANSIBLE_ARGS = to_bytes(json.dumps({'ANSIBLE_MODULE_ARGS': arguments}))
    with pytest.raises(SystemExit):
        module.main()
    return json.loads(capsys.readouterr().out)


def written(result, message=''):
    return {'comando': 'gravar', 'layout': {'modelo': 0, 'sha256': 'a' * 64},
            'registro': None, 'teclado': {'identidade': 'at:serio0'}, 'resultado': result,
            'mensagem': message, 'gravado': result == 'gravado', 'duracao_ms': 5400}


@pytest.fixture
def layout(tmp_path):
    path = tmp_path / 'loja.vly'
    path.write_text('0\r\n')
    return str(path)


@pytest.mark.parametrize('force, check_mode, answer, options, changed', [
    (False, False, 'gravado', ['--se-diferente'], True),
    (False, False, 'já gravado', ['--se-diferente'], False),
    (True, False, 'gravado', [], True),
    (False, True, 'seria gravado', ['--se-diferente', '--verificar'], True),
    (False, True, 'já gravado', ['--se-diferente', '--verificar'], False),
])
def test_layout_asks_the_cli_and_changes_only_what_it_wrote(
        tmp_path, capsys, fake_cli, layout, force, check_mode, answer, options, changed):
    from ansible_collections.velmar.teclados.plugins.modules import teclado_layout
    cli = fake_cli(written(answer))
    result = run_module(teclado_layout, {'src': layout, 'force': force, 'lavrix_cli': cli},
                        capsys, check_mode)
    assert calls(tmp_path) == [' '.join(['gravar', layout, '--json'] + options)]
    assert result['changed'] is changed
    assert result['resultado'] == answer
    assert result['duracao_ms'] == 5400
    assert result['teclado'] == {'identidade': 'at:serio0'}


@pytest.mark.parametrize('status, answer, err, message', [
    (1, written('nenhum teclado respondeu', 'Gravação não efetuada: nenhum teclado respondeu.'),
     '', 'Gravação não efetuada: nenhum teclado respondeu.'),
    (2, {'comando': 'gravar', 'resultado': 'erro', 'mensagem': 'O arquivo x não é um layout.'},
     '', 'O arquivo x não é um layout.'),
    # A CLI too old for --json: its last line of standard error, without the notice.
    (2, None, 'velmar: plataforma simulada em uso\nlavrix-cli: Opção desconhecida', 
     'Opção desconhecida'),
])
def test_layout_fails_with_the_clis_own_message(tmp_path, capsys, fake_cli, layout, status,
                                                answer, err, message):
    from ansible_collections.velmar.teclados.plugins.modules import teclado_layout
    result = run_module(teclado_layout, {'src': layout, 'lavrix_cli': fake_cli(answer, status,
                                                                               err)}, capsys)
    assert result['failed'] is True
    assert result['msg'] == message
    assert result['rc'] == status


def test_layout_without_its_file_fails_before_calling_the_cli(tmp_path, capsys, fake_cli):
    from ansible_collections.velmar.teclados.plugins.modules import teclado_layout
    cli = fake_cli(written('gravado'))
    result = run_module(teclado_layout, {'src': str(tmp_path / 'nenhum.vly'), 'lavrix_cli': cli},
                        capsys)
    assert result['failed'] is True
    assert 'não existe' in result['msg']
    assert calls(tmp_path) == []


def test_info_gives_the_keyboards_as_facts_and_none_is_not_a_failure(tmp_path, capsys,
                                                                     fake_cli):
    from ansible_collections.velmar.teclados.plugins.modules import teclado_info
    keyboards = [{'tipo': 'at', 'identidade': 'at:serio0', 'registro': None}]
    result = run_module(teclado_info, {'lavrix_cli': fake_cli(
        {'comando': 'teclados', 'teclados': keyboards})}, capsys)
    assert result['ansible_facts'] == {'velmar_teclados': keyboards}
    assert result['changed'] is False
    result = run_module(teclado_info, {'lavrix_cli': fake_cli(
        {'comando': 'teclados', 'teclados': []}, 1)}, capsys)
    assert result['ansible_facts'] == {'velmar_teclados': []}
    assert 'failed' not in result


@pytest.mark.parametrize('lines, refused', [
    (('CAIXA FECHADO', 'ATE AMANHA'), None),
    (('CAIXA FECHADO', ''), None),
    (('CAIXA ☂', ''), 'fora do cp1252'),
    (('A' * 21, ''), 'passa de 20'),
    (('CAIXA', 'B' * 21), 'passa de 20'),
])
def test_message_checks_the_lines_before_the_display(tmp_path, capsys, fake_cli, lines, refused):
    from ansible_collections.velmar.teclados.plugins.modules import teclado_mensagem
    cli = fake_cli(None)
    result = run_module(teclado_mensagem, {'linha1': lines[0], 'linha2': lines[1],
                                           'lavrix_cli': cli}, capsys)
    if refused:
        assert refused in result['msg']
        assert calls(tmp_path) == []
    else:
        assert result['changed'] is True
        assert calls(tmp_path) == [' '.join(['teste', 'display'] + list(lines))]


def test_message_in_check_mode_sends_nothing(tmp_path, capsys, fake_cli):
    from ansible_collections.velmar.teclados.plugins.modules import teclado_mensagem
    result = run_module(teclado_mensagem, {'linha1': 'CAIXA FECHADO',
                                           'lavrix_cli': fake_cli(None)}, capsys, True)
    assert result['changed'] is True
    assert calls(tmp_path) == []
