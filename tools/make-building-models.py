#!/usr/bin/env python3
"""Writes the low-poly models of the region: every building kind at every level into
data/models/buildings/, and the island grounds, bridges and props into data/models/world/.

A building stands on a fixed footprint centred on its origin (the scene puts its navigation
obstacle on that footprint), facing -z, the side the game camera looks at. Level 0 is a
construction site: a pile of planks, a bare frame and a small sign in the kind's colours. Every
further level is taller and richer. Shape tells the kind (house with a flag, market stall, workshop
with a gear, hut, statue) and colour the currency: the traders and shelters use the colours the
drops use (data/tables/ItemDropMeshData.json).

Models are lists of engine primitives (engine/graphics/Model.h), built with the part helper of
tools/make-item-models.py and written by the writer of tools/make-models.py. Standard library
only, no randomness: byte-identical on every run.

    python3 tools/make-building-models.py
"""

import math
import os
import runpy

HERE = os.path.dirname(os.path.abspath(__file__))
part = runpy.run_path(os.path.join(HERE, "make-item-models.py"))["part"]

# The drops' colours (ItemDropMeshData.json), so a trader or shelter tells its currency at a glance.
CURRENCY = {"Brick": "#C4532F", "Silver": "#C9D3DC", "Gold": "#E59A0B"}
COIN = "#FFD84A"

PLANK = "#B98A55"
PLANK_DARK = "#8A6238"
BEAM = "#6B4A2B"
STONE = "#A8A29A"
STONE_DARK = "#7F7A73"
WHITE = "#F4F1EA"
HOME_WALL = "#EAD7AE"
HOME_ROOF = "#2F7FC1"
SHOP_WALL = "#7A5A3A"
SHOP_ROOF = "#4F9A4A"
METAL = "#8E969E"
STATUE_GOLD = "#F2C230"


# ---- helpers: every shape placed by its bottom, sizes are full sizes


def box(name, x, y, z, sx, sy, sz, color, rot=(0, 0, 0)):
    return part(name, "cube", (x, y + sy / 2, z), (sx, sy, sz), rotation=rot, color=color)


def cyl(name, x, y, z, d, h, color, rot=(0, 0, 0)):
    return part(name, "cylinder", (x, y + h / 2, z), (d, h / 2, d), rotation=rot, color=color)


def cone(name, x, y, z, d, h, color):
    return part(name, "cone", (x, y + h / 2, z), (d, h, d), color=color)


def ball(name, x, y, z, d, color, sy=None):
    return part(name, "sphere", (x, y, z), (d, d if sy is None else sy, d), color=color)


def gable_roof(name, y, w, d, color, gable=None, z=0.0, x=0.0):
    # A 45-degree roof over a w (x) by d (z) block whose walls end at y; the gable ends fill the
    # triangles in the wall colour.
    slab = (w / 2) * math.sqrt(2) + 0.35
    parts = [
        part(name + "Left", "cube", (x - w / 4 - 0.05, y + w / 4 + 0.08, z), (slab, 0.16, d + 0.5),
             rotation=(0, 0, 45), color=color),
        part(name + "Right", "cube", (x + w / 4 + 0.05, y + w / 4 + 0.08, z), (slab, 0.16, d + 0.5),
             rotation=(0, 0, -45), color=color),
    ]
    if gable:
        s = w / math.sqrt(2) - 0.05
        parts.append(part(name + "Gable", "cube", (x, y, z), (s, s, d - 0.02), rotation=(0, 0, 45), color=gable))
    return parts


def door(name, x, y, z, w, h, color=BEAM):
    return [box(name, x, y, z - 0.03, w, h, 0.08, color)]


def window(name, x, y, z, s=0.5):
    return [box(name + "Frame", x, y, z - 0.03, s + 0.12, s + 0.12, 0.06, WHITE),
            box(name, x, y + 0.06, z - 0.05, s, s, 0.06, "#4A7FA6")]


def flag(name, x, y, z, h, color):
    return [cyl(name + "Pole", x, y, z, 0.08, h, BEAM),
            box(name, x + 0.35, y + h - 0.55, z, 0.7, 0.45, 0.04, color)]


