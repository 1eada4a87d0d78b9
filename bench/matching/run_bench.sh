#!/usr/bin/env bash
# Benchmark of maxmatch's phase search against Boost Graph and LEMON.
#
#   bench/matching/run_bench.sh [PACE_DIR]
#
# Builds the benchmark (-DBUILD_BENCH=ON, Release) into $BUILD_DIR (default
# build-bench-matching in the repository), generates the graphs from fixed
# seeds into a temporary folder that is removed afterwards, converts the
# PACE instances of PACE_DIR (*.gr) if given, and prints one table row per
# graph: seconds inside max_match (greedy start apart), inside LEMON's
# MaxMatching::run and inside Boost's edmonds_maximum_cardinality_matching,
# and the ratios of the other two to max_match. Matching sizes must agree;
# a Boost run longer than $BOOST_TIMEOUT seconds (default 30) is cut off.
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$repo/build-bench-matching}
boost_timeout=${BOOST_TIMEOUT:-30}
pace_dir=${1:-}

cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCH=ON >/dev/null
cmake --build "$build" -j4 --target matching_bench matching_gen >/dev/null
bench=$build/bench/matching/matching_bench
gen=$build/bench/matching/matching_gen

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$gen" random 100000 3 1 >"$tmp/random_1e5_d3.txt"
"$gen" random 100000 10 2 >"$tmp/random_1e5_d10.txt"
"$gen" random 1000000 3 3 >"$tmp/random_1e6_d3.txt"
"$gen" random 1000000 10 4 >"$tmp/random_1e6_d10.txt"
"$gen" grid 1000 1000 >"$tmp/grid_1000x1000.txt"
"$gen" cubic 100000 5 >"$tmp/cubic_1e5.txt"
"$gen" cubic 1000000 6 >"$tmp/cubic_1e6.txt"
graphs=(random_1e5_d3 random_1e5_d10 random_1e6_d3 random_1e6_d10 grid_1000x1000 cubic_1e5 cubic_1e6)

pace=()
if [[ -n "$pace_dir" ]]; then
    mkdir "$tmp/pace"
    for f in "$pace_dir"/*.gr; do
        name=$(basename "$f" .gr)
        "$gen" pace "$f" >"$tmp/pace/$name.txt"
        pace+=("$name")
    done
fi

failures=0
boost_cut=0
# Runs the three methods on one graph and sets size, mv, greedy, lemon and
# boost ("-" and ">limit" for a Boost run cut off).
measure() {
    local file=$1 out bsize lsize
    out=$("$bench" mv "$file") || { echo "max_match failed on $file" >&2; exit 1; }
    read -r size mv greedy <<<"$out"
    out=$("$bench" lemon "$file")
    read -r lsize lemon <<<"$out"
    if out=$(timeout "$boost_timeout" "$bench" boost "$file"); then
        read -r bsize boost <<<"$out"
    else
        bsize=- boost=">$boost_timeout"
        boost_cut=$((boost_cut + 1))
    fi
    if [[ $size != "$lsize" || ($bsize != - && $bsize != "$size") ]]; then
        echo "SIZE MISMATCH on $file: max_match $size lemon $lsize boost $bsize" >&2
        failures=$((failures + 1))
    fi
}

ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN {
        lower = a ~ /^>/; if (lower) a = substr(a, 2); if (b < 1e-6) b = 1e-6
        printf "%s%.2f", lower ? ">" : "", a / b }'
}

row() { printf '%-18s %8s %8s %8s %10s %9s %10s %10s %10s %10s\n' "$@"; }

row graph n m size max_match greedy lemon boost lemon/mm boost/mm
for name in "${graphs[@]}"; do
    file=$tmp/$name.txt
    read -r n m < <(head -1 "$file")
    measure "$file"
    row "$name" "$n" "$m" "$size" "$mv" "$greedy" "$lemon" "$boost" "$(ratio "$lemon" "$mv")" "$(ratio "$boost" "$mv")"
done

if ((${#pace[@]} > 0)); then
    # One summary row for the PACE set (sums), then every instance where
    # max_match took longer than LEMON.
    sum_mv=0 sum_greedy=0 sum_lemon=0 sum_boost=0 sum_n=0 sum_m=0 sum_size=0 slower=()
    for name in "${pace[@]}"; do
        file=$tmp/pace/$name.txt
        read -r n m < <(head -1 "$file")
        measure "$file"
        sum_n=$((sum_n + n)) sum_m=$((sum_m + m)) sum_size=$((sum_size + size))
        sum_mv=$(awk -v a="$sum_mv" -v b="$mv" 'BEGIN { printf "%.6f", a + b }')
        sum_greedy=$(awk -v a="$sum_greedy" -v b="$greedy" 'BEGIN { printf "%.6f", a + b }')
        sum_lemon=$(awk -v a="$sum_lemon" -v b="$lemon" 'BEGIN { printf "%.6f", a + b }')
        sum_boost=$(awk -v a="$sum_boost" -v b="${boost#>}" 'BEGIN { printf "%.6f", a + b }')
        if awk -v a="$mv" -v b="$lemon" 'BEGIN { exit !(a > b) }'; then
            slower+=("$name: max_match $mv s, lemon $lemon s")
        fi
    done
    row "pace (${#pace[@]} sum)" "$sum_n" "$sum_m" "$sum_size" "$sum_mv" "$sum_greedy" "$sum_lemon" "$sum_boost" \
        "$(ratio "$sum_lemon" "$sum_mv")" "$(ratio "$sum_boost" "$sum_mv")"
    echo "PACE instances where max_match took longer than LEMON: ${#slower[@]}"
    for line in "${slower[@]}"; do echo "  $line"; done
fi

if ((boost_cut > 0)); then
    echo "Boost runs cut off after $boost_timeout s: $boost_cut (their ratios are lower bounds)"
fi
if ((failures > 0)); then
    echo "$failures graphs with differing matching sizes" >&2
    exit 1
fi
