#!/usr/bin/env bash
# Makes tests/fixtures/saves/FirmRunning, the save of a new game whose
# household runs a firm: the shipped game, headless, with the random streams'
# base seed 7 and the tutorial off, its household set up through the real
# input path (scripts/firm-save-input.txt) as the year-old save's is (its
# round at home, a job for each adult, food and soap kept in stock, the child
# at school), its first member founding a reed weaving shed in January
# (registered at the harbour office and named "Reedmark Weavers", rented
# premises on the quay, a reed weaver hired, a loom and storage crates bought,
# dried reed bought and kept in stock, opened) and signing an order for mats
# at February's turn; the clock run at its fastest, each month end's summary
# closed, to the end of May. There the game stops for the child's fifth
# birthday, whose choices wait, and saves itself at June's first hour (the
# fifth autosave, "Autosave4"): a player who runs the clock from this save
# meets the birthday's choices at once and June's month end, with its taxes,
# 728 hours later, where the order, fallen behind, is cancelled (the second
# adult's birthday comes at July's end, the first's at October's). The clock
# is run by the input, not by QUILLMARSH_AUTORUN: "No Pause" stays off, as in
# a player's game. Its unique id carries the clock time of the run;
# everything else comes out the same on every run of the same game and
# content. The committed save is this script's output, byte for byte but for
# that clock time (scripts/check-made-save.sh checks it): a change of the game
# that changes what the input plays makes it again with this script.
# Run it after a build: scripts/gen-firm-save.sh [build folder] [output folder]
# (the output folder is tests/fixtures/saves/FirmRunning unless given).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
out="${2:-$root/tests/fixtures/saves/FirmRunning}"
input="firm-save-input.txt"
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
# The input ends the run itself, after some 4,600 frames; the budget only
# bounds a run whose input went astray.
(cd "$work" && QUILLMARSH_HEADLESS=1 QUILLMARSH_SEED=7 QUILLMARSH_FRAMES=6000 \
  QUILLMARSH_SCRIPT="$root/scripts/$input" QUILLMARSH_REPORT=report.txt \
  "$build/quillmarsh" > console.txt 2>&1) || fail "the game stopped with exit status $?"
saved="$work/saves/Autosave4"
[ -f "$saved/misc.txt" ] && [ "$(grep -c '^Saving: ' "$work/debugLog.txt")" = 5 ] ||
  fail "the game did not make its fifth autosave (at June's turn) and no other"
files=(misc.txt pathM.txt mods.txt unique.txt version.txt)
mkdir "$work/made"
for file in "${files[@]}"; do cp "$saved/$file" "$work/made/"; done
# What the input set up, read from the save as the game loads it: June's
# first hour, the child's birthday waiting, and the firm, open in its rented
# premises, with its staff, fittings, stock and contract, its sales settled
# in more than one month.
mkdir -p "$work/loaded/saves"
cp -r "$root/data" "$root/modsLanguages" "$root/art" "$root/extraData" "$work/loaded/"
rm -f "$work/loaded/data/options.xml"
cp -r "$work/made" "$work/loaded/saves/FirmRunning"
(cd "$work/loaded" && QUILLMARSH_HEADLESS=1 QUILLMARSH_LOAD=FirmRunning QUILLMARSH_FRAMES=3 \
  QUILLMARSH_REPORT=report.txt "$build/quillmarsh" > console.txt 2>&1) || true
report="$work/loaded/report.txt"
[ -s "$report" ] || fail "the save made does not load" loaded/
grep -qx 'date: 6' "$report" || fail "the save is not of June" loaded/
grep -qx 'pendingBirthdays: 1' "$report" && grep -q '^member: [0-9]*; age 60;' "$report" ||
  fail "the child's fifth birthday does not wait in the save" loaded/
firm="$(grep '^firm: ' "$report" || true)"
[ "$(grep -c . <<<"$firm")" = 1 ] || fail "the household does not run one firm" loaded/
field() { sed -n "s/.*; $1 \\([0-9]*\\).*/\\1/p" <<<"$firm"; }
[ "$(field business)" = 32003 ] || fail "the firm is no reed weaving shed" loaded/
[ "$(field premises)" != 0 ] || fail "the firm has no premises" loaded/
[ "$(field open)" = 1 ] || fail "the firm is not open" loaded/
[ "$(field staff)" -ge 1 ] || fail "the firm has no staff" loaded/
[ "$(field fittings)" -ge 1 ] || fail "the firm has no fittings" loaded/
[ "$(field stock)" -ge 1 ] || fail "the firm holds no stock" loaded/
[ "$(field contracts)" -ge 1 ] || fail "the firm holds no contract" loaded/
[ "$(field salesMonths)" -ge 2 ] ||
  fail "the firm's sales were not settled in more than one month" loaded/
if grep -q '^ERROR' "$work/loaded/debugLog.txt"; then
  fail "the save made loads with an error line" loaded/
fi
rm -rf "$out"
mkdir -p "$out"
for file in "${files[@]}"; do cp "$work/made/$file" "$out/"; done
echo "wrote $out"
