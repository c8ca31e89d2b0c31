#!/usr/bin/env bash
# Shared set-up of the two commands: packages, configure, build. With
# target names it builds only those (and what they need), else everything.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build --parallel "$(nproc)" "${targets[@]}"
