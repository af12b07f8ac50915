#!/usr/bin/env bash
# Sets everything up on a fresh machine and starts Mintpage.
#   ./run.sh [NOTEBOOK.db] [--screenshot FILE.png]
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/setup.sh"
exec "$root/build/src/app/mintpage" "$@"
