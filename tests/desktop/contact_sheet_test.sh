#!/usr/bin/env bash
# trelvo --contact-sheet as a teacher's script runs it, with no display: a class folder of
# three lattices, a fine picture and a broken file; the pages, the names and the refusals
# read back with poppler; every refusal of the command itself with its status and no file.
set -uo pipefail
trelvo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANG=C.UTF-8 LC_ALL= "$trelvo" "$@"; }
fail=0
bad() { echo "FAIL: $*"; fail=1; }
pages() { pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ {print $2}'; }

# A turn and one step to the right, as the program saves them, on the given model and spacing.
picture() {
  printf '%s\r\n%s\r\n3\r\n0\r\n1\r\n1\r\n 0.00000000000000E+0000\r\n 0.00000000000000E+0000\r\n 0.00000000000000E+0000\r\n 0.00000000000000E+0000\r\n-9.00000000000000E+0001\r\n 0.00000000000000E+0000\r\n1\r\n0\r\n1\r\n1\r\n 0.00000000000000E+0000\r\n 0.00000000000000E+0000\r\n 2.40000000000000E+0001\r\n 0.00000000000000E+0000\r\n 0.00000000000000E+0000\r\n 0.00000000000000E+0000\r\n' "$1" "$2"
}
mkdir 3b
picture 1 24 > 3b/Ida.tb1
picture 2 24 > 3b/Bo.tb2
picture 3 24 > 3b/Cy.tb3
picture 1 12 > 3b/Dan.tb1
printf '1\r\n24\r\n1\r\n0\r\n' > 3b/Eva.tb1
echo "not a picture" > 3b/noter.txt

run --contact-sheet class.pdf 3b 2>err.txt || bad "a class folder: status $?: $(cat err.txt)"
[ "$(pages class.pdf)" = 1 ] || bad "four pictures and a refusal on $(pages class.pdf) pages"
text=$(pdftotext -layout class.pdf - 2>/dev/null)
for want in Bo Cy Dan Ida 3b "Could not be used:" "Eva: not a Trelvo file (line 3)"; do
  grep -qF -- "$want" <<<"$text" || bad "the sheet lacks '$want'"
done
grep -q noter <<<"$text" && bad "a file that is no picture was listed"
grep -qF "Eva: not a Trelvo file (line 3)" err.txt || bad "the refusal was not told on stderr: $(cat err.txt)"
[ "$(pdfimages -list class.pdf | wc -l)" = 2 ] || bad "the sheet holds bitmaps: $(pdfimages -list class.pdf)"

run --contact-sheet one.pdf --per-page 1 3b 2>/dev/null || bad "--per-page 1 failed"
[ "$(pages one.pdf)" = 5 ] || bad "one a page: $(pages one.pdf) pages, not 4 and a list"
pdftotext -f 5 -l 5 one.pdf - | grep -qF "Eva: not a Trelvo file" || bad "the last page lacks the refusal"

run --contact-sheet files.pdf 3b/Ida.tb1 3b/Dan.tb1 2>/dev/null || bad "two files failed"
grep -q "Ida" <(pdftotext files.pdf -) || bad "files given one by one lack their names"

# status | what stderr says | the arguments
cases=(
  "1|no picture could be used|--contact-sheet out.pdf 3b/Eva.tb1"
  "1|no picture could be used|--contact-sheet out.pdf missing"
  "1|cannot write no-such-folder/out.pdf|--contact-sheet no-such-folder/out.pdf 3b"
  "2|--per-page must be 1, 2, 4, 6 or 9|--contact-sheet out.pdf --per-page 5 3b"
  "2|--per-page goes with --contact-sheet|--per-page 4 3b/Ida.tb1"
  "2|needs a folder or picture files|--contact-sheet out.pdf"
  "2|would replace a drawing file|--contact-sheet 3b/Ida.tb1 3b"
)
cp 3b/Ida.tb1 ida-before.tb1
for c in "${cases[@]}"; do
  IFS='|' read -r want_status want_text args <<<"$c"
  # shellcheck disable=SC2086
  run $args 2>err.txt >/dev/null
  status=$?
  [ "$status" = "$want_status" ] || bad "[$args] status $status, not $want_status"
  grep -qF -- "$want_text" err.txt || bad "[$args] stderr says: $(cat err.txt)"
  [ ! -e out.pdf ] || bad "[$args] left a PDF"
done
grep -qF "missing: no such file" <(run --contact-sheet out.pdf missing 2>&1) || bad "a missing folder is not named as such"
cmp -s ida-before.tb1 3b/Ida.tb1 || bad "a picture named as the output was changed"

# Nothing usable leaves an older PDF of the name as it was.
cp class.pdf keep.pdf
run --contact-sheet keep.pdf 3b/Eva.tb1 2>/dev/null
cmp -s class.pdf keep.pdf || bad "a refused sheet changed the older PDF"

[ $fail -eq 0 ] && echo "contact sheet: pages, names, refusals and every bad case as expected"
exit $fail
