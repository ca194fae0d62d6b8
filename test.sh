#!/usr/bin/env bash
# Builds the game and runs the whole test suite. Optional argument: the preset (dev, release, asan), or web for
# the browser version's tests in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")"
preset="${1:-dev}"
if [ "$preset" = "web" ]; then
  exec bash tests/web/run.sh
fi
bash scripts/deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
# As many tests at once as the machine has cores: whole-game scenarios are heavy under the sanitizers.
ctest --preset "$preset" -j "$(nproc)"
