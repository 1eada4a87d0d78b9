#!/bin/sh
# Maximum clique on dense random graphs and on complements of small PACE
# vertex-cover graphs: this solver next to `cliquer -u` on the same DIMACS
# file. Prints seconds, branchings (this solver) and clique sizes.
#
#   bench/clique/run_bench.sh BUILD_DIR [PACE_DIR] [TIMEOUT_SECONDS]
#
# BUILD_DIR must hold bench/clique/clique_bench (configure with
# -DBUILD_BENCH=ON). Each run is cut at TIMEOUT_SECONDS (default 30).
set -u
build=${1:?usage: run_bench.sh BUILD_DIR [PACE_DIR] [TIMEOUT_SECONDS]}
pace=${2:-}
limit=${3:-30}
driver=$build/bench/clique/clique_bench
[ -x "$driver" ] || { echo "missing $driver"; exit 1; }
command -v cliquer >/dev/null || { echo "cliquer not installed"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "solver s" is the time inside the solver; "wall s" is the whole process,
# reading the file included, measured as for cliquer.
printf '%-26s %5s %9s %9s %11s %5s | %9s %5s %s\n' graph n "solver s" "wall s" \
  branchings size "cliquer s" size agree

run_one() {  # name file
  name=$1 file=$2
  n=$(awk '/^p/ {print $3; exit}' "$file")
  start=$(date +%s.%N)
  ours=$(timeout "$limit" "$driver" solve "$file" 2>&1)
  status=$?
  end=$(date +%s.%N)
  if [ $status -eq 0 ]; then
    wall=$(echo "$start $end" | awk '{printf "%.3f", $2 - $1}')
  else
    ours="timeout - -" wall=timeout
  fi
  set -- $ours
  t=$1 br=$2 sz=$3
  start=$(date +%s.%N)
  theirs=$(timeout "$limit" cliquer -u -q -q "$file" 2>/dev/null)
  status=$?
  end=$(date +%s.%N)
  if [ $status -eq 0 ]; then
    csz=$(echo "$theirs" | sed -n 's/^size=\([0-9]*\),.*/\1/p' | head -1)
    ct=$(echo "$start $end" | awk '{printf "%.3f", $2 - $1}')
  else
    csz=- ct=timeout
  fi
  agree=-
  [ "$sz" != - ] && [ "$csz" != - ] && { [ "$sz" = "$csz" ] && agree=yes || agree=NO; }
  printf '%-26s %5s %9s %9s %11s %5s | %9s %5s %s\n' "$name" "$n" "$t" "$wall" \
    "$br" "$sz" "$ct" "$csz" "$agree"
}

for params in "150 0.5" "150 0.7" "150 0.9" "200 0.5" "200 0.7" "200 0.8" \
            "200 0.9" "300 0.5" "300 0.6" "300 0.7"; do
  set -- $params
  file=$work/random_$1_$2.clq
  "$driver" gen "$1" "$2" 1 "$file"
  run_one "random n=$1 p=$2" "$file"
done

if [ -n "$pace" ]; then
  for inst in vc-exact_037 vc-exact_005 vc-exact_031; do
    [ -f "$pace/$inst.gr" ] || continue
    file=$work/$inst.clq
    "$driver" pace "$pace/$inst.gr" "$file"
    run_one "$inst (complement)" "$file"
  done
fi
