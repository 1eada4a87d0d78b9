#!/usr/bin/env bash
# End-to-end tests of the coversolve driver: command line, input errors,
# output modes and exit statuses.
# usage: driver_e2e.sh COVERSOLVE VCCHECK
set -u
solver=$(realpath "$1")
vccheck=$(realpath "$2")
version_header=$(realpath "$(dirname "$0")/../../support/version.h")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

passed=0
failed=0
ok() { passed=$((passed + 1)); }
bad() { echo "FAIL: $*"; failed=$((failed + 1)); }

# run NAME STDIN ARGS...: runs the solver, leaving out/err/status behind.
run() {
  local input=$1
  shift
  "$solver" "$@" <"$input" >out 2>err
  status=$?
}

expect() {  # expect NAME STATUS STDOUT-EXACT STDERR-PATTERN
  local name=$1 want_status=$2 want_out=$3 want_err=$4
  [[ $status == "$want_status" ]] || bad "$name: status $status, expected $want_status"
  [[ "$(cat out)" == "$want_out" ]] || bad "$name: stdout was '$(head -c 300 out)'"
  if [[ -z $want_err ]]; then
    [[ ! -s err ]] || bad "$name: unexpected stderr '$(head -c 300 err)'"
  else
    grep -qE -- "$want_err" err || bad "$name: stderr '$(head -c 300 err)' lacks /$want_err/"
  fi
  ok
}

# A 5-cycle with a pendant vertex: minimum cover 3.
printf 'c example\np td 6 6\n1 2\n2 3\n3 4\n4 5\n5 1\n5 6\n' >g.gr
mkdir -p dir/sub && cp g.gr dir/sub/g.gr

# Standard input: only the solution text on standard output, whatever the
# solver prints on standard error.
run g.gr
[[ $status == 0 ]] || bad "stdin: status $status"
[[ $(head -1 out) == "s vc 6 3" ]] || bad "stdin: header '$(head -1 out)'"
[[ $(wc -l <out) == 4 ]] || bad "stdin: $(wc -l <out) lines"
"$vccheck" g.gr out --size 3 >/dev/null || bad "stdin: cover rejected"
! grep -q noise out || bad "stdin: solver output leaked"
grep -q noise err || bad "stdin: the stand-in's diagnostics are missing from stderr"
ok

# A path with directories: summary on stdout, g.gr.vc in the working directory.
run /dev/null dir/sub/g.gr
expect "file mode" 0 $'\t\tResult\n==========================================\nVC size:\t\t\t3' "solver noise"
[[ -f g.gr.vc && ! -e dir/sub/g.gr.vc ]] || bad "file mode: solution file misplaced"
"$vccheck" g.gr g.gr.vc --size 3 >/dev/null || bad "file mode: cover rejected"

# A path without a slash: the path with .vc appended.
rm -f g.gr.vc
run /dev/null g.gr --seed=3 --time_limit=5
[[ $status == 0 && -f g.gr.vc ]] || bad "plain path: no g.gr.vc"
ok

# Input errors.
printf 'p td 3 1\n1 4\n' >above.gr
run above.gr
expect "vertex above range" 1 "" '^coversolve: <stdin>:2: Invalid node ID: 3$'
printf 'p td 3 1\n0 2\n' >zero.gr
run zero.gr
expect "vertex zero" 1 "" '^coversolve: <stdin>:2: Invalid node ID: -1$'
printf 'p td 3 1\n1 two\n' >word.gr
run /dev/null word.gr
expect "word as vertex" 1 "" '^coversolve: word.gr:2: Invalid node ID: -1$'
[[ ! -e word.gr.vc ]] || bad "input errors: a solution file was written"
printf 'c nothing here\n' >noheader.gr
run noheader.gr
expect "no header" 1 "" '^coversolve: <stdin>: no "p" header line'
printf 'c x\n\np td 2 0\n' >blank.gr
run /dev/null blank.gr
expect "blank before header" 1 "" '^coversolve: blank.gr:2: blank line before the "p" header line$'
printf 'p td\n' >short.gr
run short.gr
expect "short header" 1 "" '^coversolve: <stdin>:1: the "p" line has no vertex count$'
printf 'p td -2 0\n' >negative.gr
run negative.gr
expect "negative count" 1 "" '^coversolve: <stdin>:1: negative vertex count -2$'
printf 'p td 3 1\n1 2\n3\n' >single.gr
run single.gr
expect "single endpoint" 1 "" '^coversolve: <stdin>:3: edge line with only one vertex number$'
# Vertices in no edge cost nothing: a huge header alone is answered.
printf 'p td 2000000000 0\n' >huge.gr
run huge.gr
expect "huge header" 0 "s vc 2000000000 0" "solver noise"
printf 'p td 2147483648 0\n' >overflow.gr
run overflow.gr
expect "header beyond 32 bits" 1 "" '^coversolve: <stdin>:1: a graph with 2147483648 vertices does not fit in memory$'
run /dev/null missing.gr
expect "missing file" 1 "" '^coversolve: cannot open missing.gr: No such file or directory$'

# A solution file that cannot be written.
mkdir -p blocked && cp g.gr blocked/g.gr && cd blocked && mkdir g.gr.vc
"$solver" g.gr >../out 2>../err
status=$?
cd ..
[[ $status == 1 ]] || bad "unwritable solution: status $status"
grep -q '^coversolve: cannot write solution file g.gr.vc: ' err || bad "unwritable solution: '$(cat err)'"
ok

