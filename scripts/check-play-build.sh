#!/usr/bin/env bash
# Checks that ./play's build (scripts/build.sh --game) compiles the game alone:
# on a fresh tree, the game's target would compile no source of tests/ or
# bench/. Only a plan is made (make's dry run), so nothing is compiled; the
# plan stops at the first link, as the libraries it would link are never made.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
cmake -S "$root" -B "$tree" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
plan="$(cmake --build "$tree" --target quillmarsh -- -n 2>&1 || true)"

grep -q 'Building CXX object CMakeFiles/quillmarsh.dir/' <<<"$plan" ||
  { echo "the plan for the game's target compiles no part of the game:"; echo "$plan" | tail -n 20; exit 1; }

# Every target the plan compiles, wherever it is defined: its objects are
# planned as "<folder of its CMakeLists>/CMakeFiles/<target>.dir/...", the
# folder empty for the top one. A target's sources are its compile lines' (a
# file at a time; the object is named from the target's own folder there) or
# what its unity batches include.
planned="$(grep -oE 'Building (C|CXX) object ([A-Za-z0-9_.+-]+/)*CMakeFiles/[A-Za-z0-9_.+-]+\.dir' <<<"$plan" |
             sed -E 's#^Building (C|CXX) object ##' | sort -u)"
grep -qx 'CMakeFiles/quillmarsh.dir' <<<"$planned" ||
  { echo "the targets of the plan were not read from it:"; echo "$planned"; exit 1; }
# The clone's path is matched as plain text: a folder may be named with
# characters a pattern reads otherwise (a clone under "c++"). A compile line
# quotes a path with a blank in it.
strays=()
while IFS= read -r dir; do
  target="$(basename "$dir" .dir)"
  if grep -lF -e "$root/tests/" -e "$root/bench/" "$tree/$dir/Unity/"*.cxx >/dev/null 2>&1 ||
     grep -F -e " -c $root/tests/" -e " -c $root/bench/" -e " -c \"$root/tests/" -e " -c \"$root/bench/" <<<"$plan" |
       grep -qF "CMakeFiles/$target.dir/"; then
    strays+=("$target")
  fi
done <<<"$planned"

if [ ${#strays[@]} -gt 0 ]; then
  echo "./play would compile tests or benchmarks in: ${strays[*]}"
  exit 1
fi
echo "./play compiles the game alone"
