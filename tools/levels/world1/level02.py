"""Level 2."""
from common import Layout, GROUND, STONE, H, borders, spike_pit, clouds, hills  # noqa: F401


def layout():
    L = Layout("Level2", 120, H)
    borders(L)
    L.start = (3, 4)
    L.ground(1, 30, 4)
    L.coins(5, 10, 4)
    L.put("BulletItem", 11, 4)
    L.put("BulletItem", 12, 4)
    L.put("BulletItemFloat", 14, 6, delay=0.5)
    # The blue mushroom cannot be stomped: jump it or shoot it.
    L.put("BuleMushroom", 24, 4, minX=18.0, maxX=29.0)
    L.coin_arc(20, 27, 5, 1.5)
    # Stepping stones over a pit.
    L.platform(31, 33, 5)
    L.coins(31, 33, 5)
    # The roller's yard, fenced by two stone blocks it turns at.
    L.ground(34, 58, 4)
    L.solid(35, 36, 4, 6, STONE)
    L.put("BulletItem", 35, 6)
    L.put("BulletItem", 38, 4)
    L.put("Roller", 45, 4)
    L.solid(52, 53, 4, 6, STONE)
    L.coins(38, 51, 7, 2)
    # A tall stone wall to climb, the first star on top.
    L.ground(58, 70, 4)
    L.solid(60, 62, 4, 12, STONE)
    for y in range(6, 12, 2):
        L.put("Coin", 59, y)
    L.put("Star", 61, 12)
    L.put("Checkpoint", 66, 4)
    L.put("ItemBoot", 68, 4)
    # Pits and platforms; a higher branch holds the second star.
    L.platform(72, 75, 5)
    L.put("Coin", 73, 5)
    L.platform(77, 79, 6)
    L.put("Coin", 77, 6)
    L.platform(83, 86, 8)
    L.put("Star", 84, 8)
    L.ground(81, 100, 4)
    L.put("Mushroom", 90, 4, minX=88.0)
    L.put("Heart", 95, 4)
    L.put("BuleMushroom", 98, 4, minX=93.0, maxX=99.6)
    # A spike pit with a stepping stone, the second checkpoint, and stairs of platforms up to
    # the third star before the goal.
    spike_pit(L, 100, 106)
    L.platform(102, 104, 6)
    L.coins(102, 104, 6)
    L.ground(106, 119, 4)
    L.put("Checkpoint", 108, 4, name="Checkpoint2")
    L.platform(110, 112, 7)
    L.platform(113, 115, 10)
    L.put("Star", 114, 10)
    L.put("Target", 117, 4)

    hills(L)
    clouds(L, [8, 22, 37, 50, 66, 80, 95, 110])
    L.deco("tree", 2.5, 4)
    L.deco("sign_arrow", 6, 4)
    L.deco("bush", 16, 4)
    L.deco("flower", 33.5, 5)
    L.deco("rock", 40, 4)
    L.deco("bush", 56, 4)
    L.deco("tree", 64, 4)
    L.deco("flower", 71, 4)
    L.deco("tree", 92, 4)
    L.deco("bush", 109, 4)
    return L
