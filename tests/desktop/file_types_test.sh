#!/usr/bin/env bash
# The file-type declaration is well-formed XML that shared-mime-info itself compiles, and
# the compiled database gives each of the six endings, letter case counted, to its type.
set -euo pipefail
xml=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

xmllint --noout "$xml"

mkdir -p "$work/mime/packages"
cp "$xml" "$work/mime/packages/trelvo.xml"
out=$(update-mime-database "$work/mime" 2>&1)
if grep -q 'Failed to parse' <<<"$out"; then echo "$out"; exit 1; fi

fail=0
for ending in tb1 tb2 tb3 op1 op2 op3; do
  case $ending in tb*) type=application/x-trelvo-picture ;; *) type=application/x-trelvo-recording ;; esac
  if ! grep -qx "60:$type:\*\.$ending:cs" "$work/mime/globs2"; then
    echo "*.$ending is not given to $type as a case-sensitive glob of weight 60"; fail=1
  fi
done
for type in application/x-trelvo-picture application/x-trelvo-recording; do
  grep -qx "$type text/plain" "$work/mime/subclasses" || { echo "$type is not plain text"; fail=1; }
  grep -qx "$type:trelvo" "$work/mime/icons" || { echo "$type has not the program's icon"; fail=1; }
done
[ $fail -eq 0 ] && echo "file types: six endings, two types"
exit $fail
