"""Level 5: lifts and shuttles. Shuttles ferry the hero over bottomless gaps, lifts carry him up
to ledges and to a coin walk in the clouds, and chickens lay eggs at him from the far banks."""
from common import Layout, GROUND, STONE, H, borders, spike_pit, clouds, hills  # noqa: F401


def shuttle(L, name, x0, x1, top):
    """A shuttle riding between centres x0 and x1 with its top at height top."""
    L.put("ShuttlePlatform", int(x0), int(top), name=name, fx=float(x0), fy=top - 0.25,
          props={"minX": float(x0), "maxX": float(x1)})


def lift(L, name, x, low, high):
    """A lift centred on x whose top travels from height low up to height high."""
    L.put("LiftPlatform", int(x), int(low), name=name, fx=float(x), fy=low - 0.25,
          props={"minY": low - 0.25, "maxY": high - 0.25})


def layout():
    L = Layout("Level5", 152, H)
    borders(L)
    # The sky of this level: a pale mint sky over the pits.
    L.props["Main Camera/Camera.backgroundColor"] = "#A9E6EE"
    L.start = (3, 4)
    L.ground(1, 20, 4)
    L.put("BulletItem", 5, 4)
    L.put("BulletItem", 6, 4)
    L.put("BulletItem", 7, 4)
    # The first chicken, behind a low stone it lays its eggs through: jump the egg, then shoot.
    L.solid(10, 11, 4, 5, STONE)
    L.put("Chicken", 15, 4, name="Chicken1", minX=12.0, maxX=19.0)
    # The first shuttle over a short bottomless gap, level with both banks.
    shuttle(L, "Shuttle1", 21.5, 26.5, 4)
    L.coins(22, 27, 6)
    L.ground(28, 40, 4)
    L.put("Heart", 38, 4)
    L.coin_arc(30, 36, 5, 1.5)
    # A lift out of a gap up to a high ledge; the first star waits over the top of its ride.
    lift(L, "Lift1", 41.0, 4, 9)
    L.put("Star", 41, 11)
    L.ground(43, 56, 9)
    L.put("Checkpoint", 45, 9)
    L.put("Chicken", 52, 9, name="Chicken2", minX=49.0, maxX=55.5)
    L.put("BulletItem", 47, 9)
    # Two shuttles in a row over a long bottomless gap, a stone island between them.
    shuttle(L, "Shuttle2", 57.5, 63.5, 9)
    L.platform(65, 68, 9, STONE, thick=2)
    L.put("Coin", 66, 9)
    shuttle(L, "Shuttle3", 69.5, 75.5, 9)
    L.coins(58, 76, 11, 3)
    L.ground(77, 81, 6)
    # The high route: a lift out of a gap climbs to a coin walk in the clouds with the second
    # star; riding past it, the hero just jumps the gap.
    lift(L, "Lift2", 82.5, 6, 14)
    L.platform(85, 97, 14, STONE)
    L.coins(86, 96, 14)
    L.put("Star", 95, 15)
    L.ground(84, 108, 6)
    L.put("Checkpoint", 101, 6, name="Checkpoint2")
    L.put("BulletItem", 103, 6)
    L.put("BulletItem", 104, 6)
    # A shuttle over spikes under a chicken's eggs from the far bank.
    spike_pit(L, 108, 119, floor=3)
    shuttle(L, "Shuttle4", 109.5, 117.5, 6)
    L.ground(119, 151, 6)
    L.put("Chicken", 125, 6, name="Chicken3", minX=121.0, maxX=130.0)
    # The last lift up to a ledge with the third star, then down to the goal.
    lift(L, "Lift3", 134.0, 6, 11)
    L.clear(133, 135, 0, 6)
    L.platform(136, 140, 11, STONE)
    L.put("Star", 138, 11)
    L.coins(136, 140, 12)
    L.put("Target", 147, 6)

    # Flowers and a sign rocking in the breeze.
    L.put("SwayingScenery", 13, 4, name="Sway1", fx=13.5, fy=4.0)
    L.put("SwayingScenery", 46, 9, name="Sway2", fx=46.5, fy=9.0)
    L.put("SwayingScenery", 105, 6, name="Sway3", fx=105.5, fy=6.0)
    L.put("SwayingScenery", 141, 6, name="Sway4", fx=141.5, fy=6.0, props={"SpriteRenderer.sprite": "sign_arrow"})

    hills(L)
    clouds(L, [5, 18, 31, 46, 60, 73, 88, 99, 113, 126, 140])
    L.deco("tree", 2.5, 4)
    L.deco("sign_arrow", 8.5, 4)
    L.deco("flower", 13, 4)
    L.deco("rock", 18.5, 4)
    L.deco("bush", 29, 4)
    L.deco("tree", 33, 4)
    L.deco("flower", 39, 4)
    L.deco("rock", 44, 9)
    L.deco("tree", 48, 9)
    L.deco("bush", 54, 9)
    L.deco("flower", 78, 6)
    L.deco("bush", 87, 6)
    L.deco("tree", 92, 6)
    L.deco("rock", 98, 6)
    L.deco("flower", 105, 6)
    L.deco("bush", 121, 6)
    L.deco("tree", 128, 6)
    L.deco("flower", 143, 6)
    L.deco("bush", 149, 6)
    return L
