#!/usr/bin/env bash
# Checks that each layer includes only the layers below it (docs/architecture.md):
# core includes core and platform; the simulation includes no interface, tool or scene
# header. The ties the layers have not shed yet are listed below, each with its reason;
# a new one fails the check, and a listed one that is gone must leave the list.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

scene='^scene/'

known=(
  # The rules raise moods in MoodM, which is saved with the game but lives with the music.
  "people/ExperienceBirthday.cpp:scene/MoodM.h"
  "people/ExperienceEducation.cpp:scene/MoodM.h"
  "actions/ActionEndings.cpp:scene/MoodM.h"
  "finance/PFMMonth.cpp:scene/MoodM.h"
  "save/SaveGame.cpp:scene/MoodM.h"
  "world/GameSession.cpp:scene/MoodM.h"
  # The map's sites place their sprites and buttons and read the camera's zoom.
  "world/MapM.h:scene/MapSprites.h"
  "world/MapM.cpp:scene/MyCam.h"
  "world/MapM.cpp:scene/TileFull.h"
  # A map object owns its figure: textures, the camera and the scene's layers.
  "world/VGO.cpp:scene/MyCam.h"
  "world/VGO.cpp:scene/TextureM.h"
  "world/VGO.cpp:scene/TileEngine.h"
)

found=()
add() { found+=("$1:$2"); }

# One grep a layer; each line reads file:#include "header".
includes() { grep -HoE '^#include "[^"]+"' "$@" 2>/dev/null || true; }

# core/ stands at the bottom.
while IFS= read -r line; do
  header="${line#*\"}"; header="${header%\"}"
  [[ "$header" =~ ^(core|platform)/ ]] || add "${line%%:*}" "$header"
done < <(includes core/*.h core/*.cpp)

# The simulation: no interface, tool or scene header.
sim_files=()
for folder in world people actions business finance save; do
  for f in "$folder"/*.h "$folder"/*.cpp; do [ -e "$f" ] && sim_files+=("$f"); done
done
while IFS= read -r line; do
  header="${line#*\"}"; header="${header%\"}"
  if [[ "$header" =~ ^(ui|frontend|tools)/ ]] || [[ "$header" =~ $scene ]]; then add "${line%%:*}" "$header"; fi
done < <(includes "${sim_files[@]}")

status=0
for tie in "${found[@]+"${found[@]}"}"; do
  listed=0
  for k in "${known[@]}"; do [ "$k" = "$tie" ] && listed=1; done
  if [ $listed = 0 ]; then echo "ERROR: layers: ${tie%%:*} includes ${tie#*:}, a header of a layer above it"; status=1; fi
done
for k in "${known[@]}"; do
  still=0
  for tie in "${found[@]+"${found[@]}"}"; do [ "$k" = "$tie" ] && still=1; done
  if [ $still = 0 ]; then echo "ERROR: layers: ${k%%:*} no longer includes ${k#*:}: take it off the list in $0"; status=1; fi
done
[ $status = 0 ] && echo "layers: ${#sim_files[@]} simulation files and core/ include nothing above them (${#known[@]} known ties)"
exit $status
