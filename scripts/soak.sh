#!/usr/bin/env bash
# The long soak: 24 virtual hours of Zindle playing the simulated game with faults injected at
# random, once from a tick count a minute below 2^31 and once a minute below 2^32, each printing
# its figures. ZINDLE_SOAK_HOURS, ZINDLE_SOAK_SEED, ZINDLE_SOAK_FAULTS (per virtual hour) and
# ZINDLE_SOAK_RESTS=1 (rests on) change the runs; ZINDLE_JOBS limits the build's parallel jobs.
# Each run is made again without learning: learning must score at least 95 % of its words. Exit
# code 1 when either run found a violation.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${ZINDLE_JOBS:-$(nproc)}"
hours="${ZINDLE_SOAK_HOURS:-24}"
seed="${ZINDLE_SOAK_SEED:-1}"
faults="${ZINDLE_SOAK_FAULTS:-60}"
rests=()
if [[ "${ZINDLE_SOAK_RESTS:-0}" == 1 ]]; then rests=(--rests); fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs" --target zindle_soak

status=0
for start in 2147423648 4294907296; do
  echo "== soak from tick $start"
  build/tools/zindle_soak --hours "$hours" --seed "$seed" --faults "$faults" \
    --start-tick "$start" --compare-learning "${rests[@]}" || status=1
done
exit "$status"
