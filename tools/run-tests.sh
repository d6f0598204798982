#!/usr/bin/env bash
# Builds the `dev` preset (Debug, warnings as errors) and runs every test with ctest.
#
#   tools/run-tests.sh [CTEST ARGS...]     e.g. tools/run-tests.sh -R Log
#
# Installs missing Debian packages first (tools/install-deps.sh core). Exits non-zero when the
# build or any test fails. Works from any directory, without a terminal.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

jobs="${SALVAGE_JOBS:-$(nproc)}"

tools/install-deps.sh core

cmake --preset dev
cmake --build --preset dev --parallel "$jobs"

# Editors and clang-tidy look for the compile database at the repository root.
# A real file someone put there is left alone.
if [ -f build/dev/compile_commands.json ] && { [ -L compile_commands.json ] || [ ! -e compile_commands.json ]; }; then
  ln -sfn build/dev/compile_commands.json compile_commands.json
fi

ctest --preset dev --parallel "$jobs" "$@"
