#!/usr/bin/env bash
# How long each exact method needs to prove a PACE instance optimal when the
# size of an optimal cover is handed to it, so that finding that cover costs
# nothing:
#   - branch-and-reduce on the whole input (search_bench --prove-optimum);
#   - the clique solver on the kernel of the whole-graph reductions, told
#     that an independent set of the kernel's optimum size exists (kernels
#     below 3000 vertices, the largest the cover solver hands it, unless -k
#     says otherwise).
# An instance that a method proves quickly here but that coversolve does not
# solve is held back by the search for an optimal cover, not by the proof.
#
# usage: bench/pace/proof_at_optimum.sh PACE_DIR [-t SECONDS] [-j JOBS] [-b BUILD_DIR] [-k VERTICES] [NUMBER...]
#   -t  limit per method and instance (default 60)
#   -k  the clique solver runs on kernels below this size (default 3000)
#   -j  instances at the same time, each running its two methods one after
#       the other (default 4)
#   -b  build folder configured with -DBUILD_BENCH=ON (default build-bench)
#   NUMBER: instance numbers, e.g. 169 175 (default: every instance of
#       PACE_DIR's optimum.tsv)
#
# One line per instance: name, kernel vertices, the size of a maximum
# independent set of the kernel, then status and seconds of each method
# ("proved", "timeout" or "-" where the method does not apply).
set -euo pipefail

dir=${1:?usage: proof_at_optimum.sh PACE_DIR [-t SECONDS] [-j JOBS] [-b BUILD_DIR] [-k VERTICES] [NUMBER...]}
shift
limit=60 jobs=4 build=build-bench max_kernel=3000
while getopts "t:j:b:k:" opt; do
  case $opt in
    t) limit=$OPTARG ;;
    j) jobs=$OPTARG ;;
    b) build=$OPTARG ;;
    k) max_kernel=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
table=$dir/optimum.tsv
[[ -f $table ]] || { echo "$table: no optimum table" >&2; exit 2; }
search=$(realpath "$build/bench/search/search_bench")
clique=$(realpath "$build/bench/clique/clique_kernel_bench")
if [[ $# -eq 0 ]]; then
  set -- $(awk 'NR > 1 {sub(/^vc-exact_/, "", $1); print $1}' "$table")
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# prove NUMBER: the line of one instance.
prove() {
  local name=vc-exact_$1 gr optimum line status seconds kernel decided alpha
  gr=$dir/$name.gr
  optimum=$(awk -v n="$name" '$1 == n {print $4}' "$table")
  if [[ -z $optimum || ! -f $gr ]]; then
    echo "$name: no graph or no optimum in $table" >&2
    return 0
  fi
  line=$("$search" --limit "$limit" --optimum "$table" --prove-optimum "$gr")
  read -r _ _ _ status _ _ seconds _ <<<"$line"
  [[ $line == *WRONG* ]] && status=WRONG
  local bnr="$status $seconds"
  read -r kernel decided < <("$clique" kernel "$gr" "$work/$1.gr" 2>/dev/null)
  # A minimum cover of the input is the cover the reductions decided plus a
  # minimum cover of the kernel.
  alpha=$((kernel - (optimum - decided)))
  local cq="- -"
  if ((kernel > 0 && kernel < max_kernel)); then
    local start end answer gave_up
    start=$(date +%s.%N)
    if line=$(timeout "$limit" "$clique" run "$work/$1.gr" -1 "$alpha"); then
      end=$(date +%s.%N)
      read -r _ _ answer gave_up _ <<<"$line"
      if [[ $answer == 0 && $gave_up == 0 ]]; then
        cq="proved $(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.2f", b - a}')"
      else
        cq="WRONG -"  # a larger set than the optimum allows
      fi
    else
      cq="timeout $limit"
    fi
  fi
  rm -f "$work/$1.gr"
  printf '%-14s %7d %7d   %-8s %8s   %-8s %8s\n' "$name" "$kernel" "$alpha" $bnr $cq
}
export -f prove
export dir table limit max_kernel search clique work

printf '%-14s %7s %7s   %-17s   %-17s\n' instance kernel "max set" "branch-and-reduce" "clique on kernel"
printf '%s\n' "$@" | xargs -P "$jobs" -I{} bash -c 'prove {}' | sort
