# The kernel booted with the drivers the other scenarios stand on, built in or loaded.
. /vm/lib.sh
for driver in usb/drivers/usbhid hid/drivers/hid-generic serio/drivers/atkbd; do
  [ -d "/sys/bus/$driver" ] || fail "driver $driver is missing"
done
# Loaded by the library at its first AT command (at_write checks it).
[ ! -d /sys/bus/serio/drivers/serio_raw ] || fail "serio_raw is loaded before any program asked"
for node in /dev/userio /dev/uinput /sys/class/udc/dummy_udc.0 /sys/kernel/config/usb_gadget; do
  [ -e "$node" ] || fail "$node is missing"
done
echo "kernel $(uname -r) with its drivers"
