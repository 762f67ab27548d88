#!/usr/bin/env bash
# Installs what this machine lacks (Debian packages) and builds q4spooler into build/.
# Sourced by run.sh and test.sh; safe to run again: it installs and rebuilds only what is missing.
set -euo pipefail

Q4_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The build folder and further CMake options; test.sh --sanitize sets both before it sources this.
Q4_BUILD="${Q4_BUILD:-${Q4_ROOT}/build}"
Q4_CMAKE_OPTIONS=("${Q4_CMAKE_OPTIONS[@]:-}")

Q4_PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev libsqlite3-dev libjpeg62-turbo-dev libcups2-dev
  libgtest-dev googletest sqlite3 poppler-utils cups-ipp-utils
  fonts-dejavu-core fonts-liberation2
  xvfb x11-utils imagemagick openbox xdotool
)

q4_missing_packages() {
  local missing=()
  for package in "${Q4_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
      || missing+=("$package")
  done
  echo "${missing[@]:-}"
}

q4_install() {
  local missing
  missing="$(q4_missing_packages)"
  [ -z "$missing" ] && return 0
  echo "Installing: $missing"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

q4_build() {
  # shellcheck disable=SC2068
  cmake -S "$Q4_ROOT" -B "$Q4_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${Q4_CMAKE_OPTIONS[@]} >/dev/null
  cmake --build "$Q4_BUILD" -j"$(nproc)"
}

q4_install
q4_build
