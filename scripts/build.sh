#!/usr/bin/env bash
# Shared set-up of the two commands: packages, configure, build.
#   scripts/build.sh [--tests] [TARGET...]
# --tests also installs and builds the tests and benchmarks; with target
# names it builds only those (and what they need), else everything. Both
# compile with the same flags, so the tests built after the game leave the
# game's files as they are.
# Read from the environment:
#   BRAKVANE_JOBS                   jobs at once (default: every core)
#   BRAKVANE_WARNINGS_AS_ERRORS=ON  every warning an error (the CI's build)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(bash scripts/jobs.sh)
deps=()
options=(-DBRAKVANE_WARNINGS_AS_ERRORS="${BRAKVANE_WARNINGS_AS_ERRORS:-OFF}")
if [ "${1:-}" = --tests ]; then
  shift
  deps=(test)
  options+=(-DBRAKVANE_TESTS=ON -DBRAKVANE_BENCHMARKS=ON)
fi
bash scripts/deps.sh "${deps[@]}"
cmake -S . -B build -G Ninja "${options[@]}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build --parallel "$jobs" "${targets[@]}"
