#!/usr/bin/env bash
# The Linux program in a real X server, driven with xdotool as a user would:
# its window, the emblems, the mode cycle and zantu.ini, the move and the
# close mark. The move is tried with no window manager (the program moves
# itself) and under openbox (the system move).
#
#   tests/e2e/linux.sh [path to zantu, build/linux/ui/zantu]
set -euo pipefail
cd "$(dirname "$0")/../.."
program=${1:-build/linux/ui/zantu}
[[ -x $program ]] || { echo "no program at $program" >&2; exit 1; }

e2e_flavour=linux
source tests/e2e/scenarios.sh

# A copy in a folder of its own, where it writes zantu.ini beside itself;
# the folder, the program and the X server go when the script ends.
e2e_portable_program "$program"
trap 'e2e_kill_program; e2e_stop_x; rm -rf "$e2e_work"' EXIT

e2e_start_xvfb "$e2e_work"
e2e_paint_root
e2e_map_keys U3042
e2e_scenarios

e2e_start_wm "$e2e_work"
e2e_wm_run
echo "linux: all $e2e_checks checks passed"
