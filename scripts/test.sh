#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the Linux
# build, the sanitizer build, the fuzzers (briefly), the Windows unit tests
# under Wine (32-bit, as shipped, and 64-bit), the end-to-end runs of the
# Linux program and the shipped zantu.exe in a real X server, the web
# page in Chromium, and the packages: the .deb installed, run by a user
# from /usr/bin and removed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)

# Each stage's time, printed at the end (and when a stage fails).
stage_name=
stage_times=()
stage_end() {
  [[ -n $stage_name ]] && stage_times+=("$(printf '%6d s  %s' $((SECONDS - stage_start)) "$stage_name")")
  stage_name=
}
stage() {
  stage_end
  stage_name=$*
  stage_start=$SECONDS
  printf '\n=== %s ===\n' "$*"
}
trap 'stage_end; printf "\n=== time per stage ===\n"; printf "%s\n" "${stage_times[@]}"' EXIT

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
cmake --preset win32 >/dev/null
cmake --build build/win32 -j"$jobs"
bash scripts/check-exe.sh build/win32/ui/zantu.exe

stage "Windows unit tests, 32-bit, under Wine"
source scripts/wine-env.sh
zantu_require_32bit
cmake --preset win32-tests >/dev/null
cmake --build build/win32-tests -j"$jobs"
zantu_wine_in_x "$zantu_wine_locale" ctest --test-dir build/win32-tests --output-on-failure -j"$jobs"
# What must not follow the system's ANSI code page (the name's ID, the
# settings file's folder, the font), again under the Western, Chinese,
# Korean and UTF-8 ones.
for code_page in 1252 936 949 65001; do
  zantu_wine_in_x "${zantu_codepage_locales[$code_page]}" env "ZANTU_EXPECTED_ACP=$code_page" \
    ctest --test-dir build/win32-tests --output-on-failure -R '^codepage_win32_test$'
done

stage "Windows build and unit tests, 64-bit: the same sources"
cmake --preset win64 >/dev/null
cmake --build build/win64 -j"$jobs"
zantu_wine_in_x "$zantu_wine_locale" ctest --test-dir build/win64 --output-on-failure -j"$jobs"

stage "end-to-end: the Linux program and the shipped zantu.exe in a real X server"
bash tests/e2e/run-all.sh build/linux build/win32/ui/zantu.exe

stage "web: the page built with emscripten, its unit tests under Node, the page in Chromium"
bash scripts/test-web.sh

stage "packages: the .deb built, checked, installed, run by a user and removed; the Windows zip"
bash scripts/test-package.sh build/win32

stage_end
printf '\n=== all passed ===\n'
