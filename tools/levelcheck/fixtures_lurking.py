#!/usr/bin/env python3
"""Writes tests/scenarios/fixtures/lurking_enemies.tmj: one stretch of ground (top at y = 3) with
the lurking enemies one after another, left to right, for the scenario tests and for looking at
them in play.

    python3 tools/levelcheck/fixtures_lurking.py
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from levelgen import ROOT, STONE, TILE_PX, Layout, build, prop  # noqa: E402

OUT = os.path.join(ROOT, "tests", "scenarios", "fixtures", "lurking_enemies.tmj")
W, H, TOP = 80, 14, 3

# Where things are (world units); scenarios and tests read the same numbers.
# The spider hangs from above the view: its band is long enough (over 1 s of climbing) for the
# resumes asked for while it rests at one end to have run out before it reaches the other.
SPIDER_X, SPIDER_MIN_Y, SPIDER_MAX_Y, ANCHOR_Y = 12.5, 3.4, 9.0, 10.0
BRANCH_X0, BRANCH_X1 = 11, 14
PIT_X0, PIT_X1, PIT_FLOOR = 18, 20, 1
TREE_MIN_Y, TREE_MAX_Y = 1.0, 2.6
MUD_MIN_X, MUD_MAX_X = 24.5, 29.5
BLOCK_X0, BLOCK_X1, BLOCK_Y0, BLOCK_Y1 = 34, 36, 6, 7
MUD_REACH = 0.3   # the patrolling crawler's middle is this far above its floor
CIRCLE_REACH = 0.26  # and the circling one's this far off the block (it hugs it a little closer)
FLOWER_X = 42.5
ZONE_X0, ZONE_X1 = 50, 52
MONSTER_X = 66.5


def layout():
    L = Layout("lurking_enemies", W, H)
    L.border(0, 1)
    L.border(W - 1, W)
    L.ground(1, W - 1, TOP)
    L.platform(BRANCH_X0, BRANCH_X1, 11, STONE)
    L.clear(PIT_X0, PIT_X1, PIT_FLOOR, TOP)
    L.solid(BLOCK_X0, BLOCK_X1, BLOCK_Y0, BLOCK_Y1, STONE)
    L.start = (3, TOP)
    L.put("Target", 76, TOP)
    return L


def main():
    L = layout()
    m, _ = build(L)
    # The map sits in tests/scenarios/fixtures, three folders below the root.
    m["tilesets"][0]["source"] = "../../../assets/art/tiles/ground.tsj"
    objects = next(layer for layer in m["layers"] if layer["name"] == "Objects")["objects"]
    next_id = [m["nextobjectid"]]

    def obj(cls, x, y, name="", props=None, w=0, h=0):
        o = {"id": next_id[0], "name": name, "type": cls, "rotation": 0, "visible": True}
        if w and h:
            o.update(x=round((x - w / 2) * TILE_PX, 3), y=round((H - y - h / 2) * TILE_PX, 3),
                     width=w * TILE_PX, height=h * TILE_PX)
        else:
            o.update(x=round(x * TILE_PX, 3), y=round((H - y) * TILE_PX, 3), width=0, height=0, point=True)
        if props:
            o["properties"] = [prop(k, v) if not isinstance(v, tuple) else
                               {"name": k, "type": "object", "value": v[1]} for k, v in props.items()]
        next_id[0] += 1
        objects.append(o)
        return o["id"]

    anchor = obj("SpiderAnchor", SPIDER_X, ANCHOR_Y, name="SpiderAnchor")
    obj("Spider", SPIDER_X, SPIDER_MAX_Y, name="Spider",
        props={"minY": SPIDER_MIN_Y, "maxY": SPIDER_MAX_Y, "posLine": ("object", anchor)})
    # The tree rises out of a two-wide pit and sinks back into it.
    obj("TreeMonster", (PIT_X0 + PIT_X1) / 2, TREE_MIN_Y, name="TreeMonster",
        props={"minY": TREE_MIN_Y, "maxY": TREE_MAX_Y})
    obj("MudMonster", (MUD_MIN_X + MUD_MAX_X) / 2, TOP + MUD_REACH, name="MudMonster",
        props={"minX": MUD_MIN_X, "maxX": MUD_MAX_X})
    # The circling crawler starts under the block, running left: unturned, that is its way.
    obj("MudMonsterCircling", (BLOCK_X0 + BLOCK_X1) / 2, BLOCK_Y0 - CIRCLE_REACH, name="MudMonsterCircling",
        props={"minX": BLOCK_X0 - CIRCLE_REACH, "maxX": BLOCK_X1 + CIRCLE_REACH,
               "minY": BLOCK_Y0 - CIRCLE_REACH, "maxY": BLOCK_Y1 + CIRCLE_REACH})
    obj("FlowerEnemy", FLOWER_X, TOP, name="FlowerEnemy")
    # The zone wakes the monster, which waits off screen to the right.
    monster = obj("AmazingMonster", MONSTER_X, TOP, name="AmazingMonster")
    obj("AmazingMonsterZone", (ZONE_X0 + ZONE_X1) / 2, TOP + 2, name="AmazingMonsterZone",
        props={"fitSize": True, "amazingMonster": ("object", monster)}, w=ZONE_X1 - ZONE_X0, h=4)
    m["nextobjectid"] = next_id[0]

    with open(OUT, "w") as f:
        json.dump(m, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.relpath(OUT, ROOT))


if __name__ == "__main__":
    main()
