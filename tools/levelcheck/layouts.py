"""The first three levels, drawn with levelgen's builder (world units, y up).

Reach of the hero (measured headless, see tests/scenarios/level*_*.scn): a ground jump lifts the
feet about 2.9 tiles, the air jump about 2.4 more, and a running jump covers about 4.4 tiles
at the same height; a wall can be climbed by jumping while pushing into it.
"""
from levelgen import Layout, GROUND, STONE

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
        L.deco(sprites[i % 3], x, 12.5 + (i * 7 % 4) * 0.7, order=-4)


def hills(L):
    for x in range(0, L.width - 10, 20):
        L.deco("bg_hills_far", x + 1, 0, order=-5)


def level1():
    L = Layout("Level1", 100, H)
    borders(L)
    L.start = (3, 3)
    # Start: flat ground, a row of coins to run through.
    L.ground(1, 16, 3)
    L.coins(6, 11, 3)
    # Over the coins, the first blocks to jump into: a question block between two bricks.
    L.put("Brick", 7, 6)
    L.put("QuestionBlock", 8, 6)
    L.put("Brick", 9, 6)
    # One step up and the first mushroom, with coins over it to show the jump.
    L.ground(16, 28, 4)
    L.put("Mushroom", 23, 4)
    L.coin_arc(19, 26, 5, 1.5)
    # A small spike pit to jump.
    spike_pit(L, 28, 31)
    L.ground(31, 44, 4)
    L.put("BulletItem", 33, 4)
    L.put("BulletItem", 34, 4)
    # A floating platform with coins, and above it the first star (needs the air jump).
    L.platform(35, 40, 6)
    L.coins(35, 40, 6)
    L.platform(40, 43, 9)
    L.put("Star", 41, 9)
    # A stone wall to jump over or climb, then a tall pillar with the second star on top.
    L.ground(44, 62, 4)
    L.solid(50, 52, 4, 8, STONE)
    L.coins(50, 52, 8)
    L.solid(57, 59, 4, 10, STONE)
    for y in range(5, 10):
        L.put("Coin", 56, y)
    L.put("Star", 58, 10)
    L.put("Checkpoint", 63, 4)
    L.ground(62, 71, 4)
    L.put("Heart", 66, 4)
    L.put("ItemMagnet", 68, 4)
    # A wide gap with a stepping stone, coins over it for the magnet to pull in.
    L.platform(73, 75, 5)
    L.coin_arc(71, 78, 6, 2)
    L.ground(77, 88, 4)
    L.put("Mushroom", 80, 4, maxX=82.5)
    L.put("Mushroom", 85, 4, minX=83.5)
    L.put("BulletItemFloat", 82, 7)
    L.coins(79, 87, 8, 2)
    # Steps up, a spike pit with the third star on a platform above it, and the goal.
    L.ground(88, 90, 5)
    spike_pit(L, 90, 93)
    L.platform(90, 93, 8)
    L.put("Star", 91, 8)
    L.ground(93, 99, 5)
    L.put("Target", 96, 5)

    hills(L)
    clouds(L, [6, 19, 33, 47, 60, 74, 88])
    L.deco("tree", 2.2, 3)
    L.deco("sign_arrow", 5, 3)
    L.deco("bush", 13, 3)
    L.deco("flower", 17.5, 4)
    L.deco("flower", 18.2, 4)
    L.deco("rock", 38, 4)
    L.deco("tree", 46, 4)
    L.deco("bush", 54, 4)
    L.deco("flower", 61, 4)
    L.deco("tree", 69, 4)
    L.deco("bush", 84, 4)
    L.deco("rock", 94.5, 5)
    return L


def level2():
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


def level3():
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


def all_layouts():
    return [level1(), level2(), level3()]
