#!/usr/bin/env python3
"""The level checker on small maps drawn with levelgen's builder: a sound one passes, and each
map with one fault is caught by the check meant for it, at the fault's position."""
import copy
import json
import os
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "levelcheck"))

import check  # noqa: E402
from levelgen import STONE, Layout, build  # noqa: E402

H = 18


def sound(width=40):
    """Flat ground between borders, three stars at hand, the goal at the far end."""
    L = Layout("Fixture", width, H)
    L.border(0, 1)
    L.border(width - 1, width)
    L.ground(1, width - 1, 3)
    L.start = (3, 3)
    for x in (8, 12, 16):
        L.put("Star", x, 3)
    L.put("Target", width - 5, 3)
    return L


def faults(L, edit=None):
    m, _ = build(L)
    if edit:
        edit(m)
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "Fixture.tmj")
        with open(path, "w") as f:
            json.dump(m, f)
        return check.check(path)


def objects(m):
    return next(la for la in m["layers"] if la["name"] == "Objects")["objects"]


class Envelope(unittest.TestCase):
    def test_matches_the_jumps_measured_in_the_game(self):
        far, top = check.envelope(check.GROUND_JUMP)
        # the figures of tests/scenarios/levelcheck_envelope.scn
        self.assertAlmostEqual(check.rise(check.GROUND_JUMP), 2.73, delta=0.03)
        self.assertAlmostEqual(check.rise(check.AIR_JUMP), 2.32, delta=0.03)
        self.assertAlmostEqual(top(0), 2.73 + 2.32, delta=0.05)
        self.assertAlmostEqual(2 * check.GROUND_JUMP / check.GRAVITY * check.RUN_SPEED, 4.30, delta=0.15)
        # holding the air jump back carries a running jump further; nothing lands 5.1 higher
        self.assertGreater(far(0), 7.0)
        self.assertLess(far(5.1), 0.1)


