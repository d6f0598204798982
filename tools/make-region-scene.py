#!/usr/bin/env python3
"""Writes the first region: the scene data/scenes/Region_1.json and the building prefabs of
data/prefabs/buildings/.

The layout lives here so that footprints, trigger boxes and obstacles follow the building models of
tools/make-building-models.py (their FOOT table). Five round islands form a ring joined by plank
bridges; island N opens at home-base level N, and the bridge that leads onto an island is part of
that island, so it appears (and becomes walkable) with it. See docs/region-1.md.

Standard library only, no randomness: byte-identical on every run.

    python3 tools/make-region-scene.py
"""

import json
import os
import runpy

HERE = os.path.dirname(os.path.abspath(__file__))
MODELS = runpy.run_path(os.path.join(HERE, "make-building-models.py"))
FOOT = MODELS["FOOT"]
TOOL = "tools/make-region-scene.py"

ISLAND_RADIUS = 14.0   # the sand of models/world/Island.json
WALK_RADIUS = 12.8     # the navigation ground: the sand a little in from the water's edge
BRIDGE_LENGTH = 14.0   # models/world/Bridge.json
BRIDGE_WIDTH = 2.2     # walkable width, inside the rails

# ---- buildings: kind, prefab, model stem, number of distinct looks

def looks(stem, count):
    return ["%s_%d" % (stem, i) for i in range(count)]


BUILDINGS = {
    "HomeBase": {"kind": "MainBuilding", "foot": "HomeBase", "looks": looks("HomeBase", 6)},
    "UpgradeShop": {"kind": "UpgradeShopBuilding", "foot": "UpgradeShop", "looks": looks("UpgradeShop", 5)},
    "Statue": {"kind": "StatueBuilding", "foot": "Statue", "looks": looks("Statue", 2)},
}
for _name in ("Brick", "Silver", "Gold"):
    BUILDINGS["Trader" + _name] = {"kind": "ExchangeBuilding", "foot": "Trader", "currency": _name.upper(),
                                   "looks": looks("Trader" + _name, 2)}
    BUILDINGS["Shelter" + _name] = {"kind": "ShelterBuilding", "foot": "Shelter", "currency": _name.upper(),
                                    "looks": looks("Shelter" + _name, 5)}

# The drops' tints (data/tables/ItemDropMeshData.json) and item models, for the currency sign over a
# built shelter.
CURRENCY_SIGN = {"BRICK": ("models/items/Brick.json", "#C4532F"), "SILVER": ("models/items/Silver.json", "#C9D3DC"),
                 "GOLD": ("models/items/Gold.json", "#E59A0B")}


def r(v):
    return [round(x, 4) for x in v]


def model_object(name, model, pos, scale=None, color=None, oid=None, active=True):
    renderer = {"type": "MeshRenderer"}
    if color:
        renderer["fields"] = {"material": {"baseColor": color}}
    entry = {"name": name}
    if oid:
        entry["id"] = oid
    if not active:
        entry["active"] = False
    entry["transform"] = {"position": r(pos)}
    if scale:
        entry["transform"]["scale"] = scale
    entry["components"] = [{"type": "MeshFilter", "fields": {"model": model}}, renderer]
    return entry


