#!/usr/bin/env bash
# tools/play.sh as a person uses it, from a folder outside the repository:
#   play-test.sh PLAY_SH SALVAGE_ISLES_EXECUTABLE
# Relative paths land where the command was run, without a display the window-only flags are
# dropped with a note (not refused), and the game's exit status comes through.
set -uo pipefail

play="$1"
export SALVAGE_GAME="$2"
repo="$(cd "$(dirname "$play")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
check() {  # check DESCRIPTION COMMAND...
  if "${@:2}"; then
    echo "ok: $1"
  else
    echo "FAILED: $1"
    failures=$((failures + 1))
    return 1
  fi
}
log() { cat "$work/out" "$work/err"; }

# 1. No display: runs headless, the save lands in ./mydata, --size and --fullscreen are dropped.
env -u DISPLAY -u WAYLAND_DISPLAY bash "$play" --frames 3 --data-dir mydata --size 300x500 --fullscreen \
  >"$work/out" 2>"$work/err"
status=$?
check "runs headless without a display (exit 0)" test "$status" -eq 0 || log
check "the save file is in the caller's folder" test -f "$work/mydata/store.json"
check "nothing was written into the repository" test ! -e "$repo/mydata"
check "--size is dropped with a note" grep -q "dropping the window-only flag '--size 300x500'" "$work/err"
check "--fullscreen is dropped with a note" grep -q "dropping the window-only flag '--fullscreen'" "$work/err"
check "the run says it is headless" grep -q "running headless" "$work/err"
check "the game ran 3 frames" grep -q "headless run: 3 frames" "$work/out"

# 2. --size=WxH is dropped as well; a bad value gets the game's message and exit status 2.
env -u DISPLAY -u WAYLAND_DISPLAY bash "$play" --size=300x500 --seconds nan >"$work/out" 2>"$work/err"
status=$?
check "a bad value exits with status 2" test "$status" -eq 2 || log
check "--size=WxH is dropped" grep -q "dropping the window-only flag '--size=300x500'" "$work/err"
check "the bad value is named" grep -q -- '--seconds: expected game seconds from 0 to 10000000, found "nan"' "$work/err"

# 3. With a display (a virtual one when there is none), a relative --screenshot lands here.
display=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  if command -v Xvfb >/dev/null 2>&1; then
    display=(sh "$repo/tests/render/with-display.sh")
  else
    display=(none)
    echo "skipped: no display and no Xvfb for the screenshot case"
  fi
fi
if [ "${display[0]:-}" != none ]; then
  "${display[@]}" bash "$play" --screenshot shots/shot.png --at-seconds 0.1 --size 64x96 --data-dir mydata \
    >"$work/out" 2>"$work/err"
  status=$?
  check "the screenshot run exits 0" test "$status" -eq 0 || log
  check "the screenshot is in the caller's folder" test -s "$work/shots/shot.png"
  check "no screenshot in the repository" test ! -e "$repo/shots"
fi

echo "play.sh: $failures failed"
[ "$failures" -eq 0 ]
