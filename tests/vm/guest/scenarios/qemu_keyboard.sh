# QEMU's own PS/2 keyboard behind its i8042, which translates: the keyboard is found as an AT
# keyboard, and a key typed on it while serio_raw holds the port (QEMU's monitor types it)
# changes no command's result.
. /vm/lib.sh
atkbd_port "i8042 KBD port"
lavrix-cli teste teclado >identify.txt 2>&1 || true
cat identify.txt
grep -q -F "Teclado: AT" identify.txt || fail "QEMU's keyboard was not found as an AT keyboard"

lavrix-cli teste beep >quiet.txt 2>&1 || true
atkbd_port "i8042 KBD port"
lavrix-cli teste beep >typed.txt 2>&1 &
cli=$!
tries=100
until [ "$(basename "$(readlink "$serio/$port/driver" 2>/dev/null)")" = serio_raw ]; do
  tries=$((tries - 1))
  [ "$tries" -gt 0 ] || fail "serio_raw never held the port"
  sleep 0.02
done
echo "@@vm sendkey a" >/dev/console
wait "$cli" || true
cat typed.txt
same_file quiet.txt typed.txt "teste beep with a key typed"
