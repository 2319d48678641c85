#!/usr/bin/env bash
# The Linux program in a real X server, driven with xdotool as a user would:
# its window, the emblems, the mode cycle and zantu.ini, the move and the
# close mark. The move is tried with no window manager (the program moves
# itself) and under openbox (the system move). Last, the window on a screen
# of scale 2.
#
#   tests/e2e/linux.sh [path to zantu, build/linux/ui/zantu]
set -euo pipefail
cd "$(dirname "$0")/../.."
program=${1:-build/linux/ui/zantu}
source tests/e2e/scenarios.sh
e2e_begin linux "$program"

# A copy in a folder of its own, where it writes zantu.ini beside itself.
e2e_portable_program "$program"
e2e_start_x
e2e_scenarios

e2e_start_wm "$e2e_work"
e2e_wm_run

# A screen of 192 dots per inch, as Xft.dpi tells programs: a desktop of
# scale 2. The whole window twice as large and centred, every pixel of the
# face a crisp block of 2 x 2, the corners cut by the doubled region, and a
# press at the title's doubled place switches the mode.
e2e_stop_x
e2e_start_x 192
e2e_scale=2
e2e_settings 2
e2e_start
((e2e_width == 520 && e2e_height == 340)) || e2e_fail "window of ${e2e_width}x${e2e_height} at scale 2"
((e2e_left == (e2e_screen[0] - 520) / 2 && e2e_top == (e2e_screen[1] - 340) / 2)) ||
  e2e_fail "window at $e2e_left,$e2e_top at scale 2, not centred"
e2e_expect panel=2 emblem=-1 classlist=shown corners=ok blocks=crisp
e2e_type_name A
e2e_expect panel=2 emblem=0 corners=ok blocks=crisp
e2e_click 30 10
e2e_expect panel=0 emblem=5 classlist=hidden corners=ok blocks=crisp
e2e_expect_mode_in_file 0
e2e_click 239 6
e2e_expect_exit "a press at (478,12) at scale 2"
e2e_ok "at 192 dpi: 520x340 centred, crisp 2x2 blocks, the corners cut; a press at the doubled title switches to mode 0, at the doubled × ends the program"
e2e_passed
