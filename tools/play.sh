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

# There is no window front end yet: the game runs its headless loop.
if [ $# -eq 0 ]; then
  set -- --headless --seconds 10
fi
case " $* " in
  *" --headless "*) ;;
  *" --help "* | *" -h "* | *" --version "*) ;;
  *) set -- --headless "$@" ;;
esac
echo "play: no window front end yet, running headless: salvage-isles $*" >&2

exec "$game" "$@"
