#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each for a while, starting from its
# seed corpus under tests/fuzz/corpus. New inputs the fuzzer finds go to a
# working corpus under the build folder; the seed corpus is not touched.
#
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
#
# Default: 10 seconds for each of pace_reader, dimacs_reader, metis_reader,
# edge_list_reader, matching_reader and solver.
# FUZZ_WORKERS=N runs N fuzzing processes per target side by side, sharing
# the working corpus (each also logs to $BUILD/fuzz-logs/<target>/), and
# prints the executions of all of them together.
# A fault stops the script with the crashing input saved as
# $BUILD/fuzz-artifacts/<target>/crash-*; copy it into
# tests/fuzz/corpus/<target>/ so every build replays it from then on.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(pace_reader dimacs_reader metis_reader edge_list_reader matching_reader solver)
build=${BUILD:-$repo/build-fuzz}
workers=${FUZZ_WORKERS:-1}

bash "$repo/scripts/install_deps.sh" --fuzz
CC=clang CXX=clang++ cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZZ=ON >/dev/null
cmake --build "$build" -j "${JOBS:-4}" --target "${targets[@]/%/_fuzz}" 2>&1 | grep -E "error" || true

for target in "${targets[@]}"; do
  work=$build/fuzz-corpus/$target
  artifacts=$build/fuzz-artifacts/$target
  mkdir -p "$work" "$artifacts"
  echo "== $target: $seconds s"
  parallel_flags=()
  if [[ $workers -gt 1 ]]; then
    logs=$build/fuzz-logs/$target
    mkdir -p "$logs"
    parallel_flags=(-jobs="$workers" -workers="$workers")
  fi
  (
    [[ $workers -gt 1 ]] && cd "$logs"
    "$build/tests/fuzz/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$artifacts/" -max_len=4096 -timeout=20 -rss_limit_mb=2048 \
      "${parallel_flags[@]}" "$work" "$repo/tests/fuzz/corpus/$target" 2>&1
  ) | grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|==|SUMMARY|Done)' || true
  if [[ $workers -gt 1 ]]; then
    awk '/^stat::number_of_executed_units/ { total += $2; ++n } END { printf "total executions of %d workers: %d\n", n, total }' \
      "$logs"/fuzz-*.log
  fi
  if [[ -n $(find "$artifacts" \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \) -print -quit) ]]; then
    echo "fault found by $target: see $artifacts" >&2
    exit 1
  fi
done
