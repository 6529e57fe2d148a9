#!/usr/bin/env bash
# The plain rebuild of 10,000 steps with 100 fills on an 1811 x 960 area, native and as
# WebAssembly under node, in the same run. The last word of the last line is the ratio
# WebAssembly / native of the median times.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRELVO_WERROR=ON >/dev/null
cmake --build build/release -j 2 --target rebuild_timing >/dev/null
emcmake cmake -S . -B build/wasm -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRELVO_WERROR=ON >/dev/null
cmake --build build/wasm -j 2 --target rebuild_timing >/dev/null

args=(10000 100 1811 960 9)
native=$(build/release/bench/rebuild_timing "${args[@]}")
wasm=$(node --no-experimental-fetch build/wasm/web/rebuild_timing.js "${args[@]}")
echo "native:      $native"
echo "WebAssembly: $wasm"
ms() { sed -E 's/.*median rebuild ([0-9.]+) ms.*/\1/' <<<"$1"; }
awk -v n="$(ms "$native")" -v w="$(ms "$wasm")" 'BEGIN { printf "rebuild, WebAssembly against native: %.2f\n", w / n }'
