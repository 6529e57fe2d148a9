#!/usr/bin/env bash
# The command line as a script or a teacher uses it, with no display at all: help and
# version, the PNG export at the standard and a chosen size, and every kind of bad input
# refused with one line on stderr, a non-zero status and no output file.
set -uo pipefail
trelvo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANG=C.UTF-8 LC_ALL= "$trelvo" "$@"; }
fail=0
bad() { echo "FAIL: $*"; fail=1; }

png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }

# A turn and one step to the right, as the program saves them.
printf '1\r\n24\r\n3\r\n0\r\n1\r\n1\r\n 0.00000000000000E+0000\r\n 0.00000000000000E+0000\r\n 0.00000000000000E+0000\r\n 0.00000000000000E+0000\r\n-9.00000000000000E+0001\r\n 0.00000000000000E+0000\r\n1\r\n0\r\n1\r\n1\r\n 0.00000000000000E+0000\r\n 0.00000000000000E+0000\r\n 2.40000000000000E+0001\r\n 0.00000000000000E+0000\r\n 0.00000000000000E+0000\r\n 0.00000000000000E+0000\r\n' > hus.tb1

[ "$(run --version)" = "trelvo 2.08" ] || bad "--version says: $(run --version)"
run --help | grep -q -- '--export-png OUT.png' || bad "--help does not show --export-png"

run --export-png standard.png hus.tb1 || bad "export at the standard size failed"
[ "$(png_size standard.png 2>/dev/null)" = "1813x993" ] || bad "standard size is $(png_size standard.png)"
run --export-png small.png --size 300x200 hus.tb1 || bad "export at 300x200 failed"
[ "$(png_size small.png 2>/dev/null)" = "300x200" ] || bad "chosen size is $(png_size small.png)"

mkdir folder.tb2
cp hus.tb1 hus.txt
printf '1\r\n24\r\n1\r\n0\r\n' > cut.tb1
printf '7\r\n24\r\n' > model7.tb3
printf '1\r\n24\r\n3\r\n0\r\n1q\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n' > letters.tb1
cp hus.tb1 hus.TB1
cp hus.tb1 hus.op1
mkfifo pipe.tb1
ln -s /dev/zero zero.tb1
printf '1\r\n24\r\n' > huge.tb1; truncate -s 100G huge.tb1
truncate -s 100G hugezero.tb1
head -c 1000000 /dev/zero > nul.tb1

# arguments | status | what the one line on stderr says
cases=(
  "hus.txt|1|is not a picture file"
  "hus.TB1|1|is not a picture file"
  "hus.op1|1|is not a picture file"
  "missing.tb1|1|cannot open missing.tb1: no such file"
  "folder.tb2|1|folder.tb2: a folder"
  "pipe.tb1|1|pipe.tb1: not a regular file"
  "zero.tb1|1|zero.tb1: not a regular file"
  "huge.tb1|1|huge.tb1: too large"
  "hugezero.tb1|1|hugezero.tb1: too large"
  "nul.tb1|1|nul.tb1 cannot be used: line 1:"
  "cut.tb1|1|cut.tb1 cannot be used: line 3:"
  "model7.tb3|1|line 1: the lattice model must be 1, 2 or 3"
  "letters.tb1|1|line 5: not a number"
  "--size 0x10 hus.tb1|2|--size must be WIDTHxHEIGHT"
  "--size 300 hus.tb1|2|--size must be WIDTHxHEIGHT"
  "--size 99999x10 hus.tb1|2|--size must be WIDTHxHEIGHT"
  "--size 300x-2 hus.tb1|2|--size must be WIDTHxHEIGHT"
  "|2|needs a picture file"
  "hus.tb1 cut.tb1|2|at most one file"
  "--step 3 hus.tb1|1|hus.tb1 has only 2 steps"
  "--step x hus.tb1|2|--step must be a whole number"
  "--step -1 hus.tb1|2|--step must be a whole number"
  "--replay hus.tb1|2|--replay and --export-png cannot be used together"
)
for c in "${cases[@]}"; do
  IFS='|' read -r args want_status want_text <<<"$c"
  rm -f out.png
  # shellcheck disable=SC2086
  run --export-png out.png $args 2>err.txt >/dev/null
  status=$?
  [ "$status" = "$want_status" ] || bad "[$args] status $status, not $want_status"
  [ "$(wc -l <err.txt)" = 1 ] || bad "[$args] stderr is not one line: $(cat err.txt)"
  grep -qF -- "$want_text" err.txt || bad "[$args] stderr says: $(cat err.txt)"
  [ ! -e out.png ] || bad "[$args] left an output file"
done

