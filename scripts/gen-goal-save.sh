#!/usr/bin/env bash
# Makes tests/fixtures/saves/GoalPaid, the save of a new game in which a
# passion's goal has just paid out: the shipped game, headless, with the
# random streams' base seed 7 and the tutorial off, its first member taking
# up Marsh cooking at home through the real input path
# (scripts/goal-save-input.txt: the passion embraced from the home's
# passions tab, its goal of a feast at home chosen in the passion's window,
# the feast queued from the home), the clock run at its fastest for a day of
# January until the feast is eaten and its outcome drawn, then saved with the
# quick-save key. A player meets this game on the first day: the passion's
# window shows the goal's last outcome. The clock is run by the input, not
# by QUILLMARSH_AUTORUN: "No Pause" stays off, as in a player's game. Its
# unique id carries the clock time of the run; everything else comes out the
# same on every run of the same game and content. The committed save is this
# script's output, byte for byte but for that clock time
# (scripts/check-made-save.sh checks it): a change of the game that changes
# what the input plays makes it again with this script.
# Run it after a build: scripts/gen-goal-save.sh [build folder] [output folder]
# (the output folder is tests/fixtures/saves/GoalPaid unless given).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
out="${2:-$root/tests/fixtures/saves/GoalPaid}"
input="goal-save-input.txt"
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
(cd "$work" && QUILLMARSH_HEADLESS=1 QUILLMARSH_SEED=7 QUILLMARSH_FRAMES=2000 \
  QUILLMARSH_SCRIPT="$root/scripts/$input" QUILLMARSH_REPORT=report.txt \
  "$build/quillmarsh" > console.txt 2>&1) || fail "the game stopped with exit status $?"
saved="$work/saves/Quicksave"
[ -f "$saved/misc.txt" ] || fail "the game made no quick save"
# What the input played: the goal's action done once (70315, a feast at
# home, three hours); the layout walk that loads the save finds its passion's
# last outcome.
grep -q '^activity: 70315; hours 3$' "$work/report.txt" || fail "the feast was not eaten once"
rm -rf "$out"
mkdir -p "$out"
cp "$saved/misc.txt" "$saved/pathM.txt" "$saved/mods.txt" "$saved/unique.txt" "$saved/version.txt" "$out/"
echo "wrote $out"
