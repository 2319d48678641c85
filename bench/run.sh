#!/usr/bin/env bash
# Builds and runs every benchmark beside its floor, prints one table and
# writes bench/results.json. Not part of CI: run it by hand on a quiet
# machine, after scripts/install-deps.sh.
#
#   bench/run.sh            everything
#   RUNS=40 bench/run.sh    more start-up runs (default 21)
#   bench/run.sh calc_bench keystroke_bench
#                           only these micro-benchmarks; every other row is
#                           kept as bench/results.json has it
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
runs=${RUNS:-21}
python=/usr/bin/python3
work=$(mktemp -d)
jobs=$(nproc)

# The logs go with the rest of $work at the end, unless a step failed.
kept_logs=no
cleanup() {
  if [[ $kept_logs == yes ]]; then
    echo "the logs are kept in $work" >&2
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT
# Runs a step with its output added to LOG; when it fails, shows the end of
# the log and stops: logged LOG COMMAND...
logged() {
  local log=$1 status=0
  shift
  "$@" >>"$log" 2>&1 || status=$?
  ((status == 0)) && return
  kept_logs=yes
  echo "failed (status $status): $*" >&2
  echo "--- the end of $log:" >&2
  tail -n 40 "$log" >&2
  exit "$status"
}

# --- build -----------------------------------------------------------------
echo "building..." >&2
logged "$work/build.log" cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DZANTU_BENCH=ON \
  -DZANTU_BUILD_TESTS=OFF
bin=build/bench/bench

# --- micro-benchmarks: medians of their repetitions --------------------------
bench_args=(--benchmark_report_aggregates_only=true --benchmark_format=json)
# The keystroke and its floors take turns at random, repetition by
# repetition, in one process.
declare -A bench_own_args=(
  [calc_bench]="--benchmark_repetitions=5"
  [keystroke_bench]="--benchmark_repetitions=15 --benchmark_enable_random_interleaving=true"
)
micro() {
  local b
  for b in "$@"; do
    echo "running $b..." >&2
    # shellcheck disable=SC2086 # the options are words
    logged "$work/$b.log" env QT_QPA_PLATFORM=offscreen "$bin/$b" "${bench_args[@]}" \
      ${bench_own_args[$b]} --benchmark_out="$work/$b.json"
  done
}

if (($#)); then
  report_args=()
  for b in "$@"; do
    case $b in
      calc_bench) report_args+=(--calc "$work/$b.json") ;;
      keystroke_bench) report_args+=(--keystroke "$work/$b.json") ;;
      *)
        echo "no micro-benchmark $b (calc_bench, keystroke_bench)" >&2
        exit 2
        ;;
    esac
  done
  logged "$work/build.log" cmake --build build/bench -j"$jobs" --target "$@"
  micro "$@"
  runs=$("$python" -c 'import json; print(json.load(open("bench/results.json"))["runs"])')
  "$python" bench/report.py "${report_args[@]}" --previous bench/results.json --runs "$runs" \
    --out bench/results.json
  exit
fi

logged "$work/build.log" cmake --build build/bench -j"$jobs"
# The shipped 32-bit zantu.exe and the 64-bit build of the same sources, each
# beside a bare window built for the same machine.
for bits in 32 64; do
  logged "$work/build.log" cmake --preset "bench-win$bits"
  logged "$work/build.log" cmake --build "build/bench-win$bits" -j"$jobs" --target zantu floor_win32
done

micro calc_bench keystroke_bench

# --- whole programs in Xvfb ---------------------------------------------------
# shellcheck source=../tests/e2e/lib.sh
source tests/e2e/lib.sh
finish() {
  [[ -n ${WINEPREFIX:-} ]] && zantu_wine_end >/dev/null 2>&1 || true
  e2e_stop_x
  cleanup
}
trap finish EXIT
e2e_start_xvfb "$work"

# The program from a folder of its own, with no settings file: it opens in
# its default mode, and the watcher waits for that panel's pixels.
mkdir -p "$work/linux"
cp build/bench/ui/zantu "$work/linux/"
probes=$("$python" - <<'PY'
from PIL import Image
skin = Image.open("assets/skin.bmp").convert("RGB")
mode = 2  # the mode the program opens in without a settings file
for x, y in [(20, 40), (130, 30), (30, 120), (240, 150)]:
    print("%d,%d=%02x%02x%02x" % ((x, y) + skin.getpixel((x, y + 170 * mode))))
PY
)
read -r -a program_probes <<<"$(echo $probes)"
floor_probes=(20,40=2a6f3c 130,30=2a6f3c 30,120=2a6f3c 240,150=2a6f3c)

# One start of one contender: NAME OUTPUT ROUND PROBES... -- PROGRAM...
# Round 0 only warms up (page cache, Wine's prefix) and is not kept.
once() {
  local name=$1 out=$2 round=$3 line
  shift 3
  line=$(timeout 120 "$bin/first_paint" 260x170 "$@") || {
    echo "$name: no first paint" >&2
    kept_logs=yes
    exit 1
  }
  ((round == 0)) || echo "$name $line" >>"$out"
}

# The contenders take turns, so that whatever else the machine does falls
# on all of them alike.
echo "start-up in Xvfb, $runs runs each..." >&2
for round in $(seq 0 "$runs"); do
  once zantu "$work/linux.txt" "$round" "${program_probes[@]}" -- "$work/linux/zantu"
  once qt_controls "$work/linux.txt" "$round" "${floor_probes[@]}" -- "$bin/floor_qt" controls
  once qt "$work/linux.txt" "$round" "${floor_probes[@]}" -- "$bin/floor_qt"
  once xlib "$work/linux.txt" "$round" "${floor_probes[@]}" -- "$bin/floor_xlib"
done

export WINEPREFIX=$root/build/bench-wineprefix
# shellcheck source=../scripts/wine-env.sh
source scripts/wine-env.sh
# Where this machine runs 32-bit code only through an emulator, the 32-bit
# programs run under it alike; their times say little, their ratio does.
wine_bits=(64)
if zantu_require_32bit; then
  wine_bits+=(32)
else
  echo "so the 32-bit zantu.exe is not timed under Wine" >&2
fi
# Both machines' programs on one wineserver, for the X server started above.
zantu_locale "$zantu_wine_locale"
zantu_wine_for_display "${zantu_locale_env[@]}"
for bits in "${wine_bits[@]}"; do
  echo "start-up of the $bits-bit programs under Wine, $runs runs each..." >&2
  mkdir -p "$work/windows$bits"
  cp "build/bench-win$bits/ui/zantu.exe" "build/bench-win$bits/bench/floor_win32.exe" \
    "$work/windows$bits/"
  loader=$(zantu_wine_loader "$work/windows$bits/zantu.exe")
  for round in $(seq 0 "$runs"); do
    once zantu "$work/wine$bits.txt" "$round" "${program_probes[@]}" -- \
      "${zantu_locale_env[@]}" "$loader" "$work/windows$bits/zantu.exe"
    once win32 "$work/wine$bits.txt" "$round" "${floor_probes[@]}" -- \
      "${zantu_locale_env[@]}" "$loader" "$work/windows$bits/floor_win32.exe"
  done
done
wine_args=(--wine64 "$work/wine64.txt")
[[ -f $work/wine32.txt ]] && wine_args+=(--wine32 "$work/wine32.txt")

# --- the table ------------------------------------------------------------------
"$python" bench/report.py --calc "$work/calc_bench.json" --keystroke "$work/keystroke_bench.json" \
  --linux "$work/linux.txt" "${wine_args[@]}" --exe build/bench-win32/ui/zantu.exe --runs "$runs" \
  --out bench/results.json
