# Sourced by every scenario in the guest: strict mode, the checks and devices they share, and
# a clean guest for the next scenario however this one ends.
set -eu

end=
follower=
leave_clean() {
  [ -z "$follower" ] || kill -TERM "$follower" 2>/dev/null || true
  [ -z "$end" ] || kill -TERM "$end" 2>/dev/null || true
  for gadget in /sys/kernel/config/usb_gadget/*; do
    [ -d "$gadget" ] && remove_gadget "${gadget##*/}" 2>/dev/null || true
  done
}
trap leave_clean EXIT

# Says what failed, with the kernel's last words.
fail() {
  echo "FAIL: $*"
  echo "--- the kernel's last messages"
  dmesg | tail -n 20
  exit 1
}

# Waits up to $2 tenths of a second for the path $1 to exist.
wait_for() {
  tries=$2
  while [ ! -e "$1" ]; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "$1 did not appear"
    sleep 0.1
  done
}

gadgets=/sys/kernel/config/usb_gadget

# Report descriptors as printf escapes: a vendor collection with a 63-byte output report (64
# with the id byte the host counts), the boot keyboard, and both in one with report ids 1 and 2.
vendor_descriptor='\x06\x00\xff\x09\x01\xa1\x01\x09\x02\x15\x00\x26\xff\x00\x75\x08\x95\x3f\x91\x02\xc0'
keyboard_items='\x05\x07\x19\xe0\x29\xe7\x15\x00\x25\x01\x75\x01\x95\x08\x81\x02\x95\x01\x75\x08\x81\x03\x95\x05\x75\x01\x05\x08\x19\x01\x29\x05\x91\x02\x95\x01\x75\x03\x91\x03\x95\x06\x75\x08\x15\x00\x25\x65\x05\x07\x19\x00\x29\x65\x81\x00\xc0'
keyboard_descriptor="\\x05\\x01\\x09\\x06\\xa1\\x01$keyboard_items"
combined_descriptor="\\x05\\x01\\x09\\x06\\xa1\\x01\\x85\\x01$keyboard_items\\x06\\x00\\xff\\x09\\x01\\xa1\\x01\\x85\\x02\\x09\\x02\\x15\\x00\\x26\\xff\\x00\\x75\\x08\\x95\\x3f\\x91\\x02\\xc0"

# make_gadget NAME VENDOR PRODUCT: an unplugged USB device of one configuration.
make_gadget() {
  mkdir "$gadgets/$1"
  echo "$2" >"$gadgets/$1/idVendor"
  echo "$3" >"$gadgets/$1/idProduct"
  mkdir "$gadgets/$1/strings/0x409" "$gadgets/$1/configs/c.1"
  echo Velmar >"$gadgets/$1/strings/0x409/manufacturer"
  echo "$1" >"$gadgets/$1/strings/0x409/product"
}

# add_hid GADGET FUNCTION PROTOCOL REPORT_LENGTH DESCRIPTOR: one HID interface (protocol 1 is
# the boot keyboard).
add_hid() {
  function=$gadgets/$1/functions/hid.$2
  mkdir "$function"
  echo "$3" >"$function/protocol"
  echo "$3" >"$function/subclass"
  echo "$4" >"$function/report_length"
  printf "$5" >"$function/report_desc"
  ln -s "$function" "$gadgets/$1/configs/c.1/"
}

# hidg_node GADGET FUNCTION: the function's device end node.
hidg_node() {
  number=$(cut -d: -f2 "$gadgets/$1/functions/hid.$2/dev")
  echo "/dev/hidg$number"
}

# host_nodes UDC: the hidraw nodes the host has on the bus of that device controller.
host_nodes() {
  ls -l /sys/class/hidraw | grep -c "/dummy_hcd\.${1#dummy_udc.}/" || true
}

# plug GADGET [UDC]: connects the device; returns once the host has its hidraw nodes.
plug() {
  udc=${2:-dummy_udc.0}
  interfaces=$(ls -d "$gadgets/$1"/configs/c.1/hid.* | wc -l)
  echo "$udc" >"$gadgets/$1/UDC"
  tries=100
  while [ "$(host_nodes "$udc")" -lt "$interfaces" ]; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "the host did not take the gadget $1"
    sleep 0.05
  done
}

# unplug GADGET: disconnects the device; returns once the host has let go of its nodes, which
# it does in its own time, so that the next plug on the bus counts only its own.
unplug() {
  udc=$(cat "$gadgets/$1/UDC")
  echo "" >"$gadgets/$1/UDC"
  tries=100
  while [ "$(host_nodes "$udc")" -gt 0 ]; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "the host kept the nodes of $1"
    sleep 0.05
  done
}

