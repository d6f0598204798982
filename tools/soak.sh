#!/usr/bin/env bash
# The long reliability runs (docs/reliability.md), or with --short the few-minute versions CI runs:
#   1. kill -9 trials on the save file, then the full-disk run (tools/crash-test.py; dev build)
#   2. the input storm: a million events over two game hours (short: 2 game minutes), headless under
#      AddressSanitizer/UndefinedBehaviorSanitizer (asan build)
#   3. the soak: eight game hours (short: 5 game minutes) under the same sanitizers with leak
#      checks, resident memory sampled from /proc while it runs (start: after the first tenth of
#      the run, when the game has warmed up; end: the last sample before it quits)
# Usage: tools/soak.sh [--short] [--out DIR] [--skip-build] [--only kill|storm|soak] [--preset asan|dev]
#                      [--wall-limit SECONDS]
# Builds what it needs (dev and asan presets, -j3 unless SALVAGE_JOBS says otherwise), writes every
# log and figures.txt to DIR (default build/soak or build/soak-short) and prints the figures.
# --only runs one of the three (separate --out folders let them run side by side); --preset dev
# runs the storm and the soak on the dev build instead (no sanitizers; the figures say so).
# --wall-limit ends the storm and the soak (SIGTERM: the game quits as when its window closes) after
# that many wall-clock seconds each; the figures give the game time they reached.
# Exit status 1 when any run found a fault.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

short=0
out=""
build=1
only=""
preset=asan
wall_limit=0
while [ $# -gt 0 ]; do
  case "$1" in
    --short) short=1 ;;
    --out) out="$2"; shift ;;
    --skip-build) build=0 ;;
    --only) only="$2"; shift ;;
    --preset) preset="$2"; shift ;;
    --wall-limit) wall_limit="$2"; shift ;;
    -h|--help) sed -n '2,18p' "$0"; exit 0 ;;
    *) echo "soak.sh: unknown argument '$1' (try --help)" >&2; exit 2 ;;
  esac
  shift
done
case "$only" in ""|kill|storm|soak) ;; *) echo "soak.sh: --only takes kill, storm or soak" >&2; exit 2 ;; esac
case "$preset" in asan|dev) ;; *) echo "soak.sh: --preset takes asan or dev" >&2; exit 2 ;; esac
wanted() { [ -z "$only" ] || [ "$only" = "$1" ]; }
if [ "$short" = 1 ]; then
  trials=10; storm_seconds=120; soak_seconds=300; min_wait=1; max_wait=6
  out="${out:-build/soak-short}"
else
  trials=300; storm_seconds=7200; soak_seconds=28800; min_wait=1; max_wait=8
  out="${out:-build/soak}"
fi
jobs="${SALVAGE_JOBS:-3}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
figures="$out/figures.txt"
: >"$figures"
failed=0

note() { printf '%s\n' "$*" | tee -a "$figures"; }

if [ "$build" = 1 ]; then
  cmake --preset dev >/dev/null
  cmake --build --preset dev --target salvage-isles --parallel "$jobs"
  if [ "$preset" = asan ]; then
    cmake --preset asan >/dev/null
    cmake --build --preset asan --target salvage-isles --parallel "$jobs"
  fi
fi
dev_bin="$root/build/dev/src/app/salvage-isles"
asan_bin="$root/build/$preset/src/app/salvage-isles"
if [ "$preset" = asan ]; then sanitizers="under ASan/UBSan"; else sanitizers="on the dev build (no sanitizers)"; fi

note "reliability runs ($( [ "$short" = 1 ] && echo short || echo long )), $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git rev-parse --short HEAD)"

# ---- 1. kill -9 and a full disk
if wanted kill; then
if python3 tools/crash-test.py --binary "$dev_bin" --trials "$trials" --seed 1 --min-wait "$min_wait" \
     --max-wait "$max_wait" --work "$out/kill" >"$out/kill.txt" 2>&1; then :; else failed=1; fi
note "$(head -n 1 "$out/kill.txt")"
if python3 tools/crash-test.py --binary "$dev_bin" --mode disk-full --seed 1 --min-wait 2 --max-wait 4 \
     --work "$out/disk-full" >"$out/disk-full.txt" 2>&1; then :; else failed=1; fi
note "$(head -n 1 "$out/disk-full.txt")"
fi

# The sanitizers: stop at the first report; LeakSanitizer checks at exit (where ptrace works).
detect_leaks=1
if [ "$preset" != asan ]; then
  detect_leaks="n/a"
elif ! ASAN_OPTIONS=detect_leaks=1 "$asan_bin" --version >/dev/null 2>&1; then
  detect_leaks=0
fi
export ASAN_OPTIONS="detect_leaks=${detect_leaks/n\/a/0}:halt_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export ALSOFT_DRIVERS=null
unset DISPLAY WAYLAND_DISPLAY
[ "$detect_leaks" != 0 ] || note "note: LeakSanitizer does not work here; leaks were not checked"

