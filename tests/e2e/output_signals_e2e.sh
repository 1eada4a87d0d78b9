#!/usr/bin/env bash
# End-to-end tests of what both programs do when their output cannot be
# written, and of coversolve under signals at any moment: while the graph is
# read, while it is solved, and while the solution file is written.
# usage: output_signals_e2e.sh COVERSOLVE COVERSOLVE_SEAM MAXMATCH VCCHECK
set -u
solver=$(realpath "$1")
seam=$(realpath "$2")
maxmatch=$(realpath "$3")
vccheck=$(realpath "$4")
work=$(mktemp -d)
feeder=
trap '[[ -n $feeder ]] && kill $feeder 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

passed=0
failed=0
ok() { passed=$((passed + 1)); }
bad() { echo "FAIL: $*"; failed=$((failed + 1)); }

printf 'p td 6 6\n1 2\n2 3\n3 4\n4 5\n5 1\n5 6\n' >g.gr
printf '6 6\n0 1\n1 2\n2 3\n3 4\n4 0\n4 5\n' >g.mm

# A pipe whose reader has gone, on descriptor 9: writing to it fails with
# EPIPE (and raises SIGPIPE) every time, with no race against a reader.
mkfifo gone
exec 8<>gone 9>gone
exec 8<&-

# with_sink SINK COMMAND...: runs the command with standard output on the
# sink, leaving status and err behind.
with_sink() {
  local sink=$1
  shift
  case $sink in
    full) "$@" >/dev/full 2>err ;;
    closed) "$@" >&- 2>err ;;
    pipe) "$@" >&9 2>err ;;
  esac
  status=$?
}

# Output that cannot be written: one line on standard error and status 1,
# in both programs and both of coversolve's modes. In file mode the
# solution file is written before the summary, so it is there all the same.
for sink in full closed pipe; do
  with_sink $sink "$solver" <g.gr
  [[ $status == 1 ]] || bad "coversolve stdin, $sink: status $status"
  grep -q '^coversolve: cannot write the solution to standard output: ' err ||
    bad "coversolve stdin, $sink: stderr '$(cat err)'"
  ok

  rm -f g.gr.vc
  with_sink $sink "$solver" g.gr
  [[ $status == 1 ]] || bad "coversolve file, $sink: status $status"
  grep -q '^coversolve: cannot write the summary to standard output: .*(the solution is in g.gr.vc)$' err ||
    bad "coversolve file, $sink: stderr '$(cat err)'"
  "$vccheck" g.gr g.gr.vc --size 3 >/dev/null 2>&1 || bad "coversolve file, $sink: no valid g.gr.vc"
  ok

  with_sink $sink "$maxmatch" g.mm
  [[ $status == 1 ]] || bad "maxmatch, $sink: status $status"
  grep -q '^maxmatch: cannot write the result: ' err || bad "maxmatch, $sink: stderr '$(cat err)'"
  ok
done

# The reader of the summary going away as soon as it starts (`| true`)
# costs no solution.
rm -f g.gr.vc
"$solver" g.gr | true
"$vccheck" g.gr g.gr.vc --size 3 >/dev/null 2>&1 || bad "file mode | true: no valid g.gr.vc"
ok

# A solution path that names no regular file (here a named pipe; /dev/null
# alike) is written to, never replaced by a file of its own.
mkfifo answer.pipe
{ cat answer.pipe >piped.vc; } &
reader=$!
"$solver" -o answer.pipe g.gr >/dev/null 2>err
status=$?
if [[ -p answer.pipe ]]; then
  wait $reader
else
  bad "-o to a pipe: the pipe was replaced"
  kill $reader  # it waits for a writer that never comes
fi
[[ $status == 0 ]] || bad "-o to a pipe: status $status ($(cat err))"
"$vccheck" g.gr piped.vc --size 3 >/dev/null 2>&1 || bad "-o to a pipe: no valid cover came through"
ok

# waits_for PID SECONDS: waits for the process to end, for at most SECONDS;
# sets status (and kills it when it did not end in time).
waits_for() {
  local pid=$1 seconds=$2 tenths=0
  while kill -0 "$pid" 2>/dev/null && ((tenths < seconds * 10)); do
    sleep 0.1
    tenths=$((tenths + 1))
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
    status=timeout
  else
    wait "$pid" 2>/dev/null
    status=$?
  fi
}

