#!/usr/bin/env bash
# Orca, Debian's screen reader, hears the page in Chromium as a blind pupil does: the colours
# chosen in the grids, the README's red filled square started with a click on the drawing
# area, an undo, the picture described, a menu closed with Escape and the turtle turned, a
# walk through the menus to another lattice answered Yes. Every utterance after each key is
# checked.
# usage: orca_page_test.sh SITE_FOLDER [OUT]   (SITE_FOLDER: build/web/site, built)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$(readlink -f "$1")
out=${2:-$(mktemp -d)}
mkdir -p "$out"
port=${TRELVO_ORCA_PORT:-8647}
pupil=$(mktemp -d)
PORT=$port HOST=127.0.0.1 node "$here/../../web/serve.mjs" "$site" >"$out/serve.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$pupil"' EXIT
for _ in $(seq 50); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  sleep 0.2
done
# Another server on the port would be heard instead of this page.
kill -0 $server 2>/dev/null || { echo "orca_page_test: port $port is taken" >&2; cat "$out/serve.log" >&2; exit 1; }
# Kiosk mode: the page fills the private screen with no browser bar, so the click in the keys
# file lands on the drawing area's start point.
HEAR_STEP=${HEAR_STEP:-1.2} bash "$here/hear.sh" "$here/page_keys.txt" "$pupil" "$out/page" -- \
  chromium --no-sandbox --force-renderer-accessibility --no-first-run --no-default-browser-check \
  --password-store=basic --kiosk --user-data-dir="$pupil/profile" "http://127.0.0.1:$port/en/" >/dev/null 2>&1 || true
python3 "$here/check_spoken.py" "$out/page/spoken.txt" "$here/page_expected.txt"
