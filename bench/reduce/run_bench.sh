#!/bin/sh
# Reduces every PACE instance of a folder once and prints n, m, kernel size
# and seconds per instance.
#   bench/reduce/run_bench.sh <pace-folder> [build-folder] [--mode reduce]
set -e
if [ $# -lt 1 ]; then
  echo "usage: $0 <pace-folder> [build-folder] [--mode MODE]" >&2
  exit 2
fi
folder=$1
shift
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build-bench}
[ $# -gt 0 ] && shift
cmake -S "$here" -B "$build" -DBUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j4 --target reduce_bench >/dev/null
exec "$build/bench/reduce/reduce_bench" "$@" "$folder"
