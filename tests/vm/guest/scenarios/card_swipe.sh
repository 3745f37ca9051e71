# A card swiped on the keyboard interface of a Dorvel keyboard reaches the hook through the
# kernel's evdev and is read whole; what another vendor's keyboard types is no card.
. /vm/lib.sh
make_gadget other 0x046d 0xc31c
add_hid other keys 1 8 "$keyboard_descriptor"
plug other dummy_udc.1
other_keys=$(hidg_node other keys)
keyboard two usb-dorvel
start_end usb-dorvel "$node" real

lavrix-cli teste cartao --mostrar-cartao --tempo 20 >output.txt 2>&1 &
cli=$!
wait_for_output output.txt "Passe um cartão"
vm_device_end type "$other_keys" "$(printf '[9999]88\r')"
vm_device_end type "$keys" "$(printf '[4111111111111111]2612\r')"
status=0
wait "$cli" || status=$?
stop_end
remove_gadget usb-dorvel
remove_gadget other
cat output.txt
[ "$status" = 0 ] || fail "teste cartao ended with $status"
grep -q -F "Texto: [4111111111111111]2612" output.txt || fail "the card was not read whole"
! grep -q 9999 output.txt || fail "another vendor's keyboard was taken as the card reader"
