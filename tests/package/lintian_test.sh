#!/bin/bash
# lintian on each package: every remark is printed, an error fails the test.
# lintian_test.sh <package folder>
source "$(dirname "$0")/package_test_lib.sh"
folder=$1

errors=0
for deb in "$folder"/*.deb; do
  echo "== $(basename "$deb")"
  report=$(lintian --display-info --pedantic "$deb" 2>&1) || true
  echo "$report"
  if grep -q '^E:' <<<"$report"; then errors=1; fi
done
[ "$errors" -eq 0 ] || fail "lintian reported errors"
