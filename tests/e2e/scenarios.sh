# shellcheck shell=bash
# Sourced by the scripts that drive zantu in a real X server as a user
# would, through the same scenarios whatever the program and its platform.
#
# The script that sources it is the launcher. It begins the run and starts
# the X server (lib.sh) and says how the program runs by setting
#   e2e_ini      the settings file the program reads and writes
#   e2e_log      a file for the program's output
#   e2e_launch   a function that starts the program in the background and
#                sets e2e_pid to its process
# (e2e_portable_program sets the first two for a program that keeps zantu.ini
# beside itself, and the e2e_launch below starts it), then calls
# e2e_scenarios. Each scenario writes the settings it starts from, or removes
# them.

# shellcheck source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_face=$e2e_root/tests/e2e/face.py
e2e_ini=
e2e_log=

# A program that keeps zantu.ini beside itself, copied into the run's folder
# (e2e_work), and started by the command RUNNER... followed by the copy:
#   e2e_portable_program PROGRAM [RUNNER...]
e2e_portable_program() {
  local program=$1
  shift
  e2e_program=$e2e_work/$(basename "$program")
  cp "$program" "$e2e_program"
  e2e_ini=$e2e_work/zantu.ini
  e2e_log=$e2e_work/zantu.log
  e2e_runner=("$@")
}

e2e_launch() {
  "${e2e_runner[@]}" "$e2e_program" >>"$e2e_log" 2>&1 &
  e2e_pid=$!
}

