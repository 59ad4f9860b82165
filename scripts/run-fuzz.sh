#!/usr/bin/env bash
# Runs every libFuzzer program of a fuzz build folder and sums up each run in a table.
# usage: scripts/run-fuzz.sh [-j JOBS] [-r RUNS] [-t TARGET...] BUILD-FOLDER SECONDS
#   SECONDS  the longest each target runs
#   -r RUNS  a target also stops after RUNS executions (0, the default: time alone)
#   -j JOBS  targets run side by side, JOBS at a time (1, the default: one after the other)
#   -t NAME  runs only that target (may be given more than once)
# Corpora grow in BUILD-FOLDER/corpus/NAME (seeded at configure time) and are kept between runs;
# a crash, leak, timeout or sanitizer report leaves its input in BUILD-FOLDER/findings/ and makes
# the script fail. The findings column counts the inputs this run left there.
set -uo pipefail

jobs=1
runs=0
only=()
while getopts "j:r:t:" opt; do
  case $opt in
    j) jobs=$OPTARG ;;
    r) runs=$OPTARG ;;
    t) only+=("$OPTARG") ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
build=${1:?build folder}
seconds=${2:-60}
list="$build/fuzz_targets.txt"
[ -f "$list" ] || { echo "no $list: configure with -DGM_FUZZ=ON first" >&2; exit 2; }
[ "$jobs" -ge 1 ] 2>/dev/null || { echo "-j needs a number of at least 1" >&2; exit 2; }
mkdir -p "$build/findings" "$build/logs"
started="$build/logs/.started"
touch "$started"

names=()
declare -A program dictionary
while read -r name exe dict; do
  [ -n "$name" ] || continue
  if [ ${#only[@]} -gt 0 ] && [[ ! " ${only[*]} " == *" $name "* ]]; then continue; fi
  names+=("$name")
  program[$name]=$exe
  dictionary[$name]=${dict:--}
done <"$list"

# One target: its log, and its exit status in logs/NAME.rc.
fuzz_one() {
  local name=$1 log="$build/logs/$1.log"
  local args=(-max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048
              -artifact_prefix="$build/findings/$name-")
  [ "$runs" -gt 0 ] && args+=(-runs="$runs")
  [ "${dictionary[$name]}" != - ] && args+=(-dict="${dictionary[$name]}")
  mkdir -p "$build/corpus/$name"
  "${program[$name]}" "${args[@]}" "$build/corpus/$name" >"$log" 2>&1
  echo $? >"$build/logs/$name.rc"
}

running=0
for name in "${names[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  fuzz_one "$name" &
  running=$((running + 1))
done
wait

status=0
printf '%-24s %12s %8s %9s %8s\n' target executions edges findings seconds
for name in "${names[@]}"; do
  log="$build/logs/$name.log"
  rc=$(cat "$build/logs/$name.rc" 2>/dev/null || echo 1)
  runs_done=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  edges=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  found=$(find "$build/findings" -name "$name-*" -type f -newer "$started" | wc -l)
  printf '%-24s %12s %8s %9s %8s\n' "$name" "${runs_done:-?}" "${edges:-?}" "$found" "${took:-$seconds}"
  if [ "$rc" -ne 0 ] || [ "$found" -ne 0 ]; then
    status=1
    echo "  $name: see $log" >&2
  fi
done
exit $status
