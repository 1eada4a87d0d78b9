#!/usr/bin/env bash
# Draws benchmark runs of bench/pace/run_bench.sh (their -r TSV files) with
# gnuplot into a PNG.
#
#   bench/pace/plot.sh [-o OUT.png] [-t LIMIT] RUN.tsv...           cactus plot
#   bench/pace/plot.sh -s [-o OUT.png] [-t LIMIT] RUN_A.tsv RUN_B.tsv  scatter
#
# The cactus plot has one line per run: its solved instances sorted by time,
# so the point (k, t) says that k instances were solved in at most t seconds
# each; further right and lower is better. The scatter plot has one point per
# instance, its time in run A against its time in run B (unsolved ones at the
# limit); points below the diagonal are faster in B. Runs are labelled with
# their file names, in the cactus plot with how many instances each solved
# and left unsolved. LIMIT (default: the largest time found) places unsolved
# instances in the scatter plot. Default output: cactus.png or scatter.png.
set -euo pipefail
scatter=0 out="" limit=""
while getopts "so:t:" opt; do
  case $opt in
    s) scatter=1 ;;
    o) out=$OPTARG ;;
    t) limit=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[[ $# -ge 1 ]] || { echo "usage: $0 [-s] [-o OUT.png] [-t LIMIT] RUN.tsv..." >&2; exit 2; }
[[ $scatter == 0 || $# == 2 ]] || { echo "$0: a scatter plot compares exactly two runs" >&2; exit 2; }
command -v gnuplot >/dev/null || { echo "$0: needs gnuplot (apt-get install gnuplot-nox)" >&2; exit 2; }
for run in "$@"; do [[ -r $run ]] || { echo "$0: cannot read $run" >&2; exit 2; }; done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
label() { basename "$1" .tsv | sed 's/_/ /g'; }

# Seconds of the solved instances of a run, one "instance seconds" a line.
solved_times() { awk -F'\t' 'NR > 1 && $4 == "solved" { print $1, ($5 > 0.001 ? $5 : 0.001) }' "$1"; }

if [[ $scatter == 0 ]]; then
  out=${out:-cactus.png}
  plots=()
  i=0
  for run in "$@"; do
    i=$((i + 1))
    solved_times "$run" | awk '{ print $2 }' | sort -g | awk '{ print NR, $1 }' >"$work/$i.dat"
    [[ -s $work/$i.dat ]] || echo "0 0.001" >"$work/$i.dat"
    counts=$(awk -F'\t' 'NR > 1 { all++; solved += $4 == "solved" } END { printf "%d solved, %d unsolved", solved, all - solved }' "$run")
    plots+=("'$work/$i.dat' using 1:2 with linespoints pointsize 0.6 title '$(label "$run") ($counts)'")
  done
  joined=$(IFS=,; echo "${plots[*]}")
  # PLOT_SCRIPT_ONLY=1 prints the gnuplot script instead of running it.
  plotter=gnuplot
  [[ ${PLOT_SCRIPT_ONLY:-0} == 1 ]] && plotter=cat
  $plotter <<GP
set terminal pngcairo size 900,600 font ",11"
set output '$out'
set title 'Instances solved'
set xlabel 'instances solved'
set ylabel 'seconds per instance'
set logscale y
set grid
set key top left
plot $joined
GP
else
  out=${out:-scatter.png}
  solved_times "$1" | sort >"$work/a"
  solved_times "$2" | sort >"$work/b"
  if [[ -z $limit ]]; then
    limit=$(cat "$work/a" "$work/b" | awk 'BEGIN { m = 1 } $2 > m { m = $2 } END { print m }')
  fi
  # Every instance of either run; unsolved ones at the limit.
  awk -F'\t' 'NR > 1 { print $1 }' "$1" "$2" | sort -u >"$work/names"
  join -a1 -e "$limit" -o 0,2.2 "$work/names" "$work/a" | join -a1 -e "$limit" -o 0,1.2,2.2 - "$work/b" \
    >"$work/points.dat"
  gnuplot <<GP
set terminal pngcairo size 700,700 font ",11"
set output '$out'
set title 'Seconds per instance'
set xlabel '$(label "$1")'
set ylabel '$(label "$2")'
set logscale xy
set xrange [0.001:$limit * 1.5]
set yrange [0.001:$limit * 1.5]
set size square
set grid
set key off
plot '$work/points.dat' using 2:3 with points pointtype 7 pointsize 0.7, x with lines dashtype 2
GP
fi
echo "wrote $out"
