"""Level 9: the bee garden. Hives send bees after a hero who comes near, so shoot them from out of
reach; biting flowers root in the path and on the ledges, to hop or shoot."""
from common import Layout, GROUND, STONE, H, borders, spike_pit, clouds, hills  # noqa: F401


def hive(L, x, top, name):
    """A hive sitting on the surface at height top."""
    L.put("BeeHome", x, top, fy=top + 0.6, name=name)


def flower(L, x, top, name=""):
    L.put("FlowerEnemy", x, top, fy=float(top), name=name)


def layout():
    L = Layout("Level9", 152, H)
    borders(L)
    # The sky of this level: a warm garden afternoon.
    L.props["Main Camera/Camera.backgroundColor"] = "#FFE4BC"
    L.start = (3, 4)

    # Start: bullets, the shooting sign, and the first hive in the open: shoot it from afar
    # (a hero within four tiles of a hive gets a bee).
    L.ground(1, 46, 4)
    for x in range(6, 10):
        L.put("BulletItem", x, 4)
    L.put("HelpFire", 11, 4, fy=4.0)
    hive(L, 21, 4, "Hive1")
    L.coins(23, 27, 4)
    L.put("Brick", 25, 7)
    L.put("QuestionBlock", 26, 7)
    L.put("Brick", 27, 7)
    # The first flower to hop, coins arching over it; then two close together.
    flower(L, 31, 4, "Flower1")
    L.coin_arc(29, 34, 5, 1.5)
    flower(L, 37, 4)
    flower(L, 41, 4)
    L.put("BulletItemFloat", 39, 7)
    # A flower bed up on a ledge guards the first star: shoot the flower, then walk to the star.
    L.platform(47, 57, 8)
    flower(L, 52, 8, "Flower4")
    L.put("Star", 55, 8)
    L.coins(48, 51, 8)
    L.ground(46, 76, 4)
    L.put("BulletItem", 54, 8)
    L.put("BulletItem", 56, 8)
    # Across a gap, a hive on the next ledge with the second star behind it: the bee comes out
    # while the hero is in the air.
    L.platform(61, 68, 8)
    hive(L, 63, 8, "Hive2")
    L.put("Star", 67, 8)
    L.coins(64, 67, 8)
    L.put("QuestionBlock", 75, 7, name="DestroyQuestion_Heart")
    L.put("Checkpoint", 72, 4)

    # The garden: hives in the grass between the flowers, a high road of coins above them for the
    # third star; the hives send bees up at a hero on the road, so clear them from the ground.
    L.ground(76, 112, 4)
    hive(L, 81, 4, "Hive3")
    for x in (78, 79, 83, 84):
        L.put("BulletItem", x, 4)
    flower(L, 85, 4)
    hive(L, 90, 4, "Hive4")
    flower(L, 95, 4)
    hive(L, 100, 4, "Hive5")
    L.platform(92, 94, 8)
    L.platform(96, 106, 11)
    L.coins(97, 104, 11)
    L.put("Star", 105, 11)
    L.put("BulletItem", 107, 4)
    L.put("Heart", 108, 4)
    L.put("BulletItem", 109, 4)
    L.put("Checkpoint", 110, 4, name="Checkpoint2")

    # Stepping stones over a pit, a flower rooted on the second: shoot it from the first.
    spike_pit(L, 112, 128)
    L.platform(114, 117, 6)
    L.platform(120, 123, 6)
    flower(L, 121, 6, "Flower7")
    L.platform(126, 128, 7)
    L.put("Coin", 126, 7)
    L.put("Coin", 127, 7)
    # The gate: a last hive and a flower before the goal.
    L.ground(128, 151, 4)
    hive(L, 137, 4, "Hive6")
    flower(L, 141, 4)
    L.coin_arc(139, 144, 5, 1.5)
    L.put("Target", 147, 4)

    hills(L)
    clouds(L, [8, 27, 44, 60, 78, 95, 113, 130, 146])
    for x in range(0, L.width, 20):
        L.deco("bg_bushes", x, 4, order=-2)
    for x in (2.5, 14, 18.5, 33.5, 44, 57, 70, 78, 93, 107, 131, 134, 145, 150):
        L.deco("flower", x, 4)
        L.deco("flower", x + 0.6, 4)
    for x in (16, 48.5, 64.5, 86.5, 99, 109, 135):
        L.deco("bush", x, 4 if x not in (48.5, 64.5) else 8)
    L.deco("tree", 6, 4)
    L.deco("tree", 59.5, 4)
    L.deco("tree", 97.5, 4)
    L.deco("tree", 149, 4)
    L.deco("sign_arrow", 129.5, 4)
    return L
