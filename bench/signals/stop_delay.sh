#!/usr/bin/env bash
# How long coversolve takes to end after SIGTERM (or SIGINT, SIGHUP), sent
# at several moments of a run: while the graph is read, during the
# reductions, the partition and the methods. For every instance and delay it
# prints the phase the run was in (its last progress line when the signal
# was sent: the phase after the one it names), the seconds from
# the signal to the end of the process, the exit status and whether the
# cover it wrote is valid; then the largest stop time seen.
#
#   bench/signals/stop_delay.sh DIR [-b BUILD] [-s SIGNAL] [-d "DELAYS"] [-a ARGS]
#
#   DIR     folder of PACE .gr files
#   BUILD   build folder with app/coversolve and tools/vccheck (default build)
#   SIGNAL  TERM (default), INT or HUP
#   DELAYS  seconds after the start at which the signal is sent
#           (default "0.05 0.2 0.5 1 2 4")
#   ARGS    further options for coversolve, e.g. --strategy=cascade
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
dir=$1
shift
build=$here/build
signal=TERM
delays="0.05 0.2 0.5 1 2 4"
args=""
while getopts "b:s:d:a:" option; do
  case $option in
    b) build=$(realpath "$OPTARG") ;;
    s) signal=$OPTARG ;;
    d) delays=$OPTARG ;;
    a) args=$OPTARG ;;
    *) exit 2 ;;
  esac
done
solver=$build/app/coversolve
vccheck=$build/tools/vccheck
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }
worst=0
printf 'instance\tdelay\tphase\tstop_seconds\tstatus\tcover\n'
for graph in "$dir"/*.gr; do
  name=$(basename "$graph")
  for delay in $delays; do
    # shellcheck disable=SC2086
    "$solver" --console_log $args <"$graph" >"$work/out" 2>"$work/err" &
    pid=$!
    sleep "$delay"
    if ! kill -0 $pid 2>/dev/null; then
      wait $pid || true
      printf '%s\t%s\tfinished before the signal\t-\t-\t-\n' "$name" "$delay"
      break
    fi
    phase=$({ grep '^c \[' "$work/err" || true; } | tail -1 | sed 's/^c \[ *[0-9.]* s\] //' | cut -c1-60)
    sent=$(now)
    kill -$signal $pid 2>/dev/null || true
    status=0
    wait $pid || status=$?
    seconds=$(awk -v a="$sent" -v b="$(now)" 'BEGIN { printf "%.3f", b - a }')
    cover=-
    if [[ $status == 10 || $status == 0 ]]; then
      "$vccheck" "$graph" "$work/out" >/dev/null 2>&1 && cover=valid || cover=INVALID
    fi
    printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$name" "$delay" "${phase:-reading}" "$seconds" "$status" "$cover"
    worst=$(awk -v a="$worst" -v b="$seconds" 'BEGIN { print (b > a ? b : a) }')
  done
done
echo "largest stop time: $worst s"
