#!/usr/bin/env bash
# Makes tests/fixtures/saves/YearOld, the save of a real game after its first
# year that the saves' mutation test mutates: the shipped game, headless, with
# the random streams' base seed 7, played at one tick a frame from a new game
# to its twelfth autosave (the autosaves rotate through five folders, so the
# twelfth is "Autosave1"). Its unique id carries the clock time of the run;
# everything else comes out the same on every run of the same game.
# Run it after a build: scripts/gen-year-save.sh [build folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$root/data" "$root/modsLanguages" "$root/art" "$root/extraData" "$work/"
rm -f "$work/data/options.xml"
# Twelve months of 728 hours at a tick a frame, the thirteenth not reached.
(cd "$work" && QUILLMARSH_HEADLESS=1 QUILLMARSH_SEED=7 QUILLMARSH_AUTORUN=72 QUILLMARSH_FRAMES=9000 \
  "$build/quillmarsh" > console.txt 2>&1)
saved="$work/saves/Autosave1"
if [ ! -f "$saved/misc.txt" ] || [ "$(grep -c '^Saving: ' "$work/debugLog.txt")" != 12 ]; then
  echo "the game did not make its twelfth autosave; see $work/debugLog.txt" >&2
  trap - EXIT
  exit 1
fi
out="$root/tests/fixtures/saves/YearOld"
rm -rf "$out"
mkdir -p "$out"
cp "$saved/misc.txt" "$saved/pathM.txt" "$saved/mods.txt" "$saved/unique.txt" "$saved/version.txt" "$out/"
echo "wrote $out"
