#!/bin/sh
# Runs a test program with no room for file data, as on a full disk: no file
# it writes can grow, and such a write fails (the signal it would raise is
# ignored) instead of ending the process. Its child processes inherit both.
#   with_full_disk.sh <wine prefix> <wine64> <command...>
# The prefix's Wine server is started first, without the limit: one started by
# the program would inherit it and fail.
set -eu
prefix=$1
wine64=$2
shift 2
WINEPREFIX=$prefix "$(dirname "$wine64")/wineserver" -p30 2>/dev/null || true
trap '' XFSZ
ulimit -f 0
exec "$@"
