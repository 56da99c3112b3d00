#!/usr/bin/env bash
# Makes every picture of docs/screenshots/ again: the game's own screen tour
# (horsestable --screenshots), the runtime sample, and every test that draws a screen, run with
# HS_SCREENSHOTS naming the folder to write into. Chance is seeded throughout, so two runs of the
# same tree give the same bytes. With a folder argument the pictures go there instead, and
# docs/screenshots/ is left alone.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/ensure-packages.sh
jobs="$(nproc)"
target="${1:-docs/screenshots}"

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test -j "$jobs"

out="$(mktemp -d)"
logs="$(mktemp -d)"
trap 'rm -rf "$out" "$logs"' EXIT
# Runs a step with its output kept aside, shown only when it fails.
step() {
    local name="$1"
    shift
    "$@" >"$logs/$name.log" 2>&1 || {
        cat "$logs/$name.log"
        echo "$name failed: no pictures replaced" >&2
        exit 1
    }
}
step tests env HS_SCREENSHOTS="$out" \
    ctest --test-dir build/test --output-on-failure -j "$jobs" --timeout 300
# A first start: a home of its own, so neither the developer's saved consent nor anything else
# of theirs shows, and nothing is written into their home.
mkdir "$logs/home"
step game env -u XDG_DATA_HOME -u XDG_DOCUMENTS_DIR HOME="$logs/home" \
    build/test/horsestable --screenshots "$out"
step sample build/test/runtime_sample --headless-screenshot "$out/runtime-sample.png"

# Only a complete set replaces the old one, so pictures of screens that are gone go with it.
# The JPEG files are pictures the game itself saved (the keepsake).
shopt -s nullglob
mkdir -p "$target"
rm -f "$target"/*.png "$target"/*.jpg
cp "$out"/*.png "$out"/*.jpg "$target"/
echo "$(ls "$target"/*.png "$target"/*.jpg | wc -l) pictures in $target"
