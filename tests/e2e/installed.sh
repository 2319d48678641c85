#!/usr/bin/env bash
# The installed program, run from its system folder by a user who may not
# write there: the same scenarios as every other flavour, with the mode kept
# in the user's configuration folder, which the program makes on its first
# save; in X, and in a Wayland session under sway. Run it as that user (sway
# refuses root), with the package installed:
#
#   tests/e2e/installed.sh [path to the installed zantu, /usr/bin/zantu]
set -euo pipefail
cd "$(dirname "$0")/../.."
program=${1:-/usr/bin/zantu}
source tests/e2e/scenarios.sh
e2e_begin installed "$program"
folder=$(dirname "$program")
[[ ! -w $folder ]] || { echo "$folder may be written by $(id -un): not an installed program's case" >&2; exit 1; }

config_home=${XDG_CONFIG_HOME:-$HOME/.config}
e2e_ini=$config_home/zantu/zantu.ini
e2e_log=$e2e_work/zantu.log
e2e_launch() {
  "$program" >>"$e2e_log" 2>&1 &
  e2e_pid=$!
}
[[ ! -e $config_home/zantu ]] || e2e_fail "$config_home/zantu is there before the first start"

e2e_start_x
e2e_scenarios

[[ $(stat -c %a "$config_home/zantu") == 700 ]] ||
  e2e_fail "$config_home/zantu was made with mode $(stat -c %a "$config_home/zantu"), not 700"
[[ ! -e $folder/zantu.ini ]] || e2e_fail "$folder/zantu.ini was written"
e2e_ok "the mode kept across restarts in $e2e_ini, its folder made by the program for the user alone; nothing written beside $program"

e2e_start_wm "$e2e_work"
e2e_wm_run

# The same scenarios in a Wayland session (sway, headless), where the
# program must run as a Wayland window, through Qt's Wayland plugin that
# the package brings along, not through XWayland.
e2e_stop_x
e2e_start_sway "$e2e_work"
e2e_launch() {
  XDG_SESSION_TYPE=wayland DISPLAY=$e2e_xwayland_display "$program" >>"$e2e_log" 2>&1 &
  e2e_pid=$!
}
e2e_scenarios
[[ $e2e_shell == xdg_shell ]] || e2e_fail "under sway the window is an X window ($e2e_shell), not a Wayland one"
e2e_ok "under sway, the same scenarios, the window a Wayland one"
e2e_passed
