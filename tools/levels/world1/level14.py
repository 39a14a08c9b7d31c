"""Level 14: the amazing monster's charge. A zone in the path wakes a monster waiting off screen,
and it charges left through everything: jump it, or be above it. One charge on open ground, one
beside a pit with a frog and walkers about, then two close together under a ledge that lets it
pass below, among the walkers of the world."""
from common import Layout, GROUND, STONE, H, borders, spike_pit, clouds, hills  # noqa: F401

FLOOR = 4


def charge(L, name, zone_x, monster_x, floor=FLOOR):
    """A zone (2 x 4, standing on the floor) at world x zone_x that wakes a monster at monster_x."""
    L.put("AmazingMonster", int(monster_x), floor, name=name, fx=float(monster_x), fy=float(floor))
    L.put("AmazingMonsterZone", int(zone_x), floor, name=name + "Zone", fx=float(zone_x), fy=floor + 2.0,
          props={"amazingMonster": {"object": name}})


def layout():
    L = Layout("Level14", 128, H)
    borders(L)
    # The sky of this level: a cold bright sky.
    L.props["Main Camera/Camera.backgroundColor"] = "#CBE6FF"
    L.start = (3, FLOOR)
    L.ground(1, 30, FLOOR)
    L.put("BulletItem", 5, FLOOR)
    L.put("BulletItem", 6, FLOOR)
    L.put("BulletItem", 7, FLOOR)
    L.put("Brick", 10, 7)
    L.put("QuestionBlock", 11, 7)
    L.put("Brick", 12, 7)
    # A coin cache high over the first zone, for a hero who climbs onto the bricks.
    L.platform(13, 17, 10)
    L.coins(13, 17, 10)
    # The first charge, on open ground with room to see it come.
    charge(L, "Monster1", 18.5, 36.5)
    L.coins(20, 28, FLOOR, 2)
    L.put("Mushroom", 25, FLOOR, minX=21.5, maxX=29.5)
    # A pit, the frog's yard, and a ledge over it with the first star.
    L.clear(30, 33, 0, H)
    L.ground(33, 50, FLOOR)
    L.put("Frog", 37, FLOOR, minX=34.0, maxX=41.0)
    L.platform(42, 46, 8)
    L.coins(42, 45, 8)
    L.put("Star", 45, 8)
    L.put("Checkpoint", 48, FLOOR)
    # The second charge comes as the hero nears a pit: jump it, then the pit.
    L.ground(50, 62, FLOOR)
    charge(L, "Monster2", 56.5, 74.5)
    L.clear(62, 65, 0, H)
    L.coin_arc(62, 65, FLOOR, 1.5)
    L.ground(65, 82, FLOOR)
    L.put("Mushroom", 71, FLOOR, name="Mushroom3", minX=67.0, maxX=76.0)
    L.put("BuleMushroom", 78, FLOOR, minX=76.5, maxX=81.6)
    L.put("Heart", 80, FLOOR)
    L.put("Checkpoint", 83, FLOOR, name="Checkpoint2")
    L.put("BulletItem", 85, FLOOR)
    L.put("BulletItem", 86, FLOOR)
    # Two charges close together; the ledge lets the second pass below. A high platform over the
    # ledge holds the second star.
    L.ground(82, 108, FLOOR)
    charge(L, "Monster3", 89.5, 106.5)
    charge(L, "Monster4", 95.5, 113.5)
    L.solid(96, 98, FLOOR, 6, STONE)
    L.platform(98, 104, 7)
    L.coins(99, 103, 7)
    L.platform(100, 103, 11)
    L.put("Star", 101, 11)
    L.put("Mushroom", 105, FLOOR, name="Mushroom2", minX=98.5, maxX=107.6)
    # A ball bobbing over the last pit, and the third star on a block row before the goal.
    L.clear(108, 111, 0, H)
    L.put("BallMonster", 109, FLOOR + 1, name="Ball1", down=1.0, up=2.0)
    L.ground(111, 127, FLOOR)
    L.put("QuestionBlock", 114, 7)
    L.put("Brick", 115, 7)
    L.put("Brick", 116, 7)
    L.platform(117, 119, 10)
    L.put("Star", 118, 10)
    L.put("Target", 123, FLOOR)

    hills(L)
    clouds(L, [5, 19, 33, 47, 61, 76, 90, 104, 119])
    L.deco("bush", 69, FLOOR)
    L.deco("tree", 2.5, FLOOR)
    L.deco("sign_arrow", 16, FLOOR)
    L.deco("rock", 28, FLOOR)
    L.deco("flower", 34, FLOOR)
    L.deco("tree", 47, FLOOR)
    L.deco("bush", 53, FLOOR)
    L.deco("flower", 66, FLOOR)
    L.deco("rock", 85, FLOOR)
    L.deco("bush", 91, FLOOR)
    L.deco("flower", 112, FLOOR)
    L.deco("tree", 125, FLOOR)
    return L
