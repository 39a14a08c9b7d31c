"""Level 4: blocks and bricks. Question blocks give named items, brick walls in a tunnel fall to
one bullet, a brick in the tunnel's ceiling opens a hidden coin room, and frogs hop the meadow."""
from common import Layout, GROUND, STONE, H, borders, spike_pit, clouds, hills  # noqa: F401


def layout():
    L = Layout("Level4", 132, H)
    borders(L)
    # The sky of this level: a clear morning.
    L.props["Main Camera/Camera.backgroundColor"] = "#9AD8FF"
    L.start = (3, 4)
    L.ground(1, 23, 4)
    L.put("BulletItem", 5, 4)
    L.put("BulletItem", 6, 4)
    # The first row: bump a block from below for a coin or a bullet; the middle one holds the magnet.
    L.put("QuestionBlock", 9, 7)
    L.put("Brick", 10, 7)
    L.put("QuestionBlock", 11, 7, name="DestroyQuestion_Magnet")
    L.put("Brick", 12, 7)
    L.put("QuestionBlock", 13, 7)
    L.coin_arc(15, 21, 5, 1.5)
    spike_pit(L, 23, 26)
    # The hill with a tunnel through it. One brick in the tunnel's ceiling opens into a room of
    # coins and the second star; further in, two brick walls stand floor to ceiling and one
    # bullet through their bottom row opens both.
    L.ground(26, 64, 4)
    L.solid(29, 58, 7, 12)
    L.clear(34, 44, 8, 11)
    L.clear(38, 39, 7, 8)
    L.put("Brick", 38, 7, name="SecretBrick")
    L.coins(35, 38, 8)
    L.coins(40, 43, 8)
    L.coins(35, 43, 10, 2)
    L.put("Star", 39, 8)
    L.put("BulletItemFloat", 44, 5, delay=0.2)
    L.put("BulletItem", 46, 4)
    for y in range(4, 7):
        L.put("Brick", 50, y, name="WallA%d" % y)
        L.put("Brick", 52, y, name="WallB%d" % y)
    L.coins(53, 55, 4)
    # A step at the tunnel's end stops the bullet before it reaches the meadow.
    L.ground(55, 64, 5)
    # The high route over the hill: a ledge at its foot, coins along the top.
    L.platform(26, 28, 8, STONE)
    L.coins(30, 57, 12, 3)
    L.put("Checkpoint", 61, 5)
    L.put("BulletItem", 59, 5)
    L.put("BulletItem", 62, 5)
    # The frog meadow: a frog on the flat, then one on each step of a rise, and a high row of
    # question blocks to stand on.
    L.put("Frog", 69, 4, name="Frog1", minX=65.5, maxX=72.5)
    L.ground(64, 75, 4)
    L.ground(75, 84, 6)
    L.put("Frog", 80, 6, name="Frog2", minX=76.0, maxX=83.0)
    L.ground(84, 92, 8)
    L.put("QuestionBlock", 86, 11)
    L.put("QuestionBlock", 87, 11, name="DestroyQuestion_Heart")
    L.put("QuestionBlock", 88, 11)
    L.coins(86, 89, 12)
    # Stones over spikes with the first star over the second; a brick breaks at any touch, so
    # this crossing is stone.
    spike_pit(L, 92, 103)
    L.platform(92, 95, 8, STONE)
    L.platform(97, 100, 8, STONE)
    L.coin_arc(95, 97, 8, 1)
    L.put("Star", 98, 10)
    L.ground(103, 131, 5)
    L.put("Checkpoint", 105, 5, name="Checkpoint2")
    # A step fronted by bricks with the third star high over it; a frog waits behind it.
    L.put("QuestionBlock", 109, 8, name="DestroyQuestion_Boot")
    for y in range(5, 8):
        L.put("Brick", 114, y)
    L.solid(115, 117, 5, 8, STONE)
    L.put("Star", 116, 11)
    L.put("Frog", 121, 5, name="Frog3", minX=118.5, maxX=124.5)
    L.coin_arc(118, 125, 6, 2)
    L.put("Target", 128, 5)

    # Flowers and a sign rocking in the breeze.
    L.put("SwayingScenery", 16, 4, name="Sway1", fx=16.6, fy=4.0)
    L.put("SwayingScenery", 66, 4, name="Sway2", fx=66.5, fy=4.0)
    L.put("SwayingScenery", 119, 5, name="Sway3", fx=119.5, fy=5.0)
    L.put("SwayingScenery", 8, 4, name="Sway4", fx=8.5, fy=4.0, props={"SpriteRenderer.sprite": "sign_arrow"})

    hills(L)
    clouds(L, [6, 20, 33, 47, 61, 74, 88, 101, 115, 127])
    L.deco("sign_arrow", 4.5, 4)
    L.deco("bush", 7, 4)
    L.deco("flower", 16, 4)
    L.deco("flower", 17.2, 4)
    L.deco("rock", 27.5, 4)
    L.deco("tree", 30, 12)
    L.deco("bush", 47, 12)
    L.deco("flower", 55, 12)
    L.deco("tree", 60, 4)
    L.deco("flower", 66, 4)
    L.deco("bush", 73, 4)
    L.deco("flower", 77, 6)
    L.deco("rock", 90.5, 8)
    L.deco("tree", 107, 5)
    L.deco("bush", 112, 5)
    L.deco("flower", 119, 5)
    L.deco("flower", 125.5, 5)
    L.deco("rock", 130, 5)
    return L
