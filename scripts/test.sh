#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer preset and runs every test,
# runs each fuzz target for a few seconds on its seed corpus, and builds and
# checks the Debian package. Fails when the tests left the machine's own
# network namespace or /run/corvanta other than they found them, and when the
# namespace tests were skipped where they can run (as root).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset sanitize
cmake --build --preset sanitize -j "$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# What the tests must leave alone, one file per part, in the machine's own
# namespace. Lifetimes of addresses learnt from the network are left out:
# they count down by themselves.
snapshot() {
  local into=$1
  mkdir -p "$into"
  nft list tables >"$into/nft tables" 2>&1 || true
  ip -4 rule show >"$into/ip rules v4" 2>&1 || true
  ip -6 rule show >"$into/ip rules v6" 2>&1 || true
  ip -4 route show table all >"$into/routes v4 (all tables)" 2>&1 || true
  ip -6 route show table all 2>&1 | sed -E 's/ expires [0-9]+sec//' >"$into/routes v6 (all tables)" || true
  ip -o link show 2>&1 | sed -E 's/^[0-9]+: //; s/ qlen [0-9]+//' | sort >"$into/links" || true
  if [ -d /run/corvanta ]; then ls -A /run/corvanta >"$into/run-corvanta listing" 2>&1; else echo "(no /run/corvanta)" >"$into/run-corvanta listing"; fi
  # Control groups of ours (apps that bypass the VPN) in the machine's cgroup v2.
  awk '$3 == "cgroup2" { print $2 }' /proc/self/mounts | while read -r mount; do
    find "$mount" -maxdepth 3 -type d \( -name 'corvanta-bypass*' -o -name 'corvanta-test-*' \) 2>/dev/null
  done | sort >"$into/cgroups of ours" || true
}

snapshot "$work/before"
status=0
ctest --preset sanitize --output-on-failure "$@" 2>&1 | tee "$work/ctest.log" || status=1
snapshot "$work/after"

echo "The machine's own namespace, before and after the tests:"
for part in "$work/before"/*; do
  name=$(basename "$part")
  if diff -u --label "$name before" --label "$name after" "$part" "$work/after/$name"; then
    echo "no change: $name"
  else
    echo "CHANGED: $name"
    status=1
  fi
done

# Root can run the namespace tests, so none of them may have been skipped;
# those that need the kernel's WireGuard run in the virtual machine (label
# "vm") whatever this machine's kernel has.
if [ "$(id -u)" -eq 0 ]; then
  netns_tests=$(ctest --preset sanitize -N -L netns -LE kernel-wireguard | sed -nE 's/^ *Test +#[0-9]+: +([^ ]+).*/\1/p')
  skipped=""
  for name in $netns_tests; do
    if grep -qE "Test +#[0-9]+: +$name \.*\*+(Skipped|Not Run)" "$work/ctest.log"; then skipped="$skipped $name"; fi
  done
  if [ -n "$skipped" ]; then
    echo "Skipped although running as root (netns):$skipped"
    status=1
  else
    echo "no skipped netns test"
  fi
fi

# The fuzz targets: built with clang, a few seconds each.
bash tests/fuzz/run-fuzzers.sh "${CORVANTA_FUZZ_SECONDS:-5}" || status=1

# The Debian package: a release build of the client, packaged and checked.
bash scripts/package.sh || status=1
exit "$status"
