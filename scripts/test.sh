#!/usr/bin/env bash
# The whole test suite: installs what is missing, checks that the core's includes point down its
# layers, builds both ways (and the core with clang) and the release package
# (dist/Zindle-<version>-win64.zip), then runs the unit, integration and end-to-end tests
# (Zindle.exe under wine in Xvfb, also as unzipped from the package) and a short run of every
# benchmark. Screenshots of the end-to-end tests land in build/tests/e2e/.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${ZINDLE_JOBS:-$(nproc)}"

bash scripts/install-deps.sh
bash scripts/check-layers.sh
# Packages are named by name and version; no file gives a package's download address.
if git grep -n -I -E 'https?://[^[:space:]"]*/-/[^[:space:]"]*\.tgz' -- . >&2; then
  echo "test: a download address of a package is written above" >&2
  exit 1
fi
bash scripts/build.sh
# The portable core builds with clang too (it also builds with MSVC: no compiler's own builtins).
cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-clang -j "$jobs" --target zindle_core
bash scripts/package.sh
ctest --test-dir build --output-on-failure -j "$jobs"

shopt -s nullglob
for bench in build/bench/*_bench; do
  echo "== smoke run of ${bench##*/}"
  "$bench" --benchmark_min_time=0.01
done
echo "test: all passed"
