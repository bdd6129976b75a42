#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the run need; skips
# what is there already.
set -euo pipefail
packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libvorbis-dev
  libcurl4-openssl-dev libtinyxml-dev libssl-dev
  fonts-dejavu-core sox libsox-fmt-all
  googletest libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev python3 xvfb
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
