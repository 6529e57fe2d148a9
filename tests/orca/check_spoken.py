#!/usr/bin/env python3
"""Checks what Orca said after each key of a hear.sh run, and how soon.

usage: check_spoken.py SPOKEN EXPECTED
  SPOKEN    hear.sh's spoken.txt: "time == KEY label" lines and "time   says: 'text'" lines
  EXPECTED  "N|regular expression" lines: what was said after the N-th key (from 1, before
            the next key; Orca's echo of the key left out, the rest joined by " | ")
            matches; # starts a comment
Prints, for each key, the time from the key to the first word that is not Orca's echo of
the key, and what was said. Exits 1 when an expectation is not met.
"""
import re
import sys

# Orca's own echo of a key press, not the program speaking.
ECHO = re.compile(r"^(tab|left shift|left control|return|right|left|up|down|f10|escape) ?$", re.I)


def seconds(stamp):
    h, m, s = stamp.split(":")
    return int(h) * 3600 + int(m) * 60 + float(s)


def blocks(path):
    keys = []
    for line in open(path, encoding="utf-8", errors="replace"):
        m = re.match(r"^(\S+) == KEY (.*)$", line)
        if m:
            keys.append({"label": m.group(2), "at": seconds(m.group(1)), "said": []})
            continue
        m = re.match(r"^(\S+)\s+says: '(.*?)'(\{.*)?$", line)
        if m and keys:
            keys[-1]["said"].append((seconds(m.group(1)), m.group(2)))
    return keys


def main():
    keys = blocks(sys.argv[1])
    for n, k in enumerate(keys, 1):
        words = [(t, s) for t, s in k["said"] if not ECHO.match(s.strip())]
        delay = f"{(words[0][0] - k['at']) * 1000:6.0f} ms" if words else "  silent"
        print(f"{n:3} {k['label']:<14} {delay}  {' | '.join(s for _, s in words)}")
    failed = 0
    for line in open(sys.argv[2], encoding="utf-8"):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        n, pattern = line.split("|", 1)
        n = int(n)
        said = " | ".join(s for _, s in keys[n - 1]["said"] if not ECHO.match(s.strip())) if n <= len(keys) else ""
        if not re.search(pattern, said):
            failed += 1
            print(f"MISSING after key {n}: /{pattern}/ in: {said!r}")
    print(f"{'FAILED' if failed else 'OK'}: {failed} expectation(s) not met")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
