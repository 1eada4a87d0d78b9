#!/bin/bash
# Maximum clique on the project's own benchmark families: the direct clique
# search, the complement path (a cover solver run on the complement, whose
# independent sets are the cliques) and `cliquer -u`, side by side, every
# answer checked.
#
#   bench/clique/families_vs_cliquer.sh BUILD_DIR COVERSOLVE [TIMEOUT] [JOBS] [FILTER]
#
# BUILD_DIR must hold bench/clique/clique_families and clique_direct_bench
# (configure with -DBUILD_BENCH=ON); COVERSOLVE is the cover solver of the
# complement path (this build's app/coversolve, or another build's, for a
# before/after run). Each program gets TIMEOUT seconds (default 60) per
# graph, cliquer at most 8 GB of memory (it keeps a matrix of all pairs, so
# it cannot read the graphs of a million vertices); JOBS graphs run at once
# (default 1), the three programs of one graph one after another. FILTER, a
# regular expression, keeps the graphs whose names match (default all).
#
# The families, generator seeds 1-3: G(n, p) for the 11 (n, p) below,
# G(1000, 0.5) with a hidden clique of 30 and of 40, Chung-Lu power-law
# graphs of 10^5 and 10^6 vertices (exponent 2.1, mean degree 10); and the
# Paley graphs of the primes q = 1 mod 4 from 101 to 1009. The complement
# path is left out where the complement has more than 50 million edges.
#
# Times are whole processes, reading the file included. An answer is wrong
# when it is no clique, its size is not the one the program printed, or a
# proven size differs from another program's proven size. The summary gives
# the graphs each program solved, the wrong answers, and the geometric mean
# of the direct search's time over cliquer's where both solved, overall and
# by family; "direct read / search" are the direct driver's own figures.
set -u
build=${1:?usage: families_vs_cliquer.sh BUILD_DIR COVERSOLVE [TIMEOUT] [JOBS] [FILTER]}
coversolve=${2:?usage: families_vs_cliquer.sh BUILD_DIR COVERSOLVE [TIMEOUT] [JOBS] [FILTER]}
limit=${3:-60}
jobs=${4:-1}
filter=${5:-.}
generate=$build/bench/clique/clique_families
direct=$build/bench/clique/clique_direct_bench
for tool in "$generate" "$direct" "$coversolve"; do
  [ -x "$tool" ] || { echo "missing $tool"; exit 1; }
