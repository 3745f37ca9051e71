# The operator types 40 keys at 10 a second on the virtual AT keyboard while a program echoes
# each on the keyboard's display, which keeps the port away from atkbd: a desktop following the
# keyboard's nodes gets every key once and in order from the program's uinput keyboard, the
# display shows them all, and the program's own hook saw them all.
. /vm/lib.sh
# QEMU's own keyboard steps aside: the code takes the first port atkbd holds.
printf none >"$serio/serio0/drvctl"
trap 'leave_clean; printf atkbd >"$serio/serio0/drvctl"' EXIT
start_end at-dorvel /dev/userio real
atkbd_port "Velmar user serio port"
follow_keys events.bin
vm_library_calls dorvel-echo-typing >typing.txt 2>&1 &
program=$!
# It takes the port before the first key and keeps it while echoing.
uinput_keyboard
opened "$program" "$event"
following "$event"
text="abcdefghijklmnopqrstuvwxyz 0123456789 ok"
started=$(cut -d' ' -f1 /proc/uptime)
count=0
echo "$text" | sed 's/./&\n/g' | while IFS= read -r key; do
  [ -n "$key" ] || continue
  printf '%s' "$key" >real/keys
  count=$((count + 1))
  # Until the next tenth of a second from the start, whatever the loop itself took.
  sleep "$(awk -v from="$started" -v n="$count" \
    '{ left = from + n / 10 - $1; printf "%.3f", (left > 0 ? left : 0) }' /proc/uptime)"
done
ended=$(cut -d' ' -f1 /proc/uptime)
wait "$program" || fail "the echo program failed: $(cat typing.txt)"
stop_following
stop_end
cat typing.txt
awk -v from="$started" -v to="$ended" \
  'BEGIN { printf "40 keys in %.1f s, %.1f a second\n", to - from, 40 / (to - from) }'
grep -q -x -F "digitado: 40 de 40: $text" typing.txt || fail "the program's hook missed keys"
printf '%s\n%s\n' "abcdefghijklmnopqrst" "uvwxyz 0123456789 ok" >expected-display.txt
same_file expected-display.txt real/display.txt "the echoed display"
key_events events.bin >keys.txt
awk -v text="$text" 'BEGIN {
  rows["1234567890"] = 2; rows["qwertyuiop"] = 16; rows["asdfghjkl"] = 30; rows["zxcvbnm"] = 44
  for (i = 1; i <= length(text); i++) {
    key = substr(text, i, 1)
    code = 57  # the space bar
    for (row in rows) if (index(row, key)) code = rows[row] + index(row, key) - 1
    printf "%d down\n%d up\n", code, code
  }
}' >expected.txt
same_file expected.txt keys.txt "the keys the desktop got"
