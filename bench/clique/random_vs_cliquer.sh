#!/bin/sh
# The clique solver next to `cliquer -u` on random graphs G(n, p) of 150 to
# 300 vertices and densities 0.5 to 0.95, generated from fixed seeds, so the
# same command gives the same graphs anywhere.
#
#   bench/clique/random_vs_cliquer.sh BUILD_DIR [TIMEOUT_SECONDS] [SEEDS]
#
# BUILD_DIR must hold bench/clique/clique_bench (configure with
# -DBUILD_BENCH=ON). Each program gets TIMEOUT_SECONDS (default 60) per
# graph; SEEDS is a list of seeds (default "1 2 3"). One line per graph:
# n, p, seed, the solver's own seconds (the search, without reading the
# file), its whole process, cliquer's whole process, both clique sizes, and
# "slower" where cliquer finished and beat the solver's own seconds.
# Summary: graphs cliquer solved, and on how many of them the solver was
# faster.
set -u
build=${1:?usage: random_vs_cliquer.sh BUILD_DIR [TIMEOUT_SECONDS] [SEEDS]}
limit=${2:-60}
seeds=${3:-1 2 3}
driver=$build/bench/clique/clique_bench
[ -x "$driver" ] || { echo "missing $driver"; exit 1; }
command -v cliquer >/dev/null || { echo "cliquer not installed"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seconds_since() {  # start
  echo "$1 $(date +%s.%N)" | awk '{printf "%.3f", $2 - $1}'
}

printf '%4s %5s %4s %10s %10s %10s %5s %5s %s\n' n p seed "solver s" "process s" \
  "cliquer s" size csize verdict
solved=0 faster=0
for n in 150 200 250 300; do
  for p in 0.5 0.6 0.7 0.8 0.9 0.95; do
    for seed in $seeds; do
      file=$work/g.clq
      "$driver" gen "$n" "$p" "$seed" "$file"
      start=$(date +%s.%N)
      ours=$(timeout "$limit" "$driver" solve "$file" 2>/dev/null)
      status=$?
      if [ $status -eq 0 ]; then
        wall=$(seconds_since "$start")
        set -- $ours
        t=$1 size=$3
      else
        wall=timeout t=timeout size=-
      fi
      start=$(date +%s.%N)
      theirs=$(timeout "$limit" cliquer -u -q -q "$file" 2>/dev/null)
      status=$?
      if [ $status -eq 0 ]; then
        ct=$(seconds_since "$start")
        csize=$(echo "$theirs" | sed -n 's/^size=\([0-9]*\),.*/\1/p' | head -1)
      else
        ct=timeout csize=-
      fi
      verdict=
      if [ "$ct" != timeout ]; then
        solved=$((solved + 1))
        if [ "$t" != timeout ] && awk "BEGIN {exit !($t < $ct)}"; then
          faster=$((faster + 1))
        else
          verdict=slower
        fi
        [ "$size" != "$csize" ] && verdict="$verdict SIZES DIFFER"
      fi
      printf '%4s %5s %4s %10s %10s %10s %5s %5s %s\n' "$n" "$p" "$seed" "$t" "$wall" "$ct" \
        "$size" "$csize" "$verdict"
    done
  done
done
echo "cliquer finished $solved graphs within ${limit} s; the solver was faster on $faster of them"
