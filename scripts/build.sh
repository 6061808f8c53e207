#!/usr/bin/env bash
# Builds Zindle: natively into build/ (the core, the simulated platform, the tests, the
# benchmarks and the demo) and cross-built with MinGW-w64 into build-win/ (Zindle.exe, and the
# end-to-end probe and browser stand-in). ZINDLE_JOBS limits the parallel jobs (default: all
# cores).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${ZINDLE_JOBS:-$(nproc)}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
cmake -S . -B build-win -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
cmake --build build-win -j "$jobs"
