#!/usr/bin/env bash
# An install into a temporary prefix (and one below DESTDIR) gives working
# programs, the batch script, the man pages and, when built, the Python
# module.
# usage: install_e2e.sh BUILD_DIR
set -u
build=$(realpath "$1")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failed=0
bad() { echo "FAIL: $*"; failed=$((failed + 1)); }

cmake --install "$build" --prefix "$prefix" >"$prefix/log" 2>&1 || bad "install: $(cat "$prefix/log")"
for program in coversolve maxmatch vccheck coversolve-folder; do
  [[ -x $prefix/bin/$program ]] || bad "$program not installed"
done
for page in coversolve maxmatch coversolve-folder; do
  [[ -s $prefix/share/man/man1/$page.1 ]] || bad "man page $page.1 not installed"
done
printf 'p td 4 3\n1 2\n2 3\n3 4\n' >"$prefix/path.gr"
"$prefix/bin/coversolve" <"$prefix/path.gr" >"$prefix/path.vc" || bad "coversolve: status $?"
"$prefix/bin/vccheck" "$prefix/path.gr" "$prefix/path.vc" --size 2 >/dev/null || bad "vccheck rejects the cover"
printf '4 3\n0 1\n1 2\n2 3\n' >"$prefix/path.txt"
[[ $("$prefix/bin/maxmatch" "$prefix/path.txt" | tail -1) == 2 ]] || bad "maxmatch: wrong matching size"
# The installed batch script finds the installed coversolve beside it.
mkdir "$prefix/in" && cp "$prefix/path.gr" "$prefix/in/"
PATH=/usr/bin:/bin "$prefix/bin/coversolve-folder" "$prefix/in" "$prefix/out" >/dev/null 2>&1 ||
  bad "coversolve-folder: status $?"
[[ -s $prefix/out/path.vc ]] || bad "coversolve-folder: no solution"

if ls "$build"/python/coversolve/_coversolve*.so >/dev/null 2>&1; then
  module=$(find "$prefix" -name '_coversolve*.so' | head -1)
  [[ -n $module ]] || bad "the Python module was built but not installed"
  site=$(dirname "$(dirname "$module")")
  # PYTHON_PRELOAD: a sanitizer runtime the module needs (ThreadSanitizer builds).
  [[ $(cd / && PYTHONPATH=$site LD_PRELOAD=${PYTHON_PRELOAD:-} /usr/bin/python3 -c 'import coversolve; print(coversolve.max_clique(3, [(0, 1), (1, 2), (0, 2)]))') == "[0, 1, 2]" ]] ||
    bad "the installed Python module does not work"
fi

# Packaging: everything below DESTDIR, nothing in the prefix itself.
staged=$prefix/stage
DESTDIR=$staged cmake --install "$build" --prefix /opt/coversolve >"$prefix/log" 2>&1 || bad "DESTDIR install: $(cat "$prefix/log")"
[[ -x $staged/opt/coversolve/bin/coversolve && ! -e /opt/coversolve/bin/coversolve ]] || bad "DESTDIR ignored"
[[ $failed == 0 ]] && echo "install: all passed"
[[ $failed == 0 ]]
