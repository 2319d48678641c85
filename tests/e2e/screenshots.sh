#!/usr/bin/env bash
# Pictures of the Linux program's window for the README, one per mode with a
# name typed and its emblem shown: docs/screenshots/mode0.png and so on; the
# window on a screen of scale 2 (192 dpi), scale2.png; and under sway over a
# white desktop as the screen shows it, wayland-light.png (run as root, or as
# a user sway accepts).
#
#   tests/e2e/screenshots.sh [path to zantu, build/linux/ui/zantu]
set -euo pipefail
cd "$(dirname "$0")/../.."
program=${1:-build/linux/ui/zantu}
out=docs/screenshots
names=(Sonic Ash Sonic)
# Their emblems: YELLOWBOZE, PURPLENUM and BLUEFULL.
emblems=(8 4 3)

source tests/e2e/scenarios.sh
e2e_begin screenshots "$program"
e2e_portable_program "$program"
e2e_start_x
mkdir -p "$out"
for mode in 0 1 2; do
  e2e_settings "$mode"
  e2e_start
  e2e_expect "panel=$mode" emblem=-1
  e2e_type_name "${names[mode]}"
  # The pointer away, so that nothing shows it hovering; the text cursor
  # blinks and is in the picture or not.
  xdotool mousemove 0 0
  e2e_expect "panel=$mode" "emblem=${emblems[mode]}"
  /usr/bin/python3 "$e2e_face" crop "$e2e_left" "$e2e_top" "$out/mode$mode.png"
  echo "$out/mode$mode.png: ${names[mode]}, $e2e_last_face"
  e2e_click 239 6
  e2e_expect_exit "a press at (239,6)"
done

e2e_stop_x
e2e_start_x 192
e2e_scale=2
e2e_settings 1
e2e_start
e2e_type_name Sonic
xdotool mousemove 0 0
e2e_expect panel=1 emblem=9 blocks=crisp
/usr/bin/python3 "$e2e_face" crop "$e2e_left" "$e2e_top" --scale 2 "$out/scale2.png"
echo "$out/scale2.png: Sonic at scale 2, $e2e_last_face"
e2e_click 239 6
e2e_expect_exit "a press at (478,12)"

E2E_SCREENSHOTS=$PWD/$out bash tests/e2e/wayland.sh "$program" >/dev/null
echo "$out/wayland-light.png: under sway over white"
