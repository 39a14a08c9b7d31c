"""What every level layout shares: the map height, the borders, pits and backdrop helpers.
Levels are drawn with levelgen's builder (world units, y up).

Reach of the hero (measured headless, see tests/scenarios/level*_*.scn): a ground jump lifts the
feet about 2.9 tiles, the air jump about 2.4 more, and a running jump covers about 4.4 tiles
at the same height; a wall can be climbed by jumping while pushing into it.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "levelcheck"))

from levelgen import Layout, GROUND, STONE  # noqa: E402,F401

H = 18


def borders(L):
    L.border(0, 1)
    L.border(L.width - 1, L.width)


def spike_pit(L, x0, x1, floor=1):
    """A pit with a bed of spikes; touching the bed ends the run like falling off the map."""
    L.clear(x0, x1, 0, H)
    L.ground(x0, x1, floor)
    L.spikes(x0, x1, floor)
    L.put("DeathZone", x0, floor, width=x1 - x0)


def clouds(L, xs):
    sprites = ["bg_cloud_0", "bg_cloud_1", "bg_cloud_2"]
    for i, x in enumerate(xs):
        L.deco(sprites[i % 3], x, 7.8 + (i * 7 % 4) * 0.6, order=-4, kind="Cloud")


def hills(L):
    for x in range(0, L.width - 10, 20):
        L.deco("bg_hills_far", x + 1, 0, order=-5, kind="FarScenery")
