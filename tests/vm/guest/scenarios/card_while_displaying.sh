# A card swiped on the virtual AT keyboard while a program updates the display every 100 ms,
# so that the port stays held: the program's hook reads it whole from the uinput keyboard, and
# the desktop's view of that keyboard gets every key of it.
. /vm/lib.sh
# QEMU's own keyboard steps aside: the code takes the first port atkbd holds.
printf none >"$serio/serio0/drvctl"
trap 'leave_clean; printf atkbd >"$serio/serio0/drvctl"' EXIT
start_end at-dorvel /dev/userio real
atkbd_port "Velmar user serio port"
vm_library_calls dorvel-display-card >card.txt 2>&1 &
program=$!
uinput_keyboard
cat "$event" >events.bin 2>/dev/null &
opened $! "$event"
opened "$program" "$event"
printf '[1234]56\r' >real/keys
wait "$program" || fail "the display program failed: $(cat card.txt)"
stop_end
cat card.txt
grep -q -x -F "cartão: [1234]56" card.txt || fail "the card was not read whole"
key_events events.bin >typed.txt
for code in 26 2 3 4 5 27 6 7 28; do
  printf '%s down\n%s up\n' "$code" "$code"
done >expected.txt
same_file expected.txt typed.txt "the card's keys on the uinput keyboard"
