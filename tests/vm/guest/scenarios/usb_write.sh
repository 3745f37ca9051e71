# usb_write.sh MODEL DEVICE: lavrix-cli writes a layout of the model through the kernel's usbhid
# into the virtual keyboard on the gadget; every report, the EEPROM and the program's output are
# those of the same write on the simulated platform.
. /vm/lib.sh
model=$1
device=$2
write_layout loja.vly "$model"
simulated "$device" lavrix-cli write loja.vly >sim-output.txt 2>&1 &
reference=$!

plain_keyboard "$device"
start_end "$device" "$node" real
lavrix-cli write loja.vly >real-output.txt 2>&1 || fail "the write failed: $(cat real-output.txt)"
stop_end
remove_gadget "$device"
wait "$reference" || fail "the simulated write failed: $(cat sim-output.txt)"

same_file sim/traffic.log real/traffic.log "the reports received"
same_file "sim/eeprom-$device.bin" "real/eeprom-$device.bin" "the EEPROM"
same_file sim-output.txt real-output.txt "lavrix-cli's output"
echo "model $model: $(wc -l <real/traffic.log) reports, as on the simulated platform"
