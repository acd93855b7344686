#!/bin/sh
# Runs wine64 with address-space randomisation off. With it on, now and then
# a new Wine process finds the fixed address of its shared user data taken
# and dies at once ("failed to map the shared user data"), without output.
# Child processes keep the setting.
exec setarch "$(uname -m)" -R /usr/lib/wine/wine64 "$@"
