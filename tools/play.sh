#!/usr/bin/env bash
# Builds the `release` preset and starts the game. Arguments go to salvage-isles.
#
#   tools/play.sh [FLAGS...]      (salvage-isles --help lists the flags)
#
# Installs missing Debian packages first (tools/install-deps.sh core). Works from any directory:
# the game runs in the folder you called this from, so relative paths (--screenshot shot.png,
# --data-dir mydata) are yours, and it reads this repository's data/ unless you give --assets.
# Without a display the game runs headless; window-only flags (--size, --fullscreen) are then
# dropped with a note.
#
# SALVAGE_GAME=/path/to/salvage-isles runs that executable instead of building one.
#
#   tools/play.sh --web [--port N] [--lan]
#
# builds the `web` preset instead (tools/install-deps.sh web) and serves the page on
# http://127.0.0.1:8080/salvage-isles.html (tools/web-serve.py, Python's own http.server) until
# Ctrl-C. --lan listens on every network address and prints this machine's, for a phone on the
# same network. SALVAGE_WEB_PAGE=<folder> serves that page folder instead of building.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ "${1:-}" = "--web" ]; then
  shift
  port=8080
  bind=127.0.0.1
  while [ $# -gt 0 ]; do
    case "$1" in
      --port)
        [ $# -gt 1 ] || { echo "play: --port needs a number" >&2; exit 2; }
        port="$2"
        shift
        ;;
      --port=*) port="${1#--port=}" ;;
      --lan) bind=0.0.0.0 ;;
      *) echo "play: --web takes --port N and --lan, not '$1'" >&2; exit 2 ;;
    esac
    shift
  done
  case "$port" in
    '' | *[!0-9]*) echo "play: --port: expected a port number from 1 to 65535, found \"$port\"" >&2; exit 2 ;;
  esac
  if [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
    echo "play: --port: expected a port number from 1 to 65535, found \"$port\"" >&2
    exit 2
  fi
  page="${SALVAGE_WEB_PAGE:-}"
  if [ -z "$page" ]; then
    jobs="${SALVAGE_JOBS:-$(nproc)}"
    (
      cd "$root"
      tools/install-deps.sh core web
      export NODE_PATH=/usr/share/nodejs
      emcmake cmake --preset web --log-level=WARNING
      cmake --build --preset web --parallel "$jobs" --target salvage-isles-web
    ) >&2
    page="$root/build/web/src/web/page"
  fi
  exec /usr/bin/python3 "$root/tools/web-serve.py" "$page" --port "$port" --bind "$bind"
fi

if [ -n "${SALVAGE_GAME:-}" ]; then
  game="$SALVAGE_GAME"
else
  jobs="${SALVAGE_JOBS:-$(nproc)}"
  # The build runs in the repository (in a subshell: this shell stays where it was called from).
  # Its output goes to stderr so that the game's own output stays clean on stdout.
  (
    cd "$root"
    tools/install-deps.sh core
    cmake --preset release --log-level=WARNING
    cmake --build --preset release --parallel "$jobs"
  ) >&2
  game="$root/build/release/src/app/salvage-isles"
  if [ ! -x "$game" ]; then
    game=$(find "$root/build/release" -type f -name salvage-isles -perm -u+x -print -quit)
  fi
fi
if [ -z "$game" ] || [ ! -x "$game" ]; then
  echo "play: no salvage-isles executable at '${game:-$root/build/release}'" >&2
  exit 1
fi

# What the arguments ask for (both "--flag value" and "--flag=value").
own_mode=0    # --headless, --screenshot, --help, --version: passed on as they are
has_assets=0
for arg in "$@"; do
  case "$arg" in
    --headless | --screenshot | --screenshot=* | --help | -h | --version) own_mode=1 ;;
    --assets | --assets=*) has_assets=1 ;;
  esac
done

has_display=0
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  has_display=1
fi

if [ "$own_mode" -eq 0 ] && [ "$has_display" -eq 0 ]; then
  # No window can open: run headless, without the flags that only a window understands.
  kept=()
  dropped=()
  while [ $# -gt 0 ]; do
    case "$1" in
      --fullscreen | --size=*) dropped+=("$1") ;;
      --size)
        if [ $# -gt 1 ]; then
          dropped+=("$1 $2")
          shift
        else
          dropped+=("$1")
        fi
        ;;
      *) kept+=("$1") ;;
    esac
    shift
  done
  for d in "${dropped[@]+"${dropped[@]}"}"; do
    echo "play: no display: dropping the window-only flag '$d'" >&2
  done
  set -- --headless "${kept[@]+"${kept[@]}"}"
  echo "play: no display (DISPLAY and WAYLAND_DISPLAY are unset), running headless: salvage-isles $*" >&2
elif [ "$own_mode" -eq 0 ]; then
  echo "play: display found, opening the window: salvage-isles $*" >&2
fi

if [ "$has_assets" -eq 0 ]; then
  set -- "$@" --assets "$root/data"
fi
exec "$game" "$@"
