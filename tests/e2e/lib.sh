# shellcheck shell=bash
# Sourced by the scripts that run programs in a real X server: an Xvfb of
# their own (e2e_start_xvfb, e2e_stop_x), a root window of one colour, keys
# for characters the keyboard lacks, and a window manager (e2e_start_wm).
# The scenarios that drive zantu are in scenarios.sh.

e2e_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
e2e_root_colour='#ff00ff'
e2e_screen=(800 600)
e2e_xvfb_pid=
e2e_wm_pid=

# Starts Xvfb on the first display free from 90 on and sets DISPLAY. Another
# run may take the same number between the look and the start: then one of
# the two servers gives up, and the display is ours only when the lock file
# names our server; otherwise the next number is tried. $1: folder for logs.
e2e_start_xvfb() {
  local logs=$1 display=90 _
  while ((display < 200)); do
    if [[ ! -e /tmp/.X11-unix/X$display && ! -e /tmp/.X$display-lock ]]; then
      Xvfb ":$display" -noreset -screen 0 "${e2e_screen[0]}x${e2e_screen[1]}x24" \
        >"$logs/xvfb-$display.log" 2>&1 &
      e2e_xvfb_pid=$!
      for _ in $(seq 200); do
        if [[ -e /tmp/.X11-unix/X$display ]] && kill -0 "$e2e_xvfb_pid" 2>/dev/null &&
          [[ $(tr -d ' ' <"/tmp/.X$display-lock" 2>/dev/null) == "$e2e_xvfb_pid" ]] &&
          xdpyinfo -display ":$display" >/dev/null 2>&1; then
          export DISPLAY=:$display
          return 0
        fi
        kill -0 "$e2e_xvfb_pid" 2>/dev/null || break
        sleep 0.05
      done
      kill "$e2e_xvfb_pid" 2>/dev/null || true
      wait "$e2e_xvfb_pid" 2>/dev/null || true
    fi
    display=$((display + 1))
  done
  echo "no X server could be started" >&2
  return 1
}

# A root window of one colour, which no skin pixel has: the rounded corners
# show it.
e2e_paint_root() {
  xsetroot -solid "$e2e_root_colour"
}

# Gives the keyboard a key for each of the characters named (keysyms such
# as U3042). xdotool would map a spare key for a moment while it types one
# that has none, but a program may read the key after the map is undone, and
# Wine reads the map once, when its first process starts: the keys are there
# before anything else.
e2e_map_keys() {
  local keysym keycode
  for keysym; do
    # The lowest spare key: Wine takes keys from the top of the range (200
    # and on) for nothing.
    keycode=$(xmodmap -pke | awk 'NF == 3 && !spare { spare = $2 } END { print spare }')
    [[ -n $keycode ]] || { echo "no spare key for $keysym" >&2; return 1; }
    xmodmap -e "keycode $keycode = $keysym"
  done
}

# Starts openbox, a window manager that offers the system move.
e2e_start_wm() {
  openbox --sm-disable >"$1/openbox.log" 2>&1 &
  e2e_wm_pid=$!
  local _
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  echo "the window manager did not start" >&2
  return 1
}

e2e_stop_wm() {
  [[ -n $e2e_wm_pid ]] || return 0
  kill "$e2e_wm_pid" 2>/dev/null || true
  wait "$e2e_wm_pid" 2>/dev/null || true
  e2e_wm_pid=
}

e2e_stop_x() {
  e2e_stop_wm
  [[ -n $e2e_xvfb_pid ]] || return 0
  kill "$e2e_xvfb_pid" 2>/dev/null || true
  wait "$e2e_xvfb_pid" 2>/dev/null || true
  e2e_xvfb_pid=
}
