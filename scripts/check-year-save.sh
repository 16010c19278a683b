#!/usr/bin/env bash
# Checks that scripts/gen-year-save.sh still makes the year-old save: its input
# clicks the screen by window pixels, so a change of the screen that moves
# what it clicks leaves the household without its job, school or stock, and
# the script's own checks fail. The save is made into a temporary folder (the
# committed tests/fixtures/saves/YearOld is left as it is), and every folder
# the run makes, the one a failed run keeps for a look too, goes at the end.
#   scripts/check-year-save.sh BUILD_FOLDER
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?the build folder that holds quillmarsh}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
status=0
TMPDIR="$scratch" "$root/scripts/gen-year-save.sh" "$build" "$scratch/YearOld" || status=$?
if [ "$status" -ne 0 ]; then
  # What the failed run kept in the folder named above, shown here before the
  # folder goes: the game's summary and the errors it logged.
  for kept in "$scratch"/tmp.*/; do
    [ -f "$kept/report.txt" ] && { echo "--- report.txt:"; cat "$kept/report.txt"; }
    [ -f "$kept/debugLog.txt" ] && { echo "--- the errors of debugLog.txt:"; grep -m 30 '^ERROR' "$kept/debugLog.txt" || true; }
  done
  exit "$status"
fi
for file in misc.txt pathM.txt mods.txt unique.txt version.txt; do
  [ -s "$scratch/YearOld/$file" ] || { echo "the year-old save has no $file"; exit 1; }
done
echo "the year-old save is made as its script says"
