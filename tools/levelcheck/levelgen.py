#!/usr/bin/env python3
"""Writes the shipped levels' Tiled maps from their layouts, tools/levels/world<W>/level<NN>.py.

A layout is drawn with a small builder in world units (1 tile = 1 unit, y up, the map's
bottom-left corner at 0,0): solid cells, and things placed by the cell they stand in. This
script turns it into a Tiled JSON map: the "Ground" tile layer with every cell given the tile
that fits its neighbours, an "Objects" layer of prefab objects (positions and per-copy fields
such as walk bounds and flag bands worked out from the ground), a "Scenery" layer and the map
properties for camera bounds and the start point. The result opens and saves in Tiled like any
hand-made map.

    python3 tools/levelcheck/levelgen.py            # writes assets/levels/Level*.tmj
    python3 tools/levelcheck/levelgen.py --preview  # also prints each layout as text
    python3 tools/levelcheck/levelgen.py --check    # writes nothing; fails when a shipped map
                                                    # differs from what its layout writes

The layouts are the levels' source: a map edited in Tiled is overwritten by the next run, and the
check (run by the tests) fails while a shipped map and its layout disagree.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
TILESET = os.path.join(ROOT, "assets", "art", "tiles", "ground.tsj")
TILE_PX = 64
VIEW_HALF_WIDTH = 5 * 16 / 9   # half the view at the widest zoom on a 16:9 screen
VIEW_HALF_HEIGHT = 5

# Solid materials: the tile-name prefix in the tileset.
GROUND, STONE = "ground", "stone"
# The physics layer of the level's side borders: solid like ground, but not ground to the hero's
# probes, so he cannot cling to a border and climb out over it.
BORDER_LAYER = 15


def tile_ids():
    with open(TILESET) as f:
        ts = json.load(f)
    out = {}
    for t in ts["tiles"]:
        for p in t.get("properties", []):
            if p["name"] == "name":
                out[p["value"]] = t["id"]
    return out


class Layout:
    """A level being drawn. Cells are (x, y) with y up; things stand in a cell."""

    def __init__(self, name, width, height):
        self.name = name
        self.width = width
        self.height = height
        self.cells = {}          # (x, y) -> material
        self.border_cells = set()  # cells of the side borders (own tile layer, not clingable)
        self.things = []         # dicts: kind, x, y (cell), extra fields
        self.scenery = []        # (sprite, world x, world y, order)
        self.start = None
        self.props = {}

    # --- ground ---------------------------------------------------------------------------
    def solid(self, x0, x1, y0, y1, material=GROUND):
        """Fills cells x0 <= x < x1, y0 <= y < y1."""
        for x in range(x0, x1):
            for y in range(y0, y1):
                self.cells[(x, y)] = material

    def ground(self, x0, x1, top, material=GROUND):
        """A stretch of ground from the bottom of the map up to height top."""
        self.solid(x0, x1, 0, top, material)

    def platform(self, x0, x1, top, material=GROUND, thick=1):
        self.solid(x0, x1, top - thick, top, material)

    def border(self, x0, x1, material=STONE):
        """A side border: full-height columns the hero cannot climb."""
        self.solid(x0, x1, 0, self.height, material)
        for x in range(x0, x1):
            for y in range(self.height):
                self.border_cells.add((x, y))

    def clear(self, x0, x1, y0, y1):
        for x in range(x0, x1):
            for y in range(y0, y1):
                self.cells.pop((x, y), None)

    def is_solid(self, x, y):
        if y < 0:
            return True
        return (x, y) in self.cells

    def top_at(self, x, below=None):
        """Height of the highest solid surface in column x (below a height, if given)."""
        y = (below if below is not None else self.height) - 1
        while y >= 0 and not self.is_solid(x, y):
            y -= 1
        while y >= 0 and self.is_solid(x, y) and below is None and self.is_solid(x, y + 1):
            y += 1
        return y + 1

    def surface(self, x, y):
        """The height the feet rest on when standing in cell (x, y) or falling from it."""
        while y > 0 and not self.is_solid(x, y - 1):
            y -= 1
        return y

    # --- things -----------------------------------------------------------------------------
    def put(self, kind, x, y, **fields):
        self.things.append(dict(kind=kind, x=x, y=y, **fields))

    def coins(self, x0, x1, y, step=1):
        for x in range(x0, x1, step):
            self.put("Coin", x, y)

    def coin_arc(self, x0, x1, base, rise):
        """Coins over a jump: a parabola from base at both ends up to base + rise."""
        n = x1 - x0
        for i, x in enumerate(range(x0, x1)):
            t = (i + 0.5) / n
            self.things.append(dict(kind="Coin", x=x, y=base, fy=base + 0.5 + rise * 4 * t * (1 - t)))

    def spikes(self, x0, x1, y=0):
        for x in range(x0, x1):
            self.put("Spikes", x, y)

    def deco(self, sprite, x, y, order=1, kind="Scenery"):
        """Scenery behind the play; kind FarScenery slides by slower than the level, Cloud drifts."""
        self.scenery.append((sprite, x, y, order, kind))


# --- map writing --------------------------------------------------------------------------------
def tile_name(L, x, y):
    m = L.cells[(x, y)]

    def s(dx, dy):
        # Outside the map left, right and below counts as solid, so borders read as cut.
        nx, ny = x + dx, y + dy
        if ny < 0 or nx < 0 or nx >= L.width:
            return True
        return L.cells.get((nx, ny)) == m

    up, down, left, right = s(0, 1), s(0, -1), s(-1, 0), s(1, 0)
    if not up:
        if not down:
            if left and right:
                return m + "_platform_mid"
            if right:
                return m + "_platform_left"
            if left:
                return m + "_platform_right"
            return m + "_single"
        if not left and not right:
            return m + "_pillar_top"
        if not left:
            return m + "_top_left"
        if not right:
            return m + "_top_right"
        return m + "_top"
    if not down:
        if not left and not right:
            return m + "_pillar_bottom"
        if not left:
            return m + "_bottom_left"
        if not right:
            return m + "_bottom_right"
        return m + "_bottom"
    if not left and not right:
        return m + "_pillar_mid"
    if not left:
        return m + "_left"
    if not right:
        return m + "_right"
    if not s(-1, 1):
        return m + "_inner_top_left"
    if not s(1, 1):
        return m + "_inner_top_right"
    if not s(-1, -1):
        return m + "_inner_bottom_left"
    if not s(1, -1):
        return m + "_inner_bottom_right"
    return m + "_mid"


def prop(name, value):
    if isinstance(value, bool):
        t = "bool"
    elif isinstance(value, int):
        t = "int"
    elif isinstance(value, float):
        t = "float"
    elif isinstance(value, dict) and "object" in value:
        return {"name": name, "type": "object", "value": value["object"]}
    else:
        t = "string"
    return {"name": name, "type": t, "value": value}


def walk_bounds(L, x, y, margin):
    """World x range a walker standing in cell (x, y) may use: its stretch of floor, cut at
    walls and drops."""
    def ok(cx):
        return 0 <= cx < L.width and not L.is_solid(cx, y) and L.is_solid(cx, y - 1)
    a = x
    while ok(a - 1):
        a -= 1
    b = x
    while ok(b + 1):
        b += 1
    return a + margin, b + 1 - margin


# Body heights of the things whose position is not their foot (see the prefabs).
CENTRED = {"Mushroom": 0.36, "BuleMushroom": 0.36, "Roller": 0.38, "Chicken": 0.36, "Monkey": 0.5}
FOOTED = {"Checkpoint", "Target", "Spikes", "Player", "Start", "Frog"}


def build(L):
    ids = tile_ids()
    data, border = [], []
    for row in range(L.height):
        y = L.height - 1 - row
        for x in range(L.width):
            gid = ids[tile_name(L, x, y)] + 1 if (x, y) in L.cells else 0
            on_border = (x, y) in L.border_cells
            data.append(0 if on_border else gid)
            border.append(gid if on_border else 0)

    objects = []
    next_id = [1]

    def obj(cls, wx, wy, name="", props=None, w=0, h=0):
        o = {"id": next_id[0], "name": name, "type": cls, "rotation": 0, "visible": True}
        if w and h:
            o.update(x=round((wx - w / 2) * TILE_PX, 3), y=round((L.height - wy - h / 2) * TILE_PX, 3),
                     width=w * TILE_PX, height=h * TILE_PX)
        else:
            o.update(x=round(wx * TILE_PX, 3), y=round((L.height - wy) * TILE_PX, 3), width=0, height=0, point=True)
        if props:
            o["properties"] = [prop(k, v) for k, v in props.items()]
        next_id[0] += 1
        objects.append(o)
        return o["id"]

    assert L.start, "a layout needs a start"
    sx, sy = L.start
    start_id = obj("", sx + 0.5, sy, name="Start")
    obj("Player", sx + 0.5, sy + 0.05)

    stars = 0
    for t in L.things:
        k, x, y = t["kind"], t["x"], t["y"]
        cx = x + 0.5
        if k == "DeathZone":
            # Over a bed of spikes: a touch ends the run as a fall off the map does.
            w = t["width"]
            obj("GameOverZone", x + w / 2, y + 0.25, props={"fitSize": True}, w=w, h=0.5)
            continue
        props = {}
        name = t.get("name", "")
        if k in FOOTED:
            wy = L.surface(x, y) if k != "Spikes" else y
        elif k in CENTRED:
            wy = L.surface(x, y) + CENTRED[k] + 0.02
        else:
            wy = t.get("fy", y + 0.5)
        if k in ("Mushroom", "BuleMushroom", "Frog", "Chicken"):
            lo, hi = walk_bounds(L, x, L.surface(x, y), 0.4)
            props["minX"], props["maxX"] = float(t.get("minX", lo)), float(t.get("maxX", hi))
        elif k == "BallMonster":
            props["minY"], props["maxY"] = float(wy - t.get("down", 1.5)), float(wy + t.get("up", 1.5))
            if "speed" in t:
                props["speed"] = float(t["speed"])
        elif k == "BulletItemFloat":
            props["minY"], props["maxY"] = float(wy - 0.4), float(wy + 0.4)
            props["timeDelay"] = float(t.get("delay", 0))
        elif k == "Checkpoint":
            props["minY"], props["maxY"] = float(wy + 0.6), float(wy + 1.7)
        elif k == "Target":
            props["minY"], props["maxY"] = float(wy + 1.0), float(wy + 3.3)
            name = "Target"
        elif k == "ItemBoot":
            name = "ItemBoot(Clone)"   # the name the hero knows boots by
        elif k == "Star":
            stars += 1
            props["StarItemController.starCollected"] = f"Control Canvas/Stars/Star{stars}"
        # Per-copy fields given as they are; {"object": "Name"} names another thing of the layout.
        props.update(t.get("props", {}))
        obj(t.get("cls", k), t.get("fx", cx), wy, name=name, props=props or None)

    by_name = {o["name"]: o["id"] for o in objects if o["name"]}
    for o in objects:
        for p in o.get("properties", []):
            if p["type"] == "object" and isinstance(p["value"], str):
                p["value"] = by_name[p["value"]]

    # The Game Over zone: under the whole map, above the controller's kill floor.
    obj("GameOverZone", L.width / 2, -1.5, props={"fitSize": True}, w=L.width + 20, h=1)
    # Motes in the air of every level.
    obj("Ambient", 0, 0, name="Ambient")

    scenery = []
    for sprite, x, y, order, kind in L.scenery:
        o = {"id": next_id[0], "name": "", "type": kind, "rotation": 0, "visible": True,
             "x": round(x * TILE_PX, 3), "y": round((L.height - y) * TILE_PX, 3), "width": 0, "height": 0,
             "point": True,
             "properties": [prop("SpriteRenderer.sprite", sprite), prop("SpriteRenderer.sortingOrder", order)]}
        next_id[0] += 1
        scenery.append(o)

    props = {
        "Main Camera/CameraFollow.minX": float(round(VIEW_HALF_WIDTH, 2)),
        "Main Camera/CameraFollow.maxX": float(round(L.width - VIEW_HALF_WIDTH, 2)),
        "Main Camera/CameraFollow.minY": float(VIEW_HALF_HEIGHT),
        "GameController/GameController.currentCheckpoint": {"object": start_id},
    }
    props.update(L.props)

    m = {
        "type": "map", "version": "1.8", "tiledversion": "1.8.2",
        "orientation": "orthogonal", "renderorder": "right-down", "infinite": False,
        "compressionlevel": -1,
        "width": L.width, "height": L.height, "tilewidth": TILE_PX, "tileheight": TILE_PX,
        "nextlayerid": 5, "nextobjectid": next_id[0],
        "properties": [prop(k, v) for k, v in sorted(props.items())],
        "tilesets": [{"firstgid": 1, "source": "../art/tiles/ground.tsj"}],
        "layers": [
            {"id": 1, "name": "Scenery", "type": "objectgroup", "draworder": "topdown", "opacity": 1,
             "visible": True, "x": 0, "y": 0, "objects": scenery},
            {"id": 2, "name": "Ground", "type": "tilelayer", "x": 0, "y": 0, "width": L.width,
             "height": L.height, "opacity": 1, "visible": True, "data": data},
            {"id": 4, "name": "Border", "type": "tilelayer", "x": 0, "y": 0, "width": L.width,
             "height": L.height, "opacity": 1, "visible": True, "data": border,
             "properties": [prop("solid", True), prop("layer", BORDER_LAYER)]},
            {"id": 3, "name": "Objects", "type": "objectgroup", "draworder": "topdown", "opacity": 1,
             "visible": True, "x": 0, "y": 0, "objects": objects},
        ],
    }
    return m, stars


def preview(L):
    marks = {"Coin": "c", "BulletItem": "b", "BulletItemFloat": "f", "Star": "*", "Heart": "h",
             "ItemBoot": "B", "ItemMagnet": "M", "ItemUnDying": "U", "Mushroom": "m", "BuleMushroom": "u",
             "Roller": "r", "BallMonster": "o", "Checkpoint": "k", "Target": "T", "Spikes": "^"}
    grid = [[" "] * L.width for _ in range(L.height)]
    for (x, y), m in L.cells.items():
        grid[L.height - 1 - y][x] = "#" if m == GROUND else "X"
    for t in L.things:
        grid[L.height - 1 - t["y"]][t["x"]] = marks.get(t["kind"], "?")
    sx, sy = L.start
    grid[L.height - 1 - sy][sx] = "P"
    ruler = "".join(str((x // 10) % 10) if x % 10 == 0 else " " for x in range(L.width))
    return "\n".join([ruler] + ["".join(r) for r in grid])


LEVELS = os.path.join(ROOT, "tools", "levels")


def shipped_layouts():
    """Every level layout, in level order: the layout() of each tools/levels/world*/level*.py."""
    import importlib.util
    sys.path.insert(0, LEVELS)
    out = []
    for world in sorted(d for d in os.listdir(LEVELS) if d.startswith("world")):
        folder = os.path.join(LEVELS, world)
        for name in sorted(f for f in os.listdir(folder) if f.startswith("level") and f.endswith(".py")):
            found = importlib.util.spec_from_file_location(f"{world}_{name[:-3]}", os.path.join(folder, name))
            module = importlib.util.module_from_spec(found)
            found.loader.exec_module(module)
            out.append(module.layout())
    return out


def map_text(m):
    return json.dumps(m, indent=1, ensure_ascii=False) + "\n"


def main():
    show = "--preview" in sys.argv
    check = "--check" in sys.argv
    stale = []
    for L in shipped_layouts():
        m, stars = build(L)
        assert stars == 3, f"{L.name}: {stars} stars"
        path = os.path.join(ROOT, "assets", "levels", L.name + ".tmj")
        text = map_text(m)
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                stale.append(os.path.relpath(path, ROOT))
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        print("wrote", os.path.relpath(path, ROOT))
        if show:
            print(preview(L))
    if stale:
        print("these maps differ from what their layouts write (run tools/levelcheck/levelgen.py):")
        for p in stale:
            print("  " + p)
        sys.exit(1)
    if check:
        print("every shipped level map matches its layout")


if __name__ == "__main__":
    main()
