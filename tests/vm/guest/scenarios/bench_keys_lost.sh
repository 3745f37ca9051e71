# Timed by bench/vm_bench.sh: keys typed on the virtual AT keyboard of the user serio port while
# a program updates the display every $1 ms (in bursts of $2 keys), as the desktop sees them.
. /vm/lib.sh
printf none >"$serio/serio0/drvctl"
trap 'leave_clean; printf atkbd >"$serio/serio0/drvctl"' EXIT
start_end at-dorvel /dev/userio real
atkbd_port "Velmar user serio port"
vm_keys_lost_bench real/keys "$@"
stop_end
