#!/usr/bin/env bash
# Boots the guest once under TCG and splits its console into one log and one result per
# scenario (<vm folder>/results/<name>.log and .result); a marker line "@@vm sendkey K" makes
# QEMU's PS/2 keyboard type K through the monitor.
#   boot.sh <vm folder>
set -uo pipefail
vm=$1
if [[ -f "$vm/skip" ]]; then
  echo "SKIP: $(cat "$vm/skip")"
  exit 77
fi
results=$vm/results
rm -rf "$results" "$vm/console.log"
mkdir -p "$results"
rm -f "$vm/serial" "$vm/monitor.in" "$vm/monitor.out"
mkfifo "$vm/serial" "$vm/monitor.in" "$vm/monitor.out"

started=$(date +%s%N)
# no_timer_check: on a busy machine TCG's timer is too late for the kernel's boot check, which
# would end the boot in a panic.
timeout 900 qemu-system-x86_64 -machine pc,accel=tcg -smp 1 -m 512 -nodefaults -display none \
  -no-reboot -kernel "$vm/vmlinux" -initrd "$vm/initramfs.cpio" \
  -append "console=ttyS0 quiet panic=-1 8250.nr_uarts=1 no_timer_check" \
  -serial stdio -monitor "pipe:$vm/monitor" \
  -device isa-debug-exit,iobase=0xf4,iosize=0x04 </dev/null >"$vm/serial" 2>&1 &
qemu=$!
exec 4<>"$vm/monitor.in"
cat "$vm/monitor.out" >"$vm/monitor.log" &
monitor_reader=$!

finished=0
current=
while IFS= read -r line; do
  line=${line%$'\r'}
  printf '%s\n' "$line" >>"$vm/console.log"
  case $line in
    "@@vm begin "*)
      current=${line#@@vm begin }
      : >"$results/$current.log"
      ;;
    "@@vm end "*)
      read -r name result from to <<<"${line#@@vm end }"
      echo "$result $from $to" >"$results/$name.result"
      current=
      ;;
    "@@vm sendkey "*) echo "sendkey ${line#@@vm sendkey }" >&4 ;;
    "@@vm done") finished=1 ;;
    *) [[ -n "$current" ]] && printf '%s\n' "$line" >>"$results/$current.log" ;;
  esac
done <"$vm/serial"
wait "$qemu"
status=$?
kill "$monitor_reader" 2>/dev/null
exec 4>&-
echo "boot: $((($(date +%s%N) - started) / 1000000)) ms, QEMU exit status $status"

if [[ $finished -ne 1 ]]; then
  echo "FAIL: the guest did not run to its end; its console: $vm/console.log"
  tail -n 40 "$vm/console.log"
  exit 1
fi