def blocks(name, x, y, z, color, rows, cols, layers=1):
    # A neat stack of currency blocks (the drops' brick shape) in front of a building.
    out = []
    for k in range(layers):
        for i in range(rows):
            for j in range(cols):
                out.append(box("%s%d_%d_%d" % (name, k, i, j), x + (j - (cols - 1) / 2) * 0.48, y + k * 0.24,
                               z + (i - (rows - 1) / 2) * 0.26, 0.44, 0.22, 0.22, color))
    return out


def site(w, d, sign):
    # A construction site: a slab, a bare frame of posts and beams, a pile of planks and a sign.
    h = 1.6
    x0, z0 = w / 2 - 0.2, d / 2 - 0.2
    parts = [box("Slab", 0, 0, 0, w, 0.12, d, STONE_DARK)]
    for i, (x, z) in enumerate(((-x0, -z0), (x0, -z0), (-x0, z0), (x0, z0))):
        parts.append(box("Post%d" % i, x, 0.12, z, 0.18, h, 0.18, BEAM))
    parts += [
        box("BeamBack", 0, h, z0, w - 0.2, 0.16, 0.16, BEAM),
        box("BeamLeft", -x0, h, 0, 0.16, 0.16, d - 0.2, BEAM),
        box("BeamRight", x0, h, 0, 0.16, 0.16, d - 0.2, BEAM),
        box("Brace", x0, 0.4, 0, 0.1, 0.1, d * 0.9, PLANK_DARK, rot=(35, 0, 0)),
    ]
    # The plank pile: three layers laid crosswise.
    for layer in range(3):
        for i in range(3):
            if layer % 2 == 0:
                parts.append(box("Plank%d_%d" % (layer, i), -w * 0.15, 0.12 + layer * 0.14, -d * 0.1 + (i - 1) * 0.34,
                                 w * 0.55, 0.12, 0.3, PLANK))
            else:
                parts.append(box("Plank%d_%d" % (layer, i), -w * 0.15 + (i - 1) * 0.6, 0.12 + layer * 0.14, -d * 0.1,
                                 0.3, 0.12, d * 0.45, PLANK_DARK))
    parts.append(box("Crate", w * 0.28, 0.12, -d * 0.22, 0.6, 0.6, 0.6, PLANK_DARK))
    # The sign: a board on a post, painted in the kind's colours.
    sx, sz = w / 2 - 0.35, -d / 2 + 0.1
    parts.append(box("SignPost", sx, 0.12, sz, 0.12, 1.3, 0.12, BEAM))
    parts.append(box("SignBoard", sx, 1.0, sz - 0.08, 0.9, 0.6, 0.08, sign[0]))
    parts.append(box("SignMark", sx, 1.12, sz - 0.13, 0.4, 0.36, 0.04, sign[1]))
    return parts


# ---- buildings; FOOT is the footprint of each kind (the scene's obstacle uses it)

FOOT = {"HomeBase": (5.0, 5.0), "Trader": (4.0, 3.2), "UpgradeShop": (4.4, 3.6), "Shelter": (4.4, 3.8),
        "Statue": (4.0, 4.0)}


