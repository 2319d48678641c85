# shellcheck shell=bash
# Sourced by the scripts that run programs in a real X server: an Xvfb of
# their own (e2e_start_xvfb, e2e_stop_x), a root window of one colour, keys
# for characters the keyboard lacks, and a window manager (e2e_start_wm);
# or in a headless Wayland compositor, sway, which composites with alpha as
# wlroots does (e2e_start_sway, e2e_stop_sway), with XWayland beside it.
# The scenarios that drive zantu are in scenarios.sh.
#
# A run's script goes to the checkout's top, sources this (or scenarios.sh),
# and begins with e2e_begin; whatever it starts of what follows goes when it
# ends, also when it fails.

e2e_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
e2e_flavour=${e2e_flavour:-program}
# The run's folder, made by e2e_begin: logs, copies of the program.
e2e_work=
# The program's process while it runs.
e2e_pid=
# A command that e2e_end runs after the program has ended and before the
# display goes, as a Wine run ends its wineserver.
e2e_at_end=()
e2e_root_colour='#ff00ff'
e2e_screen=(800 600)
e2e_xvfb_pid=
e2e_wm_pid=
# x11 or wayland: how the scenarios look at the screen and drive the
# pointer and the keyboard. Exported for face.py.
export E2E_BACKEND=x11
e2e_sway_pid=
e2e_input_pid=
e2e_xwayland_display=

# e2e_begin FLAVOUR PROGRAM: FLAVOUR names the run in what it says; the run
# ends at once unless PROGRAM is there; e2e_work is made, and e2e_end runs
# when the script ends.
e2e_begin() {
  e2e_flavour=$1
  [[ -x $2 || ($2 == *.exe && -f $2) ]] || { echo "no program at $2" >&2; exit 1; }
  e2e_work=$(mktemp -d)
  trap e2e_end EXIT
}

