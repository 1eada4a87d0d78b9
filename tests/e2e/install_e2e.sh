#!/usr/bin/env bash
# An install into a temporary prefix gives working programs.
# usage: install_e2e.sh BUILD_DIR
set -u
build=$(realpath "$1")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failed=0
bad() { echo "FAIL: $*"; failed=$((failed + 1)); }

cmake --install "$build" --prefix "$prefix" >"$prefix/log" 2>&1 || bad "install: $(cat "$prefix/log")"
for program in coversolve maxmatch vccheck; do
  [[ -x $prefix/bin/$program ]] || bad "$program not installed"
done
printf 'p td 4 3\n1 2\n2 3\n3 4\n' >"$prefix/path.gr"
"$prefix/bin/coversolve" <"$prefix/path.gr" >"$prefix/path.vc" || bad "coversolve: status $?"
"$prefix/bin/vccheck" "$prefix/path.gr" "$prefix/path.vc" --size 2 >/dev/null || bad "vccheck rejects the cover"
printf '4 3\n0 1\n1 2\n2 3\n' >"$prefix/path.txt"
[[ $("$prefix/bin/maxmatch" "$prefix/path.txt" | tail -1) == 2 ]] || bad "maxmatch: wrong matching size"
[[ $failed == 0 ]] && echo "install: all passed"
[[ $failed == 0 ]]
