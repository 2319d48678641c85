#!/usr/bin/env bash
# The web page: builds it with emscripten, runs the portable unit tests under
# Node, and drives the page in Debian's Chromium (tests/web/e2e.mjs and
# tests/web/visits.mjs), also as a screen reader reads it
# (tests/web/accessibility.mjs).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/web
emcmake cmake -S . -B $build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build $build -j"$(nproc)"
ctest --test-dir $build --output-on-failure -j"$(nproc)"
# The one package the browser tests need, as its lock file pins it.
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
# The scenarios of the desktop programs, and what real visitors do besides
# (tests/web/visits.mjs), side by side.
timeout 600 node tests/web/e2e.mjs $build/site &
scenarios=$!
timeout 600 node tests/web/visits.mjs $build/site $build/program
wait $scenarios
timeout 300 node tests/web/accessibility.mjs $build/site
