#!/usr/bin/env python3
"""A stand-in for the game that saves the unsafe way: it truncates store.json and writes it in
place, slowly, journalling each save as the game's test hook does. tools/crash-test.py must catch
the torn files a kill leaves (crash-test-self-test.sh)."""
import importlib.util
import os
import sys
import time

# The harness's own hash of a file's bytes (the harness runs a copy of this file elsewhere, so the
# self-test says where the harness is).
_spec = importlib.util.spec_from_file_location("crash_test", os.environ["SALVAGE_CRASH_TEST_TOOL"])
_harness = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_harness)
fnv1a64 = _harness.fnv1a64


args = sys.argv[1:]
data_dir = args[args.index("--data-dir") + 1]
journal_path = os.environ["SALVAGE_TEST_SAVE_JOURNAL"]
os.makedirs(data_dir, exist_ok=True)
store = os.path.join(data_dir, "store.json")
journal = os.open(journal_path, os.O_WRONLY | os.O_CREAT | os.O_APPEND, 0o644)
n = 0
while True:
    n += 1
    entries = ",\n".join('    "key%d": {"t": "i", "v": %d}' % (k, n * 100 + k) for k in range(20))
    data = ('{\n  "format": "salvage-isles-store",\n  "version": 1,\n  "values": {\n%s\n  }\n}\n' % entries).encode()
    os.write(journal, ("begin %d %s\n" % (n, fnv1a64(data))).encode())
    fd = os.open(store, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    for i in range(0, len(data), 64):
        os.write(fd, data[i:i + 64])
        time.sleep(0.01)
    os.close(fd)
    with open(journal_path + ".last-%d" % (n % 2), "wb") as f:
        f.write(data)
    os.write(journal, ("done %d %s\n" % (n, fnv1a64(data))).encode())
    time.sleep(0.05)
