#!/usr/bin/env python3
"""Writes the low-poly models of resource items, weapons, bullets and the skin shop's hats
(Hat00..Hat26) into data/models/items/.

Every model is a list of engine primitives (docs: engine/graphics/Model.h). A resource item is
tinted whole by its currency's colour at run time (data/tables/ItemDropMeshData.json), so each
currency is told apart by its shape as well: a brick is a long block, a silver bar a pair of
stacked slabs, a gold ingot a tapered block with a crest, a coin a flat disc. Standard library
only, no randomness: the output is byte-identical on every run.

    python3 tools/make-item-models.py            # writes data/models/items/*.json
    python3 tools/make-item-models.py --out DIR  # somewhere else
"""

import argparse
import json
import math
import os

WHITE = "#FFFFFF"


def part(name, primitive, position, scale, rotation=(0, 0, 0), color=WHITE):
    return {
        "name": name,
        "primitive": primitive,
        "position": [round(v, 4) for v in position],
        "rotation": [round(v, 4) for v in rotation],
        "scale": [round(v, 4) for v in scale],
        "color": color,
    }


def brick():
    # A long block with a groove line on top: reads as a brick from above.
    return [
        part("Block", "cube", (0, 0.11, 0), (0.44, 0.22, 0.22)),
        part("Groove", "cube", (0, 0.225, 0), (0.02, 0.01, 0.2), color="#DDDDDD"),
    ]


def silver():
    # Two flat bars, the upper one turned a quarter: a small stack of silver plates.
    return [
        part("Lower", "cube", (0, 0.05, 0), (0.4, 0.1, 0.2)),
        part("Upper", "cube", (0, 0.15, 0), (0.4, 0.1, 0.2), rotation=(0, 90, 0)),
    ]


def gold():
    # A wide base, a narrower top and a round crest: an ingot.
    return [
        part("Base", "cube", (0, 0.07, 0), (0.42, 0.14, 0.26)),
        part("Top", "cube", (0, 0.19, 0), (0.3, 0.1, 0.16)),
        part("Crest", "sphere", (0, 0.25, 0), (0.1, 0.06, 0.1)),
    ]


def coin():
    # A flat disc with a raised rim ring, stood up a little so it shows its face.
    return [
        part("Disc", "cylinder", (0, 0.04, 0), (0.36, 0.04, 0.36)),
        part("Face", "cylinder", (0, 0.085, 0), (0.24, 0.01, 0.24), color="#EEEEEE"),
    ]


def pan():
    # The salvager's frying pan: a dish on a handle, held along +z from the hand.
    return [
        part("Handle", "cylinder", (0, 0, 0.25), (0.06, 0.25, 0.06), rotation=(90, 0, 0), color="#5A3A22"),
        part("Dish", "cylinder", (0, 0, 0.75), (0.55, 0.04, 0.55), rotation=(90, 0, 0), color="#3C3F44"),
        part("Rim", "cylinder", (0, 0, 0.75), (0.6, 0.02, 0.6), rotation=(90, 0, 0), color="#22252A"),
    ]


def club():
    # A driftwood club studded with a bolt: the heavier melee weapon.
    return [
        part("Grip", "cylinder", (0, 0, 0.2), (0.07, 0.2, 0.07), rotation=(90, 0, 0), color="#6B4A2B"),
        part("Head", "capsule", (0, 0, 0.65), (0.16, 0.3, 0.16), rotation=(90, 0, 0), color="#8A6238"),
        part("Bolt", "cube", (0.1, 0, 0.75), (0.08, 0.08, 0.08), color="#9EA3A8"),
    ]


def flare_gun():
    # A stubby flare gun: grip, barrel, orange muzzle.
    return [
        part("Grip", "cube", (0, -0.12, 0.0), (0.08, 0.22, 0.1), rotation=(15, 0, 0), color="#3B3B3B"),
        part("Barrel", "cylinder", (0, 0, 0.2), (0.1, 0.2, 0.1), rotation=(90, 0, 0), color="#E2571E"),
        part("Muzzle", "cylinder", (0, 0, 0.42), (0.12, 0.03, 0.12), rotation=(90, 0, 0), color="#FFB347"),
    ]


def anchor():
    # A boat anchor swung by its ring: shank, crossbar at the grip, curved arms at the end.
    return [
        part("Ring", "cylinder", (0, 0, 0.05), (0.16, 0.03, 0.16), rotation=(0, 0, 90), color="#6E7378"),
        part("Shank", "cylinder", (0, 0, 0.45), (0.08, 0.4, 0.08), rotation=(90, 0, 0), color="#7D848B"),
        part("Stock", "cube", (0, 0, 0.22), (0.4, 0.06, 0.06), color="#5A3A22"),
        part("ArmLeft", "capsule", (-0.16, 0, 0.8), (0.08, 0.22, 0.08), rotation=(0, 0, 0), color="#7D848B"),
        part("ArmRight", "capsule", (0.16, 0, 0.8), (0.08, 0.22, 0.08), rotation=(0, 0, 0), color="#7D848B"),
        part("Crown", "cube", (0, 0, 0.85), (0.4, 0.08, 0.1), color="#6E7378"),
    ]


def harpoon():
    # A harpoon gun: wooden stock, steel tube, a red-tipped spear sticking out of the front.
    return [
        part("Stock", "cube", (0, -0.06, 0.02), (0.1, 0.16, 0.3), color="#7A5230"),
        part("Tube", "cylinder", (0, 0.02, 0.3), (0.09, 0.28, 0.09), rotation=(90, 0, 0), color="#8FA0AC"),
        part("Spear", "cylinder", (0, 0.02, 0.66), (0.03, 0.14, 0.03), rotation=(90, 0, 0), color="#D8DDE2"),
        part("Tip", "capsule", (0, 0.02, 0.82), (0.07, 0.08, 0.07), rotation=(90, 0, 0), color="#D23B2E"),
    ]


