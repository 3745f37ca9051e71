# Num and Caps Lock, lit under atkbd, stay lit on the keyboard a program makes while it holds
# the port: the operator turning Caps Lock off there reaches the keyboard, Num Lock still lit,
# between the program's commands. (A keyboard made dark would take the "off" for what it
# already shows and leave the light on.)
. /vm/lib.sh
printf none >"$serio/serio0/drvctl"
trap 'leave_clean; printf atkbd >"$serio/serio0/drvctl"' EXIT
start_end at-dorvel /dev/userio real
atkbd_port "Velmar user serio port"
bytes() { awk '{ printf "%s ", $2 }'; }
set_light "$(at_keyboard_node)" 0 1
set_light "$(at_keyboard_node)" 1 1
tries=100
until tail -n 2 real/traffic.log | bytes | grep -q '^ed 06 $'; do
  tries=$((tries - 1))
  [ "$tries" -gt 0 ] || fail "atkbd did not light Num and Caps Lock: $(bytes <real/traffic.log)"
  sleep 0.05
done
before=$(lines real/traffic.log)
vm_library_calls dorvel-displaying >output.txt 2>&1 &
program=$!
uinput_keyboard
sleep 0.5
set_light "$event" 1 0
wait "$program" || fail "the program failed: $(cat output.txt)"
atkbd_port "Velmar user serio port"
stop_end
sent=$(tail -n +$((before + 1)) real/traffic.log | bytes)
# Given back at the program's end, atkbd probes the keyboard, lights included.
sent=${sent%%f2 *}
lights=$(echo "$sent" | grep -o -E 'ed 0[0-7]' | tr '\n' ';')
[ "$lights" = "ed 02;" ] || fail "the lights sent while held: '$lights' in $sent"
echo "$sent" | grep -q -E '(e7|3[0-9]) e8 ed 02 e7 (54|e8)' ||
  fail "lights sent inside a command: $sent"
echo "Caps Lock turned off on the program's keyboard reached the keyboard, Num Lock kept"
