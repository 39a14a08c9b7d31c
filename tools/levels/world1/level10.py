"""Level 10: the run. Pimbo runs right by himself the whole way; the player only jumps (and
shoots). Pits, runner platforms drifting over a long spike pit, saws in the floor, and stars
that need the air jump at the right moment. Short and fast."""
from common import Layout, GROUND, STONE, H, borders, spike_pit, clouds, hills  # noqa: F401

# The hero's speed when he runs by himself, and the physics steps per second: the runner
# platforms are placed where they will be when he gets there.
RUN_SPEED = 6.0
STEPS = 50
RUNNER_STEP = 0.03


def buried_saw(L, x, top):
    L.put("Saw", x, top, fx=x + 0.5, fy=float(top))


def runner(L, x_meet, y, t_meet, name):
    """A runner platform that is centred at x_meet when the hero, running on his own, is t_meet
    seconds into the level."""
    x0 = x_meet - RUNNER_STEP * STEPS * t_meet
    L.put("RunnerPlatform", int(x0), int(y), fx=round(x0, 3), fy=float(y), name=name,
          props={"RunnerLevel.speed": RUNNER_STEP})


def layout():
    L = Layout("Level10", 138, H)
    borders(L)
    # The sky of this level: the golden light of the run.
    L.props["Main Camera/Camera.backgroundColor"] = "#FFD59E"
    L.start = (3, 4)
    L.props["Player/PlayerController.autoRun"] = True

    # He is off at once: coins to run through, then the first pits.
    L.ground(1, 20, 4)
    L.coins(7, 17, 4)
    spike_pit(L, 20, 23)
    L.coin_arc(19, 25, 5, 2)
    L.ground(23, 32, 4)
    spike_pit(L, 32, 36)
    L.coin_arc(31, 37, 5, 2)
    L.ground(36, 47, 5)
    L.put("Brick", 39, 8)
    L.put("QuestionBlock", 40, 8)
    L.put("Brick", 41, 8)
    # The long spike pit: runner platforms drift right over it; land on one, jump to the next.
    spike_pit(L, 47, 73)
    runner(L, 51.5, 5.25, 7.3, "Runner1")
    runner(L, 57.5, 6.25, 8.9, "Runner2")
    runner(L, 64.0, 5.25, 9.9, "Runner3")
    runner(L, 69.5, 5.25, 10.8, "Runner4")
    L.put("Star", 60, 11)
    L.ground(73, 92, 4)
    L.put("Checkpoint", 76, 4)
    L.put("Heart", 79, 4)
    # Saws in the floor, one after another; the second star over a pair, for the air jump.
    buried_saw(L, 83, 4)
    buried_saw(L, 87, 4)
    L.put("Star", 86, 9)
    spike_pit(L, 92, 96)
    L.coin_arc(91, 97, 5, 2)
    L.ground(96, 138, 4)
    L.solid(101, 103, 4, 6, STONE)
    L.coins(101, 103, 6)
    L.put("Mushroom", 107, 4, name="Mush2", minX=104.5, maxX=110.0)
    buried_saw(L, 113, 4)
    L.coin_arc(111, 116, 5, 1.5)
    # The last pit is wide: only the air jump carries him over, and the third star hangs there.
    spike_pit(L, 117, 124)
    L.put("Star", 120, 9)
    L.coin_arc(117, 125, 6, 3)
    L.put("Target", 131, 4)

    hills(L)
    clouds(L, [12, 30, 51, 70, 92, 112, 130])
    for x in range(0, L.width, 20):
        L.deco("bg_bushes", x, 4, order=-2)
    L.deco("sign_arrow", 5, 4)
    L.deco("sign_arrow", 18.5, 4)
    L.deco("bush", 25, 4)
    L.deco("tree", 44, 5)
    L.deco("bush", 74.5, 4)
    L.deco("rock", 81, 4)
    L.deco("tree", 96, 4)
    L.deco("rock", 108, 4)
    L.deco("bush", 123, 4)
    L.deco("tree", 132, 4)
    return L
