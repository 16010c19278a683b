#!/usr/bin/env bash
# Configures and builds the project into build/ (warnings are errors).
#   scripts/build.sh             everything: the game, the tests, the benchmarks
#   scripts/build.sh --game      the game alone (what ./play needs)
#   scripts/build.sh --sanitize  the sanitized build (address and
#                                undefined-behaviour sanitizers, no benchmarks)
#                                into build-sanitize/
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
"$root/scripts/deps.sh"
jobs="$(nproc 2>/dev/null || echo 2)"
dir=build
sanitize=OFF
target=()
for arg in "$@"; do
  case "$arg" in
    --sanitize) dir=build-sanitize; sanitize=ON ;;
    --game) target=(--target quillmarsh) ;;
    *) echo "scripts/build.sh: unknown argument '$arg'" >&2; exit 2 ;;
  esac
done
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_WERROR=ON -DQM_SANITIZE="$sanitize"
fi
cmake --build "$dir" --parallel "$jobs" "${target[@]}"
