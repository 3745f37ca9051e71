#!/usr/bin/env bash
# The guest's initramfs (newc cpio, uncompressed: the kernel unpacks it faster than it would
# decompress it under TCG): busybox, the kernel modules the scenarios need with what they
# depend on, our programs from the build tree with the libraries ldd names, and the scenarios.
#   make_initramfs.sh <vm folder> <guest folder> <scenario table> <program or library>...
set -euo pipefail
vm=$1
guest=$2
table=$3
shift 3
if [[ -f "$vm/skip" ]]; then
  echo "SKIP: $(cat "$vm/skip")"
  exit 77
fi
abi=$(cat "$vm/kernel-release")
modules=$vm/root/lib/modules/$abi-amd64/kernel
stage=$vm/initramfs
rm -rf "$stage"
mkdir -p "$stage"/{bin,dev,proc,sys,tmp,run,etc,lib/modules,opt/velmar,vm}

cp /bin/busybox "$stage/bin/"
install -m 755 "$guest/init" "$stage/init"
cp -r "$guest/scenarios" "$guest/lib.sh" "$stage/vm/"
grep -v '^#' "$table" | grep . >"$stage/vm/scenarios.txt"
cp "$@" "$stage/opt/velmar/"
echo 'root:x:0:0:root:/root:/bin/sh' >"$stage/etc/passwd"
echo 'root:x:0:' >"$stage/etc/group"

# Each module after the ones its .modinfo names as dependencies (the package has no modules.dep).
module_file() {
  find -H "$modules" "$vm/module" -name "$1.ko" -print -quit
}
declare -A loaded=()
# Two USB controllers: one for our keyboards, one for another vendor's device beside them.
declare -A options=([dummy_hcd]=num=2)
order=()
add_module() {
  local name=${1//-/_}
  [[ -n "${loaded[$name]:-}" ]] && return
  loaded[$name]=1
  local file
  file=$(module_file "$1")
  [[ -n "$file" ]] || file=$(module_file "${1//_/-}")
  [[ -n "$file" ]] || { echo "FAIL: kernel module $1 not found" >&2; exit 1; }
  local depends
  depends=$(tr '\0' '\n' <"$file" | sed -n 's/^depends=//p' | head -1)
  for dependency in ${depends//,/ }; do
    add_module "$dependency"
  done
  cp "$file" "$stage/lib/modules/"
  order+=("$(basename "$file") ${options[$name]:-}")
}
for module in configfs libcomposite usb_f_hid dummy_hcd usbhid hid-generic evdev uinput velmar_userio; do
  add_module "$module"
done
printf '%s\n' "${order[@]}" >"$stage/lib/modules/order"
# serio_raw is left to the library's modprobe, as on a machine where nothing has loaded it yet.
mkdir -p "$stage/lib/modules/$abi-amd64" "$stage/sbin"
cp "$(module_file serio_raw)" "$stage/lib/modules/$abi-amd64/"
echo "serio_raw.ko:" >"$stage/lib/modules/$abi-amd64/modules.dep"
ln -s /bin/busybox "$stage/sbin/modprobe"

# Debian's udev, to apply the rules as a machine does.
install -m 755 "$vm/root/bin/udevadm" "$stage/bin/udevadm"
mkdir -p "$stage/lib/systemd" "$stage/etc/udev/rules.d" "$stage/run/udev"
ln -s /bin/udevadm "$stage/lib/systemd/systemd-udevd"

# Every library the programs load, where the guest's loader looks for it.
{
  echo "$stage/bin/udevadm"
  find "$stage/opt/velmar" -type f \( -perm -u+x -o -name '*.so*' \)
} | while read -r elf; do
  file -b "$elf" | grep -q '^ELF' || continue
  ldd "$elf" 2>/dev/null | grep -o '/[^ ]*' || true
done | sort -u | while read -r library; do
  [[ -e "$stage/opt/velmar/$(basename "$library")" ]] && continue
  mkdir -p "$stage$(dirname "$library")"
  cp -L "$library" "$stage$library"
done

(cd "$stage" && find . | LC_ALL=C sort | cpio -o -H newc --quiet) >"$vm/initramfs.cpio"
echo "initramfs: $(du -h "$vm/initramfs.cpio" | cut -f1), modules: ${order[*]}"