def building_prefab(name, info):
    w, d = FOOT[info["foot"]]
    kind = info["kind"]
    fields = {"listMeshPerlevel": ["models/buildings/%s.json" % look for look in info["looks"]],
              "_meshFilter": {"ref": "mesh"}}
    components = []
    children = [
        {"name": "Mesh", "id": "mesh", "components": [
            {"type": "MeshFilter", "fields": {"model": "models/buildings/%s.json" % info["looks"][0]}},
            {"type": "MeshRenderer", "id": "renderer"}]},
        {"name": "Trigger", "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1, 0], "size": r([w + 2.6, 2, d + 2.6])}},
            {"type": "TriggerArea", "fields": {
                "centerLock": [0, 1, 0], "sizeLock": r([w + 2.6, 2, d + 2.6]),
                "centerUnlock": [0, 1, -0.4], "sizeUnlock": r([w + 2.2, 2, d + 3.0])}}]},
    ]
    # The tutorial marker over a construction site: a golden arrow pointing down at it.
    tut = model_object("TutMarker", "models/world/TutArrow.json", (0, 3.6, 0), oid="tut")
    front = -d / 2 - 1.4
    if kind == "MainBuilding":
        fields.update({"reaspawnPos": {"ref": "respawn"}, "objectTut": {"ref": "tut"}, "objHealthFx": {"ref": "heal"}})
        # The heal station by the door heals the salvager standing at the built home base.
        components.append({"type": "HealingMachine", "fields": {"healInterval": 1, "healAmount": 20}})
        children += [tut, {"name": "RespawnPoint", "id": "respawn", "transform": {"position": r((0, 0, front - 0.6))}},
                     model_object("HealStation", "models/characters/HealingMachine.json", (w / 2 - 0.2, 0, -d / 2 - 0.5),
                                  oid="heal", active=False)]
    elif kind == "ShelterBuilding":
        model, color = CURRENCY_SIGN[info["currency"]]
        fields.update({"typeCurrencyMiner": info["currency"], "spawnPos": {"ref": "spawn"},
                       "_healingMachine": {"ref": "healer"}, "currencyObjets": {"ref": "sign"}, "objTut": {"ref": "tut"}})
        children += [tut, {"name": "SpawnPoint", "id": "spawn", "transform": {"position": r((0, 0, front))}},
                     {"name": "Healer", "components": [
                         {"type": "HealingMachine", "id": "healer", "fields": {"healInterval": 1, "healAmount": 20}}]},
                     model_object("CurrencySign", model, (-0.3, 5.3, 0.35), scale=[2.2, 2.2, 2.2], color=color,
                                  oid="sign", active=False)]
    elif kind == "ExchangeBuilding":
        fields.update({"typeFrom": info["currency"], "typeTo": "COIN", "objTut": {"ref": "tut"}})
        children.append(tut)
    elif kind == "StatueBuilding":
        fields.update({"materialUnlocked": {"name": "Gold", "baseColor": "#FFF2C0"}, "_meshRenderer": {"ref": "renderer"}})
    return {
        "name": name,
        "components": [{"type": kind, "fields": fields}] + components + [
            # Agents walk round the footprint; the trigger boxes reach past it so the salvager's
            # centre (kept half a unit off the obstacle) gets inside them.
            {"type": "NavObstacle", "fields": {"center": [0, 1, 0], "size": r([w, 2, d])}}],
        "children": children,
    }


def requirement_label(slots=4):
    # The label over a construction site (pool REQUIREMENT): a small world-space board tilted to
    # face the game camera (1 unit is 125 canvas units), one slot per cost currency with its icon
    # and what is still missing; the panel fits the slots that are shown.
    def slot(i):
        return {"name": "Slot%d" % i, "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [250, 130]}},
            {"type": "SimpleCurrencyShow", "id": "slot%d" % i, "fields": {
                "_avatarData": "tables/CurrencyAvatarData.json", "imgShow": {"ref": "icon%d" % i},
                "_txtShow": {"ref": "text%d" % i}}}],
            "children": [
                {"name": "Icon", "components": [
                    {"type": "RectTransform", "fields": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                                                         "sizeDelta": [128, 128]}},
                    {"type": "Image", "id": "icon%d" % i, "fields": {"sprite": "icon_brick", "raycastTarget": False}}]},
                {"name": "Amount", "components": [
                    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-135, 0],
                                                         "anchoredPosition": [67, 0]}},
                    {"type": "Text", "id": "text%d" % i, "fields": {
                        "text": "0", "fontSize": 72, "bold": True, "color": "#3A2A1A", "alignment": "MiddleLeft",
                        "horizontalOverflow": "Overflow", "raycastTarget": False}}]}]}
    return {
        "name": "RequirementLabel",
        "components": [{"type": "Canvas_Requirement", "fields": {
            "listAllCurrency": [{"ref": "slot%d" % i} for i in range(slots)]}}],
        "children": [{
            "name": "Board", "transform": {"position": [0, 0.6, 0], "rotation": [45, 0, 0], "scale": 0.008},
            "components": [
                {"type": "RectTransform", "fields": {"sizeDelta": [300, 150]}},
                {"type": "Canvas", "fields": {"renderMode": "WorldSpace", "sortingOrder": 3}},
                {"type": "Image", "fields": {"sprite": "panel", "type": "Sliced", "color": "#FFF6E0E6",
                                             "raycastTarget": False}},
                {"type": "HorizontalLayoutGroup", "fields": {
                    "padding": {"left": 24, "right": 30, "top": 10, "bottom": 10}, "spacing": 26,
                    "childAlignment": "MiddleCenter", "childControlWidth": False, "childControlHeight": False,
                    "childForceExpandWidth": False, "childForceExpandHeight": False}},
                {"type": "ContentSizeFitter", "fields": {"horizontalFit": "PreferredSize"}}],
            "children": [slot(i) for i in range(slots)]}],
    }


