#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine, run as root:
#   ./project.sh run    install what is missing, build, start the program
#   ./project.sh test   install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev libxcb1-dev googletest libgtest-dev
  fonts-liberation2 fonts-dejavu-core
  xvfb openbox xdotool x11-utils imagemagick
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j"$(nproc)"
}

case "${1:-}" in
  run)
    install_missing
    build
    exec ./build/src/app/quillomatic
    ;;
  test)
    install_missing
    build
    cd build
    ctest --output-on-failure -j"$(nproc)"
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
