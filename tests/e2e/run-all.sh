#!/usr/bin/env bash
# Both programs through the end-to-end scenarios, each in an X server of its
# own, one after the other; the Linux program also under a headless Wayland
# compositor (sway, as the user nobody when run as root), and as a screen reader
# reads it.
#
#   tests/e2e/run-all.sh [Linux build dir, build/linux] [zantu.exe, build/win32/ui/zantu.exe]
set -euo pipefail
cd "$(dirname "$0")/../.."
linux_build=${1:-build/linux}
windows_exe=${2:-build/win32/ui/zantu.exe}

# timed WHAT NAME ARGS...: runs tests/e2e/NAME.sh with ARGS, its time noted as WHAT's.
took=()
timed() {
  local what=$1 name=$2 start=$SECONDS
  shift 2
  bash "tests/e2e/$name.sh" "$@"
  took+=("$what $((SECONDS - start)) s")
}
timed "Linux program" linux "$linux_build/ui/zantu"
timed "under sway" wayland "$linux_build/ui/zantu"
timed "its accessibility" accessibility "$linux_build/ui/zantu"
timed "Windows program under Wine" wine "$windows_exe"
printf -v took_said '%s, ' "${took[@]}"
echo "end-to-end: passed, ${took_said%, }"
