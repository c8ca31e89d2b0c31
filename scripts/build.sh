#!/usr/bin/env bash
# Shared set-up of the two commands: packages, configure, build.
#   scripts/build.sh [--tests] [TARGET...]
# --tests also installs and builds the tests and benchmarks, with every
# warning an error; with target names it builds only those (and what they
# need), else everything.
set -euo pipefail
cd "$(dirname "$0")/.."
deps=()
options=()
if [ "${1:-}" = --tests ]; then
  shift
  deps=(test)
  options=(-DBRAKVANE_TESTS=ON -DBRAKVANE_BENCHMARKS=ON -DBRAKVANE_WARNINGS_AS_ERRORS=ON)
fi
bash scripts/deps.sh "${deps[@]}"
cmake -S . -B build -G Ninja "${options[@]}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build --parallel "$(nproc)" "${targets[@]}"
