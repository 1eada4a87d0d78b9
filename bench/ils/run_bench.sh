#!/usr/bin/env bash
# Runs the iterated local search with its default 15000 iterations on every
# public PACE instance of a folder and prints n, the set found, the optimum,
# the gap and the seconds per instance.
#
#   bench/ils/run_bench.sh PACE_DIR [seconds_per_instance] [max_edges]
#
# Each instance is capped at seconds_per_instance (default 20) of search, and
# instances with more than max_edges edges (default 1000000) are skipped.
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 PACE_DIR [seconds_per_instance] [max_edges]" >&2
  exit 2
fi
pace_dir=$1
seconds=${2:-20}
max_edges=${3:-1000000}

repo=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$repo/build-bench}
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCH=ON >/dev/null
cmake --build "$build" -j4 --target ils_bench >/dev/null
"$build/bench/ils/ils_bench" "$pace_dir" 15000 "$seconds" "$max_edges"
