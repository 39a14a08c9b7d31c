#!/usr/bin/env python3
"""Writes the small test levels of the level objects and enemies under tests/scenarios/fixtures/, drawn with
levelgen's builder like the real levels (world units, y up).

    python3 tools/levelcheck/fixtures.py
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from levelgen import ROOT, STONE, Layout, build  # noqa: E402

OUT = os.path.join(ROOT, "tests", "scenarios", "fixtures")
H = 12


def walled(name, width, height=H):
    L = Layout(name, width, height)
    L.solid(0, 1, 0, height, STONE)
    L.solid(width - 1, width, 0, height, STONE)
    return L


def blocks():
    """A row of question blocks (random, boots, magnet, heart) and a brick over flat ground, two
    bricks on the ground that one bullet breaks, and a mushroom patrolling a floor with bricks in it."""
    L = walled("blocks", 44)
    L.start = (3, 3)
    L.ground(1, 43, 3)
    L.put("QuestionBlock", 6, 6)
    L.put("QuestionBlock", 10, 6, name="DestroyQuestion_Boot")
    L.put("QuestionBlock", 14, 6, name="DestroyQuestion_Magnet")
    L.put("QuestionBlock", 18, 6, name="DestroyQuestion_Heart")
    L.put("Brick", 22, 6, name="BumpBrick")
    L.put("Brick", 26, 3, name="ShotBrick1")
    L.put("Brick", 28, 3, name="ShotBrick2")
    # The raised floor: ground, two bricks, ground; the mushroom's walk spans all of it.
    L.platform(32, 36, 7)
    L.platform(38, 42, 7)
    L.put("Mushroom", 34, 7, name="Walker", minX=32.4, maxX=41.6)
    L.put("Brick", 36, 6, name="FloorBrick1", props={"musMonster": {"object": "Walker"}})
    L.put("Brick", 37, 6, name="FloorBrick2", props={"musMonster": {"object": "Walker"}})
    L.deco("bg_hills_far", 1, 0, order=-5)
    L.deco("bg_cloud_0", 8, 10.5, order=-4)
    L.deco("bg_cloud_1", 30, 11, order=-4)
    L.deco("bush", 24, 3)
    return L


def platforms():
    """A course of the moving platforms and bridges: a swinging platform over a pit, a lift up to
    a ledge (and a lift placed inside its band, which never moves), a shuttle over a pit, a
    sinking bridge and a fading bridge, then the goal."""
    L = walled("platforms", 72, 14)
    L.start = (3, 3)
    L.ground(1, 10, 3)
    # Swings between its markers, 6 units apart, level with the ground on both sides.
    L.put("", 11, 2, cls="", name="SwingA", fx=11.5, fy=2.75)
    L.put("", 17, 2, cls="", name="SwingB", fx=17.5, fy=2.75)
    L.put("SwingPlatform", 11, 2, name="Swing", fx=11.5, fy=2.75,
          props={"startPos": {"object": "SwingA"}, "endPos": {"object": "SwingB"}})
    L.ground(19, 25, 3)
    L.put("LiftPlatform", 22, 4, name="StillLift", fx=22.5, fy=5.0, props={"minY": 4.0, "maxY": 6.0})
    L.put("LiftPlatform", 25, 2, name="Lift", fx=26.0, fy=2.75, props={"minY": 2.75, "maxY": 6.75})
    L.ground(27, 35, 7)
    L.put("ShuttlePlatform", 35, 6, name="Shuttle", fx=36.5, fy=6.75, props={"minX": 36.5, "maxX": 42.5})
    L.ground(44, 48, 7)
    L.put("SinkingBridge", 48, 6, name="Sinking", fx=49.5, fy=6.75)
    L.ground(51, 56, 7)
    L.put("FadingBridge", 56, 6, name="Fading", fx=57.5, fy=6.75, props={"timeDelay": 2.0})
    L.ground(59, 71, 7)
    L.put("Target", 68, 7)
    L.deco("bg_hills_far", 1, 0, order=-5)
    L.deco("bg_hills_far", 40, 0, order=-5)
    L.deco("bg_cloud_0", 8, 11.5, order=-4)
    L.deco("bg_cloud_1", 30, 12, order=-4)
    L.deco("bg_cloud_2", 55, 11.5, order=-4)
    L.deco("tree", 5, 3)
    L.deco("bush", 30, 7)
    L.deco("flower", 46, 7)
    L.put("SwayingScenery", 45, 7, name="Sway", fx=45.3, fy=7.0)
    L.put("SwayingScenery", 59, 7, name="Sway2", fx=59.6, fy=7.0, props={"SpriteRenderer.sprite": "sign_arrow"})
    L.deco("rock", 53, 7)
    return L


# Enemy fixtures: a flat yard (floor top at y = 2) fenced by stone, the hero at its left end.
ENEMY_FLOOR = 2


def yard(name, width):
    L = walled(name, width)
    L.ground(1, width - 1, ENEMY_FLOOR)
    L.start = (3, ENEMY_FLOOR)
    return L


def enemy_yard():
    """Empty yard: the enemy tests place the enemies themselves."""
    return yard("enemy_yard", 60)


def walkers_meet():
    """A red and a blue mushroom walking towards each other on one stretch of floor."""
    L = yard("walkers_meet", 40)
    L.put("Mushroom", 12, ENEMY_FLOOR, minX=8.0, maxX=30.0)
    L.put("BuleMushroom", 26, ENEMY_FLOOR, minX=8.0, maxX=30.0)
    return L


def frog_pond():
    """A frog hopping along a short stretch of the yard."""
    L = yard("frog_pond", 30)
    L.put("Frog", 11, ENEMY_FLOOR, name="Frog", minX=8.5, maxX=13.5)
    L.deco("bush", 24, ENEMY_FLOOR)
    L.deco("bg_cloud_0", 8, 10.5, order=-4)
    return L


def flying_enemies():
    """A low bobbing bat to land on from a running jump (the hero walks under it), a bat flying its
    rectangle and a beehive on the floor; the floor beyond x = 40 is left open for the tests."""
    L = yard("flying_enemies", 64)
    L.put("Bat", 10, ENEMY_FLOOR, name="BatStomp", fy=3.1,
          props={"minX": 10.5, "maxX": 10.5, "minY": 2.95, "maxY": 3.3, "vX": 0.0, "vY": 0.01})
    L.put("Bat", 20, 5, name="BatFly", fy=5.0,
          props={"minX": 16.0, "maxX": 24.0, "minY": 4.4, "maxY": 5.8, "vX": 0.05, "vY": 0.02})
    L.put("BeeHome", 36, ENEMY_FLOOR, name="Hive", fy=2.6)
    L.deco("bush", 28, ENEMY_FLOOR)
    L.deco("tree", 44, ENEMY_FLOOR)
    return L


def boss_hive():
    """A hive as boss 2 drops it, falling onto the floor in sight of the hero."""
    L = yard("boss_hive", 40)
    L.put("BossBeeHome", 11, 8, name="BossHive", fy=8.0)
    return L


def chicken_coop():
    """A chicken patrolling behind a low stone block; its eggs fly through the block."""
    L = yard("chicken_coop", 34)
    L.solid(8, 9, ENEMY_FLOOR, ENEMY_FLOOR + 1, STONE)
    L.put("Chicken", 13, ENEMY_FLOOR, name="Chicken", minX=11.0, maxX=21.0)
    L.deco("bush", 28, ENEMY_FLOOR)
    L.deco("bg_cloud_1", 20, 10.5, order=-4)
    return L


def monkey_ledge():
    """A monkey on a stone ledge 2 high, lobbing bananas at the hero on the floor below."""
    L = yard("monkey_ledge", 30)
    L.solid(15, 18, ENEMY_FLOOR, ENEMY_FLOOR + 2, STONE)
    L.put("Monkey", 16, ENEMY_FLOOR + 2, name="Monkey")
    L.deco("tree", 22, ENEMY_FLOOR)
    L.deco("bg_cloud_2", 10, 10.5, order=-4)
    return L


def write(L):
    m, _ = build(L)
    m["tilesets"][0]["source"] = os.path.relpath(os.path.join(ROOT, "assets", "art", "tiles", "ground.tsj"), OUT)
    path = os.path.join(OUT, L.name + ".tmj")
    with open(path, "w") as f:
        json.dump(m, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


def main():
    for L in (blocks(), platforms(), enemy_yard(), walkers_meet(), frog_pond(), flying_enemies(), boss_hive(), chicken_coop(), monkey_ledge()):
        write(L)


if __name__ == "__main__":
    main()
