#!/bin/sh
# Runs a program with a display: the one there is, else a virtual one of Debian's Xvfb, else none
# (the program's GL tests then skip themselves with a message). Xvfb chooses a free display number
# itself (-displayfd), so several of these can start at the same moment (ctest runs them side by
# side, and other builds on the machine may too) without two of them taking the same display.
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || ! command -v Xvfb >/dev/null 2>&1; then
  exec "$@"
fi
dir="$(mktemp -d)"
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
server=$!
tries=0
while [ ! -s "$dir/display" ]; do
  if ! kill -0 "$server" 2>/dev/null || [ "$tries" -ge 200 ]; then
    echo "with-display: Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
  fi
  tries=$((tries + 1))
  sleep 0.05
done
DISPLAY=":$(cat "$dir/display")"
export DISPLAY
"$@"
