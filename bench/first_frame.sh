#!/usr/bin/env bash
# Time from starting Trelvo to the first frame that shows the lattice, on a bare X server
# and, when openbox is installed, under a window manager. Prints each run and the median.
#   bash bench/first_frame.sh [path/to/trelvo] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
trelvo=${1:-build/release/gui/trelvo}
runs=${2:-7}
display=:97

Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm=""
cleanup() { [ -n "$wm" ] && kill "$wm" 2>/dev/null; kill "$xvfb" 2>/dev/null; wait 2>/dev/null || true; }
trap cleanup EXIT
sleep 1

measure() {
  local label=$1 times=()
  for _ in $(seq "$runs"); do
    local log start line
    log=$(mktemp)
    start=$(date +%s%3N)
    # A state folder of its own: a kept drawing of the user's would be offered at the start.
    DISPLAY=$display XDG_STATE_HOME="$log.state" TRELVO_REPORT_FIRST_FRAME=1 "$trelvo" 2>"$log" &
    local pid=$!
    # Nothing polls while the program starts: a polling loop would take the CPU from it.
    # The program stamps the moment itself; the log is read once it has had ample time.
    sleep 2
    line=$(grep -m1 'first frame at' "$log" || true)
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
    rm -rf "$log" "$log.state"
    [ -n "$line" ] || { echo "$label: no frame within 2 s"; return 1; }
    times+=($(( $(sed -E 's/.* at ([0-9]+) ms/\1/' <<<"$line") - start )))
  done
  local sorted
  sorted=$(printf '%s\n' "${times[@]}" | sort -n)
  echo "$label: ${times[*]} ms; median $(sed -n "$(( (runs + 1) / 2 ))p" <<<"$sorted") ms"
}

measure "bare X server"
if command -v openbox >/dev/null; then
  DISPLAY=$display openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  measure "openbox"
else
  echo "openbox: not installed (apt-get install openbox to measure under a window manager)"
fi
