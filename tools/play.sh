#!/usr/bin/env bash
# Builds the `release` preset and starts the game. Arguments go to salvage-isles unchanged.
#
#   tools/play.sh [FLAGS...]      (salvage-isles --help lists the flags)
#
# Installs missing Debian packages first (tools/install-deps.sh core). Works from any directory.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

jobs="${SALVAGE_JOBS:-$(nproc)}"

tools/install-deps.sh core

# Build output goes to stderr so that the game's own output stays clean on stdout.
{
  cmake --preset release --log-level=WARNING
  cmake --build --preset release --parallel "$jobs"
} >&2

game=build/release/src/app/salvage-isles
if [ ! -x "$game" ]; then
  game=$(find build/release -type f -name salvage-isles -perm -u+x -print -quit)
fi
if [ -z "$game" ] || [ ! -x "$game" ]; then
  echo "play: the build finished but build/release has no salvage-isles executable" >&2
  exit 1
fi

# With a display (DISPLAY or WAYLAND_DISPLAY) the game opens its window; without one it runs its
# headless loop. --headless, --screenshot, --help and --version are passed on as they are.
has_display=0
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  has_display=1
fi
case " $* " in
  *" --headless "* | *" --screenshot "* | *" --help "* | *" -h "* | *" --version "*) ;;
  *)
    if [ "$has_display" -eq 1 ]; then
      echo "play: display found, opening the window: salvage-isles $*" >&2
    else
      if [ $# -eq 0 ]; then
        set -- --seconds 10
      fi
      set -- --headless "$@"
      echo "play: no display (DISPLAY and WAYLAND_DISPLAY are unset), running headless: salvage-isles $*" >&2
    fi
    ;;
esac

exec "$game" "$@"
