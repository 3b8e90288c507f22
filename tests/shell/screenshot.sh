#!/bin/sh
# Runs inside xvfb-run: starts the window program on the X server, lets it
# photograph the whole screen after its first paint, then ends it.
# usage: screenshot.sh PROGRAM OUTPUT.png WORKFOLDER
program=$1
output=$2
work=$3
export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$work/config"
export XDG_STATE_HOME="$work/state"
export SCRIVLET_DOCUMENTS="$work/notes"
export SCRIVLET_SCREENSHOT="$output"
fifo="$work/out"
mkfifo "$fifo"
"$program" >"$fifo" 2>"$work/stderr" &
pid=$!
# Up to 30 s for the first paint and the picture.
if timeout 30 grep -q -m1 '^screenshot$' <"$fifo"; then
  status=0
else
  echo "no screenshot" >&2
  cat "$work/stderr" >&2
  status=1
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit $status
