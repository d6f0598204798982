#!/usr/bin/env bash
# Checks that every C++ file of the repository is formatted as .clang-format asks.
#
#   tools/check-format.sh          list the files clang-format would change; exit 1 if there are any
#   tools/check-format.sh --fix    format those files in place
#
# Needs clang-format (tools/install-deps.sh lint). Reads the files git tracks (outside a git
# checkout: every .cpp/.h/.hpp under src, tests, bench and tools). Works from any directory.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

fix=0
case "${1:-}" in
  "") ;;
  --fix) fix=1 ;;
  -h | --help) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "check-format: unknown option '$1' (use --fix or nothing)" >&2; exit 2 ;;
esac

if ! command -v clang-format >/dev/null 2>&1; then
  echo "check-format: clang-format is not installed; run tools/install-deps.sh lint" >&2
  exit 2
fi

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.hpp' '*.cc')
else
  mapfile -t files < <(find src tests bench tools -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' \) 2>/dev/null | sort)
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "check-format: no C++ files found under $root" >&2
  exit 2
fi

# clang-format --dry-run --Werror exits non-zero for a file it would change; one file per call so
# that the list names each of them.
mapfile -t unformatted < <(printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "$(nproc)" sh -c 'clang-format --dry-run --Werror "$1" >/dev/null 2>&1 || printf "%s\n" "$1"' sh |
  sort)

if [ ${#unformatted[@]} -eq 0 ]; then
  echo "check-format: all ${#files[@]} C++ files are formatted ($(clang-format --version | head -n 1))"
  exit 0
fi
if [ "$fix" -eq 1 ]; then
  clang-format -i "${unformatted[@]}"
  printf 'check-format: formatted %s\n' "${unformatted[@]}"
  exit 0
fi
echo "check-format: ${#unformatted[@]} of ${#files[@]} C++ files are not formatted as .clang-format asks:" >&2
printf '  %s\n' "${unformatted[@]}" >&2
echo "check-format: see the changes with 'clang-format --dry-run FILE'; fix them all with tools/check-format.sh --fix" >&2
exit 1
