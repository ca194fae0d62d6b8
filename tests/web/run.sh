#!/usr/bin/env bash
# The browser version's tests: builds build/web, installs the pinned playwright-core, and runs every
# *.test.mjs here against headless Chromium as a phone (served from 127.0.0.1 by the tests themselves).
set -euo pipefail
cd "$(dirname "$0")/../.."
./play.sh web --no-serve
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node --test --test-concurrency=3 tests/web/*.test.mjs
