#!/usr/bin/env bash
# Orca, Debian's screen reader, hears the desktop window as a blind pupil does: the README's
# red filled square by keyboard, an undo, the picture described, a walk through the menus to
# another lattice answered Yes. Every utterance after each key is checked.
# usage: orca_test.sh PATH_TO_TRELVO [OUT]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
trelvo=$(readlink -f "$1")
out=${2:-$(mktemp -d)}
mkdir -p "$out"
pupil=$(mktemp -d)
trap 'rm -rf "$pupil"' EXIT
cp "$here/../../lang/en/trv_menu.txt" "$pupil/"
# Two pictures for the file dialogs' list to read (names only: nothing loads them).
: >"$pupil/apple.tb2"
: >"$pupil/sun.tb2"
HEAR_STEP=${HEAR_STEP:-1.2} bash "$here/hear.sh" "$here/desktop_keys.txt" "$pupil" "$out/desktop" -- "$trelvo" >/dev/null 2>&1 || true
python3 "$here/check_spoken.py" "$out/desktop/spoken.txt" "$here/desktop_expected.txt"
