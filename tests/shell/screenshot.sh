#!/bin/sh
# Runs inside xvfb-run: starts the window program on the X server, waits for
# its first paint, photographs the whole screen and ends the program.
# usage: screenshot.sh PROGRAM OUTPUT.png WORKFOLDER
program=$1
output=$2
work=$3
export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$work/config"
export SCRIVLET_DOCUMENTS="$work/notes"
export SCRIVLET_REPORT_FIRST_PAINT=1
fifo="$work/out"
mkfifo "$fifo"
"$program" >"$fifo" 2>"$work/stderr" &
pid=$!
# Wait up to 30 s for the first-paint line.
if timeout 30 grep -q -m1 first-paint <"$fifo"; then
  sleep 1
  import -window root "$output"
  status=$?
else
  echo "no first paint" >&2
  status=1
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit $status
