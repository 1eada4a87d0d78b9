#!/usr/bin/env bash
# Writes 20 model RB instances with a planted solution into DIR, of the
# sizes of the hard public PACE ones: generator seeds 1 to 10 with 50
# variables (domain 23), 11 to 20 with 59 (domain 26), and their optimum
# table DIR/optimum.tsv for bench/pace/run_bench.sh.
#
#   bench/ls/make_instances.sh DIR [BUILD_DIR]     (BUILD_DIR default build-bench)
set -euo pipefail
dir=${1:?usage: make_instances.sh DIR [BUILD_DIR]}
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=${2:-$repo/build-bench}
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCH=ON >/dev/null
cmake --build "$build" -j4 --target model_rb >/dev/null
mkdir -p "$dir"
printf 'instance\tn\tm\toptimum\n' >"$dir/optimum.tsv"
for seed in $(seq 1 20); do
  variables=$((seed <= 10 ? 50 : 59))
  name=$(printf 'rb%d_%02d' "$variables" "$seed")
  "$build/bench/ls/model_rb" "$variables" "$seed" >"$dir/$name.gr"
  optimum=$(awk '$2 == "optimum" {print $3; exit}' "$dir/$name.gr")
  read -r n m < <(awk '$1 == "p" {print $3, $4; exit}' "$dir/$name.gr")
  printf '%s\t%s\t%s\t%s\n' "$name" "$n" "$m" "$optimum" >>"$dir/optimum.tsv"
done
echo "wrote 20 instances and optimum.tsv into $dir"
