#!/usr/bin/env bash
# Screenshots of every screen a player meets, in a real window under Xvfb at 1280 x 720 (or $SIZE), on
# Mesa's software renderer: tools/screenshots.sh OUTDIR [BINARY]. Each script in tools/screenshots/ runs
# in a process of its own on a fresh data dir; OUT in a script stands for OUTDIR, whose old PNGs go first
# (the game never overwrites a screenshot).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"
bin="${2:-$here/../build/release/app/herocity}"
size="${SIZE:-1280x720}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
rm -f "$out"/*.png
for script in "$here"/screenshots/*.scn; do
  name="$(basename "$script" .scn)"
  sed "s#OUT/#$out/#g" "$script" > "$scratch/$name.scn"
  if ! LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 ${size}x24" "$bin" --windowed --resolution "$size" \
      --data-dir "$scratch/data-$name" --script "$scratch/$name.scn" > "$scratch/$name.log" 2>&1; then
    echo "screenshots: $name failed:" >&2
    tail -5 "$scratch/$name.log" >&2
    exit 1
  fi
done
ls "$out"/*.png
