# QEMU's own PS/2 keyboard behind its i8042, which translates: a key typed on it (QEMU's monitor
# types it as soon as serio_raw holds the port) does not change what the keyboard test finds.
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
