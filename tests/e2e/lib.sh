# Sourced by the scripts that run the real program in a real X server.
#
# The X server part (e2e_start_xvfb, e2e_start_wm) stands alone. The rest
# drives one program as a user would and checks what its window shows; the
# script that sources it says how the program starts by defining
#   e2e_launch FOLDER   start the program copied into FOLDER, in the
#                       background, and set e2e_pid to its process
# and then calls e2e_scenarios FOLDER.

e2e_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
e2e_face=$e2e_root/tests/e2e/face.py
e2e_root_colour='#ff00ff'
e2e_screen=(800 600)
e2e_xvfb_pid=
e2e_wm_pid=

# Starts Xvfb on the first display free from 90 on and sets DISPLAY. Another
# run may take the same number between the look and the start: then one of
# the two servers gives up, and the display is ours only when the lock file
# names our server; otherwise the next number is tried. $1: folder for logs.
# The Linux program in a folder of its own, where it writes zantu.ini beside
# itself; the folder, the program and the X server go when the script ends.
e2e_prepare_linux_program() {
  work=$(mktemp -d)
  cp "$1" "$work/zantu"
  e2e_log=$work/zantu.log
  trap 'e2e_kill_program; e2e_stop_x; rm -rf "$work"' EXIT
}

e2e_launch() {
  "$1/zantu" >>"$e2e_log" 2>&1 &
  e2e_pid=$!
}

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

# --- driving the program ---------------------------------------------------

e2e_flavour=${e2e_flavour:-program}
e2e_pid=
e2e_window=
e2e_left=
e2e_top=
e2e_checks=0

e2e_fail() {
  echo "$e2e_flavour: FAILED: $*" >&2
  [[ -n ${e2e_log:-} && -f $e2e_log ]] && tail -5 "$e2e_log" >&2
  exit 1
}

e2e_ok() {
  e2e_checks=$((e2e_checks + 1))
  echo "$e2e_flavour: ok: $*"
}

# Starts the program in FOLDER and waits for its window; e2e_left and
# e2e_top are then where its face is on the screen.
e2e_start() {
  local folder=$1 X Y WIDTH HEIGHT SCREEN
  e2e_launch "$folder"
  e2e_window=$(timeout 30 xdotool search --sync --onlyvisible --name '^zantu$' | head -1) ||
    e2e_fail "no window within 30 s"
  e2e_geometry
}

e2e_geometry() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$e2e_window")"
  e2e_left=$X
  e2e_top=$Y
  e2e_width=$WIDTH
  e2e_height=$HEIGHT
}

e2e_alive() {
  kill -0 "$e2e_pid" 2>/dev/null || e2e_fail "the program is gone"
}

# Waits until the face shows all of KEY=VALUE (see face.py); the face is
# looked at where the window is now.
e2e_expect() {
  local facts
  facts=$(/usr/bin/python3 "$e2e_face" wait "$e2e_left" "$e2e_top" --timeout 10 \
    --root "$e2e_root_colour" "$@") || e2e_fail "expected $*, the window shows: $facts"
  e2e_last_face=$facts
}

e2e_look() {
  /usr/bin/python3 "$e2e_face" look "$e2e_left" "$e2e_top" --root "$e2e_root_colour"
}

# Presses mouse BUTTON at X, Y of the window's face.
e2e_click() {
  local x=$1 y=$2 button=${3:-1}
  xdotool mousemove "$((e2e_left + x))" "$((e2e_top + y))" click "$button"
}

e2e_mode_in_file() {
  sed -n 's/^zantuProcMode=\([-0-9]*\).*/\1/p' "$1" 2>/dev/null | tr -d '\r' || true
}

# Waits until the settings file FILE holds MODE.
e2e_expect_mode_in_file() {
  local file=$1 mode=$2 _
  for _ in $(seq 200); do
    [[ $(e2e_mode_in_file "$file") == "$mode" ]] && return 0
    sleep 0.05
  done
  e2e_fail "zantu.ini holds '$(e2e_mode_in_file "$file")', not $mode"
}

