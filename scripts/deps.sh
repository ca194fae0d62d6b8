#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are present: installs them as root, otherwise
# prints the exact install line and stops.
set -euo pipefail
PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libsqlite3-dev sqlite3 libcurl4-openssl-dev nlohmann-json3-dev fonts-dejavu-core libgtest-dev libgmock-dev
  libbenchmark-dev python3 python3-matplotlib openssl sox librsvg2-bin xvfb)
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
