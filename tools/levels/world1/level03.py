"""Level 3."""
from common import Layout, GROUND, STONE, H, borders, spike_pit, clouds, hills  # noqa: F401


def layout():
    L = Layout("Level3", 140, H)
    borders(L)
    L.start = (3, 4)
    L.ground(1, 13, 4)
    L.put("BulletItem", 6, 4)
    L.put("BulletItem", 7, 4)
    L.put("BulletItem", 8, 4)
    # The ball guards a pit: shoot it, or time the jump under or over its bob.
    L.platform(15, 17, 5)
    L.put("BallMonster", 15, 6, name="Ball1", down=2.0, up=2.0)
    L.ground(19, 31, 5)
    L.coins(20, 24, 5)
    L.put("Mushroom", 23, 5, minX=20.5, maxX=24.6)
    L.put("BuleMushroom", 28, 5, minX=25.6)
    # Stepping stones over a long spike pit, the first star high over the middle stone.
    spike_pit(L, 31, 42)
    L.platform(32, 34, 7)
    L.platform(36, 38, 8)
    L.put("Coin", 36, 8)
    L.platform(39, 41, 7)
    L.put("Star", 37, 11)
    L.put("BulletItemFloat", 33, 9, delay=0.3)
    # The roller's yard, then the first checkpoint.
    L.ground(42, 60, 5)
    L.solid(42, 43, 5, 7, STONE)
    L.put("Roller", 51, 5)
    L.solid(57, 58, 5, 7, STONE)
    L.coins(46, 56, 8, 2)
    L.put("Checkpoint", 59, 5)
    # A high wall to climb with the second star on top and a ball at the foot of its far side.
    L.ground(60, 80, 5)
    L.solid(64, 66, 5, 14, STONE)
    for y in range(7, 14, 2):
        L.put("Coin", 63, y)
    L.put("Star", 65, 14)
    L.put("BallMonster", 69, 6, name="Ball2", down=0.8, up=2.5, speed=0.04)
    # The shield, and a crowd it lets the hero run through.
    L.put("ItemUnDying", 72, 5)
    L.put("Mushroom", 75, 5, minX=73.5, maxX=77.0)
    L.put("BuleMushroom", 78, 5, minX=77.5, maxX=79.6)
    # A bottomless run of floating stones with a ball bobbing in the last gap.
    L.platform(82, 84, 6)
    L.platform(87, 89, 7)
    L.put("Coin", 87, 7)
    L.platform(92, 94, 7)
    L.put("Coin", 92, 7)
    L.put("BallMonster", 96, 7, name="Ball3", down=2.0, up=2.0)
    L.ground(98, 139, 5)
    L.put("Heart", 100, 5)
    L.put("Checkpoint", 102, 5, name="Checkpoint2")
    L.coin_arc(104, 110, 6, 2)
    # A pillar to climb and a jump across to the third star.
    L.solid(112, 113, 5, 11, STONE)
    L.platform(116, 119, 11)
    L.put("Star", 117, 11)
    L.put("Mushroom", 121, 5, minX=119.0, maxX=127.0)
    spike_pit(L, 127, 131)
    L.ground(131, 139, 5)
    L.put("BulletItemFloat", 129, 8)
    L.put("Target", 135, 5)

    hills(L)
    clouds(L, [7, 21, 36, 50, 64, 79, 93, 108, 122, 134])
    L.deco("tree", 2.5, 4)
    L.deco("sign_arrow", 10, 4)
    L.deco("flower", 22, 5)
    L.deco("rock", 27, 5)
    L.deco("bush", 61, 5)
    L.deco("tree", 68, 5)
    L.deco("flower", 99, 5)
    L.deco("tree", 106, 5)
    L.deco("bush", 124, 5)
    L.deco("rock", 133, 5)
    return L
