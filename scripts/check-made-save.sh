#!/usr/bin/env bash
# Checks that a save's maker still makes the committed save: the year-old
# save (tests/fixtures/saves/YearOld, scripts/gen-year-save.sh), the save
# in which a passion's goal has paid out (GoalPaid, scripts/gen-goal-save.sh)
# or the save whose household runs a firm (FirmRunning,
# scripts/gen-firm-save.sh).
# A maker's input clicks the screen by window pixels, so a change of the
# screen that moves what it clicks plays another game: a click that misses
# can leave the household idle all year with its job, school and stock still
# in place. So the save made here must be the committed one byte for byte,
# the clock time of the run aside (the local time its unique id begins with:
# the one thing two runs of the same game and content do not share). A
# difference names, for each file that differs, the first places it differs
# (the token of the archive, its line, the tokens before it and both values),
# then the game's summary of each save where the two differ, and what to do
# about it.
#
# The save is made into a temporary folder (the committed one is left as it
# is), which goes at the end. A maker that fails says why, shows what it read
# and keeps its own folder for a look, naming it: nothing the check removes is
# named.
#   scripts/check-made-save.sh YearOld|GoalPaid|FirmRunning BUILD_FOLDER
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
name="${1:?the save to make: YearOld, GoalPaid or FirmRunning}"
build="$(cd "${2:?the build folder that holds quillmarsh}" && pwd)"
case "$name" in
  YearOld) maker=gen-year-save.sh input=year-save-input.txt what="the year-old save" ;;
  GoalPaid) maker=gen-goal-save.sh input=goal-save-input.txt what="the goal-paid save" ;;
  FirmRunning) maker=gen-firm-save.sh input=firm-save-input.txt what="the firm-running save" ;;
  *) echo "scripts/check-made-save.sh: no maker of a save named '$name'" >&2; exit 2 ;;
esac
committed="$root/tests/fixtures/saves/$name"
files=(misc.txt pathM.txt mods.txt unique.txt version.txt)
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
status=0
# The folder the save is made into goes at the end: the line that names it
# says what it holds instead.
"$root/scripts/$maker" "$build" "$scratch/$name" 2>&1 |
  sed -e "s|^wrote $scratch/$name\$|made $what in a temporary folder|" || status=$?
if [ "$status" -ne 0 ]; then
  echo "scripts/$maker failed (exit status $status)"
  exit "$status"
fi
for file in "${files[@]}"; do
  [ -s "$scratch/$name/$file" ] || { echo "$what has no $file"; exit 1; }
done

# The clock time that begins a save's unique id (the first line of its
# unique.txt), in the C library's ctime form, always 24 characters; $2 names
# the save in the message of an id that does not begin so.
clock_of() {
  local clock
  clock="$(head -n 1 "$1/unique.txt" | cut -c 1-24)"
  grep -Eqx '[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}' <<<"$clock" ||
    { echo "the unique id of $2 (unique.txt) does not begin with the clock time of its run: '$clock'" >&2; return 1; }
  printf '%s' "$clock"
}
made_clock="$(clock_of "$scratch/$name" "$what, made")"
committed_clock="$(clock_of "$committed" "$committed")"

# The made save with the committed save's clock time in place of its own (the
# clock is letters, digits, blanks and colons, so it stands for itself in the
# pattern).
mkdir "$scratch/masked"
for file in "${files[@]}"; do
  sed "s/$made_clock/$committed_clock/g" "$scratch/$name/$file" >"$scratch/masked/$file"
done

# A file's archive tokens, one a line, into "$2.tok", and the line of the
# file each stands on into "$2.lines". A packed block's bytes (the books'
# numbers) are raw and may read as blanks: tokens name where a file differs,
# the bytes decide whether it does.
tokens_of() {
  tr '\r\v\f' '   ' <"$1" | awk -v lines="$2.lines" '{ for (i = 1; i <= NF; ++i) { print $i; print NR > lines } }' >"$2.tok"
}

