#!/usr/bin/env bash
# The whole PNG export of a 10,000-action picture at the standard size, as a teacher runs
# it: reading, rebuilding, encoding and writing, with no display. The picture is the one
# bench/export_bench.cpp generates; hyperfine repeats the command.
#   bash bench/export_png.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

TRELVO_BENCH_PICTURE="$work/long.tb1" "$build/bench/export_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true
echo "picture: $(stat -c %s "$work/long.tb1") bytes"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  hyperfine --warmup 1 --runs 10 \
  "$build/gui/trelvo --export-png $work/long.png $work/long.tb1"
echo "PNG: $(stat -c %s "$work/long.png") bytes"
