"""The collection's play over 50 simulated checkouts of two store kinds, forks 10: the first run
writes, the second changes nothing, check mode reports, a new layout and a swapped keyboard are
written, an interrupted play and the bad inputs a play can bring leave no half record."""
import os
import re
import signal
import time

import pytest

from fleet import Fleet

RECORD_LINE = re.compile(r'[^\t\n]+\t[0-9a-f]{64}\t\d+\t[-0-9]+T[:0-9]+Z\t[^\t\n]+')


def checkouts():
    hosts = {}
    for n in range(1, 21):
        hosts['mercado-%02d' % n] = ('mercado', 'usb-dorvel@M%02d' % n)
    for n in range(21, 31):
        hosts['mercado-%02d' % n] = ('mercado', 'at-dorvel')
    for n in range(31, 36):
        hosts['mercado-%02d' % n] = ('mercado', 'none')
    # Ilvar keyboards with and without a serial number.
    for n in range(1, 16):
        hosts['farmacia-%02d' % n] = ('farmacia', 'usb-ilvar@F%02d' % n if n % 2 else 'usb-ilvar')
    return hosts


@pytest.fixture(scope='module')
def fleet(tmp_path_factory):
    fleet = Fleet(tmp_path_factory.mktemp('fleet'), checkouts())
    fleet.layouts = {'mercado': fleet.put_layout('mercado.vly', 0, 7),
                     'farmacia': fleet.put_layout('farmacia.vly', 17, 7)}
    return fleet


def with_keyboard(fleet, group=None):
    return {host for host, (g, keyboard) in fleet.hosts.items()
            if keyboard != 'none' and (group is None or g == group)}


def records_whole(fleet):
    for host in fleet.hosts:
        record = fleet.record(host)
        if record is None:
            continue
        lines = record.splitlines()
        assert lines[0].startswith('#'), host
        for line in lines[1:]:
            assert RECORD_LINE.fullmatch(line), (host, line)
        assert len(lines) <= 3, (host, 'one line per keyboard')


def test_first_run_writes_every_keyboard_and_fails_exactly_the_checkouts_without(fleet):
    result = fleet.play()
    assert len(result.stats) == 50
    assert result.hosts_where('changed') == with_keyboard(fleet)
    without = set(fleet.hosts) - with_keyboard(fleet)
    assert result.hosts_where('failures') == without
    for host in without:
        assert 'nenhum teclado respondeu' in result.task_results()[host]['msg']
    images = {group: fleet.image(layout) for group, layout in fleet.layouts.items()}
    for host in with_keyboard(fleet):
        assert fleet.eeprom(host) == images[fleet.hosts[host][0]], host
        outcome = result.task_results()[host]
        assert outcome['resultado'] == 'gravado'
        assert outcome['teclado']['identidade'] in fleet.record(host)
    records_whole(fleet)


def test_second_run_changes_nothing(fleet):
    result = fleet.play()
    assert result.hosts_where('changed') == set()
    assert result.hosts_where('failures') == set(fleet.hosts) - with_keyboard(fleet)
    assert {r.get('resultado') for h, r in result.task_results().items()
            if h in with_keyboard(fleet)} == {'já gravado'}


def test_check_mode_reports_the_would_be_changes_and_writes_nothing(fleet):
    before = {host: (fleet.eeprom(host), fleet.record(host)) for host in fleet.hosts}
    fleet.layouts['farmacia'] = fleet.put_layout('farmacia-2.vly', 17, 11)
    result = fleet.play('--check', '--diff')
    assert result.hosts_where('changed') == with_keyboard(fleet, 'farmacia')
    outcome = result.task_results()['farmacia-01']
    assert outcome['resultado'] == 'seria gravado'
    assert '+Página 1, posição 1: ' in result.out, 'the positions that differ, as a diff'
    assert before == {host: (fleet.eeprom(host), fleet.record(host)) for host in fleet.hosts}


def test_a_new_layout_rewrites_its_group_and_a_swapped_keyboard_is_written(fleet):
    fleet.hosts['mercado-01'] = ('mercado', 'usb-dorvel@M01B')
    result = fleet.play()
    assert result.hosts_where('changed') == with_keyboard(fleet, 'farmacia') | {'mercado-01'}
    image = fleet.image('farmacia-2.vly')
    for host in with_keyboard(fleet, 'farmacia'):
        assert fleet.eeprom(host) == image, host
    assert fleet.eeprom('mercado-01') == fleet.image('mercado.vly')
    assert 'usb:1753:0101:serie:M01B' in fleet.record('mercado-01')
    records_whole(fleet)


def test_an_interrupted_play_leaves_no_half_record_and_the_next_one_finishes(fleet):
    fleet.layouts['mercado'] = fleet.put_layout('mercado-2.vly', 0, 13)
    hosts = ['mercado-%02d' % n for n in range(2, 12)]
    process = fleet.start('--limit', ','.join(hosts))
    # Inside the first writes: the play and every lavrix-cli it started are killed at once.
    time.sleep(5)
    os.killpg(process.pid, signal.SIGKILL)
    process.wait()
    records_whole(fleet)
    result = fleet.play('--limit', ','.join(hosts))
    assert set(result.stats) == set(hosts)
    assert result.hosts_where('failures') == set()
    image = fleet.image('mercado-2.vly')
    for host in hosts:
        assert fleet.eeprom(host) == image, host
    records_whole(fleet)


@pytest.mark.parametrize('layout, message', [
    ('nenhum.vly', 'não existe no controlador'),
    ('quebrado.vly', 'não é um layout válido'),
    ('ilvar.vly', 'não serve para o teclado USB Dorvel'),
])
def test_a_bad_layout_fails_the_host_with_the_reason_and_writes_nothing(fleet, layout, message):
    fleet.put_layout('quebrado.vly', 0, text='1\r\n2\r\nxx\r\n')
    fleet.put_layout('ilvar.vly', 17, 3)
    before = (fleet.eeprom('mercado-12'), fleet.record('mercado-12'))
    fleet.layouts['mercado'] = layout
    result = fleet.play('--limit', 'mercado-12')
    assert set(result.stats) == {'mercado-12'}
    assert result.hosts_where('failures') == {'mercado-12'}
    assert message in result.task_results()['mercado-12']['msg']
    assert (fleet.eeprom('mercado-12'), fleet.record('mercado-12')) == before


def test_two_plays_at_once_on_one_checkout_write_one_after_the_other(fleet):
    fleet.layouts['mercado'] = fleet.put_layout('mercado-3.vly', 0, 17)
    first = fleet.start('--limit', 'mercado-13', '-e', 'forcar=true')
    second = fleet.start('--limit', 'mercado-13', '-e', 'forcar=true')
    for process in (first, second):
        process.communicate()
        assert process.returncode == 0
    assert fleet.eeprom('mercado-13') == fleet.image('mercado-3.vly')
    assert fleet.record('mercado-13').count('\n') == 2
    records_whole(fleet)