def home_base(level):
    w, d = FOOT["HomeBase"]
    if level == 0:
        return site(w, d, (HOME_ROOF, WHITE))
    # Level 1: a one-storey cottage; each level adds a storey part, a porch, a chimney, a tower.
    bw, bd = 3.4 + 0.2 * min(level, 3), 3.0 + 0.2 * min(level, 3)
    wall = 1.8 + 0.55 * (level - 1)
    parts = [box("Base", 0, 0, 0, w, 0.2, d, STONE), box("Walls", 0, 0.2, 0.2, bw, wall, bd, HOME_WALL)]
    top = 0.2 + wall
    parts += gable_roof("Roof", top, bw, bd, HOME_ROOF, gable=HOME_WALL, z=0.2)
    front = 0.2 - bd / 2
    parts += door("Door", 0, 0.2, front, 0.8, 1.3)
    parts += window("WinL", -bw / 2 + 0.6, 0.9, front)
    parts += window("WinR", bw / 2 - 0.6, 0.9, front)
    if level >= 2:
        parts += window("WinUpL", -bw / 2 + 0.6, 0.9 + wall / 2, front)
        parts += window("WinUpR", bw / 2 - 0.6, 0.9 + wall / 2, front)
        parts += [box("Chimney", bw / 4, top - 0.2, 0.9, 0.45, bw / 2 + 0.7, 0.45, STONE_DARK)]
    if level >= 3:
        parts += [box("Porch", 0, 0.2, front - 0.55, 1.8, 0.12, 1.0, PLANK),
                  box("PorchRoof", 0, 1.7, front - 0.55, 2.0, 0.12, 1.1, HOME_ROOF),
                  box("PorchPostL", -0.85, 0.32, front - 0.95, 0.12, 1.4, 0.12, BEAM),
                  box("PorchPostR", 0.85, 0.32, front - 0.95, 0.12, 1.4, 0.12, BEAM)]
    if level >= 4:
        tower = top + bw / 2 + 0.6
        parts += [box("Tower", -w / 2 + 0.75, 0.2, d / 2 - 0.75, 1.3, tower, 1.3, HOME_WALL),
                  cone("TowerRoof", -w / 2 + 0.75, 0.2 + tower, d / 2 - 0.75, 1.9, 1.3, HOME_ROOF)]
    if level >= 5:
        parts += [box("Wing", w / 2 - 0.6, 0.2, 0.4, 1.1, 1.6, 2.6, HOME_WALL),
                  box("WingRoof", w / 2 - 0.6, 1.8, 0.4, 1.3, 0.18, 2.8, HOME_ROOF),
                  ball("Dome", 0, top + bw / 2 + 0.2, 0.2, 0.7, STATUE_GOLD)]
    fh = 2.2 + 0.5 * level
    parts += flag("Flag", w / 2 - 0.4, 0.2, -d / 2 + 0.4, fh, HOME_ROOF)
    return parts


def trader(currency, level):
    w, d = FOOT["Trader"]
    color = CURRENCY[currency]
    if level == 0:
        return site(w, d, (color, COIN))
    # A market stall: counter, striped awning in the currency's colour, its goods and a coin sign.
    parts = [box("Base", 0, 0, 0, w, 0.15, d, PLANK_DARK),
             box("Back", 0, 0.15, d / 2 - 0.3, w - 0.2, 2.4, 0.3, PLANK),
             box("Counter", 0, 0.15, -d / 2 + 0.6, w - 0.4, 1.0, 0.6, PLANK_DARK),
             box("CounterTop", 0, 1.15, -d / 2 + 0.6, w - 0.2, 0.1, 0.75, PLANK)]
    for i, x in enumerate((-w / 2 + 0.2, w / 2 - 0.2)):
        parts.append(box("PostFront%d" % i, x, 0.15, -d / 2 + 0.2, 0.14, 2.5, 0.14, BEAM))
    for i in range(5):
        stripe = color if i % 2 == 0 else WHITE
        parts.append(box("Awning%d" % i, -w / 2 + (i + 0.5) * w / 5, 2.45, -0.2, w / 5, 0.12, d + 0.4, stripe,
                         rot=(-12, 0, 0)))
    parts += blocks("Goods", -0.8, 1.25, -d / 2 + 0.6, color, 2, 2, 2)
    parts += [cyl("Coins", 0.9, 1.25, -d / 2 + 0.6, 0.5, 0.3, COIN),
              cyl("SignCoin", 0, 2.9, -d / 2 + 0.1, 1.0, 0.12, COIN, rot=(90, 0, 0)),
              box("SignMark", 0, 3.15, -d / 2 - 0.0, 0.45, 0.5, 0.05, color),
              box("Crate", w / 2 - 0.1, 0.15, d / 2 - 0.1, 0.7, 0.7, 0.7, PLANK_DARK)]
    return parts


