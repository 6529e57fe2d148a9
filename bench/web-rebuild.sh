#!/usr/bin/env bash
# The plain rebuild of 10,000 steps with 100 fills on an 1811 x 960 area, native and as
# WebAssembly under node, in the same run. The last word of the last line is the ratio
# WebAssembly / native of the median times.
#
# Both sides make the same list through the window's handlers and rebuild it onto the same
# area; the script checks that both drew the same pixels. Each program warms up before it
# times (a WebAssembly engine optimises hot code only after a while), and the two are run
# by turns, ROUNDS times each, so that a neighbour's load on this machine falls on both
# alike; the medians are taken over every timed rebuild of all rounds.
#   ROUNDS=5 REPETITIONS=31 bash bench/web-rebuild.sh
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
rounds=${ROUNDS:-5}
repetitions=${REPETITIONS:-31}

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRELVO_WERROR=ON >/dev/null
cmake --build build/release -j 2 --target rebuild_timing >/dev/null
emcmake cmake -S . -B build/wasm -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRELVO_WERROR=ON >/dev/null
cmake --build build/wasm -j 2 --target rebuild_timing >/dev/null

args=(10000 100 1811 960 "$repetitions")
load() { cut -d' ' -f1-3 /proc/loadavg; }
echo "load average before: $(load) ($(nproc) processors)"
native_runs=() wasm_runs=()
for ((r = 1; r <= rounds; r++)); do
  native_runs+=("$(build/release/bench/rebuild_timing "${args[@]}")")
  wasm_runs+=("$(node --no-experimental-fetch build/wasm/web/rebuild_timing.js "${args[@]}")")
done
echo "load average after:  $(load)"

field() { sed -E "s/.*$1 ([^ ,]+).*/\1/" <<<"$2"; }
picture() { sed -E 's/.*(actions [0-9]+, area [0-9x]+).*checksum ([0-9a-f]+).*/\1, pixels \2/' <<<"$1"; }
# Every rebuild of every round, one number a line.
times() { for run in "$@"; do sed -E 's/.*times //' <<<"$run" | tr ' ' '\n'; done; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

expected=$(picture "${native_runs[0]}")
for run in "${native_runs[@]}" "${wasm_runs[@]}"; do
  if [ "$(picture "$run")" != "$expected" ]; then
    echo "the two builds did not draw the same picture:" >&2
    printf '  %s\n' "$expected" "$(picture "$run")" >&2
    exit 1
  fi
done
echo "both: $expected"

summary() {
  local label=$1; shift
  local firsts=() cpus=()
  for run in "$@"; do firsts+=("$(field first "$run")"); cpus+=("$(field 'cpu median' "$run")"); done
  printf '%-12s median %s ms, min %s ms over %d rebuilds; processor time median %s ms; first (cold) rebuild %s ms\n' \
    "$label" "$(times "$@" | median)" "$(times "$@" | sort -g | head -n 1)" "$(times "$@" | wc -l)" \
    "$(printf '%s\n' "${cpus[@]}" | median)" "$(printf '%s\n' "${firsts[@]}" | median)"
}
summary "native:" "${native_runs[@]}"
summary "WebAssembly:" "${wasm_runs[@]}"
awk -v n="$(times "${native_runs[@]}" | median)" -v w="$(times "${wasm_runs[@]}" | median)" \
  'BEGIN { printf "rebuild, WebAssembly against native (medians): %.2f\n", w / n }'
