#!/usr/bin/env python3
"""Writes the three boss arenas, assets/levels/LevelBoss1..3.tmj, with levelgen's builder.

The arenas are drawn in map cells like the levels, then every layer is shifted so that world x 0
is the middle of the arena: the bosses read world positions (boss 1 drops its enemies once it is
on the right-hand half, x >= 0; boss 2 drops its hives from y 14.5 between x -7 and 5.23).

    python3 tools/levelcheck/boss_arenas.py
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from levelgen import ROOT, STONE, TILE_PX, VIEW_HALF_WIDTH, Layout, build, prop  # noqa: E402

WIDTH = 26
ORIGIN_X = -13          # world x of the map's left edge
FLOOR = 2               # world y of the floor's top
WALK_MIN, WALK_MAX = -11.6, 11.6  # world x a walker may use on the floor


def arena(name, height, ceiling=False):
    L = Layout(name, WIDTH, height)
    L.border(0, 1)
    L.border(WIDTH - 1, WIDTH)
    L.ground(1, WIDTH - 1, FLOOR)
    if ceiling:
        L.solid(1, WIDTH - 1, height - 1, height, STONE)
    L.start = (-10 - ORIGIN_X, FLOOR)
    L.deco("bg_hills_far", 1, 0, order=-5)
    L.deco("bg_hills_far", 13, 0, order=-5)
    L.deco("bg_cloud_0", 5, 9.5, order=-4)
    L.deco("bg_cloud_1", 19, 10.2, order=-4)
    return L


class Arena:
    """A built map to which objects are added in world coordinates."""

    def __init__(self, L):
        self.L = L
        self.m, _ = build(L)
        self.objects = next(layer for layer in self.m["layers"] if layer["name"] == "Objects")["objects"]
        self.next_id = self.m["nextobjectid"]
        self.ids = {}

    def obj(self, cls, x, y, name="", **props):
        oid = self.next_id
        self.next_id += 1
        o = {"id": oid, "name": name, "type": cls, "rotation": 0, "visible": True,
             "x": round((x - ORIGIN_X) * TILE_PX, 3), "y": round((self.L.height - y) * TILE_PX, 3),
             "width": 0, "height": 0, "point": True}
        if props:
            o["properties"] = [prop(k, v) for k, v in props.items()]
        self.objects.append(o)
        if name:
            self.ids[name] = oid
        return oid

    @staticmethod
    def refs(ids):
        return json.dumps([{"id": i} for i in ids])

    def bullets(self, xs):
        """Pickups on the floor to start with, and the drop points of the timed bullet drops."""
        for x in xs:
            self.obj("BulletItem", x, FLOOR + 0.5)
        drops = [self.obj("", x, FLOOR + 0.5, name=f"Drop {i + 1}") for i, x in enumerate((-8.0, -3.0, 2.0, 7.0))]
        self.obj("BossLevelManager", 0, FLOOR, name="BossLevelManager",
                 **{"BossLevelManager.listPoint": self.refs(drops)})

    def coin_box(self):
        return self.obj("BossCoinBox", 0, 7.0, name="CoinBox", active=False)

    def write(self):
        m = self.m
        m["nextobjectid"] = self.next_id
        for layer in m["layers"]:
            layer["offsetx"] = ORIGIN_X * TILE_PX
        props = {p["name"]: p for p in m["properties"]}
        props["Main Camera/CameraFollow.minX"] = prop("Main Camera/CameraFollow.minX",
                                                      float(round(ORIGIN_X + VIEW_HALF_WIDTH, 2)))
        props["Main Camera/CameraFollow.maxX"] = prop("Main Camera/CameraFollow.maxX",
                                                      float(round(ORIGIN_X + WIDTH - VIEW_HALF_WIDTH, 2)))
        m["properties"] = [props[k] for k in sorted(props)]
        path = os.path.join(ROOT, "assets", "levels", self.L.name + ".tmj")
        with open(path, "w") as f:
            json.dump(m, f, indent=1, ensure_ascii=False)
            f.write("\n")
        print("wrote", os.path.relpath(path, ROOT))


def boss1():
    """Boss 1 swoops in from the top right, then patrols over the floor, high enough for the hero to
    walk under and low enough for a jumping shot; its enemies drop at the two markers."""
    a = Arena(arena("LevelBoss1", 16))
    box = a.coin_box()
    intro = [a.obj("", x, y, name=f"Intro {i + 1}") for i, (x, y) in
             enumerate(((-2.0, 9.0), (4.0, 9.5), (8.0, 7.0), (-9.0, 4.9)))]
    patrol = [a.obj("", -9.0, 4.9, name="Patrol Left"), a.obj("", 9.0, 4.9, name="Patrol Right")]
    markers = [a.obj("BossMarker", -4.0, 8.6, name="Marker 1", active=False),
               a.obj("BossMarker", 4.0, 8.6, name="Marker 2", active=False)]
    a.obj("Boss1", 15.0, 12.0, name="Boss1", **{
        "Boss1.listPoint": a.refs(intro), "Boss1.listPoint2": a.refs(patrol),
        "Boss1.listEnemys": a.refs(markers), "Boss1.coinBox": {"object": box},
        "Enemy1/MushroomController.minX": WALK_MIN, "Enemy1/MushroomController.maxX": WALK_MAX})
    a.bullets((-8.0, -6.5, -5.0))
    a.write()


def boss2():
    """The bee queen holds the right end; her hives fall between x -7 and 5.23, where the hero is."""
    a = Arena(arena("LevelBoss2", 16))
    box = a.coin_box()
    hives = [a.obj("BossBeeHome", -3.0, 14.5, name="BeeHome1", active=False),
             a.obj("BossBeeHome", 2.0, 14.5, name="BeeHome2", active=False)]
    a.obj("Boss2", 9.3, FLOOR, name="Boss2", **{"Boss2.coinBox": {"object": box}})
    a.obj("Boss2Control", 0, FLOOR, name="Boss2Control", **{
        "Boss2Control.boss": {"object": a.ids["Boss2"]},
        "Boss2Control.beeHome1": {"object": hives[0]}, "Boss2Control.beeHome2": {"object": hives[1]}})
    a.bullets((-8.0, -6.5, -5.0))
    a.write()


def boss3():
    """A closed arena (floor, sides and a stone ceiling) for the walking and surging shell brute."""
    a = Arena(arena("LevelBoss3", 10, ceiling=True))
    box = a.coin_box()
    a.obj("Boss3", 8.0, FLOOR, name="Boss3", **{
        "Boss3.coinBox": {"object": box},
        "Enemy/MushroomController.minX": WALK_MIN, "Enemy/MushroomController.maxX": WALK_MAX})
    a.bullets((-8.0, -6.5, -5.0))
    a.write()


def main():
    boss1()
    boss2()
    boss3()


if __name__ == "__main__":
    main()
