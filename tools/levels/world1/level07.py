"""Level 7: springs and high routes on the cliff tops. Spring pads throw the hero up walls and
onto high ledges, swinging platforms carry him over gaps, and monkeys on ledges throw bananas."""
from common import Layout, GROUND, STONE, H, borders, spike_pit, clouds, hills  # noqa: F401


def spring(L, name, x, top):
    L.put("Spring", x, top, name=name, fx=x + 0.5, fy=float(top))


def swing(L, name, x0, x1, top):
    """A swinging platform between centres x0 and x1, its top at height top at both ends."""
    L.put("", int(x0), int(top), cls="", name=name + "A", fx=float(x0), fy=top - 0.25)
    L.put("", int(x1), int(top), cls="", name=name + "B", fx=float(x1), fy=top - 0.25)
    L.put("SwingPlatform", int(x0), int(top), name=name, fx=float(x0), fy=top - 0.25,
          props={"startPos": {"object": name + "A"}, "endPos": {"object": name + "B"}})


def layout():
    L = Layout("Level7", 150, H)
    borders(L)
    # The sky of this level: the deep blue of the cliff tops.
    L.props["Main Camera/Camera.backgroundColor"] = "#74BDF2"
    L.start = (3, 4)
    L.ground(1, 30, 4)
    L.put("BulletItem", 5, 4)
    L.put("BulletItem", 6, 4)
    # A spring at the foot of a wall too high to jump: the first star waits on top.
    spring(L, "Spring1", 10, 4)
    L.solid(12, 15, 4, 10, STONE)
    L.put("Star", 13, 10)
    L.coins(14, 15, 10)
    # A monkey on a low ledge throws bananas along the path.
    L.platform(22, 27, 6, STONE, thick=2)
    L.put("Monkey", 25, 6, name="Monkey1")
    L.coin_arc(17, 22, 5, 1.5)
    # The first swing over a bottomless gap, level with both banks at its ends.
    swing(L, "Swing1", 31.5, 37.5, 4)
    L.ground(39, 64, 4)
    L.put("Checkpoint", 41, 4)
    L.put("BulletItem", 43, 4)
    # The high route: a spring up to a ledge with a monkey and the second star; the low way
    # runs under it.
    spring(L, "Spring2", 46, 4)
    L.platform(48, 62, 10, STONE)
    L.put("Monkey", 60, 10, name="Monkey2")
    L.coins(49, 58, 10)
    L.put("Star", 61, 10)
    L.coins(50, 60, 4, 2)
    # Two swings over spikes with a stone island between them; the spikes lie deep enough for
    # the swings' dip.
    spike_pit(L, 64, 85, floor=0)
    swing(L, "Swing2", 65.5, 71.5, 4)
    L.platform(73, 76, 4, STONE, thick=2)
    swing(L, "Swing3", 77.5, 83.5, 4)
    L.ground(85, 149, 4)
    L.put("Checkpoint", 88, 4, name="Checkpoint2")
    L.put("Heart", 90, 4)
    L.put("BulletItem", 92, 4)
    L.put("BulletItem", 93, 4)
    # A stair of springs up a cliff to the third star, with a monkey at the top.
    spring(L, "Spring3", 96, 4)
    L.solid(98, 104, 4, 10, STONE)
    spring(L, "Spring4", 102, 10)
    L.solid(104, 112, 4, 16, STONE)
    L.put("Star", 107, 16)
    L.coins(108, 111, 16)
    L.put("Monkey", 118, 4, name="Monkey3")
    L.put("Target", 144, 4)

    # Flowers and a sign rocking in the breeze.
    L.put("SwayingScenery", 19, 4, name="Sway1", fx=19.3, fy=4.0)
    L.put("SwayingScenery", 52, 4, name="Sway2", fx=52.5, fy=4.0)
    L.put("SwayingScenery", 93, 4, name="Sway3", fx=93.5, fy=4.0)
    L.put("SwayingScenery", 131, 4, name="Sway4", fx=131.5, fy=4.0)

    hills(L)
    clouds(L, [6, 19, 33, 46, 59, 72, 86, 99, 113, 127, 140])
    L.deco("tree", 2.5, 4)
    L.deco("sign_arrow", 8, 4)
    L.deco("flower", 17, 4)
    L.deco("bush", 20, 4)
    L.deco("rock", 28.5, 4)
    L.deco("tree", 40, 4)
    L.deco("flower", 52, 4)
    L.deco("bush", 56, 4)
    L.deco("rock", 50, 10)
    L.deco("flower", 74, 4)
    L.deco("tree", 86.5, 4)
    L.deco("flower", 93, 4)
    L.deco("rock", 100, 10)
    L.deco("bush", 114, 4)
    L.deco("tree", 124, 4)
    L.deco("flower", 131, 4)
    L.deco("bush", 137, 4)
    L.deco("flower", 147, 4)
    return L
