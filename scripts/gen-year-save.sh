#!/usr/bin/env bash
# Makes tests/fixtures/saves/YearOld, the save of a real game after its first
# year: the shipped game, headless, with the random streams' base seed 7 and
# the tutorial off, its household (two adults and a child of Fenholt) set up
# through the real input path as the lessons teach
# (scripts/year-save-input.txt: sleep, meals and washing, at the pump and with
# soap, given their priorities at home for everyone; a job interview for each
# adult, both hired; smoked eels, rye bread and soap kept in stock from the
# general store; the child enrolled in the reed-school infants' class), then
# played at one tick a frame to its twelfth autosave (the autosaves rotate
# through five folders, so the twelfth is "Autosave1"). The year is played
# under QUILLMARSH_AUTORUN, which turns on the developer switch "No Pause"
# for the whole run, so YearOld is such a game and not one a player played:
# no month end paused it, the home's lease was renewed unasked as it ran out
# (its months start again at the twelfth), the year's birthdays (the child's
# fifth among them) raised no popup and made no choice, and the adults' yearly
# job reviews closed unanswered at their month's end. The tests that load it
# rely on that. Its unique id carries
# the clock time of the run; everything else comes out the same on every run
# of the same game and content. The committed save is this script's output,
# byte for byte but for that clock time (scripts/check-made-save.sh checks it):
# a change of the game that changes the year makes it again with this script.
# Run it after a build: scripts/gen-year-save.sh [build folder] [output folder]
# (the output folder is tests/fixtures/saves/YearOld unless given).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
out="${2:-$root/tests/fixtures/saves/YearOld}"
input="year-save-input.txt"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A check of what the input played failed: says why, shows what it read (the
# report of the run, or of the save made loaded with "loaded/"; the end of the
# game's console when it wrote no report) and the errors the game logged, says
# what likely moved, and keeps the run's folder for a look, since the files it
# names are there.
# shellcheck source=scripts/made-save-failure.sh
source "$root/scripts/made-save-failure.sh"
cp -r "$root/data" "$root/modsLanguages" "$root/art" "$root/extraData" "$work/"
rm -f "$work/data/options.xml"
# The first run's options, with the tutorial off: its lessons would stand
# where the input clicks.
sed -i 's|<enableTutorial>1</enableTutorial>|<enableTutorial>0</enableTutorial>|' "$work/data/optionsDefault.xml"
# The set-up's frames with the clock stopped, then twelve months of 728
# hours at a tick a frame, the thirteenth not reached.
(cd "$work" && QUILLMARSH_HEADLESS=1 QUILLMARSH_SEED=7 QUILLMARSH_AUTORUN=72 QUILLMARSH_FRAMES=9200 \
  QUILLMARSH_SCRIPT="$root/scripts/$input" QUILLMARSH_REPORT=report.txt \
  "$build/quillmarsh" > console.txt 2>&1) || fail "the game stopped with exit status $?"
saved="$work/saves/Autosave1"
if [ ! -f "$saved/misc.txt" ] || [ "$(grep -c '^Saving: ' "$work/debugLog.txt")" != 12 ]; then
  fail "the game did not make its twelfth autosave and no other"
fi
# What the input set up, still there after the year: both adults at work,
# the child at school, and food and soap in the house.
[ "$(grep -c '; jobs 1; ' "$work/report.txt")" = 2 ] || fail "the adults are not both at work after the year"
grep -q '; jobs 0; education 4' "$work/report.txt" || fail "the child is not at school after the year"
for ware in 20101 20102 20209; do
  grep -q "^item: $ware; held " "$work/report.txt" || fail "the household keeps no ware $ware after the year"
done
rm -rf "$out"
mkdir -p "$out"
cp "$saved/misc.txt" "$saved/pathM.txt" "$saved/mods.txt" "$saved/unique.txt" "$saved/version.txt" "$out/"
echo "wrote $out"
