#!/usr/bin/env python3
"""Writes the low-poly models of the island folk into data/models/characters/: the resource
zombies (one per currency, told apart at a glance by the shirt tint and the load on the back),
the big boss, the survivor, and the map objects that go with them (treasure chest, heal station,
tombstone).

Models are lists of engine primitives (engine/graphics/Model.h), built with the part helper of
tools/make-item-models.py. Standard library only, no randomness: byte-identical on every run.

    python3 tools/make-ai-models.py
"""

import os
import runpy

HERE = os.path.dirname(os.path.abspath(__file__))
ITEMS = runpy.run_path(os.path.join(HERE, "make-item-models.py"))
part = ITEMS["part"]

ZOMBIE_SKIN = "#8DB36B"
RAGS = "#5B4B3A"
EYES = "#E8E23A"

# Per currency: shirt tint and what it hauls on its back.
CURRENCIES = {
    "Brick": {"shirt": "#B5532E", "load": "#C8623A", "shape": "cube", "size": (0.55, 0.3, 0.3)},
    "Silver": {"shirt": "#8A96A3", "load": "#C9D1D9", "shape": "cylinder", "size": (0.28, 0.22, 0.28)},
    "Gold": {"shirt": "#C99A1E", "load": "#F2C230", "shape": "sphere", "size": (0.45, 0.4, 0.4)},
}


def zombie_body(shirt):
    # A hunched walker about 1.9 units tall, arms reaching forward (+z).
    return [
        part("LegLeft", "cube", (-0.18, 0.35, 0), (0.24, 0.62, 0.28), color=RAGS),
        part("LegRight", "cube", (0.18, 0.35, 0.04), (0.24, 0.62, 0.28), rotation=(8, 0, 0), color=RAGS),
        part("FootLeft", "cube", (-0.18, 0.05, 0.06), (0.26, 0.1, 0.36), color=ZOMBIE_SKIN),
        part("FootRight", "cube", (0.18, 0.05, 0.1), (0.26, 0.1, 0.36), color=ZOMBIE_SKIN),
        part("Body", "cube", (0, 0.98, 0.04), (0.72, 0.7, 0.42), rotation=(12, 0, 0), color=shirt),
        part("Tear", "cube", (0.15, 0.8, 0.27), (0.22, 0.16, 0.02), color=ZOMBIE_SKIN),
        part("ArmLeft", "capsule", (-0.45, 1.15, 0.35), (0.2, 0.38, 0.2), rotation=(80, 0, 0), color=ZOMBIE_SKIN),
        part("ArmRight", "capsule", (0.45, 1.1, 0.35), (0.2, 0.38, 0.2), rotation=(70, 0, 0), color=ZOMBIE_SKIN),
        part("Head", "sphere", (0, 1.6, 0.12), (0.56, 0.56, 0.56), color=ZOMBIE_SKIN),
        part("EyeLeft", "sphere", (-0.12, 1.66, 0.38), (0.1, 0.1, 0.05), color=EYES),
        part("EyeRight", "sphere", (0.12, 1.63, 0.38), (0.08, 0.08, 0.05), color=EYES),
        part("Mouth", "cube", (0, 1.46, 0.38), (0.22, 0.05, 0.03), color="#3A1F1F"),
    ]


def zombie(currency):
    c = CURRENCIES[currency]
    load = [
        part("Strap", "cube", (0, 1.05, -0.2), (0.6, 0.08, 0.06), color=RAGS),
        part("Load", c["shape"], (0, 1.2, -0.4), c["size"], color=c["load"]),
    ]
    return zombie_body(c["shirt"]) + load


def big_boss():
    # The boss: a zombie in a dark coat with shoulder spikes and a rusty crown. The prefab makes it
    # four times as big through its health.
    parts = zombie_body("#4A2E4F")
    parts += [
        part("SpikeLeft", "cone", (-0.42, 1.42, 0), (0.14, 0.3, 0.14), rotation=(0, 0, 30), color="#9A9A9A"),
        part("SpikeRight", "cone", (0.42, 1.42, 0), (0.14, 0.3, 0.14), rotation=(0, 0, -30), color="#9A9A9A"),
        part("Crown", "cylinder", (0, 1.9, 0.1), (0.36, 0.1, 0.36), color="#B8862B"),
        part("CrownTipFront", "cone", (0, 2.02, 0.28), (0.08, 0.16, 0.08), color="#B8862B"),
        part("CrownTipLeft", "cone", (-0.2, 2.02, 0.0), (0.08, 0.16, 0.08), color="#B8862B"),
        part("CrownTipRight", "cone", (0.2, 2.02, 0.0), (0.08, 0.16, 0.08), color="#B8862B"),
    ]
    return parts


