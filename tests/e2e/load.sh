#!/usr/bin/env bash
# The real program under load in a real X server: a long name typed, the
# mode switched as fast as the events come, the class changed, and then a
# steady stream of such events while its memory is sampled. It must stay
# alive and answer, and its resident memory must stay flat.
#
#   tests/e2e/load.sh [build dir, build/linux] [seconds of steady load, 40]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/linux}
seconds=${2:-40}
# Some slack for the allocator and the X connection's buffers; a leak of even
# a few hundred bytes per event (an undo history that is never cut, say)
# grows past it within the run.
margin_kb=${ZANTU_RSS_MARGIN_KB:-256}

program=$build/ui/zantu
source tests/e2e/scenarios.sh
e2e_begin load "$program"

# The program writes zantu.ini beside itself: a copy in a folder of its own.
e2e_portable_program "$program"
e2e_start_x
e2e_settings
e2e_start

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$e2e_pid/status"; }

# Points on the face of the window, in screen pixels.
name_box=($((e2e_left + 150)) $((e2e_top + 73)))
mode_area=($((e2e_left + 30)) $((e2e_top + 10)))

# Answers: a press on the mode area is saved within a few seconds.
answers() {
  local before after
  before=$(e2e_mode_in_file)
  xdotool mousemove "${mode_area[@]}" click 1
  e2e_until 5 'after=$(e2e_mode_in_file); [[ -n $after && $after != "$before" ]]' ||
    e2e_fail "no answer to a press on the mode area (mode stays ${before:-unset}), asked at line ${BASH_LINENO[0]}"
}

xdotool mousemove "${name_box[@]}" click 1
answers

# A long name, typed into the box key by key.
long_name=$(head -c 3000 /dev/zero | tr '\0' 'a' | sed 's/aaaa/Sao~/g')
xdotool mousemove "${name_box[@]}" click 1 type --delay 0 "$long_name"
e2e_alive
answers

# The mode switched as fast as the events come, the class stepped on in
# between (in modes 1 and 2 the list follows the name box in tab order).
xdotool mousemove "${mode_area[@]}" click --repeat 300 --delay 2 1
xdotool mousemove "${name_box[@]}" click 1 key --delay 1 Tab Down Down Down shift+Tab
e2e_alive
answers

# A steady stream of events: typing, deleting, switching, stepping the class.
burst() {
  xdotool mousemove "${name_box[@]}" click 1 type --delay 1 "Name" \
    key --delay 1 BackSpace BackSpace BackSpace BackSpace \
    mousemove "${mode_area[@]}" click --repeat 3 --delay 5 1 \
    mousemove "${name_box[@]}" click 1 key --delay 1 Tab Down shift+Tab
}
warm_up=$((seconds / 4))
start=$SECONDS
samples=()
bursts=0
# Each burst is answered before the next and the memory read then, so a
# starved program (the machine busy with other work) is measured with its
# events handled, not with a backlog of them queued in its X connection.
while ((SECONDS - start < seconds)); do
  burst
  bursts=$((bursts + 1))
  e2e_alive
  answers
  ((SECONDS - start >= warm_up)) && samples+=("$(rss_kb)")
done
e2e_alive

first=${samples[0]}
last=${samples[-1]}
peak=$(printf '%s\n' "${samples[@]}" | sort -n | tail -1)
echo "load: resident memory after warm-up ${first} kB, at the end ${last} kB," \
  "peak ${peak} kB, ${#samples[@]} samples over $((seconds - warm_up)) s;" \
  "${bursts} bursts of 17 events each"
((last <= first + margin_kb)) || e2e_fail "memory grows: ${first} kB -> ${last} kB"
echo "load: the program stayed alive and answering"