# Ends what the run started, by its ids: the program, e2e_at_end, the
# displays; and removes e2e_work (Wine runs leave read-only folders there).
e2e_end() {
  e2e_kill_program
  ((${#e2e_at_end[@]} == 0)) || "${e2e_at_end[@]}" || :
  e2e_stop_x
  e2e_stop_sway
  [[ -z $e2e_work ]] || { chmod -R u+w "$e2e_work"; rm -rf "$e2e_work"; }
}

# Ends the process PID (nothing when it is empty), by its id, and waits for
# it to be gone.
e2e_end_pid() {
  [[ -n $1 ]] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# e2e_until SECONDS CONDITION: evaluates the shell condition CONDITION every
# 50 ms until it holds, SECONDS at the most (counted in tries: the
# condition's own time adds to it); fails when it never holds.
e2e_until() {
  local e2e_tries=$(($1 * 20))
  until eval "$2"; do
    ((--e2e_tries > 0)) || return 1
    sleep 0.05
  done
}

# The program's window is gone and the program still runs at the end of a
# script: end it.
e2e_kill_program() {
  e2e_end_pid "$e2e_pid"
  e2e_pid=
}

# An X server of the run's own (e2e_start_xvfb, at DPI dots per inch, 96
# unless given), its desktop painted, with a key for 'あ', which the
# scenarios type.
e2e_start_x() {
  e2e_start_xvfb "$e2e_work" "${1:-96}"
  e2e_paint_root
  e2e_map_keys U3042
}

# Starts Xvfb on the first display free from 90 on and sets DISPLAY. Another
# run may take the same number between the look and the start: then one of
# the two servers gives up, and the display is ours only when the lock file
# names our server; otherwise the next number is tried. $1: folder for logs.
# $2: the screen's dots per inch, 96 unless given; at 192 the desktop's
# scale is 2, as Xft.dpi tells programs.
e2e_start_xvfb() {
  local logs=$1 dpi=${2:-96} display=90 _
  while ((display < 200)); do
    if [[ ! -e /tmp/.X11-unix/X$display && ! -e /tmp/.X$display-lock ]]; then
      Xvfb ":$display" -noreset -dpi "$dpi" -screen 0 "${e2e_screen[0]}x${e2e_screen[1]}x24" \
        >"$logs/xvfb-$display.log" 2>&1 &
      e2e_xvfb_pid=$!
      for _ in $(seq 200); do
        if [[ -e /tmp/.X11-unix/X$display ]] && kill -0 "$e2e_xvfb_pid" 2>/dev/null &&
          [[ $(tr -d ' ' <"/tmp/.X$display-lock" 2>/dev/null) == "$e2e_xvfb_pid" ]] &&
          xdpyinfo -display ":$display" >/dev/null 2>&1; then
          export DISPLAY=:$display
          E2E_BACKEND=x11
          echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
          return 0
        fi
        kill -0 "$e2e_xvfb_pid" 2>/dev/null || break
        sleep 0.05
      done
      e2e_end_pid "$e2e_xvfb_pid"
    fi
    display=$((display + 1))
  done
  echo "no X server could be started" >&2
  return 1
}

# A desktop of one colour, e2e_root_colour, which no skin pixel has: the
# rounded corners show it. Under sway, returns once the screen shows it.
e2e_paint_root() {
  if [[ $E2E_BACKEND == wayland ]]; then
    swaymsg output '*' bg "$e2e_root_colour" solid_color >/dev/null
    /usr/bin/python3 "$e2e_root/tests/e2e/face.py" desktop 0 0 --root "$e2e_root_colour"
  else
    xsetroot -solid "$e2e_root_colour"
  fi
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
  e2e_until 5 "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'" ||
    { echo "the window manager did not start" >&2; return 1; }
}

e2e_stop_wm() {
  e2e_end_pid "$e2e_wm_pid"
  e2e_wm_pid=
}

e2e_stop_x() {
  e2e_stop_wm
  e2e_end_pid "$e2e_xvfb_pid"
  e2e_xvfb_pid=
}

# Starts sway on a headless output of e2e_screen's size, as the user who
# runs this (sway refuses root), with a runtime folder of its own in $1;
# sets WAYLAND_DISPLAY and SWAYSOCK, and e2e_xwayland_display to the X
# display of its XWayland. Windows float without borders, centred, as a
# window of fixed size floats on any sway desktop. Keys do not repeat: on a
# loaded machine a key held a moment too long would. The seat gets a pointer
# and a keyboard (virtual_input.c, built here) so that swaymsg's pointer and
# wtype's keys reach them.
e2e_start_sway() {
  local logs=$1 _ socket
  (($(id -u) != 0)) || { echo "sway refuses to run as root: run this as a user" >&2; return 1; }
  export XDG_RUNTIME_DIR=$logs/runtime
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  cat >"$logs/sway.config" <<EOF_CONFIG
output HEADLESS-1 resolution ${e2e_screen[0]}x${e2e_screen[1]} position 0 0 bg $e2e_root_colour solid_color
default_border none
default_floating_border none
focus_follows_mouse no
xwayland enable
input type:keyboard repeat_rate 0
EOF_CONFIG
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$logs/sway.config" >"$logs/sway.log" 2>&1 &
  e2e_sway_pid=$!
  for _ in $(seq 200); do
    socket=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name 'sway-ipc.*.sock' | head -1)
    if [[ -n $socket ]] && SWAYSOCK=$socket swaymsg -t get_version >/dev/null 2>&1; then
      break
    fi
    kill -0 "$e2e_sway_pid" 2>/dev/null || break
    sleep 0.05
  done
  [[ -n $socket ]] || { cat "$logs/sway.log" >&2; echo "sway did not start" >&2; return 1; }
  export SWAYSOCK=$socket
  WAYLAND_DISPLAY=$(basename "$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name 'wayland-*' ! -name '*.lock' | head -1)")
  export WAYLAND_DISPLAY
  unset DISPLAY
  E2E_BACKEND=wayland
  cc -O2 -o "$logs/virtual_input" "$e2e_root/tests/e2e/virtual_input.c" \
    $(pkg-config --cflags --libs wayland-client)
  "$logs/virtual_input" hold >"$logs/input.log" 2>&1 &
  e2e_input_pid=$!
  e2e_until 10 'grep -q ready "$logs/input.log"' ||
    { echo "no pointer and keyboard for sway's seat" >&2; return 1; }
  # The X display that sway made for XWayland, as sway's own children see it.
  swaymsg exec "printf %s \"\$DISPLAY\" >'$logs/xwayland-display'" >/dev/null
  e2e_until 10 '[[ -s $logs/xwayland-display ]]' || :
  e2e_xwayland_display=$(cat "$logs/xwayland-display" 2>/dev/null)
  /usr/bin/python3 "$e2e_root/tests/e2e/face.py" desktop 0 0 --root "$e2e_root_colour"
}

e2e_stop_sway() {
  e2e_end_pid "$e2e_input_pid"
  e2e_end_pid "$e2e_sway_pid"
  e2e_input_pid=
  e2e_sway_pid=
}
