"""Level 8: saws. A help sign before the first, buried saws to hop, the spider under a branch,
saws on ropes and chains to time, and a saw sweeping over the last star."""
import json

from common import Layout, GROUND, STONE, H, borders, spike_pit, clouds, hills  # noqa: F401

# Ids the map writer gives: the start point is 1, the hero 2, then every thing in the order placed.
FIRST_THING_ID = 3


def point(L, name, x, y):
    """A bare map point a chained saw runs through; returns its map id."""
    L.put("Point", int(x), int(y), cls="", name=name, fx=float(x), fy=float(y))
    return FIRST_THING_ID + len(L.things) - 1


def chain(ids):
    return json.dumps([{"id": i} for i in ids])


def buried_saw(L, x, top):
    """A saw whose hub sits on the ground surface: half of it turns above the floor."""
    L.put("Saw", x, top, fx=x + 0.5, fy=float(top))


def layout():
    L = Layout("Level8", 152, H)
    borders(L)
    # The sky of this level: a hazy sky over the saws.
    L.props["Main Camera/Camera.backgroundColor"] = "#B9DDF2"
    L.start = (3, 4)

    # Start: the help sign warns of saws, blocks over the path, then the first saw alone with
    # coins arching over it to show the hop.
    L.ground(1, 26, 4)
    L.put("HelpHazard", 7, 4, fy=4.0)
    L.put("Brick", 11, 7)
    L.put("QuestionBlock", 12, 7)
    L.put("Brick", 13, 7)
    buried_saw(L, 18, 4)
    L.coin_arc(16, 21, 5, 1.5)
    L.put("BulletItem", 22, 4)
    L.put("BulletItem", 23, 4)
    # A mushroom walks into a saw and is cut down; two saws close together, the first star
    # high over the second: grab it on the hop.
    L.ground(26, 44, 4)
    L.put("Mushroom", 28, 4, name="Mush1", minX=27.0, maxX=33.0)
    buried_saw(L, 32, 4)
    buried_saw(L, 37, 4)
    L.put("Star", 37, 6, fy=6.8)
    L.coins(40, 43, 4)

    # The spider drops from a branch over the path: shoot it, or run under while it is up.
    # The branch is also a high road: a step up to it, coins along it and the second star at
    # its far end, over the spider's head.
    L.ground(44, 66, 4)
    L.platform(44, 47, 8)
    L.platform(49, 58, 12)
    L.coins(50, 57, 12)
    L.put("SpiderAnchor", 53, 11, fy=10.85, name="Anchor1")
    L.put("Spider", 53, 10, fy=10.0, name="Spider1",
          props={"minY": 4.45, "maxY": 10.0, "posLine": {"object": "Anchor1"}})
    L.platform(60, 63, 12)
    L.put("Star", 61, 12)
    L.put("Coin", 62, 12)
    L.put("QuestionBlock", 56, 7, name="DestroyQuestion_Heart")
    L.put("Checkpoint", 65, 4)

    # A saw on a rope bobs over the path: go under it while it is up.
    L.ground(66, 80, 4)
    L.put("RopeAnchor", 72, 13, fy=13.0, name="RopeAnchor1")
    top = point(L, "Rope1 Top", 72.5, 9.8)
    low = point(L, "Rope1 Low", 72.5, 4.6)
    L.put("SawRope", 72, 9, fx=72.5, fy=9.8, name="SawRope1",
          props={"SpringJointController.posLine": {"object": "RopeAnchor1"},
                 "SpringJointController.listPoint": chain([top, low]),
                 "SpringJointController.duration": 1.2})
    L.coins(69, 75, 5)
    buried_saw(L, 76, 4)
    # Stones over a spike pit with a chained saw climbing and falling in each gap.
    spike_pit(L, 80, 95)
    L.platform(83, 85, 6)
    L.platform(88, 90, 7)
    L.platform(93, 95, 6)
    a = point(L, "Chain1 Low", 86.5, 4.5)
    b = point(L, "Chain1 High", 86.5, 10.0)
    L.put("SawPath", 86, 4, fx=86.5, fy=4.5, name="SawChain1",
          props={"RopeChainController.listPoint": chain([a, b]), "RopeChainController.duration": 1.1})
    a = point(L, "Chain2 High", 91.5, 10.0)
    b = point(L, "Chain2 Low", 91.5, 4.5)
    L.put("SawPath", 91, 10, fx=91.5, fy=10.0, name="SawChain2",
          props={"RopeChainController.listPoint": chain([a, b]), "RopeChainController.duration": 1.1})
    L.put("Coin", 83, 6)
    L.put("Coin", 88, 7)
    L.put("Coin", 93, 6)

    L.ground(95, 151, 4)
    L.put("Heart", 98, 4)
    L.put("Checkpoint", 101, 4, name="Checkpoint2")
    L.put("Brick", 104, 7)
    L.put("Brick", 105, 7)
    L.put("QuestionBlock", 106, 7)
    L.put("Brick", 107, 7)
    # The third star on a ledge that a chained saw sweeps: wait for it to pass, jump up, drop off.
    L.platform(113, 117, 7)
    L.put("Star", 115, 7)
    a = point(L, "Sweep Left", 108.5, 8.3)
    b = point(L, "Sweep Right", 124.5, 8.3)
    L.put("SawPath", 108, 8, fx=108.5, fy=8.3, name="SawSweep",
          props={"RopeChainController.listPoint": chain([a, b]), "RopeChainController.duration": 2.2})
    # The run home: saws in the floor with a mushroom between them, and the goal.
    buried_saw(L, 124, 4)
    L.put("Mushroom", 130, 4, name="Mush2", minX=126.0, maxX=134.0)
    buried_saw(L, 135, 4)
    L.coin_arc(133, 138, 5, 1.5)
    L.put("BulletItemFloat", 129, 7)
    L.solid(140, 142, 4, 6, STONE)
    L.put("Target", 146, 4)

    hills(L)
    clouds(L, [9, 24, 41, 57, 73, 90, 106, 123, 140])
    for x in range(0, L.width, 20):
        L.deco("bg_bushes", x, 4, order=-2)
    L.deco("rock", 2.5, 4)
    L.deco("sign_arrow", 5, 4)
    L.deco("rock", 14.5, 4)
    L.deco("tree", 24, 4)
    L.deco("rock", 34.6, 4)
    L.deco("bush", 41, 4)
    L.deco("tree", 45.5, 8)
    L.deco("rock", 59, 4)
    L.deco("tree", 67.5, 4)
    L.deco("rock", 76, 4)
    L.deco("bush", 97, 4)
    L.deco("rock", 110, 4)
    L.deco("tree", 121, 4)
    L.deco("rock", 127.5, 4)
    L.deco("bush", 138.5, 4)
    L.deco("rock", 143.5, 6)
    L.deco("tree", 149, 4)
    return L
