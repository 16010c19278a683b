#!/usr/bin/env bash
# The whole layout walk (tests/layout/GLLayoutWalkTest.cpp): from each start
# (day one of seed 7, with the lessons off and on, the year-old save, the
# save whose passion's goal has paid out, the save of a running firm) at
# 1280x720 and 1920x1080, everything a player can do, with no bound on the
# clicks. Run it before a change of the screen lands. The walks run side by
# side (as many at once as the machine has cores), each under Xvfb; their
# output goes to build/layout-walk/<start>_<size>.log, each finding's script
# to build/layout-walk/<screen height>/ (scripts/walk-replay.sh replays one),
# and each start's tour (every state reached, by its shortest input) to
# build/layout-walk/tours/. With --record the tours that passed are copied to
# tests/layout/tours/, which CI plays (commit them with the change): what
# each new tour reaches and shows is set against the committed one's, and
# what the new tour reaches or shows less is told; such a tour is kept out
# (the committed one stays) unless --record-less says a change meant it.
#   scripts/layout-walk.sh [--record | --record-less] [BUILD_FOLDER]
# QM_WALK_CLICKS=N bounds each walk to N clicks (0, the default here: none);
# QM_WALK_STARTS="DayOne YearOld" walks only those starts.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
record=0
less=0
if [ "${1:-}" = "--record" ] || [ "${1:-}" = "--record-less" ]; then
  record=1
  [ "$1" = "--record-less" ] && less=1
  shift
fi
# What the committed tour reaches that the new one does not: its heading's lines missing from the new heading.
# What a tour shows at its stops (and what it reaches, heading it): what
# the committed tour shows and the new one does not, the new one reaches less.
tour_shows() { sed -n -e 's/^reaches //p' -e 's/^shown [0-9]* //p' "$1" | sort -u; }
reaches_less() {
  [ -f "$1" ] || return 0
  comm -23 <(tour_shows "$1") <(tour_shows "$2")
}
build="$(cd "${1:-$root/build}" && pwd)"
out="$build/layout-walk"
mkdir -p "$out"
export QM_WALK_CLICKS="${QM_WALK_CLICKS:-0}"
jobs="$(nproc 2>/dev/null || echo 2)"
walks=()
for size in 1280x720 1920x1080; do
  for start in ${QM_WALK_STARTS:-DayOne DayOneLessons YearOld GoalPaid FirmRunning}; do walks+=("${start}_${size}"); done
done
running=0
for walk in "${walks[@]}"; do
  QM_WALK_DIR="$out" "$root/platform/run-gl-tests.sh" "$build/game_tests" "Walks/GLLayoutWalk.*/$walk" 1920x1080 \
    >"$out/$walk.log" 2>&1 &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true
status=0
for walk in "${walks[@]}"; do
  # The walk's report and what it left alone, not its progress.
  grep -h -e '^\[ walk \] [A-Z]' -e '^  reached' -e '^  never reached' -e '^  leaves the game' -e '^  not clicked' \
    -e '^\[ walk \] known' "$out/$walk.log" || echo "[ walk ] $walk: no report; see $out/$walk.log"
  if grep -q '^\[  PASSED  \] 1 test' "$out/$walk.log"; then
    echo "  passed"
    if [ "$record" = 1 ] && [ "$QM_WALK_CLICKS" = 0 ]; then
      mkdir -p "$root/tests/layout/tours"
      committed="$root/tests/layout/tours/$walk.txt"
      lost="$(reaches_less "$committed" "$out/tours/$walk.txt")"
      if [ -n "$lost" ]; then
        echo "  its new tour reaches $(printf '%s\n' "$lost" | wc -l) things less than the committed one:"
        printf '%s\n' "$lost" | sed 's/^/    /'
      fi
      if [ -n "$lost" ] && [ "$less" = 0 ]; then
        echo "  the committed tour kept (--record-less records the new one all the same)"
        status=1
      else
        cp "$out/tours/$walk.txt" "$committed"
        echo "  its tour recorded in tests/layout/tours/$walk.txt"
      fi
    fi
  else
    status=1
    echo "  FAILED: $(grep -c 'Failure$' "$out/$walk.log" || true) findings; see $out/$walk.log"
  fi
done
exit "$status"
