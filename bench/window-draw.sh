#!/usr/bin/env bash
# The whole game drawn in a real window under Xvfb, with the renderer SDL picks for it (as the
# program asks: accelerated where there is one, vsync): ms per frame per scene, each drawing
# presented, beside the replay of the same SDL calls (GameDrawBench's window cases).
# Under Xvfb, Mesa honours vsync at 60 Hz, so frames measure the wait for the display; for
# what drawing costs run it with vsync off: SDL_RENDER_VSYNC=0 vblank_mode=0 bench/window-draw.sh
# Usage: bench/window-draw.sh [GameDrawBench filter, default Window]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bench=$root/build/release/GameDrawBench
display=""
for n in $(seq 140 199); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
[ -n "$display" ] || { echo "no free display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1920x1280x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
DISPLAY=$display SDL_AUDIODRIVER=dummy "$bench" --benchmark_filter="${1:-Window}" "${@:2}"
