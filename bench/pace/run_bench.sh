#!/usr/bin/env bash
# Runs coversolve on every *.gr instance of a folder, checks each cover with
# vccheck (and against an optimum table when one is given), and prints one
# line per instance plus a summary.
#
# usage: bench/pace/run_bench.sh INSTANCE_DIR [-t SECONDS] [-j JOBS] [-o OPTIMUM.tsv] [-b BUILD_DIR] [-a ARGS]
#   -t  wall-clock limit per instance (default 300)
#   -j  instances run at the same time (default 1)
#   -o  table "instance n m optimum" with a header line (default:
#       INSTANCE_DIR/optimum.tsv when it exists)
#   -b  build folder holding app/coversolve and tools/vccheck (default: build)
#   -a  further arguments for coversolve, e.g. "--strategy=cascade"
#   -r  also write the table as tab-separated values to this file, for
#       bench/pace/plot.sh
#
# Example, the PACE 2019 public instances, 300 s each, 4 at a time:
#   make build && bench/pace/run_bench.sh ../shared/data/pace2019 -t 300 -j 4
set -euo pipefail

dir=${1:?usage: run_bench.sh INSTANCE_DIR [-t SECONDS] [-j JOBS] [-o OPTIMUM.tsv] [-b BUILD_DIR] [-a ARGS]}
shift
limit=300 jobs=1 optimum="" build=build solver_args="" results_tsv=""
while getopts "t:j:o:b:a:r:" opt; do
  case $opt in
    t) limit=$OPTARG ;;
    j) jobs=$OPTARG ;;
    o) optimum=$OPTARG ;;
    b) build=$OPTARG ;;
    a) solver_args=$OPTARG ;;
    r) results_tsv=$OPTARG ;;
    *) exit 2 ;;
  esac
done
[[ -z $optimum && -f $dir/optimum.tsv ]] && optimum=$dir/optimum.tsv
solver=$(realpath "$build/app/coversolve")
checker=$(realpath "$build/tools/vccheck")
[[ -x /usr/bin/time ]] || { echo "needs /usr/bin/time (make bench-deps)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One instance: prints "name n m status seconds peak_MiB cover optimum".
run_one() {
  local graph=$1 name header n m opt status seconds mem cover
  name=$(basename "$graph" .gr)
  header=$(grep -m1 '^p' "$graph")
  n=$(awk '{print $3}' <<<"$header")
  m=$(awk '{print $4}' <<<"$header")
  opt=-
  [[ -n $optimum ]] && opt=$(awk -v k="$name" '$1 == k {print $4}' "$optimum")
  [[ -z $opt ]] && opt=-
  local out=$work/$name.vc stats=$work/$name.time rc=0
  # timeout runs below time, so that a killed run takes its solver with it
  # and the peak memory is the solver's.
  /usr/bin/time -f "%e %M" -o "$stats" timeout --signal=KILL "$limit" \
    "$solver" $solver_args <"$graph" >"$out" 2>"$work/$name.err" || rc=$?
  seconds=- mem=-
  [[ -s $stats ]] && read -r seconds mem < <(tail -1 "$stats") || true
  [[ $seconds =~ ^[0-9.]+$ ]] || seconds=$limit
  [[ $mem =~ ^[0-9]+$ ]] && mem=$((mem / 1024)) || mem=-
  cover=-
  if [[ $rc == 137 || $rc == 124 ]]; then
    status=timeout seconds=$limit mem=-
  elif [[ $rc != 0 ]]; then
    status=error
  else
    local check_args=()
    [[ $opt != - ]] && check_args=(--size "$opt")
    if "$checker" "$graph" "$out" "${check_args[@]}" >"$work/$name.check"; then
      status=solved
    else
      status=WRONG
    fi
    cover=$(head -1 "$out" | awk '{print $4}')
  fi
  printf "%-16s %8s %9s %-8s %9s %8s %8s %8s\n" "$name" "$n" "$m" "$status" "$seconds" "$mem" "$cover" "$opt"
}
export -f run_one
export solver checker limit optimum work solver_args

printf "%-16s %8s %9s %-8s %9s %8s %8s %8s\n" instance n m status seconds peak_MiB cover optimum
ls "$dir"/*.gr | xargs -P "$jobs" -I{} bash -c 'run_one "$1"' _ {} | sort | tee "$work/results"

if [[ -n $results_tsv ]]; then
  { printf 'instance\tn\tm\tstatus\tseconds\tpeak_MiB\tcover\toptimum\n'; tr -s ' ' '\t' <"$work/results"; } >"$results_tsv"
fi

total=$(wc -l <"$work/results")
solved=$(awk '$4 == "solved"' "$work/results" | wc -l)
wrong=$(awk '$4 == "WRONG"' "$work/results" | wc -l)
sum=$(awk '$4 == "solved" {s += $5} END {printf "%.1f", s}' "$work/results")
median=$(awk '$4 == "solved" {print $5}' "$work/results" | sort -g |
  awk '{t[NR] = $1} END {if (NR == 0) print 0; else if (NR % 2) print t[(NR + 1) / 2]; else printf "%.2f\n", (t[NR / 2] + t[NR / 2 + 1]) / 2}')
echo "solved $solved of $total, wrong $wrong, total $sum s, median $median s over solved"
awk '$4 != "solved" {print "unsolved: " $1 " (" $4 ")"}' "$work/results"
