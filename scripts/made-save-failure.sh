# The failure of a save maker (scripts/gen-*-save.sh), sourced by each: the
# reason, the report it read (once), the errors the game logged (only when
# there are some), what likely moved and how to make the save again; the
# run's folder is kept and named. Needs $work, $root, $build and $input.
fail() {
  local run="${2:-}" log count
  trap - EXIT
  {
    echo "$1"
    if [ -s "$work/${run}report.txt" ]; then
      echo "--- ${run}report.txt, the game's report${run:+ of the save made, loaded}:"
      cat "$work/${run}report.txt"
    else
      echo "--- no ${run}report.txt; the end of ${run}console.txt:"
      tail -n 30 "$work/${run}console.txt" 2>/dev/null || true
    fi
    for log in debugLog.txt loaded/debugLog.txt; do
      grep -qs '^ERROR' "$work/$log" || continue
      echo "--- the errors of $log:"
      grep -m 30 '^ERROR' "$work/$log"
      count="$(grep -c '^ERROR' "$work/$log")"
      [ "$count" -le 30 ] || echo "(and $((count - 30)) more)"
    done
    cat <<EOT
The input likely no longer plays what it did: after a change of the screen,
a click of scripts/$input (by window pixels) likely lands elsewhere.
Move that click to where its control now stands (or, if the game is meant to
play otherwise, change the input to play that), then make the save again with
  $(printf '%q %q' "$root/scripts/${0##*/}" "$build")
and commit it with the change, after ./test has run the tests that load it.
The run's folder, which holds the files named above, is kept for a look
(remove it when done): $work
EOT
  } >&2
  exit 1
}
