#!/usr/bin/env bash
# Runs every libFuzzer target of the fuzz build for a while, one after the
# other (or the targets named), each on a scratch copy of its seed corpus so
# that the repository's seeds stay as they are. A crash, a sanitizer report
# or an input slower than 30 s (a hang) stops the target, leaves the input
# in build/fuzz/findings/ and makes the script fail; a broken promise (the
# targets' checks of what callers rely on) does so with TARVIK_FUZZ_PROMISES
# set in the environment, and is only printed without it.
#
#   fuzz/run.sh [-t seconds per target] [-j parallel workers] [-p targets at once] [target...]
#
# -j gives one target several workers (libFuzzer's own -jobs/-workers);
# -p runs several targets side by side, each for its full time (CI runs one
# per core).
#
# Build first: cmake --preset fuzz && cmake --build --preset fuzz
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=20
workers=1
parallel=1
while getopts "t:j:p:" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    j) workers=$OPTARG ;;
    p) parallel=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))

root=$(pwd)
bin=$root/build/fuzz/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$bin"/fuzz_*; do targets+=("$(basename "$exe" | sed 's/^fuzz_//')"); done
fi

findings=$root/build/fuzz/findings
mkdir -p "$findings"
# One target's run: its log and verdict go to $results/<target>.{log,failed}.
results=$(mktemp -d)
run_target() {
  local t=$1 work rc=0
  work=$(mktemp -d)
  mkdir -p "$work/corpus"
  # Inputs of 5 s or more are kept as slow units (each one slower than the
  # ones before it), well short of the 30 s that fail a run.
  local args=(-max_total_time="$seconds" -timeout=30 -max_len=8192 -rss_limit_mb=4096
              -report_slow_units=5 -print_final_stats=1 -artifact_prefix="$findings/$t-")
  if [ "$workers" -gt 1 ]; then
    # Each worker runs the whole time on its own and logs to fuzz-<n>.log in
    # the working directory.
    args+=(-jobs="$workers" -workers="$workers")
  fi
  {
    echo "== fuzz_$t: ${seconds} s, ${workers} worker(s)"
    (cd "$work" && "$bin/fuzz_$t" "${args[@]}" corpus "$root/fuzz/corpus/$t") >"$work/run.log" 2>&1 || rc=$?
    cat "$work"/fuzz-*.log >>"$work/run.log" 2>/dev/null || true
    if [ "$rc" -ne 0 ] || grep -qE "ERROR: |runtime error|SUMMARY: " "$work/run.log"; then
      grep -E "ERROR|runtime error|broken promise|SUMMARY|Test unit written" "$work/run.log" | head -20 || true
      echo "fuzz_$t exited with $rc"
      touch "$results/$t.failed"
    else
      grep -E "^(stat::number_of_executed_units|stat::slowest_unit_time_sec|stat::peak_rss_mb|Done)" "$work/run.log" | tail -4 || true
    fi
  } >"$results/$t.log"
  rm -rf "$work"
}

# Run the targets, at most $parallel at a time, printing each log whole when
# its target ends.
running=0
for t in "${targets[@]}"; do
  run_target "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true
failed=()
for t in "${targets[@]}"; do
  cat "$results/$t.log"
  [ -e "$results/$t.failed" ] && failed+=("$t")
done
rm -rf "$results"

if [ ${#failed[@]} -gt 0 ]; then
  echo "faults found by: ${failed[*]} (inputs in $findings/)"
  echo "fuzzing: $((${#targets[@]} - ${#failed[@]})) passed, ${#failed[@]} failed"
  exit 1
fi
echo "fuzzing: ${#targets[@]} passed, 0 failed"
