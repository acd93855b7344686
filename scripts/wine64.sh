#!/bin/sh
# Runs wine64 in the project's Wine environment (scripts/wine-env.sh), with
# address-space randomisation off. With it on, now and then a new Wine
# process finds the fixed address of its shared user data taken and dies at
# once ("failed to map the shared user data"), without output. Child
# processes keep the setting.
. "$(dirname "$0")/wine-env.sh"
exec setarch "$(uname -m)" -R "$zn_wine64" "$@"
