#!/bin/sh
# A test program ends for CTest when it ends, although a process it started
# lives on, as Wine's desktop process does: the program's output does not stay
# open in that process.
# process_left_behind_test.sh <emulator> <test program>
set -u
emulator=$(realpath "$1")
program=$(realpath "$2")
work=$(mktemp -d) || exit 1
cd "$work" || exit 1
# Read through one pipe for both outputs, as CTest reads them: the pipe ends
# when no process holds it any more.
{ "$emulator" "$program" --zn-child=leave_a_process_behind go gave_up went 2>&1
  echo $? >started; } | cat
touch go
status=0
if [ "$(cat started)" != 0 ]; then
  echo "the program did not leave its process behind"
  status=1
elif [ -e gave_up ]; then
  echo "the program's output stayed open in the process it left behind"
  status=1
fi
# The process left behind is seen out before its folder goes.
tries=0
while [ "$status" = 0 ] && [ ! -e went ] && [ ! -e gave_up ] && [ "$tries" -lt 600 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
cd / && rm -rf "$work"
exit "$status"
