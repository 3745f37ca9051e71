# Debian's systemd-udevd applies our rule: the group velmar and the seat's tag go to the vendor
# collection's hidraw node and the Dorvel keyboard's event node only. A member of velmar reaches
# the keyboard (logind, absent here, would do the same for the seat's user through the tag); a
# user outside it gets our permission message.
. /vm/lib.sh
cp /opt/velmar/60-velmar-keyboards.rules /etc/udev/rules.d/
echo 'velmar:x:900:vendedor' >>/etc/group
echo 'vendedor:x:1000:1000::/tmp:/bin/sh' >>/etc/passwd
echo 'visitante:x:1001:1001::/tmp:/bin/sh' >>/etc/passwd
/lib/systemd/systemd-udevd --daemon
trap 'leave_clean; udevadm control --exit' EXIT
chmod 755 /tmp/udev_rule

# access NODE: "granted" when udev gave it the group velmar, mode 0660 and the seat's tag,
# "closed" when none of them, anything else as found.
access() {
  found="$(stat -c '%G %a' "$1") $(udevadm info -q property "$1" | sed -n 's/^TAGS=//p')"
  case $found in
    "velmar 660 :uaccess:") echo granted ;;
    "root 600 " | "root 660 " | "root 640 ") echo closed ;;
    *) echo "$found" ;;
  esac
}

# expect NODE WHAT EXPECTED
expect() {
  got=$(access "$1")
  echo "$1 ($2): $got"
  [ "$got" = "$3" ] || fail "$2: $got, not $3"
}

for shape in two plain; do
  keyboard "$shape" usb-dorvel
  udevadm settle
  for hidraw in $(ls /sys/class/hidraw); do
    # The vendor collection's node is the one whose descriptor opens with the vendor usage page.
    if od -An -tx1 "/sys/class/hidraw/$hidraw/device/report_descriptor" | tr -d ' \n' |
      grep -q '^0600ff'; then
      expect "/dev/$hidraw" "$shape: the vendor collection's hidraw node" granted
    else
      expect "/dev/$hidraw" "$shape: the keyboard interface's hidraw node, every keystroke" closed
    fi
  done
  for event in /sys/class/input/event*; do
    name=$(cat "$event/device/name")
    case $name in
      *usb-dorvel) expect "/dev/input/${event##*/}" "$shape: the Dorvel keyboard's event node" granted ;;
      *) expect "/dev/input/${event##*/}" "$shape: $name's event node" closed ;;
    esac
  done
  if [ "$shape" = two ]; then
    start_end usb-dorvel "$node" real
    su -s /bin/sh vendedor -c 'lavrix-cli teste display Velmar_PDV' >granted.txt 2>&1 || true
    su -s /bin/sh visitante -c 'lavrix-cli teste display Velmar_PDV' >refused.txt 2>&1 || true
    stop_end
    cat granted.txt refused.txt
    grep -q -F "enviado pelo USB" granted.txt || fail "the member of velmar did not reach the keyboard"
    grep -q -F "sem permissão para usar o teclado" refused.txt ||
      fail "the user outside velmar was not told of the permission"
  fi
  remove_gadget usb-dorvel
  udevadm settle
done
