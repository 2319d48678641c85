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
[[ -x $program ]] || { echo "no program at $program" >&2; exit 1; }
out=docs/screenshots
names=(Sonic Ash Sonic)

e2e_flavour=screenshots
source tests/e2e/scenarios.sh

e2e_portable_program "$program"
trap 'e2e_kill_program; e2e_stop_x; rm -rf "$e2e_work"' EXIT

e2e_start_xvfb "$e2e_work"
e2e_paint_root
mkdir -p "$out"
for mode in 0 1 2; do
  e2e_settings "$mode"
  e2e_start
  e2e_expect "panel=$mode" emblem=-1
  e2e_type_name "${names[mode]}"
  # The pointer away, so that nothing shows it hovering; the text cursor
  # blinks and is in the picture or not.
  xdotool mousemove 0 0
  for _ in $(seq 100); do
    e2e_look | grep -q 'emblem=[0-9]' && break
    sleep 0.05
  done
  e2e_look | grep -q 'emblem=[0-9]' || e2e_fail "no emblem for ${names[mode]}"
  /usr/bin/python3 "$e2e_face" crop "$e2e_left" "$e2e_top" "$out/mode$mode.png"
  echo "$out/mode$mode.png: ${names[mode]}, $(e2e_look)"
  e2e_click 239 6
  e2e_expect_exit "a press at (239,6)"
done

e2e_stop_x
e2e_start_xvfb "$e2e_work" 192
e2e_paint_root
e2e_scale=2
e2e_settings 1
e2e_start
e2e_type_name Sonic
xdotool mousemove 0 0
e2e_expect panel=1 emblem=9 blocks=crisp
/usr/bin/python3 "$e2e_face" crop "$e2e_left" "$e2e_top" --scale 2 "$out/scale2.png"
echo "$out/scale2.png: Sonic at scale 2, $(e2e_look)"
e2e_click 239 6
e2e_expect_exit "a press at (478,12)"

E2E_SCREENSHOTS=$PWD/$out bash tests/e2e/wayland.sh "$program" >/dev/null
echo "$out/wayland-light.png: under sway over white"
