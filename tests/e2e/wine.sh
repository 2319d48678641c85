#!/usr/bin/env bash
# The Windows program under Wine in a real X server, driven with xdotool as
# a user would, through the same scenarios as the Linux program.
#
#   tests/e2e/wine.sh [path to zantu.exe, build/win64/ui/zantu.exe]
#
# A 64-bit zantu.exe runs with Wine's 64-bit loader; a 32-bit one needs a
# machine that runs 32-bit code.
set -euo pipefail
cd "$(dirname "$0")/../.."
program=${1:-build/win64/ui/zantu.exe}
[[ -f $program ]] || { echo "no program at $program" >&2; exit 1; }

e2e_flavour=wine
source tests/e2e/lib.sh

work=$(mktemp -d)
cp "$program" "$work/zantu.exe"
e2e_log=$work/zantu.log
# A prefix of our own: its wineserver and desktop process belong to this X
# server, not to one that another run started on its own display. One run
# at a time uses it: a second one at once needs ZANTU_E2E_WINEPREFIX.
export WINEPREFIX=${ZANTU_E2E_WINEPREFIX:-$PWD/build/e2e-wineprefix}

cleanup() {
  e2e_kill_program
  [[ -n ${ZANTU_WINE64:-} ]] && { timeout 20 wineserver -k 2>/dev/null || true; }
  e2e_stop_x
  rm -rf "$work"
}
trap cleanup EXIT

# The loader for the program's machine: 0x8664 in the PE header is x86-64.
machine=$(/usr/bin/python3 -c '
import struct, sys
data = open(sys.argv[1], "rb").read(4096)
(pe,) = struct.unpack_from("<I", data, 0x3C)
print(hex(struct.unpack_from("<H", data, pe + 4)[0]))' "$program")
loader=/usr/lib/wine/wine64
if [[ $machine != 0x8664 ]]; then
  loader=/usr/lib/wine/wine
  "$loader" --version >/dev/null 2>&1 || {
    echo "wine: $program is 32-bit and this machine runs no 32-bit code" >&2
    exit 1
  }
fi

e2e_launch() {
  "$loader" "$1/zantu.exe" >>"$e2e_log" 2>&1 &
  e2e_pid=$!
}

e2e_start_xvfb "$work"
e2e_paint_root
e2e_map_keys U3042
# A wineserver left over from a run that was cut short knows another display.
timeout 20 wineserver -k 2>/dev/null || true
source scripts/wine-env.sh
e2e_scenarios "$work"

e2e_start_wm "$work"
e2e_wm_run "$work"
echo "wine: all $e2e_checks checks passed"
