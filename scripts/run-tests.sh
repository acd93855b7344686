#!/usr/bin/env bash
# Runs the tests of a built x86_64 tree under wine64 with one warm wineserver
# for the whole run: run-tests.sh <build dir> [ctest options...]
set -euo pipefail
build=$(cd "$1" && pwd)
shift

export WINEPREFIX="$build/wineprefix"
. "$(dirname "$0")/wine-env.sh"
wineserver=$zn_wineserver

# A persistent server for the whole run; creating or updating the prefix
# takes several seconds, so it is done once, before tests run in parallel.
stop_wineserver() {
  # -k only asks the server to end; -w waits until it and its processes have.
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
}
stop_wineserver
mkdir -p "$WINEPREFIX"
"$wineserver" -p
trap stop_wineserver EXIT
"$(dirname "$0")/wine64.sh" wineboot -i >/dev/null 2>&1

ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
