# Sourced by every scenario in the guest: strict mode and the checks they share.
set -eu

fail() {
  echo "FAIL: $*"
  exit 1
}

# Waits up to $2 tenths of a second for the path $1 to exist.
wait_for() {
  tries=$2
  while [ ! -e "$1" ]; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "$1 did not appear"
    sleep 0.1
  done
}
