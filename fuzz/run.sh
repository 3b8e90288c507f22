#!/usr/bin/env bash
# Runs every fuzzer of a build folder for SECONDS seconds, JOBS of them at a
# time, each starting from the seeds the seed writer makes and the note files
# the tests keep. An input that breaks a fuzzer is kept in
# tests/fuzz/crashes/TARGET/, where the regression test (fuzz_regression_test)
# runs it from then on; the script then fails.
set -uo pipefail
build=${1:?usage: fuzz/run.sh BUILD_DIR SECONDS [JOBS]}
seconds=${2:-60}
jobs=${3:-$(nproc)}
root=$(cd "$(dirname "$0")/.." && pwd)
out="$build/fuzz"

"$out/seed_writer" "$out/seeds" || { echo "the seed writer failed" >&2; exit 1; }

fuzzers=()
for f in "$out"/*_fuzzer; do [ -x "$f" ] && fuzzers+=("$(basename "$f" _fuzzer)"); done
[ ${#fuzzers[@]} -gt 0 ] || { echo "no fuzzers in $out" >&2; exit 1; }

# The view geometry and the command line have inputs of their own; every
# other target takes a note file.
seed_folder() {
  case $1 in
    geometry | cli) echo "$1" ;;
    *) echo notes ;;
  esac
}

run_one() {
  local name=$1 work="$out/corpus-$1" crashes="$root/tests/fuzz/crashes/$1"
  mkdir -p "$work" "$crashes"
  # The fuzzer grows its corpus folder, so it works in the build folder; the
  # seeds and the kept crashes stay as they are.
  cp -n "$out/seeds/$(seed_folder "$name")"/* "$work"/ 2>/dev/null
  cp -n "$crashes"/* "$work"/ 2>/dev/null
  if [ "$(seed_folder "$name")" = notes ]; then
    find "$root/tests" -name '*.qin' -exec cp -n {} "$work"/ \;
  fi
  "$out/${name}_fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=20 -report_slow_units=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$crashes/" "$work" >"$out/$name.log" 2>&1
}

status=0
pids=()
names=()
for name in "${fuzzers[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  echo "== ${name}_fuzzer for ${seconds}s"
  run_one "$name" &
  pids+=($!)
  names+=("$name")
done
for i in "${!pids[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    # The last status line: executions, coverage, features, corpus.
    line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$out/$name.log" | tail -1)
    rate=$(grep -E 'stat::average_exec_per_sec' "$out/$name.log" | awk '{print $2}')
    echo "ok   $name: $line; ${rate:-?} exec/s"
  else
    status=1
    echo "FAIL $name: see $out/$name.log; the input is in tests/fuzz/crashes/$name/" >&2
    grep -E 'ERROR|fuzz target failed|SUMMARY|Test unit written' "$out/$name.log" | head -5 >&2
  fi
done
exit $status
