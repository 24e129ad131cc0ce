#!/usr/bin/env bash
# Gathers the fuzz targets' seed inputs into OUT/<target>/: links to the game's data files and the test
# fixtures that each reader reads (never copies), lines of the scenarios for the console, and files made
# here: command lines, a saved-progress file and navigation-cache bodies written by HEROCITY (the game
# binary, run headless on a scratch data dir). Big scenes (over 64 KiB) are left out: every input is run
# whole, and a rescue-sized scene would slow a target down to a few runs a second.
# Usage: tests/fuzz/collect-seeds.sh OUT HEROCITY
set -euo pipefail
src="$(cd "$(dirname "$0")/../.." && pwd)"
out="$1"
herocity="$2"
max_bytes=65536

rm -rf "$out"
link() {  # link TARGET FILE...: each file under OUT/TARGET, named after its path in the tree
  local target="$1"; shift
  mkdir -p "$out/$target"
  local f
  for f in "$@"; do
    [ -f "$f" ] || continue
    [ "$(stat -c %s "$f")" -le "$max_bytes" ] || continue
    local rel="${f#"$src"/}"
    ln -sf "$f" "$out/$target/${rel//\//_}"
  done
}

link scene "$src"/data/scenes/*.json "$src"/data/prefabs/*.json "$src"/tests/fixtures/scenes/*.json \
  "$src"/tests/fixtures/streetfight/scenes/*.json "$src"/tests/fixtures/streetfight/prefabs/*.json \
  "$src"/tests/fixtures/ui/menu.json "$src"/tests/fixtures/ui/records.json "$src"/tests/fixtures/ui/tween.json \
  "$src"/tests/fixtures/audio/scenes/*.json
link build_list "$src"/data/build.json
link controller "$src"/data/anim/*.json "$src"/tests/fixtures/controllers/*.json "$src"/tests/fixtures/streetfight/anim/*.json
link clip "$src"/data/audio/*.json
link sprites "$src"/data/ui/sprites.json "$src"/tests/fixtures/ui/sprites.json
link materials "$src"/data/render/materials.json
link render_textures "$src"/data/render/textures.json
# The console's seeds are lines of the scenarios, not whole scenarios (each of those plays for seconds of
# game time): for every command word (two for prefs, ads and expect of a kind: `expect prefs`) its shortest
# line, each after `load 0` so there is a scene to talk to.
mkdir -p "$out/console_line"
sed 's/#.*//' "$src"/tests/scenarios/*.scn | awk 'NF' | sort -u |
  awk '{ k = $1; if ($1 ~ /^(prefs|ads)$/ || ($1 == "expect" && $2 ~ /^[a-z]+$/)) k = $1 " " $2; print length($0) "\t" k "\t" $0 }' |
  sort -t"$(printf '\t')" -k2,2 -k1,1n |
  awk -F'\t' -v dir="$out/console_line" '
    { if (++seen[$2] > 1) next; n++; printf "load 0\n%s\n", $3 > (dir "/line-" n); close(dir "/line-" n) }'

mkdir -p "$out/command_line"
printf -- '--headless\n--seed\n7\n--dt\n0.02' >"$out/command_line/headless"
printf -- '--windowed\n--resolution\n1280x720\n--bench-frames\n30' >"$out/command_line/window"
printf -- '--headless\n--action\nstreet\n--data-dir\n/tmp/x\n--script\ns.scn' >"$out/command_line/script"
printf -- '--headless\n--ad-policy\nvideo fill=always latency=0.5 outcome=complete\n--ad-policy\nsearch fill=0.25' \
  >"$out/command_line/ads"
printf -- '--help' >"$out/command_line/help"

# A saved-progress file and navigation caches, as the game writes them.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
printf 'prefs set Cash 1500\nprefs set Player "HeroNova"\nload 1\nstep 2\nquit\n' >"$scratch/seed.scn"
"$herocity" --headless --data-dir "$scratch/rescue" --script "$scratch/seed.scn" >/dev/null 2>&1 || true
"$herocity" --headless --action street --data-dir "$scratch/street" --script "$scratch/seed.scn" >/dev/null 2>&1 || true
mkdir -p "$out/store" "$out/navcache"
[ -f "$scratch/rescue/progress.db" ] && cp "$scratch/rescue/progress.db" "$out/store/progress.db"
n=0
for f in "$scratch"/*/navcache/*.bin; do
  [ -f "$f" ] || continue
  size=$(stat -c %s "$f")
  # The target adds the 8-byte magic number and the 8-byte checksum back.
  tail -c +9 "$f" | head -c $((size - 16)) >"$out/navcache/body-$n.bin"
  n=$((n + 1))
done
for t in "$out"/*/; do
  echo "seeds: $(basename "$t"): $(find "$t" -mindepth 1 | wc -l)"
done
