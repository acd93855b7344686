#!/usr/bin/env bash
# Takes the README's picture of the installer dialog (docs/installer-dialog.png):
# builds the program, starts it under Wine on a virtual display, types a
# folder, ticks the agreement box and saves the dialog's part of the screen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="${1:-$root/docs/installer-dialog.png}"

if [[ "${ZN_SCREENSHOT_DISPLAY:-}" != "ready" ]]; then
  "$root/scripts/install-deps.sh"
  "$root/scripts/build.sh" x86_64 ZNAPI-TS installer_dialog_tests
  # A display of its own, with no window manager: Wine then draws the frame.
  ZN_SCREENSHOT_DISPLAY=ready exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$out"
fi

build="$root/build/x86_64"
export WINEPREFIX="$root/build/screenshot-prefix"
. "$root/scripts/wine-env.sh"
wine="$root/scripts/wine64.sh"
wineserver=$zn_wineserver
work=$(mktemp -d)

mkdir -p "$WINEPREFIX"
"$wineserver" -p
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$work"' EXIT
"$wine" wineboot -i >/dev/null 2>&1
# Wine draws the window frames itself, and shows the agreement's font with a
# metric twin where the font itself is not installed.
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
"$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Courier New' /d 'Liberation Mono' /f \
  >/dev/null 2>&1

"$wine" "$build/installer/ZNAPI-TS.exe" >"$work/program.log" 2>&1 &
"$wine" "$build/tests/installer/installer_dialog_tests.exe" --zn-child=pose_for_screenshot \
  'C:\SDK' 'Z:'"${work//\//\\}"'\rect.txt' >"$work/pose.log" 2>&1
sleep 1   # let the dialog finish painting
read -r left top width height <"$work/rect.txt"
xwd -root -silent | convert xwd:- -crop "${width}x${height}+${left}+${top}" +repage "$out"
echo "Saved $out"
