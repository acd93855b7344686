#!/usr/bin/env bash
# Builds both targets and runs every test: the x86_64 build under wine64 (the
# i686 program is compiled and linked only; 32-bit programs cannot run here).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh"
# The shipped program; the tests run the x86_64 build.
"$root/scripts/build.sh" i686 ZNAPI-TS
"$root/scripts/build.sh" x86_64
exec "$root/scripts/with-display.sh" "$root/scripts/run-tests.sh" "$root/build/x86_64" "$@"
