#!/bin/sh
# Runs the engine alone on the PACE instances listed in branchings.tsv and
# compares each branching count with the recorded one. A speed change to the
# search must leave every count as it is; "DIFF" marks one that moved.
#   bench/search/check_branchings.sh <pace-folder> [jobs] [build-folder]
# Defaults: 6 instances at a time, build-bench.
set -e
if [ $# -lt 1 ]; then
  echo "usage: $0 <pace-folder> [jobs] [build-folder]" >&2
  exit 2
fi
folder=$1
jobs=${2:-6}
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${3:-$here/build-bench}
table=$here/bench/search/branchings.tsv
cmake -S "$here" -B "$build" -DBUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j4 --target search_bench >/dev/null
bench=$build/bench/search/search_bench

out=$(mktemp)
trap 'rm -f "$out"' EXIT
grep -v '^#' "$table" | cut -f1 | sed "s|.*|$folder/&.gr|" |
  xargs -P "$jobs" -I{} "$bench" --limit 600 {} >"$out" || true
sort "$out" | awk -v table="$table" '
  BEGIN { while ((getline line < table) > 0) if (line !~ /^#/) { split(line, f, "\t"); want[f[1]] = f[2] } }
  { got = $8; flag = (got == want[$1]) ? "same" : "DIFF"; if (flag == "DIFF") diff++
    printf "%-14s %12s %12s %8s s  %s\n", $1, want[$1], got, $7, flag }
  END { printf "%d instances, %d with a changed count\n", NR, diff; exit diff > 0 }'
