#!/usr/bin/env bash
# Runs every libFuzzer program of a fuzz build folder for a set time and sums up each run.
# usage: scripts/run-fuzz.sh BUILD-FOLDER SECONDS
# Corpora grow in BUILD-FOLDER/corpus/NAME (seeded at configure time); a crash, leak or sanitizer
# report leaves its input in BUILD-FOLDER/findings/ and makes the script fail.
set -uo pipefail

build=${1:?build folder}
seconds=${2:-60}
list="$build/fuzz_targets.txt"
[ -f "$list" ] || { echo "no $list: configure with -DGM_FUZZ=ON first" >&2; exit 2; }
mkdir -p "$build/findings" "$build/logs"

status=0
printf '%-22s %12s %8s %9s\n' target executions edges findings
while read -r name exe; do
  [ -n "$name" ] || continue
  mkdir -p "$build/corpus/$name"
  log="$build/logs/$name.log"
  "$exe" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/findings/$name-" "$build/corpus/$name" >"$log" 2>&1
  rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  edges=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  found=$(find "$build/findings" -name "$name-*" -type f | wc -l)
  printf '%-22s %12s %8s %9s\n' "$name" "${runs:-?}" "${edges:-?}" "$found"
  if [ "$rc" -ne 0 ] || [ "$found" -ne 0 ]; then
    status=1
    echo "  $name: see $log" >&2
  fi
done <"$list"
exit $status