class Checks(unittest.TestCase):
    def assertCaught(self, found, check_name, at=None):
        hits = [f for f in found if f": {check_name} at " in f]
        self.assertTrue(hits, f"no '{check_name}' fault in {found}")
        if at is not None:
            self.assertTrue(any(f"({at[0]:.1f}, {at[1]:.1f})" in f for f in hits), hits)

    def test_a_sound_level_passes(self):
        self.assertEqual(faults(sound()), [])
        L = sound(130)
        L.put("Checkpoint", 60, 3)
        self.assertEqual(faults(L), [])

    def test_goal_and_stars(self):
        L = sound()
        L.put("Target", 30, 3)
        self.assertCaught(faults(L), "goal")
        L = sound()
        L.things = [t for t in L.things if t["kind"] != "Target"]
        self.assertCaught(faults(L), "goal")
        L = sound()
        L.put("Star", 20, 3)
        self.assertCaught(faults(L), "stars")

        def same_slot(m):
            stars = [o for o in objects(m) if o["type"] == "Star"]
            stars[1]["properties"] = copy.deepcopy(stars[0]["properties"])
        self.assertCaught(faults(sound(), same_slot), "stars", (12.5, 3.5))

    def test_first_checkpoint_and_one_more_in_a_long_level(self):
        def no_start(m):
            m["properties"] = [p for p in m["properties"] if "currentCheckpoint" not in p["name"]]
        self.assertCaught(faults(sound(), no_start), "start")
        self.assertCaught(faults(sound(130)), "checkpoints", (3.5, 3.0))

    def test_camera_bounds_on_both_screen_shapes(self):
        L = sound()
        L.props["Main Camera/CameraFollow.minX"] = 8.8   # the 4:3 view, widened by 2, still fits
        found = faults(L)
        self.assertCaught(found, "camera", (-0.1, 5.0))
        self.assertTrue(all("4:3" not in f for f in found), found)
        L = sound()
        L.props["Main Camera/CameraFollow.minX"] = 8.6   # now past the edge on both
        found = faults(L)
        self.assertTrue(any("4:3" in f for f in found), found)
        L = sound()
        L.props["Main Camera/CameraFollow.maxX"] = 40 - 7.0
        self.assertCaught(faults(L), "camera")
        L = sound()
        L.props["Main Camera/CameraFollow.minY"] = 4.0
        self.assertCaught(faults(L), "camera")

    def test_a_boss_arena_centred_in_the_world(self):
        L = sound()
        L.things = [t for t in L.things if t["kind"] not in ("Star", "Target")]
        L.put("BossLevelManager", 20, 3)

        def centred(move_camera):
            def edit(m):
                for layer in m["layers"]:
                    layer["offsetx"] = -20 * 64
                for p in m["properties"]:
                    if move_camera and p["name"].endswith(("minX", "maxX")):
                        p["value"] -= 20
            return edit
        self.assertEqual(faults(L, centred(True)), [])
        self.assertCaught(faults(L, centred(False)), "camera", (40.0, 5.0))

    def test_unknown_prefab_and_component(self):
        L = sound()
        L.put("Coin", 20, 3, cls="NoSuchThing")
        self.assertCaught(faults(L), "prefab", (20.5, 3.5))
        L = sound()
        L.put("Coin", 21, 3, props={"PlayerController.speed": 3.0})
        self.assertCaught(faults(L), "prefab", (21.5, 3.5))

    def test_per_copy_bands(self):
        L = sound()
        L.put("Mushroom", 20, 3, minX=18.5, maxX=25.0)
        L.put("LiftPlatform", 26, 6, fy=6.0, props={"minY": 6.0, "maxY": 9.0})
        self.assertEqual(faults(L), [])
        L = sound()
        L.put("Mushroom", 20, 3, minX=22.0, maxX=25.0)      # starts off its stretch
        self.assertCaught(faults(L), "bounds", (20.5, 3.4))
        L = sound()
        L.put("Frog", 20, 3, minX=25.0, maxX=22.0)
        self.assertCaught(faults(L), "bounds", (20.5, 3.0))

        def no_bounds(m):
            for o in objects(m):
                if o["type"] == "Mushroom":
                    del o["properties"]
        L = sound()
        L.put("Mushroom", 20, 3)
        self.assertCaught(faults(L, no_bounds), "bounds", (20.5, 3.4))
        L = sound()
        L.put("LiftPlatform", 26, 7, fy=7.0, props={"minY": 6.0, "maxY": 9.0})   # never sets off
        self.assertCaught(faults(L), "bounds", (26.5, 7.0))
        L = sound()
        L.put("SwingPlatform", 26, 7, fy=7.0)
        self.assertCaught(faults(L), "bounds", (26.5, 7.0))

    def test_a_floor_gap_needs_a_game_over_zone(self):
        L = sound()
        L.clear(20, 24, 0, H)

        def no_zone(m):
            objects(m)[:] = [o for o in objects(m) if o["type"] != "GameOverZone"]
        self.assertEqual(faults(L), [])
        self.assertCaught(faults(L, no_zone), "floor", (20.5, 0.0))

    def test_no_jump_over_the_top_of_a_border(self):
        L = sound()
        L.solid(34, 37, 3, 14, STONE)   # a wall to climb beside the right border
        self.assertCaught(faults(L), "border")
        L = sound()
        L.solid(20, 23, 3, 14, STONE)   # the same wall far from the borders is fine
        self.assertEqual(faults(L), [])

    def test_stars_and_goal_in_the_hero_reach(self):
        L = sound()
        L.things[0]["y"] = 9            # 6.5 over the feet: out of a double jump
        self.assertCaught(faults(L), "reach", (8.5, 9.5))
        L = sound()
        L.things[0]["y"] = 8            # a double jump takes it
        self.assertEqual(faults(L), [])
        L = sound()
        L.things[0]["y"] = 12
        L.solid(9, 10, 3, 12, STONE)    # a wall beside it to climb
        self.assertEqual(faults(L), [])
        # 5.15 over the feet: out of a double jump, in reach from a spring pad or a lift beneath
        L = sound()
        L.things[0]["y"] = 9
        L.things[0]["fy"] = 9.3
        self.assertCaught(faults(L), "reach", (8.5, 9.3))
        L.put("Spring", 8, 3)
        self.assertEqual(faults(L), [])
        L = sound()
        L.things[0]["y"] = 9
        L.things[0]["fy"] = 9.3
        L.put("LiftPlatform", 8, 3, fy=3.25, props={"minY": 3.25, "maxY": 6.0})
        self.assertEqual(faults(L), [])
        # a pit 14 wide: too far even with the air jump, also jumping off its walls
        L = sound(50)
        L.clear(24, 38, 0, H)
        self.assertCaught(faults(L), "reach", (45.5, 3.0))
        L = sound(50)
        L.clear(24, 36, 0, H)           # 12 wide: too far at a walk, not when the hero runs by himself
        self.assertCaught(faults(L), "reach", (45.5, 3.0))
        L.props["Player/PlayerController.autoRun"] = True
        self.assertEqual(faults(L), [])
        L = sound(50)
        L.clear(24, 32, 0, H)           # 8 wide: the air jump carries the hero over
        self.assertEqual(faults(L), [])


if __name__ == "__main__":
    unittest.main()
