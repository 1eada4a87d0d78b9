#!/usr/bin/env bash
# coversolve under an address-space limit (ulimit -v): a huge header is
# refused before anything large is allocated, and whatever limit the run
# meets, it ends with an answer or with one line and status 1, never with
# an abort.
# usage: memory_limits_e2e.sh COVERSOLVE
set -u
solver=$(realpath "$1")
if ldd "$solver" | grep -qE "libasan|libtsan"; then
  echo "skipped: the sanitizers reserve more address space than any limit here allows"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
bad() { echo "FAIL: $*"; failed=$((failed + 1)); }

limited() {  # limited KB INPUT ARGS...: runs under the limit, sets status
  local kb=$1 input=$2
  shift 2
  (ulimit -v "$kb"; exec "$solver" "$@" <"$input" >out 2>err)
  status=$?
}

printf 'p td 100000000 0\n' >huge.gr
limited 200000 huge.gr
[[ $status == 1 ]] || bad "huge header: status $status"
grep -qx 'coversolve: <stdin>:1: a graph with 100000000 vertices does not fit in memory' err ||
  bad "huge header: '$(head -c 300 err)'"
[[ ! -s out ]] || bad "huge header: stdout '$(head -c 100 out)'"

# A random graph with a large core, under limits from tight to generous.
awk 'BEGIN { srand(5); n = 60000; m = 150000; print "p td", n, m
             for (i = 0; i < m; i++) { a = int(rand() * n) + 1; b = int(rand() * n) + 1; if (a != b) print a, b } }' >core.gr
for kb in 20000 40000 80000 160000; do
  limited "$kb" core.gr --total_time_limit=2
  case $status in
    0 | 10) head -2 out | grep -q '^s vc 60000 ' || bad "$kb KB: status $status without a solution" ;;
    1) grep -qE 'does not fit in memory|^coversolve: out of memory$' err || bad "$kb KB: '$(head -c 300 err)'" ;;
    *) bad "$kb KB: status $status ($(head -c 300 err))" ;;
  esac
done
[[ $failed == 0 ]] && echo "memory limits: all passed"
[[ $failed == 0 ]]
