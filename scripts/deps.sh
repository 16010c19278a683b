#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing need.
# Idempotent: when everything is present it returns at once.
set -euo pipefail

PACKAGES=(
  g++ cmake make pkg-config
  # Keeps compiled objects between builds: a rebuild after a small change, or
  # of a second clone, compiles only what changed.
  ccache
  # LLVM's linker: links the test programs in half the time.
  lld
  libboost-serialization-dev libboost-filesystem-dev libboost-random-dev
  libtinyxml2-dev libglfw3-dev libgl-dev libgl1-mesa-dri libglx-mesa0
  # The window's pixels as the X server shows them (the GL tests read them).
  libx11-dev
  libfreetype-dev libpng-dev
  # Sound: OpenAL Soft plays, libsndfile (with mpg123 and LAME) reads .ogg,
  # .mp3 and .wav; the sound generator writes through it too.
  libopenal-dev libsndfile1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  # The engine's own console font, and the face that draws what the game's
  # faces lack (fonts/README.md).
  fonts-dejavu-core
  # Free stand-ins for the game's font names (fonts/README.md).
  fonts-quicksand fonts-inconsolata fonts-ipafont-gothic fonts-wqy-microhei
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "error: packages missing and not root (no sudo): ${missing[*]}" >&2; exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}"; then
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
