#!/usr/bin/env bash
# tools/crash-test.py must fail on a program that saves unsafely (tests/tools/unsafe-saver.py writes
# store.json in place): the kills leave torn files, which it reports with the values they lost.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$here/../.."
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SALVAGE_CRASH_TEST_TOOL="$root/tools/crash-test.py"
out="$(python3 "$root/tools/crash-test.py" --binary "$here/unsafe-saver.py" --trials 6 --seed 3 \
        --min-wait 0.2 --max-wait 0.6 --slow-writes-ms 0 --work "$work/run" 2>&1)"
rc=$?
echo "$out"
[ "$rc" = 1 ] || { echo "FAIL: crash-test.py exited $rc on an unsafe saver, expected 1"; exit 1; }
grep -qE '[1-9][0-9]* failed trials, [1-9][0-9]* values lost' <<<"$out" ||
  { echo "FAIL: no failed trial with lost values reported"; exit 1; }
grep -q 'neither the last finished save nor the one under way\|not a store' <<<"$out" ||
  { echo "FAIL: the torn file was not named"; exit 1; }
echo "ok: the unsafe saver was caught"
