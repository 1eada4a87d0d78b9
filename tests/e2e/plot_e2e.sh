#!/usr/bin/env bash
# The benchmark plot command draws a cactus plot and a scatter plot of two
# small runs into PNG files.
set -u
plot=$(realpath "$(dirname "$0")/../../bench/pace/plot.sh")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
bad() { echo "FAIL: $*"; failed=$((failed + 1)); }
header=$'instance\tn\tm\tstatus\tseconds\tpeak_MiB\tcover\toptimum'
printf '%s\n%s\n%s\n%s\n' "$header" $'a\t10\t20\tsolved\t0.5\t3\t4\t4' $'b\t10\t20\tsolved\t2.25\t3\t5\t5' \
  $'c\t10\t20\ttimeout\t60\t-\t-\t6' >"$work/old.tsv"
printf '%s\n%s\n%s\n%s\n' "$header" $'a\t10\t20\tsolved\t0.1\t3\t4\t4' $'b\t10\t20\tsolved\t3\t3\t5\t5' \
  $'c\t10\t20\tsolved\t12\t3\t6\t6' >"$work/new.tsv"
is_png() { [[ -s $1 && $(head -c 8 "$1" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]]; }
"$plot" -o "$work/cactus.png" "$work/old.tsv" "$work/new.tsv" >/dev/null || bad "cactus: status $?"
is_png "$work/cactus.png" || bad "cactus: no PNG"
# The legend counts solved and unsolved instances of every run.
PLOT_SCRIPT_ONLY=1 "$plot" -o "$work/cactus.png" "$work/old.tsv" >"$work/plot.gp" 2>&1
grep -q "old (2 solved, 1 unsolved)" "$work/plot.gp" || bad "cactus legend: $(grep title "$work/plot.gp" | head -3)"
"$plot" -s -t 60 -o "$work/scatter.png" "$work/old.tsv" "$work/new.tsv" >/dev/null || bad "scatter: status $?"
is_png "$work/scatter.png" || bad "scatter: no PNG"
"$plot" -s "$work/old.tsv" >/dev/null 2>&1 && bad "scatter of one run accepted"
[[ $failed == 0 ]] && echo "plot: all passed"
[[ $failed == 0 ]]
