# stops_reading.sh FIRST COMMAND...: against a keyboard that takes no more reports (usbhid's
# writes time out after 5 s), the command fails at FIRST, says so, and sends nothing after it.
. /vm/lib.sh
first=$1
shift
keyboard plain usb-dorvel
start_end usb-dorvel "$node" real --no-read
fill_queue "$(ls -d /sys/bus/hid/devices/*:1753:0101.*/hidraw/hidraw* | sed 's|.*/|/dev/|')"
started=$(cut -d' ' -f1 /proc/uptime)
status=0
"$@" >output.txt 2>&1 || status=$?
ended=$(cut -d' ' -f1 /proc/uptime)
stop_end
cat output.txt
echo "failed after $(awk "BEGIN { print $ended - $started }") s"
[ "$status" = 1 ] || fail "exit status $status"
grep -q -F "$first" output.txt || fail "the failed command $first is not named"
[ "$(grep -c -F "→" output.txt)" -le 1 ] ||
  fail "commands were sent after the first failed one"
