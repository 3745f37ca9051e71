#!/bin/bash
# The packages unpacked into a scratch root: the programs run from it on the simulated machine
# with the libraries beside them, and the example builds against the unpacked pkg-config file.
# unpacked_run_test.sh <package folder> <layout file>
source "$(dirname "$0")/package_test_lib.sh"
folder=$1 layout=$2

root="$work/root"
require_inside_work "$root"
for deb in "$folder"/*.deb; do dpkg-deb -x "$deb" "$root"; done
use_simulated_machine

# ldd takes $ORIGIN from the path it is given, the system from the program's real place.
ldd "$root/usr/lib/velmar/lavrix-cli" | grep "$root/usr/lib/velmar/libvelmar_platform.so" >/dev/null ||
  fail "lavrix-cli does not load its libraries from the unpacked tree"
cli="$root/usr/bin/lavrix-cli"
"$cli" --help | grep . >/dev/null || fail "lavrix-cli --help printed nothing"
"$cli" imagem "$layout" -o "$work/image.bin"
[ "$(stat -c %s "$work/image.bin")" -eq 512 ] || fail "the keyboard image is not 512 bytes"

QT_QPA_PLATFORM=offscreen "$root/usr/bin/lavrix" &
editor=$!
sleep 2
kill -0 "$editor" 2>/dev/null || fail "the editor ended within 2 s"
kill "$editor"
wait "$editor" || true

check_example_against "$root/usr/lib/pkgconfig" "$root" \
  "$root/usr/share/doc/libdorvel-32-dev/examples/print_card_reads.c"
