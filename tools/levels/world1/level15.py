"""Level 15: the world's finale, before its boss. Every trick of the grass world at its hardest
and in a row: the axe and the ride over spikes, a charge, the pillar pits, the stone under an axe
between two rides, and two charges close together before a ball over the last pit. Two
checkpoints split it; each star sits off the safe line."""
from common import Layout, GROUND, STONE, H, borders, spike_pit, clouds, hills  # noqa: F401

FLOOR = 4
AXE_PIVOT = FLOOR + 1.15 + 3.5   # the blade clears the ground and still catches a standing hero
LOW = FLOOR - 0.5
HIGH = FLOOR + 2.6


def axe(L, name, x, angle):
    L.put("Axe", x, FLOOR, name=name, fx=x + 0.5, fy=AXE_PIVOT,
          props={"Blade/AxeSwing.startAngle": float(angle)})


def swing(L, name, x0, x1, top):
    y = top - 0.25
    L.put("", int(x0), FLOOR, cls="", name=name + "A", fx=x0, fy=y)
    L.put("", int(x1), FLOOR, cls="", name=name + "B", fx=x1, fy=y)
    L.put("SwingPlatform", int(x0), FLOOR, name=name, fx=x0, fy=y,
          props={"startPos": {"object": name + "A"}, "endPos": {"object": name + "B"}})


def pillar(L, name, x, y0, down=False):
    props = {"RamieController.minY": float(LOW), "RamieController.maxY": float(HIGH)}
    if down:
        props["RamieController.directionY"] = -1
    L.put("Ramie", x, 0, name=name, fx=x + 0.5, fy=float(y0), props=props)


def charge(L, name, zone_x, monster_x):
    L.put("AmazingMonster", int(monster_x), FLOOR, name=name, fx=float(monster_x), fy=float(FLOOR))
    L.put("AmazingMonsterZone", int(zone_x), FLOOR, name=name + "Zone", fx=float(zone_x), fy=FLOOR + 2.0,
          props={"amazingMonster": {"object": name}})


def layout():
    L = Layout("Level15", 169, H)
    borders(L)
    # The sky of this level: the finale's red sunset.
    L.props["Main Camera/Camera.backgroundColor"] = "#FFB895"
    L.start = (3, FLOOR)
    # Bricks under a ledge with the first star, then an axe before the first ride.
    L.ground(1, 22, FLOOR)
    L.put("BulletItem", 4, FLOOR)
    L.put("BulletItem", 5, FLOOR)
    L.put("Brick", 6, 7)
    L.put("QuestionBlock", 7, 7)
    L.put("Brick", 8, 7)
    L.platform(9, 12, 10)
    L.coins(9, 11, 10)
    L.put("Star", 11, 10)
    axe(L, "Axe1", 16, 55)
    L.coins(14, 19, FLOOR, 2)
    spike_pit(L, 22, 31)
    swing(L, "Swing1", 23.5, 29.5, FLOOR)
    L.coin_arc(24, 29, FLOOR, 1)
    # A charge the moment the ride ends.
    L.ground(31, 56, FLOOR)
    charge(L, "Monster1", 36.5, 54.5)
    L.put("Heart", 44, FLOOR)
    L.put("Checkpoint", 47, FLOOR)
    L.put("BuleMushroom", 52, FLOOR, minX=49.5, maxX=55.6)
    # Three pillar pits in a row, each pillar a beat behind the last.
    for i, x in enumerate((56, 61, 66)):
        L.clear(x, x + 3, 0, H)
        pillar(L, f"Ramie{1 + i}", x + 1, LOW + 1.4 * i)
        L.ground(x + 3, x + 5, FLOOR, STONE)
    # A tower to the ledge with the second star, a walker below.
    L.ground(71, 86, FLOOR)
    L.solid(71, 73, FLOOR, 11, STONE)
    L.platform(73, 84, 11)
    L.coins(74, 83, 11, 2)
    L.put("Star", 83, 11)
    L.put("Mushroom", 79, FLOOR, name="Mushroom1", minX=74.5, maxX=80.5)
    L.put("BulletItem", 75, 11)
    L.put("BulletItem", 79, 11)
    L.put("Checkpoint", 85, FLOOR, name="Checkpoint2")
    # Ride, the stone under the last axe with the third star over its arc, ride again.
    spike_pit(L, 86, 96)
    swing(L, "Swing2", 87.5, 94.5, FLOOR)
    L.solid(96, 104, 0, FLOOR, STONE)
    axe(L, "Axe2", 100, 55)
    L.put("Star", 100, 7)
    spike_pit(L, 104, 113)
    swing(L, "Swing3", 105.5, 111.5, FLOOR)
    # Two charges close together; the stone and the ledge let the second pass below.
    L.ground(113, 149, FLOOR)
    L.coins(115, 122, FLOOR, 2)
    L.put("BulletItem", 126, FLOOR)
    L.put("BulletItem", 127, FLOOR)
    charge(L, "Monster2", 130.5, 147.5)
    charge(L, "Monster3", 136.5, 154.5)
    L.solid(137, 139, FLOOR, 6, STONE)
    L.platform(139, 145, 7)
    L.coins(140, 144, 7)
    L.platform(141, 144, 11)
    L.coins(141, 144, 11)
    L.put("Mushroom", 146, FLOOR, name="Mushroom2", minX=139.5, maxX=148.6)
    # A ball bobbing over the last pit, then blocks and the goal.
    L.clear(149, 152, 0, H)
    L.put("BallMonster", 150, FLOOR + 1, name="Ball1", down=1.0, up=2.0)
    L.ground(152, 168, FLOOR)
    L.put("QuestionBlock", 155, 7)
    L.put("Brick", 156, 7)
    L.put("Brick", 157, 7)
    L.platform(158, 160, 10)
    L.coins(158, 160, 10)
    L.put("Target", 164, FLOOR)

    hills(L)
    clouds(L, [8, 24, 40, 57, 73, 90, 106, 122, 139, 156])
    L.deco("tree", 2.5, FLOOR)
    L.deco("sign_arrow", 12.5, FLOOR)
    L.deco("rock", 33, FLOOR)
    L.deco("flower", 40, FLOOR)
    L.deco("tree", 45.5, FLOOR)
    L.deco("rock", 74, 11)
    L.deco("flower", 77, FLOOR)
    L.deco("bush", 83, FLOOR)
    L.deco("rock", 96.8, FLOOR)
    L.deco("flower", 114, FLOOR)
    L.deco("tree", 119, FLOOR)
    L.deco("bush", 124, FLOOR)
    L.deco("flower", 153, FLOOR)
    L.deco("tree", 162, FLOOR)
    L.deco("bush", 166, FLOOR)
    return L