# Waits for the program to end by itself and checks its exit status.
e2e_expect_exit() {
  local _ status
  for _ in $(seq 200); do
    kill -0 "$e2e_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$e2e_pid" 2>/dev/null && e2e_fail "the program still runs 10 s after $1"
  status=0
  wait "$e2e_pid" || status=$?
  ((status == 0)) || e2e_fail "the program ended with status $status after $1"
  e2e_pid=
}

# The program's window is gone and the program still runs at the end of a
# script: end it, by its id.
e2e_kill_program() {
  [[ -n $e2e_pid ]] || return 0
  kill "$e2e_pid" 2>/dev/null || true
  wait "$e2e_pid" 2>/dev/null || true
  e2e_pid=
}

# Drags from X, Y of the face by DX, DY in a few steps, as a hand would, and
# keeps the button down until the window has followed (a loaded machine may
# take its time over the press), nudging the pointer now and then so that
# fresh motion comes; then lets go.
e2e_drag() {
  local x=$((e2e_left + $1)) y=$((e2e_top + $2)) dx=$3 dy=$4 step tries
  local left=$((e2e_left + dx)) top=$((e2e_top + dy))
  xdotool mousemove "$x" "$y" sleep 0.1 mousedown 1 sleep 0.2
  for step in 1 2 3 4; do
    xdotool mousemove "$((x + dx * step / 4))" "$((y + dy * step / 4))" sleep 0.1
  done
  for tries in $(seq 100); do
    e2e_geometry
    ((e2e_left == left && e2e_top == top)) && break
    ((tries % 20 == 0)) && xdotool mousemove_relative -- 1 0 sleep 0.05 mousemove_relative -- -1 0
    sleep 0.05
  done
  xdotool sleep 0.1 mouseup 1
}

# Types TEXT into the name box, clicked first as a user would.
e2e_type_name() {
  e2e_click 150 73
  xdotool type --delay 50 "$1"
}

# Pastes TEXT into the name box from the clipboard. xclip serves the
# clipboard from the background until the X server ends.
e2e_paste_name() {
  printf '%s' "$1" | xclip -selection clipboard 2>/dev/null
  e2e_click 150 73
  xdotool key ctrl+v
}

# Clears the name box as a user would: all of it selected, then deleted.
e2e_clear_name() {
  e2e_click 150 73
  xdotool key ctrl+a BackSpace
}

# --- the scenarios, the same for every flavour -------------------------------

# Each part starts the program afresh in FOLDER, where zantu.ini lands. The
# keyboard must have a key for 'あ' (e2e_map_keys U3042).
e2e_scenarios() {
  local folder=$1 ini=$1/zantu.ini
  rm -f "$ini"
  e2e_first_run "$folder"
  e2e_class_run "$folder"
  e2e_japanese_run "$folder"
  e2e_close_run "$folder"
  e2e_odd_mode_run "$folder"
}

