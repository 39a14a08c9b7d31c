#!/usr/bin/env python3
"""Writes tests/scenarios/fixtures/hazards.tmj: a short course through every hazard, rope and
spring, with help signs, for the hazard scenarios and screenshots.

    python3 tools/levelcheck/hazard_fixture.py

The ground, start, goal and scenery come from levelgen's builder; the hazards are added as map
objects afterwards, because their fields name other map objects (chain points, rope anchors).
Course, left to right (ground top at y = 2):
  x 6   help sign (running)          x 9.5 help sign (jumping)
  x 13  a saw half buried in the ground, a mushroom walking into it from the right
  x 18  a saw on a chain of points in the air, a saw hanging on a rope that bobs
  x 29  a swinging axe over the path  x 31.5 help sign (hazards)
  x 33  a 3-wide pit with the rising spike pillar
  x 38.5 help sign (springs)
  x 42  a spring under a high ledge (x 45..51, top y 8)
  x 53  a 4-unit rope bridge over a pit (x 51..55), a mushroom walking onto it
  x 58.5 help sign (shooting)
  x 62  the goal
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import levelgen  # noqa: E402
from levelgen import Layout, STONE, TILE_PX  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "tests", "scenarios", "fixtures", "hazards.tmj")
H = 14
FLOOR = 2


def layout():
    L = Layout("hazards", 68, H)
    L.solid(0, 1, 0, H, STONE)
    L.solid(L.width - 1, L.width, 0, H, STONE)
    L.ground(1, 33, FLOOR)
    L.ground(36, 43, FLOOR)              # pit x 33..35 for the pillar
    L.ground(43, 51, FLOOR)
    L.solid(45, 51, FLOOR, 8, STONE)     # the ledge only the spring reaches
    L.ground(55, 67, FLOOR)              # pit x 51..55 under the bridge
    L.start = (5, FLOOR)
    L.put("Target", 63, FLOOR)
    for x in (6, 20, 40, 58):
        L.put("Coin", x, FLOOR + 1)
    L.put("Star", 21, FLOOR + 4)
    L.put("Star", 47, 8)
    L.put("Star", 53, FLOOR + 2)
    L.put("Mushroom", 16, FLOOR, name="Saw Mushroom", minX=11.0, maxX=18.0)
    L.put("Mushroom", 58, FLOOR, name="Bridge Mushroom", minX=50.0, maxX=61.0)
    for x in range(2, 66, 16):
        L.deco("bg_hills_far", x, 0, order=-5)
    L.deco("bg_cloud_0", 12, 11, order=-4)
    L.deco("bg_cloud_1", 38, 11.6, order=-4)
    L.deco("tree", 2.5, FLOOR, order=-1)
    return L


def main():
    L = layout()
    m, _stars = levelgen.build(L)
    objects = next(layer for layer in m["layers"] if layer["name"] == "Objects")["objects"]
    next_id = [m["nextobjectid"]]

    def obj(cls, x, y, name="", **props):
        oid = next_id[0]
        next_id[0] += 1
        o = {"id": oid, "name": name, "type": cls, "rotation": 0, "visible": True,
             "x": round(x * TILE_PX, 3), "y": round((H - y) * TILE_PX, 3), "width": 0, "height": 0, "point": True}
        if props:
            o["properties"] = [levelgen.prop(k, v) for k, v in props.items()]
        objects.append(o)
        return oid

    def refs(ids):
        return json.dumps([{"id": i} for i in ids])

    obj("HelpSign", 6, FLOOR)
    obj("HelpJump", 9.5, FLOOR)
    obj("Saw", 13, FLOOR)
    # A saw that runs a triangle in the air over the path, and one that bobs on a rope.
    p = [obj("", 16.5, 6.5, name="Chain A"), obj("", 19.5, 4.2, name="Chain B"), obj("", 22.5, 6.5, name="Chain C")]
    obj("SawPath", 16.5, 6.5, **{"RopeChainController.listPoint": refs(p), "RopeChainController.duration": 1.2})
    anchor = obj("RopeAnchor", 25, 10, name="Saw Anchor")
    q = [obj("", 25, 7.5, name="Rope Top"), obj("", 25, 4.0, name="Rope Low")]
    obj("SawRope", 25, 7.5, **{"SpringJointController.posLine": {"object": anchor},
                              "SpringJointController.listPoint": refs(q)})
    obj("Axe", 29, FLOOR + 1.15 + 3.5)  # the blade clears the ground and still reaches a standing hero
    obj("HelpHazard", 31.5, FLOOR)
    obj("Ramie", 34.5, 0.5, **{"RamieController.minY": 0.5, "RamieController.maxY": FLOOR + 2.2})
    obj("HelpSpring", 38.5, FLOOR)
    obj("Spring", 42.5, FLOOR)
    obj("RopeBridge", 53, FLOOR - 0.15)
    obj("HelpFire", 58.5, FLOOR)

    m["nextobjectid"] = next_id[0]
    # The fixture lives two folders deeper than the levels; its tileset path follows.
    m["tilesets"][0]["source"] = "../../../assets/art/tiles/ground.tsj"
    with open(OUT, "w") as f:
        json.dump(m, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.relpath(OUT, ROOT))
    print(levelgen.preview(L))


if __name__ == "__main__":
    main()
