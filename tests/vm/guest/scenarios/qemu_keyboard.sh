# QEMU's own PS/2 keyboard behind its i8042, which translates: a key typed on it (QEMU's monitor
# types it as soon as serio_raw holds the port) does not change what the keyboard test finds,
# and once atkbd has the port back the hook reads its new event node.
. /vm/lib.sh
atkbd_port "i8042 KBD port"
lavrix-cli teste teclado >quiet.txt 2>&1 || true
atkbd_port "i8042 KBD port"
lavrix-cli teste teclado >typed.txt 2>&1 &
cli=$!
tries=2000
# A test of the shell alone: the hold after a command is short.
until [ -e "/sys/bus/serio/drivers/serio_raw/$port" ]; do
  tries=$((tries - 1))
  [ "$tries" -gt 0 ] || fail "serio_raw never held the port"
  sleep 0.001
done
echo "@@vm sendkey a" >/dev/console
wait "$cli" || true
cat typed.txt
same_file quiet.txt typed.txt "teste teclado with a key typed"

# The hook follows the keyboard to the event node atkbd makes after the give-back: a card typed
# there is read whole.
lavrix-cli teste cartao --mostrar-cartao --tempo 30 >card.txt 2>&1 &
cli=$!
wait_for_output card.txt "Passe um cartão"
atkbd_port "i8042 KBD port"
event=$(basename "$(ls -d "$serio/$port"/input/input*/event*)")
tries=300
until ls -l "/proc/$cli/fd" 2>/dev/null | grep -q "/dev/input/$event\$"; do
  tries=$((tries - 1))
  [ "$tries" -gt 0 ] || fail "the hook never opened /dev/input/$event"
  sleep 0.01
done
for key in bracket_left 1 2 3 4 bracket_right 5 6 ret; do
  echo "@@vm sendkey $key" >/dev/console
done
status=0
wait "$cli" || status=$?
cat card.txt
[ "$status" = 0 ] || fail "teste cartao ended with $status"
grep -q -F "Texto: [1234]56" card.txt || fail "the card typed after the give-back was not read"
