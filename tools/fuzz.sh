#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz) with clang and runs one target, or all of them (as many at a
# time as HEROCITY_FUZZ_JOBS, default the cores), for SECONDS each; prints executions, coverage and
# crashes per target, and exits non-zero when any target crashed, hung or leaked (the input that did it
# is under BUILD/fuzz-crashes/TARGET/).
# Usage: tools/fuzz.sh [TARGET|all] [SECONDS]   (defaults: all, 60)
# HEROCITY_FUZZ_BUILD picks the build dir (default build/fuzz, configured here when it is not yet);
# any build configured with -DHEROCITY_FUZZ=ON serves. HEROCITY_FUZZ_JOBS caps the build's jobs and
# the fuzzers run at once.
# New inputs that reach new code are kept in BUILD/fuzz-corpus/TARGET/ for the next run.
set -euo pipefail
cd "$(dirname "$0")/.."

which=${1:-all}
seconds=${2:-60}
build=${HEROCITY_FUZZ_BUILD:-build/fuzz}
jobs=${HEROCITY_FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}

all=()
for f in tests/fuzz/targets/*.cpp; do all+=("$(basename "$f" .cpp)"); done
if [ "$which" = all ]; then
  targets=("${all[@]}")
elif [ -f "tests/fuzz/targets/$which.cpp" ]; then
  targets=("$which")
else
  echo "fuzz: no target '$which' (targets: ${all[*]})" >&2
  exit 2
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DHEROCITY_FUZZ=ON -DHEROCITY_WERROR=ON -DHEROCITY_TESTS=OFF \
    -DHEROCITY_BENCH=OFF >/dev/null
fi
names=()
for t in "${targets[@]}"; do names+=("herocity_fuzz_$t"); done
cmake --build "$build" -j "$jobs" --target herocity "${names[@]}"

seeds="$build/fuzz-seeds"
tests/fuzz/collect-seeds.sh "$seeds" "$build/app/herocity" >/dev/null

# Leaks count as faults; a single input running 30 s is a hang; 2 GB is more than any reader needs.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
# One target: its report line in $build/fuzz-logs/TARGET.result, its status in TARGET.status.
run_one() {
  local t=$1
  local corpus="$build/fuzz-corpus/$t" crashes="$build/fuzz-crashes/$t" log="$build/fuzz-logs/$t.log"
  local out="$build/fuzz-logs/$t.result"
  mkdir -p "$corpus" "$crashes" "$(dirname "$log")" "$seeds/$t"
  # Slow inputs (slow-unit-*) are written there too; only these are faults.
  faults() { find "$crashes" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) "$@"; }
  local before marker="$build/fuzz-logs/$t.start" rc=0
  before=$(faults | wc -l)
  touch "$marker"
  "$build/tests/fuzz/herocity_fuzz_$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" "$seeds/$t" >"$log" 2>&1 || rc=$?
  local runs added cov ft found
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  added=$(sed -n 's/^stat::new_units_added: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  found=$(($(faults | wc -l) - before))
  if [ "$rc" -ne 0 ] && [ "$found" -eq 0 ]; then found=1; fi  # died without leaving an input behind
  echo "$t: ${runs:-0} executions, coverage ${cov:-0} edges (${ft:-0} features), ${added:-0} new inputs, $found crashes" >"$out"
  if [ "$found" -ne 0 ]; then
    {
      grep -m1 -E '^==[0-9]+==ERROR|runtime error|ALARM|out-of-memory' "$log" | sed "s/^/  $t: /" || true
      faults -newer "$marker" -printf "  $t: %p\n" | head -5 || true
      echo "  $t: log in $log"
    } >>"$out"
    echo 1 >"$build/fuzz-logs/$t.status"
  else
    echo 0 >"$build/fuzz-logs/$t.status"
  fi
}

# As many targets at a time as the machine has cores (HEROCITY_FUZZ_JOBS): each fuzzer is one process.
mkdir -p "$build/fuzz-logs"
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then wait -n || true; running=$((running - 1)); fi
  run_one "$t" &
  running=$((running + 1))
done
wait
status=0
summary=()
for t in "${targets[@]}"; do
  cat "$build/fuzz-logs/$t.result"
  summary+=("$(head -1 "$build/fuzz-logs/$t.result")")
  [ "$(cat "$build/fuzz-logs/$t.status")" = 0 ] || status=1
done
if [ ${#targets[@]} -gt 1 ]; then
  echo "fuzz: ${#targets[@]} targets, $seconds s each"
  printf '  %s\n' "${summary[@]}"
fi
exit $status
