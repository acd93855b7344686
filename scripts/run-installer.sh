#!/usr/bin/env bash
# Builds the installer and starts it under Wine, on this machine's display or
# on a virtual one when there is none.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" i686 ZNAPI-TS
"$root/scripts/build.sh" x86_64 ZNAPI-TS

# The shipped program is the i686 build; these machines run only 64-bit
# code, so the same program built for x86_64 is what starts here.
export WINEPREFIX="${WINEPREFIX:-$root/build/run-prefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml="
exec "$root/scripts/with-display.sh" "$root/scripts/wine64.sh" "$root/build/x86_64/installer/ZNAPI-TS.exe"
