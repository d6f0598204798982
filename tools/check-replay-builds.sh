#!/usr/bin/env bash
# A recording made by one build of salvage-isles replays to the same state hash in another (the
# dev build's recording in the sanitizer build, say): a scripted first start, recorded, then
# replayed by each binary given.
#   tools/check-replay-builds.sh build/dev/src/app/salvage-isles build/asan/src/app/salvage-isles
set -euo pipefail

if [ "$#" -lt 2 ]; then
  echo "usage: $0 RECORDING_BINARY REPLAY_BINARY..." >&2
  exit 2
fi
recorder="$1"
shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat >"$work/walk.jsonl" <<'SCRIPT'
{"frame":118,"inputs":[["tap","UICanvasController/TERMS_OF_USE_1/Window/ButtonAgree"]]}
{"frame":130,"inputs":[["stick",0,1]]}
{"frame":200,"inputs":[["stick",0.70710677,-0.70710677]]}
{"frame":400,"inputs":[["stick",-1,0.25]]}
{"frame":560,"inputs":[["stick",0,0]]}
SCRIPT

"$recorder" --headless --seconds 12 --seed 7 --data-dir "$work/save" --inputs "$work/walk.jsonl" \
  --record "$work/run.jsonl" >"$work/record.log" 2>&1 || { cat "$work/record.log" >&2; exit 1; }
expected="$(grep -o 'state hash: .*' "$work/record.log" | tail -n 1)"
echo "recorded by $recorder: $expected"
for binary in "$@"; do
  if ! "$binary" --replay "$work/run.jsonl" >"$work/replay.log" 2>&1; then
    cat "$work/replay.log" >&2
    echo "check-replay-builds: the replay by $binary does not match the recording" >&2
    exit 1
  fi
  echo "replayed by $binary: $(grep -o 'state hash: .*' "$work/replay.log" | tail -n 1)"
done
