# A keyboard unplugged in the middle of a write fails that write; plugged in again, write --wait
# writes it whole.
. /vm/lib.sh
write_layout loja.vly 0
lavrix-cli image loja.vly -o image.bin >/dev/null
keyboard plain usb-dorvel
start_end usb-dorvel "$node" real
lavrix-cli write loja.vly --wait >output.txt 2>&1 &
cli=$!
tries=100
while [ "$(cat real/traffic.log 2>/dev/null | wc -l)" -lt 10 ]; do
  tries=$((tries - 1))
  [ "$tries" -gt 0 ] || fail "the write did not begin: $(cat output.txt)"
  sleep 0.1
done
unplug usb-dorvel
wait_for_output output.txt "Aguardando o próximo teclado."
plug usb-dorvel
# The failed write was taken out first: the second removal asked for is the written one.
wait_for_output output.txt "Retire o teclado." 2
kill -INT "$cli"
wait "$cli" || true
stop_end
remove_gadget usb-dorvel
cat output.txt
grep -q -F "Encerrado: 1 teclado(s) gravado(s), 1 com falha." output.txt ||
  fail "the unplugged write and the written keyboard were not counted"
same_file image.bin real/eeprom-usb-dorvel.bin "the EEPROM after the replug"
