#!/usr/bin/python3
"""Gzips the browser page's files beside them and prints the payload (what a browser downloads).

    tools/web-payload.py PAGE_DIR

For each of salvage-isles.{html,js,wasm,data}: FILE.gz at gzip level 9 with no name or time in
its header (byte-identical on rerun), which tools/web-serve.py sends to browsers that accept gzip.
Prints one line per file and the total against the 1.5 MB goal, and writes payload.json.
"""
import gzip
import json
import os
import sys

GOAL = 1_500_000
FILES = ["salvage-isles.html", "salvage-isles.js", "salvage-isles.wasm", "salvage-isles.data"]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: tools/web-payload.py PAGE_DIR")
    page = sys.argv[1]
    report = {"files": {}, "goalBytes": GOAL}
    total_raw = total_gz = 0
    for name in FILES:
        path = os.path.join(page, name)
        if not os.path.isfile(path):
            sys.exit(f"web-payload: {path} is missing")
        with open(path, "rb") as f:
            raw = f.read()
        packed = gzip.compress(raw, compresslevel=9, mtime=0)
        with open(path + ".gz", "wb") as f:
            f.write(packed)
        report["files"][name] = {"bytes": len(raw), "gzipBytes": len(packed)}
        total_raw += len(raw)
        total_gz += len(packed)
        print(f"web payload: {name:22} {len(raw):>9} bytes, gzip {len(packed):>9}")
    report["bytes"] = total_raw
    report["gzipBytes"] = total_gz
    verdict = "within" if total_gz <= GOAL else "OVER"
    print(f"web payload: total {total_raw} bytes, gzip {total_gz} ({verdict} the goal of {GOAL})")
    with open(os.path.join(page, "payload.json"), "w") as f:
        json.dump(report, f, indent=2, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
