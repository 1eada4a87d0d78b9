#!/usr/bin/env bash
# Benchmark of maxmatch against LEMON's maximum matching (and optionally
# Boost Graph's), as whole processes and inside the algorithm.
#
#   bench/matching/run_bench.sh [PACE_DIR]
#
# Builds the benchmark programs (-DBUILD_BENCH=ON, Release) into $BUILD_DIR
# (default build-bench-matching in the repository), generates the graphs
# from fixed seeds into a temporary folder that is removed afterwards, and
# converts the $PACE_COUNT (default 30) PACE instances of PACE_DIR (*.gr)
# with the most edges, if PACE_DIR is given. Per graph it prints:
#   - whole-process seconds and peak memory (GNU time's maximum resident
#     set size) of `maxmatch FILE` and of `lemon_match FILE` (a plain
#     buffered reader, LEMON's SmartGraph and MaxMatching), each the median
#     of $RUNS (default 3) runs taken alternately, and their ratios;
#   - seconds inside the algorithm: the time maxmatch prints, and LEMON's
#     MaxMatching::run alone (matching_bench lemon), and their ratio.
# Then geometric means and maxima of the ratios over all graphs. Matching
# sizes must agree; with BOOST_TIMEOUT=S (default 0: off) Boost's Edmonds
# matching is run too, cut off after S seconds. MAXMATCH=PATH times another
# maxmatch binary (an older build, say) in place of the one built here.
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$repo/build-bench-matching}
runs=${RUNS:-3}
pace_count=${PACE_COUNT:-30}
boost_timeout=${BOOST_TIMEOUT:-0}
pace_dir=${1:-}

cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCH=ON >/dev/null
cmake --build "$build" -j4 --target maxmatch matching_bench matching_gen lemon_match >/dev/null
maxmatch=${MAXMATCH:-$build/matching/maxmatch}
bench=$build/bench/matching/matching_bench
lemon=$build/bench/matching/lemon_match
gen=$build/bench/matching/matching_gen

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

generate() { local name=$1; shift; "$gen" "$@" >"$tmp/$name.txt"; graphs+=("$name"); }
graphs=()
generate random_1e5_d3 random 100000 3 1
generate random_1e5_d10 random 100000 10 2
generate random_1e6_d3 random 1000000 3 3
generate random_1e6_d10 random 1000000 10 4
generate cubic_1e5 cubic 100000 5
generate cubic_1e6 cubic 1000000 6
generate grid_1000x1000 grid 1000 1000
generate grid_random_1000x1000 grid_random 1000 1000 7
generate paths_1e6_k10 paths 1000000 10 8
generate odd_cycles_1e6 cycles 1000000 1001 9
generate triangles_1e6 cycles 999999 3 10
generate pendant_cycles_1e6 pendant_cycles 1000000 1000 11

if [[ -n "$pace_dir" ]]; then
    # The instances with the most edges, by the count in their "p" line.
    while read -r file; do
        name=$(basename "$file" .gr)
        "$gen" pace "$file" >"$tmp/$name.txt"
        graphs+=("$name")
    done < <(for f in "$pace_dir"/*.gr; do
                 awk -v f="$f" '/^p/ { print $4, f; exit }' "$f"
             done | sort -k1,1nr | head -n "$pace_count" | awk '{ print $2 }')
fi

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Runs "$@" under GNU time; appends "seconds kilobytes" to the file $out
# and leaves the command's standard output in $tmp/stdout. The seconds are
# wall-clock time taken around the process from the shell's clock in
# microseconds (GNU time's own figure has only two decimals, too coarse for
# the small graphs).
timed() {
    local out=$1 start end; shift
    start=$EPOCHREALTIME
    /usr/bin/time -f "%M" -o "$tmp/time" "$@" >"$tmp/stdout"
    end=$EPOCHREALTIME
    echo "$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }') $(cat "$tmp/time")" >>"$out"
}

# a / b, both at least a microsecond; printed with DIGITS decimals (2).
ratio() {
    awk -v a="$1" -v b="$2" -v d="${3:-2}" 'BEGIN { if (b < 1e-6) b = 1e-6; if (a < 1e-6) a = 1e-6
                                                    printf "%.*f", d, a / b }'
}

failures=0
row() { printf '%-22s %8s %8s %8s %8s %6s %6s %6s %6s %9s %9s %6s\n' "$@"; }
row graph n m mm_s lemon_s ratio mm_MB lem_MB ratio mm_alg lem_alg ratio
: >"$tmp/ratios"
for name in "${graphs[@]}"; do
    file=$tmp/$name.txt
    read -r n m < <(head -1 "$file")
    : >"$tmp/mm" ; : >"$tmp/lem"
    for ((r = 0; r < runs; ++r)); do
        timed "$tmp/mm" "$maxmatch" "$file"
        mm_alg=$(head -1 "$tmp/stdout") mm_size=$(tail -1 "$tmp/stdout")
        timed "$tmp/lem" "$lemon" "$file"
        lem_size=$(cat "$tmp/stdout")
    done
    mm_s=$(awk '{ print $1 }' "$tmp/mm" | median) mm_kb=$(awk '{ print $2 }' "$tmp/mm" | median)
    lem_s=$(awk '{ print $1 }' "$tmp/lem" | median) lem_kb=$(awk '{ print $2 }' "$tmp/lem" | median)
    read -r _ lem_alg < <("$bench" lemon "$file")
    if [[ $mm_size != "$lem_size" ]]; then
        echo "SIZE MISMATCH on $name: maxmatch $mm_size lemon $lem_size" >&2
        failures=$((failures + 1))
    fi
    if ((boost_timeout > 0)); then
        if out=$(timeout "$boost_timeout" "$bench" boost "$file"); then
            read -r boost_size _ <<<"$out"
            if [[ $boost_size != "$mm_size" ]]; then
                echo "SIZE MISMATCH on $name: maxmatch $mm_size boost $boost_size" >&2
                failures=$((failures + 1))
            fi
        else
            echo "boost cut off after $boost_timeout s on $name" >&2
        fi
    fi
    t_ratio=$(ratio "$mm_s" "$lem_s") m_ratio=$(ratio "$mm_kb" "$lem_kb") a_ratio=$(ratio "$mm_alg" "$lem_alg")
    echo "$name $(ratio "$mm_s" "$lem_s" 6) $(ratio "$mm_kb" "$lem_kb" 6) $(ratio "$mm_alg" "$lem_alg" 6)" \
        >>"$tmp/ratios"
    row "$name" "$n" "$m" "$mm_s" "$lem_s" "$t_ratio" "$((mm_kb / 1024))" "$((lem_kb / 1024))" "$m_ratio" \
        "$mm_alg" "$lem_alg" "$a_ratio"
done

awk '{ t += log($2); a += log($4); if ($2 > tm) { tm = $2; tn = $1 } if ($3 > mm) { mm = $3; mn = $1 } }
     END { printf "\n%d graphs. maxmatch / LEMON, geometric mean: whole process %.2f, algorithm %.2f\n",
                  NR, exp(t / NR), exp(a / NR)
           printf "largest whole-process ratio %.2f (%s), largest memory ratio %.2f (%s)\n", tm, tn, mm, mn }' \
    "$tmp/ratios"

if ((failures > 0)); then
    echo "$failures graphs with differing matching sizes" >&2
    exit 1
fi
