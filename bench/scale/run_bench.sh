#!/usr/bin/env bash
# coversolve on large sparse graphs, as whole processes.
#
#   bench/scale/run_bench.sh [-t LIMIT] [-b BUILD] [-B PEER_BUILD] [-g GRAPH_DIR]
#                            [-p PACE_DIR] [NAME...]
#
# Generates the graphs below with scale_gen from fixed seeds into GRAPH_DIR
# (default build-bench-scale/graphs in the repository; a graph already there
# is reused), runs `coversolve --console_log --total_time_limit=LIMIT`
# (default 60) on each from standard input and checks every cover with
# vccheck. Per graph and program it prints, from the progress lines:
#   read_s   seconds to the line "graph read"
#   red_s    seconds from "graph read" to "reductions: a kernel of ..." (the
#            first such line; - when no part of the graph reached the
#            reductions), and red/rd their ratio
#   kernel   vertices of that kernel
#   cover    the cover size, and `proven` or `open` (exit status 0 or 10)
#   wall_s   whole-process seconds; over_s what the run took beyond LIMIT
#   peak_MB  peak resident memory (GNU time)
# and on the bipartite graphs maxmatch's whole-process seconds and peak on
# the same graph, with coversolve's time over it. With -B, the coversolve of
# PEER_BUILD (another build, /work/baseline/build say) runs on every graph
# right after this build's, one row each. NAMEs pick graphs (default all):
#   grid_1000x1000  grid, 10^6 vertices, shuffled ids         scale_gen grid 1000 1000
#   gnm_1e6         G(n, m), 10^6 vertices, mean degree 3     scale_gen gnm 1000000 1500000
#   gnm_1e7         G(n, m), 10^7 vertices, 1.5*10^7 edges    scale_gen gnm 10000000 15000000
#   powerlaw_1e6    power law, exponent 2.5, mean degree 4    scale_gen powerlaw 1000000 2000000 2.5
#   path_1e7        one path of 10^7 vertices                 scale_gen path 10000000
#   tree_1e7        random recursive tree, 10^7 vertices      scale_gen tree 10000000
#   one_041         vc-exact_041 of PACE_DIR, shuffled        scale_gen union FILE 1
#   union20_041     20 copies of it, each shuffled            scale_gen union FILE 20
#   copies_gnm40    1000 copies of one G(40, 240), shuffled   scale_gen gnm_copies 40 240 1000
# all with --seed=1. one_041 and union20_041 need PACE_DIR (the PACE 2019
# instances).
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
limit=60
build=
peer=
graphs=$repo/build-bench-scale/graphs
pace=
while getopts "t:b:B:g:p:" option; do
  case $option in
    t) limit=$OPTARG ;;
    b) build=$OPTARG ;;
    B) peer=$OPTARG ;;
    g) graphs=$OPTARG ;;
    p) pace=$OPTARG ;;
    *) sed -n '2,33p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

gen_build=$repo/build-bench-scale/build
cmake -S "$repo" -B "$gen_build" -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCH=ON >/dev/null
targets=(scale_gen)
[[ -z $build ]] && targets+=(coversolve maxmatch vccheck)
cmake --build "$gen_build" -j4 --target "${targets[@]}" >/dev/null
gen=$gen_build/bench/scale/scale_gen
build=${build:-$gen_build}
for program in "$build/app/coversolve" "$build/matching/maxmatch" "$build/tools/vccheck"; do
  [[ -x $program ]] || { echo "missing $program (build it first)" >&2; exit 2; }
done
[[ -z $peer || -x $peer/app/coversolve ]] || { echo "missing $peer/app/coversolve" >&2; exit 2; }

