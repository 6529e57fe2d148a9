#!/usr/bin/env python3
"""Checks what Orca said after each key of a hear.sh run, and how soon.

usage: check_spoken.py SPOKEN EXPECTED
  SPOKEN    hear.sh's spoken.txt: "time == KEY label" lines and "time   says: 'text'" lines
  EXPECTED  "N|regular expression" lines: what was said after the N-th key (from 1; Orca's
            echo of a key left out, the rest joined by " | ") matches; # starts a comment.
            Orca may fall behind on a slow machine, so what key N caused may come after the
            next key: it is looked for up to the end of what was said after the next key
            that has an expectation of its own. What is said stays in order: a match for a
            later key is looked for only from where the last match for an earlier key began.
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
    # Every utterance in time order, with the key it came after.
    said = [(n, text) for n, k in enumerate(keys, 1) for _, text in k["said"] if not ECHO.match(text.strip())]
    expected = []
    for line in open(sys.argv[2], encoding="utf-8"):
        line = line.strip()
        if line and not line.startswith("#"):
            n, pattern = line.split("|", 1)
            expected.append((int(n), pattern))
    failed = 0
    since = {}  # key -> where its first match began
    for n, pattern in expected:
        last = min((m for m, _ in expected if m > n), default=None)
        start = next((i for i, (k, _) in enumerate(said) if k >= n), len(said))
        start = max([start] + [i for k, i in since.items() if k < n])
        window = [(i, text) for i, (k, text) in enumerate(said) if i >= start and (last is None or k <= last)]
        joined, begins = "", []
        for i, text in window:
            if joined:
                joined += " | "
            begins.append((len(joined), i))
            joined += text
        m = re.search(pattern, joined)
        if not m:
            failed += 1
            here = " | ".join(t for k, t in said if k == n)
            print(f"MISSING after key {n}: /{pattern}/ in: {here!r}")
            continue
        at = max(i for offset, i in begins if offset <= m.start())
        since[n] = min(since.get(n, at), at)
    print(f"{'FAILED' if failed else 'OK'}: {failed} expectation(s) not met")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
