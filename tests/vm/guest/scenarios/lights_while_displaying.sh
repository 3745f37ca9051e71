# A program in display mode turns Caps Lock on and off between its display updates while it
# holds the port: the lights go to the keyboard as atkbd sends them, out of display data and
# between two of the program's commands; the port stays held throughout, a pause longer than
# a command's hold included; the program ends in display mode, and the keyboard leaves it
# before atkbd probes it, so the display shows what it shows on the simulated platform.
# Everything else the keyboard receives is what it receives there.
. /vm/lib.sh
simulated at-dorvel vm_library_calls dorvel-lights-displaying >sim-output.txt 2>&1
printf none >"$serio/serio0/drvctl"
trap 'leave_clean; printf atkbd >"$serio/serio0/drvctl"' EXIT
start_end at-dorvel /dev/userio real
atkbd_port "Velmar user serio port"
probe=$(lines real/traffic.log)
vm_library_calls dorvel-lights-displaying >real-output.txt 2>&1 ||
  fail "the program failed: $(cat real-output.txt)"
# Given back at the program's end, atkbd probes the keyboard: its identify command ends what
# the program sent.
atkbd_port "Velmar user serio port"
stop_end
drop_sim_notice sim-output.txt
same_file sim-output.txt real-output.txt "the output"
bytes() { awk '{ printf "%s ", $2 }'; }
sim=$(bytes <sim/traffic.log)
real=$(tail -n +$((probe + 1)) real/traffic.log | bytes)
real=${real%%f2 *}
lights=$(echo "$real" | grep -o -E 'e8 ed 0[0-7] e7' | tr '\n' ';')
[ "$lights" = "e8 ed 04 e7;e8 ed 00 e7;" ] || fail "the lights sent: '$lights' in $real"
# Right after a command's closing byte, or after a display update's last digit, before the next.
framed=$(echo "$real" | grep -o -E '(e7|3[0-9]) e8 ed 0[04] e7 (54|e8)' | wc -l)
[ "$framed" = 2 ] || fail "lights sent inside a command: $real"
[ "$(echo "$real" | sed -E 's/e8 ed 0[04] e7 //g')" = "${sim}e8 " ] ||
  fail "the program's bytes differ: simulated $sim, real $real"
same_file sim/display.txt real/display.txt "the display"
echo "lights between commands, as the simulated bytes around them: ${#sim} characters"
