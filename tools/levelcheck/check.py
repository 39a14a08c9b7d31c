#!/usr/bin/env python3
"""Checks the shipped level maps for faults the game's loader does not refuse.

    python3 tools/levelcheck/check.py                 # every assets/levels/*.tmj
    python3 tools/levelcheck/check.py MAP.tmj ...     # the given maps
    python3 tools/levelcheck/check.py --show MAP.tmj  # also draws where the hero's feet can get

Each failure is printed as `MAP: check at (x, y): what` in world units (1 tile = 1 unit, y up,
the map's bottom-left corner at 0,0); the exit code is 1 when any map fails. The loader itself
(loading with no warning, unknown prefabs and fields) is covered by the game's own tests; this
checks the level's design: goal, stars, checkpoints, camera bounds, ways out of the map and
whether the stars and the goal can be reached with the hero's real jumps.
"""
import glob
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
PREFABS = os.path.join(ROOT, "assets", "prefabs")
TILE_PX = 64

# --- the hero's jump envelope ---------------------------------------------------------------
# Measured headless in the real game (tests/scenarios/levelcheck_envelope.scn, which holds the
# figures, on level 1's flat start): a ground jump tops out with the feet 2.73 higher, the air
# jump pressed at that top adds 2.32, and a running jump lands 4.30 further on at the same height.
# The jump speeds (13 and 12) and the run speed (5) are the hero's; both heights give the same
# gravity as it acts frame by frame (v * v / 2h = 31.0, more than the body's 9.81 x 3 because a
# 1/60 s step loses height), so the envelope below is worked out from those speeds with it.
GRAVITY = 31.0
RUN_SPEED = 5.0
AUTO_RUN_SPEED = 6.0
GROUND_JUMP = 13.0
AIR_JUMP = 12.0
CLING_JUMP = 14.0          # a jump pushed off a wall
# A spring pad adds 800 units of force for one 0.02 s physics step to a hero of mass 1: taken as
# a launch at 16 units/s from rest (landing speed is ignored, so this errs towards more reach).
SPRING_JUMP = 16.0
HERO_HEIGHT = 0.8          # the round body, feet to top
ITEM_HALF = 0.35           # half a star's box
GROUND_LAYER = 8           # the physics layer the hero's probes take for ground
LONG_LEVEL = 120           # levels wider than this need a checkpoint between start and goal
# Platforms and bridges, by their half width: every cell their top can pass through counts as
# standable, though none blocks a jump (a shuttle's minX..maxX, a lift's minY..maxY, a swing between its two markers and
# 1.7 below them, a runner anywhere ahead of it; fading and sinking bridges as if they held).
PLATFORMS = {"ShuttlePlatform": 1.5, "LiftPlatform": 1.0, "SwingPlatform": 1.5, "RunnerPlatform": 1.5,
             "FadingBridge": 1.5, "SinkingBridge": 1.5, "RopeBridge": 2.0,
             # blocks: solid 1 x 1 objects to stand on (a brick as if it were never broken)
             "Brick": 0.5, "QuestionBlock": 0.5}


def envelope(v0, run=None, dt=1 / 240):
    """Highest feet height (over the take-off) reached at each horizontal distance, and the
    farthest distance at which the feet come back down to each height: a jump at v0, then the
    air jump at whichever moment gives most. Returns a function dy -> farthest dx with the feet
    at dy or higher on the way down, and a function dx -> highest feet height at dx."""
    samples = []  # (t, y) along every choice of air-jump time
    t_air = 0.0
    best_down = {}
    top_at = {}
    while t_air <= 2 * v0 / GRAVITY:
        ya = v0 * t_air - GRAVITY * t_air ** 2 / 2
        t = 0.0
        while True:
            if t <= t_air:
                y = v0 * t - GRAVITY * t * t / 2
            else:
                tt = t - t_air
                y = ya + AIR_JUMP * tt - GRAVITY * tt * tt / 2
            if y < -20:
                break
            dx = round((run or RUN_SPEED) * t, 1)
            top_at[dx] = max(top_at.get(dx, -99), y)
            t += dt
        samples.append((t_air, ya))
        t_air += 0.02
    xs = sorted(top_at)

    def highest(dx):
        # the hero may run slower than full speed, so any height reached at this distance or
        # further on is reached here too
        m = -99.0
        for x in reversed(xs):
            if x < dx - 1e-9:
                break
            m = max(m, top_at[x])
        return m

    def farthest(dy):
        far = -1.0  # not even straight up
        for x in xs:
            if top_at[x] >= dy:
                far = x
        return far

    return farthest, highest


