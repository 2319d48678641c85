#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the Linux
# build, the sanitizer build, the fuzzers (briefly), the Windows builds under
# Wine, the end-to-end runs of both programs in a real X server, and the web
# page in Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)

stage() { printf '\n=== %s ===\n' "$*"; }

stage "dependencies"
bash scripts/install-deps.sh

stage "format"
bash scripts/check-format.sh

stage "Linux build and unit tests"
cmake -S . -B build/linux -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/linux -j"$jobs"
ctest --test-dir build/linux --output-on-failure -j"$jobs"

stage "reliability: sanitizers, fuzzers, the program under load"
bash scripts/test-reliability.sh build/linux

stage "Windows build (32-bit, the shipped program)"
cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
  -DCMAKE_BUILD_TYPE=MinSizeRel -DZANTU_BUILD_TESTS=OFF >/dev/null
cmake --build build/win32 -j"$jobs"
bash scripts/check-exe.sh build/win32/ui/zantu.exe

stage "Windows unit tests under Wine"
source scripts/wine-env.sh
if zantu_can_run_32bit; then
  win_tests=build/win32-tests
  cmake -S . -B $win_tests -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
else
  echo "This machine runs no 32-bit code: the same sources, built for 64-bit Windows, run instead."
  win_tests=build/win64
  cmake -S . -B $win_tests -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake >/dev/null
fi
cmake --build $win_tests -j"$jobs"
ctest --test-dir $win_tests --output-on-failure

stage "end-to-end: both programs in a real X server"
bash tests/e2e/run-all.sh build/linux $win_tests/ui/zantu.exe

stage "web: the page built with emscripten, its unit tests under Node, the page in Chromium"
bash scripts/test-web.sh

stage "all passed"
