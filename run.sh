#!/usr/bin/env bash
# Sets everything up on a fresh machine and starts Mintpage.
#   ./run.sh [NOTEBOOK.db]
# With no notebook stored yet, the demo notebook opens. Without a display the
# main window is rendered to mintpage-screenshot.png and the program closes.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/setup.sh"
args=(--demo-if-none "$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
  shot="$root/mintpage-screenshot.png"
  echo "No display found: rendering the main window to $shot"
  args+=(--screenshot "$shot")
fi
exec "$root/build/src/app/mintpage" "${args[@]}"