# Counts sanitizer reports in a log.
sanitizer_reports() { grep -cE '^(==[0-9]+==ERROR|.*runtime error:|SUMMARY: (Address|Undefined|Leak)Sanitizer)' "$1" || true; }

# run_sampled NAME SECONDS: runs the asan game headless for SECONDS game seconds with the
# environment run_env and the extra flags run_args, sampling VmRSS every 2 s; prints
# "<exit> <rss start kB> <rss end kB> <wall s> <game s reached>".
run_sampled() {
  local name="$1" seconds="$2"
  rm -rf "$out/$name-data"
  local t0=$SECONDS
  # The bot's runs are measured in game minutes (--autoplay refuses --seconds).
  local length=(--seconds "$seconds")
  if [ "${run_args[0]:-}" = --autoplay ]; then length=(--minutes "$(awk -v s="$seconds" 'BEGIN { print s / 60 }')"); fi
  env "${run_env[@]}" "$asan_bin" --headless "${length[@]}" --seed 1 --data-dir "$out/$name-data" \
    "${run_args[@]}" >"$out/$name.log" 2>&1 &
  local pid=$!
  : >"$out/$name-rss.txt"
  local stopped=0
  while kill -0 "$pid" 2>/dev/null; do
    if [ "$wall_limit" -gt 0 ] && [ "$stopped" = 0 ] && [ $((SECONDS - t0)) -ge "$wall_limit" ]; then
      kill -TERM "$pid" 2>/dev/null || true
      stopped=1
    fi
    awk -v t=$((SECONDS - t0)) '/^VmRSS:/ { print t, $2 }' "/proc/$pid/status" >>"$out/$name-rss.txt" 2>/dev/null || true
    sleep 2
  done
  local rc=0
  wait "$pid" || rc=$?
  local wall=$((SECONDS - t0))
  local n start end
  n=$(wc -l <"$out/$name-rss.txt")
  if [ "$n" -gt 1 ]; then
    start=$(awk -v skip=$((n / 10)) 'NR == skip + 1 { print $2 }' "$out/$name-rss.txt")
    end=$(tail -n 1 "$out/$name-rss.txt" | awk '{ print $2 }')
  else
    start=0; end=0
  fi
  local reached
  # Frames at the fixed 1/60 s step (the game's own clock may run slower while it is paused).
  reached=$(sed -nE 's/^headless run: ([0-9]+) frames.*/\1/p' "$out/$name.log" | tail -n 1)
  reached=$(( ${reached:-0} / 60 ))
  echo "$rc $start $end $wall ${reached:-0}"
}

# "H h M min" for a number of seconds.
hours() { awk -v s="$1" 'BEGIN { printf "%d h %d min", s / 3600, (s % 3600) / 60 }'; }

growth() { awk -v a="$1" -v b="$2" 'BEGIN { if (a > 0) printf "%+.1f %%", (b - a) * 100 / a; else print "n/a" }'; }

# ---- 2. the input storm
if wanted storm; then
run_env=(SALVAGE_TEST_STORM=1,140)
run_args=()
read -r rc start end wall reached < <(run_sampled storm "$storm_seconds")
reports=$(sanitizer_reports "$out/storm.log")
summary=$(grep -m 1 '^input storm:' "$out/storm.log" || echo "input storm: no summary (exit $rc)")
note "$summary over $(hours "$reached") of game time (asked: $(hours "$storm_seconds")) $sanitizers; exit $rc; $reports sanitizer reports; ${wall}s wall"
grep '^  break' "$out/storm.log" | head -n 5 | tee -a "$figures" || true
[ "$rc" = 0 ] && [ "$reports" = 0 ] || failed=1
fi

# ---- 3. the soak (the autoplay bot once the game has one, else the storm at a player's pace)
if wanted soak; then
if "$dev_bin" --help 2>/dev/null | grep -q -- '--autoplay'; then
  run_env=(SALVAGE_SOAK=1)
  run_args=(--autoplay)
  driver_name="autoplay"
else
  run_env=(SALVAGE_TEST_STORM=2,10)
  run_args=()
  driver_name="input storm at 10 events/s"
fi
read -r rc start end wall reached < <(run_sampled soak "$soak_seconds")
reports=$(sanitizer_reports "$out/soak.log")
note "soak: $(hours "$reached") of game time (asked: $(hours "$soak_seconds")) ($driver_name) $sanitizers (leak checks: $detect_leaks); exit $rc; $reports sanitizer reports; resident memory ${start} kB -> ${end} kB ($(growth "$start" "$end")); ${wall}s wall"
[ "$rc" = 0 ] && [ "$reports" = 0 ] || failed=1
fi

echo "figures: $figures"
exit "$failed"