def rise(v0):
    return v0 * v0 / (2 * GRAVITY)


# --- the map -------------------------------------------------------------------------------
class Level:
    def __init__(self, path):
        self.path = path
        self.name = os.path.basename(path)
        with open(path, encoding="utf-8") as f:
            m = json.load(f)
        self.w, self.h = m["width"], m["height"]
        self.props = {p["name"]: p["value"] for p in m.get("properties", [])}
        self.solid = set()
        self.border = set()      # solid cells the hero cannot cling to
        self.objects = []
        # A layer offset moves the whole map in the world (a boss arena is centred on x 0): the
        # grid and the objects are kept in the map's own frame, 0..width, and self.ox / self.oy
        # give where its bottom-left corner lies in the world.
        ground = next((la for la in m["layers"] if la["type"] == "tilelayer"), {})
        self.ox = ground.get("offsetx", 0) / TILE_PX
        self.oy = -ground.get("offsety", 0) / TILE_PX
        for layer in m["layers"]:
            if layer["type"] == "tilelayer":
                lp = {p["name"]: p["value"] for p in layer.get("properties", [])}
                if not lp.get("solid", layer["name"] == "Ground"):
                    continue
                # only the ground layer's tiles are ground to the hero's probes: he clings to those
                # and to nothing else (the borders' layer least of all)
                is_border = lp.get("layer", GROUND_LAYER) != GROUND_LAYER
                for i, gid in enumerate(layer["data"]):
                    if gid:
                        cell = (i % self.w, self.h - 1 - i // self.w)
                        self.solid.add(cell)
                        if is_border:
                            self.border.add(cell)
            elif layer["type"] == "objectgroup":
                for o in layer["objects"]:
                    self.objects.append(self._object(o, layer))
        self.boss = any(o["cls"] == "BossLevelManager" for o in self.objects)

    def _object(self, o, layer):
        w, h = o.get("width", 0) / TILE_PX, o.get("height", 0) / TILE_PX
        x = (o["x"] + layer.get("offsetx", 0)) / TILE_PX - self.ox
        y = self.h - (o["y"] + layer.get("offsety", 0)) / TILE_PX - self.oy
        if w and h:  # a rectangle: its centre
            x, y = x + w / 2, y - h / 2
        props = {p["name"]: p["value"] for p in o.get("properties", [])}
        return dict(id=o["id"], cls=o.get("type") or o.get("class", ""), name=o.get("name", ""), x=x, y=y, w=w, h=h,
                    props=props)

    def free(self, x, y):
        return 0 <= x < self.w and y < self.h + 6 and (x, y) not in self.solid

    def of(self, cls):
        return [o for o in self.objects if o["cls"] == cls]


class Report:
    def __init__(self, level):
        self.level = level
        self.faults = []

    def fail(self, check, x, y, what, world=False):
        """x, y in the map's frame (world=True: already in the world's)."""
        if not world:
            x, y = x + self.level.ox, y + self.level.oy
        self.faults.append(f"{self.level.name}: {check} at ({x:.1f}, {y:.1f}): {what}")


# --- checks --------------------------------------------------------------------------------
def start_of(L, r):
    ref = L.props.get("GameController/GameController.currentCheckpoint")
    ident = ref.get("id") if isinstance(ref, dict) else ref
    for o in L.objects:
        if ident is not None and o["id"] == ident:
            return o
    r.fail("start", 0, 0, "no first checkpoint: map property GameController/GameController.currentCheckpoint "
           "must name an object of the map")
    return None


def check_goal_stars_checkpoints(L, r, start):
    targets = [o for o in L.objects if o["name"] == "Target"]
    for o in targets:
        if o["cls"] not in ("Target", "Checkpoint"):
            r.fail("goal", o["x"], o["y"], f"object named Target is a {o['cls'] or 'plain object'}, not a checkpoint")
    if len(targets) != 1:
        at = targets[1] if len(targets) > 1 else {"x": 0, "y": 0}
        r.fail("goal", at["x"], at["y"], f"{len(targets)} objects named Target (exactly one wins the level)")
    stars = L.of("Star")
    if len(stars) != 3:
        at = stars[3] if len(stars) > 3 else {"x": 0, "y": 0}
        r.fail("stars", at["x"], at["y"], f"{len(stars)} stars (a level has exactly three)")
    slots = {}
    for s in stars:
        slot = s["props"].get("StarItemController.starCollected", "")
        if slot in slots:
            r.fail("stars", s["x"], s["y"], f"lights HUD slot '{slot}' like the star at "
                   f"({slots[slot]['x']:.1f}, {slots[slot]['y']:.1f})")
        slots[slot] = s
    if L.w > LONG_LEVEL and start and len(targets) == 1:
        lo, hi = sorted((start["x"], targets[0]["x"]))
        between = [c for c in L.of("Checkpoint") if lo < c["x"] < hi and c["name"] != "Target"]
        if not between:
            r.fail("checkpoints", start["x"], start["y"],
                   f"a level {L.w} tiles wide has no checkpoint between the start and the goal")


def camera_bounds(L):
    """(minX, maxX, minY) as the camera reads them, defaults where the map sets none."""
    p = L.props
    min_y = p.get("Main Camera/CameraFollow.minY", 0)
    return (p.get("Main Camera/CameraFollow.minX", -1.07), p.get("Main Camera/CameraFollow.maxX", 0.0),
            -0.63 if min_y == 0 else min_y)


def check_camera(L, r):
    min_x, max_x, min_y = camera_bounds(L)   # world units
    left, right, bottom = L.ox, L.ox + L.w, L.oy
    half_h = 5.0  # the widest zoom: orthographic size 5
    for label, aspect in (("16:9", 16 / 9), ("4:3", 4 / 3)):
        widen = 2 if aspect <= 1.4 else 0
        half_w = half_h * aspect
        lo, hi = min_x - widen, max_x + widen
        if lo - half_w < left - 1e-6:
            r.fail("camera", lo - half_w, min_y, f"on {label} the view's left edge goes {left - (lo - half_w):.2f} "
                   "past the map", world=True)
        if hi + half_w > right + 1e-6:
            r.fail("camera", hi + half_w, min_y, f"on {label} the view's right edge goes {hi + half_w - right:.2f} "
                   "past the map", world=True)
        if hi < lo:
            r.fail("camera", lo, min_y, f"on {label} maxX is left of minX", world=True)
    if min_y - half_h < bottom - 1e-6:
        r.fail("camera", min_x, min_y - half_h, f"the view's bottom goes {bottom - (min_y - half_h):.2f} below the map",
               world=True)


def prefab(cls, cache={}):
    if cls not in cache:
        path = os.path.join(PREFABS, cls + ".json")
        try:
            with open(path, encoding="utf-8") as f:
                cache[cls] = json.load(f)
        except OSError:
            cache[cls] = None
    return cache[cls]


def node_components(node, path):
    """The component types of the object at path under node; a child that is itself a prefab
    copy brings that prefab's root."""
    def expand(n):
        if "prefab" in n:
            inner = prefab(n["prefab"])
            root = dict(inner["root"]) if inner else {}
            root["components"] = root.get("components", []) + n.get("components", [])
            root["children"] = root.get("children", []) + n.get("children", [])
            return root
        return n
    node = expand(node)
    for part in path:
        node = next((c for c in node.get("children", []) if c.get("name") == part), None)
        if node is None:
            return None
        node = expand(node)
    return {c["type"] for c in node.get("components", [])}


def check_prefabs(L, r):
    ids = {o["id"] for o in L.objects}
    for o in L.objects:
        if not o["cls"]:
            continue
        p = prefab(o["cls"])
        if p is None:
            r.fail("prefab", o["x"], o["y"], f"no prefab '{o['cls']}' in assets/prefabs")
            continue
        for key, value in o["props"].items():
            if key == "fitSize":
                continue
            parts = key.split("/")
            comps = node_components(p.get("root", {}), parts[:-1])
            if comps is None:
                r.fail("prefab", o["x"], o["y"], f"{o['cls']} has no child '{'/'.join(parts[:-1])}' ({key})")
                continue
            field = parts[-1]
            if "." in field and field.split(".")[0] not in comps:
                r.fail("prefab", o["x"], o["y"], f"{o['cls']} has no {field.split('.')[0]} component ({key})")
            if isinstance(value, int) and not isinstance(value, bool) and key in ("startPos", "endPos") \
                    and value not in ids:
                r.fail("prefab", o["x"], o["y"], f"{key} names object {value}, which the map does not hold")


WALKERS = ("Mushroom", "BuleMushroom", "Frog", "Chicken")   # each copy sets its walk bounds
IN_Y_BAND = ("BallMonster", "BulletItemFloat")               # bob between minY and maxY


def field(o, name):
    """A per-copy field given bare or as Component.field."""
    for k, v in o["props"].items():
        if k == name or (k.endswith("." + name) and "/" not in k):
            return v
    return None


def check_bounds(L, r):
    """Per-copy bands the loader takes as they are: a walker's stretch, a bobbing thing's heights,
    a lift's band (it sets off only from a bound), a swing's two markers."""
    for o in L.objects:
        cls, wx, wy = o["cls"], o["x"] + L.ox, o["y"] + L.oy
        lo_x, hi_x, lo_y, hi_y = (field(o, n) for n in ("minX", "maxX", "minY", "maxY"))
        if cls in WALKERS and (lo_x is None or hi_x is None):
            r.fail("bounds", o["x"], o["y"], f"{cls} has no walk bounds minX/maxX")
        for lo, hi, at, axis in ((lo_x, hi_x, wx, "X"), (lo_y, hi_y, wy, "Y")):
            if not isinstance(lo, (int, float)) or not isinstance(hi, (int, float)):
                continue
            if lo > hi:
                r.fail("bounds", o["x"], o["y"], f"{cls} min{axis} {lo} is over max{axis} {hi}")
            elif axis == "X" and cls in WALKERS + ("ShuttlePlatform",) and not lo - 0.05 <= at <= hi + 0.05:
                r.fail("bounds", o["x"], o["y"], f"{cls} at x {at:.2f} is outside its bounds {lo}..{hi}")
            elif axis == "X" and (lo < L.ox or hi > L.ox + L.w):
                r.fail("bounds", o["x"], o["y"], f"{cls} bounds {lo}..{hi} reach past the map")
            elif axis == "Y" and cls in IN_Y_BAND and not lo - 0.05 <= at <= hi + 0.05:
                r.fail("bounds", o["x"], o["y"], f"{cls} at y {at:.2f} is outside its band {lo}..{hi}")
            elif axis == "Y" and cls == "LiftPlatform" and min(abs(at - lo), abs(at - hi)) > 0.05:
                r.fail("bounds", o["x"], o["y"], f"lift at y {at:.2f} is inside its band {lo}..{hi}, "
                       "so it never sets off")
        if cls == "SwingPlatform":
            ids = {e["id"] for e in L.objects}
            for end in ("startPos", "endPos"):
                if field(o, end) not in ids:
                    r.fail("bounds", o["x"], o["y"], f"swing platform's {end} names no object of the map")


def zones(L):
    return [o for o in L.of("GameOverZone") if o["w"] and o["h"]]


def covered(zs, x0, x1, below):
    """Whether Game Over zones under height `below` span the whole x range."""
    spans = sorted((z["x"] - z["w"] / 2, z["x"] + z["w"] / 2) for z in zs if z["y"] - z["h"] / 2 < below)
    at = x0
    for a, b in spans:
        if a > at + 1e-6:
            break
        at = max(at, b)
    return at >= x1 - 1e-6


def check_floor(L, r):
    zs = zones(L)
    x = 0
    while x < L.w:
        if (x, 0) in L.solid:
            x += 1
            continue
        x1 = x
        while x1 < L.w and (x1, 0) not in L.solid:
            x1 += 1
        # the fall through this gap must end in a zone before the map's bottom is left far behind
        if not covered([z for z in zs if z["y"] + z["h"] / 2 > -4], x, x1, 0.5):
            r.fail("floor", x + 0.5, 0, f"a gap in the floor (x {x} to {x1}) with no Game Over zone under it")
        x = x1


# --- reachability --------------------------------------------------------------------------
class Reach:
    """Flood over the tile grid: which cells the hero's feet can rest in (standing or clinging
    to a wall), starting from the first checkpoint."""

    def __init__(self, L):
        self.L = L
        # an auto-run level runs the hero at 6 (he can still stop and turn); boots are not assumed
        run = AUTO_RUN_SPEED if L.props.get("Player/PlayerController.autoRun") is True else RUN_SPEED
        self.far_ground, self.top_ground = envelope(GROUND_JUMP, run)
        self.far_cling, self.top_cling = envelope(CLING_JUMP, run)
        self.far_spring, self.top_spring = envelope(SPRING_JUMP, run)
        self.extra = set()       # standable cells that moving platforms and bridges add
        self.springs = set()
        for o in L.objects:
            if o["cls"] == "Spring":
                self.springs.add((int(math.floor(o["x"])), int(math.floor(o["y"] + 0.01))))
            if o["cls"] in PLATFORMS:
                self._platform(o)

    def _platform(self, o):
        half = PLATFORMS[o["cls"]]
        L = self.L

        def band(name, at, shift):  # bounds are world units; the grid is the map's own frame
            v = field(o, name)
            return v - shift if isinstance(v, (int, float)) else at
        x0, x1 = band("minX", o["x"], L.ox) - half, band("maxX", o["x"], L.ox) + half
        y0, y1 = band("minY", o["y"], L.oy), band("maxY", o["y"], L.oy)
        if o["cls"] == "SwingPlatform":
            ends = [e for e in self.L.objects if e["id"] in (field(o, "startPos"), field(o, "endPos"))]
            if ends:
                x0 = min(e["x"] for e in ends) - half
                x1 = max(e["x"] for e in ends) + half
                y0 = min(e["y"] for e in ends) - 1.7
                y1 = max(e["y"] for e in ends)
        if o["cls"] == "RunnerPlatform":
            x1 = self.L.w  # it keeps going right: anywhere ahead of it
        for cx in range(int(math.floor(x0)), int(math.ceil(x1))):
            for cy in range(int(math.floor(y0 + 0.25)), int(math.ceil(y1 + 0.25)) + 1):
                if self.L.free(cx, cy):
                    self.extra.add((cx, cy))

    def standable(self, x, y):
        L = self.L
        return L.free(x, y) and y >= 0 and ((x, y - 1) in L.solid or (x, y) in self.extra)

    def wall(self, x, y):
        """A cell beside (x, y) the hero can cling to: solid, not a border."""
        for dx in (-1, 1):
            c = (x + dx, y)
            if c in self.L.solid and c not in self.L.border:
                return True
        return False

    def kind(self, cell):
        if cell in self.springs:
            return self.far_spring, self.top_spring
        if not self.standable(*cell) and self.wall(*cell):
            return self.far_cling, self.top_cling
        return self.far_ground, self.top_ground

    def path_clear(self, x, y, tx, ty):
        """A jump from feet cell (x, y) to (tx, ty): up in the take-off column, across at the
        higher of the two heights, down in the landing column, with room for the body."""
        L = self.L
        top = max(y, ty)
        for cy in range(y, top + 1):
            if not L.free(x, cy):
                return False
        step = 1 if tx > x else -1
        for cx in range(x + step, tx + step, step) if tx != x else ():
            for cy in (top,):
                if not L.free(cx, cy):
                    return False
        for cy in range(ty, top + 1):
            if not L.free(tx, cy):
                return False
        return True

    def flood(self, start):
        L = self.L
        seen = {start}
        todo = [start]
        while todo:
            x, y = todo.pop()
            far, top = self.kind((x, y))
            max_up = int(math.floor(top(0)))
            for ty in range(max(0, y - L.h), min(L.h + 1, y + max_up + 1)):
                reach = far(ty - y) + 1.0  # from the far edge of this cell to the near edge of that one
                for tx in range(max(0, int(x - reach)), min(L.w, int(x + reach) + 1)):
                    c = (tx, ty)
                    if c in seen:
                        continue
                    gap = max(0, abs(tx - x) - 1)
                    if far(ty - y) < 0 or gap > far(ty - y) + 1e-9:
                        continue
                    if not (self.standable(tx, ty) or (self.wall(tx, ty) and L.free(tx, ty))):
                        continue
                    if not self.path_clear(x, y, tx, ty):
                        continue
                    seen.add(c)
                    todo.append(c)
            # climbing: along a wall the hero jumps again and again
            if self.wall(x, y) and self.wall(x, y + 1) and L.free(x, y + 1) and (x, y + 1) not in seen:
                seen.add((x, y + 1))
                todo.append((x, y + 1))
        return seen

    def touches(self, seen, ix, iy, height=ITEM_HALF * 2):
        """Whether the hero's body meets a thing spanning heights iy - ITEM_HALF .. iy - ITEM_HALF
        + height at x ix, on a jump from a reached cell with a clear way up and across."""
        cx = int(math.floor(ix))
        low = iy - ITEM_HALF
        for (x, y) in seen:
            if abs(x - cx) > 12 or low + height < y:
                continue
            _, top = self.kind((x, y))
            need = low - (y + HERO_HEIGHT)          # feet this high above the take-off
            if need > top(max(0.0, abs(ix - (x + 0.5)) - 0.5)) + 1e-9:
                continue
            feet_row = max(y, int(math.floor(y + max(0.0, need))))
            if self.path_clear(x, y, cx, feet_row):
                return True
        return False


def check_reach(L, r, start):
    if start is None:
        return None
    R = Reach(L)
    sx, sy = int(math.floor(start["x"])), int(math.floor(start["y"] + 0.01))
    seen = R.flood((sx, sy))
    for s in L.of("Star"):
        if not R.touches(seen, s["x"], s["y"]):
            r.fail("reach", s["x"], s["y"], "star out of the hero's reach from the start")
    for t in [o for o in L.objects if o["name"] == "Target"]:
        if not R.touches(seen, t["x"], t["y"] + ITEM_HALF, 3.0):
            r.fail("reach", t["x"], t["y"], "goal out of the hero's reach from the start")
    return R, seen


def check_top(L, r, reached):
    """No way over a side border: nothing the hero reaches near a border lets a jump lift the
    feet over its top."""
    if reached is None:
        return
    R, seen = reached
    cols = sorted({x for x, _ in L.border})
    left = [x for x in cols if x < L.w / 2]
    right = [x for x in cols if x >= L.w / 2]
    for edge, inner in ((left, max(left) if left else None), (right, min(right) if right else None)):
        if inner is None:
            continue
        top = max(y for x, y in L.border if x == inner) + 1
        for (x, y) in sorted(seen):
            _, high = R.kind((x, y))
            d = max(0.0, abs(x - inner) - 1)
            if y + high(d) >= top:
                r.fail("border", x + 0.5, y, f"a jump from here lifts the feet over the top of the border "
                       f"at x {inner} (height {top})")
                break


def drawing(L, reached):
    """The map as text, top row first: # ground, X a solid not to cling to, . a cell the feet
    reach, * a star, T the goal, P the start."""
    seen = reached[1] if reached else set()
    top = max([L.h - 1] + [y for _, y in seen])
    rows = []
    for y in range(top, -1, -1):
        row = []
        for x in range(L.w):
            c = (x, y)
            row.append("X" if c in L.border else "#" if c in L.solid else "." if c in seen else " ")
        rows.append(row)
    marks = [(o, "*") for o in L.of("Star")] + [(o, "T") for o in L.objects if o["name"] == "Target"]
    for o, ch in marks:
        x, y = int(math.floor(o["x"])), int(math.floor(o["y"] + 0.01))
        if 0 <= x < L.w and 0 <= y <= top:
            rows[top - y][x] = ch
    ruler = "".join(str(x // 10 % 10) if x % 10 == 0 else " " for x in range(L.w))
    return "\n".join([ruler] + ["".join(r) for r in rows])


def check(path, show=False):
    L = Level(path)
    r = Report(L)
    start = start_of(L, r)
    if not L.boss:  # a boss arena is won by beating its boss: no goal flag, no stars
        check_goal_stars_checkpoints(L, r, start)
    check_camera(L, r)
    check_prefabs(L, r)
    check_bounds(L, r)
    check_floor(L, r)
    reached = check_reach(L, r, start)
    check_top(L, r, reached)
    if show:
        print(drawing(L, reached))
    return r.faults


def main(argv):
    show = "--show" in argv
    paths = [a for a in argv[1:] if a != "--show"] or sorted(glob.glob(os.path.join(ROOT, "assets", "levels", "*.tmj")))
    if not paths:
        print("no maps to check")
        return 1
    bad = 0
    for p in paths:
        faults = check(p, show)
        for f in faults:
            print(f)
        bad += bool(faults)
        print(f"{os.path.basename(p)}: {'FAIL' if faults else 'ok'}")
    print(f"{len(paths) - bad} passed, {bad} failed")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
