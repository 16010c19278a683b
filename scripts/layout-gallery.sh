#!/usr/bin/env bash
# Writes the gallery of every window of the game at 1280x720 and 1920x1080
# (the layout check's pictures, tests/layout) into build/gallery/720 and
# build/gallery/1080 (the menu's screens into 720-menu and 1080-menu, a new
# game's first day into dayone/ and its lists of the widest names into
# longest/, a folder a screen height there), or
# into the folder given, and lists what the check
# found in each window. Builds the test program first (in a build/ that
# scripts/build.sh configured; QM_JOBS compile jobs, 2 by default).
# Usage: scripts/layout-gallery.sh [FOLDER]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
gallery="$(realpath -m "${1:-$root/build/gallery}")"
cmake --build "$root/build" --target game_tests --parallel "${QM_JOBS:-2}" >/dev/null
mkdir -p "$gallery"
status=0
for size in 1280x720 1920x1080; do
  QM_GALLERY="$gallery" QM_LAYOUT_VERBOSE=1 \
    "$root/platform/run-gl-tests.sh" "$root/build/game_tests" "Sizes/GLLayout*/$size" 1920x1080 \
    >"$gallery/faults-$size.txt" 2>&1 || status=$?
  echo "$size: $(find "$gallery/${size#*x}" "$gallery/${size#*x}-menu" -name '*.png' | wc -l) pictures, faults in $gallery/faults-$size.txt"
done
exit "$status"
