#!/usr/bin/env bash
# Installs the Debian packages Mintpage needs (only those missing), then
# configures and builds it incrementally in ./build.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  g++ cmake make pkg-config
  qt6-base-dev libqt6sql6-sqlite libsqlite3-dev libqscintilla2-qt6-dev libbenchmark-dev
  qt6-translations-l10n qt6-l10n-tools qt6-tools-dev qt6-tools-dev-tools libqt6svg6 desktop-file-utils appstream dpkg-dev
  fonts-wqy-microhei fonts-dejavu-core
  xvfb xauth openbox xdotool poppler-utils
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

build_type="${MINTPAGE_BUILD_TYPE:-RelWithDebInfo}"
# Our own builds stop at the first warning (MINTPAGE_WERROR); a plain cmake
# build, as a packager runs it, only shows warnings.
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE="$build_type" -DMINTPAGE_WERROR=ON ${MINTPAGE_CMAKE_ARGS:-} > /dev/null
cmake --build "$root/build" -j2
