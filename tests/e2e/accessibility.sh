#!/usr/bin/env bash
# The Linux program as a screen reader sees it: in a D-Bus session of its
# own, whose accessibility bus (AT-SPI) is started on demand, in an X server
# of its own, read by accessibility_linux.py.
#
#   tests/e2e/accessibility.sh [path to zantu, build/linux/ui/zantu]
set -euo pipefail
cd "$(dirname "$0")/../.."
program=${1:-build/linux/ui/zantu}
source tests/e2e/lib.sh
e2e_begin accessibility "$program"
work=$e2e_work
cp "$program" "$work/zantu"

e2e_start_xvfb "$work"
# The session's bus, the accessibility bus and its registry all end with
# the session.
dbus-run-session -- /usr/bin/python3 tests/e2e/accessibility_linux.py "$work/zantu" "$work" ||
  { tail -5 "$work/zantu.log" >&2; exit 1; }
