"""Level 12: axe valley. Swinging axes over the path and swinging platforms over the pits: one
axe to learn its beat, then two out of step, a platform ride, and a last crossing where an axe
guards the stone between two rides. A high route over the second run of axes keeps its own star."""
from common import Layout, GROUND, STONE, H, borders, spike_pit, clouds, hills  # noqa: F401

FLOOR = 4
# The pivot sits so the blade clears the ground but still catches a standing hero.
AXE_PIVOT = FLOOR + 1.15 + 3.5


def axe(L, name, x, angle):
    L.put("Axe", x, FLOOR, name=name, fx=x + 0.5, fy=AXE_PIVOT,
          props={"Blade/AxeSwing.startAngle": float(angle)})


def swing(L, name, x0, x1, top):
    """A swinging platform from centre x0 to centre x1 (world x), its top level with top."""
    y = top - 0.25
    L.put("", int(x0), FLOOR, cls="", name=name + "A", fx=x0, fy=y)
    L.put("", int(x1), FLOOR, cls="", name=name + "B", fx=x1, fy=y)
    L.put("SwingPlatform", int(x0), FLOOR, name=name, fx=x0, fy=y,
          props={"startPos": {"object": name + "A"}, "endPos": {"object": name + "B"}})


def layout():
    L = Layout("Level12", 124, H)
    borders(L)
    # The sky of this level: a sunset over the axe valley.
    L.props["Main Camera/Camera.backgroundColor"] = "#F7C9A4"
    L.start = (3, FLOOR)
    L.ground(1, 22, FLOOR)
    L.put("BulletItem", 4, FLOOR)
    L.put("BulletItem", 5, FLOOR)
    # Bricks and a question block; standing on them reaches a ledge with the first star.
    L.put("Brick", 6, 7)
    L.put("QuestionBlock", 7, 7)
    L.put("Brick", 8, 7)
    L.platform(9, 12, 10)
    L.coins(9, 11, 10)
    L.put("Star", 11, 10)
    # The first axe, alone on flat ground: watch it, then run under as it swings away.
    axe(L, "Axe1", 16, 55)
    L.coins(14, 19, FLOOR, 2)
    # The first ride, over spikes.
    spike_pit(L, 22, 31)
    swing(L, "Swing1", 23.5, 29.5, FLOOR)
    L.coin_arc(24, 29, FLOOR, 1)
    # Two axes out of step, then the checkpoint.
    L.ground(31, 50, FLOOR)
    L.put("Mushroom", 33, FLOOR, minX=31.5, maxX=34.5)
    axe(L, "Axe2", 37, 55)
    axe(L, "Axe3", 42, -55)
    L.coins(36, 44, FLOOR, 2)
    L.put("Checkpoint", 47, FLOOR)
    # A stone wall to climb to the high route; below it, three axes in a row.
    L.solid(49, 51, FLOOR, 11, STONE)
    L.ground(51, 82, FLOOR)
    axe(L, "Axe4", 56, 55)
    axe(L, "Axe5", 61, -55)
    axe(L, "Axe6", 66, 55)
    L.coins(54, 69, FLOOR, 3)
    L.platform(51, 62, 11)
    L.coins(52, 61, 11, 2)
    L.put("BulletItem", 46, FLOOR)
    L.put("BulletItem", 45, FLOOR)
    L.put("BuleMushroom", 58, 11, minX=53.5, maxX=61.6)
    # The high route's gap, ridden on a swinging platform, the second star past it.
    swing(L, "Swing2", 63.5, 69.5, 11)
    L.platform(71, 76, 11)
    L.put("Star", 74, 11)
    L.put("Heart", 72, 11)
    L.put("Mushroom", 79, FLOOR, name="Mushroom2", minX=77.5, maxX=81.6)
    L.put("Checkpoint", 81, FLOOR, name="Checkpoint2")
    # The last crossing: a ride, a stone with an axe over it, and another ride.
    spike_pit(L, 82, 92)
    swing(L, "Swing3", 83.5, 90.5, FLOOR)
    L.solid(92, 100, 0, FLOOR, STONE)
    axe(L, "Axe7", 96, 55)
    L.put("Star", 96, 7)
    spike_pit(L, 100, 109)
    swing(L, "Swing4", 101.5, 107.5, FLOOR)
    L.ground(109, 123, FLOOR)
    L.put("QuestionBlock", 111, 7)
    L.put("Brick", 112, 7)
    L.put("Brick", 113, 7)
    L.put("Mushroom", 116, FLOOR, name="Mushroom3", minX=114.5, maxX=118.5)
    L.put("Target", 120, FLOOR)

    hills(L)
    clouds(L, [9, 26, 41, 58, 72, 88, 103, 117])
    L.deco("tree", 2.5, FLOOR)
    L.deco("sign_arrow", 12.5, FLOOR)
    L.deco("rock", 32, FLOOR)
    L.deco("flower", 45, FLOOR)
    L.deco("rock", 53, 11)
    L.deco("flower", 75, 11)
    L.deco("bush", 71, FLOOR)
    L.deco("rock", 92.8, FLOOR)
    L.deco("flower", 109.5, FLOOR)
    L.deco("tree", 117.5, FLOOR)
    L.deco("bush", 121, FLOOR)
    return L
