#!/usr/bin/env bash
# tools/check-format.sh on a small repository of its own: a formatted tree passes, a file that is
# not formatted is named and fails the check, and --fix formats it.
#   check-format-test.sh REPOSITORY_ROOT
set -uo pipefail

repo="$1"
if ! command -v clang-format >/dev/null 2>&1; then
  echo "skipped: clang-format is not installed (tools/install-deps.sh lint)"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tools" "$work/src"
cp "$repo/tools/check-format.sh" "$work/tools/"
cp "$repo/.clang-format" "$work/"
printf 'int Good() { return 1; }\n' >"$work/src/good.cpp"
printf 'int  Bad( ){return 2;}\n' >"$work/src/bad.cpp"
git -C "$work" init -q && git -C "$work" add -A

failures=0
expect() {  # expect DESCRIPTION STATUS COMMAND...
  local want="$2"
  "${@:3}" >"$work/out" 2>&1
  local got=$?
  if [ "$got" -eq "$want" ]; then
    echo "ok: $1"
  else
    echo "FAILED: $1 (exit $got, expected $want)"
    cat "$work/out"
    failures=$((failures + 1))
  fi
}

expect "an unformatted file fails the check" 1 bash "$work/tools/check-format.sh"
cp "$work/out" "$work/report"
expect "it is named" 0 grep -q "^  src/bad.cpp$" "$work/report"
expect "the formatted one is not" 1 grep -q "good.cpp" "$work/report"
expect "--fix formats it" 0 bash "$work/tools/check-format.sh" --fix
expect "then the check passes" 0 bash "$work/tools/check-format.sh"
expect "a wrong option is refused" 2 bash "$work/tools/check-format.sh" --bogus

echo "check-format: $failures failed"
[ "$failures" -eq 0 ]