declare -A recipe=(
  [grid_1000x1000]="grid 1000 1000"
  [gnm_1e6]="gnm 1000000 1500000"
  [gnm_1e7]="gnm 10000000 15000000"
  [powerlaw_1e6]="powerlaw 1000000 2000000 2.5"
  [path_1e7]="path 10000000"
  [tree_1e7]="tree 10000000"
  [one_041]="union @041 1"
  [union20_041]="union @041 20"
  [copies_gnm40]="gnm_copies 40 240 1000"
)
order=(grid_1000x1000 gnm_1e6 gnm_1e7 powerlaw_1e6 path_1e7 tree_1e7 one_041 union20_041 copies_gnm40)
bipartite=" grid_1000x1000 path_1e7 tree_1e7 "
(($# > 0)) && order=("$@")

mkdir -p "$graphs"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Writes the graph NAME (PACE, and for bipartite graphs the maxmatch input
# too) unless it is there already.
generate() {
  local name=$1 args
  [[ -n ${recipe[$name]:-} ]] || { echo "unknown graph $name" >&2; exit 2; }
  args=${recipe[$name]}
  if [[ $args == *@041* ]]; then
    [[ -n $pace ]] || { echo "$name needs -p PACE_DIR" >&2; exit 2; }
    args=${args/@041/$pace/vc-exact_041.gr}
  fi
  # shellcheck disable=SC2086
  [[ -s $graphs/$name.gr ]] || "$gen" --seed=1 $args >"$graphs/$name.gr"
  # shellcheck disable=SC2086
  if [[ $bipartite == *" $name "* && ! -s $graphs/$name.mm ]]; then
    "$gen" --seed=1 --format=maxmatch $args >"$graphs/$name.mm"
  fi
}

# Seconds of the first progress line starting with TEXT in LOG, or -.
stamp() {
  awk -v text="$2" 'index($0, "] " text) { sub(/^c \[ */, ""); print $1; found = 1; exit }
                    END { if (!found) print "-" }' "$1"
}
kernel_of() {
  awk '/] reductions: a kernel of/ { for (i = 1; i <= NF; ++i) if ($i == "of") { print $(i + 1); exit } }
       END { }' "$1" | head -1
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b <= 0) print "-"; else printf "%.2f", a / b }'; }

row() { printf '%-15s %-6s %7s %7s %6s %8s %9s %-6s %7s %6s %7s %7s %6s %6s\n' "$@"; }

failures=0
# Runs coversolve of BUILD on graph NAME; prints one row.
run_one() {
  local name=$1 who=$2 program=$3 start end status wall peak read reduced red kernel cover state over
  start=$EPOCHREALTIME
  status=0
  /usr/bin/time -f "%M" -o "$tmp/time" "$program" --console_log --total_time_limit="$limit" \
    <"$graphs/$name.gr" >"$tmp/solution" 2>"$tmp/log" || status=$?
  end=$EPOCHREALTIME
  wall=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.2f", e - s }')
  peak=$(($(tail -1 "$tmp/time") / 1024))
  read=$(stamp "$tmp/log" "graph read")
  reduced=$(stamp "$tmp/log" "reductions: a kernel of")
  red=$(awk -v a="$read" -v b="$reduced" 'BEGIN { if (b == "-") print "-"; else printf "%.3f", b - a }')
  kernel=$(kernel_of "$tmp/log")
  case $status in
    0) state=proven ;;
    10) state=open ;;
    *) state="exit$status" ;;
  esac
  if cover=$("$build/tools/vccheck" "$graphs/$name.gr" "$tmp/solution" 2>&1); then
    cover=${cover#cover size }
  else
    echo "INVALID COVER ($who on $name): $cover" >&2
    cover=invalid
    failures=$((failures + 1))
  fi
  over=$(awk -v w="$wall" -v l="$limit" 'BEGIN { printf "%.2f", (w > l ? w - l : 0) }')
  local mm_s=- mm_mb=- over_mm=-
  if [[ -s $graphs/$name.mm && $who == this ]]; then
    start=$EPOCHREALTIME
    /usr/bin/time -f "%M" -o "$tmp/time" "$build/matching/maxmatch" "$graphs/$name.mm" >/dev/null
    end=$EPOCHREALTIME
    mm_s=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.2f", e - s }')
    mm_mb=$(($(tail -1 "$tmp/time") / 1024))
    over_mm=$(ratio "$wall" "$mm_s")
  fi
  row "$name" "$who" "$read" "$red" "$(ratio "$red" "$read")" "${kernel:--}" "$cover" "$state" "$wall" \
    "$over" "$peak" "$mm_s" "$mm_mb" "$over_mm"
}

echo "coversolve --total_time_limit=$limit; $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
row graph build read_s red_s red/rd kernel cover state wall_s over_s peak_MB mm_s mm_MB cs/mm
for name in "${order[@]}"; do
  generate "$name"
  run_one "$name" this "$build/app/coversolve"
  [[ -n $peer ]] && run_one "$name" peer "$peer/app/coversolve"
done
echo "load at the end $(cut -d' ' -f1-3 /proc/loadavg)"
((failures == 0)) || { echo "$failures invalid covers" >&2; exit 1; }
