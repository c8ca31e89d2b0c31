#!/usr/bin/env bash
# Prints how many jobs the scripts run at once: BRAKVANE_JOBS when set
# (fewer on a shared machine), else one for each core.
set -euo pipefail
jobs=${BRAKVANE_JOBS:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "BRAKVANE_JOBS must be a number of jobs, 1 or more, not '$jobs'" >&2
  exit 2
fi
echo "$jobs"
