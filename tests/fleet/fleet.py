"""A fleet of simulated checkouts on this machine, and ansible-playbook run over it."""
import json
import os
import re
import shutil
import subprocess
from pathlib import Path

SOURCE = Path(os.environ.get('VELMAR_SOURCE_DIR', Path(__file__).resolve().parents[2]))
PROGRAMS = Path(os.environ.get('VELMAR_OUTPUT_DIR', SOURCE / 'build/release/velmar'))
COLLECTION = SOURCE / 'ansible/velmar/teclados'

PLAY = '''\
- hosts: all
  gather_facts: false
  environment:
    VELMAR_PLATFORM: sim
    VELMAR_SIM_DIR: "{{ fleet_dir }}/{{ inventory_hostname }}"
    VELMAR_SIM_DEVICES: "{{ teclado }}"
  tasks:
    - name: Layout da loja
      velmar.teclados.teclado_layout:
        src: "{{ layout }}"
        force: "{{ forcar | default(false) }}"
        lavrix_cli: "{{ lavrix_cli }}"
'''


def layout_text(model, seed):
    """A layout file of `model` whose cells depend on `seed`."""
    codes = [((cell * 13 + seed) % 100) + 1 if cell % 128 < 64 else 0 for cell in range(512)]
    lines = [str(code) for code in codes] + ['0', '0', '0', str(model)]
    return '\r\n'.join(lines) + '\r\n'


class Fleet:
    """Checkouts by store kind; each host its own VELMAR_SIM_DIR and keyboard."""

    def __init__(self, root, hosts):
        self.root = Path(root)
        self.hosts = dict(hosts)  # name -> (group, keyboard)
        self.layouts = {}         # group -> layout file name
        collections = self.root / 'collections/ansible_collections/velmar'
        collections.mkdir(parents=True)
        (collections / 'teclados').symlink_to(COLLECTION)
        (self.root / 'play.yml').write_text(PLAY)
        (self.root / 'tmp').mkdir()

    def put_layout(self, name, model, seed=7, text=None):
        (self.root / name).write_text(layout_text(model, seed) if text is None else text,
                                      newline='')
        return name

    def inventory(self):
        groups = {}
        for name, (group, keyboard) in self.hosts.items():
            groups.setdefault(group, {'hosts': {}, 'vars': {'layout': self.layouts.get(group)}})
            groups[group]['hosts'][name] = {'teclado': keyboard}
        return {'all': {'vars': {'ansible_connection': 'local',
                                 'ansible_python_interpreter': '/usr/bin/python3',
                                 'fleet_dir': str(self.root / 'checkouts'),
                                 'lavrix_cli': str(PROGRAMS / 'lavrix-cli')},
                        'children': groups}}

    def environment(self):
        env = dict(os.environ)
        env.update(ANSIBLE_COLLECTIONS_PATH=str(self.root / 'collections'),
                   ANSIBLE_CALLBACKS_ENABLED='tree', ANSIBLE_CALLBACK_TREE_DIR=str(self.tree),
                   ANSIBLE_LOAD_CALLBACK_PLUGINS='1', ANSIBLE_FORKS='10',
                   ANSIBLE_LOCAL_TEMP=str(self.root / 'tmp'),
                   ANSIBLE_REMOTE_TEMP=str(self.root / 'tmp'),
                   ANSIBLE_HOST_KEY_CHECKING='False', ANSIBLE_RETRY_FILES_ENABLED='False',
                   ANSIBLE_NOCOLOR='1')
        return env

    @property
    def tree(self):
        return self.root / 'results'

    def start(self, *arguments):
        shutil.rmtree(self.tree, ignore_errors=True)
        inventory = self.root / 'inventory.json'
        inventory.write_text(json.dumps(self.inventory()))
        return subprocess.Popen(['ansible-playbook', '-i', str(inventory), 'play.yml'] +
                                list(arguments), cwd=self.root, env=self.environment(),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                start_new_session=True)

    def play(self, *arguments):
        process = self.start(*arguments)
        out, err = process.communicate()
        return PlayResult(out, err, process.returncode, self.tree)

    def checkout(self, host):
        return self.root / 'checkouts' / host

    def eeprom(self, host):
        keyboard = self.hosts[host][1].replace(':', '-')
        path = self.checkout(host) / ('eeprom-%s.bin' % keyboard)
        return path.read_bytes() if path.exists() else None

    def record(self, host):
        path = self.checkout(host) / 'var/lib/velmar/teclados-gravados.txt'
        return path.read_text() if path.exists() else None

    def image(self, layout):
        out = self.root / (layout + '.bin')
        subprocess.run([str(PROGRAMS / 'lavrix-cli'), 'imagem', layout, '-o', str(out)],
                       cwd=self.root, check=True)
        return out.read_bytes()


class PlayResult:
    """The play's recap, and each host's last task result as the tree callback kept it."""

    RECAP = re.compile(r'^(\S+)\s+: ok=(\d+)\s+changed=(\d+)\s+unreachable=(\d+)\s+'
                       r'failed=(\d+)', re.MULTILINE)

    def __init__(self, out, err, status, tree):
        self.status = status
        self.out = out
        self.err = err
        self.recap = out[out.find('PLAY RECAP'):]
        self.stats = {match[1]: {'ok': int(match[2]), 'changed': int(match[3]),
                                 'unreachable': int(match[4]), 'failures': int(match[5])}
                      for match in self.RECAP.finditer(self.recap)}
        self.results = {path.name: json.loads(path.read_text())
                        for path in tree.iterdir()} if tree.is_dir() else {}

    def hosts_where(self, key):
        return {host for host, stats in self.stats.items() if stats.get(key)}

    def task_results(self):
        return self.results
