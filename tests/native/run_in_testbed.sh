#!/bin/sh
# Runs one native test program under umockdev's preload with every place of the platform moved:
# devices below /dev/velmar-native, which the preload maps into each test's testbed, and the
# configuration folder in a fresh temporary folder (the preload shows every plain file below
# /dev as a device node, so INI files cannot live there).
#   run_in_testbed.sh <preload> <program> [arguments...]
set -u
preload=$1
shift
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmar-native.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/etc/velmar" || exit 1
env LD_PRELOAD="$preload" VELMAR_NATIVE_ROOT=/dev/velmar-native \
  VELMAR_CONFIG_DIR="$scratch/etc/velmar" "$@"
