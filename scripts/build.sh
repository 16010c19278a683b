#!/usr/bin/env bash
# Configures and builds the project into build/ (warnings are errors); with
# --sanitize, the sanitized build (address and undefined-behaviour
# sanitizers, no benchmarks) into build-sanitize/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
"$root/scripts/deps.sh"
jobs="$(nproc 2>/dev/null || echo 2)"
dir=build
sanitize=OFF
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-sanitize
  sanitize=ON
fi
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_WERROR=ON -DQM_SANITIZE="$sanitize"
fi
cmake --build "$dir" --parallel "$jobs"
