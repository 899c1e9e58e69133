#!/usr/bin/env bash
# The soak: the built-in player plays the whole game N times in one process (default 20),
# headless, from a fresh data folder; the program logs its resident memory after each loop.
# Prints the resident memory after loop 2 and after the last loop and their difference
# (goal: within 5 MB), with every loop's figure.
# Usage: bench/soak.sh [loops] [program]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
loops=${1:-20}
program=${2:-$root/build/release/puppy-care}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$program" --headless --autoplay --loops "$loops" --data-dir "$work/data" \
  --report "$work/report.json" >"$work/out.txt" 2>&1 || { tail -20 "$work/out.txt" >&2; exit 1; }
grep -o 'autoplay loop [0-9]* of [0-9]* done, resident memory [0-9]* kB' "$work/out.txt" "$work/data/puppy-care.log" 2>/dev/null |
  sed 's/^[^:]*://' | sort -u -t' ' -k3,3n >"$work/loops.txt"
cat "$work/loops.txt"
awk -v last="$loops" '{ kb[$3] = $(NF - 1) }
  END {
    if (!(2 in kb) || !(last in kb)) { print "missing loop 2 or loop " last; exit 1 }
    d = kb[last] - kb[2]
    printf "loop 2: %d kB, loop %d: %d kB, difference %+d kB (%+.2f MB; goal within 5 MB)\n", kb[2], last, kb[last], d, d / 1024
  }' "$work/loops.txt"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
