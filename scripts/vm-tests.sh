#!/usr/bin/env bash
# Runs test commands as root inside a virtual machine on Debian 12's own
# kernel (the one linux-image-amd64 names), whose WireGuard is the kernel's:
#
#   scripts/vm-tests.sh [--build-dir DIR] [--accel tcg|kvm] [--memory MB] \
#       [--time-limit SECONDS] 'COMMAND [ARGS]' ...
#
# Each argument is one command line, run by /bin/sh inside the machine, one
# after the other; the exit status is that of the first that fails (0 when
# all pass). The machine sees this machine's file system read-only (so the
# built tests and the installed tools are there) under a writable layer in
# memory, with /run, /tmp and /var/tmp of its own; nothing it does reaches
# this machine. Software emulation (tcg, the default) is the faster here:
# nested under another hypervisor, kvm takes minutes to boot. The kernel
# package is fetched with `apt-get download` into DIR/vm and unpacked there,
# never installed. Exit status 77: the machine could not be made (no kernel
# package, no qemu), with a line saying why.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
accel=tcg
memory=2048
limit=2000
while [ $# -gt 0 ]; do
  case "$1" in
    --build-dir) build=$(cd "$2" && pwd); shift 2 ;;
    --accel) accel=$2; shift 2 ;;
    --memory) memory=$2; shift 2 ;;
    --time-limit) limit=$2; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: $0 [--build-dir DIR] [--accel tcg|kvm] [--memory MB] [--time-limit SECONDS] 'COMMAND' ..." >&2; exit 2; }

vm="$build/vm"
mkdir -p "$vm"
cant() {
  echo "vm-tests: $*" >&2
  exit 77
}
command -v qemu-system-x86_64 >/dev/null || cant "qemu-system-x86_64 is missing (Debian package qemu-system-x86; bash scripts/setup.sh)"
busybox=$(command -v busybox || true)
[ -n "$busybox" ] && file -L "$busybox" | grep -q "statically linked" \
  || cant "a static busybox is missing (Debian package busybox-static; bash scripts/setup.sh)"

# The kernel: the version Debian's linux-image-amd64 depends on.
package=$(apt-cache depends linux-image-amd64 2>/dev/null | sed -n 's/^ *Depends: \(linux-image-[0-9].*\)$/\1/p' | head -n 1)
[ -n "$package" ] || cant "apt knows no linux-image-amd64 (apt-get update?)"
release=${package#linux-image-}
kernel="$vm/kernel-$release"
if [ ! -f "$kernel/done" ]; then
  rm -rf "$kernel"
  mkdir -p "$kernel/deb"
  echo "vm-tests: fetching $package with apt-get download" >&2
  (cd "$kernel/deb" && apt-get download "$package" >/dev/null 2>&1) \
    || cant "could not fetch $package with apt-get download (no network or no Debian mirror?)"
  dpkg-deb -x "$kernel"/deb/*.deb "$kernel/root"
  rm -rf "$kernel/deb"
  # The module index that the package's installation would have made.
  "$busybox" depmod -b "$kernel/root" "$release"
  touch "$kernel/done"
fi
modules="$kernel/root/lib/modules/$release"

# The first file system: busybox, the modules that reach the host's files,
# and the init that builds the root and runs the tests.
initrd="$vm/initrd-$release.gz"
if [ ! -f "$initrd" ] || [ "$root/tests/vm/init" -nt "$initrd" ]; then
  staging=$(mktemp -d "$vm/initrd.XXXXXX")
  mkdir -p "$staging"/{bin,sbin,usr/bin,usr/sbin,proc,sys,dev,modules,lib/modules}
  cp "$busybox" "$staging/bin/busybox"
  cp "$root/tests/vm/init" "$staging/init"
  for module in virtio_ring virtio virtio_pci_legacy_dev virtio_pci_modern_dev virtio_pci \
                netfs fscache 9pnet 9pnet_virtio 9p overlay; do
    found=$(find "$modules/kernel" -name "$module.ko" | head -n 1)
    [ -n "$found" ] && cp "$found" "$staging/modules/"
  done
  (cd "$staging" && find . | "$busybox" cpio -o -H newc 2>/dev/null | gzip -1) >"$initrd.new"
  mv "$initrd.new" "$initrd"
  rm -rf "$staging"
fi

# The commands, as a script on the host's file system that the machine runs.
script="$vm/run-$$.sh"
log="$vm/run-$$.log"
trap 'rm -f "$script" "$log"' EXIT
{
  echo 'export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8'
  echo 'export QT_QPA_PLATFORM=offscreen QT_QUICK_CONTROLS_STYLE=Material'
  echo 'export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1'
  printf 'cd %q\n' "$build"
  echo 'echo "vm-tests: kernel $(uname -r)"'
  echo 'status=0'
  for command in "$@"; do
    printf 'echo %q\n' "vm-tests: running $command"
    printf '%s\n' "$command"' </dev/null; code=$?'
    printf 'echo %q"$code"\n' "vm-tests: exit status of $command: "
    echo '[ "$status" -ne 0 ] || status=$code'
  done
  echo 'exit $status'
} >"$script"

accelerator=(-accel tcg,thread=multi)
[ "$accel" = kvm ] && accelerator=(-accel kvm -cpu host)
started=$(date +%s.%N)
set +e
timeout --foreground "$limit" qemu-system-x86_64 "${accelerator[@]}" -m "$memory" -smp 4 \
  -kernel "$kernel/root/boot/vmlinuz-$release" -initrd "$initrd" \
  -append "console=ttyS0 quiet panic=-1 corvanta_modules=$modules corvanta_script=$script" \
  -virtfs local,path=/,mount_tag=host,security_model=none,readonly=on,multidevs=remap \
  -nic none -display none -serial stdio -monitor none -no-reboot </dev/null 2>&1 | tee "$log"
set -e
ended=$(date +%s.%N)
echo "vm-tests: the machine ran for $(awk "BEGIN { printf \"%.1f\", $ended - $started }") s"
status=$(tr -d '\r' <"$log" | sed -n 's/^corvanta-vm: exit status \([0-9]*\)$/\1/p' | tail -n 1)
if [ -z "$status" ]; then
  echo "vm-tests: the machine ended without an exit status" >&2
  exit 1
fi
exit "$status"
