#!/usr/bin/env bash
# Installs what is needed, builds the game and plays it (in a window when a display is there).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" --target herocity
exec build/release/app/herocity "$@"