remove_gadget() {
  [ -z "$(cat "$gadgets/$1/UDC")" ] || unplug "$1"
  rm -f "$gadgets/$1"/configs/c.1/hid.*
  rmdir "$gadgets/$1"/configs/c.1 "$gadgets/$1"/functions/hid.* "$gadgets/$1/strings/0x409"
  rmdir "$gadgets/$1"
}

# usb_ids DEVICE: the vendor and product ids of a virtual keyboard's name.
usb_ids() {
  case $1 in
    usb-dorvel) echo 0x1753 0x0101 ;;
    usb-ilvar) echo 0x1753 0x0301 ;;
    *) fail "no ids for $1" ;;
  esac
}

# keyboard SHAPE DEVICE: a gadget of the device's ids, plugged, its vendor interface's end node
# in $node and its keyboard interface's (if any) in $keys. Shapes: "plain", the vendor interface
# alone; "two", a boot-keyboard interface first and the vendor interface; "combined", one
# interface holding a keyboard collection (report id 1) and the vendor one (report id 2).
keyboard() {
  # shellcheck disable=SC2046 # two words
  make_gadget "$2" $(usb_ids "$2")
  keys=
  case $1 in
    plain) add_hid "$2" vendor 0 63 "$vendor_descriptor" ;;
    two)
      add_hid "$2" keys 1 8 "$keyboard_descriptor"
      add_hid "$2" vendor 0 63 "$vendor_descriptor"
      keys=$(hidg_node "$2" keys)
      ;;
    combined) add_hid "$2" vendor 0 64 "$combined_descriptor" ;;
    *) fail "no gadget shape $1" ;;
  esac
  plug "$2"
  node=$(hidg_node "$2" vendor)
}

# fill_queue NODE: four reports written to a hidraw node and never taken fill the gadget's queue
# (f_hid keeps four), so that the next write blocks as on a keyboard that stopped reading.
fill_queue() {
  for _ in 1 2 3 4; do
    head -c 64 /dev/zero >"$1"
  done
}

# start_end DEVICE NODE FOLDER [--no-read]: the virtual keyboard plays the node; its pid in $end.
start_end() {
  vm_device_end "$@" &
  end=$!
}

stop_end() {
  kill -TERM "$end"
  wait "$end" || fail "the device end failed"
  end=
}

# write_layout FILE MODEL: a layout whose every cell holds a code of its own.
write_layout() {
  awk -v model="$2" 'BEGIN {
    for (i = 0; i < 512; i++) printf "%d\r\n", (i * 13 + 7) % 256
    printf "0\r\n0\r\n0\r\n%d\r\n", model
  }' >"$1"
}

# simulated DEVICE COMMAND...: the command on the simulated platform, its keyboard's files in
# ./sim.
simulated() {
  device=$1
  shift
  mkdir -p sim
  VELMAR_PLATFORM=sim VELMAR_SIM_DEVICES=$device VELMAR_SIM_DIR=$PWD/sim "$@"
}

# drop_sim_notice FILE: the simulated platform's notice that it is in use, which the native run
# has no reason to print.
drop_sim_notice() {
  sed -i '/^velmar: plataforma simulada em uso/d' "$1"
}

