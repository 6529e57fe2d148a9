#!/usr/bin/env bash
# An installation into a fresh prefix puts every file where a desktop looks for it, the
# icons at their stated sizes, and an installed program that runs.
set -euo pipefail
build=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail=0
need() {
  if [ ! -f "$prefix/$1" ]; then echo "missing: $1"; fail=1; fi
}
same() {
  need "$1"
  if [ -f "$prefix/$1" ] && ! cmp -s "$prefix/$1" "$source_dir/$2"; then echo "not as in $2: $1"; fail=1; fi
}

need bin/trelvo
[ -x "$prefix/bin/trelvo" ] || { echo "bin/trelvo cannot be run"; fail=1; }
same share/applications/trelvo.desktop desktop/trelvo.desktop
same share/mime/packages/trelvo.xml desktop/trelvo-mime.xml
same share/icons/hicolor/scalable/apps/trelvo.svg desktop/trelvo.svg
same share/trelvo/lang/en/trv_menu.txt lang/en/trv_menu.txt
# The guide in both languages, in a build that has one.
if [ -f "$source_dir/help/CMakeLists.txt" ]; then
  same share/doc/trelvo/da/index.html help/da/index.html
  same share/doc/trelvo/en/index.html help/en/index.html
fi

for size in 16 22 24 32 48 64 128 256; do
  png=share/icons/hicolor/${size}x${size}/apps/trelvo.png
  need "$png"
  [ -f "$prefix/$png" ] || continue
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r w h < <(od -An -tu1 -j16 -N8 "$prefix/$png" |
                  awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  if [ "$w" != "$size" ] || [ "$h" != "$size" ]; then echo "$png is ${w}x${h}"; fail=1; fi
done

# The entry starts the program by the name that was installed.
exec_line=$(grep '^Exec=' "$prefix/share/applications/trelvo.desktop")
[ "$exec_line" = "Exec=trelvo %f" ] || { echo "unexpected $exec_line"; fail=1; }
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/trelvo" --version)
[[ $version == "trelvo "* ]] || { echo "installed program says: $version"; fail=1; }

[ $fail -eq 0 ] && echo "install: every file in its place"
exit $fail