# Command line.
run /dev/null --help --bogus
[[ $status == 0 ]] || bad "help: status $status"
grep -q '^Usage: ' out || bad "help: no usage"
grep -q -- '--time_limit' out || bad "help: no glossary"
[[ ! -s err ]] || bad "help: errors printed: $(cat err)"
ok
run /dev/null --bogus
[[ $status == 1 ]] || bad "bad option: status $status"
[[ -s err ]] || bad "bad option: no error message"
grep -q "more information" err || bad "bad option: no hint"
[[ ! -s out ]] || bad "bad option: stdout '$(cat out)'"
ok
run /dev/null a.gr b.gr
[[ $status == 1 ]] || bad "two files: status $status"
ok
run /dev/null --version
expect "version" 0 "coversolve $(sed -n 's/.*kProgramVersion = "\(.*\)";/\1/p' "$version_header")" ""
run /dev/null --answer=everything
expect "unknown answer" 1 "" "unknown answer 'everything'"
run /dev/null --help
grep -q -- '--answer=<cover|independent-set|clique>' out || bad "help: no --answer"
grep -q 'default' out || bad "help: no defaults"
ok

# The self-check: the stand-in answers a set with an edge inside when the
# first vertex has 7 neighbours; nothing may be written.
printf 'p td 8 7\n1 2\n1 3\n1 4\n1 5\n1 6\n1 7\n1 8\n' >star7.gr
run star7.gr
expect "self-check, stdin" 70 "" '^coversolve: internal error: the cover leaves the edge 1 2 uncovered; no solution written$'
run /dev/null star7.gr
expect "self-check, file" 70 "" 'internal error'
[[ ! -e star7.gr.vc ]] || bad "self-check: a solution file was written"
# A cover claimed minimum must at least be minimal: the stand-in claims the
# cover of all vertices when the first vertex has 4 neighbours.
printf 'p td 5 4\n1 2\n1 3\n1 4\n1 5\n' >star4.gr
run star4.gr
expect "self-check, not minimal" 70 "" '^coversolve: internal error: the cover claimed minimum keeps vertex 1, all of whose neighbours are in it; no solution written$'

# Running out of memory while solving: one line and status 1 (the stand-in
# fails as an allocation would when the first vertex has 6 neighbours).
printf 'p td 7 6\n1 2\n1 3\n1 4\n1 5\n1 6\n1 7\n' >star6.gr
run star6.gr
expect "out of memory" 1 "" '^coversolve: out of memory$'

# Interruption: the stand-in waits for it when the first vertex has 5
# neighbours, then answers {1}, which leaves a valid cover of the star.
printf 'p td 6 5\n1 2\n1 3\n1 4\n1 5\n1 6\n' >star5.gr
star5_cover=$'c not proven minimum: the search was stopped by CAUSE\ns vc 6 5\n2\n3\n4\n5\n6'
interrupted() {  # interrupted NAME CAUSE-TEXT: checks out/err/status of a stopped run
  local name=$1 cause=$2 text
  [[ $status == 10 ]] || bad "$name: status $status, expected 10"
  grep -qx "coversolve: stopped by $cause; the cover of size 5 is not proven minimum" err ||
    bad "$name: stderr '$(head -c 300 err)'"
  ok
}
for sig in TERM INT; do
  "$solver" <star5.gr >out 2>err &
  pid=$!
  sleep 0.3
  kill -$sig $pid
  wait $pid
  status=$?
  interrupted "SIG$sig, stdin" "SIG$sig"
  [[ "$(cat out)" == "${star5_cover/CAUSE/SIG$sig}" ]] || bad "SIG$sig, stdin: stdout '$(cat out)'"
  "$vccheck" star5.gr out >/dev/null || bad "SIG$sig, stdin: cover rejected"

  rm -f star5.gr.vc
  "$solver" star5.gr >out 2>err &
  pid=$!
  sleep 0.3
  kill -$sig $pid
  wait $pid
  status=$?
  interrupted "SIG$sig, file" "SIG$sig"
  [[ "$(cat star5.gr.vc)" == "${star5_cover/CAUSE/SIG$sig}" ]] || bad "SIG$sig, file: '$(cat star5.gr.vc)'"
  grep -qx $'VC size:\t\t\t5 (not proven minimum)' out || bad "SIG$sig, file: summary '$(cat out)'"
  ls star5.gr.vc.tmp.* >/dev/null 2>&1 && bad "SIG$sig, file: temporary file left behind"
done
run star5.gr --total_time_limit=0.2
interrupted "total time limit, stdin" "the total time limit"
[[ "$(cat out)" == "${star5_cover/CAUSE/the total time limit}" ]] || bad "total time limit: stdout '$(cat out)'"
rm -f star5.gr.vc
run /dev/null star5.gr --total_time_limit=0.2
interrupted "total time limit, file" "the total time limit"
"$vccheck" star5.gr star5.gr.vc >/dev/null || bad "total time limit, file: cover rejected"

# The other answers through the same driver: an independent set is the
# complement of the cover; a clique is searched for on the graph itself,
# without the stand-in (so without its noise).
run g.gr --answer=independent-set
expect "independent set" 0 $'s is 6 3\n1\n3\n6' "solver noise"  # outside the stand-in's cover 2 4 5
run g.gr --answer=clique
expect "clique" 0 $'s clique 6 2\n4\n5' ""
rm -f g.gr.is
run /dev/null g.gr --answer=independent-set
[[ $status == 0 && $(head -1 g.gr.is) == "s is 6 3" ]] || bad "independent set, file: '$(cat g.gr.is)'"
grep -qx $'IS size:\t\t\t3' out || bad "independent set, file: summary '$(cat out)'"
ok
run g.gr -o named.vc
[[ $status == 0 && $(head -1 named.vc) == "s vc 6 3" ]] || bad "-o from standard input"
grep -qx $'VC size:\t\t\t3' out || bad "-o from standard input: summary '$(cat out)'"
ok

echo "$passed passed, $failed failed"
[[ $failed == 0 ]]
