#!/bin/bash
# dpkg installs, removes and purges both packages in a scratch root: every file arrives, none is
# left behind, and the maintainer scripts stay inside the root. dpkg_root_test.sh <package folder>
source "$(dirname "$0")/package_test_lib.sh"
folder=$1

root="$work/root"
require_inside_work "$root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers" \
  "$root/var/log"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
# Only in case a script ignored DPKG_ROOT: the fake logs what would have reached udev.
fake_udevadm "$work/udevadm.log"
export PATH="$work/bin:$PATH"

dpkg_in_root() {
  dpkg --root="$root" --log="$root/var/log/dpkg.log" --force-script-chrootless \
    --force-not-root --force-depends "$@"
}

dpkg_in_root --install "$folder"/lavrix_*.deb "$folder"/libdorvel-32-dev_*.deb
for package in lavrix libdorvel-32-dev; do
  while read -r path; do
    [ -e "$root$path" ] || [ -L "$root$path" ] || fail "$package did not install $path"
  done < <(package_files "$folder/${package}"_*.deb)
done

# What a program of the package may copy into the system folder at run time.
mkdir -p "$root/var/lib/velmar/Drivers"
touch "$root/var/lib/velmar/Drivers/kbdorvel.sys"

dpkg_in_root --remove libdorvel-32-dev lavrix
dpkg_in_root --purge libdorvel-32-dev lavrix

left=$(cd "$root" && find . -mindepth 1 \
  ! -path ./var ! -path ./var/lib ! -path './var/lib/dpkg*' ! -path './var/log*')
[ -z "$left" ] || fail "left behind after purge: $left"
[ ! -e "$work/udevadm.log" ] || fail "udevadm was called inside a scratch root: $(cat "$work/udevadm.log")"
