# usb_write.sh MODEL DEVICE: lavrix-cli writes a layout of the model through the kernel's usbhid
# into the virtual keyboard on the gadget, report for report as on the simulated platform.
. /vm/lib.sh
write_layout loja.vly "$1"
same_as_simulated plain "$2" lavrix-cli write loja.vly
echo "model $1: $(wc -l <real/traffic.log) reports, as on the simulated platform"
