# Sourced by every package test: strict mode and a temporary folder of its own, removed at exit.
set -euo pipefail
# With pipefail a grep -q that stops reading early fails the pipe: greps here read everything.
# Every program a test starts finds its libraries by its own RPATH only.
unset LD_LIBRARY_PATH

work=$(mktemp -d "${TMPDIR:-/tmp}/velmar-package.XXXXXX")
trap 'rm -rf -- "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Stops the test unless the path lies inside its temporary folder, before anything is written.
require_inside_work() {
  case "$(realpath -m -- "$1")" in
    "$work"/?*) ;;
    *) fail "$1 is outside the test's folder $work" ;;
  esac
}

# The files and links of a package, one absolute path a line, sorted.
package_files() {
  dpkg-deb --contents "$1" | grep -v '^d' | sed -E 's/^([^ ]+ +){5}\.//; s/ -> .*$//' | sort
}

# The simulated machine for the programs started by a test, with nothing of the user's home.
use_simulated_machine() {
  mkdir -p "$work/sim" "$work/home"
  export VELMAR_PLATFORM=sim VELMAR_SIM_DIR="$work/sim" HOME="$work/home"
  export XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
  export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/home/run"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
}

# Compiles the card-read example against the pkg-config file in $1 and runs it on the simulated
# machine: it must find the headers and the libraries below the same tree.
check_example_against() {
  local pcdir=$1 tree=$2 example=$3
  local flags
  flags=$(PKG_CONFIG_PATH="$pcdir" pkg-config --cflags --libs dorvel_32)
  # shellcheck disable=SC2086 # the flags are words
  cc "$example" $flags -o "$work/print_card_reads" || fail "the example did not build with: $flags"
  ldd "$work/print_card_reads" | grep "$tree/.*/libdorvel_32.so" >/dev/null ||
    fail "the example does not load libdorvel_32.so from $tree"
  use_simulated_machine
  local cards
  cards=$("$work/print_card_reads" | wc -l)
  [ "$cards" -eq 2 ] || fail "the example printed $cards card reads, not 2"
}

# A udevadm in $work/bin that only logs its arguments to $1, so that no test reaches udev.
fake_udevadm() {
  mkdir -p "$work/bin"
  printf '#!/bin/sh\necho "$*" >>"%s"\n' "$1" >"$work/bin/udevadm"
  chmod +x "$work/bin/udevadm"
}
