"""Level 13: rising danger. Spike pillars climb out of the pits and sink back: one to learn its
slow beat, then a pair out of step with a stone to wait on between them, then a row of three each
a beat behind the last, and a last stretch where a spiked ball guards the stone between two pits.
Checkpoints sit before each harder stretch; the second star waits on a ledge over the row's end."""
from common import Layout, GROUND, STONE, H, borders, spike_pit, clouds, hills  # noqa: F401

FLOOR = 4
LOW = FLOOR - 0.5      # tips just below the rim: safe to jump over
HIGH = FLOOR + 2.6     # tips too high to jump over from the rim


def pillar(L, name, x, y0, down=False, low=LOW, high=HIGH):
    """A spike pillar centred in cell x, its tips starting at height y0 (rising unless down)."""
    props = {"RamieController.minY": float(low), "RamieController.maxY": float(high)}
    if down:
        props["RamieController.directionY"] = -1
    L.put("Ramie", x, 0, name=name, fx=x + 0.5, fy=float(y0), props=props)


def pit(L, x0, x1):
    L.clear(x0, x1, 0, H)


def layout():
    L = Layout("Level13", 132, H)
    borders(L)
    # The sky of this level: a lavender dusk.
    L.props["Main Camera/Camera.backgroundColor"] = "#DDBDEB"
    L.start = (3, FLOOR)
    L.ground(1, 16, FLOOR)
    L.put("BulletItem", 5, FLOOR)
    L.put("Brick", 8, 7)
    L.put("QuestionBlock", 9, 7)
    L.put("Brick", 10, 7)
    # The first pillar alone: it rises slowly, waits at the top and sinks. The star hangs over it.
    pit(L, 16, 19)
    pillar(L, "Ramie1", 17, FLOOR + 1.0)
    L.put("Star", 17, 8)
    L.ground(19, 33, FLOOR)
    L.coins(20, 26, FLOOR)
    L.put("Mushroom", 27, FLOOR, minX=20.5, maxX=32.5)
    # A pair out of step with a stone to wait on between them.
    pit(L, 33, 36)
    pillar(L, "Ramie2", 34, LOW + 0.5)
    L.ground(36, 39, FLOOR, STONE)
    pit(L, 39, 42)
    pillar(L, "Ramie3", 40, HIGH - 0.5, down=True)
    L.coin_arc(33, 36, FLOOR, 1)
    L.coin_arc(39, 42, FLOOR, 1)
    L.ground(42, 56, FLOOR)
    L.put("Heart", 44, FLOOR)
    L.put("Checkpoint", 47, FLOOR)
    L.put("BuleMushroom", 52, FLOOR, minX=49.5, maxX=55.6)
    # Three pits in a row, each pillar a beat behind the last; a ledge row above holds the
    # second star for a hero who climbs the stone tower and runs the tops.
    for i, x in enumerate((56, 61, 66)):
        pit(L, x, x + 3)
        pillar(L, f"Ramie{4 + i}", x + 1, LOW + 1.4 * i)
        L.ground(x + 3, x + 5, FLOOR, STONE)
    L.ground(71, 86, FLOOR)
    L.solid(71, 73, FLOOR, 11, STONE)
    L.platform(73, 84, 11)
    L.coins(74, 83, 11, 2)
    L.put("Star", 83, 11)
    L.put("Mushroom", 79, FLOOR, name="Mushroom2", minX=74.5, maxX=80.5)
    L.put("BulletItem", 75, 11)
    L.put("BulletItem", 79, 11)
    L.put("Checkpoint", 85, FLOOR, name="Checkpoint2")
    # The last stretch: three more pits, a spiked ball bobbing over a stone bump between them.
    pit(L, 86, 89)
    pillar(L, "Ramie7", 87, HIGH - 1.0, down=True)
    L.ground(89, 93, FLOOR)
    L.solid(90, 92, FLOOR, FLOOR + 1, STONE)
    L.put("BallMonster", 91, FLOOR + 3, name="Ball1", down=1.0, up=1.5)
    pit(L, 93, 96)
    pillar(L, "Ramie8", 94, LOW)
    L.ground(96, 100, FLOOR)
    pit(L, 100, 103)
    pillar(L, "Ramie9", 101, HIGH - 0.2)
    # Past the pillars, blocks to stand on under a ledge with the third star.
    L.ground(103, 131, FLOOR)
    L.put("QuestionBlock", 106, 7)
    L.put("Brick", 107, 7)
    L.platform(109, 112, 9)
    L.put("Star", 110, 9)
    L.put("Mushroom", 116, FLOOR, name="Mushroom3", minX=113.5, maxX=122.5)
    L.put("Target", 126, FLOOR)

    hills(L)
    clouds(L, [6, 22, 38, 53, 69, 84, 99, 115, 127])
    L.deco("tree", 2.5, FLOOR)
    L.deco("sign_arrow", 13, FLOOR)
    L.deco("flower", 21, FLOOR)
    L.deco("bush", 30, FLOOR)
    L.deco("rock", 37, FLOOR)
    L.deco("tree", 45, FLOOR)
    L.deco("rock", 74, 11)
    L.deco("flower", 78, FLOOR)
    L.deco("bush", 98, FLOOR)
    L.deco("bg_bushes", 104, FLOOR, order=-2)
    L.deco("tree", 120, FLOOR)
    L.deco("flower", 128, FLOOR)
    return L
