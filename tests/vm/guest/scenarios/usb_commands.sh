# usb_commands.sh SHAPE DEVICE COMMAND...: a command through the kernel's usbhid into the
# virtual keyboard on a gadget of that shape, as on the simulated platform.
. /vm/lib.sh
same_as_simulated "$@"