# No settings file: mode 2, no emblem; the window's place, size and corners;
# 'A' and the mode cycle; presses that do nothing; the move; the close mark.
e2e_first_run() {
  local folder=$1 ini=$1/zantu.ini left top before after
  e2e_start "$folder"
  ((e2e_width == 260 && e2e_height == 170)) || e2e_fail "window of ${e2e_width}x${e2e_height}"
  left=$(((e2e_screen[0] - 260) / 2))
  top=$(((e2e_screen[1] - 170) / 2))
  ((e2e_left == left && e2e_top == top)) ||
    e2e_fail "window at $e2e_left,$e2e_top, not centred at $left,$top"
  e2e_expect panel=2 emblem=-1 classlist=shown corners=ok
  [[ ! -e $ini ]] || e2e_fail "zantu.ini written at start"
  e2e_ok "260x170 centred at $left,$top, rounded corners, mode 2, no emblem, no zantu.ini"

  e2e_type_name A
  e2e_expect panel=2 emblem=0
  e2e_cover_and_uncover "$folder"
  e2e_click 30 10
  e2e_expect panel=0 emblem=5 classlist=hidden
  e2e_expect_mode_in_file "$ini" 0
  # The area's corner, and the other button: any press there switches.
  e2e_click 11 3
  e2e_expect panel=1 emblem=5 classlist=shown
  e2e_expect_mode_in_file "$ini" 1
  e2e_click 63 19 3
  e2e_expect panel=2 emblem=0 classlist=shown
  e2e_expect_mode_in_file "$ini" 2
  e2e_ok "'A': emblem 0; the title switches to 0, 1, 2 with emblems 5, 5, 0, saved each time"

  e2e_click 150 73
  xdotool key BackSpace
  e2e_expect panel=2 emblem=-1
  e2e_ok "deleting the last character removes the emblem"

  # Above the move area and right of it nothing happens.
  before=$(stat -c %.9Y "$ini")
  e2e_click 11 2
  e2e_click 258 10
  e2e_click 258 10 3
  sleep 0.5
  e2e_alive
  e2e_geometry
  ((e2e_left == left && e2e_top == top)) || e2e_fail "window moved to $e2e_left,$e2e_top"
  e2e_expect panel=2 emblem=-1
  after=$(stat -c %.9Y "$ini")
  [[ $before == "$after" ]] || e2e_fail "zantu.ini written by a press outside the areas"
  e2e_ok "presses at (11,2) and (258,10) do nothing"

  e2e_drag 252 18 40 30
  e2e_move_check "$left" "$top" 40 30
  e2e_ok "a drag from (252,18) moves the window by (+40,+30)"

  e2e_click 239 6
  e2e_expect_exit "a press at (239,6)"
  [[ $(e2e_mode_in_file "$ini") == 2 ]] || e2e_fail "zantu.ini changed at exit"
  e2e_ok "a press at (239,6) ends the program with status 0"
}

# A second copy of the program opens over the window, showing no emblem, and
# is closed: the window shows its last face again, emblem and all.
e2e_cover_and_uncover() {
  local cover=$1/cover pid=$e2e_pid window=$e2e_window
  mkdir -p "$cover"
  cp "$1"/zantu "$1"/zantu.exe "$cover/" 2>/dev/null || true
  e2e_launch "$cover"
  e2e_expect panel=2 emblem=-1
  e2e_click 239 6
  e2e_expect_exit "a press at (239,6) on the second copy"
  e2e_pid=$pid
  e2e_window=$window
  rm -rf "$cover"
  e2e_expect panel=2 emblem=0 corners=ok
  e2e_ok "covered by another window and uncovered, the window shows its last face again"
}

# Waits until the window stands DX, DY from LEFT, TOP and shows its face there.
e2e_move_check() {
  local left=$1 top=$2 dx=$3 dy=$4 _
  for _ in $(seq 100); do
    e2e_geometry
    ((e2e_left == left + dx && e2e_top == top + dy)) && break
    sleep 0.05
  done
  ((e2e_left == left + dx && e2e_top == top + dy)) ||
    e2e_fail "window at $e2e_left,$e2e_top after the drag, not $((left + dx)),$((top + dy))"
  e2e_expect corners=ok
}

# Mode 1 with 'A': the class chosen by keyboard and by mouse; in mode 0 the
# class does not count.
e2e_class_run() {
  local folder=$1 ini=$1/zantu.ini
  printf '[zantu]\r\nzantuProcMode=1\r\n' >"$ini"
  e2e_start "$folder"
  e2e_expect panel=1 emblem=-1 classlist=shown corners=ok
  e2e_type_name A
  e2e_expect panel=1 emblem=5
  # The class list follows the name box in tab order; the arrow keys step
  # through a closed list: row 5 is RAmarl.
  xdotool key Tab sleep 0.2 key --delay 50 Down Down Down Down Down
  e2e_expect panel=1 emblem=6
  xdotool key --delay 50 Up Up Up Up Up
  e2e_expect panel=1 emblem=5
  e2e_ok "mode 1, 'A': RAmarl chosen by keyboard shows emblem 6, HUmar again 5"

  # Dropped, the list shows its rows of 12 pixels under the field.
  e2e_click 200 48
  sleep 0.5
  e2e_click 170 $((58 + 5 * 12 + 7))
  e2e_expect panel=1 emblem=6
  e2e_ok "mode 1, 'A': RAmarl picked with the mouse from the dropped list shows emblem 6"

  e2e_click 30 10
  e2e_expect panel=2 classlist=shown
  e2e_click 30 10
  e2e_expect panel=0 emblem=5 classlist=hidden
  e2e_expect_mode_in_file "$ini" 0
  e2e_ok "mode 0 with RAmarl shows the emblem of HUmar, 5"
  e2e_click 239 6
  e2e_expect_exit "a press at (239,6)"
}