def upgrade_shop(level):
    w, d = FOOT["UpgradeShop"]
    if level == 0:
        return site(w, d, (SHOP_ROOF, METAL))
    # A workshop with a big gear on its front; each level raises it, adds an anvil, a chimney with
    # smoke puffs, a second gear, a crane.
    wall = 2.0 + 0.4 * min(level - 1, 3)
    parts = [box("Base", 0, 0, 0, w, 0.2, d, STONE), box("Walls", 0, 0.2, 0.3, w - 0.6, wall, d - 0.8, SHOP_WALL)]
    top = 0.2 + wall
    parts += gable_roof("Roof", top, w - 0.6, d - 0.8, SHOP_ROOF, gable=SHOP_WALL, z=0.3)
    front = 0.3 - (d - 0.8) / 2
    parts += door("Door", -0.7, 0.2, front, 1.1, 1.5, "#4A3222")
    parts += [cyl("Gear", 0.9, top - 0.9, front - 0.08, 1.0, 0.12, METAL, rot=(90, 0, 0)),
              cyl("GearHub", 0.9, top - 0.9, front - 0.16, 0.35, 0.12, SHOP_ROOF, rot=(90, 0, 0))]
    for i in range(6):
        a = i * 60
        parts.append(box("Tooth%d" % i, 0.9 + 0.55 * math.cos(math.radians(a)), top - 0.9 - 0.1 + 0.55 * math.sin(math.radians(a)),
                         front - 0.1, 0.2, 0.2, 0.1, METAL, rot=(0, 0, a)))
    if level >= 2:
        parts += [box("AnvilBase", -w / 2 + 0.4, 0.2, front - 0.3, 0.35, 0.4, 0.3, STONE_DARK),
                  box("Anvil", -w / 2 + 0.4, 0.6, front - 0.3, 0.6, 0.2, 0.3, "#4A4F55")]
    if level >= 3:
        parts += [box("Chimney", -(w - 0.6) / 4, top - 0.2, 0.8, 0.45, (w - 0.6) / 2 + 0.9, 0.45, STONE_DARK),
                  ball("Smoke0", -(w - 0.6) / 4, top + (w - 0.6) / 2 + 0.95, 0.8, 0.5, "#D8D8D8"),
                  ball("Smoke1", -(w - 0.6) / 4 + 0.2, top + (w - 0.6) / 2 + 1.35, 0.8, 0.35, "#E6E6E6")]
    if level >= 4:
        parts += [cyl("Gear2", w / 2 - 0.25, 0.9, 0.2, 0.8, 0.1, STATUE_GOLD, rot=(0, 0, 90)),
                  box("Crane", w / 2 - 0.25, 0.2, d / 2 - 0.4, 0.15, top + 1.2, 0.15, BEAM),
                  box("CraneArm", w / 2 - 0.85, top + 1.2, d / 2 - 0.4, 1.4, 0.12, 0.12, BEAM)]
    return parts


def shelter(currency, level):
    w, d = FOOT["Shelter"]
    color = CURRENCY[currency]
    if level == 0:
        return site(w, d, (color, "#E38B2C"))
    # A hut roofed in the currency's colour with the survivors' orange door; each level adds a
    # storey part, a lamp, a bunk annex, a water barrel and a bigger hoard of the currency in front.
    wall = 1.6 + 0.35 * min(level - 1, 3)
    bw = 3.0 + 0.2 * min(level - 1, 3)
    parts = [box("Base", 0, 0, 0, w, 0.15, d, PLANK_DARK),
             box("Walls", -0.3, 0.15, 0.35, bw, wall, 2.6, PLANK)]
    top = 0.15 + wall
    parts += gable_roof("Roof", top, bw, 2.6, color, gable=PLANK, z=0.35, x=-0.3)
    front = 0.35 - 1.3
    parts += door("Door", -0.3, 0.15, front, 0.8, 1.25, "#E38B2C")
    parts += window("Win", -0.3 - bw / 2 + 0.5, 0.8, front, 0.4)
    parts += blocks("Hoard", w / 2 - 0.6, 0.15, -d / 2 + 0.5, color, 1 + (level >= 3), 2, min(level, 3))
    if level >= 2:
        parts += [cyl("LampPost", w / 2 - 0.25, 0.15, d / 2 - 0.3, 0.1, 2.0, BEAM),
                  ball("Lamp", w / 2 - 0.25, 2.25, d / 2 - 0.3, 0.3, "#FFE27A")]
    if level >= 3:
        parts += [box("Annex", w / 2 - 0.55, 0.15, 0.7, 1.0, 1.2, 1.6, PLANK_DARK),
                  box("AnnexRoof", w / 2 - 0.55, 1.35, 0.7, 1.2, 0.14, 1.8, color)]
    if level >= 4:
        parts += [cyl("Barrel", -w / 2 + 0.3, 0.15, -d / 2 + 0.4, 0.5, 0.7, "#4A7FA6"),
                  ] + flag("Flag", -w / 2 + 0.2, 0.15, d / 2 - 0.2, 3.2, color)
    return parts