# same_as_simulated SHAPE DEVICE COMMAND...: runs the command against the virtual keyboard on a
# gadget of that shape and, at the same time, on the simulated platform; its exit status, its
# output and every file the simulated keyboard left (reports, EEPROM, state, display) must be
# the same. The report id byte is the vendor collection's own in the combined shape.
same_as_simulated() {
  shape=$1
  device=$2
  shift 2
  simulated "$device" "$@" >sim-output.txt 2>&1 &
  reference=$!
  keyboard "$shape" "$device"
  start_end "$device" "$node" real
  status=0
  "$@" >real-output.txt 2>&1 || status=$?
  stop_end
  remove_gadget "$device"
  sim_status=0
  wait "$reference" || sim_status=$?
  drop_sim_notice sim-output.txt
  cat real-output.txt
  [ "$shape" != combined ] || sed -i 's/^\([a-z-]*\) 02/\1 00/' real/traffic.log
  [ "$status" = "$sim_status" ] || fail "exit status $status, on the simulated platform $sim_status"
  same_file sim-output.txt real-output.txt "the output"
  for file in sim/*; do
    # sim/var holds the program's write record, not the keyboard's.
    [ -f "$file" ] || continue
    same_file "$file" "real/${file#sim/}" "${file#sim/}"
  done
}

# same_file A B WHAT: fails showing both when they differ.
same_file() {
  cmp -s "$1" "$2" && return 0
  echo "--- $1"
  cat "$1"
  echo "--- $2"
  cat "$2"
  fail "$3 differs"
}

# wait_for_output FILE TEXT [COUNT]: waits up to 30 s until TEXT is in FILE COUNT times (1).
wait_for_output() {
  tries=300
  # A file the background command has not made yet counts none.
  while [ "$(cat "$1" 2>/dev/null | grep -c -F -- "$2")" -lt "${3:-1}" ]; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "\"$2\" did not come; the output: $(cat "$1")"
    sleep 0.1
  done
}

serio=/sys/bus/serio/devices

# lines FILE: its number of lines, 0 while it does not exist.
lines() {
  if [ -f "$1" ]; then wc -l <"$1"; else echo 0; fi
}

# atkbd_port NAME: waits up to 10 s until atkbd holds a serio port of that name ("Velmar user
# serio port" or "i8042 KBD port") and its event node is there; the port in $port.
atkbd_port() {
  tries=200
  while :; do
    for candidate in "$serio"/*; do
      [ "$(cat "$candidate/description" 2>/dev/null)" = "$1" ] || continue
      [ "$(basename "$(readlink "$candidate/driver" 2>/dev/null)")" = atkbd ] || continue
      ls "$candidate"/input/input*/event* >/dev/null 2>&1 || continue
      port=${candidate##*/}
      return 0
    done
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "atkbd does not hold the $1"
    sleep 0.05
  done
}

# uinput_keyboard: waits up to 5 s for the keyboard a program makes on uinput while it holds the
# AT port; its event node in $event.
uinput_keyboard() {
  tries=500
  event=
  while [ -z "$event" ]; do
    for input in /sys/class/input/input*; do
      [ "$(cat "$input/name" 2>/dev/null)" = "Teclado AT (velmar)" ] || continue
      event=$(ls -d "$input"/event* 2>/dev/null | head -n 1)
    done
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "no uinput keyboard while the port is held"
    [ -n "$event" ] || sleep 0.01
  done
  event=/dev/input/${event##*/}
}

# at_keyboard_node: the event node the AT keyboard of $port types through now: atkbd's while
# atkbd holds the port, the uinput keyboard of the program that holds it; empty in between.
at_keyboard_node() {
  for input in "$serio/$port"/input/input* /sys/class/input/input*; do
    case $input in
      /sys/class/*) [ "$(cat "$input/name" 2>/dev/null)" = "Teclado AT (velmar)" ] || continue ;;
    esac
    for node in "$input"/event*; do
      [ -e "$node" ] && echo "/dev/input/${node##*/}" && return 0
    done
  done
  return 0
}

# follow_keys FILE: a desktop's view of the AT keyboard of $port: appends to FILE the evdev
# events of each node it types through, in turn, as they come and go. Runs in the background
# until stop_following (its pid in $follower); returns once it reads the node there is now.
follow_keys() {
  (
    reader=
    trap '[ -z "$reader" ] || kill "$reader" 2>/dev/null; exit 0' TERM
    while :; do
      node=$(at_keyboard_node)
      if [ -n "$node" ]; then
        cat "$node" >>"$1" 2>/dev/null &
        reader=$!
        wait "$reader" || true
        reader=
      fi
      sleep 0.01
    done
  ) &
  follower=$!
  following "$(at_keyboard_node)"
}

# following NODE: waits up to 3 s until the follower reads the node.
following() {
  tries=300
  while :; do
    for stat in /proc/[0-9]*/stat; do
      read -r pid _ _ parent _ 2>/dev/null <"$stat" || continue
      [ "$parent" = "$follower" ] || continue
      ls -l "/proc/$pid/fd" 2>/dev/null | grep -q "$1\$" && return 0
    done
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "the follower does not read $1"
    sleep 0.01
  done
}

stop_following() {
  kill -TERM "$follower"
  wait "$follower" || true
  follower=
}

# opened PID NODE: waits up to 3 s until the process has the node open.
opened() {
  tries=300
  until ls -l "/proc/$1/fd" 2>/dev/null | grep -q "$2\$"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "process $1 never opened $2"
    sleep 0.01
  done
}

# set_light NODE LED ON: what a desktop writes to a keyboard's event node to light (1) or darken
# (0) one of its lock lights (LED_NUML 0, LED_CAPSL 1, LED_SCROLLL 2), as evdev events.
set_light() {
  time='\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
  printf "$time\\x11\\x00\\x0$2\\x00\\x0$3\\x00\\x00\\x00$time\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00" >"$1"
}

# key_events FILE: the presses and releases in a file of evdev events (struct input_event on
# x86-64: 16 bytes of time, type, code, value), one "code down" or "code up" a line.
key_events() {
  od -A n -v -t u2 -w24 "$1" | awk '$9 == 1 && $11 != 2 { print $10, ($11 == 1 ? "down" : "up") }'
}