# 'あ', with HUmar: 7 in mode 2, 0 in mode 0. The stored mode 0 is read.
e2e_japanese_run() {
  local folder=$1 ini=$1/zantu.ini
  e2e_start "$folder"
  e2e_expect panel=0 emblem=-1 classlist=hidden corners=ok
  e2e_ok "the stored mode 0 is shown at start, class list hidden"
  e2e_type_name 'あ'
  e2e_expect panel=0 emblem=0
  e2e_clear_name
  e2e_expect panel=0 emblem=-1
  e2e_paste_name 'あ'
  e2e_expect panel=0 emblem=0
  e2e_click 30 10
  e2e_expect panel=1
  e2e_click 30 10
  e2e_expect panel=2 emblem=7
  e2e_expect_mode_in_file "$ini" 2
  e2e_click 30 10
  e2e_expect panel=0 emblem=0
  e2e_ok "'あ' typed, and pasted: emblem 0 in mode 0, 7 in mode 2 with HUmar"
  e2e_click 239 6
  e2e_expect_exit "a press at (239,6)"
}

# The close area's far corner, straight after the start.
e2e_close_run() {
  local folder=$1
  e2e_start "$folder"
  e2e_expect panel=0 emblem=-1
  e2e_click 251 18
  e2e_expect_exit "a press at (251,18)"
  e2e_ok "a press at (251,18) on a fresh start ends the program with status 0"
}

# A mode no calculator knows: no panel is laid down, so the face keeps what
# the window's creation drew (the name box emptied there redraws in mode 0,
# before the mode is read); the class list shown; typing shows no emblem;
# and a press on the title writes the same mode back.
e2e_odd_mode_run() {
  local folder=$1 ini=$1/zantu.ini face
  printf '[zantu]\r\nzantuProcMode=07\r\n' >"$ini"
  e2e_start "$folder"
  e2e_expect classlist=shown
  # The pointer rests in the name box before the face is taken, so that no
  # hover light differs between the two looks.
  e2e_click 150 73
  sleep 0.3
  e2e_expect classlist=shown
  face=${e2e_last_face##*rest=}
  xdotool type --delay 50 A
  sleep 0.5
  e2e_alive
  e2e_expect classlist=shown "rest=$face"
  # A value the same as the stored one is not written again: the file
  # holds it as 07, which reads as 7 and is rewritten as 7.
  e2e_click 30 10
  e2e_expect_mode_in_file "$ini" 7
  e2e_alive
  e2e_expect classlist=shown "rest=$face"
  e2e_ok "stored mode 7: class list shown, typing and the title change nothing on the face (${e2e_last_face%% emblem*}), the title writes 7 back"
  e2e_click 239 6
  e2e_expect_exit "a press at (239,6)"
}

# Under a window manager: the window at its place, and the move.
e2e_wm_run() {
  local folder=$1 left top
  e2e_start "$folder"
  e2e_expect panel=0 emblem=-1
  left=$(((e2e_screen[0] - 260) / 2))
  top=$(((e2e_screen[1] - 170) / 2))
  ((e2e_left == left && e2e_top == top)) ||
    e2e_fail "window at $e2e_left,$e2e_top under a window manager, not centred at $left,$top"
  e2e_drag 252 18 40 30
  e2e_move_check "$left" "$top" 40 30
  e2e_ok "under a window manager, centred at $left,$top, a drag from (252,18) moves the window by (+40,+30)"
  e2e_click 239 6
  e2e_expect_exit "a press at (239,6)"
}
