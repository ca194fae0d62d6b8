#!/usr/bin/env bash
# Builds the game (release) and starts it. Extra arguments go to the game.
#   ./play.sh web              builds the browser version and serves it at http://127.0.0.1:8080/
#   ./play.sh web --no-serve   only builds it (build/web)
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "web" ]; then
  shift
  serve=1
  port="${BINFALL_WEB_PORT:-8080}"
  for a in "$@"; do
    case "$a" in
      --no-serve) serve=0 ;;
      *) echo "play.sh web: unknown option $a (only --no-serve)" >&2; exit 2 ;;
    esac
  done
  bash scripts/deps.sh web
  cmake --preset web >/dev/null
  cmake --build --preset web
  [ "$serve" -eq 1 ] || { echo "Built: build/web/index.html"; exit 0; }
  echo "Binfall for the browser: http://127.0.0.1:$port/ (Ctrl+C stops the server)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
fi
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/binfall "$@"
