# usb_listing.sh SHAPE: lavrix-cli teclados lists a keyboard of that shape once, as the simulated
# platform lists its one keyboard (the node's path aside).
. /vm/lib.sh
# QEMU's own AT keyboard is listed too.
simulated usb-dorvel lavrix-cli teclados | awk '$1 == "USB" { print $1, $3, $4 }' >sim-list.txt
keyboard "$1" usb-dorvel
lavrix-cli teclados >list.txt || fail "no keyboard listed"
remove_gadget usb-dorvel
cat list.txt
awk '$1 == "USB" { print $1, $3, $4 }' list.txt >real-list.txt
same_file sim-list.txt real-list.txt "the list of keyboards"
