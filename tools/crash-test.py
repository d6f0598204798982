#!/usr/bin/env python3
"""Crash safety of the save file: kill -9 at random moments, and a full disk.

kill mode (default): runs the game headless again and again on one data folder, each time killing it
with SIGKILL after a random (seeded) wall-clock time. The game journals every save
(SALVAGE_TEST_SAVE_JOURNAL, see src/app/TestHooks.h): "begin <n> <hash>" before it writes, the saved
bytes to <journal>.last-<n % 2> and then "done <n> <hash>" once the file is in place. After each kill
the store file must hold exactly the last finished save's bytes, or those of the one save that was
under way when the process died (nothing older, nothing torn), and the folder must hold no
corrupt/damaged copies. Values lost counts, for a failed trial, the entries of the last finished save
that the file on disk does not hold as saved. The next trial starts on what the kill left, so every
start-up also loads it; a start-up that finds it corrupt or damaged fails the trial too.

disk-full mode: one run with SALVAGE_TEST_DISK_FULL_WHILE pointing at a flag file. While the flag
exists every store write fails with ENOSPC: the file must stay the last finished save, the log must
say "Progress will not be saved" once, and once the flag is gone the game must save again (and say
so) and quit with a file that holds its last save.

The game is driven by the input storm (SALVAGE_TEST_STORM) so that it saves often, and its store writes
go 64 bytes at a time with a short pause (SALVAGE_TEST_SLOW_WRITES) so that many kills land in the
middle of a save. Prints one line of figures; exit status 1 when a check failed.
"""
import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import time


