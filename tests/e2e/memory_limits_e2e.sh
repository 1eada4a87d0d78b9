#!/usr/bin/env bash
# coversolve under an address-space limit (ulimit -v): a huge header is
# refused before anything large is allocated, and whatever limit the run
# meets, it ends with an answer or with one line and status 1, never with
# an abort.
# usage: memory_limits_e2e.sh COVERSOLVE MAXMATCH
set -u
solver=$(realpath "$1")
maxmatch=$(realpath "$2")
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

# Vertices in no edge cost nothing: a huge header is answered within a
# limit far below what storing its vertices would take.
printf 'p td 100000000 2\n1 100000000\n5 6\n' >huge.gr
limited 200000 huge.gr
[[ $status == 0 ]] || bad "huge header: status $status ($(head -c 300 err))"
[[ $(tr '\n' ' ' <out) == "s vc 100000000 2 1 5 " ]] || bad "huge header: stdout '$(head -c 100 out)'"
(ulimit -v 200000; exec "$maxmatch" - <<<'1000000000 2 0 999999999 5 6' >out 2>err)
status=$?
[[ $status == 0 && $(tail -1 out) == 2 ]] || bad "maxmatch, huge header: status $status, '$(cat out err)'"

# Edges that need more memory than the limit leaves are refused with a
# message, while they are read, by both programs.
awk 'BEGIN { n = 600000; print "p td", n + 1, n; for (i = 1; i <= n; i++) print i, i + 1 }' >path.gr
awk 'NR == 1 { print $3, $4; next } { print $1 - 1, $2 - 1 }' path.gr >path.txt
limited 40000 path.gr
[[ $status == 1 ]] || bad "edges beyond the limit: status $status"
grep -qE '^coversolve: <stdin>:[0-9]+: a graph with 600001 vertices does not fit in memory$' err ||
  bad "edges beyond the limit: '$(head -c 300 err)'"
for input in path.txt "--format=pace path.gr"; do
  (ulimit -v 40000; exec "$maxmatch" $input >out 2>err)
  status=$?
  [[ $status == 1 ]] || bad "maxmatch $input beyond the limit: status $status"
  grep -q 'does not fit in memory' err || bad "maxmatch $input beyond the limit: '$(head -c 300 err)'"
done

# A random graph with a large core, under limits from tight to generous.
# Below about 25 MB the dynamic loader cannot even map the LP library's
# dependencies (LAPACK and the Fortran runtime), before coversolve runs.
awk 'BEGIN { srand(5); n = 60000; m = 150000; print "p td", n, m
             for (i = 0; i < m; i++) { a = int(rand() * n) + 1; b = int(rand() * n) + 1; if (a != b) print a, b } }' >core.gr
for kb in 30000 40000 80000 160000; do
  limited "$kb" core.gr --total_time_limit=2
  case $status in
    0 | 10) head -2 out | grep -q '^s vc 60000 ' || bad "$kb KB: status $status without a solution" ;;
    1) grep -qE 'does not fit in memory|^coversolve: out of memory$' err || bad "$kb KB: '$(head -c 300 err)'" ;;
    *) bad "$kb KB: status $status ($(head -c 300 err))" ;;
  esac
done
[[ $failed == 0 ]] && echo "memory limits: all passed"
[[ $failed == 0 ]]
