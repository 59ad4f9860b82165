#!/usr/bin/env bash
# install-station.sh STATION DEMO: readies the station folder `make run` uses. A folder that does
# not exist yet, or is empty, gets the demonstration station DEMO (messages, schedules, a user
# graphic, the logo); a folder with anything in it is never written over. The three working
# directories are made in any case.
set -euo pipefail
station=$1
demo=$2
if [ ! -e "$station" ] || [ -z "$(ls -A "$station" 2>/dev/null)" ]; then
  mkdir -p "$station"
  cp -R "$demo"/. "$station"/
  echo "glowmarquee: the demonstration station is installed in $station"
fi
mkdir -p "$station/MESSAGE" "$station/SEQUENCE" "$station/pictures"
