# The Wine environment of every Wine run of this project, sourced by the
# scripts that start Wine and by the build's test wrapper. The caller sets
# WINEPREFIX.
export WINEDEBUG="${WINEDEBUG:--all}"
# No prompts to install Mono or Gecko into a new prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
zn_wine64="${ZN_WINE64:-/usr/lib/wine/wine64}"
zn_wineserver="$(dirname "$zn_wine64")/wineserver"
