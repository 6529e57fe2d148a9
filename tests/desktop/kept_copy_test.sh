#!/usr/bin/env bash
# Nothing lost when the program is killed, as a pupil meets it: the real program on a private
# X server, run as an ordinary user (nobody, when the test itself runs as root), drawn in with
# real keys and killed with SIGKILL. The next start asks once; Yes gives back exactly the same
# picture (the screen) and lists (the files its copy writes), No removes the copy, Afslut
# leaves none, and two programs at once keep a copy each.
set -uo pipefail
trelvo=$(readlink -f "$1")
work=$(mktemp -d)
chmod 755 "$work"
fail=0
bad() { echo "FAIL: $*"; fail=1; }

home=$work/home
kept=$home/.local/state/trelvo
pupil=$work/pupil
mkdir -p "$home" "$pupil"
# The program may lie where an ordinary user cannot reach it (a build under /root).
cp "$trelvo" "$work/trelvo"
runner=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody:nogroup "$home" "$pupil"
  runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

D=90; while [ -e /tmp/.X$D-lock ] || [ -e /tmp/.X11-unix/X$D ]; do D=$((D + 1)); done
Xvfb :$D -screen 0 1024x700x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=:$D
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# Starts the program as the pupil; its process id in $started (each step execs the next).
start() {
  (cd "$pupil" && exec "${runner[@]}" env -i HOME="$home" DISPLAY=":$D" PATH=/usr/bin:/bin \
    LANG=C.UTF-8 QT_QPA_PLATFORM=xcb "$work/trelvo" "$@") >>"$work/program.log" 2>&1 &
  started=$!
  pids+=("$started")
}
# The program's own process, not setpriv's or env's (they exec it, so the same one).
window_of() { xdotool search --all --sync --onlyvisible --pid "$1" --name 'Trelvo' 2>/dev/null | head -1; }
keys() { local w=$1; shift; xdotool windowfocus --sync "$w" 2>/dev/null; sleep 0.3; for k in "$@"; do xdotool key "$k"; sleep 0.15; done; }
answer() {  # the question's box, then a key
  local box
  box=$(timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -1)
  [ -n "$box" ] || { bad "no box titled '$1'"; return 1; }
  xdotool windowfocus --sync "$box" 2>/dev/null; sleep 0.3; xdotool key "$2"; sleep 0.5
}
copies() { (cd "$kept" 2>/dev/null && ls | sed 's/.*\.//' | sort | tr '\n' ' '); }
# Waits (a loaded machine may be slow) until the folder holds these kinds of file and the
# copy has stopped changing for a second.
settle() {
  local want=$1 last="" now
  for _ in $(seq 60); do
    now="$(copies)|$(cd "$kept" 2>/dev/null && cat -- *.tb1 *.op1 2>/dev/null | cksum)"
    [ "${now%%|*}" = "$want" ] && [ "$now" = "$last" ] && return 0
    last=$now
    sleep 1
  done
  return 1
}
shot() { import -window root "$1"; }

# 1. Draw, let the copy be written, kill.
start
a=$started
wa=$(window_of "$a")
sleep 2.5
keys "$wa" Up Up Right Up Up Left Down
settle "lock op1 tb1 " || bad "after drawing the folder holds: $(copies)"
shot "$work/before.png"
mkdir "$work/a"; cp "$kept"/*.tb1 "$work/a/picture"; cp "$kept"/*.op1 "$work/a/recording"
kill -9 "$a"; wait "$a" 2>/dev/null
[ "$(copies)" = "lock op1 tb1 " ] || bad "after the kill the folder holds: $(copies)"

# 2. The next start asks; Yes gives back the very same screen and lists.
start
b=$started
answer Confirm Return
settle "lock op1 tb1 "
shot "$work/after.png"
differ=$(compare -metric AE "$work/before.png" "$work/after.png" /dev/null 2>&1)
[ "$differ" = "0" ] || bad "the restored screen differs in $differ pixels"
[ "$(copies)" = "lock op1 tb1 " ] || bad "after Yes the folder holds: $(copies)"
cmp -s "$work/a/picture" "$kept"/*.tb1 || bad "the restored picture list differs"
cmp -s "$work/a/recording" "$kept"/*.op1 || bad "the restored recording differs"
ls "$kept" | grep -q "^$b-" || bad "the copy is not the new program's: $(ls "$kept")"
kill -9 "$b"; wait "$b" 2>/dev/null

# 3. No removes it; Afslut after more drawing leaves nothing.
start
c=$started
answer Confirm Escape
sleep 1
[ "$(copies)" = "lock " ] || bad "after No the folder holds: $(copies)"
wc=$(window_of "$c")
keys "$wc" Up Right Up
settle "lock op1 tb1 " || bad "drawing after No keeps: $(copies)"
keys "$wc" ctrl+q
answer Confirm Return
for _ in $(seq 50); do kill -0 "$c" 2>/dev/null || break; sleep 0.1; done
kill -0 "$c" 2>/dev/null && bad "Afslut did not end the program"
[ -z "$(copies)" ] || bad "Afslut left: $(copies)"

# 4. Two programs at once keep two copies, and neither asks about the other's.
start
d=$started
wd=$(window_of "$d")
sleep 2.5
keys "$wd" Up Up
settle "lock op1 tb1 "
start
e=$started
we=$(window_of "$e")
sleep 2.5
xdotool search --onlyvisible --name '^Confirm$' >/dev/null 2>&1 && bad "a second program asked about the first one's copy"
keys "$we" Right Up
settle "lock lock op1 op1 tb1 tb1 " || bad "two programs keep: $(copies)"
kill -9 "$d" "$e"; wait "$d" "$e" 2>/dev/null
# Both are offered at the next start, one question each.
start
f=$started
answer Confirm Escape && answer Confirm Escape
sleep 1
[ "$(copies)" = "lock " ] || bad "after two No the folder holds: $(copies)"
kill -9 "$f"; wait "$f" 2>/dev/null

if [ "$fail" = 0 ]; then echo "kept copy: all cases passed"; else cat "$work/program.log"; fi
exit $fail
