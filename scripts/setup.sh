#!/usr/bin/env bash
# Installs everything Orvane needs to build, run and test on a Debian machine.
# Idempotent: when every package is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  # toolchain and build
  g++ clang cmake ninja-build pkg-config
  # the committed .clang-format, checked by scripts/test.sh
  clang-format
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libclang-rt-14-dev
  # a comma-decimal locale, so locale-independent formatting is really tested
  locales-all
  # engine platform: window, GL, fonts, images
  libsdl2-dev libepoxy-dev libegl-dev libfreetype-dev libpng-dev fonts-dejavu-core
  libgl1-mesa-dri libegl-mesa0
  # tests of the real window
  xvfb xauth xdotool x11-utils
  # reading back the picture a real window shows (xwd)
  x11-apps
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