def statue(level):
    w, d = FOOT["Statue"]
    if level == 0:
        return site(w, d, (STATUE_GOLD, WHITE)) + [
            box("Plinth", 0, 0.12, 0.4, 1.6, 0.8, 1.6, STONE)]
    # The golden salvager on a stepped plinth, raising its pan.
    g = STATUE_GOLD
    return [
        box("Step0", 0, 0, 0, w, 0.3, d, STONE), box("Step1", 0, 0.3, 0, w - 0.8, 0.3, d - 0.8, STONE_DARK),
        box("Plinth", 0, 0.6, 0, 1.8, 1.2, 1.8, STONE),
        box("LegL", -0.3, 1.8, 0, 0.45, 1.1, 0.5, g), box("LegR", 0.3, 1.8, 0, 0.45, 1.1, 0.5, g),
        box("Body", 0, 2.9, 0, 1.3, 1.2, 0.75, g),
        ball("Head", 0, 4.55, 0, 0.95, g),
        part("ArmL", "capsule", (-0.85, 3.3, 0), (0.32, 0.55, 0.32), rotation=(0, 0, -15), color=g),
        part("ArmR", "capsule", (0.85, 4.1, 0), (0.32, 0.55, 0.32), rotation=(0, 0, 30), color=g),
        cyl("Pan", 1.25, 4.95, 0, 0.9, 0.12, g, rot=(0, 0, 30)),
        ball("Star", 0, 5.25, 0, 0.35, "#FFF3B0"),
    ]


def building_models():
    models = {}
    for level in range(6):
        models["HomeBase_%d" % level] = home_base(level)
    for level in range(5):
        models["UpgradeShop_%d" % level] = upgrade_shop(level)
    for currency in CURRENCY:
        for level in range(2):
            models["Trader%s_%d" % (currency, level)] = trader(currency, level)
        for level in range(5):
            models["Shelter%s_%d" % (currency, level)] = shelter(currency, level)
    for level in range(2):
        models["Statue_%d" % level] = statue(level)
    return models


# ---- the world: island grounds, bridges, props

SAND = "#E9D49A"
SAND_WET = "#D6BC7C"
GRASS = "#8CC665"
GRASS_DARK = "#74B052"


def island(radius, patches):
    # A round island: a sandy disc with its top at y 0, a darker wet rim, and a lawn; the scene's
    # navigation ground is a disc a little inside the sand.
    parts = [cyl("Rim", 0, -0.9, 0, 2 * radius + 1.2, 0.9, SAND_WET),
             cyl("Sand", 0, -0.6, 0, 2 * radius, 0.6, SAND),
             cyl("Lawn", 0, 0.0, 0, 2 * radius - 4.0, 0.02, GRASS)]
    for i, (x, z, s) in enumerate(patches):
        parts.append(cyl("Patch%d" % i, x, 0.0, z, s, 0.03, GRASS_DARK))
    return parts


def bridge(length, width):
    # A plank bridge along z, its deck at y 0, with rails and end posts; the ends rest on the sand.
    parts = [box("Stringer0", -width / 2 + 0.15, -0.3, 0, 0.2, 0.25, length, BEAM),
             box("Stringer1", width / 2 - 0.15, -0.3, 0, 0.2, 0.25, length, BEAM)]
    n = int(length / 0.5)
    for i in range(n):
        z = -length / 2 + (i + 0.5) * length / n
        parts.append(box("Plank%d" % i, 0, -0.06, z, width, 0.08, length / n - 0.06, PLANK if i % 2 else PLANK_DARK))
    for side, x in (("L", -width / 2 - 0.05), ("R", width / 2 + 0.05)):
        parts.append(box("Rail" + side, x, 0.8, 0, 0.1, 0.1, length, BEAM))
        for i in range(5):
            z = -length / 2 + 0.3 + i * (length - 0.6) / 4
            parts.append(box("Post%s%d" % (side, i), x, -0.3, z, 0.14, 1.2, 0.14, BEAM))
    for i, z in enumerate((-length / 2 + 2.2, length / 2 - 2.2)):
        parts.append(cyl("Pile%d" % i, -width / 2 - 0.05, -1.6, z, 0.3, 1.4, PLANK_DARK))
        parts.append(cyl("Pile%db" % i, width / 2 + 0.05, -1.6, z, 0.3, 1.4, PLANK_DARK))
    return parts


