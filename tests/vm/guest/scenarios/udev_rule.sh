# Debian's systemd-udevd applies our rule: the vendor collection's hidraw node is for the seat
# (a rule giving the group "seat" to what is tagged for the seat stands in for logind's ACL); a
# user of the seat reaches the keyboard, a user outside it gets our permission message.
. /vm/lib.sh
cp /opt/velmar/60-velmar-keyboards.rules /etc/udev/rules.d/
echo 'TAG=="uaccess", GROUP="seat", MODE="0660"' >/etc/udev/rules.d/99-seat.rules
echo 'seat:x:900:vendedor' >>/etc/group
echo 'vendedor:x:1000:1000::/tmp:/bin/sh' >>/etc/passwd
echo 'visitante:x:1001:1001::/tmp:/bin/sh' >>/etc/passwd
/lib/systemd/systemd-udevd --daemon
trap 'leave_clean; udevadm control --exit' EXIT
keyboard two usb-dorvel
udevadm settle
chmod 755 /tmp/udev_rule
start_end usb-dorvel "$node" real
su -s /bin/sh vendedor -c 'lavrix-cli teste display Velmar_PDV' >granted.txt 2>&1 || true
su -s /bin/sh visitante -c 'lavrix-cli teste display Velmar_PDV' >refused.txt 2>&1 || true
stop_end
cat granted.txt refused.txt
grep -q -F "enviado pelo USB" granted.txt || fail "the seat's user did not reach the keyboard"
grep -q -F "sem permissão para usar o teclado" refused.txt ||
  fail "the user outside the seat was not told of the permission"
# The vendor collection's node is the one whose descriptor opens with the vendor usage page.
for hidraw in $(ls /sys/class/hidraw); do
  echo "/dev/$hidraw: $(stat -c '%G %a' "/dev/$hidraw") $(udevadm info -q property "/dev/$hidraw" | grep '^TAGS=')"
  if od -An -tx1 "/sys/class/hidraw/$hidraw/device/report_descriptor" | tr -d ' \n' |
    grep -q '^0600ff'; then
    [ "$(stat -c %G "/dev/$hidraw")" = seat ] || fail "the vendor collection's node is not the seat's"
  else
    [ "$(stat -c %G "/dev/$hidraw")" != seat ] ||
      fail "the keyboard interface's node, every keystroke and card, is the seat's"
  fi
done
