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
same share/applications/trelvo-replay.desktop desktop/trelvo-replay.desktop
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
exec_line=$(grep '^Exec=' "$prefix/share/applications/trelvo-replay.desktop")
[ "$exec_line" = "Exec=trelvo --replay %f" ] || { echo "unexpected $exec_line in the replay's entry"; fail=1; }
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/trelvo" --version)
[[ $version == "trelvo "* ]] || { echo "installed program says: $version"; fail=1; }

# The system knows *.tb2 as a compressed tar archive; a file manager asked about a pupil's
# picture names it ours, both by its name alone (as a listing does) and in full (as opening
# does), with the installed types behind the system's in the search path.
update-mime-database "$prefix/share/mime" >/dev/null
cp "$source_dir/help/hus.tb2" "$prefix/hus.tb2"
ask() {
  env XDG_CURRENT_DESKTOP=GNOME XDG_DATA_DIRS="/usr/share:$prefix/share" XDG_DATA_HOME="$prefix/no-home" "$@"
}
by_name=$(ask gio info -a standard::fast-content-type "$prefix/hus.tb2" | sed -n 's/.*fast-content-type: //p')
[ "$by_name" = application/x-trelvo-picture ] || { echo "by its name hus.tb2 is $by_name"; fail=1; }
in_full=$(ask xdg-mime query filetype "$prefix/hus.tb2" 2>/dev/null)
[ "$in_full" = application/x-trelvo-picture ] || { echo "xdg-mime says hus.tb2 is $in_full"; fail=1; }

# The manual page, the changelog and the copyright file Debian asks for, and AppStream data a
# software centre accepts.
need share/man/man1/trelvo.1.gz
need share/doc/trelvo/changelog.gz
same share/doc/trelvo/copyright desktop/copyright
same share/metainfo/dk.trelvo.Trelvo.metainfo.xml desktop/dk.trelvo.Trelvo.metainfo.xml
appstreamcli validate --no-net "$prefix/share/metainfo/dk.trelvo.Trelvo.metainfo.xml" >/dev/null ||
  { echo "appstreamcli refuses the metainfo"; fail=1; }
if [ -f "$prefix/share/man/man1/trelvo.1.gz" ]; then
  warnings=$(zcat "$prefix/share/man/man1/trelvo.1.gz" | LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
             man --warnings -E UTF-8 -l -Tutf8 -Z - 2>&1 >/dev/null || true)
  [ -z "$warnings" ] || { echo "the manual page: $warnings"; fail=1; }
fi

[ $fail -eq 0 ] && echo "install: every file in its place"
exit $fail
