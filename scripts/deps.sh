#!/usr/bin/env bash
# Installs the Debian packages Brakvane needs to build, test and run, and
# the German locale some tests read data files under.
#   scripts/deps.sh          what scripts/play needs to build the game
#   scripts/deps.sh test     also GoogleTest, Google Benchmark, valgrind (the
#                            instruction count of bench/), clang-format and
#                            the German locale (scripts/test, .ci/run)
#   scripts/deps.sh deep     all of that, and clang with its sanitizer and
#                            fuzzer runtimes (scripts/deep-checks)
# Runs apt-get update only when something is actually missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libopenal-dev libsndfile1-dev libgif-dev
  fonts-dejavu-core
)
mode=${1:-}
if [ "$mode" = test ] || [ "$mode" = deep ]; then
  PACKAGES+=(libgtest-dev libgmock-dev libbenchmark-dev valgrind clang-format locales)
fi
if [ "$mode" = deep ]; then
  PACKAGES+=(clang libclang-rt-dev llvm)
fi

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq "${missing[@]}"
fi

# A player's locale may write a decimal comma: the tests read the data
# files under de_DE.UTF-8 to prove it changes nothing.
[ -n "$mode" ] || exit 0
installed_locales=$(locale -a 2>/dev/null || true)
if ! grep -qix 'de_DE\.utf-\?8' <<<"$installed_locales"; then
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
