#!/bin/bash
# postinst makes the group velmar, in the machine or in the root dpkg works in, as often as it
# runs; postinst and postrm reload the udev rules and re-trigger the keyboards on the machine
# itself, never inside another root, and do not fail where udev is missing. A fake udevadm and a
# fake groupadd, first on PATH, stand for the real ones.
# maintainer_scripts_test.sh <folder of postinst and postrm>
source "$(dirname "$0")/package_test_lib.sh"
scripts=$1

mkdir -p "$work/bare"
log="$work/udevadm.log"
fake_udevadm "$log"
groups="$work/groupadd.log"
printf '#!/bin/sh\necho "$*" >>"%s"\n' "$groups" >"$work/bin/groupadd"
chmod +x "$work/bin/groupadd"
for tool in rm rmdir; do ln -s "$(command -v "$tool")" "$work/bare/$tool"; done
ln -s "$work/bin/groupadd" "$work/bare/groupadd"
root="$work/root"
require_inside_work "$root"
mkdir -p "$root/etc"
touch "$root/etc/group"

reload=$'control --reload-rules\ntrigger --action=change --subsystem-match=hidraw --subsystem-match=input'
# script, argument, PATH, DPKG_ROOT, what udevadm receives, what groupadd receives
while IFS='|' read -r script argument path dpkg_root expected group; do
  rm -f "$log" "$groups"
  [ "$path" = fake ] && path="$work/bin:$PATH" || path="$work/bare"
  [ "$dpkg_root" = root ] && dpkg_root=$root
  if [ "$path" != "$work/bare" ]; then
    [ "$(PATH=$path command -v udevadm)" = "$work/bin/udevadm" ] || fail "the fake udevadm is not first"
  fi
  env PATH="$path" DPKG_ROOT="$dpkg_root" "$scripts/$script" "$argument" ||
    fail "$script $argument failed (PATH=$path DPKG_ROOT=$dpkg_root)"
  received=$(cat "$log" 2>/dev/null || true)
  [ "$expected" = reload ] && expected=$reload
  [ "$received" = "$expected" ] ||
    fail "$script $argument with DPKG_ROOT='$dpkg_root': udevadm got '$received'"
  received=$(cat "$groups" 2>/dev/null || true)
  [ "$group" = root ] && group="-P $root -r -f velmar"
  [ "$received" = "$group" ] ||
    fail "$script $argument with DPKG_ROOT='$dpkg_root': groupadd got '$received'"
done <<'CASES'
postinst|configure|fake||reload|-r -f velmar
postrm|remove|fake||reload|
postinst|abort-upgrade|fake|||
postinst|configure|fake|root||root
postrm|remove|fake|root||
postinst|configure|bare|||-r -f velmar
postrm|remove|bare|||
CASES

# A root without a group database (a scratch root of dpkg) is left as it is.
rm -f "$groups"
mkdir -p "$work/empty-root"
env PATH="$work/bin:$PATH" DPKG_ROOT="$work/empty-root" "$scripts/postinst" configure
[ ! -e "$groups" ] || fail "groupadd ran for a root without /etc/group: $(cat "$groups")"

# A purge takes the port driver a program copied and the write record, and leaves what an
# administrator put there.
mkdir -p "$root/var/lib/velmar/Drivers"
touch "$root/var/lib/velmar/Drivers/kbdorvel.sys" "$root/var/lib/velmar/notas.txt" \
  "$root/var/lib/velmar/teclados-gravados.txt" "$root/var/lib/velmar/teclados-gravados.lock"
env PATH="$work/bin:$PATH" DPKG_ROOT="$root" "$scripts/postrm" purge
[ ! -e "$root/var/lib/velmar/Drivers" ] || fail "purge left the port driver"
[ ! -e "$root/var/lib/velmar/teclados-gravados.txt" ] || fail "purge left the write record"
[ ! -e "$root/var/lib/velmar/teclados-gravados.lock" ] || fail "purge left the record's lock"
[ -e "$root/var/lib/velmar/notas.txt" ] || fail "purge removed a file it did not create"
rm "$root/var/lib/velmar/notas.txt"
env PATH="$work/bin:$PATH" DPKG_ROOT="$root" "$scripts/postrm" purge
[ ! -e "$root/var/lib/velmar" ] || fail "purge left the empty system folder"