def survivor():
    # A shelter worker in overalls and a hard hat, with a small crate on the back.
    return [
        part("LegLeft", "cube", (-0.17, 0.33, 0), (0.22, 0.56, 0.26), color="#35546E"),
        part("LegRight", "cube", (0.17, 0.33, 0), (0.22, 0.56, 0.26), color="#35546E"),
        part("BootLeft", "cube", (-0.17, 0.05, 0.04), (0.26, 0.1, 0.36), color="#3B2A1C"),
        part("BootRight", "cube", (0.17, 0.05, 0.04), (0.26, 0.1, 0.36), color="#3B2A1C"),
        part("Body", "cube", (0, 0.92, 0), (0.66, 0.66, 0.38), color="#E38B2C"),
        part("Bib", "cube", (0, 0.82, 0.2), (0.4, 0.4, 0.02), color="#35546E"),
        part("ArmLeft", "capsule", (-0.44, 0.88, 0), (0.18, 0.3, 0.18), color="#E38B2C"),
        part("ArmRight", "capsule", (0.44, 0.88, 0.04), (0.18, 0.3, 0.18), rotation=(-25, 0, 0), color="#E38B2C"),
        part("Head", "sphere", (0, 1.5, 0), (0.52, 0.52, 0.52), color="#D9A27A"),
        part("EyeLeft", "sphere", (-0.11, 1.55, 0.24), (0.07, 0.09, 0.04), color="#1E1E1E"),
        part("EyeRight", "sphere", (0.11, 1.55, 0.24), (0.07, 0.09, 0.04), color="#1E1E1E"),
        part("Helmet", "sphere", (0, 1.7, 0), (0.58, 0.3, 0.58), color="#F2D13A"),
        part("Brim", "cylinder", (0, 1.64, 0.04), (0.66, 0.03, 0.66), color="#F2D13A"),
        part("Crate", "cube", (0, 1.0, -0.32), (0.5, 0.5, 0.22), color="#8A6238"),
    ]


def treasure():
    # A coin chest with a gold band and a lid.
    return [
        part("Box", "cube", (0, 0.3, 0), (0.9, 0.6, 0.6), color="#7A4A22"),
        part("Lid", "cylinder", (0, 0.6, 0), (0.3, 0.45, 0.3), rotation=(0, 0, 90), color="#8A5A2B"),
        part("Band", "cube", (0, 0.45, 0), (0.94, 0.08, 0.64), color="#E0B230"),
        part("Lock", "cube", (0, 0.5, 0.31), (0.14, 0.16, 0.04), color="#E0B230"),
    ]


def healing_machine():
    # A white first-aid cabinet on a stand with a red cross on each face.
    return [
        part("Stand", "cylinder", (0, 0.3, 0), (0.12, 0.3, 0.12), color="#9AA0A6"),
        part("Cabinet", "cube", (0, 0.95, 0), (0.8, 0.7, 0.5), color="#F4F4F4"),
        part("CrossFrontV", "cube", (0, 0.95, 0.26), (0.14, 0.46, 0.02), color="#D23A3A"),
        part("CrossFrontH", "cube", (0, 0.95, 0.26), (0.46, 0.14, 0.02), color="#D23A3A"),
        part("CrossTopV", "cube", (0, 1.31, 0), (0.14, 0.02, 0.36), color="#D23A3A"),
        part("CrossTopH", "cube", (0, 1.31, 0), (0.36, 0.02, 0.14), color="#D23A3A"),
    ]


def tombstone():
    # A rounded grey slab on a mound of earth.
    return [
        part("Mound", "sphere", (0, 0.02, 0.2), (0.8, 0.15, 1.0), color="#6B5236"),
        part("Slab", "cube", (0, 0.4, 0), (0.5, 0.7, 0.14), color="#8E9398"),
        part("Top", "cylinder", (0, 0.75, 0), (0.25, 0.07, 0.25), rotation=(90, 0, 0), color="#8E9398"),
        part("Mark", "cube", (0, 0.5, 0.08), (0.06, 0.26, 0.02), color="#5A5E62"),
    ]


MODELS = {
    "ZombieBrick": lambda: zombie("Brick"),
    "ZombieSilver": lambda: zombie("Silver"),
    "ZombieGold": lambda: zombie("Gold"),
    "BigBoss": big_boss,
    "Survivor": survivor,
    "Treasure": treasure,
    "HealingMachine": healing_machine,
    "Tombstone": tombstone,
}


def main():
    write = runpy.run_path(os.path.join(HERE, "make-models.py"))["write"]
    folder = os.path.join(HERE, "..", "data", "models", "characters")
    for name, build in MODELS.items():
        write(folder, name, build(), "tools/make-ai-models.py")


if __name__ == "__main__":
    main()
