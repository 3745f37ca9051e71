#!/bin/sh
# The time of lavrix-cli's model-0 write on the native platform (hidapi over an emulated hidraw
# node, under umockdev-run) over the same write on the simulated platform, both with the
# editor's pauses. Only the CLI's own run is timed, not the testbed's setting up. Prints the
# median of each and their ratio.
#   bench/native_write_time.sh [build directory, default build/release] [runs, default 5]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build/release}" && pwd)
runs=${2:-5}
fixtures=$here/tests/native/fixtures/usb
node=/dev/velmar-native/dev/hidraw0

work=$(mktemp -d "${TMPDIR:-/tmp}/velmar-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/etc"
cp "$here/fuzz/corpus/vly_reader_fuzz/default.vly" "$work/modelo0.vly"
cd "$work"

# Runs lavrix-cli gravar once and prints the milliseconds it took; run with sh -c, $0 the CLI.
timed_write='start=$(date +%s%N)
"$0" gravar modelo0.vly >/dev/null 2>err.txt || { cat err.txt >&2; exit 1; }
echo $((($(date +%s%N) - start) / 1000000))'

# The platform reads report descriptors below its prefix: the link puts the testbed's sysfs
# there, as the native tests do.
native_write='ln -s "$UMOCKDEV_DIR/sys" "$UMOCKDEV_DIR/dev/velmar-native/sys" && '$timed_write

# The keyboard takes the 35 reports of the write, whatever they hold (100 % fuzz): the native
# tests check the bytes, this only times them.
{
  echo "f 100 -"
  i=0
  while [ "$i" -lt 35 ]; do
    echo "w 0 $(printf '%064d' 0)"
    i=$((i + 1))
  done
} >keyboard.script

median() { sort -n | sed -n "$(((runs + 1) / 2))p"; }

i=0
: >simulated.txt
: >native.txt
while [ "$i" -lt "$runs" ]; do
  env VELMAR_PLATFORM=sim VELMAR_SIM_DEVICES=usb-dorvel \
    sh -c "$timed_write" "$build/velmar/lavrix-cli" >>simulated.txt
  env -u VELMAR_PLATFORM umockdev-run -d "$fixtures/dorvel_keyboard.umockdev" \
    -i "$node=$fixtures/dorvel_keyboard.ioctl" -s "$node=keyboard.script" -- \
    env VELMAR_NATIVE_ROOT=/dev/velmar-native VELMAR_CONFIG_DIR="$work/etc" \
    sh -c "$native_write" "$build/velmar/lavrix-cli" >>native.txt
  i=$((i + 1))
done
simulated=$(median <simulated.txt)
native=$(median <native.txt)

printf '%-48s %8s ms\n' "simulated model-0 write (median of $runs)" "$simulated"
printf '%-48s %8s ms\n' "native model-0 write (median of $runs)" "$native"
printf '%-48s %8s\n' "ratio native / simulated" \
  "$(awk -v n="$native" -v s="$simulated" 'BEGIN { printf "%.4f", n / s }')"
