# QEMU's own keyboard, typed on while a program holds its port for a few seconds of echo
# commands: every key reaches the keyboard the process makes on uinput while the port is away
# from atkbd, in order, none lost and none doubled, and every echo still gets its answer.
. /vm/lib.sh
atkbd_port "i8042 KBD port"
vm_library_calls dorvel-echoes >echoes.txt 2>&1 &
program=$!
tries=500
event=
while [ -z "$event" ]; do
  for input in /sys/class/input/input*; do
    [ "$(cat "$input/name" 2>/dev/null)" = "Teclado AT (velmar)" ] || continue
    event=$(basename "$(ls -d "$input"/event* 2>/dev/null | head -n 1)")
  done
  tries=$((tries - 1))
  [ "$tries" -gt 0 ] || fail "no uinput keyboard while the port is held; $(cat echoes.txt)"
  [ -n "$event" ] || sleep 0.01
done
cat "/dev/input/$event" >events.bin 2>/dev/null &
reader=$!
tries=300
until ls -l "/proc/$reader/fd" 2>/dev/null | grep -q "/dev/input/$event\$"; do
  tries=$((tries - 1))
  [ "$tries" -gt 0 ] || fail "the reader never opened /dev/input/$event"
  sleep 0.01
done
for key in a b c 1 2 up ret; do
  echo "@@vm sendkey $key" >/dev/console
done
wait "$program" || fail "the echo program failed: $(cat echoes.txt)"
# The keyboard goes with the binding, and the reader with it.
wait "$reader" || true
cat echoes.txt
grep -q -x "eco: 100 de 100" echoes.txt || fail "an echo lost its answer"
# struct input_event on x86-64: 16 bytes of time, type, code, value; presses and releases only.
od -A n -v -t u2 -w24 events.bin |
  awk '$9 == 1 && $11 != 2 { print $10, ($11 == 1 ? "down" : "up") }' >typed.txt
for code in 30 48 46 2 3 103 28; do
  printf '%s down\n%s up\n' "$code" "$code"
done >expected.txt
same_file expected.txt typed.txt "the keys typed while the port was held"
echo "$(wc -l <typed.txt) key events while held, as typed"