def palm():
    trunk = [part("Trunk%d" % i, "cylinder", (0.08 * i, 0.35 + 0.7 * i, 0), (0.32 - 0.03 * i, 0.36, 0.32 - 0.03 * i),
                  rotation=(0, 0, -4 * i), color="#8A6238" if i % 2 else "#9C7446") for i in range(5)]
    leaves = []
    for i in range(6):
        a = math.radians(i * 60)
        leaves.append(part("Leaf%d" % i, "sphere", (0.4 + 0.9 * math.cos(a), 3.55, 0.9 * math.sin(a)), (1.8, 0.22, 0.6),
                           rotation=(0, -i * 60, -15), color="#3F9B45" if i % 2 else "#4DAF50"))
    return trunk + leaves + [ball("Coconuts", 0.4, 3.35, 0, 0.45, "#6B4A2B")]


def pine():
    return [cyl("Trunk", 0, 0, 0, 0.35, 1.0, "#7A5230"),
            cone("Low", 0, 0.7, 0, 2.2, 1.6, "#2F7D3A"),
            cone("Mid", 0, 1.6, 0, 1.7, 1.4, "#38904A"),
            cone("Top", 0, 2.4, 0, 1.1, 1.2, "#45A357")]


def bush():
    return [ball("A", 0, 0.35, 0, 1.1, "#5DAA4A", 0.8), ball("B", 0.45, 0.3, 0.2, 0.8, "#4C9A3E", 0.6),
            ball("C", -0.4, 0.28, -0.15, 0.7, "#6AB855", 0.55)]


def rock():
    return [ball("Big", 0, 0.35, 0, 1.6, "#8E8E86", 1.0), ball("Top", 0.2, 0.75, 0.1, 0.9, "#A3A39B", 0.6),
            ball("Side", -0.7, 0.2, 0.3, 0.7, "#7D7D76", 0.45)]


def fence(length):
    parts = [box("RailLow", 0, 0.35, 0, length, 0.1, 0.08, PLANK), box("RailHigh", 0, 0.75, 0, length, 0.1, 0.08, PLANK)]
    n = int(length / 1.0) + 1
    for i in range(n):
        parts.append(box("Post%d" % i, -length / 2 + i * length / (n - 1), 0, 0, 0.14, 1.0, 0.14, BEAM))
    return parts


def crates():
    return [box("A", 0, 0, 0, 0.8, 0.8, 0.8, PLANK_DARK), box("B", 0.85, 0, 0.1, 0.7, 0.7, 0.7, PLANK),
            box("C", 0.3, 0.8, 0.05, 0.6, 0.6, 0.6, PLANK), cyl("Barrel", -0.8, 0, 0.3, 0.6, 0.9, "#4A7FA6")]


def tut_arrow():
    # The tutorial marker over a construction site: a golden arrow pointing down.
    return [cyl("Shaft", 0, 0.5, 0, 0.3, 0.8, STATUE_GOLD),
            part("Head", "cone", (0, 0.3, 0), (0.75, 0.6, 0.75), rotation=(180, 0, 0), color=STATUE_GOLD)]


def world_models():
    return {
        "TutArrow": tut_arrow(),
        "Island": island(14.0, [(-6, 5, 4), (7, -4, 3), (3, 8, 2.5)]),
        "IslandB": island(14.0, [(6, 6, 3.5), (-7, -3, 4), (-2, 9, 2)]),
        "Bridge": bridge(14.0, 2.6),
        "Palm": palm(),
        "Pine": pine(),
        "Bush": bush(),
        "Rock": rock(),
        "Fence": fence(4.0),
        "Crates": crates(),
    }


def main():
    write = runpy.run_path(os.path.join(HERE, "make-models.py"))["write"]
    data = os.path.join(HERE, "..", "data", "models")
    for name, parts in building_models().items():
        write(os.path.join(data, "buildings"), name, parts, "tools/make-building-models.py")
    for name, parts in world_models().items():
        write(os.path.join(data, "world"), name, parts, "tools/make-building-models.py")


if __name__ == "__main__":
    main()
