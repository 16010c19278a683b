#!/usr/bin/env bash
# Checks what scripts/check-made-save.sh says when a save's maker plays
# another game: each case changes the input or the data of a copy of the
# project, runs the check on it as CTest runs it and reads its message. A
# failing check fails (exit status not 0), shows the report it read once and
# the game's errors only when there are some, says that a click of the input
# likely lands elsewhere and how to make the save again, and names no file
# that is gone once it has ended.
#   scripts/check-made-save-message.sh SOURCE_FOLDER BUILD_FOLDER
set -euo pipefail
source="$(cd "${1:?the source folder}" && pwd)"
build="$(cd "${2:?the build folder that holds quillmarsh}" && pwd)"
# Everything the checks make, the folders a failed maker keeps among them,
# goes in here, and it goes at the end.
TMPDIR="$(mktemp -d)"
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
failures=0

# A copy of what the makers and the check read.
copy_project() {
  mkdir -p "$1/tests/fixtures/saves"
  cp -r "$source/scripts" "$source/data" "$source/modsLanguages" "$source/art" "$source/extraData" "$1/"
  cp -r "$source/tests/fixtures/saves/"{YearOld,GoalPaid,FirmRunning} "$1/tests/fixtures/saves/"
}

# A case: its name and save, then what it changes and what the message must
# say, in any order:
#   --change FILE SED    changes FILE of the copy (a change that no longer
#                        changes anything fails the case)
#   --says REGEX         a line of the message matches REGEX (grep -E)
#   --never REGEX        no line does
#   --report-once        the game's report is shown, once
check_case() {
  local name="$1" save="$2" copy output status=0 path i
  local changes=() expectations=() faults=()
  shift 2
  while [ $# -gt 0 ]; do
    case "$1" in
      --change) changes+=("$2" "$3"); shift 3 ;;
      --says | --never) expectations+=("$1" "$2"); shift 2 ;;
      --report-once) expectations+=("$1" ""); shift ;;
      *) echo "check_case: no option $1" >&2; exit 2 ;;
    esac
  done
  copy="$(mktemp -d)"
  copy_project "$copy"
  for ((i = 0; i < ${#changes[@]}; i += 2)); do
    sed -i "${changes[i + 1]}" "$copy/${changes[i]}"
    cmp -s "$source/${changes[i]}" "$copy/${changes[i]}" &&
      faults+=("the change ${changes[i + 1]} no longer changes ${changes[i]}")
  done
  output="$("$copy/scripts/check-made-save.sh" "$save" "$build" 2>&1)" || status=$?
  [ "$status" -ne 0 ] || faults+=("the check passed")
  for ((i = 0; i < ${#expectations[@]}; i += 2)); do
    local expected="${expectations[i + 1]}"
    case "${expectations[i]}" in
      --says) grep -Eq -- "$expected" <<<"$output" || faults+=("no line says $expected") ;;
      --never) ! grep -Eq -- "$expected" <<<"$output" || faults+=("a line says $expected") ;;
      --report-once) [ "$(grep -c '^date: ' <<<"$output")" = 1 ] || faults+=("the game's report is not shown once") ;;
    esac
  done
  # Every file or folder the message names among the temporary folders is
  # still there now that the check has ended.
  while IFS= read -r path; do
    [ -e "$path" ] || faults+=("it names $path, which is gone")
  done < <(grep -oE "$TMPDIR/[^[:space:]]*[^[:space:].,;:)]" <<<"$output" | sort -u)
  if [ ${#faults[@]} -eq 0 ]; then
    echo "$name: as it should be"
    return
  fi
  echo "$name: the message of the failed check is wrong:"
  printf '  %s\n' "${faults[@]}"
  echo "--- what the check said (exit status $status):"
  echo "$output"
  failures=$((failures + 1))
}

hint() { echo "scripts/$1 \\(by window pixels\\) likely lands elsewhere"; }
remake() { echo "^  .*/scripts/$1 $build\$"; }

# The click that signs the order for mats misses: the firm holds no
# contract, and the game logged no error.
check_case "the contract's click moved" FirmRunning \
  --change scripts/firm-save-input.txt 's/^click 1056 477$/click 1156 477/' \
  --says '^the firm holds no contract$' --report-once --never '^--- the errors of' \
  --says "$(hint firm-save-input.txt)" --says "$(remake gen-firm-save.sh)" --says '^\(remove it when done\): /'

# The click that enrols the child misses.
check_case "the school's click moved" YearOld \
  --change scripts/year-save-input.txt 's/^click 700 451$/click 700 351/' \
  --says '^the child is not at school after the year$' --report-once --never '^--- the errors of' \
  --says "$(hint year-save-input.txt)" --says "$(remake gen-year-save.sh)"

# No key saves the game, and the feast's outcome names a sound by a path: the
# game logs the second in debugLog.txt (the first it logs before the new game
# empties the log).
check_case "the quick save's key unknown, the feast's sound a path" GoalPaid \
  --change data/optionsDefault.xml 's#<keyQuickSave>F5<#<keyQuickSave>NO SUCH KEY<#' \
  --change data/passions/more.xml 's#sound="sfxSuccess2"#sound="../sfxSuccess2"#' \
  --says '^the game made no quick save$' --report-once \
  --says '^--- the errors of debugLog.txt:$' --says '^ERROR: Sound is not a plain sound name' \
  --says "$(hint goal-save-input.txt)" --says "$(remake gen-goal-save.sh)"

# The clock runs longer on the feast's day: the maker's own checks pass, the
# save made is not the committed one.
check_case "the feast's day run longer" GoalPaid \
  --change scripts/goal-save-input.txt 's/^wait 24$/wait 30/' \
  --says '^the game the input plays is not the committed one' --never '^--- ' \
  --says "$(hint goal-save-input.txt)" --says "$(remake gen-goal-save.sh)"

[ "$failures" -eq 0 ]
