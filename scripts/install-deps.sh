#!/usr/bin/env bash
# Installs what building and testing Zindle needs on Debian 12, leaving alone what is already
# installed. Runs without questions; needs root (or sudo) only when something is missing.
set -euo pipefail

# Compilers, libraries and tools, without their optional extras.
build_packages=(
  cmake make g++ clang python3
  libgtest-dev googletest libbenchmark-dev
  g++-mingw-w64-x86-64-posix
  xvfb xdotool imagemagick
)
# Wine as Debian sets it up, with its recommended fonts and X libraries.
wine_packages=(wine wine64 fonts-wine)

missing() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

mapfile -t missing_build < <(missing "${build_packages[@]}")
mapfile -t missing_wine < <(missing "${wine_packages[@]}")
if ((${#missing_build[@]} == 0 && ${#missing_wine[@]} == 0)); then
  echo "install-deps: everything is installed"
  exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "install-deps: missing ${missing_build[*]} ${missing_wine[*]}; run this as root" >&2
    exit 1
  fi
  sudo=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
echo "install-deps: installing ${missing_build[*]} ${missing_wine[*]}"
"${sudo[@]}" apt-get update -q
if ((${#missing_build[@]})); then
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing_build[@]}"
fi
if ((${#missing_wine[@]})); then
  "${sudo[@]}" apt-get install -y -q "${missing_wine[@]}"
fi
