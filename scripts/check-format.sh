#!/usr/bin/env bash
# Fails when a C++ source differs from .clang-format, naming each such file.
# usage: scripts/check-format.sh [CLANG-FORMAT] [FILE...]   (default: every tracked .cpp and .h)
set -uo pipefail
cd "$(dirname "$0")/.."
tool=${1:-clang-format}
shift || true
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi
report=$("$tool" --dry-run --Werror "${files[@]}" 2>&1)
status=$?
mapfile -t bad < <(printf '%s\n' "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ "$status" -ne 0 ] || [ ${#bad[@]} -ne 0 ]; then
  echo "${#bad[@]} of ${#files[@]} files differ from .clang-format (make format mends them):"
  printf '  %s\n' "${bad[@]}"
  [ ${#bad[@]} -eq 0 ] && printf '%s\n' "$report"
  exit 1
fi
echo "${#files[@]} files match .clang-format"
