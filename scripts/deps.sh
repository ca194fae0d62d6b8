#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are present: installs them as root, otherwise
# prints the exact install line and stops. "web" adds what the browser version and its tests need.
set -euo pipefail
PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libsqlite3-dev sqlite3 libcurl4-openssl-dev nlohmann-json3-dev fonts-dejavu-core libgtest-dev libgmock-dev
  libbenchmark-dev python3 python3-matplotlib openssl sox librsvg2-bin xvfb)
# The browser version: Debian's emscripten, the tools that unpack Debian's source packages of its libraries
# (scripts/web-deps.sh) and make SQLite's amalgamation (tclsh), the font subsetter, and Chromium with Node.js
# for its tests.
if [ "${1:-}" = "web" ]; then
  PACKAGES+=(emscripten dpkg-dev tcl libfreetype-dev chromium fonttools)
  # A machine may bring its own Node.js with npm; Debian's are taken only where there is none.
  command -v node >/dev/null 2>&1 || PACKAGES+=(nodejs)
  command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)
fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "Some packages are missing. Install them with:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
