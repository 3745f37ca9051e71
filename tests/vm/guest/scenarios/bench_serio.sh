# Timed by bench/vm_bench.sh: the real kernel's serio port taken and given back, on QEMU's own
# keyboard and on the virtual AT keyboard of the user serio port.
. /vm/lib.sh
echo "QEMU's i8042 keyboard:"
vm_serio_bench
printf none >"$serio/serio0/drvctl"
trap 'leave_clean; printf atkbd >"$serio/serio0/drvctl"' EXIT
start_end at-dorvel /dev/userio real
atkbd_port "Velmar user serio port"
echo "The virtual AT keyboard on the user serio port:"
vm_serio_bench
stop_end
