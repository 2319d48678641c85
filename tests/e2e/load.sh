#!/usr/bin/env bash
# The real program under load in a real X server: a long name typed, the
# mode switched as fast as the events come, the class changed, and then a
# steady stream of such events while its memory is sampled. It must stay
# alive and answer, and its resident memory must stay flat.
#
#   tests/e2e/load.sh [build dir, build/linux] [seconds of steady load, 60]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/linux}
seconds=${2:-60}
# Slack for the allocator: with nothing leaking the resident size still
# drifts by up to about 350 kB within a minute, up and down, as the heap's
# free blocks move. A leak of a few hundred bytes per event (an undo history
# that is never cut, say) grows past it within the run.
margin_kb=${ZANTU_RSS_MARGIN_KB:-384}

program=$build/ui/zantu
source tests/e2e/scenarios.sh
e2e_begin load "$program"

# The program writes zantu.ini beside itself: a copy in a folder of its own.
# glibc keeps freed memory up to its trim threshold, and raises that after a
# large block is freed (the long name's text layout): with the thresholds
# fixed the resident size follows what the program holds, not what the
# allocator kept.
e2e_portable_program "$program" env MALLOC_TRIM_THRESHOLD_=131072 MALLOC_MMAP_THRESHOLD_=131072
e2e_start_x
e2e_settings
e2e_start

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$e2e_pid/status"; }

# Points on the face of the window, in screen pixels.
name_box=($((e2e_left + 150)) $((e2e_top + 73)))
mode_area=($((e2e_left + 30)) $((e2e_top + 10)))

# Every press on the mode area steps the mode (2, 0, 1, 2, ... from a start
# without zantu.ini) and saves it, so the mode the presses sent so far lead
# to is known. Answers: after one more press the file comes to hold that
# mode. (A mode read just before the press is no mark: when the program is
# behind, that stale mode comes round again as the last one.)
presses=0
press_mode() {
  xdotool mousemove "${mode_area[@]}" click --repeat "$1" --delay "${2:-1}" 1
  presses=$((presses + $1))
}
answers() {
  press_mode 1
  local expected=$(((2 + presses) % 3))
  e2e_until 20 '[[ $(e2e_mode_in_file) == "$expected" ]]' ||
    e2e_fail "no answer to a press on the mode area within 20 s (mode $(e2e_mode_in_file), not $expected)," \
      "asked at line ${BASH_LINENO[0]}"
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
press_mode 300 2
xdotool mousemove "${name_box[@]}" click 1 key --delay 1 Tab Down Down Down shift+Tab
e2e_alive
answers

# A steady stream of events: typing, deleting, switching, stepping the class.
burst() {
  xdotool mousemove "${name_box[@]}" click 1 type --delay 1 "Name" \
    key --delay 1 BackSpace BackSpace BackSpace BackSpace
  press_mode 3 5
  xdotool mousemove "${name_box[@]}" click 1 key --delay 1 Tab Down shift+Tab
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

# The median of the first third of the samples against that of the last:
# a leak grows from one to the other; a single step (a cache filled once,
# the allocator's own slack) moves a median little.
third_median() {
  local count=$((${#samples[@]} / 3))
  printf '%s\n' "${samples[@]:$1*count:count}" | sort -n | sed -n "$(((count + 1) / 2))p"
}
((${#samples[@]} >= 6)) || e2e_fail "only ${#samples[@]} memory samples: the program answers too slowly"
first=$(third_median 0)
last=$(third_median 2)
peak=$(printf '%s\n' "${samples[@]}" | sort -n | tail -1)
echo "load: resident memory after warm-up ${first} kB, at the end ${last} kB (medians of the first and last" \
  "third), peak ${peak} kB, ${#samples[@]} samples over $((seconds - warm_up)) s;" \
  "${bursts} bursts of 17 events each"
((last <= first + margin_kb)) || e2e_fail "memory grows: ${first} kB -> ${last} kB"
echo "load: the program stayed alive and answering"
