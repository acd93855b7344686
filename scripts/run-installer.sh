#!/usr/bin/env bash
# Builds the installer and starts it under Wine, on this machine's display or
# on a virtual one when there is none.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh"
# The shipped program is the i686 build; these machines run only 64-bit
# code, so the same program built for x86_64 is what is built and started.
"$root/scripts/build.sh" x86_64 ZNAPI-TS

export WINEPREFIX="${WINEPREFIX:-$root/build/run-prefix}"
exec "$root/scripts/with-display.sh" "$root/scripts/wine64.sh" "$root/build/x86_64/installer/ZNAPI-TS.exe"
