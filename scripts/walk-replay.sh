#!/usr/bin/env bash
# Replays a finding of the layout walk in the real program: the walk writes
# each finding's input as a QUILLMARSH_SCRIPT file (build/layout-walk/<screen
# height>/<start>-<n>.txt) headed with the start (a save of
# tests/fixtures/saves/, or a new game of the seed) and the window's size.
# The program runs in a folder of its own with the first run's options for
# that size, the lessons on or off as the walk ran it (# lessons: on), and
# stays open on the finding's screen.
#   scripts/walk-replay.sh FILE [BUILD_FOLDER]
#   scripts/walk-replay.sh --shot PICTURE.png FILE [BUILD_FOLDER]
# With --shot it keeps a picture of that screen and ends (under Xvfb when
# there is no display).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
shot=""
if [ "${1:-}" = "--shot" ]; then
  shot="$(realpath -m "${2:?the picture to write}")"
  shift 2
fi
script="$(realpath "${1:?the script of a finding}")"
build="$(cd "${2:-$root/build}" && pwd)"
head_value() { sed -n "s/^# $1: //p" "$script" | head -n 1; }
start="$(head_value start)"
seed="$(head_value seed)"
size="$(head_value size)"
lessons="$(head_value lessons)"
[ -n "$start" ] && [ -n "$size" ] || { echo "$script has no walk's head (# start:, # size:)" >&2; exit 2; }
width="${size%x*}"
height="${size#*x}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$root/data" "$root/modsLanguages" "$root/art" "$root/extraData" "$root/shaders" "$work/"
for folder in audio fonts; do ln -s "$root/$folder" "$work/$folder"; done
rm -f "$work/data/options.xml"
# The first run in a window of this size (the game sets the interface
# scale from the height), the tutorial off unless the walk had the lessons on.
sed -i -e "s|<resolutionX>[0-9]*</resolutionX>|<resolutionX>$width</resolutionX>|" \
  -e "s|<resolutionY>[0-9]*</resolutionY>|<resolutionY>$height</resolutionY>|" "$work/data/optionsDefault.xml"
if [ "$lessons" != "on" ]; then
  sed -i -e 's|<enableTutorial>1</enableTutorial>|<enableTutorial>0</enableTutorial>|' "$work/data/optionsDefault.xml"
fi
cp "$script" "$work/walk.txt"
if [ -n "$shot" ]; then printf 'wait 2\nscreenshot %s\nwait 2\nquit\n' "$shot" >>"$work/walk.txt"; fi
environment=(QUILLMARSH_SEED="$seed" QUILLMARSH_SCRIPT="$work/walk.txt")
if [ "$start" != "new" ]; then
  mkdir -p "$work/saves"
  cp -r "$root/tests/fixtures/saves/$start" "$work/saves/$start"
  environment+=(QUILLMARSH_LOAD="$start")
fi
run=("$build/quillmarsh")
if [ -z "${DISPLAY:-}" ]; then
  run=(xvfb-run -a -s "-screen 0 ${width}x${height}x24" "${run[@]}")
fi
(cd "$work" && env "${environment[@]}" "${run[@]}")
