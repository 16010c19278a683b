#!/usr/bin/env bash
# Starts the real program in a real window under Xvfb, lets it draw some frames
# and checks that it exits cleanly. Exit 77 (skipped) when Xvfb is not installed.
set -euo pipefail
binary="$1"; root="$2"
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run missing: skipped"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
cp -r "$root/data/." "$work/data/"
rm -f "$work/data/options.xml"
for d in art audio fonts shaders extraData modsLanguages; do
  [ -e "$root/$d" ] && ln -s "$root/$d" "$work/$d"
done
cd "$work"
unset QUILLMARSH_HEADLESS
QUILLMARSH_FRAMES=120 LIBGL_ALWAYS_SOFTWARE=1 \
  xvfb-run -a -s "-screen 0 1600x900x24" "$binary" > console.txt 2>&1
if grep -q "running headless" console.txt; then
  cat console.txt; echo "the window did not open"; exit 1
fi
# The debug log is emptied again when the game starts; the console has every line.
grep -qx "Instance started" <(head -n 1 console.txt)
grep -q "AppDelegate Creating Rect" console.txt
# Sound goes somewhere: the machine's output, or the null device without one.
grep -q "^engine: audio output: " console.txt
test "$(tail -n 1 debugLog.txt)" = "Deleting AppDelegate"
echo "windowed smoke run passed"
