#!/usr/bin/python3
"""Stages the game's data/ folder for the browser build (packed into the page's .data file).

    tools/web-pack-assets.py DATA_DIR OUT_DIR

Everything under DATA_DIR is copied to OUT_DIR, except the fonts: each fonts/*.ttf is cut down to
the characters the game can show (every character of the data's JSON files, plus
printable ASCII for numbers and names the game makes up), without hinting. The output is
byte-identical on rerun. Needs Debian's python3-fonttools (tools/install-deps.sh web), so it runs
under /usr/bin/python3.
"""
import logging
import os
import shutil
import sys

from fontTools import subset


def game_characters(data_dir):
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for folder, _, files in os.walk(data_dir):
        for name in sorted(files):
            if not name.endswith(".json"):
                continue
            path = os.path.join(folder, name)
            # Every character of the file (strings, and comments, which may be JSON's with
            # comments): a few more glyphs than needed, never one too few.
            try:
                with open(path, encoding="utf-8") as f:
                    chars.update(f.read())
            except (OSError, ValueError) as e:
                sys.exit(f"web-pack-assets: {path}: {e}")
    # Line breaks and tabs are layout, not glyphs.
    return "".join(sorted(c for c in chars if c >= " "))


def subset_font(source, target, text):
    options = subset.Options()
    options.hinting = False
    options.desubroutinize = True
    options.name_IDs = ["*"]  # keep the licence and the names
    options.notdef_outline = True
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    subset.save_font(font, target, options)


def main():
    # fontTools notes tables it drops (FFTM, a font editor's timestamp) as warnings.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    if len(sys.argv) != 3:
        sys.exit("usage: tools/web-pack-assets.py DATA_DIR OUT_DIR")
    data_dir, out_dir = sys.argv[1], sys.argv[2]
    if not os.path.isdir(data_dir):
        sys.exit(f"web-pack-assets: no data folder at {data_dir}")
    text = game_characters(data_dir)
    if os.path.exists(out_dir):
        shutil.rmtree(out_dir)
    for folder, _, files in os.walk(data_dir):
        rel = os.path.relpath(folder, data_dir)
        os.makedirs(os.path.join(out_dir, rel), exist_ok=True)
        for name in sorted(files):
            source = os.path.join(folder, name)
            target = os.path.join(out_dir, rel, name)
            if rel == "fonts" and name.endswith(".ttf"):
                subset_font(source, target, text)
            else:
                shutil.copyfile(source, target)
    print(f"web-pack-assets: {len(text)} characters kept in the fonts")


if __name__ == "__main__":
    main()