# ---- islands: centre, ground model, the bridge that leads onto it (local), buildings, spawners,
# boss points and props (all local to the island's centre)

def spawner(prefab, x, z):
    return {"prefab": prefab, "x": x, "z": z}


BRICK = "prefabs/characters/SpawnerBrick.json"
SILVER = "prefabs/characters/SpawnerSilver.json"
GOLD = "prefabs/characters/SpawnerGold.json"

HOME_LEVEL = lambda level: [{"id": 1, "level": level}]

ISLANDS = [
    {   # island 0: the beach the salvager wakes up on; the home base, later the brick shelter
        "center": (0, 0),
        "loot": [("BRICK", 1)], "boss_prefab": "prefabs/characters/BigBossBrick.json", "zombieHealth": 2, "ground": "Island", "bridge": None,
        "buildings": [
            ("HomeBase", 1, (0, 6), 0, []),
            ("ShelterBrick", 6, (-8, 1), 0, HOME_LEVEL(1)),
        ],
        "spawners": [spawner(BRICK, 4, -5), spawner(BRICK, 8, -2), spawner(BRICK, 9, 3), spawner(BRICK, -5, -8), spawner(BRICK, 1, -10),
                     spawner(BRICK, -9, -8), spawner(BRICK, 8, 8)],
        "boss": [(5, -8), (-5, 9)],
        "props": [("Palm", -10, 7, 0), ("Palm", 10, -7, 40), ("Palm", 11, 6, 80), ("Rock", -11, -3, 30),
                  ("Bush", -3, -12, 0), ("Bush", 4, 12, 60), ("Crates", 5, 4, 20), ("Fence", 8, -10, 40),
                  ("Pine", -7, 10, 0), ("Bush", -11, 2, 30), ("Bush", 11, -2, 0), ("Palm", -2, -12, 150)],
    },
    {   # island 1 (home base 1): the brick trader and the upgrade shop, richer brick zombies
        "center": (36, 0),
        "loot": [("BRICK", 2)], "boss_prefab": "prefabs/characters/BigBossBrick.json", "zombieHealth": 3, "ground": "IslandB", "bridge": (-18, 0, 90),
        "buildings": [
            ("TraderBrick", 2, (-3.5, 6), 0, HOME_LEVEL(1)),
            ("UpgradeShop", 3, (3.5, 6), 0, HOME_LEVEL(1)),
        ],
        "spawners": [spawner(BRICK, -6, -5), spawner(BRICK, 0, -8), spawner(BRICK, 6, -4), spawner(BRICK, 10, -2),
                     spawner(BRICK, -9, -3), spawner(BRICK, 2, -2)],
        "boss": [(0, -6), (6, 0)],
        "props": [("Palm", 10, -6, 10), ("Palm", -8, 9, 70), ("Pine", 9, 9, 0), ("Rock", 11, 3, 0),
                  ("Bush", -11, -4, 0), ("Crates", -6, 10, 90), ("Fence", 3, -12, 0),
                  ("Bush", 6, -10, 0), ("Palm", -6, -11, 60)],
    },
    {   # island 2 (home base 2): silver
        "center": (36, 36),
        "loot": [("SILVER", 2), ("BRICK", 3)], "boss_prefab": "prefabs/characters/BigBoss.json", "zombieHealth": 3, "ground": "Island", "bridge": (0, -18, 0),
        "buildings": [
            ("TraderSilver", 4, (-4, 5), 0, HOME_LEVEL(2)),
            ("ShelterSilver", 7, (4, 5), 0, HOME_LEVEL(2)),
        ],
        "spawners": [spawner(SILVER, -7, -3), spawner(SILVER, -3, -8), spawner(SILVER, 5, -7), spawner(SILVER, 9, -4),
                     spawner(BRICK, -9, -3), spawner(SILVER, 1, -2)],
        "boss": [(0, -5), (-6, 0)],
        "props": [("Pine", -10, 7, 0), ("Pine", -8, 9, 0), ("Rock", 10, 6, 50), ("Rock", -11, -5, 10),
                  ("Palm", 6, 11, 20), ("Bush", 11, -6, 0), ("Crates", -1, 10, 0),
                  ("Bush", -6, -11, 0), ("Palm", 8, -9, 100)],
    },
    {   # island 3 (home base 3): gold
        "center": (0, 36),
        "loot": [("GOLD", 2), ("SILVER", 3)], "boss_prefab": "prefabs/characters/BigBossGold.json", "zombieHealth": 4, "ground": "IslandB", "bridge": (18, 0, 90),
        "buildings": [
            ("TraderGold", 5, (-4, 5), 0, HOME_LEVEL(3)),
            ("ShelterGold", 8, (4, 6), 0, HOME_LEVEL(3)),
        ],
        "spawners": [spawner(GOLD, -6, -4), spawner(GOLD, -1, -8), spawner(GOLD, 5, -6), spawner(GOLD, -9, -2),
                     spawner(SILVER, 9, -3), spawner(GOLD, 0, -2)],
        "boss": [(-4, -6), (3, -2)],
        "props": [("Palm", -10, -7, 0), ("Palm", -9, 8, 50), ("Rock", 3, 11, 0), ("Pine", 10, 8, 0),
                  ("Bush", -3, 12, 0), ("Fence", -1, -12, 0), ("Crates", 10, -6, 30),
                  ("Bush", 7, -10, 0), ("Pine", -6, -10, 0)],
    },
    {   # island 4 (home base 4): the golden statue, every currency
        "center": (-36, 36),
        "loot": [("BRICK", 4), ("SILVER", 3), ("GOLD", 3)], "boss_prefab": "prefabs/characters/BigBossGold.json", "zombieHealth": 5, "ground": "Island", "bridge": (18, 0, 90),
        "buildings": [
            ("Statue", 13, (0, 4), 0, HOME_LEVEL(4)),
        ],
        "spawners": [spawner(GOLD, -6, -5), spawner(SILVER, 0, -8), spawner(BRICK, 6, -5), spawner(GOLD, -9, 2),
                     spawner(SILVER, 8, 3), spawner(BRICK, -8, 8)],
        "boss": [(0, -4), (-5, 4)],
        "props": [("Palm", -10, -8, 0), ("Palm", 9, 9, 30), ("Pine", -10, 7, 0), ("Rock", 11, -4, 0),
                  ("Fence", -4.5, 4, 90), ("Fence", 4.5, 4, 90), ("Bush", 3, 11, 0),
                  ("Bush", -3, -11, 0), ("Palm", 5, -11, 40)],
    },
]


