#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Scrivlet need,
# but only those that are missing. Uses sudo when not run as root.
# With --bench also the programs the benchmarks time ours against.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libdeflate-dev libcairo2-dev poppler-utils qpdf librsvg2-bin
  clang libclang-rt-dev
  xvfb xauth xdotool desktop-file-utils shared-mime-info appstream groff-base
  dpkg-dev file
)
# Peers of the export benchmarks; a benchmark whose peer is missing skips.
bench_packages=(xournalpp)
if [ "${1:-}" = "--bench" ]; then
  packages+=("${bench_packages[@]}")
elif [ $# -gt 0 ]; then
  echo "usage: $0 [--bench]" >&2
  exit 2
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
