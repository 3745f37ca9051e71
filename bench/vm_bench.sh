#!/usr/bin/env bash
# Figures of the kernel tests in the virtual machine: the whole `vm` label and each scenario of
# its boot; then a boot of its own for lavrix-cli's native write over the simulated write, both
# in the guest, for taking the real kernel's serio port and giving it back, and for the keys
# typed on the AT keyboard that the desktop never sees while a program updates the display.
# Prints only.
#   bench/vm_bench.sh [build directory, default build/release]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build/release}" && pwd)
vm=$build/vm

started=$(date +%s%N)
ctest --test-dir "$build" -L vm -j2 >"$build/vm-bench-ctest.log" 2>&1 ||
  echo "(some vm tests failed: $build/vm-bench-ctest.log)"
echo "whole vm label: $((($(date +%s%N) - started) / 1000000)) ms"
grep -E 'vm\.(prepare|initramfs|boot) ' "$build/vm-bench-ctest.log" | sed 's/^ *[0-9/]* *Test *#[0-9]*: //'
first=$(cat "$vm"/results/*.result | awk '{ print $2 }' | sort -n | head -1)
echo "guest clock at the first scenario (boot and modules): ${first}s"
echo "each scenario in the guest, seconds:"
for result in "$vm"/results/*.result; do
  read -r outcome from to <"$result"
  awk -v name="$(basename "$result" .result)" -v from="$from" -v to="$to" -v outcome="$outcome" \
    'BEGIN { printf "  %-28s %6.2f  %s\n", name, to - from, outcome }'
done

# A boot of its own, beside the tests' one.
bench=$build/vm-bench
mkdir -p "$bench"
for shared in vmlinux kernel-release root module; do
  ln -sfn "$vm/$shared" "$bench/$shared"
done
printf '%s\n' "bench_write bench_write.sh" "bench_serio bench_serio.sh" \
  "bench_keys_none bench_keys_lost.sh 0" "bench_keys_100 bench_keys_lost.sh 100" \
  "bench_keys_1000 bench_keys_lost.sh 1000" "bench_keys_bursts bench_keys_lost.sh 1000 20" \
  >"$bench/scenarios.txt"
programs=("$build/velmar/lavrix-cli" "$build"/velmar/lib*.so "$vm/vm_device_end"
  "$build/bench/vm_serio_bench" "$build/bench/vm_keys_lost_bench")
bash "$here/tests/vm/make_initramfs.sh" "$bench" "$here/tests/vm/guest" "$bench/scenarios.txt" \
  "${programs[@]}" >/dev/null
bash "$here/tests/vm/boot.sh" "$bench"
awk '$1 == "write" { sum[$2] += $3; n[$2]++ }
  END { printf "model-0 write in the guest: native %.2f s, simulated %.2f s, ratio %.3f\n",
        sum["native"] / n["native"], sum["sim"] / n["sim"],
        (sum["native"] / n["native"]) / (sum["sim"] / n["sim"]) }' "$bench/results/bench_write.log"
cat "$bench/results/bench_serio.log"
cat "$bench"/results/bench_keys_{none,100,1000,bursts}.log
median() { awk -v what="$1" 'index($0, what) { print $(NF - 1) }' "$bench/results/$2.log"; }
direct=$(median "through atkbd (median)" bench_keys_none)
held=$(median "through the uinput keyboard (median)" bench_keys_100)
[[ -z "$direct" || -z "$held" ]] ||
  awk -v direct="$direct" -v held="$held" \
    'BEGIN { printf "added latency of a key while the port is held: %.2f us\n", held - direct }'
