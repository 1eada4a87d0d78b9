#!/usr/bin/env bash
# Solves every .gr file of a folder with coversolve, several at a time on one
# machine or across machines, into NAME.vc files and a summary.
#
#   scripts/solve_folder.sh INPUT_DIR OUTPUT_DIR [-j N] [-s SSHLOGINFILE] [-- COVERSOLVE_ARGS...]
#
#   -j N             instances solved at the same time on each machine (default 1)
#   -s SSHLOGINFILE  GNU parallel's ssh login file: run on the machines it
#                    lists (":" stands for this one). INPUT_DIR, OUTPUT_DIR,
#                    this script and coversolve must be at the same paths on
#                    every machine (a shared folder).
#   COVERSOLVE_ARGS  passed to every run, e.g. --total_time_limit=600
#
# coversolve is $COVERSOLVE, else build/app/coversolve of this repository,
# else the one beside this script (as installed), else the one on the PATH. Each instance NAME.gr is solved from standard
# input into OUTPUT_DIR/NAME.vc, written under a temporary name and renamed
# into place, so an interrupted batch never leaves a partial solution.
# OUTPUT_DIR/summary.tsv lists every instance (a header line first):
#   instance  status  seconds  cover_size  exit_status
# with status "optimal" (exit 0), "not-proven" (exit 10: a valid cover, the
# run was stopped, e.g. by --total_time_limit) or "error" (anything else; no
# .vc is kept; OUTPUT_DIR/.summary/NAME.err has what coversolve said). A
# rerun skips the instances whose .vc exists and holds a proven cover, and
# solves the others again.
#
# Exit status: 1 when any instance ended in an error, else 10 when any
# cover is not proven minimum, else 0 (2 for bad use).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
self=$here/$(basename "$0")

# Internal: solve one instance (run by GNU parallel, possibly over ssh).
if [[ ${1:-} == --solve-one ]]; then
  graph=$2 out_dir=$3 solver=$4
  shift 4
  name=$(basename "$graph" .gr)
  vc=$out_dir/$name.vc
  record=$out_dir/.summary/$name.tsv
  # A complete, proven solution from an earlier run: "s vc N K" and K lines.
  if [[ -f $record && -f $vc ]] && ! grep -q '^c not proven' "$vc" &&
    awk '$1 == "s" { k = $4; seen = 1; next } seen && NF { listed++ } END { exit !(seen && listed == k) }' "$vc"; then
    exit 0
  fi
  temporary=$vc.tmp.$$
  start=$(date +%s.%N)
  rc=0
  "$solver" "$@" <"$graph" >"$temporary" 2>"$out_dir/.summary/$name.err" || rc=$?
  seconds=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }')
  case $rc in
    0) status=optimal ;;
    10) status=not-proven ;;
    *) status=error ;;
  esac
  cover=-
  if [[ $status == error ]]; then
    rm -f "$temporary"
  else
    cover=$(awk '$1 == "s" { print $4; exit }' "$temporary")
    mv -f "$temporary" "$vc"
  fi
  printf '%s\t%s\t%s\t%s\t%s\n' "$name" "$status" "$seconds" "$cover" "$rc" >"$record.tmp.$$"
  mv -f "$record.tmp.$$" "$record"
  exit 0
fi

usage() {
  echo "usage: $0 INPUT_DIR OUTPUT_DIR [-j N] [-s SSHLOGINFILE] [-- COVERSOLVE_ARGS...]" >&2
  exit 2
}
[[ $# -ge 2 ]] || usage
in_dir=$(realpath "$1")
out_dir=$2
shift 2
jobs=1 login_file=""
while [[ $# -gt 0 ]]; do
  case $1 in
    -j) jobs=${2:?}; shift 2 ;;
    -s) login_file=$(realpath "${2:?}"); shift 2 ;;
    --) shift; break ;;
    *) usage ;;
  esac
done
command -v parallel >/dev/null || { echo "$0: needs GNU parallel (apt-get install parallel)" >&2; exit 2; }
solver=${COVERSOLVE:-}
if [[ -z $solver ]]; then
  if [[ -x $here/../build/app/coversolve ]]; then
    solver=$(realpath "$here/../build/app/coversolve")
  elif [[ -x $here/coversolve ]]; then
    solver=$here/coversolve
  else
    solver=$(command -v coversolve) || { echo "$0: coversolve not found; set COVERSOLVE" >&2; exit 2; }
  fi
fi

mkdir -p "$out_dir/.summary"
out_dir=$(realpath "$out_dir")
# Leftovers of a killed batch: partial solutions never reached their name.
find "$out_dir" -maxdepth 2 -name '*.tmp.*' -delete

shopt -s nullglob
graphs=("$in_dir"/*.gr)
[[ ${#graphs[@]} -gt 0 ]] || { echo "$0: no .gr files in $in_dir" >&2; exit 2; }
remote=()
[[ -n $login_file ]] && remote=(--sshloginfile "$login_file")
printf '%s\n' "${graphs[@]}" |
  parallel --will-cite -q -j "$jobs" "${remote[@]}" "$self" --solve-one {} "$out_dir" "$solver" "$@"

{
  printf 'instance\tstatus\tseconds\tcover_size\texit_status\n'
  for graph in "${graphs[@]}"; do
    record=$out_dir/.summary/$(basename "$graph" .gr).tsv
    [[ -f $record ]] && cat "$record"
  done
} >"$out_dir/summary.tsv"
awk -F'\t' 'NR > 1 { n[$2]++ } END { for (s in n) printf "%s %d  ", s, n[s]; print "" }' "$out_dir/summary.tsv"
if awk -F'\t' 'NR > 1 && $2 == "error" { found = 1 } END { exit !found }' "$out_dir/summary.tsv"; then
  echo "$0: some instances failed; see $out_dir/.summary/*.err" >&2
  exit 1
fi
if awk -F'\t' 'NR > 1 && $2 == "not-proven" { found = 1 } END { exit !found }' "$out_dir/summary.tsv"; then
  exit 10
fi
