#!/usr/bin/env bash
# Runs a program under Debian's Orca as a blind pupil does and prints, after each key, what
# Orca said. The program runs as the user nobody on a private X server with a window manager,
# its own D-Bus session and accessibility bus; speech goes through speech-dispatcher and
# espeak-ng to libao's null driver, and Orca's debug log keeps every utterance.
#
# usage: hear.sh KEYS_FILE FOLDER OUT -- COMMAND [ARGS...]
#   KEYS_FILE  "label|xdotool key arguments" a line ("step|Up", "undo|ctrl+z"), or
#              "label|xdotool COMMAND ..." for any other xdotool command; # starts a comment
#   FOLDER     the program's start folder (its trv_menu.txt sets the language)
#   OUT        a folder for the logs; OUT/spoken.txt gets keys and utterances, in time order
# HEAR_STEP (seconds between keys, default 0.8) and HEAR_WAIT (seconds before the first
# key, default 10) set the pace.
set -u
keys=$(readlink -f "$1"); folder=$(readlink -f "$2"); w=$(readlink -f "$3"); shift 3
[ "${1:-}" = "--" ] && shift
here=$(cd "$(dirname "$0")" && pwd)
out=$w/out
rm -rf "$w"; mkdir -p "$out" "$w/home/.config/speech-dispatcher" "$w/home/.local/share/orca" "$w/home/run"
cp "$here/libao" "$w/home/.libao"
cp "$here/speechd.conf" "$w/home/.config/speech-dispatcher/speechd.conf"
cp "$here/orca-user-settings.conf" "$w/home/.local/share/orca/user-settings.conf"
chmod 700 "$w/home/run"; chown -R nobody:nogroup "$w"
chmod a+rwx "$folder" 2>/dev/null
chmod a+x "$(dirname "$w")" 2>/dev/null
D=90; while [ -e /tmp/.X$D-lock ] || [ -e /tmp/.X11-unix/X$D ]; do D=$((D + 1)); done
Xvfb :$D -screen 0 1280x800x24 -nolisten tcp >"$out/xvfb.log" 2>&1 & xp=$!
trap 'touch "$out/stop"; sleep 2; kill $xp 2>/dev/null' EXIT
sleep 1
as_user() { setpriv --reuid=nobody --regid=nogroup --clear-groups env -i HOME="$w/home" DISPLAY=:$D \
  PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$w/home/run" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$@"; }
printf '%q ' "$@" >"$w/command"
cat >"$w/session.sh" <<IN
echo "\$DBUS_SESSION_BUS_ADDRESS" > "$out/bus"
openbox --sm-disable >"$out/wm.log" 2>&1 &
sleep 1; cd "$folder"; eval "\$(cat "$w/command")" >"$out/program.log" 2>&1 & p=\$!
while [ ! -e "$out/stop" ]; do sleep 1; done; kill \$p
IN
as_user dbus-run-session -- bash "$w/session.sh" >"$out/session.log" 2>&1 &
for _ in $(seq 60); do [ -s "$out/bus" ] && break; sleep 0.2; done
sleep 3
bus=$(cat "$out/bus")
in_session() { as_user DBUS_SESSION_BUS_ADDRESS="$bus" "$@"; }
in_session spd-say -w ready >/dev/null 2>&1
# Orca's own process id, not the shell's that starts it, so that it can be asked to end.
in_session sh -c 'echo $$ >"$1/orca.pid"; exec orca --replace --debug-file "$1/orca.txt"' - "$out" >"$out/orca.stdout" 2>&1 &
for _ in $(seq 50); do [ -s "$out/orca.pid" ] && break; sleep 0.1; done
op=$(cat "$out/orca.pid")
sleep "${HEAR_WAIT:-10}"
while IFS='|' read -r label k; do
  case "$label" in ''|\#*) continue ;; esac
  echo "$(date +%H:%M:%S.%6N) == KEY $label" >>"$out/keys.txt"
  case "$k" in
    xdotool\ *) in_session $k ;;
    *) in_session xdotool key $k ;;
  esac
  sleep "${HEAR_STEP:-0.8}"
done <"$keys"
# Orca writes its log through a buffer that only a clean exit flushes: the last utterances are
# lost if it is killed before it has shut down, which takes seconds on a busy machine.
# Python runs Orca's handler for the signal only when an event wakes it: a Shift does, and
# means nothing to the program.
sleep 2; kill $op 2>/dev/null; in_session xdotool key shift
for _ in $(seq 75); do kill -0 $op 2>/dev/null || break; sleep 0.2; done
kill -9 $op 2>/dev/null
{ cat "$out/keys.txt"; grep -a "SPEECH OUTPUT" "$out/orca.txt" | sed 's/ - SPEECH OUTPUT:/   says:/'; } | sort >"$w/spoken.txt"
cat "$w/spoken.txt"