# The settings a scenario starts from: MODE as the stored mode, as written
# by hand (CRLF, as Windows writes it), or none at all without MODE.
e2e_settings() {
  if (($# == 0)); then
    rm -f "$e2e_ini"
  else
    mkdir -p "$(dirname "$e2e_ini")"
    printf '[zantu]\r\nzantuProcMode=%s\r\n' "$1" >"$e2e_ini"
  fi
}

# --- driving the program ---------------------------------------------------

e2e_window=
e2e_left=
e2e_top=
e2e_checks=0
# Device pixels for each pixel of the window: the desktop's scale. Places on
# the face are given in the window's own pixels; e2e_left and e2e_top, where
# the face is on the screen, in device pixels.
e2e_scale=1
# Under sway, device pixels for each of the layout's, in which sway places
# windows and the pointer: the output's scale.
e2e_output_scale=1
e2e_sway_py=$e2e_root/tests/e2e/sway.py

# --- the pointer and the keyboard, in X or under sway ------------------------

# Puts the pointer at X, Y of the screen.
e2e_pointer_to() {
  if [[ $E2E_BACKEND == wayland ]]; then
    swaymsg seat - cursor set "$(($1 / e2e_output_scale))" "$(($2 / e2e_output_scale))" >/dev/null
  else
    xdotool mousemove "$1" "$2"
  fi
}

# Moves the pointer by DX, DY as a hand would: under sway through a pointer
# of our own, since swaymsg only puts the cursor somewhere, without the
# motion that the compositor's move of a window follows.
e2e_pointer_by() {
  if [[ $E2E_BACKEND == wayland ]]; then
    "$e2e_work/virtual_input" move "$1" "$2"
  else
    xdotool mousemove_relative -- "$1" "$2"
  fi
}

# e2e_button down|up [BUTTON]: 1 left, 3 right.
e2e_button() {
  local button=${2:-1}
  if [[ $E2E_BACKEND == wayland ]]; then
    swaymsg seat - cursor "$([[ $1 == down ]] && echo press || echo release)" "button$button" >/dev/null
  else
    xdotool "mouse$1" "$button"
  fi
}

# Presses KEYS one after the other, named as xdotool names them ("Tab",
# "shift+Home"). wtype brings a keyboard of its own each time, with a keymap of
# its own: a key sent at once may be read with the keymap before.
e2e_keys() {
  local key
  if [[ $E2E_BACKEND != wayland ]]; then
    xdotool key --delay 50 "$@"
    return
  fi
  local args=(-s 200)
  local key modifier modifiers
  for key; do
    IFS=+ read -r -a modifiers <<<"$key"
    key=${modifiers[-1]}
    unset 'modifiers[-1]'
    for modifier in "${modifiers[@]}"; do args+=(-M "$modifier"); done
    args+=(-k "$key")
    for modifier in "${modifiers[@]}"; do args+=(-m "$modifier"); done
    args+=(-s 50)
  done
  wtype "${args[@]}"
}

e2e_type() {
  if [[ $E2E_BACKEND == wayland ]]; then
    LC_ALL=C.UTF-8 wtype -s 200 -d 50 "$1"
  else
    xdotool type --delay 50 "$1"
  fi
}

# Offers TEXT on the clipboard. xclip and wl-copy serve it from the
# background until the display ends.
e2e_clipboard() {
  if [[ $E2E_BACKEND == wayland ]]; then
    printf '%s' "$1" | wl-copy 2>/dev/null
  else
    printf '%s' "$1" | xclip -selection clipboard 2>/dev/null
  fi
}

e2e_fail() {
  echo "$e2e_flavour: FAILED: $*" >&2
  [[ -n ${e2e_log:-} && -f $e2e_log ]] && tail -5 "$e2e_log" >&2
  exit 1
}

# Crash and debugger windows (Wine's "Program Error", winedbg) on the
# screen: none may appear during a run.
e2e_error_windows() {
  local window
  if [[ $E2E_BACKEND == wayland ]]; then
    /usr/bin/python3 "$e2e_sway_py" names | grep -iE 'program error|winedbg|debugger' || true
    return
  fi
  for window in $(xdotool search --onlyvisible --name 'program error|winedbg|debugger'); do
    printf '"%s" ' "$(xdotool getwindowname "$window")"
  done
}

e2e_ok() {
  local errors
  errors=$(e2e_error_windows)
  [[ -z $errors ]] || e2e_fail "an error window is on the screen: $errors"
  e2e_checks=$((e2e_checks + 1))
  echo "$e2e_flavour: ok: $*"
}

# The run's last line: all its checks passed (TEXT: what ran, in brackets).
e2e_passed() {
  echo "$e2e_flavour: all $e2e_checks checks passed${1:+ ($1)}"
}

# Starts the program and waits for its window; e2e_left and e2e_top are
# then where its face is on the screen.
e2e_start() {
  e2e_launch
  if [[ $E2E_BACKEND == wayland ]]; then
    e2e_window=$e2e_pid
    e2e_until 30 '[[ -n $(/usr/bin/python3 "$e2e_sway_py" window zantu) ]]' ||
      e2e_fail "no window within 30 s"
  else
    e2e_window=$(e2e_wait_windows 1 | head -1) || e2e_fail "no window within 30 s"
  fi
  [[ -n $e2e_window ]] || e2e_fail "no window within 30 s"
  e2e_geometry
  [[ -n $e2e_left ]] || e2e_fail "no window within 30 s"
}

# Waits (up to 30 s) until COUNT windows named zantu are on the screen and
# prints them. xdotool gives up with an X error when a window it looks at
# goes away meanwhile, as some of Wine's do at a program's start: it then
# looks again.
e2e_wait_windows() {
  local count=$1 deadline=$((SECONDS + 30)) windows
  while [[ $E2E_BACKEND == wayland ]] && ((SECONDS < deadline)); do
    windows=$(/usr/bin/python3 "$e2e_sway_py" names | grep -c '^zantu$') || true
    ((windows >= count)) && return 0
    sleep 0.1
  done
  [[ $E2E_BACKEND == wayland ]] && return 1
  while ((SECONDS < deadline)); do
    windows=$(timeout $((deadline - SECONDS)) xdotool search --sync --onlyvisible --name '^zantu$' \
      2>/dev/null) || true
    if (($(wc -w <<<"$windows") >= count)); then
      echo "$windows"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Where the window is and its size, in device pixels. Under sway, the
# newest window titled zantu: a second copy of the program opens over the
# first, and once it is closed the first is the newest again; e2e_shell then
# says whether it is a Wayland window (xdg_shell) or an X one (xwayland).
e2e_geometry() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  if [[ $E2E_BACKEND == wayland ]]; then
    read -r X Y WIDTH HEIGHT e2e_shell < <(/usr/bin/python3 "$e2e_sway_py" window zantu)
  else
    eval "$(xdotool getwindowgeometry --shell "$e2e_window")"
  fi
  if [[ $E2E_BACKEND == wayland && -n $X ]]; then
    X=$((X * e2e_output_scale)) Y=$((Y * e2e_output_scale))
    WIDTH=$((WIDTH * e2e_output_scale)) HEIGHT=$((HEIGHT * e2e_output_scale))
  fi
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
    --root "$e2e_root_colour" --scale "$e2e_scale" "$@") ||
    e2e_fail "expected $*, the window shows: $facts"
  e2e_last_face=$facts
}

# Presses mouse BUTTON at X, Y of the window's face: at a magnified
# window's doubled place, in the middle of the pixel's block.
e2e_click() {
  local x=$1 y=$2 button=${3:-1}
  e2e_pointer_to "$((e2e_left + x * e2e_scale + e2e_scale / 2))" \
    "$((e2e_top + y * e2e_scale + e2e_scale / 2))"
  e2e_button down "$button"
  e2e_button up "$button"
  # sway draws the pointer into what the screen shows: it rests off the
  # face, in the screen's far corner.
  if [[ $E2E_BACKEND == wayland ]]; then
    e2e_pointer_to "$((e2e_screen[0] - 1))" "$((e2e_screen[1] - 1))"
  fi
}

e2e_mode_in_file() {
  [[ -f $e2e_ini ]] || return 0
  sed -n 's/^zantuProcMode=\([-0-9]*\).*/\1/p' "$e2e_ini" | tr -d '\r'
}

# Waits until the settings file holds MODE.
e2e_expect_mode_in_file() {
  local mode=$1
  e2e_until 10 '[[ $(e2e_mode_in_file) == "$mode" ]]' ||
    e2e_fail "$e2e_ini holds '$(e2e_mode_in_file)', not $mode"
}

# Waits for the program to end by itself and checks its exit status.
e2e_expect_exit() {
  local status=0
  e2e_until 10 '! kill -0 "$e2e_pid" 2>/dev/null' || e2e_fail "the program still runs 10 s after $1"
  wait "$e2e_pid" || status=$?
  ((status == 0)) || e2e_fail "the program ended with status $status after $1"
  e2e_pid=
}

# Drags from X, Y of the face by DX, DY in a few steps, as a hand would, and
# keeps the button down until the window has followed (a loaded machine may
# take its time over the press), nudging the pointer now and then so that
# fresh motion comes; then lets go.
e2e_drag() {
  local x=$((e2e_left + $1)) y=$((e2e_top + $2)) dx=$3 dy=$4 step tries
  local left=$((e2e_left + dx)) top=$((e2e_top + dy))
  e2e_pointer_to "$x" "$y"
  sleep 0.1
  e2e_button down
  sleep 0.2
  for step in 1 2 3 4; do
    e2e_pointer_by "$((dx * step / 4 - dx * (step - 1) / 4))" "$((dy * step / 4 - dy * (step - 1) / 4))"
    sleep 0.1
  done
  for tries in $(seq 100); do
    e2e_geometry
    ((e2e_left == left && e2e_top == top)) && break
    if ((tries % 20 == 0)); then
      e2e_pointer_by 1 0
      sleep 0.05
      e2e_pointer_by -1 0
    fi
    sleep 0.05
  done
  sleep 0.1
  e2e_button up
}

# Types TEXT into the name box, clicked first as a user would.
e2e_type_name() {
  e2e_click 150 73
  e2e_type "$1"
}

# Pastes TEXT into the name box from the clipboard. xclip serves the
# clipboard from the background until the X server ends.
e2e_paste_name() {
  e2e_clipboard "$1"
  e2e_click 150 73
  e2e_keys ctrl+v
}

# Clears the name box as a user would: all of it selected, then deleted.
# (From the end back to the start: Wine's edit box takes no Ctrl+A.)
e2e_clear_name() {
  e2e_click 150 73
  e2e_keys End shift+Home BackSpace
}

# --- the scenarios, the same for every flavour -------------------------------

# Each part starts the program afresh. The keyboard must have a key for 'あ'
# (e2e_map_keys U3042).
e2e_scenarios() {
  e2e_first_run
  e2e_class_run
  e2e_japanese_run
  e2e_close_run
  e2e_odd_mode_run
}

# No settings file: mode 2, no emblem; the window's place, size and corners;
# 'A' and the mode cycle; presses that do nothing; the move; the close mark.
e2e_first_run() {
  local left top before after
  e2e_settings
  e2e_start
  ((e2e_width == 260 && e2e_height == 170)) || e2e_fail "window of ${e2e_width}x${e2e_height}"
  left=$(((e2e_screen[0] - 260) / 2))
  top=$(((e2e_screen[1] - 170) / 2))
  ((e2e_left == left && e2e_top == top)) ||
    e2e_fail "window at $e2e_left,$e2e_top, not centred at $left,$top"
  e2e_expect panel=2 emblem=-1 classlist=shown corners=ok
  [[ ! -e $e2e_ini ]] || e2e_fail "zantu.ini written at start"
  e2e_ok "260x170 centred at $left,$top, rounded corners, mode 2, no emblem, no zantu.ini"

  e2e_type_name A
  e2e_expect panel=2 emblem=0
  e2e_cover_and_uncover
  e2e_click 30 10
  e2e_expect panel=0 emblem=5 classlist=hidden
  e2e_expect_mode_in_file 0
  # The area's corner, and the other button: any press there switches.
  e2e_click 11 3
  e2e_expect panel=1 emblem=5 classlist=shown
  e2e_expect_mode_in_file 1
  e2e_click 63 19 3
  e2e_expect panel=2 emblem=0 classlist=shown
  e2e_expect_mode_in_file 2
  e2e_ok "'A': emblem 0; the title switches to 0, 1, 2 with emblems 5, 5, 0, saved each time"

  e2e_click 150 73
  e2e_keys BackSpace
  e2e_expect panel=2 emblem=-1
  e2e_ok "deleting the last character removes the emblem"

  # Above the move area and right of it nothing happens.
  before=$(stat -c %.9Y "$e2e_ini")
  e2e_click 11 2
  e2e_click 258 10
  e2e_click 258 10 3
  # A key typed after the presses is handled after them: once its emblem
  # shows, whatever the presses did is on the face.
  e2e_type A
  e2e_expect panel=2 emblem=0
  e2e_keys BackSpace
  e2e_expect panel=2 emblem=-1
  e2e_alive
  e2e_geometry
  ((e2e_left == left && e2e_top == top)) || e2e_fail "window moved to $e2e_left,$e2e_top"
  after=$(stat -c %.9Y "$e2e_ini")
  [[ $before == "$after" ]] || e2e_fail "zantu.ini written by a press outside the areas"
  e2e_ok "presses at (11,2) and (258,10) do nothing"

  e2e_drag 252 18 40 30
  e2e_move_check "$left" "$top" 40 30
  e2e_ok "a drag from (252,18) moves the window by (+40,+30)"

  e2e_click 239 6
  e2e_expect_exit "a press at (239,6)"
  [[ $(e2e_mode_in_file) == 2 ]] || e2e_fail "zantu.ini changed at exit"
  e2e_ok "a press at (239,6) ends the program with status 0"
}

# A second copy of the program opens over the window, showing no emblem, and
# is closed: the window shows its last face again, emblem and all.
e2e_cover_and_uncover() {
  local pid=$e2e_pid window=$e2e_window
  e2e_launch
  e2e_wait_windows 2 >/dev/null || e2e_fail "no second window within 30 s"
  e2e_expect panel=2 emblem=-1
  e2e_click 239 6
  e2e_expect_exit "a press at (239,6) on the second copy"
  e2e_pid=$pid
  e2e_window=$window
  e2e_expect panel=2 emblem=0 corners=ok
  e2e_ok "covered by another window and uncovered, the window shows its last face again"
}

# Waits until the window stands DX, DY from LEFT, TOP and shows its face there.
e2e_move_check() {
  local left=$1 top=$2 dx=$3 dy=$4
  e2e_until 5 'e2e_geometry; ((e2e_left == left + dx && e2e_top == top + dy))' ||
    e2e_fail "window at $e2e_left,$e2e_top after the drag, not $((left + dx)),$((top + dy))"
  e2e_expect corners=ok
}

# Mode 1 with 'A': the class chosen by keyboard and by mouse; in mode 0 the
# class does not count.
e2e_class_run() {
  e2e_settings 1
  e2e_start
  e2e_expect panel=1 emblem=-1 classlist=shown corners=ok
  e2e_type_name A
  e2e_expect panel=1 emblem=5
  # The class list follows the name box in tab order; the arrow keys step
  # through a closed list: row 5 is RAmarl.
  e2e_keys Tab
  e2e_keys Down Down Down Down Down
  e2e_expect panel=1 emblem=6
  e2e_keys Up Up Up Up Up
  e2e_expect panel=1 emblem=5
  e2e_ok "mode 1, 'A': RAmarl chosen by keyboard shows emblem 6, HUmar again 5"

  # Dropped, the list shows its rows of 12 pixels under the field.
  e2e_click 200 48
  # The dropped list covers part of the emblem.
  e2e_expect emblem=?
  e2e_click 170 $((58 + 5 * 12 + 7))
  e2e_expect panel=1 emblem=6
  e2e_ok "mode 1, 'A': RAmarl picked with the mouse from the dropped list shows emblem 6"

  e2e_click 30 10
  e2e_expect panel=2 classlist=shown
  e2e_click 30 10
  e2e_expect panel=0 emblem=5 classlist=hidden
  e2e_expect_mode_in_file 0
  e2e_ok "mode 0 with RAmarl shows the emblem of HUmar, 5"
  e2e_click 239 6
  e2e_expect_exit "a press at (239,6)"
}

# 'あ', with HUmar: 7 in mode 2, 0 in mode 0. The stored mode 0 is read.
e2e_japanese_run() {
  e2e_settings 0
  e2e_start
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
  e2e_expect_mode_in_file 2
  e2e_click 30 10
  e2e_expect panel=0 emblem=0
  e2e_ok "'あ' typed, and pasted: emblem 0 in mode 0, 7 in mode 2 with HUmar"
  e2e_click 239 6
  e2e_expect_exit "a press at (239,6)"
}

# The close area's far corner, straight after the start.
e2e_close_run() {
  e2e_settings 0
  e2e_start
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
  local face
  e2e_settings 07
  # The pointer rests off the window while the face is first taken, and
  # on the title for the second look: no control is lit by it either time.
  e2e_pointer_to "$((e2e_screen[0] - 1))" "$((e2e_screen[1] - 1))"
  e2e_start
  e2e_expect classlist=shown
  face=${e2e_last_face##*rest=}
  # The name box has the focus from the start. Typing is checked together
  # with the title press after it, which is handled after the keys.
  e2e_type A
  # A value the same as the stored one is not written again: the file
  # holds it as 07, which reads as 7 and is rewritten as 7.
  e2e_click 30 10
  e2e_expect_mode_in_file 7
  e2e_alive
  e2e_expect classlist=shown "rest=$face"
  e2e_ok "stored mode 7: class list shown, typing and the title change nothing on the face (${e2e_last_face%% emblem*}), the title writes 7 back"
  e2e_click 239 6
  e2e_expect_exit "a press at (239,6)"
}

# Under a window manager: the window at its place, and the move.
e2e_wm_run() {
  local left top
  e2e_settings 0
  e2e_start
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