# A signal or the deadline while the graph still arrives on standard input:
# the run ends with one line on standard error and status 11.
for cause in TERM INT HUP deadline; do
  rm -f fifo && mkfifo fifo
  { printf 'p td 100 2\n1 2\n'; exec sleep 30; } >fifo &
  feeder=$!
  if [[ $cause == deadline ]]; then
    "$solver" --total_time_limit=0.3 <fifo >out 2>err &
    text="the total time limit"
  else
    "$solver" <fifo >out 2>err &
    text=SIG$cause
  fi
  pid=$!
  sleep 0.3
  [[ $cause == deadline ]] || kill -$cause $pid
  waits_for $pid 10
  kill $feeder 2>/dev/null
  wait $feeder 2>/dev/null
  feeder=
  [[ $status == 11 ]] || bad "$text while reading: status $status"
  grep -qx "coversolve: stopped by $text while reading the graph; no cover written" err ||
    bad "$text while reading: stderr '$(cat err)'"
  [[ ! -s out ]] || bad "$text while reading: stdout '$(head -c 200 out)'"
  ok
done

# A signal while solving a graph that takes far longer than the test: the
# best cover known is printed, marked unproven, with status 10.
awk -v n=400 -v p=0.02 'BEGIN {
  x = 7; m = 0
  for (i = 1; i <= n; i++)
    for (j = i + 1; j <= n; j++) { x = (x * 48271) % 2147483647; if (x < p * 2147483647) e[m++] = i " " j }
  print "p td", n, m
  for (k = 0; k < m; k++) print e[k]
}' >hard.gr
for sig in TERM INT HUP; do
  for mode in stdin file; do
    rm -f hard.gr.vc
    if [[ $mode == stdin ]]; then
      "$solver" <hard.gr >out 2>err &
    else
      "$solver" hard.gr >out 2>err &
    fi
    pid=$!
    sleep 0.5
    kill -$sig $pid
    waits_for $pid 10
    solution=out
    [[ $mode == file ]] && solution=hard.gr.vc
    [[ $status == 10 ]] || bad "SIG$sig while solving, $mode: status $status"
    [[ $(head -1 $solution) == "c not proven minimum: the search was stopped by SIG$sig" ]] ||
      bad "SIG$sig while solving, $mode: first line '$(head -1 $solution)'"
    "$vccheck" hard.gr $solution >/dev/null 2>&1 || bad "SIG$sig while solving, $mode: cover rejected"
    grep -q "^coversolve: stopped by SIG$sig; the cover of size [0-9]* is not proven minimum$" err ||
      bad "SIG$sig while solving, $mode: stderr '$(cat err)'"
    ok
  done
done

# A second signal while the solution file is written ends the process and
# leaves no temporary file. The stand-in waits for the first signal (the
# first vertex has 5 neighbours) and then answers a cover of four million
# vertices, whose writing takes a while; the second signal is sent as soon
# as the temporary file appears.
{
  echo "p td 4000006 5"
  printf '1 %d\n' 2 3 4 5 6
} >big.gr
for sig in TERM INT HUP; do
  rm -f big.gr.vc big.gr.vc.tmp.*
  "$seam" big.gr >out 2>err &
  pid=$!
  sleep 0.5
  kill -$sig $pid
  tries=0
  until compgen -G 'big.gr.vc.tmp.*' >/dev/null || ! kill -0 $pid 2>/dev/null || ((tries > 20000)); do
    tries=$((tries + 1))
  done
  caught=no
  compgen -G 'big.gr.vc.tmp.*' >/dev/null && kill -$sig $pid 2>/dev/null && caught=yes
  waits_for $pid 30
  ! compgen -G 'big.gr.vc.tmp.*' >/dev/null || bad "second SIG$sig: temporary file left behind"
  [[ $caught == no || $status != 0 ]] || bad "second SIG$sig: status 0"
  [[ $caught == yes ]] || echo "note: the second SIG$sig came after the writing (status $status)"
  ok
done

echo "$passed passed, $failed failed"
[[ $failed == 0 ]]
