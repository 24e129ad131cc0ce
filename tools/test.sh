#!/usr/bin/env bash
# Installs what is needed, checks that the generated data matches its tables, builds, and runs every
# test: unit tests and scenarios on the release build, then the unit tests again under
# AddressSanitizer + UndefinedBehaviorSanitizer (built by clang), then every fuzz target for 5 s.
# Set HEROCITY_SKIP_ASAN=1 to skip the sanitizer pass.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
# The committed JSON and walkthroughs must be what tools/scenes/build.py writes from the tables.
python3 tools/scenes/build.py --check
jobs=$(nproc 2>/dev/null || echo 2)

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

if [ "${HEROCITY_SKIP_ASAN:-0}" != "1" ]; then
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "$jobs" --target herocity_tests herocity herocity_scene_dump herocity_fuzz
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j "$jobs"
  # The asan build is clang's and carries the fuzz targets: a few seconds of each.
  HEROCITY_FUZZ_BUILD=build/asan HEROCITY_FUZZ_JOBS="$jobs" tools/fuzz.sh all 5
fi
