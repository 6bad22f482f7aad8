#!/bin/bash
# Builds the libFuzzer targets with clang and runs each for a given number of
# seconds, one process each, on a copy of its seed corpus. Prints the
# executions run and whether the target's property ever failed.
#
#   bash tests/fuzz/run-fuzzers.sh [seconds per target, default 60] [target ...]
#
# Needs clang with libFuzzer, which the normal build does not:
#   apt-get install -y clang-14 libclang-rt-14-dev
# Findings (inputs that broke a property or crashed) are kept in
# build-fuzz/findings/<target>/. Exits 1 when a target found something or
# did not run.
set -euo pipefail
seconds=${1:-60}
shift || true
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build-fuzz
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(masker login_reply configuration address shell_quoting firewall_rules)

export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} 
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVANTA_FUZZ=ON \
  -DCORVANTA_BUILD_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j2 --target "${targets[@]/#/fuzz_}" >/dev/null

printf '%-15s %12s %10s %s\n' target executions exec/s findings
failed=0
for target in "${targets[@]}"; do
  work=$build/corpus/$target findings=$build/findings/$target
  mkdir -p "$work" "$findings"
  cp -n "$root/tests/fuzz/corpus/$target/"* "$work/" 2>/dev/null || true
  log=$build/fuzz-$target.log
  status=0
  (cd "$findings" && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
    "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -jobs=1 -workers=1 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$work" >"$log" 2>&1) || status=$?
  runs=$(grep -h 'stat::number_of_executed_units' "$log" "$findings"/fuzz-0.log 2>/dev/null | tail -1 | awk '{print $2}')
  speed=$(grep -h 'stat::average_exec_per_sec' "$log" "$findings"/fuzz-0.log 2>/dev/null | tail -1 | awk '{print $2}')
  found=$(find "$findings" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  printf '%-15s %12s %10s %s\n' "$target" "${runs:-?}" "${speed:-?}" "$found (exit $status)"
  if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then failed=1; fi
done
exit "$failed"
