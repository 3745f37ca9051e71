# Timed by bench/vm_bench.sh: lavrix-cli's model-0 write against the gadget and on the simulated
# platform, one after the other, in the guest; seconds by the guest's clock.
. /vm/lib.sh
write_layout loja.vly 0
keyboard plain usb-dorvel
start_end usb-dorvel "$node" real
for _ in 1 2 3; do
  for platform in native sim; do
    started=$(cut -d' ' -f1 /proc/uptime)
    if [ "$platform" = sim ]; then
      simulated usb-dorvel lavrix-cli write loja.vly >/dev/null
    else
      lavrix-cli write loja.vly >/dev/null
    fi
    echo "write $platform $(awk "BEGIN { print $(cut -d' ' -f1 /proc/uptime) - $started }")"
  done
done
