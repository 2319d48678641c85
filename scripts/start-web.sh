#!/usr/bin/env bash
# Installs what is missing, builds zantu's web page and serves it to this
# machine's browsers on http://127.0.0.1:8260/ until Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=build/web-site
emcmake cmake -S . -B $build -DCMAKE_BUILD_TYPE=Release -DZANTU_BUILD_TESTS=OFF >/dev/null
cmake --build $build -j"$(nproc)" --target zantu_site
echo "zantu is served on http://127.0.0.1:8260/ (Ctrl+C ends it)"
exec python3 scripts/serve-web.py $build/site 8260
