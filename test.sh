#!/usr/bin/env bash
# Sets everything up on a fresh machine, builds and runs every test offscreen.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/setup.sh"
cd "$root/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2
