#!/bin/bash
# Times the clique solver on the graphs the cover solver gives it: the
# kernel of each named PACE instance with the kernel branch limit (50000)
# and the whole instance with the input limit (100000), as the cascade does.
#
#   kernel_table.sh BUILD_DIR DATA_DIR [instance numbers...]
#
# One line per run: graph, limit, seconds, branchings, answer size, gave up,
# best size, prunings (vertex, incremental, colouring, failed-set). Compare
# everything but the seconds before and after a change meant for speed.
set -e
build=$1
data=$2
shift 2
[ $# -gt 0 ] || set -- 131 153 175 195
bench=$build/bench/clique/clique_kernel_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for i in "$@"; do
  gr=$data/vc-exact_$i.gr
  "$bench" kernel "$gr" "$work/k$i.gr" >/dev/null 2>&1
  echo "kernel_$i 50000 $("$bench" run "$work/k$i.gr" 50000 2>/dev/null)"
  n=$(awk '/^p/ {print $3; exit}' "$gr")
  if [ "$n" -lt 3000 ]; then
    echo "whole_$i 100000 $("$bench" run "$gr" 100000 2>/dev/null)"
  fi
done
