#!/usr/bin/env bash
# What keeps outside input from crashing or hanging the program, or costing
# a byte of its settings file: the unit tests under AddressSanitizer and
# UndefinedBehaviorSanitizer (with the fault tests of the settings file and
# the long names), the fuzzers briefly, and the real program under load.
#
#   scripts/test-reliability.sh [build dir of the program, build/linux]
set -euo pipefail
cd "$(dirname "$0")/.."
program_build=${1:-build/linux}
fuzz_seconds=${ZANTU_FUZZ_SECONDS:-15}
load_seconds=${ZANTU_LOAD_SECONDS:-60}
jobs=$(nproc)

stage() { printf '\n=== %s ===\n' "$*"; }

stage "unit tests under the sanitizers"
CC=clang CXX=clang++ cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZANTU_BUILD_GUI=OFF -DZANTU_SANITIZE=ON >/dev/null
cmake --build build/sanitize -j"$jobs"
ctest --test-dir build/sanitize --output-on-failure -j"$jobs"

stage "fuzzers, ${fuzz_seconds} s each"
bash scripts/fuzz.sh "$fuzz_seconds"

stage "the program under load"
# Built from today's sources: a program left from an older build would be
# tested instead of them.
if [[ ! -f $program_build/CMakeCache.txt ]]; then
  cmake -S . -B "$program_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$program_build" -j"$jobs" --target zantu
bash tests/e2e/load.sh "$program_build" "$load_seconds"

stage "reliability tests passed"