def mesh_child(name, model, pos, yaw=0, cast=True):
    renderer = {"type": "MeshRenderer"}
    if not cast:
        renderer["fields"] = {"castShadows": False}
    entry = {"name": name, "transform": {"position": r(pos)}, "components": [
        {"type": "MeshFilter", "fields": {"model": "models/world/%s.json" % model}}, renderer]}
    if yaw:
        entry["transform"]["rotation"] = [0, yaw, 0]
    return entry


def island_object(index, layout):
    cx, cz = layout["center"]
    children = [mesh_child("Ground", layout["ground"], (0, 0, 0), cast=False)]
    if layout["bridge"]:
        bx, bz, yaw = layout["bridge"]
        half = BRIDGE_LENGTH / 2
        children.append({
            "name": "Bridge", "transform": {"position": r((bx, 0, bz)), "rotation": [0, yaw, 0]},
            "components": [
                {"type": "MeshFilter", "fields": {"model": "models/world/Bridge.json"}}, {"type": "MeshRenderer"},
                {"type": "NavGround", "fields": {"shape": "Bridge", "start": [0, 0, -half], "end": [0, 0, half],
                                                  "width": BRIDGE_WIDTH}}]})
    for i, (model, x, z, yaw) in enumerate(layout["props"]):
        prop = mesh_child("%s (%d)" % (model, i), model, (x, 0, z), yaw)
        if model in ("Rock", "Crates"):
            prop["components"].append({"type": "NavObstacle", "fields": {"center": [0, 0.5, 0], "size": [1.8, 1, 1.4]}})
        elif model in ("Palm", "Pine"):
            prop["components"].append({"type": "NavObstacle", "fields": {"center": [0, 0.5, 0], "size": [0.5, 1, 0.5]}})
        children.append(prop)
    for i, s in enumerate(layout["spawners"]):
        children.append({"prefab": s["prefab"], "name": "Spawner (%d)" % i, "transform": {"position": r((s["x"], 0, s["z"]))},
                         "components": [{"type": "ResourceSpawner", "fields": {"zombieHealth": layout["zombieHealth"]}}]})
    for name, building_id, (x, z), yaw, requirement in layout["buildings"]:
        entry = {"prefab": "prefabs/buildings/%s.json" % name, "name": name,
                 "transform": {"position": r((x, 0, z))},
                 "components": [{"type": BUILDINGS[name]["kind"], "fields": {"id": building_id, "listRequirement": requirement}}]}
        if yaw:
            entry["transform"]["rotation"] = [0, yaw, 0]
        children.append(entry)
    return {
        "name": "Island %d" % index,
        "id": "island%d" % index,
        "transform": {"position": r((cx, 0, cz))},
        "components": [
            {"type": "IslandManager", "fields": {
                "baseResourceQuantity": {"allCostToUpgrade": [{"type": t, "quantity": q} for t, q in layout["loot"]]},
                # World positions where the big boss may appear.
                "allSpawnPosAvailable": [r((cx + x, 0, cz + z)) for x, z in layout["boss"]],
                "isAllowDropBooster": True}},
            {"type": "NavGround", "fields": {"shape": "Disc", "radius": WALK_RADIUS}},
            {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1.5, 0],
                                               "size": r([2 * ISLAND_RADIUS, 3, 2 * ISLAND_RADIUS])}},
        ],
        "children": children,
    }