done
command -v cliquer >/dev/null || { echo "cliquer not installed"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One line per graph: name, family and the generator's arguments.
list_graphs() {
  local seed np n p k q
  for np in "200 0.9" "200 0.95" "300 0.8" "500 0.5" "500 0.7" "1000 0.1" "1000 0.3" \
            "1000 0.5" "2000 0.1" "2000 0.2" "4000 0.1"; do
    set -- $np
    for seed in 1 2 3; do echo "gnp-$1-$2-s$seed gnp-$1-$2 gnp $1 $2 $seed"; done
  done
  for k in 30 40; do
    for seed in 1 2 3; do echo "hidden-1000-0.5-k$k-s$seed hidden-k$k hidden 1000 0.5 $k $seed"; done
  done
  for n in 100000 1000000; do
    for seed in 1 2 3; do echo "chunglu-$n-s$seed chunglu-$n chunglu $n 2.1 10 $seed"; done
  done
  for ((q = 101; q <= 1009; q += 4)); do
    factor $q | awk 'NF == 2 {exit 0} {exit 1}' && echo "paley-$q paley paley $q"
  done
}

seconds_since() {  # start
  echo "$1 $(date +%s.%N)" | awk '{printf "%.3f", $2 - $1}'
}

# Runs one graph; prints "name family n m | direct: s size proven read search
# | complement: s size proven | cliquer: s size proven | verdict".
run_graph() {
  local name=$1 family=$2
  shift 2
  local dir=$work/$name file
  mkdir -p "$dir"
  file=$dir/g.clq
  "$generate" "$@" "$file" || { echo "$name $family generator-failed"; return; }
  local n m
  read -r n m < <(awk '/^p/ {print $3, $4; exit}' "$file")

  local start status out d_s=timeout d_size=- d_proven=0 d_read=- d_search=-
  start=$(date +%s.%N)
  # Stopped by its own alarm, the driver prints the best clique it holds.
  out=$(timeout $((limit + 10)) "$direct" solve "$file" --seconds="$limit" 2>"$dir/direct.err")
  status=$?
  if [ $status -eq 0 ] || [ $status -eq 10 ]; then
    d_s=$(seconds_since "$start")
    set -- $out
    d_read=$1 d_search=$2 d_size=$3
    [ $status -eq 0 ] && d_proven=1
    echo "$out" | sed -n 2p > "$dir/direct.answer"
    local checked
    checked=$("$direct" check "$file" clique "$dir/direct.answer" 2>/dev/null) || checked=bad
    [ "$checked" = "$d_size" ] || d_size="WRONG($checked)"
    [ $status -eq 0 ] || d_s=timeout
  elif [ $status -eq 2 ]; then
    d_size=WRONG
  fi

  local c_s=skipped c_size=- c_proven=0
  if [ $((n * (n - 1) / 2 - m)) -le 50000000 ]; then
    "$direct" complement "$file" "$dir/complement.gr"
    start=$(date +%s.%N)
    timeout "$limit" "$coversolve" < "$dir/complement.gr" > "$dir/cover.vc" 2>/dev/null
    status=$?
    c_s=timeout
    if [ $status -eq 0 ] || [ $status -eq 10 ]; then
      [ $status -eq 0 ] && { c_s=$(seconds_since "$start"); c_proven=1; }
      c_size=$("$direct" check "$file" cover "$dir/cover.vc" 2>/dev/null) || c_size=WRONG
    fi
    rm -f "$dir/complement.gr"
  fi

  local q_s=timeout q_size=- q_proven=0
  start=$(date +%s.%N)
  { (ulimit -v 8388608; exec timeout "$limit" cliquer -u -q -q "$file") > "$dir/cliquer.out"; } 2>/dev/null
  status=$?
  if [ $status -eq 0 ]; then
    q_s=$(seconds_since "$start")
    q_proven=1
    local printed
    printed=$(sed -n 's/^size=\([0-9]*\),.*/\1/p' "$dir/cliquer.out" | head -1)
    q_size=$("$direct" check "$file" clique "$dir/cliquer.out" 2>/dev/null) || q_size=WRONG
    [ "$q_size" = "$printed" ] || q_size="WRONG($q_size)"
  elif [ $status -ne 124 ]; then
    q_s=failed
  fi

  # Proven sizes must agree; every size shown must be a checked clique.
  local verdict=ok sizes
  sizes=$( { [ $d_proven = 1 ] && echo "$d_size"; [ $c_proven = 1 ] && echo "$c_size";
             [ $q_proven = 1 ] && echo "$q_size"; } | sort -u | wc -l)
  [ "$sizes" -le 1 ] || verdict=WRONG
  case "$d_size $c_size $q_size" in *WRONG*) verdict=WRONG ;; esac
  echo "$name $family $n $m | $d_s $d_size $d_read $d_search | $c_s $c_size | $q_s $q_size | $verdict"
  rm -f "$file"
}
export -f run_graph seconds_since
export work limit generate direct coversolve

list_graphs | grep -E -- "$filter" > "$work/graphs"
results=$work/results
xargs -P "$jobs" -L 1 bash -c 'run_graph "$@"' _ < "$work/graphs" > "$results"

printf '%-26s %8s %9s | %9s %5s %8s %8s | %10s %5s | %9s %5s | %s\n' graph n m "direct s" size \
  "read s" "search s" "compl. s" size "cliquer s" size verdict
sort -V "$results" | awk '{printf "%-26s %8s %9s | %9s %5s %8s %8s | %10s %5s | %9s %5s | %s\n",
  $1, $3, $4, $6, $7, $8, $9, $11, $12, $14, $15, $17}'
echo
awk '
  function solved(t) { return t ~ /^[0-9.]+$/ }
  {
    family = $2; d = $6; c = $11; q = $14
    graphs++; ds += solved(d); cs += solved(c); qs += solved(q); wrong += ($17 != "ok")
    if (solved(d) && !solved(q)) only_direct++
    if (solved(q) && !solved(d)) only_cliquer++
    if (solved(d) && solved(q)) {
      r = log((d > 0.001 ? d : 0.001) / (q > 0.001 ? q : 0.001))
      both++; sum += r; fam_sum[family] += r; fam_both[family]++
    }
  }
  END {
    printf "graphs %d; solved: direct %d, complement path %d, cliquer %d; wrong answers %d\n",
      graphs, ds, cs, qs, wrong
    printf "solved by the direct search only %d, by cliquer only %d\n", only_direct, only_cliquer
    if (both > 0)
      printf "direct / cliquer time, geometric mean over %d graphs both solved: %.3f\n", both, exp(sum / both)
    for (f in fam_both)
      printf "  family %-16s %2d graphs both solved, direct / cliquer %.3f\n", f, fam_both[f], exp(fam_sum[f] / fam_both[f])
  }' "$results"
