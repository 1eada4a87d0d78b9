#!/usr/bin/env bash
# A path of ten million vertices, numbered in a random order, through both
# programs: nothing whose depth grows with the input may overflow the stack,
# and the answers must be exact (a path of n vertices has a minimum cover
# and a maximum matching of n/2).
# usage: long_path_e2e.sh COVERSOLVE MAXMATCH VCCHECK
set -u
solver=$(realpath "$1")
maxmatch=$(realpath "$2")
vccheck=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
bad() { echo "FAIL: $*"; failed=$((failed + 1)); }

n=10000000
{
  echo "p td $n $((n - 1))"
  # A fixed random source keeps the order the same from run to run.
  seq "$n" | shuf --random-source=<(yes) | awk 'NR > 1 { print previous, $1 } { previous = $1 }'
} >path.gr

"$solver" <path.gr >cover 2>err
status=$?
[[ $status -eq 0 ]] || bad "coversolve: status $status: $(head -c 300 err)"
[[ $(head -n 1 cover) == "s vc $n $((n / 2))" ]] || bad "coversolve: '$(head -n 1 cover)'"
"$vccheck" path.gr cover >check 2>&1 || bad "vccheck: $(head -c 300 check)"

"$maxmatch" --format=pace path.gr >matching 2>err
status=$?
[[ $status -eq 0 ]] || bad "maxmatch: status $status: $(head -c 300 err)"
[[ $(tail -n 1 matching) == "$((n / 2))" ]] || bad "maxmatch: '$(tail -n 1 matching)'"

[[ $failed -eq 0 ]] && echo "long path: all checks passed"
exit $((failed > 0))