def fnv1a64(data):
    h = 0xCBF29CE484222325
    for b in data:
        h ^= b
        h = (h * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % h


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def journal_entries(path):
    """(last finished (n, hash) or None, save under way (n, hash) or None)."""
    text = (read(path) or b"").decode("ascii", "replace")
    lines = text.split("\n")
    if lines and lines[-1] != "":
        lines = lines[:-1]  # torn by the kill
    done = None
    begun = None
    for line in lines:
        parts = line.split()
        if len(parts) != 3:
            continue
        entry = (int(parts[1]), parts[2])
        if parts[0] == "begin":
            begun = entry
        elif parts[0] == "done":
            done = entry
    pending = begun if begun and (not done or begun[0] > done[0]) else None
    return done, pending


def values(data):
    """The store's entries as a dict, or None when the bytes are not a store file."""
    try:
        doc = json.loads(data.decode("utf-8"))
        entries = dict(doc.get("values", {}))
        entries.update({"hex:" + k: v for k, v in doc.get("hexKeys", {}).items()})
        return entries
    except (ValueError, AttributeError, UnicodeDecodeError):
        return None


def values_lost(saved, actual):
    want = values(saved) or {}
    have = values(actual) if actual is not None else None
    if have is None:
        return len(want)
    return sum(1 for k, v in want.items() if have.get(k) != v)


def aside_files(data_dir):
    if not os.path.isdir(data_dir):
        return []
    return sorted(n for n in os.listdir(data_dir) if ".corrupt-" in n or ".damaged-" in n)


BAD_LOG_WORDS = ("corrupt", "damaged", "moved aside", "Store saved without a backup")


def start(args, data_dir, journal, log_path, seed, extra_env=None):
    env = dict(os.environ)
    if args.slow_writes_ms > 0:
        env["SALVAGE_TEST_SLOW_WRITES"] = str(args.slow_writes_ms)
    env.update({
        "SALVAGE_TEST_SAVE_JOURNAL": journal,
        "SALVAGE_TEST_STORM": "%d,%g" % (seed, args.events_per_second),
        "ALSOFT_DRIVERS": "null",
    })
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    if extra_env:
        env.update(extra_env)
    log = open(log_path, "wb")
    cmd = [args.binary, "--headless", "--seconds", str(args.game_seconds), "--seed", str(seed),
           "--data-dir", data_dir]
    if args.assets:
        cmd += ["--assets", args.assets]
    return subprocess.Popen(cmd, stdout=log, stderr=subprocess.STDOUT, env=env), log


def bad_log_lines(log_path):
    text = (read(log_path) or b"").decode("utf-8", "replace")
    return [l for l in text.splitlines() if any(w in l for w in BAD_LOG_WORDS)]


def kill_trials(args, work):
    rng = random.Random(args.seed)
    data_dir = os.path.join(work, "data")
    store = os.path.join(data_dir, "store.json")
    accepted = None  # the bytes the file must still hold when a trial finishes no save
    failures = []
    lost_total = 0
    saves_done = 0
    in_flight_kills = 0
    for trial in range(args.trials):
        journal = os.path.join(work, "journal")
        for suffix in ("", ".last-0", ".last-1"):
            if os.path.exists(journal + suffix):
                os.remove(journal + suffix)
        log_path = os.path.join(work, "trial.log")
        proc, log = start(args, data_dir, journal, log_path, rng.randrange(1 << 63))
        time.sleep(rng.uniform(args.min_wait, args.max_wait))
        proc.send_signal(signal.SIGKILL)
        proc.wait()
        log.close()

        done, pending = journal_entries(journal)
        actual = read(store)
        actual_hash = fnv1a64(actual) if actual is not None else None
        if done:
            saves_done += done[0]
            expected = read(journal + ".last-%d" % (done[0] % 2))
            if expected is None or fnv1a64(expected) != done[1]:
                failures.append("trial %d: the journal's copy of save %d is missing" % (trial, done[0]))
                continue
        else:
            expected = accepted
        allowed = set()
        if expected is not None:
            allowed.add(fnv1a64(expected))
        if pending:
            allowed.add(pending[1])
        problem = None
        if actual is None and expected is not None:
            problem = "the store file is gone"
        elif actual is not None and actual_hash not in allowed:
            problem = "the store file is neither the last finished save nor the one under way"
        elif actual is not None and values(actual) is None:
            problem = "the store file is not a store"
        if pending:
            in_flight_kills += 1
        asides = aside_files(data_dir)
        if asides:
            problem = (problem + "; " if problem else "") + "files set aside: " + ", ".join(asides)
        bad = bad_log_lines(log_path)
        if bad:
            problem = (problem + "; " if problem else "") + "start-up log: " + bad[0]
        if problem:
            lost = values_lost(expected, actual) if expected is not None else 0
            lost_total += lost
            failures.append("trial %d: %s (%d values lost)" % (trial, problem, lost))
            keep = os.path.join(work, "failed-%d" % trial)
            shutil.copytree(data_dir, keep, dirs_exist_ok=True)
            shutil.copy(log_path, keep)
            shutil.copy(journal, keep)
        accepted = actual
    # One last start-up: what the final kill left must load cleanly.
    log_path = os.path.join(work, "final.log")
    env = dict(os.environ, ALSOFT_DRIVERS="null")
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    cmd = [args.binary, "--headless", "--frames", "1", "--data-dir", data_dir]
    if args.assets:
        cmd += ["--assets", args.assets]
    with open(log_path, "wb") as log:
        rc = subprocess.call(cmd, stdout=log, stderr=subprocess.STDOUT, env=env)
    bad = bad_log_lines(log_path)
    if rc != 0 or bad or aside_files(data_dir):
        failures.append("final start-up: exit %d %s" % (rc, bad[:1]))
    print("crash test: %d kill trials, %d finished saves journalled, %d kills during a save, "
          "%d failed trials, %d values lost" % (args.trials, saves_done, in_flight_kills, len(failures),
                                                lost_total))
    return failures


def journal_numbers(path):
    """(numbers of the saves begun, numbers of the saves finished), from whole lines."""
    text = (read(path) or b"").decode("ascii", "replace")
    begun, done = set(), set()
    for line in text.split("\n")[:-1]:
        parts = line.split()
        if len(parts) == 3:
            (begun if parts[0] == "begin" else done).add(int(parts[1]))
    return begun, done


def wait_for(condition, timeout):
    """Polls until condition() holds; False after timeout wall seconds."""
    end = time.time() + timeout
    while time.time() < end:
        if condition():
            return True
        time.sleep(0.1)
    return condition()


def disk_full(args, work):
    failures = []
    data_dir = os.path.join(work, "data")
    store = os.path.join(data_dir, "store.json")
    journal = os.path.join(work, "journal")
    flag = os.path.join(work, "disk-is-full")
    log_path = os.path.join(work, "disk-full.log")
    proc, log = start(args, data_dir, journal, log_path, args.seed, {"SALVAGE_TEST_DISK_FULL_WHILE": flag})
    timeout = 120  # wall seconds for the game to get to a save (slow under the sanitizers)
    tried_while_full = 0
    try:
        if not wait_for(lambda: journal_numbers(journal)[1], timeout):
            failures.append("the game finished no save in %d s" % timeout)
            return failures
        time.sleep(args.min_wait)
        open(flag, "w").close()
        # At most the save under way when the disk filled may still finish; wait for two that
        # begin after it.
        at_flag = max(journal_numbers(journal)[0])
        if not wait_for(lambda: max(journal_numbers(journal)[0]) >= at_flag + 2, timeout):
            failures.append("no save was tried while the disk was full")
            return failures
        time.sleep(args.max_wait)
        full_from = journal_entries(journal)[0]
        begun, done = journal_numbers(journal)
        tried_while_full = len([n for n in begun if n > at_flag])
        late = sorted(n for n in done if n > at_flag + 1)
        if late:
            failures.append("saves %s finished while the disk was full" % late)
        last_good = read(store)
        if last_good is None or fnv1a64(last_good) != full_from[1]:
            failures.append("the file is not the last save finished before the disk was full")
        os.remove(flag)
        if not wait_for(lambda: max(journal_numbers(journal)[1]) > full_from[0], timeout):
            failures.append("no save finished after space returned")
        time.sleep(args.min_wait)
    finally:
        if os.path.exists(flag):
            os.remove(flag)
        proc.send_signal(signal.SIGTERM)  # quits the way closing the window does: a last save
        proc.wait()
        log.close()
    done, pending = journal_entries(journal)
    final = read(store)
    if not done or pending or final is None or fnv1a64(final) != done[1]:
        failures.append("after space returned the file is not the last save (%s, under way %s)" % (done, pending))
    text = (read(log_path) or b"").decode("utf-8", "replace")
    full_errors = text.count("[error] Progress will not be saved")
    saved_again = text.count("[info] Progress is saved again")
    if full_errors != 1:
        failures.append("\"Progress will not be saved\" logged %d times, not once" % full_errors)
    if saved_again != 1:
        failures.append("\"Progress is saved again\" logged %d times, not once" % saved_again)
    if "No space left on device" not in text:
        failures.append("the log does not name the full disk")
    print("disk full: %d saves tried while the disk was full, none finished; %d saves finished in all; "
          "%d failed checks" % (tried_while_full, done[0] if done else 0, len(failures)))
    return failures


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--binary", required=True, help="the salvage-isles executable")
    p.add_argument("--assets", help="the game's data folder (default: the binary's own)")
    p.add_argument("--mode", choices=("kill", "disk-full"), default="kill")
    p.add_argument("--trials", type=int, default=300)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--min-wait", type=float, default=0.5,
                   help="kill: shortest wall seconds before a kill; disk-full: pause before and after the full phase")
    p.add_argument("--max-wait", type=float, default=4.0,
                   help="kill: longest wall seconds before a kill; disk-full: the full phase, once saves fail")
    p.add_argument("--events-per-second", type=float, default=140.0)
    p.add_argument("--slow-writes-ms", type=int, default=5,
                   help="each 64-byte write of a save waits this long, so kills land mid-save (0: off)")
    p.add_argument("--game-seconds", type=int, default=100000)
    p.add_argument("--work", help="work folder (default: a temporary one, removed when all passed)")
    args = p.parse_args()
    if args.trials < 1 or args.min_wait < 0 or args.max_wait < args.min_wait:
        p.error("need --trials >= 1 and 0 <= --min-wait <= --max-wait")
    if not os.access(args.binary, os.X_OK):
        p.error("not an executable: " + args.binary)
    work = args.work or os.path.join("/tmp", "salvage-crash-%d" % os.getpid())
    if os.path.exists(work):
        shutil.rmtree(work)
    os.makedirs(work)
    # A copy of the program, so that a rebuild during a long run cannot swap it under the trials.
    copy = os.path.join(work, os.path.basename(args.binary))
    shutil.copy2(args.binary, copy)
    args.binary = copy
    failures = kill_trials(args, work) if args.mode == "kill" else disk_full(args, work)
    for f in failures:
        print("  " + f)
    if failures:
        print("kept for a look: " + work)
        return 1
    if not args.work:
        shutil.rmtree(work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
