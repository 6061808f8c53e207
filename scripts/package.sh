#!/usr/bin/env bash
# Builds the release package dist/Zindle-<version>-win64.zip and its checksum file beside it:
# Zindle.exe from build-win (built first when it is missing or older than its sources), a Windows
# readme made from the README's section "Using Zindle on Windows", LICENSE.txt and
# THIRD_PARTY_NOTICES.txt, all in one folder Zindle-<version>-win64 (scripts/package.py). The
# version is the project's version in CMakeLists.txt, as CMake recorded it in build-win.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${ZINDLE_JOBS:-$(nproc)}"

if [[ ! -f build-win/CMakeCache.txt ]]; then
  cmake -S . -B build-win -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
fi
cmake --build build-win -j "$jobs" --target Zindle
python3 scripts/package.py --build build-win --out dist
