#!/usr/bin/env bash
# Builds the fuzz preset and runs the fuzz programs of fuzz/ (docs/fuzzing.md).
#
#   tools/fuzz.sh [TARGET|all] [SECONDS]     (default: all, 60 seconds per target)
#   tools/fuzz.sh --list                     the targets
#
# Each target starts from its seed corpus (made by tools/make-fuzz-corpus.py from the project's own
# files), its kept regressions (fuzz/regressions/<target>) and what earlier runs found
# (build/fuzz/work/<target>, kept between runs), with its dictionary when it has one. A crash, hang,
# leak, memory blow-up or sanitizer report stops that target; the input that caused it is written to
# build/fuzz/artifacts/<target>/. At the end a table gives the executions and the faults per target;
# the exit status is 1 when any target found one.
#
# SALVAGE_JOBS sets the build's parallelism (default 3). Options for every fuzz program can be
# added in FUZZ_ARGS, e.g. FUZZ_ARGS="-jobs=4 -workers=4".
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

targets=()
while IFS= read -r line; do
  [[ "$line" =~ ^[[:space:]]+([a-z_]+):[a-z_]+\)?$ ]] && targets+=("${BASH_REMATCH[1]}")
done <fuzz/FuzzTargets.cmake

usage() { echo "usage: tools/fuzz.sh [TARGET|all] [SECONDS]   (targets: ${targets[*]})" >&2; }

if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${targets[@]}"
  exit 0
fi
which="${1:-all}"
seconds="${2:-60}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "fuzz: SECONDS must be a whole number of seconds above 0, not '$seconds'" >&2
  usage
  exit 2
fi
run=()
if [ "$which" = "all" ]; then
  run=("${targets[@]}")
else
  for t in "${targets[@]}"; do [ "$t" = "$which" ] && run=("$t"); done
  if [ ${#run[@]} -eq 0 ]; then
    echo "fuzz: unknown target '$which'" >&2
    usage
    exit 2
  fi
fi

tools/install-deps.sh core fuzz

build=build/fuzz
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset fuzz "${launcher[@]}" >/dev/null
programs=()
for t in "${run[@]}"; do programs+=("fuzz_$t"); done
cmake --build "$build" --parallel "${SALVAGE_JOBS:-3}" --target "${programs[@]}"

python3 tools/make-fuzz-corpus.py "$build/corpus" >/dev/null

# LeakSanitizer cannot run where ptrace is forbidden (some containers): then leaks go unchecked.
leaks=1
if ! ASAN_OPTIONS=detect_leaks=1 "$build/fuzz/fuzz_${run[0]}" -runs=0 >/dev/null 2>&1; then
  leaks=0
  echo "fuzz: LeakSanitizer does not work here; running without leak checks" >&2
fi

summary=()
faults=0
total=0
for t in "${run[@]}"; do
  work="$build/work/$t"
  artifacts="$build/artifacts/$t"
  log="$build/logs/$t.log"
  mkdir -p "$work" "$artifacts" "$build/logs" "fuzz/regressions/$t"
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 -print_final_stats=1
        -detect_leaks="$leaks" -artifact_prefix="$artifacts/")
  [ -f "fuzz/dict/$t.dict" ] && args+=(-dict="fuzz/dict/$t.dict")
  # Inputs no longer than the seeds that matter: a long sound or scene makes every run slow.
  case "$t" in
    ogg_decoder) args+=(-max_len=8192) ;;
    json_data) args+=(-max_len=65536) ;;
  esac
  # shellcheck disable=SC2206  # FUZZ_ARGS is a list of options
  args+=(${FUZZ_ARGS:-})
  echo "fuzz: $t for ${seconds}s"
  status=0
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "$build/fuzz/fuzz_$t" "${args[@]}" "$work" "$build/corpus/$t" "fuzz/regressions/$t" >"$log" 2>&1 || status=$?
  runs="$(grep -oE '^stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' | tail -n 1 || true)"
  [ -z "$runs" ] && runs="$(grep -oE 'Done [0-9]+ runs' "$log" | grep -oE '[0-9]+' | tail -n 1 || true)"
  [ -z "$runs" ] && runs="$(grep -oE '^#[0-9]+' "$log" | tail -n 1 | tr -d '#' || true)"
  runs="${runs:-0}"
  total=$((total + runs))
  found="ok"
  if [ "$status" -ne 0 ]; then
    faults=$((faults + 1))
    artifact="$(grep -oE "(crash|leak|timeout|oom|slow-unit)-[0-9a-f]+" "$log" | tail -n 1 || true)"
    found="FAULT (exit $status) ${artifact:+$artifacts/$artifact}"
    echo "fuzz: $t found a fault; the report:" >&2
    grep -E 'ERROR|SUMMARY|fuzz check failed|runtime error|==[0-9]+==' "$log" | head -n 20 >&2 || true
  fi
  summary+=("$(printf '%-15s %12s executions %6ss  %s' "$t" "$runs" "$seconds" "$found")")
done

echo
echo "fuzz: executions per target (logs in $build/logs/)"
printf '%s\n' "${summary[@]}"
echo "fuzz: $total executions, $faults target(s) with a fault"
[ "$faults" -eq 0 ]
