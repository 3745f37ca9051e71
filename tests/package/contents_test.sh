#!/bin/bash
# Each package holds its key files, and `cmake --install` puts in place exactly what the two
# packages hold together. contents_test.sh <package folder> <build tree> <expected list>
source "$(dirname "$0")/package_test_lib.sh"
folder=$1 tree=$2 expected=$3

for package in lavrix libdorvel-32-dev; do
  package_files "$folder/${package}"_*.deb >"$work/$package.list"
done
missing=0
while read -r package path; do
  [ -z "$package" ] || [ "${package:0:1}" = "#" ] && continue
  if ! grep -qxF "$path" "$work/$package.list"; then
    echo "missing from $package: $path" >&2
    missing=1
  fi
done <"$expected"
[ "$missing" -eq 0 ] || fail "a package lacks expected files"

# The packages were built under umask 002: every folder is still 755.
for deb in "$folder"/*.deb; do
  wrong=$(dpkg-deb --contents "$deb" | grep '^d' | grep -v '^drwxr-xr-x ' || true)
  [ -z "$wrong" ] || fail "$(basename "$deb") has folders that are not 755:
$wrong"
done

# The prefix itself lies in the test's folder (not /usr below a DESTDIR), so that a rule that
# forgot DESTDIR could not write into the machine; the rules lay out <prefix>/usr the same way.
stage="$work/stage"
require_inside_work "$stage/usr"
cmake --install "$tree" --prefix "$stage/usr" >/dev/null
(cd "$stage" && find . ! -type d | sed 's/^\.//' | sort) >"$work/install.list"
sort "$work/lavrix.list" "$work/libdorvel-32-dev.list" >"$work/packages.list"
diff -u --label packages "$work/packages.list" --label "make install" "$work/install.list" ||
  fail "make install and the packages disagree"