def scene():
    objects = [
        {"name": "Region", "components": [
            {"type": "RegionManager", "fields": {
                "listIslandManager": [{"ref": "island%d" % i} for i in range(len(ISLANDS))],
                "_regionData": "tables/Region_1.json", "startPoint": {"ref": "start"},
                "_itemDropMeshData": "tables/ItemDropMeshData.json",
                # The boss carries a currency its island drops, so its drops have a base quantity.
                "bigboysByIsland": [layout["boss_prefab"] for layout in ISLANDS]}}],
         "children": [
             {"name": "StartPoint", "id": "start", "transform": {"position": [0, 0, -1]}},
             # The boss comes about every three and a half minutes once the home base is at level 2;
             # its treasure and its blows grow with the island it appears on.
             {"name": "BigBossSpawner", "components": [{"type": "BigBossSpawnManager", "fields": {
                 "delayTimeToShow": 210, "amountCoinsPerMap": [60, 100, 160, 250, 400],
                 "allBigBoyDamageStats": ["weapons/BigBossFist_%d.json" % i for i in (0, 0, 1, 1, 2)]}}]}]},
        {"name": "Sea", "transform": {"position": [0, -0.7, 18], "scale": [40, 1, 40]}, "components": [
            {"type": "MeshFilter", "fields": {"primitive": "plane"}},
            {"type": "MeshRenderer", "fields": {"castShadows": False, "material": {"baseColor": "#3E8FC9"}}}]},
    ]
    for i, layout in enumerate(ISLANDS):
        objects.append(island_object(i, layout))
    return {"objects": objects}


HEADER = """// Generated by %s; do not edit (change the tool and run it again).
// The first region: five islands in a ring joined by bridges, opened one by one by the home base;
// each island with its ground, trigger, spawners, big-boss points and buildings. docs/region-1.md.
"""


def dump(value, indent=0):
    # JSON with every value that fits on one line written on one line, the rest broken up.
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) + indent <= 110 or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = ["%s%s: %s" % (pad, json.dumps(k), dump(v, indent + 2)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dump(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write(path, value, header):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(header)
        f.write(dump(value))
        f.write("\n")


def main():
    data = os.path.join(HERE, "..", "data")
    for name, info in BUILDINGS.items():
        write(os.path.join(data, "prefabs", "buildings", name + ".json"), building_prefab(name, info),
              "// Generated by %s; do not edit. A building of the region and its looks per level.\n" % TOOL)
    write(os.path.join(data, "prefabs", "buildings", "RequirementLabel.json"), requirement_label(),
          "// Generated by %s; do not edit. The requirement label of construction sites (pool REQUIREMENT).\n" % TOOL)
    write(os.path.join(data, "scenes", "Region_1.json"), scene(), HEADER % TOOL)


if __name__ == "__main__":
    main()
