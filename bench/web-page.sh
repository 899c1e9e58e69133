#!/usr/bin/env bash
# The browser benchmark: the page (build/web, scripts/build-web) beside the floor page (the
# least SDL2 page of the same emscripten and SDL2, bench/web/floor.cpp) and the desktop program
# headless, Chromium and the program pinned to the same cores, fresh profiles, runs interleaved.
# Prints each figure's median beside its floor and the ratio, and the longest animation frame
# at the scene change that the tap on Play starts, pixel ratio 1 and 2. Nothing here fails a build.
# Usage: bench/web-page.sh [RUNS] (default 5); PUPPY_BENCH_CPUS (default 0,1) the cores,
# PUPPY_BENCH_PAGE another build of the page (a copy of build/web from before a change).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export NODE_PATH=/usr/share/nodejs
[ -f "$root/build/web/game.wasm" ] || "$root/scripts/build-web"
[ -x "$root/build/release/puppy-care" ] || "$root/scripts/build" Release
floor=$root/build/web-floor
prefix=$root/build/web-deps/prefix
mkdir -p "$floor"
if [ ! -f "$floor/floor.js" ] || [ "$root/bench/web/floor.cpp" -nt "$floor/floor.js" ]; then
  em++ -O2 -std=c++20 "$root/bench/web/floor.cpp" -I"$prefix/include" -L"$prefix/lib" -lSDL2 \
    -sENVIRONMENT=web -o "$floor/floor.js"
fi
cp "$root/bench/web/floor.html" "$floor/"
exec /usr/bin/python3 "$root/bench/web/measure.py" "$root" "${1:-5}" "${PUPPY_BENCH_CPUS:-0,1}"
