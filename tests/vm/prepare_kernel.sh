#!/usr/bin/env bash
# Debian's own kernel for the virtual machine, never installed on this machine: the packages are
# fetched with apt-get download into a cache kept between runs, unpacked into the build tree,
# the uncompressed vmlinux is taken out of the XZ vmlinuz (booted directly by PVH) and the
# user serio module is built against the unpacked headers.
#   prepare_kernel.sh <vm folder> <module source folder>
# Exits 77 when this machine cannot run the virtual machine, saying why in <vm folder>/skip.
set -euo pipefail
vm=$(realpath -m "$1")
module_source=$2
cache=${XDG_CACHE_HOME:-$HOME/.cache}/velmar-vm/debs
root=$vm/root
mkdir -p "$vm" "$cache"
rm -f "$vm/skip"

skip() {
  echo "$*" >"$vm/skip"
  echo "SKIP: $*"
  exit 77
}

command -v qemu-system-x86_64 >/dev/null || skip "qemu-system-x86_64 is not installed"
[[ -x /bin/busybox ]] && file -L /bin/busybox | grep -q 'statically linked' ||
  skip "busybox-static is not installed"

# The kernel the metapackage names today, so that a kernel update is followed.
abi=$(apt-cache depends linux-image-amd64 2>/dev/null |
  sed -n 's/^ *Depends: linux-image-\([0-9.]*-[0-9]*\)-amd64$/\1/p' | head -1)
if [[ -z "$abi" ]]; then
  # No package lists: the newest kernel already in the cache does.
  abi=$(find "$cache" -name 'linux-image-*-amd64_*.deb' -printf '%f\n' | sort -V | tail -1 |
    sed -n 's/^linux-image-\([0-9.]*-[0-9]*\)-amd64_.*/\1/p')
fi
[[ -n "$abi" ]] || skip "no Debian kernel package can be had (apt-cache knows no linux-image-amd64)"
kbuild=linux-kbuild-$(echo "$abi" | cut -d. -f1,2)
packages=("linux-image-$abi-amd64" "linux-headers-$abi-amd64" "linux-headers-$abi-common"
  "$kbuild" udev libsystemd-shared)

# Each package's file name in the cache, from apt where it answers, else the newest cached.
declare -A files=()
while read -r _ name _; do
  files[${name%%_*}]=${name//%7e/\~}
done < <(cd / && apt-get download --print-uris "${packages[@]}" 2>/dev/null || true)
debs=()
for package in "${packages[@]}"; do
  name=${files[$package]:-}
  if [[ -n "$name" && ! -s "$cache/$name" ]]; then
    (cd "$cache" && apt-get download -q "$package" 2>&1 |
      grep -v '^W: Download is performed unsandboxed' || true)
  fi
  [[ -z "$name" ]] && name=$(find "$cache" -name "${package}_*.deb" -printf '%f\n' | sort -V | tail -1)
  [[ -n "$name" && -s "$cache/$name" ]] || skip "the Debian package $package cannot be fetched"
  debs+=("$cache/$name")
done

# Unpacked anew only when the packages changed.
stamp=$(printf '%s\n' "${debs[@]}" | xargs -n1 basename)
if [[ ! -f "$root/.packages" || "$(cat "$root/.packages")" != "$stamp" ]]; then
  rm -rf "$root"
  mkdir -p "$root"
  for deb in "${debs[@]}"; do
    if [[ "$(basename "$deb")" == linux-image-* ]]; then
      # The guest needs the kernel and the modules of USB, HID and input only.
      dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$root" --wildcards './boot/*' \
        "./lib/modules/$abi-amd64/kernel/drivers/usb/*" \
        "./lib/modules/$abi-amd64/kernel/drivers/hid/*" \
        "./lib/modules/$abi-amd64/kernel/drivers/input/*" \
        "./lib/modules/$abi-amd64/kernel/fs/configfs/*"
    else
      dpkg-deb -x "$deb" "$root"
    fi
  done
  # The headers name each other and their build tools by absolute paths of an installed system.
  headers=$root/usr/src/linux-headers-$abi-amd64
  sed -i "s|^include /usr/src/|include $root/usr/src/|" "$headers/Makefile"
  find "$root" -type l -lname '/*' | while read -r link; do
    ln -sfn "$root$(readlink "$link")" "$link"
  done
  vmlinuz=$root/boot/vmlinuz-$abi-amd64
  offset=$(LC_ALL=C grep -m1 -obUaP '\xfd7zXZ\x00' "$vmlinuz" | cut -d: -f1)
  # xz stops reading after the kernel's stream, which ends tail with SIGPIPE.
  { tail -c +$((offset + 1)) "$vmlinuz" || true; } | xz -dc --single-stream >"$vm/vmlinux"
  echo "$stamp" >"$root/.packages"
fi
echo "$abi" >"$vm/kernel-release"

# The user serio module, rebuilt when its source changed.
module=$vm/module
mkdir -p "$module"
if ! cmp -s "$module_source/velmar_userio.c" "$module/velmar_userio.c" ||
  [[ ! -f "$module/velmar_userio.ko" || "$module/velmar_userio.ko" -ot "$root/.packages" ]]; then
  cp "$module_source/velmar_userio.c" "$module_source/Kbuild" "$module/"
  make -s -C "$root/usr/src/linux-headers-$abi-amd64" M="$module" modules 2>&1 |
    grep -v 'Skipping BTF generation' || true
  [[ -f "$module/velmar_userio.ko" ]] || { echo "FAIL: the user serio module did not build"; exit 1; }
fi
echo "kernel $abi ready in $vm"
