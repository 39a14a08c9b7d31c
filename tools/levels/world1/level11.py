"""Level 11: underground. Into a stone cave: tree creatures rise out of pits, mud crawlers patrol
the floor and crawl round the stone blocks, and a shaft in the ceiling leads to a hidden room."""
from common import Layout, GROUND, STONE, H, borders, spike_pit, clouds, hills  # noqa: F401

MUD_REACH = 0.3      # a patrolling crawler's middle is this far above its floor
CIRCLE_REACH = 0.26  # and a circling one's this far off its block


def tree_pit(L, x0, name, rising=False):
    """A two-wide pit with a tree creature rising out of it and sinking back."""
    L.clear(x0, x0 + 2, 1, 4)
    lo, hi = 1.0, 3.4
    L.put("TreeMonster", x0, 1, fx=x0 + 1.0, fy=hi if rising else lo, name=name,
          props={"minY": lo, "maxY": hi})


def crawler(L, x0, x1, top, name):
    L.put("MudMonster", int(x0), top, fx=(x0 + x1) / 2, fy=top + MUD_REACH, name=name,
          props={"minX": float(x0), "maxX": float(x1)})


def circling(L, x0, x1, y0, y1, name, speed=0.0):
    """A stone block with a crawler going round it, started under it (its way when unturned)."""
    L.solid(x0, x1, y0, y1, STONE)
    r = CIRCLE_REACH
    props = {"minX": x0 - r, "maxX": x1 + r, "minY": y0 - r, "maxY": y1 + r}
    if speed:
        props["speed"] = speed
    L.put("MudMonsterCircling", x0, y0, fx=(x0 + x1) / 2, fy=y0 - r, name=name, props=props)


def layout():
    L = Layout("Level11", 150, H)
    borders(L)
    L.start = (3, 4)
    # A dusky sky: the level goes underground, and even outside the light is low.
    L.props["Main Camera/Camera.backgroundColor"] = "#6F6A9E"

    # Grass outside the cave: bullets, blocks, and the first crawler to hop.
    L.ground(1, 22, 4)
    for x in range(5, 9):
        L.put("BulletItem", x, 4)
    L.put("Brick", 9, 7)
    L.put("QuestionBlock", 10, 7)
    L.put("Brick", 11, 7)
    crawler(L, 15.5, 21.0, 4, "Mud1")

    # The cave: stone floor and ceiling.
    L.ground(22, 100, 4, STONE)
    L.solid(24, 100, 9, H, STONE)
    L.solid(22, 24, 11, H, STONE)
    # The first tree pit, then a block with a crawler round it and the first star on top.
    tree_pit(L, 28, "Tree1")
    L.coin_arc(27, 32, 5, 1.5)
    circling(L, 36, 39, 5, 6, "Mud2")
    L.put("Star", 37, 6)
    L.coins(41, 44, 4)
    tree_pit(L, 45, "Tree2", rising=True)
    L.put("Checkpoint", 50, 4)
    crawler(L, 53.0, 59.0, 4, "Mud3")
    # A ledge under a shaft in the ceiling: up through it is a hidden room of coins and the
    # second star.
    L.platform(62, 66, 7, STONE)
    L.put("Coin", 65, 8)
    L.clear(66, 69, 9, 10)
    L.clear(58, 80, 10, 13)
    L.coins(59, 66, 10)
    L.coins(69, 78, 10)
    L.put("Star", 78, 10)
    L.put("BulletItem", 60, 10)
    # Two tree pits close together, a block to pass under while its crawler is round the top.
    tree_pit(L, 82, "Tree3")
    tree_pit(L, 87, "Tree4", rising=True)
    circling(L, 93, 96, 5, 6, "Mud4")
    L.coins(93, 96, 4)

    # Out into the grass.
    L.ground(100, 149, 4)
    L.put("Checkpoint", 103, 4, name="Checkpoint2")
    L.put("Heart", 105, 4)
    crawler(L, 107.0, 113.0, 4, "Mud5")
    # A stone block too low to pass under, a crawler going round it and the third star on top.
    circling(L, 118, 121, 5, 8, "Mud6", speed=2.0)
    L.put("Star", 119, 8)
    tree_pit(L, 129, "Tree5")
    L.coin_arc(128, 133, 5, 1.5)
    L.put("Target", 140, 4)

    for x in (1, 101, 121):
        L.deco("bg_hills_far", x, 0, order=-5)
    clouds(L, [8, 18, 106, 122, 138])
    for x in (0, 100, 120, 140):
        L.deco("bg_bushes", x, 4, order=-2)
    L.deco("tree", 2.5, 4)
    L.deco("sign_arrow", 19, 4)
    L.deco("bush", 14, 4)
    for x in (26, 34, 43, 52, 60, 72, 79, 91, 98):
        L.deco("rock", x, 4)
    L.deco("rock", 61.5, 10)
    L.deco("bush", 102, 4)
    L.deco("tree", 115, 4)
    L.deco("flower", 124, 4)
    L.deco("rock", 135, 4)
    L.deco("tree", 145, 4)
    return L
