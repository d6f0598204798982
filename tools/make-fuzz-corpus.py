#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target (fuzz/) into OUTDIR/<target>/.

  tools/make-fuzz-corpus.py OUTDIR

Seeds come from the project's own files (data/, tests/data: scenes, prefabs, tables, sounds,
display texts) and, where the project has no file of that kind (save files, WAV sounds, stored
date-times, command lines), from small examples made here in the documented formats. The same
bytes come out on every run; OUTDIR/<target> is emptied first.
"""
import json
import pathlib
import re
import shutil
import struct
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DATA = ROOT / "data"
TEST_DATA = ROOT / "tests" / "data"


def strip_comments(text):
    # "//" and "/* */" outside strings, as the engine's reader allows them.
    out, i, n, in_string = [], 0, len(text), False
    while i < n:
        c = text[i]
        if in_string:
            out.append(c)
            if c == "\\" and i + 1 < n:
                out.append(text[i + 1])
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            continue
        else:
            out.append(c)
        i += 1
    return "".join(out)


def json_strings(path):
    """Every string value of a JSON data file."""
    try:
        doc = json.loads(strip_comments(path.read_text(encoding="utf-8")))
    except (ValueError, UnicodeDecodeError):
        return []
    found = []

    def walk(value):
        if isinstance(value, str):
            found.append(value)
        elif isinstance(value, list):
            for v in value:
                walk(v)
        elif isinstance(value, dict):
            for v in value.values():
                walk(v)

    walk(doc)
    return found


def text_files():
    return sorted((DATA / "text").glob("*.json")) + sorted((DATA / "ui").rglob("*.json"))


def seeds_json_data():
    # The first byte chooses how the rest is read: 0 scene, 1 prefab, 2 data asset.
    seeds = {}
    for base in (DATA, TEST_DATA):
        for path in sorted(base.rglob("*.json")):
            rel = path.relative_to(base)
            kind = 0 if rel.parts[0] == "scenes" else 1 if rel.parts[0] == "prefabs" else 2
            name = ("data-" if base == DATA else "tests-") + "-".join(rel.parts)
            seeds[name] = bytes([kind]) + path.read_bytes()
    return seeds


def store(values, hex_keys=None, version=1, fmt="salvage-isles-store"):
    doc = {"format": fmt, "version": version, "values": values}
    if hex_keys is not None:
        doc["hexKeys"] = hex_keys
    return (json.dumps(doc, indent=2, ensure_ascii=False) + "\n").encode("utf-8")


def seeds_store_file():
    good = {
        "coins": {"t": "i", "v": 250},
        "name": {"t": "s", "v": "Ann"},
        "volume": {"t": "f", "v": 0.8},
        "blob": {"t": "x", "v": "ff00"},
        "KEY_TIME_MANAGER_SAVE_DAY": {"t": "s", "v": "5249122944000000000"},
    }
    odd_floats = {
        "a": {"t": "f", "v": "inf"},
        "b": {"t": "f", "v": "-inf"},
        "c": {"t": "f", "v": "nan:7fc00001"},
        "d": {"t": "f", "v": -0.0},
        "e": {"t": "f", "v": 1e-45},
        "f": {"t": "i", "v": -2147483648},
        "g": {"t": "i", "v": 2147483647},
    }
    damaged = {
        "int-as-text": {"t": "i", "v": "12"},
        "no-wrapper": 3,
        "bad-type": {"t": "q", "v": 1},
        "too-big": {"t": "i", "v": 4294967296},
        "bad-hex": {"t": "x", "v": "abc"},
        "fine": {"t": "s", "v": "\u00e9\u0000\n"},
    }
    return {
        "good.json": store(good),
        "floats.json": store(odd_floats),
        "hexkeys.json": store({"k": {"t": "i", "v": 1}}, {"ff01": {"t": "i", "v": 1}, "zz": {"t": "s", "v": ""}}),
        "damaged.json": store(damaged),
        "newer.json": store(good, version=2),
        "other-format.json": store(good, fmt="something-else"),
        "empty.json": store({}),
        "cut-short.json": store(good)[:60],
        "not-json.json": b"\x00\xff not a save",
    }


def riff(chunks):
    body = b"WAVE"
    for tag, data in chunks:
        body += tag + struct.pack("<I", len(data)) + data + (b"\x00" if len(data) % 2 else b"")
    return b"RIFF" + struct.pack("<I", len(body)) + body


def fmt_chunk(channels, rate, bits, tag=1, extensible=False):
    align = channels * bits // 8
    data = struct.pack("<HHIIHH", 0xFFFE if extensible else tag, channels, rate, rate * align, align, bits)
    if extensible:
        guid_rest = b"\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71"
        data += struct.pack("<HHI", 22, bits, 0) + struct.pack("<H", tag) + guid_rest
    return data


def seeds_wav_decoder():
    ramp8 = bytes((i * 7) & 0xFF for i in range(64))
    ramp16 = b"".join(struct.pack("<h", (i * 1111) % 65536 - 32768) for i in range(64))
    return {
        "mono8.wav": riff([(b"fmt ", fmt_chunk(1, 8000, 8)), (b"data", ramp8)]),
        "stereo16.wav": riff([(b"fmt ", fmt_chunk(2, 44100, 16)), (b"data", ramp16)]),
        "extensible.wav": riff([(b"fmt ", fmt_chunk(2, 22050, 16, extensible=True)), (b"data", ramp16)]),
        "list-odd.wav": riff([(b"LIST", b"INFOabc"), (b"fmt ", fmt_chunk(1, 11025, 8)), (b"data", ramp8[:33])]),
        "float.wav": riff([(b"fmt ", fmt_chunk(1, 8000, 32, tag=3)), (b"data", ramp16)]),
        "no-data.wav": riff([(b"fmt ", fmt_chunk(1, 8000, 8))]),
    }


OGG_SEED_LIMIT = 8192  # the short sounds: a decode of the music takes a fuzzer long


def seeds_ogg_decoder():
    sounds = sorted((DATA / "sounds").glob("*.ogg"))
    return {p.name: p.read_bytes() for p in sounds if p.stat().st_size <= OGG_SEED_LIMIT}


def seeds_rich_text():
    texts = {"<b>bold</b> <i>it</i>", "<size=40>big <size=50%>half</size></size>", "<color=#FF000080>red</color>",
             "<color='lime'>x</color><br/>y\nz", "a < b > c </b> <size=0>", "<COLOR=Red><B>Caps</b></color>"}
    for path in text_files():
        texts.update(s for s in json_strings(path) if "<" in s or "\n" in s)
    return {f"text-{i:03d}": t.encode("utf-8") for i, t in enumerate(sorted(texts))}


TICKS_PER_DAY = 864_000_000_000
LOCAL, UTC = 1 << 63, 1 << 62


def days_since_year_one(y, m, d):
    import datetime
    return (datetime.date(y, m, d) - datetime.date(1, 1, 1)).days


def date_seed(mode, offset_minutes, stored, text):
    zone = (offset_minutes + 18 * 60) & 0xFFFF
    return bytes([mode]) + struct.pack(">H", zone) + struct.pack(">Q", stored & (2**64 - 1)) + text.encode()


def seeds_date_time():
    day = days_since_year_one(2026, 12, 31) * TICKS_PER_DAY + 8 * 3600 * 10**7
    stored = {
        "unspecified": day,
        "utc": day | UTC,
        "local": day | LOCAL,
        "year-one-local": ((1 << 62) - 3600 * 10**7) | LOCAL,
        "last-tick": (days_since_year_one(9999, 12, 31) + 1) * TICKS_PER_DAY - 1,
        "zero": 0,
    }
    seeds = {}
    for i, (name, value) in enumerate(stored.items()):
        signed = value - (1 << 64) if value >= 1 << 63 else value
        seeds[f"{name}-fixed"] = date_seed(0, 60 * (i - 2), value, str(signed))
        seeds[f"{name}-device"] = date_seed(1, 0, value, str(signed))
    seeds["text-not-a-number"] = date_seed(0, 0, 0, "12 o'clock")
    seeds["text-too-big"] = date_seed(0, 0, 0, "99999999999999999999")
    return seeds


def seeds_number_format():
    formats = {"{0}", "{0:00}h{1:00}m", "{0,-8}|{1,6:0.##}|{2}", "{{literal}} {0:#,0}", "{5} } {", "LVL {0}"}
    for path in text_files():
        formats.update(s for s in json_strings(path) if "{" in s)
    patterns = ["#,0", "0.##k", "0.#M", "00", "'lit'0.000\\%", "#,##0.00;neg"]
    values = [0, 1, -1, 12345, 2**63 - 1, -(2**63), 0x3FF0000000000000, 0x7FF8000000000000, 0x0000000000000001]
    seeds = {}
    for i, fmt in enumerate(sorted(formats)):
        value = values[i % len(values)]
        pattern = patterns[i % len(patterns)]
        seeds[f"format-{i:03d}"] = struct.pack(">Q", value & (2**64 - 1)) + pattern.encode() + b"\x00" + fmt.encode("utf-8")
    return seeds


def seeds_command_line():
    lines = [
        ["--headless", "--seconds", "1.5", "--seed", "18446744073709551615"],
        ["--headless", "--frames", "1000000000", "--data-dir", "save"],
        ["--screenshot", "shot.png", "--at-seconds", "3", "--size", "1280x720"],
        ["--ads", "instant", "--scene", "Demo", "--debug", "--debug-run", "Services/Rewarded ad", "--debug-run-at", "2"],
        ["--seconds", "nan"], ["--seed", "-1"], ["--data-dir", ""], ["--help"], ["--version"], ["--fullscreen", "--size", "0x9"],
    ]
    numbers = ["1.5", "18446744073709551615", "1280x720", "1e7", "-0", ".5"]
    seeds = {}
    for i, args in enumerate(lines):
        head = bytes([i]) + struct.pack(">Q", 1000 * i) + numbers[i % len(numbers)].encode() + b"\x00"
        seeds[f"line-{i:02d}"] = head + b"\x00".join(a.encode() for a in args)
    return seeds


TARGETS = {
    "store_file": seeds_store_file,
    "json_data": seeds_json_data,
    "wav_decoder": seeds_wav_decoder,
    "ogg_decoder": seeds_ogg_decoder,
    "rich_text": seeds_rich_text,
    "date_time": seeds_date_time,
    "number_format": seeds_number_format,
    "command_line": seeds_command_line,
}


def main():
    if len(sys.argv) != 2:
        print("usage: tools/make-fuzz-corpus.py OUTDIR", file=sys.stderr)
        return 2
    out = pathlib.Path(sys.argv[1])
    for target, make in TARGETS.items():
        folder = out / target
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
        seeds = make()
        for name, data in seeds.items():
            (folder / re.sub(r"[^A-Za-z0-9._-]", "_", name)).write_bytes(data)
        print(f"{target}: {len(seeds)} seeds")
    return 0


if __name__ == "__main__":
    sys.exit(main())
