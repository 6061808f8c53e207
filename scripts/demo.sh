#!/usr/bin/env bash
# The main job on the simulated platform: installs what is missing, builds the demo natively and
# runs it. It prints what Zindle's window shows, with the virtual time of every change.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${ZINDLE_JOBS:-$(nproc)}"

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs" --target zindle_demo >/dev/null
./build/tools/zindle_demo
