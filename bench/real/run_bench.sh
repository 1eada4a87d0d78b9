#!/usr/bin/env bash
# Runs coversolve with --console_log on every *.gr graph of a folder and
# shows how each proof went: one summary line per graph (kernel size,
# proven or not, seconds, peak memory, cover, optimum), then per graph the
# trajectories of both bounds (seconds, size and the method behind each new
# best cover and each new lower bound). Every cover is checked with vccheck
# and against the optimum table when it has a value.
#
# usage: bench/real/run_bench.sh GRAPH_DIR [-t SECONDS] [-j JOBS] [-b BUILD_DIR] [-c OTHER_BUILD_DIR] [-a ARGS]
#   -t  seconds per graph (--total_time_limit; default 120)
#   -j  graphs run at the same time (default 1; with -c both builds run
#       side by side, so twice as many processes)
#   -b  build folder holding app/coversolve and tools/vccheck (default: build)
#   -c  a second build to run beside it on every graph, e.g. today's main:
#       its summary lines are marked with its folder's name
#   -a  further arguments for coversolve
#
# Example, the real networks, 120 s each, next to another build:
#   bench/real/run_bench.sh ../shared/data/real -t 120 -j 4 -c ../baseline/build
set -euo pipefail

dir=${1:?usage: run_bench.sh GRAPH_DIR [-t SECONDS] [-j JOBS] [-b BUILD_DIR] [-c OTHER_BUILD_DIR] [-a ARGS]}
shift
limit=120 jobs=1 build=build other="" solver_args=""
while getopts "t:j:b:c:a:" opt; do
  case $opt in
    t) limit=$OPTARG ;;
    j) jobs=$OPTARG ;;
    b) build=$OPTARG ;;
    c) other=$OPTARG ;;
    a) solver_args=$OPTARG ;;
    *) exit 2 ;;
  esac
done
optimum=""
[[ -f $dir/optimum.tsv ]] && optimum=$dir/optimum.tsv
checker=$(realpath "$build/tools/vccheck")
[[ -x /usr/bin/time ]] || { echo "needs /usr/bin/time (make bench-deps)" >&2; exit 2; }
builds=("$(realpath "$build")")
[[ -n $other ]] && builds+=("$(realpath "$other")")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One graph on one build: writes the summary line to $work/NAME.TAG.line and
# keeps the progress lines in $work/NAME.TAG.log.
run_one() {
  local graph=$1 build=$2 tag name opt status seconds mem cover kernel
  tag=$(basename "$(dirname "$build")")
  name=$(basename "$graph" .gr)
  opt=-
  [[ -n $optimum ]] && opt=$(awk -v k="$name" '$1 == k {print $4}' "$optimum")
  [[ -z $opt ]] && opt=-
  local out=$work/$name.$tag.vc log=$work/$name.$tag.log stats=$work/$name.$tag.time rc=0
  # The solver stops itself at the limit and writes its best cover; the
  # outer timeout is a safeguard only.
  /usr/bin/time -f "%e %M" -o "$stats" timeout --signal=KILL $((${limit%.*} + 30)) \
    "$build/app/coversolve" --console_log --total_time_limit="$limit" $solver_args <"$graph" >"$out" 2>"$log" || rc=$?
  seconds=- mem=-
  [[ -s $stats ]] && read -r seconds mem < <(tail -1 "$stats") || true
  [[ $mem =~ ^[0-9]+$ ]] && mem=$((mem / 1024)) || mem=-
  kernel=$(sed -n 's/.*reductions: a kernel of \([0-9]*\) vertices and \([0-9]*\) edges.*/\1\/\2/p' "$log" | head -1)
  [[ -z $kernel ]] && kernel=-
  cover=-
  if [[ $rc == 0 || $rc == 10 ]]; then
    local check_args=()
    [[ $rc == 0 && $opt != - ]] && check_args=(--size "$opt")
    if ! "$checker" "$graph" "$out" "${check_args[@]}" >/dev/null; then
      status=WRONG
    elif [[ $rc == 0 ]]; then
      status=proven
    else
      status=open
    fi
    cover=$(grep -m1 '^s' "$out" | awk '{print $4}')
    [[ $status == open && $opt != - && $cover -lt $opt ]] && status=WRONG
  else
    status="error($rc)"
  fi
  printf "%-18s %-9s %12s %-9s %9s %8s %8s %8s\n" "$name" "$tag" "$kernel" "$status" "$seconds" "$mem" "$cover" "$opt" \
    >"$work/$name.$tag.line"
}
export -f run_one
export checker limit optimum work solver_args

for graph in "$dir"/*.gr; do
  for b in "${builds[@]}"; do echo "$graph" "$b"; done
done | xargs -P $((jobs * ${#builds[@]})) -n 2 bash -c 'run_one "$0" "$1"'

printf "%-18s %-9s %12s %-9s %9s %8s %8s %8s\n" instance build kernel status seconds peak_MiB cover optimum
cat "$work"/*.line | sort | tee "$work/summary"

# The trajectories: "seconds size (method)" for every new bound, from the
# progress lines of the first build.
tag=$(basename "$(dirname "${builds[0]}")")
for log in "$work"/*."$tag".log; do
  name=$(basename "$log" ".$tag.log")
  echo
  echo "== $name ($tag)"
  if grep -q 'reductions: a kernel of 0 vertices' "$log"; then
    echo "the reductions decide every vertex"
    continue
  fi
  for kind in "best cover" "lower bound"; do
    printf '%-13s' "$kind:"
    sed -n "s/^c \[ *\([0-9.]*\) s\] $kind \([0-9]*\) by \(.*\)$/\1 s \2 (\3)/p" "$log" | paste -sd ';' | sed 's/;/; /g'
  done
  grep -m1 -o 'proved the cover.*' "$log" || true
done

echo
for b in "${builds[@]}"; do
  t=$(basename "$(dirname "$b")")
  awk -v t="$t" '$2 == t {n++; if ($4 == "proven") {p++; s += $5}; if ($4 == "WRONG") w++}
    END {printf "%s: proven %d of %d, wrong %d, %.1f s over proven\n", t, p, n, w, s}' "$work/summary"
done
