#!/usr/bin/env bash
# Runs every fuzzer of a build folder for SECONDS seconds each, starting from
# the committed corpus. Crashes are left in fuzz/crashes/ for a regression test.
set -euo pipefail
build=${1:?usage: fuzz/run.sh BUILD_DIR SECONDS}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
status=0
for name in load; do
  fuzzer="$build/fuzz/${name}_fuzzer"
  [ -x "$fuzzer" ] || { echo "missing $fuzzer" >&2; exit 1; }
  work="$build/fuzz/corpus-$name"
  crashes="$here/crashes/$name"
  mkdir -p "$work" "$crashes"
  # The fuzzer grows and rewrites its corpus folder, so it works on a copy
  # in the build folder and the committed seeds stay as they are.
  cp -n "$here/corpus/$name"/* "$work"/
  echo "== ${name}_fuzzer for ${seconds}s"
  "$fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$crashes/" "$work" || status=1
done
exit $status
