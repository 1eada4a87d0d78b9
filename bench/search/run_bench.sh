#!/bin/sh
# Solves every PACE instance of a folder with the branch-and-reduce engine
# alone (no local-search start), several instances at a time, and prints
# one line per instance and a summary.
#   bench/search/run_bench.sh <pace-folder> [limit-seconds] [jobs] [build-folder]
# Defaults: 60 seconds per instance, 6 instances at a time, build-bench.
set -e
if [ $# -lt 1 ]; then
  echo "usage: $0 <pace-folder> [limit-seconds] [jobs] [build-folder]" >&2
  exit 2
fi
folder=$1
limit=${2:-60}
jobs=${3:-6}
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${4:-$here/build-bench}
cmake -S "$here" -B "$build" -DBUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j4 --target search_bench >/dev/null
bench=$build/bench/search/search_bench
optimum=""
[ -f "$folder/optimum.tsv" ] && optimum="--optimum $folder/optimum.tsv"

out=$(mktemp)
trap 'rm -f "$out"' EXIT
printf '%-14s %8s %9s %-8s %7s %7s %9s %12s %12s\n' instance n m status cover optimum seconds branchings effort
# One process per instance; each stops itself at the limit.
ls "$folder"/*.gr | xargs -P "$jobs" -I{} "$bench" --limit "$limit" $optimum {} >"$out" || true
sort "$out"
awk -v limit="$limit" '
  { total++ }
  $4 == "solved" { solved++; time += $7 }
  /WRONG/ { wrong++ }
  END {
    printf "solved %d of %d within %s s each, %.1f s in the solved ones, %d wrong\n",
           solved, total, limit, time, wrong
  }' "$out"
