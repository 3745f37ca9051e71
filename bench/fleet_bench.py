#!/usr/bin/python3
"""The collection's play over 50 simulated Dorvel USB checkouts, forks 10: the whole play's time
over its lower bound (5 rounds of one bare write), the idempotent second run, and the module's
overhead per checkout over a bare `lavrix-cli gravar`.

  bench/fleet_bench.py [build/release/velmar]
"""
import json
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / 'tests/fleet'))
os.environ.setdefault('VELMAR_OUTPUT_DIR', sys.argv[1] if len(sys.argv) > 1 else
                      str(Path(__file__).resolve().parents[1] / 'build/release/velmar'))
from fleet import PROGRAMS, Fleet  # noqa: E402

CHECKOUTS = 50
FORKS = 10


def bare_write(root, layout, keyboard):
    """Seconds one `lavrix-cli gravar` takes, from start to exit."""
    env = dict(os.environ, VELMAR_PLATFORM='sim', VELMAR_SIM_DIR=str(root),
               VELMAR_SIM_DEVICES=keyboard)
    start = time.monotonic()
    subprocess.run([str(PROGRAMS / 'lavrix-cli'), 'gravar', layout, '--json'], cwd=root,
                   env=env, check=True, capture_output=True)
    return time.monotonic() - start


def cpu_of_children():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def timed(fleet, *arguments):
    """Wall seconds of the play, the play itself, and the processor seconds it took."""
    start, cpu = time.monotonic(), cpu_of_children()
    result = fleet.play(*arguments)
    return time.monotonic() - start, result, cpu_of_children() - cpu


def main():
    with tempfile.TemporaryDirectory() as directory:
        root = Path(directory)
        fleet = Fleet(root / 'fleet', {'caixa-%02d' % n: ('mercado', 'usb-dorvel@B%02d' % n)
                                       for n in range(1, CHECKOUTS + 1)})
        fleet.layouts = {'mercado': fleet.put_layout('mercado.vly', 0, 7)}
        (root / 'bare').mkdir()
        layout = str(fleet.root / 'mercado.vly')
        bare = statistics.median(bare_write(root / 'bare', layout, 'usb-dorvel@X%d' % n)
                                 for n in range(3))
        bound = CHECKOUTS / FORKS * bare
        first, result, first_cpu = timed(fleet)
        written = len(result.hosts_where('changed'))
        second, again, second_cpu = timed(fleet)
        unchanged = CHECKOUTS - len(again.hosts_where('changed'))
        single = Fleet(root / 'single', {'caixa-01': ('mercado', 'usb-dorvel@S01')})
        single.layouts = {'mercado': single.put_layout('mercado.vly', 0, 7)}
        one = statistics.median(timed(single, '-e', 'forcar=true')[0] for _ in range(3))
        cores = os.cpu_count()
        print('bare gravar (median of 3):            %6.2f s' % bare)
        print('lower bound, %d rounds of it:          %6.2f s' % (CHECKOUTS // FORKS, bound))
        print('first play, %d checkouts, forks %d:   %6.2f s  (%d written)  ratio %.2f (goal <= 1.3)'
              % (CHECKOUTS, FORKS, first, written, first / bound))
        print('second play (idempotent):             %6.2f s  (%d unchanged)  (goal < 15 s)'
              % (second, unchanged))
        print('processor time per checkout, first play:  %.2f s' % (first_cpu / CHECKOUTS))
        print('processor time per checkout, second play: %.2f s (a bare gravar --se-diferente: '
              'a few ms)' % (second_cpu / CHECKOUTS))
        print('play of one checkout that writes, over a bare write (median of 3): %.2f s'
              % (one - bare))
        print('load average during the run: %s on %d cores'
              % (' '.join(open('/proc/loadavg').read().split()[:3]), cores))
        print(json.dumps({'recap': result.recap.strip().splitlines()[:4]}, ensure_ascii=False,
                         indent=1))


if __name__ == '__main__':
    main()
