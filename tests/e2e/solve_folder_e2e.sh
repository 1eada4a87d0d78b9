#!/usr/bin/env bash
# The batch script: a folder of small instances solved two at a time, the
# summary, a rerun that skips finished instances, and a killed batch that
# leaves no partial solution.
# usage: solve_folder_e2e.sh COVERSOLVE VCCHECK
set -u
solver=$(realpath "$1")
vccheck=$(realpath "$2")
script=$(realpath "$(dirname "$0")/../../scripts/solve_folder.sh")
data=$(realpath "$(dirname "$0")/../data/pace")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
bad() { echo "FAIL: $*"; failed=$((failed + 1)); }

mkdir in
cp "$data"/vc-exact_005.gr "$data"/vc-exact_033.gr in/
printf 'p td 6 6\n1 2\n2 3\n3 4\n4 5\n5 1\n5 6\n' >in/cycle.gr
printf 'p td 3 1\n1 9\n' >in/broken.gr

# One instance fails: the batch says so by its status.
COVERSOLVE=$solver "$script" in out -j 2 >log 2>&1
status=$?
[[ $status == 1 ]] || bad "batch with a broken instance: status $status ($(cat log))"
grep -q "some instances failed" log || bad "batch: no word of the failure: $(cat log)"
[[ $(head -1 out/summary.tsv) == $'instance\tstatus\tseconds\tcover_size\texit_status' ]] ||
  bad "summary header: $(head -1 out/summary.tsv)"
[[ $(wc -l <out/summary.tsv) == 5 ]] || bad "summary: $(cat out/summary.tsv)"
for name in vc-exact_005 vc-exact_033 cycle; do
  line=$(grep "^$name	" out/summary.tsv)
  [[ $(cut -f2 <<<"$line") == optimal && $(cut -f5 <<<"$line") == 0 ]] || bad "$name: '$line'"
  "$vccheck" "in/$name.gr" "out/$name.vc" --size "$(cut -f4 <<<"$line")" >/dev/null || bad "$name: cover rejected"
done
[[ $(grep '^cycle	' out/summary.tsv | cut -f4) == 3 ]] || bad "cycle: wrong cover size"
[[ $(grep '^broken	' out/summary.tsv | cut -f2,5) == $'error\t1' ]] || bad "broken: $(grep broken out/summary.tsv)"
[[ ! -e out/broken.vc ]] || bad "broken: a .vc was kept"

# A rerun solves only what is not finished: here the broken instance, and
# one whose solution was deleted.
rm out/cycle.vc
cat >counting.sh <<EOS
#!/usr/bin/env bash
echo run >>"$work/runs"
exec "$solver" "\$@"
EOS
chmod +x counting.sh
COVERSOLVE=$work/counting.sh "$script" in out -j 2 >log 2>&1
[[ $? == 1 ]] || bad "rerun: the broken instance still fails, status $?"
[[ $(wc -l <runs) == 2 ]] || bad "rerun: $(wc -l <runs) runs, expected 2"
[[ -f out/cycle.vc && $(wc -l <out/summary.tsv) == 5 ]] || bad "rerun: summary $(cat out/summary.tsv)"

# A batch killed while a solver is writing leaves no partial .vc behind.
cat >slow.sh <<'EOS'
#!/usr/bin/env bash
cat >/dev/null
echo "s vc 6 3"
echo 1
sleep 30
EOS
chmod +x slow.sh
mkdir in2 && cp in/cycle.gr in2/
COVERSOLVE=$work/slow.sh setsid "$script" in2 out2 -j 2 >log 2>&1 &
batch=$!
for _ in $(seq 50); do ls out2/*.tmp.* >/dev/null 2>&1 && break; sleep 0.1; done
ls out2/*.tmp.* >/dev/null 2>&1 || bad "killed batch: the solver never started"
kill -KILL -- -"$batch"
wait "$batch" 2>/dev/null
[[ ! -e out2/cycle.vc ]] || bad "killed batch: a partial cycle.vc was left"
COVERSOLVE=$solver "$script" in2 out2 >log 2>&1 || bad "after kill: status $?"
ls out2/*.tmp.* >/dev/null 2>&1 && bad "after kill: temporary files left"
"$vccheck" in2/cycle.gr out2/cycle.vc --size 3 >/dev/null || bad "after kill: cover rejected"

# Without failures: status 0, or 10 when a cover is not proven minimum.
rm in/broken.gr
COVERSOLVE=$solver "$script" in out3 >log 2>&1 || bad "all solved: status $? ($(cat log))"
cat >unproven.sh <<'EOS'
#!/usr/bin/env bash
cat >/dev/null
printf 'c not proven minimum: the search was stopped by SIGTERM\ns vc 6 6\n1\n2\n3\n4\n5\n6\n'
exit 10
EOS
chmod +x unproven.sh
mkdir in5 && cp in/cycle.gr in5/
COVERSOLVE=$work/unproven.sh "$script" in5 out5 >log 2>&1
status=$?
[[ $status == 10 ]] || bad "an unproven cover: status $status ($(cat log))"

[[ $failed == 0 ]] && echo "solve_folder: all passed"
[[ $failed == 0 ]]