# The first three places where the made file's tokens differ from the
# committed file's, from diff's hunks: the token index and line in each, the
# five tokens before it in the committed file, and both values.
describe_difference() {
  local file="$1" made="$scratch/$1.made" kept="$scratch/$1.committed"
  tokens_of "$committed/$file" "$kept"
  tokens_of "$scratch/masked/$file" "$made"
  echo "$file: $(wc -l <"$kept.tok") tokens committed, $(wc -l <"$made.tok") made; the first places it differs:"
  if cmp -s "$kept.tok" "$made.tok"; then
    # The same tokens: the difference lies in bytes that read as blanks.
    local at
    at="$(cmp "$committed/$file" "$scratch/masked/$file" | sed -E 's/.* differ: //' || true)"
    echo "  the same tokens, other bytes where a packed block's bytes read as blanks, from $at;"
    echo "  the first three differing bytes (offset, committed, made, in octal):"
    { cmp -l "$committed/$file" "$scratch/masked/$file" || true; } | head -n 3 | sed 's/^/    /'
    return
  fi
  { diff -a "$kept.tok" "$made.tok" || true; } | awk -v keptLines="$kept.lines" -v madeLines="$made.lines" \
                                        -v keptTokens="$kept.tok" '
    function shown(token) { return length(token) > 24 ? substr(token, 1, 24) "..." : token }
    function load(path, into,   n, line) { n = 0; while ((getline line < path) > 0) into[++n] = line; close(path); return n }
    function values(from, to, side,   i, text) {
      if (to < from) return "nothing"
      text = ""
      for (i = from; i <= to && i < from + 6; ++i) text = text (i > from ? " " : "") shown(side == "<" ? kept[i] : made[i])
      return text (to >= from + 6 ? " ... (" (to - from + 1) " tokens)" : "")
    }
    # Where a side of a hunk stands: its first token, or the token its gap
    # comes before.
    function at(from, to, count, lineOf) {
      if (from > count) return "its end"
      return (to < from ? "before token " : "token ") from " (line " lineOf[from] ")"
    }
    function report(   i, before) {
      before = ""
      for (i = (keptFrom > 5 ? keptFrom - 5 : 1); i < keptFrom; ++i) before = before " " shown(kept[i])
      print "  committed " at(keptFrom, keptTo, keptCount, keptLine) ", made " at(madeFrom, madeTo, madeCount, madeLine) \
            ", after \"" substr(before, 2) "\":"
      print "    committed: " values(keptFrom, keptTo, "<")
      print "    made:      " values(madeFrom, madeTo, ">")
    }
    BEGIN {
      keptCount = load(keptTokens, kept); load(keptLines, keptLine); madeCount = load(madeLines, madeLine)
    }
    /^[0-9]+(,[0-9]+)?[acd][0-9]+(,[0-9]+)?$/ {
      if (hunks > 0) report()
      if (hunks == 3) { done = 1; exit }
      ++hunks; seen = 0
      split($0, sides, /[acd]/); op = substr($0, length(sides[1]) + 1, 1)
      split(sides[1], k, ","); split(sides[2], m, ",")
      keptFrom = k[1]; keptTo = (2 in k) ? k[2] : k[1]
      madeFrom = m[1]; madeTo = (2 in m) ? m[2] : m[1]
      # "a" and "d" name the token before the gap on the side without
      # tokens: the gap is kept as the empty range after it.
      if (op == "a") { keptTo = keptFrom; keptFrom = keptFrom + 1 }
      if (op == "d") { madeTo = madeFrom; madeFrom = madeFrom + 1 }
      next
    }
    /^> / { made[madeFrom + seen++] = substr($0, 3); next }
    /^---$/ { next }
    END { if (!done && hunks > 0) report() }
  ' | cat -v
}

# What the two games did, in the game's own words: each save loaded headless
# for a few frames with its summary asked for (QUILLMARSH_REPORT), the errors
# it logged loading each, if any, and the lines where the summaries differ.
# Sets summaries to what the comparison found: "differ", "same" or "none".
compare_summaries() {
  local game="$scratch/game" which
  summaries=none
  mkdir -p "$game/saves"
  cp -r "$root/data" "$root/modsLanguages" "$root/art" "$root/extraData" "$game/"
  rm -f "$game/data/options.xml"
  cp -r "$committed" "$game/saves/Committed"
  cp -r "$scratch/$name" "$game/saves/Made"
  for which in Committed Made; do
    (cd "$game" && QUILLMARSH_HEADLESS=1 QUILLMARSH_LOAD="$which" QUILLMARSH_FRAMES=3 QUILLMARSH_REPORT="$which.txt" \
      "$build/quillmarsh" >"$which.console" 2>&1) || true
    mv "$game/debugLog.txt" "$game/$which.debugLog" 2>/dev/null || true
    if grep -qs '^ERROR' "$game/$which.debugLog"; then
      echo "the errors of debugLog.txt, the ${which,,} save loaded:"
      grep -m 30 '^ERROR' "$game/$which.debugLog" | sed 's/^/  /'
    fi
    [ -s "$game/$which.txt" ] || { echo "(the game wrote no summary of the ${which,,} save)"; return; }
  done
  if cmp -s "$game/Committed.txt" "$game/Made.txt"; then
    summaries=same
    echo "the game's summaries of the two saves, loaded, are the same"
    return
  fi
  summaries=differ
  echo "the game's summary of each save, loaded, where they differ:"
  diff --old-line-format='  committed: %L' --new-line-format='  made:      %L' --unchanged-line-format='' \
    "$game/Committed.txt" "$game/Made.txt" || true
}

differing=()
for file in "${files[@]}"; do
  cmp -s "$committed/$file" "$scratch/masked/$file" || differing+=("$file")
done
if [ ${#differing[@]} -gt 0 ]; then
  echo "the game the input plays is not the committed one: the save made differs from $committed"
  echo "(the clock time of its unique id aside) in ${differing[*]}."
  for file in "${differing[@]}"; do describe_difference "$file"; done
  compare_summaries
  case "$summaries" in
    differ) shown="the summary above shows what the household did instead." ;;
    same) shown="the summaries agree: the household did otherwise only in what the summary does not tell,
which the places above show." ;;
    *) shown="with no summary to compare, the places above show where the saves differ." ;;
  esac
  cat <<EOF
If the game is meant to change (a rule, a data sheet or the set-up changed on
purpose), make the save again with
  $(printf '%q %q' "$root/scripts/$maker" "$build")
and commit it with the change, after ./test has run the tests that load it.
If not, the input no longer does what it did: after a change of the screen, a
click of scripts/$input (by window pixels) likely lands elsewhere, and
$shown
EOF
  exit 1
fi
echo "$what is made as its script says, the committed one byte for byte"
