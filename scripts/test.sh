#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the Linux
# build, the sanitizer build, the fuzzers (briefly), the Windows unit tests
# under Wine (32-bit, as shipped, and 64-bit), the end-to-end runs of the
# Linux program and the shipped zantu.exe in a real X server, the web
# page in Chromium, and the packages: the .deb installed, run by a user
# from /usr/bin and removed.
#
# After the shared first stages, three lanes run side by side, since none
# waits for the others and much of each is waiting (on Wine, a browser, a
# window): the Linux program and its packages; the Windows programs under
# Wine (one Wine prefix, so one after the other); the web page. Each lane
# writes its own log, printed whole when the lanes are done, so that the
# output reads as if they had run one after the other.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
logs=build/ci-logs
rm -rf "$logs"
mkdir -p "$logs"
exec 3>&1 # the terminal, for the lanes' progress lines

# Each stage's time goes to the lane's file of times, printed at the end.
lane=first
stage_name=
stage_end() {
  [[ -n $stage_name ]] && printf '%6d s  %-5s %s\n' $((SECONDS - stage_start)) "$lane" "$stage_name" \
    >>"$logs/times"
  stage_name=
}
stage() {
  stage_end
  stage_name=$*
  stage_start=$SECONDS
  printf '\n=== %s ===\n' "$*"
  [[ $lane == first ]] || printf '[%s] %s\n' "$lane" "$*" >&3
}
trap 'stage_end; printf "\n=== time per stage ===\n"; cat "$logs/times"' EXIT

stage "dependencies"
bash scripts/install-deps.sh

stage "format"
bash scripts/check-format.sh

# Before the lanes: the package lane zips this zantu.exe.
stage "Windows build (32-bit, the shipped program)"
cmake --preset win32 >/dev/null
cmake --build build/win32 -j"$jobs"
bash scripts/check-exe.sh build/win32/ui/zantu.exe
stage_end

linux_lane() {
  stage "Linux build and unit tests"
  cmake -S . -B build/linux -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build/linux -j"$jobs"
  ctest --test-dir build/linux --output-on-failure -j"$jobs"

  stage "reliability: sanitizers, fuzzers, the program under load"
  bash scripts/test-reliability.sh build/linux

  stage "end-to-end: the Linux program in X, under sway, and as a screen reader reads it"
  bash tests/e2e/linux.sh build/linux/ui/zantu
  bash tests/e2e/wayland.sh build/linux/ui/zantu
  bash tests/e2e/accessibility.sh build/linux/ui/zantu

  stage "packages: the .deb built, checked, installed, run by a user and removed; the Windows zip"
  bash scripts/test-package.sh build/win32
}

wine_lane() {
  stage "Windows unit tests, 32-bit, under Wine"
  source scripts/wine-env.sh
  zantu_require_32bit
  cmake --preset win32-tests >/dev/null
  cmake --build build/win32-tests -j"$jobs"
  zantu_wine_in_x "$zantu_wine_locale" ctest --test-dir build/win32-tests --output-on-failure -j"$jobs"
  # What must not follow the system's ANSI code page (the name's ID, the
  # settings file's folder, the font), again under the Western, Chinese,
  # Korean and UTF-8 ones.
  local code_page
  for code_page in 1252 936 949 65001; do
    zantu_wine_in_x "${zantu_codepage_locales[$code_page]}" env "ZANTU_EXPECTED_ACP=$code_page" \
      ctest --test-dir build/win32-tests --output-on-failure -R '^codepage_win32_test$'
  done

  stage "Windows build and unit tests, 64-bit: the same sources"
  cmake --preset win64 >/dev/null
  cmake --build build/win64 -j"$jobs"
  zantu_wine_in_x "$zantu_wine_locale" ctest --test-dir build/win64 --output-on-failure -j"$jobs"

  stage "end-to-end: the shipped zantu.exe under Wine in a real X server"
  bash tests/e2e/wine.sh build/win32/ui/zantu.exe
}

web_lane() {
  stage "web: the page built with emscripten, its unit tests under Node, the page in Chromium"
  bash scripts/test-web.sh
}

lanes=(linux wine web)
# Stopped from outside, the lanes stop too, with what they started.
trap 'trap - INT TERM; kill 0' INT TERM
declare -A pids
for each in "${lanes[@]}"; do
  (
    lane=$each
    trap stage_end EXIT
    "${lane}_lane"
  ) >"$logs/$each.log" 2>&1 &
  pids[$each]=$!
done

failed=()
for each in "${lanes[@]}"; do
  wait "${pids[$each]}" || failed+=("$each")
done
for each in "${lanes[@]}"; do
  printf '\n########## lane %s ##########\n' "$each"
  cat "$logs/$each.log"
done
if ((${#failed[@]})); then
  printf '\n=== FAILED: the %s lane(s); their logs are above, and in %s ===\n' "${failed[*]}" "$logs"
  exit 1
fi
printf '\n=== all passed ===\n'
