#!/usr/bin/env bash
# The Linux program under a headless Wayland compositor that composites with
# alpha as wlroots does (sway), as users of today's desktops run it: the
# scenarios natively over a white desktop, on which a see-through face would
# vanish; the face over a magenta desktop; under XWayland over both; and at
# the output's scale 2. Every look compares the face with the pictures pixel
# for pixel, the cut-off corners with the desktop.
#
#   tests/e2e/wayland.sh [path to zantu, build/linux/ui/zantu]
#
# sway refuses root: run as root, the script runs itself again as the user
# nobody, from a copy of the program, the tests and the pictures. With
# E2E_SCREENSHOTS=FOLDER it also puts there the window over the white
# desktop, as the screen shows it: wayland-light.png.
set -euo pipefail
cd "$(dirname "$0")/../.."
program=${1:-build/linux/ui/zantu}
source tests/e2e/scenarios.sh
e2e_begin wayland "$program"

if (($(id -u) == 0)); then
  copy=$e2e_work
  mkdir -p "$copy/tests" "$copy/home" "$copy/shots"
  cp -r tests/e2e "$copy/tests/"
  cp -r assets "$copy/"
  cp "$program" "$copy/zantu"
  chown -R 65534:65534 "$copy"
  chmod 755 "$copy"
  status=0
  setpriv --reuid=65534 --regid=65534 --clear-groups \
    env -u XDG_RUNTIME_DIR -u DISPLAY -u WAYLAND_DISPLAY -u SWAYSOCK HOME="$copy/home" \
    ${E2E_SCREENSHOTS:+E2E_SCREENSHOTS="$copy/shots"} \
    bash "$copy/tests/e2e/wayland.sh" "$copy/zantu" || status=$?
  if [[ -n ${E2E_SCREENSHOTS:-} ]]; then
    cp "$copy"/shots/*.png "$E2E_SCREENSHOTS/"
  fi
  exit "$status"
fi

e2e_portable_program "$program" env QT_QPA_PLATFORM=wayland

# One start: the face with an emblem over the desktop of the moment, the
# corners showing it; a press on the title switches the mode; the × ends
# the program. $1 says where it ran.
e2e_face_run() {
  e2e_settings 1
  e2e_start
  ((e2e_width == 260 * e2e_scale && e2e_height == 170 * e2e_scale)) ||
    e2e_fail "$1: window of ${e2e_width}x${e2e_height}"
  local crisp=()
  ((e2e_scale == 1)) || crisp=(blocks=crisp)
  e2e_expect panel=1 emblem=-1 classlist=shown corners=ok "${crisp[@]}"
  e2e_type_name A
  e2e_expect panel=1 emblem=5 corners=ok "${crisp[@]}"
  if [[ -n ${E2E_SCREENSHOTS:-} && $e2e_root_colour == '#ffffff' && $e2e_scale == 1 ]]; then
    e2e_pointer_to 0 0
    /usr/bin/python3 "$e2e_face" crop "$e2e_left" "$e2e_top" --margin 24 \
      "$E2E_SCREENSHOTS/wayland-light.png"
  fi
  e2e_click 30 10
  e2e_expect panel=2 emblem=0 corners=ok "${crisp[@]}"
  e2e_click 239 6
  e2e_expect_exit "a press at (239,6)"
  e2e_ok "$1: ${e2e_width}x${e2e_height}, the face exactly the pictures, the corners showing $e2e_root_colour; the title and the × work"
}

# Natively, over white: every scenario.
e2e_root_colour='#ffffff'
e2e_start_sway "$e2e_work"
e2e_scenarios
e2e_face_run "natively over white"

e2e_root_colour='#ff00ff'
e2e_paint_root
e2e_face_run "natively over magenta"

# The output at scale 2: the window twice as large, every pixel a block.
swaymsg output '*' scale 2 >/dev/null
e2e_output_scale=2
e2e_scale=2
e2e_face_run "natively at scale 2"
swaymsg output '*' scale 1 >/dev/null
e2e_output_scale=1
e2e_scale=1
e2e_pointer_to "$((e2e_screen[0] - 1))" "$((e2e_screen[1] - 1))"

# XWayland, the X server that sway runs beside itself for X programs.
[[ -n $e2e_xwayland_display ]] || e2e_fail "sway made no XWayland display"
e2e_runner=(env QT_QPA_PLATFORM=xcb DISPLAY="$e2e_xwayland_display")
e2e_face_run "under XWayland over magenta"
e2e_root_colour='#ffffff'
e2e_paint_root
e2e_face_run "under XWayland over white"

e2e_passed
