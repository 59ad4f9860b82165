#!/usr/bin/env bash
# Fails when a station library holds mutable data of its own: what the station remembers lives in
# its one state object (assembly/station_state.h). Reads the libraries' symbols with nm; the
# names a subsystem binds to the state are references (read-only after loading) and pass.
# usage: scripts/check-globals.sh LIBRARY...
set -uo pipefail
# Tables the artwork library builds once, on first use, from its own sources: not state.
allowed='^gm::data::.*\(\)::[A-Za-z_]+$'
found=()
for lib in "$@"; do
  while IFS= read -r name; do
    [[ "$name" =~ $allowed ]] && continue
    found+=("$(basename "$lib"): $name")
  done < <(nm -C --format=sysv "$lib" 2>/dev/null |
           awk -F'|' '$4 ~ /OBJECT/ && $7 ~ /^ *\.(bss|data)/ && $7 !~ /rel\.ro/ {print $1}' |
           sed 's/ *$//' | grep -v '^DW\.ref\.\|guard variable\|typeinfo\|vtable' | sort -u)
done
if [ ${#found[@]} -ne 0 ]; then
  echo "mutable data outside the station's state (give it a member of StationState instead):"
  printf '  %s\n' "${found[@]}"
  exit 1
fi
echo "no mutable data outside the station's state in $# libraries"
