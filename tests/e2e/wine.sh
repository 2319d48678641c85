#!/usr/bin/env bash
# The Windows program under Wine in a real X server, driven with xdotool as
# a user would, through the same scenarios as the Linux program.
#
#   tests/e2e/wine.sh [path to zantu.exe, build/win32/ui/zantu.exe]
#
# The shipped zantu.exe is 32-bit; a 64-bit build of the same sources runs
# as well, with Wine's 64-bit loader.
set -euo pipefail
cd "$(dirname "$0")/../.."
program=${1:-build/win32/ui/zantu.exe}
[[ -f $program ]] || { echo "no program at $program" >&2; exit 1; }

e2e_flavour=wine
source tests/e2e/scenarios.sh
source scripts/wine-env.sh
loader=$(zantu_wine_loader "$program")
if [[ $loader == "$ZANTU_WINE32" ]]; then
  zantu_require_32bit || exit 1
fi

# A copy in a folder of its own, where it writes zantu.ini beside itself,
# started in the locale the Windows programs are tested in.
zantu_locale "$zantu_wine_locale"
e2e_portable_program "$program" "${zantu_locale_env[@]}" "$loader"

# The prefix's wineserver serves this run's X server alone: one run at a
# time uses a prefix.
cleanup() {
  e2e_kill_program
  zantu_wine_end || :
  e2e_stop_x
  rm -rf "$e2e_work"
}
trap cleanup EXIT

e2e_start_xvfb "$e2e_work"
e2e_paint_root
e2e_map_keys U3042
zantu_wine_for_display "${zantu_locale_env[@]}"
e2e_scenarios

e2e_start_wm "$e2e_work"
e2e_wm_run
echo "wine: all $e2e_checks checks passed ($(basename "$loader"), $program)"
