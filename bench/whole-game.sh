#!/usr/bin/env bash
# The whole game by the built-in player, headless, from a fresh data folder each run: wall time
# and peak resident memory as /usr/bin/time -v reports them, for each of N runs (default 5), and
# their medians. Each run must end with result "done".
# Usage: bench/whole-game.sh [runs] [program]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
program=${2:-$root/build/release/puppy-care}
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package: time)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
walls=() peaks=()
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for i in $(seq "$runs"); do
  data="$work/data-$i"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy /usr/bin/time -v "$program" --headless --autoplay --data-dir "$data" \
    --report "$work/report-$i.json" >/dev/null 2>"$work/time-$i.txt"
  result=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['result'])" "$work/report-$i.json")
  [ "$result" = done ] || { echo "run $i ended with result '$result'" >&2; exit 1; }
  # "m:ss.cc" or "h:mm:ss" -> seconds
  wall=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0; for (k = 1; k <= n; k++) s = s * 60 + p[k]; print s }' "$work/time-$i.txt")
  peak=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time-$i.txt")
  frames=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['frames'])" "$work/report-$i.json")
  printf 'run %d: %s s wall, %s kB peak resident, %s frames\n' "$i" "$wall" "$peak" "$frames"
  walls+=("$wall") peaks+=("$peak")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "median of $runs: $(median "${walls[@]}") s wall (goal at most 3 s), $(median "${peaks[@]}") kB peak resident (goal at most 100 MB = 102400 kB)"