def bullet():
    return [part("Shot", "sphere", (0, 0, 0), (0.18, 0.18, 0.18), color="#FFD27A")]


# The hats of the skin shop, sitting on the salvager's hat slot (the top of the head: the head is a
# ball of radius 0.31 whose top is 0.06 below the slot). Hat model k has the shape k % 6 in the
# order of the shop icons hat_1 .. hat_6 (cap, top hat, wide-brim hat, crown, helmet, beanie; an
# item's icon is its model index % 6), in the icon's own colour; the colour set k // 6 changes the
# trim, so hats of one shape still differ.
HAT_MAIN = ["#D8433A", "#3E7FD8", "#8A5A34", "#F2B630", "#9AA3AD", "#3FA655"]
HAT_DARK = ["#962A24", "#24508F", "#5A3A20", "#B07A12", "#5E666E", "#24703A"]
HAT_TRIM = ["#FFFFFF", "#F2D14B", "#4BD0E0", "#FF8FB1", "#1E1E1E"]


def cap(main, dark, trim):
    # A round cap with its peak to the front and a button on top.
    return [
        part("Crown", "sphere", (0, -0.04, 0), (0.64, 0.42, 0.64), color=main),
        part("Peak", "cube", (0, -0.1, 0.34), (0.5, 0.04, 0.3), color=dark),
        part("Button", "sphere", (0, 0.17, 0), (0.1, 0.08, 0.1), color=trim),
    ]


def top_hat(main, dark, trim):
    # A tall top hat with a band.
    return [
        part("Brim", "cylinder", (0, -0.08, 0), (0.74, 0.03, 0.74), color=main),
        part("Crown", "cylinder", (0, 0.2, 0), (0.46, 0.28, 0.46), color=main),
        part("Band", "cylinder", (0, 0.0, 0), (0.48, 0.06, 0.48), color=dark),
        part("Buckle", "cube", (0, 0.0, 0.24), (0.1, 0.07, 0.02), color=trim),
    ]


def wide_brim(main, dark, trim):
    # A wide-brimmed explorer's hat: broad brim, rounded crown, a band.
    return [
        part("Brim", "cylinder", (0, -0.1, 0), (0.98, 0.03, 0.98), color=main),
        part("Crown", "capsule", (0, 0.04, 0), (0.48, 0.2, 0.48), color=main),
        part("Band", "cylinder", (0, -0.05, 0), (0.5, 0.05, 0.5), color=dark),
        part("Feather", "capsule", (0.22, 0.06, 0.0), (0.05, 0.16, 0.05), rotation=(0, 0, -30), color=trim),
    ]


def crown(main, dark, trim):
    # A king's crown: a ring with five points and jewels round the front.
    parts = [part("Ring", "cylinder", (0, -0.04, 0), (0.56, 0.1, 0.56), color=main)]
    for n in range(5):
        angle = 72 * n
        x = 0.25 * math.sin(math.radians(angle))
        z = 0.25 * math.cos(math.radians(angle))
        parts.append(part("Point%d" % n, "cube", (x, 0.08, z), (0.1, 0.18, 0.1), rotation=(0, angle + 45, 0),
                          color=main))
        parts.append(part("Jewel%d" % n, "sphere", (x * 1.08, -0.04, z * 1.08), (0.07, 0.07, 0.07),
                          color="#D23B2E" if n % 2 == 0 else trim))
    parts.append(part("Band", "cylinder", (0, -0.1, 0), (0.58, 0.02, 0.58), color=dark))
    return parts


def helmet(main, dark, trim):
    # A salvager's hard hat: a dome with a ridge and a rim all round.
    return [
        part("Dome", "sphere", (0, -0.06, 0), (0.66, 0.5, 0.66), color=main),
        part("Rim", "cylinder", (0, -0.1, 0.02), (0.8, 0.03, 0.84), color=dark),
        part("Ridge", "cube", (0, 0.12, 0), (0.08, 0.1, 0.5), color=trim),
    ]


def beanie(main, dark, trim):
    # A knitted cap with a rolled edge and a pompom.
    return [
        part("Cap", "sphere", (0, -0.06, 0), (0.66, 0.42, 0.66), color=main),
        part("Edge", "cylinder", (0, -0.13, 0), (0.66, 0.07, 0.66), color=dark),
        part("Pompom", "sphere", (0, 0.2, 0), (0.2, 0.2, 0.2), color=trim),
    ]


HAT_SHAPES = [cap, top_hat, wide_brim, crown, helmet, beanie]
HAT_COUNT = 27


def hat(index):
    shape = index % len(HAT_SHAPES)
    trim = HAT_TRIM[index // len(HAT_SHAPES)]
    return HAT_SHAPES[shape](HAT_MAIN[shape], HAT_DARK[shape], trim)


MODELS = {
    "Brick": brick,
    "Silver": silver,
    "Gold": gold,
    "Coin": coin,
    "Pan": pan,
    "Club": club,
    "FlareGun": flare_gun,
    "Anchor": anchor,
    "Harpoon": harpoon,
    "Bullet": bullet,
}
for _k in range(HAT_COUNT):
    MODELS["Hat%02d" % _k] = (lambda k: lambda: hat(k))(_k)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "data", "models", "items"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, build in MODELS.items():
        model = {"type": "Model", "parts": build()}
        path = os.path.join(args.out, name + ".json")
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write("// Generated by tools/make-item-models.py; do not edit.\n")
            f.write(json.dumps(model, indent=1, sort_keys=False))
            f.write("\n")


if __name__ == "__main__":
    main()
