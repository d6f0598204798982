#!/bin/sh
# Runs a program with a display: the one there is, else a virtual one from xvfb-run (Debian's
# xvfb), else none (the program's GL tests then skip themselves with a message).
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || ! command -v xvfb-run >/dev/null 2>&1; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
