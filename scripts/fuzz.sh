#!/usr/bin/env bash
# Builds the fuzzers with clang, replays each committed seed corpus, then
# fuzzes each target for a while: scripts/fuzz.sh [seconds per target, 20].
# What the fuzzers find is left in build/fuzz/findings/<target>/, with the log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
build=build/fuzz

CC=clang CXX=clang++ cmake -S . -B $build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANTU_FUZZ=ON \
  -DZANTU_BUILD_GUI=OFF -DZANTU_BUILD_TESTS=OFF >/dev/null
cmake --build $build -j"$(nproc)"
# The fuzzers fuzz/CMakeLists.txt builds.
mapfile -t targets <$build/fuzz/fuzzers.txt

for target in "${targets[@]}"; do
  # Each seed once; the committed corpus itself is never written to.
  if ! $build/fuzz/$target fuzz/corpus/$target/* >$build/$target-replay.log 2>&1; then
    tail -40 $build/$target-replay.log
    echo "$target: a seed fails" >&2
    exit 1
  fi
done
echo "seed corpora replayed"

fuzz() {
  local target=$1 work=$build/work/$1 findings=$build/findings/$1
  rm -rf "$work" "$findings"
  mkdir -p "$work" "$findings"
  if $build/fuzz/$target -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$findings/" "$work" fuzz/corpus/$target >"$findings/log" 2>&1; then
    printf '%-18s %s executions, nothing found\n' "$target" \
      "$(sed -n 's/^stat::number_of_executed_units: *//p' "$findings/log")"
  else
    tail -40 "$findings/log"
    echo "$target: found a fault, input kept in $findings/" >&2
    return 1
  fi
}

# One target per core at a time.
failed=0
running=0
for target in "${targets[@]}"; do
  if ((running >= $(nproc))); then
    wait -n || failed=1
    running=$((running - 1))
  fi
  fuzz "$target" &
  running=$((running + 1))
done
while ((running > 0)); do
  wait -n || failed=1
  running=$((running - 1))
done
exit $failed
