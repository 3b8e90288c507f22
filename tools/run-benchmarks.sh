#!/usr/bin/env bash
# Runs every benchmark program found in a build folder.
set -euo pipefail
dir=${1:-build/bench}
status=0
for b in $(find "$dir/bench" -type f -executable -name '*_bench' | sort); do
  echo "== $(basename "$b")"
  "$b" --benchmark_counters_tabular=true || status=1
done
exit $status
