#!/usr/bin/env bash
# The real program in a window under Xvfb, the built-in player playing the whole game, and the
# report's frameMs per scene: the intervals between frame starts, what a player sees; then the
# CPU and peak memory of the run beside the floor window's (bench/window-floor) in the same pin.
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
# KEEP=DIR keeps the run's log and report there (the art it made, its textures every 300 frames).
trap 'kill "$xvfb" 2>/dev/null || true; [ -n "${KEEP:-}" ] && mkdir -p "$KEEP" && cp "$work"/*.txt "$work"/*.json "$KEEP"/ 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
pin=()
[ -n "$cpus" ] && pin=(taskset -c "$cpus")
floor=${FLOOR:-$(dirname "$program")/floor-window}
# CPU (user + system over wall: cores) and peak resident memory of one run, from /usr/bin/time.
usage() { awk '{printf "%.3f cores, peak %.1f MB, %.1f s\n", ($2 + $3) / $1, $4 / 1024, $1}' "$1"; }
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
DISPLAY=$display SDL_AUDIODRIVER=dummy /usr/bin/time -o "$work/time.txt" -f "%e %U %S %M" "${pin[@]}" "$program" --autoplay --offline --mute --size "$size" \
  --data-dir "$work/data" --report "$work/report.json" --log-level debug >"$work/log.txt" 2>&1 || true
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
grep -E "drawing with" "$work/log.txt" | head -1 || true
grep -E "^\[debug\] art: [0-9]|frames a second" "$work/log.txt" | tail -2 || true
echo "the game: $(usage "$work/time.txt")"
# The floor window in the same pin with the renderer the game drew with, for as long as the game
# ran (FLOOR_SECONDS to shorten it).
if [ -x "$floor" ]; then
  seconds=${FLOOR_SECONDS:-$(cut -d' ' -f1 "$work/time.txt")}
  renderer=$(sed -n 's/.*drawing with \([a-z0-9]*\).*/\1/p' "$work/log.txt" | head -1)
  # SDL's software renderer presents through an OpenGL texture unless told not to; the game
  # tells it not to (RendererChoice.cpp), and so does the floor.
  fb=""
  [ "$renderer" = software ] && fb=0
  DISPLAY=$display SDL_RENDER_DRIVER=${renderer:-${SDL_RENDER_DRIVER:-}} SDL_FRAMEBUFFER_ACCELERATION=$fb /usr/bin/time -o "$work/floor-time.txt" -f "%e %U %S %M" "${pin[@]}" "$floor" "$size" "$seconds" || true
  echo "the floor: $(usage "$work/floor-time.txt")"
fi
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
