#!/bin/bash
# Two builds of the clique solver side by side on the runs of
# kernel_table.sh and run_bench.sh: for each run, the seconds of both (each
# run alternately, the best of REPEATS), their ratio, and whether the
# search was the same (branchings, answer, give-up decision, best size and
# prunings all equal, as far as both builds print them).
#
#   compare_builds.sh BEFORE_BUILD AFTER_BUILD PACE_DIR [REPEATS] [numbers...]
#
# Both builds need -DBUILD_BENCH=ON. The instance numbers default to those
# of kernel_table.sh; run_bench.sh's random graphs and PACE complements are
# always included.
set -u
before=${1:?usage: compare_builds.sh BEFORE AFTER PACE_DIR [REPEATS] [numbers...]}
after=${2:?usage}
data=${3:?usage}
repeats=${4:-1}
shift $(($# < 4 ? $# : 4))
[ $# -gt 0 ] || set -- 131 153 175 195
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# best_of PROGRAM ARGS...: the program's line with the smallest seconds.
best_of() {
  local best="" line
  for ((r = 0; r < repeats; ++r)); do
    line=$("$@" 2>/dev/null)
    if [ -z "$best" ] || awk "BEGIN {exit !(${line%% *} < ${best%% *})}"; then best=$line; fi
  done
  echo "$best"
}

# compare NAME ARGS...: ARGS after the program name, for both builds.
compare() {
  local name=$1 tool=$2
  shift 2
  local a b
  a=$(best_of "$before/bench/clique/$tool" "$@")
  b=$(best_of "$after/bench/clique/$tool" "$@")
  # Fields after the seconds, as far as both print them (older builds of
  # clique_bench print no prunings).
  local same
  same=$(printf '%s\n%s\n' "$a" "$b" | awk 'NR == 1 {n = split($0, x)} NR == 2 {
    m = split($0, y); k = n < m ? n : m; ok = k > 1
    for (i = 2; i <= k; ++i) if (x[i] != y[i]) ok = 0
    print ok ? "yes" : "NO"}')
  echo "$name ${a%% *} ${b%% *} $same" |
    awk '{r = $3 > 0 ? $2 / $3 : 0; printf "%-26s %9.3f %9.3f %7.2fx  %s\n", $1, $2, $3, r, $4}'
}

printf '%-26s %9s %9s %8s  %s\n' run "before s" "after s" ratio same
for i in "$@"; do
  gr=$data/vc-exact_$i.gr
  "$after/bench/clique/clique_kernel_bench" kernel "$gr" "$work/k$i.gr" >/dev/null 2>&1
  compare "kernel_$i" clique_kernel_bench run "$work/k$i.gr" 50000
  n=$(awk '/^p/ {print $3; exit}' "$gr")
  [ "$n" -lt 3000 ] && compare "whole_$i" clique_kernel_bench run "$gr" 100000
done
for params in "150 0.5" "150 0.7" "150 0.9" "200 0.5" "200 0.7" "200 0.8" \
              "200 0.9" "300 0.5" "300 0.6" "300 0.7"; do
  set -- $params
  file=$work/random_$1_$2.clq
  "$after/bench/clique/clique_bench" gen "$1" "$2" 1 "$file"
  compare "random_$1_$2" clique_bench solve "$file"
done
for inst in vc-exact_037 vc-exact_005 vc-exact_031; do
  [ -f "$data/$inst.gr" ] || continue
  file=$work/$inst.clq
  "$after/bench/clique/clique_bench" pace "$data/$inst.gr" "$file"
  compare "${inst}_complement" clique_bench solve "$file"
done
