"""Level 1, first steps: run, jump, bump a block, stomp a mushroom, hop a dip, climb to the stars;
the one spike pit waits after the checkpoint, so a new player's first fall there offers a continue."""
from common import Layout, GROUND, STONE, H, borders, spike_pit, clouds, hills  # noqa: F401


def layout():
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
    # A dip to jump: a player who drops in loses nothing and jumps out (the level's only spike pit
    # comes after the checkpoint).
    L.clear(28, 31, 0, H)
    L.ground(28, 31, 2)
    L.coins(28, 31, 2)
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
