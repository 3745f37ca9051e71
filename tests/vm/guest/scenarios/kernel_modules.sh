# The kernel booted with the drivers the other scenarios stand on, built in or loaded.
. /vm/lib.sh
for driver in usb/drivers/usbhid hid/drivers/hid-generic serio/drivers/atkbd \
  serio/drivers/serio_raw; do
  [ -d "/sys/bus/$driver" ] || fail "driver $driver is missing"
done
for node in /dev/userio /sys/class/udc/dummy_udc.0 /sys/kernel/config/usb_gadget; do
  [ -e "$node" ] || fail "$node is missing"
done
echo "kernel $(uname -r) with its drivers"
