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

start=$SECONDS
bash tests/e2e/linux.sh "$linux_build/ui/zantu"
linux_seconds=$((SECONDS - start))
start=$SECONDS
bash tests/e2e/wayland.sh "$linux_build/ui/zantu"
wayland_seconds=$((SECONDS - start))
start=$SECONDS
bash tests/e2e/accessibility.sh "$linux_build/ui/zantu"
accessibility_seconds=$((SECONDS - start))
start=$SECONDS
bash tests/e2e/wine.sh "$windows_exe"
wine_seconds=$((SECONDS - start))
echo "end-to-end: passed, Linux program ${linux_seconds} s, under sway ${wayland_seconds} s," \
  "its accessibility ${accessibility_seconds} s, Windows program under Wine ${wine_seconds} s"
