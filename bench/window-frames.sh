#!/usr/bin/env bash
# The real program in a window under Xvfb, the built-in player playing the whole game, and the
# report's frameMs per scene: the intervals between frame starts, what a player sees.
# Usage: bench/window-frames.sh [WxH, default 1280x853] [CPUS for taskset, default all] [program]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
size=${1:-1280x853}
cpus=${2:-}
program=${3:-$root/build/release/puppy-care}
display=""
for n in $(seq 200 259); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
[ -n "$display" ] || { echo "no free display number" >&2; exit 1; }
work=$(mktemp -d)
Xvfb "$display" -screen 0 1920x1280x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
pin=()
[ -n "$cpus" ] && pin=(taskset -c "$cpus")
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
DISPLAY=$display SDL_AUDIODRIVER=dummy "${pin[@]}" "$program" --autoplay --offline --mute --size "$size" \
  --data-dir "$work/data" --report "$work/report.json" --log-level debug >"$work/log.txt" 2>&1 || true
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
grep -E "^\[debug\] art:|frames a second" "$work/log.txt" | tail -2 || true
python3 - "$work/report.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
print("result", r["result"], "frames", r["frames"])
print("| scene | frames | p50 ms | p99 ms | max ms |")
print("|---|---|---|---|---|")
for k in sorted(r["frameMs"], key=int):
    f = r["frameMs"][k]
    print(f"| {k} | {f['frames']} | {f['p50']:.2f} | {f['p99']:.2f} | {f['max']:.2f} |")
PY