# A bad picture leaves an older PNG of the same name exactly as it was.
cp small.png keep.png
run --export-png keep.png cut.tb1 2>/dev/null
cmp -s small.png keep.png || bad "a refused export changed the existing PNG"

# The output named as the picture itself (here through another path) leaves the picture be.
cp hus.tb1 before.tb1
run --export-png ./hus.tb1 hus.tb1 2>err.txt
status=$?
[ "$status" = 2 ] || bad "PNG over its own picture: status $status"
grep -q 'would replace the picture itself' err.txt || bad "PNG over its own picture says: $(cat err.txt)"
cmp -s before.tb1 hus.tb1 || bad "the picture was overwritten by its own PNG"

# A PNG that cannot be written: one line and a non-zero status.
run --export-png no-such-folder/out.png hus.tb1 2>err.txt
status=$?
[ "$status" = 1 ] || bad "unwritable output: status $status"
grep -q '^trelvo: cannot write no-such-folder/out.png' err.txt || bad "unwritable output says: $(cat err.txt)"

# Outputs that must not be replaced or cut off: a pipe and a device by the name stay what
# they are, and a size limit (standing in for a full disk) leaves the older PNG as it was.
mkfifo out-pipe.png
ln -s /dev/full out-full.png
for out in out-pipe.png out-full.png; do
  timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANG=C.UTF-8 LC_ALL= "$trelvo" --export-png "$out" hus.tb1 2>err.txt
  status=$?
  [ "$status" = 1 ] || bad "export onto $out: status $status"
  grep -q "^trelvo: cannot write $out: not a regular file" err.txt || bad "export onto $out says: $(cat err.txt)"
done
[ -p out-pipe.png ] || bad "the pipe was replaced"
[ -L out-full.png ] && [ -c /dev/full ] || bad "the device or its link was replaced"
cp small.png limited.png
( ulimit -f 1; trap '' XFSZ; env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANG=C.UTF-8 LC_ALL= "$trelvo" --export-png limited.png hus.tb1 ) 2>err.txt
status=$?
[ "$status" = 1 ] || bad "export onto a full disk: status $status"
grep -q '^trelvo: cannot write limited.png: disk full' err.txt || bad "export onto a full disk says: $(cat err.txt)"
cmp -s small.png limited.png || bad "a failed export changed the older PNG"
[ -z "$(ls -A | grep '^\.trelvo-')" ] || bad "a temporary file was left: $(ls -A)"

# Names that are no UTF-8 (Windows-1252 from a USB stick) are used as their bytes.
cp hus.tb1 "$(printf 'hus\xe6.tb1')"
run --export-png "$(printf 'ud\xe6.png')" "$(printf 'hus\xe6.tb1')" 2>err.txt || bad "a Windows-1252 name: $(cat err.txt)"
[ "$(png_size "$(printf 'ud\xe6.png')" 2>/dev/null)" = "1813x993" ] || bad "no PNG under the Windows-1252 name"

# The first steps of a picture: all of them are the whole picture, none of them the lattice
# alone (the first step here is a turn, which draws nothing).
run --export-png step2.png --step 2 hus.tb1 && cmp -s step2.png standard.png || bad "--step 2 is not the whole picture"
run --export-png step0.png --step 0 hus.tb1 && run --export-png step1.png --step 1 hus.tb1 || bad "--step 0 or 1 failed"
cmp -s step0.png step1.png || bad "a turn changed the exported pixels"
cmp -s step0.png standard.png && bad "--step 0 shows the step"
run --step 1 hus.tb1 2>err.txt; [ $? = 2 ] && grep -q 'goes with --export-png' err.txt || bad "--step alone: $(cat err.txt)"
run --replay 2>err.txt; [ $? = 2 ] && grep -q 'needs a picture file' err.txt || bad "--replay alone: $(cat err.txt)"

# --size without an export, and an option nobody knows.
run --size 10x10 hus.tb1 2>err.txt; [ $? = 2 ] && grep -q 'goes with --export-png' err.txt || bad "--size alone: $(cat err.txt)"
run --bogus 2>err.txt; [ $? = 2 ] && grep -q 'unknown option: --bogus' err.txt || bad "--bogus: $(cat err.txt)"

# A Danish desktop gets the same line in Danish.
env -u DISPLAY -u QT_QPA_PLATFORM LANG=da_DK.UTF-8 LC_ALL= "$trelvo" --export-png out.png cut.tb1 2>err.txt
grep -q 'cut.tb1 kan ikke bruges: linje 3' err.txt || bad "Danish says: $(cat err.txt)"

[ $fail -eq 0 ] && echo "command line: help, version, export and every refusal as expected"
exit $fail
