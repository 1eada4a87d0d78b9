#!/usr/bin/env bash
# Installs the Debian packages that building, testing and benchmarking need.
# Idempotent: does nothing when everything is present, runs apt-get update
# only when a package is missing, and uses sudo only when not root.
set -euo pipefail

packages=(g++ cmake make pkg-config libargtable2-dev libcadical-dev libgtest-dev libboost-graph-dev coinor-libclp-dev
          parallel gnuplot-nox zlib1g-dev libbz2-dev liblzma-dev gzip bzip2 xz-utils)
for option in "$@"; do
  case $option in
    --bench) packages+=(liblemon-dev cliquer time coinor-cbc) ;;
    --fuzz) packages+=(clang) ;;
    --python) packages+=(python3 python3-dev pybind11-dev python3-pytest python3-networkx python3-numpy) ;;
    *) echo "usage: $0 [--bench] [--fuzz] [--python]" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} == 0 ]] && exit 0

sudo=""
[[ $(id -u) == 0 ]] || sudo=sudo
echo "installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
