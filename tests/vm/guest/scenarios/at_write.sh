# at_write.sh MODEL: lavrix-cli writes a layout through serio_raw into the virtual AT keyboard
# on a user serio port, byte for byte as on the simulated platform; after the idle time the
# port is atkbd's again, with its event node.
. /vm/lib.sh
write_layout loja.vly "$1"
simulated at-dorvel lavrix-cli write loja.vly >sim-output.txt 2>&1 &
reference=$!
# QEMU's own keyboard steps aside: the code takes the first port atkbd holds.
printf none >"$serio/serio0/drvctl"
trap 'leave_clean; printf atkbd >"$serio/serio0/drvctl"' EXIT
start_end at-dorvel /dev/userio real
atkbd_port "Velmar user serio port"
probe=$(lines real/traffic.log)
status=0
lavrix-cli write loja.vly >real-output.txt 2>&1 || status=$?
cat real-output.txt
atkbd_port "Velmar user serio port"
stop_end
sim_status=0
wait "$reference" || sim_status=$?
drop_sim_notice sim-output.txt
[ "$status" = "$sim_status" ] || fail "exit status $status, on the simulated platform $sim_status"
same_file sim-output.txt real-output.txt "the output"
same_file sim/eeprom-at-dorvel.bin real/eeprom-at-dorvel.bin "the EEPROM"
tail -n +$((probe + 1)) real/traffic.log | head -n "$(lines sim/traffic.log)" >written.log
same_file sim/traffic.log written.log "the bytes received"
# Given back, atkbd probes the keyboard anew (its identify command first).
tail -n +$((probe + $(lines sim/traffic.log) + 1)) real/traffic.log | head -n 1 >given-back.log
echo "at-dorvel f2" >expected-given-back.log
same_file expected-given-back.log given-back.log "atkbd's first byte after the write"
echo "model $1: $(lines written.log) bytes, as on the simulated platform"
