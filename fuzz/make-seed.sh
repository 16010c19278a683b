#!/usr/bin/env bash
# Writes a save folder in the fuzz targets' input form (fuzz/FuzzSaveFolder.h)
# to standard output: fuzz/make-seed.sh saves/Autosave0 > fuzz/corpus/save_folder/NAME
# Files named after the folder are left out of the seed (e.g. pathM.txt).
set -euo pipefail
folder="$1"
shift
first=1
for file in misc.txt pathM.txt mods.txt unique.txt version.txt; do
  [ -f "$folder/$file" ] || continue
  skip=0
  for left in "$@"; do [ "$left" = "$file" ] && skip=1; done
  [ $skip = 1 ] && continue
  [ $first = 1 ] || printf '\n'
  first=0
  printf '=== %s\n' "$file"
  cat "$folder/$file"
done
