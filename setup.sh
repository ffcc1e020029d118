#!/bin/sh
# Installs what the game needs on Debian 12: Debian packages through apt-get, and the artwork
# package from the npm registry. Quick when everything is already there.
set -eu
cd "$(dirname "$0")"

PACKAGES="build-essential cmake ninja-build pkg-config git
libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libpng-dev libopenal-dev libsndfile1-dev libbox2d-dev
nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libssl-dev libcpp-httplib-dev libtweeny-dev
libgtest-dev libgmock-dev libbenchmark-dev
libfribidi-dev libharfbuzz-bin
espeak-ng sox python3 fonts-comfortaa fonts-noto-core xvfb xauth
libx11-dev help2man desktop-file-utils
clang libclang-rt-14-dev"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
# Node.js may come from elsewhere with its own npm; Debian's packages only when npm is missing.
if ! command -v npm >/dev/null 2>&1; then missing="$missing nodejs npm"; fi
if [ -n "$missing" ]; then
  echo "setup: installing$missing"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi

# The artwork package, pinned by package-lock.json; reinstalled only when the lock changed.
if [ -f package.json ]; then
  if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    echo "setup: installing the artwork package"
    npm ci --no-audit --no-fund --loglevel=error
  fi
fi
