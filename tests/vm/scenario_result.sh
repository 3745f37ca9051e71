#!/usr/bin/env bash
# One scenario's result from the boot: passes when it passed in the guest, and on a failure
# names and shows the console log it left.
#   scenario_result.sh <vm folder> <scenario>
set -uo pipefail
vm=$1
name=$2
if [[ -f "$vm/skip" ]]; then
  echo "SKIP: $(cat "$vm/skip")"
  exit 77
fi
log=$vm/results/$name.log
read -r result from to 2>/dev/null <"$vm/results/$name.result" || result=
case $result in
  pass)
    cat "$log"
    echo "passed in the guest from ${from}s to ${to}s"
    ;;
  fail)
    echo "FAIL: scenario $name failed in the guest; its console log: $log"
    cat "$log"
    exit 1
    ;;
  *)
    echo "FAIL: scenario $name did not run to its end; the whole console: $vm/console.log"
    exit 1
    ;;
esac
