# QEMU's own keyboard, typed on while a program holds its port for a few seconds of echo
# commands: every key reaches the keyboard the process makes on uinput while the port is away
# from atkbd, in order, none lost and none doubled, and every echo still gets its answer.
. /vm/lib.sh
atkbd_port "i8042 KBD port"
vm_library_calls dorvel-echoes >echoes.txt 2>&1 &
program=$!
uinput_keyboard
# It ends with the binding, when the keyboard goes.
cat "$event" >events.bin 2>/dev/null &
opened $! "$event"
for key in a b c 1 2 up ret; do
  echo "@@vm sendkey $key" >/dev/console
done
wait "$program" || fail "the echo program failed: $(cat echoes.txt)"
cat echoes.txt
grep -q -x "eco: 100 de 100" echoes.txt || fail "an echo lost its answer"
key_events events.bin >typed.txt
for code in 30 48 46 2 3 103 28; do
  printf '%s down\n%s up\n' "$code" "$code"
done >expected.txt
same_file expected.txt typed.txt "the keys typed while the port was held"
echo "$(wc -l <typed.txt) key events while held, as typed"
