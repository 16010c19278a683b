#!/usr/bin/env bash
# Checks that each layer includes only the layers below it (docs/architecture.md):
# core includes core and platform; the simulation includes no interface, tool or scene
# header. The build's include roots stop such an include in every file a layer compiles;
# this reads every header too, even one no file includes yet. A tie the layers must keep
# for a while is listed below with its reason; a listed one that is gone must leave the list.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

scene='^scene/'

known=()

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
  for k in "${known[@]+"${known[@]}"}"; do [ "$k" = "$tie" ] && listed=1; done
  if [ $listed = 0 ]; then echo "ERROR: layers: ${tie%%:*} includes ${tie#*:}, a header of a layer above it"; status=1; fi
done
for k in "${known[@]+"${known[@]}"}"; do
  still=0
  for tie in "${found[@]+"${found[@]}"}"; do [ "$k" = "$tie" ] && still=1; done
  if [ $still = 0 ]; then echo "ERROR: layers: ${k%%:*} no longer includes ${k#*:}: take it off the list in $0"; status=1; fi
done
[ $status = 0 ] && echo "layers: ${#sim_files[@]} simulation files and core/ include nothing above them (${#known[@]} known ties)"
exit $status
