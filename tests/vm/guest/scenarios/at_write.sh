# at_write.sh MODEL: lavrix-cli writes a layout through serio_raw into the virtual AT keyboard
# on a user serio port, byte for byte as on the simulated platform, while keys typed on it reach
# the program's uinput keyboard; after the idle time the port is atkbd's again, with its event
# node, which the keyboard hook reads.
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
unloaded=$([ -d /sys/bus/serio/drivers/serio_raw ] || echo yes)
lavrix-cli write loja.vly >real-output.txt 2>&1 &
writer=$!
uinput_keyboard
cat "$event" >events.bin 2>/dev/null &
reader=$!
opened "$reader" "$event"
printf 'abc' >real/keys
status=0
wait "$writer" || status=$?
# The uinput keyboard goes with the binding, and its reader with it.
wait "$reader" || true
cat real-output.txt
[ -z "$unloaded" ] || echo "serio_raw was not loaded: the library loaded it"
atkbd_port "Velmar user serio port"
# The hook follows the keyboard to the event node atkbd makes after each give-back: a card typed
# once the port is atkbd's again is read whole.
lavrix-cli teste cartao --mostrar-cartao --tempo 30 >card.txt 2>&1 &
cli=$!
wait_for_output card.txt "Passe um cartão"
atkbd_port "Velmar user serio port"
opened "$cli" "/dev/input/$(basename "$(ls -d "$serio/$port"/input/input*/event*)")"
printf '[1234]56\r' >real/keys
card_status=0
wait "$cli" || card_status=$?
cat card.txt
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
key_events events.bin >typed.txt
printf '30 down\n30 up\n48 down\n48 up\n46 down\n46 up\n' >expected-typed.txt
same_file expected-typed.txt typed.txt "the keys typed during the write"
[ "$card_status" = 0 ] || fail "teste cartao ended with $card_status"
grep -q -F "Texto: [1234]56" card.txt || fail "the card typed after the give-back was not read"
echo "model $1: $(lines written.log) bytes, as on the simulated platform"
