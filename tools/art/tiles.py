"""Ground tile set for the level editor: one SVG grid of 64 px tiles and its Tiled tileset.

Every tile keeps its drawing inside its own cell (the game cuts the rasterised grid into tiles),
edges that touch a neighbouring tile are plain fill so rows join without seams, and only the
open sides get the dark outline and rounded corners.
"""

import json
import math
import os
import random

from svg import ART, c, document, fill, g, num, path, polyline_d

T = 64          # tile size, px
INK = 4         # outline width, px
CORNER = 16     # outer corner radius, px
COLUMNS = 8

# Open sides: n, e, s, w. Inner corners: which diagonal neighbour is open while both of its
# sides are solid ("tl" = up-left open).
LAYOUT = [
    # grass block in columns 0-3, stone in 4-7 (same shapes)
    ("top_left", "nw", ""), ("top", "n", ""), ("top_right", "ne", ""), ("single", "nesw", ""),
    ("left", "w", ""), ("mid", "", ""), ("right", "e", ""), ("pillar_top", "new", ""),
    ("bottom_left", "sw", ""), ("bottom", "s", ""), ("bottom_right", "se", ""), ("pillar_mid", "ew", ""),
    ("platform_left", "nsw", ""), ("platform_mid", "ns", ""), ("platform_right", "nes", ""), ("pillar_bottom", "esw", ""),
    ("inner_top_left", "", "tl"), ("inner_top_right", "", "tr"), ("inner_bottom_left", "", "bl"), ("inner_bottom_right", "", "br"),
]
MATERIALS = ["ground", "stone"]


def outer_path(x0, y0, x1, y1, r):
    """Rectangle with per-corner radii r = (tl, tr, br, bl)."""
    tl, tr, br, bl = r
    d = [f"M{num(x0 + tl)} {num(y0)}", f"L{num(x1 - tr)} {num(y0)}"]
    if tr:
        d.append(f"A{num(tr)} {num(tr)} 0 0 1 {num(x1)} {num(y0 + tr)}")
    d.append(f"L{num(x1)} {num(y1 - br)}")
    if br:
        d.append(f"A{num(br)} {num(br)} 0 0 1 {num(x1 - br)} {num(y1)}")
    d.append(f"L{num(x0 + bl)} {num(y1)}")
    if bl:
        d.append(f"A{num(bl)} {num(bl)} 0 0 1 {num(x0)} {num(y1 - bl)}")
    d.append(f"L{num(x0)} {num(y0 + tl)}")
    if tl:
        d.append(f"A{num(tl)} {num(tl)} 0 0 1 {num(x0 + tl)} {num(y0)}")
    return " ".join(d) + " Z"


def corner_radii(open_sides, inset=0):
    r = CORNER - inset
    n, e, s, w = ("n" in open_sides, "e" in open_sides, "s" in open_sides, "w" in open_sides)
    return (r if n and w else 0, r if n and e else 0, r if s and e else 0, r if s and w else 0)


def inner_box(open_sides):
    return (INK if "w" in open_sides else 0, INK if "n" in open_sides else 0,
            T - (INK if "e" in open_sides else 0), T - (INK if "s" in open_sides else 0))


def x_range_at(y, box, radii):
    """Horizontal extent of the inner (rounded) box at height y."""
    x0, y0, x1, y1 = box
    tl, tr, br, bl = radii
    left, right = x0, x1
    if tl and y < y0 + tl:
        dy = y0 + tl - y
        left = x0 + tl - math.sqrt(max(tl * tl - dy * dy, 0))
    if bl and y > y1 - bl:
        dy = y - (y1 - bl)
        left = max(left, x0 + bl - math.sqrt(max(bl * bl - dy * dy, 0)))
    if tr and y < y0 + tr:
        dy = y0 + tr - y
        right = x1 - tr + math.sqrt(max(tr * tr - dy * dy, 0))
    if br and y > y1 - br:
        dy = y - (y1 - br)
        right = min(right, x1 - br + math.sqrt(max(br * br - dy * dy, 0)))
    return left, right


def band_path(box, radii, top_fn, bottom_fn, step=2):
    """Region of the inner box between two curves y = top_fn(x) and y = bottom_fn(x)."""
    x0, _, x1, _ = box
    xs = [x0 + i * step for i in range(int((x1 - x0) / step) + 1)]
    if xs[-1] < x1:
        xs.append(x1)
    upper, lower = [], []
    for x in xs:
        yt, yb = top_fn(x), bottom_fn(x)
        # Clip to the rounded outline: drop columns the corner cuts away.
        lft, rgt = x_range_at(yt, box, radii)
        if x < lft - 0.01 or x > rgt + 0.01:
            lft_b, rgt_b = x_range_at(yb, box, radii)
            if x < lft_b or x > rgt_b:
                continue
            # Find where the corner arc meets this column.
            lo, hi = yt, yb
            for _ in range(20):
                mid = (lo + hi) / 2
                ml, mr = x_range_at(mid, box, radii)
                if ml - 0.01 <= x <= mr + 0.01:
                    hi = mid
                else:
                    lo = mid
            yt = hi
        upper.append((x, yt))
        lower.append((x, yb))
    pts = upper + lower[::-1]
    return polyline_d(pts, closed=True)


def grass_wave(base, amp, period=16, phase=0):
    return lambda x: base + amp * abs(math.sin(math.pi * (x + phase) / period))


def pebbles(rng, box, avoid_top, colours, count):
    x0, y0, x1, y1 = box
    out = []
    tries = 0
    placed = []
    while len(out) < count and tries < 200:
        tries += 1
        rx, ry = rng.uniform(3, 5.5), rng.uniform(2, 3.5)
        x = rng.uniform(x0 + 8, x1 - 8)
        y = rng.uniform(max(y0, avoid_top) + 7, y1 - 7)
        if any(math.hypot(x - px, y - py) < 14 for px, py in placed):
            continue
        placed.append((x, y))
        dark, light = colours
        out.append(f'<ellipse cx="{num(x + 0.8)}" cy="{num(y + 1)}" rx="{num(rx)}" ry="{num(ry)}" fill="{c(dark)}"/>')
        out.append(f'<ellipse cx="{num(x - 0.6)}" cy="{num(y - 0.6)}" rx="{num(rx * 0.55)}" ry="{num(ry * 0.5)}" fill="{c(light)}"/>')
    return "".join(out)


def corner_notch(which):
    """Inner corner: joins the floor's outline to the wall's, and carries the wall's line down
    through the floor's grass so the grass ends against the wall instead of in bare soil."""
    x = 0 if which[1] == "l" else T - INK
    y = 0 if which[0] == "t" else T - INK
    out = f'<rect x="{x}" y="{y}" width="{INK}" height="{INK}" fill="{c("outline")}"/>'
    if which[0] == "t":
        out += f'<rect x="{x}" y="0" width="{INK}" height="20" rx="2" fill="{c("outline")}"/>'
    return out


def clamped_rect(box, x, y, w, h, colour, extra=""):
    x0, y0, x1, y1 = box
    ax, ay = max(x, x0), max(y, y0)
    bx, by = min(x + w, x1), min(y + h, y1)
    if bx <= ax or by <= ay:
        return ""
    return (f'<rect x="{num(ax)}" y="{num(ay)}" width="{num(bx - ax)}" height="{num(by - ay)}" '
            f'fill="{c(colour)}"{extra}/>')


def stone_pattern(box):
    """Block courses every 32 px, offset by half a block, the same in every tile so rows join.
    Mortar on a tile edge is split, half in each tile; everything stays inside the open sides."""
    out = []
    rows = [(0, 32, [0, 32, 64]), (32, 64, [16, 48])]
    for ry0, ry1, verts in rows:
        for vx in verts:
            w = 1.5 if vx in (0, 64) else 3
            vx0 = 0 if vx == 0 else (64 - w if vx == 64 else vx - w / 2)
            out.append(clamped_rect(box, vx0, ry0, w, ry1 - ry0, "stone_dark"))
        out.append(clamped_rect(box, 0, ry1 - 1.5, 64, 1.5, "stone_dark"))
        out.append(clamped_rect(box, 0, ry0, 64, 1.5, "stone_dark"))
        starts = sorted(set(verts + [0, 64]))
        for a, b in zip(starts, starts[1:]):
            if b - a < 8:
                continue
            out.append(clamped_rect(box, a + 4, ry0 + 4, b - a - 9, 3, "stone_light", ' rx="1.5"'))
    return "".join(out)


def tile_svg(material, name, open_sides, inner, rng):
    radii_out = corner_radii(open_sides)
    radii_in = corner_radii(open_sides, INK)
    box = inner_box(open_sides)
    parts = []
    outline_d = outer_path(0, 0, T, T, radii_out)
    parts.append(f'<path d="{outline_d}" fill="{c("outline") if open_sides else c("soil" if material == "ground" else "stone")}"/>')
    if open_sides:
        base = "soil" if material == "ground" else "stone"
        parts.append(f'<path d="{outer_path(*box, radii_in)}" fill="{c(base)}"/>')
    if material == "ground":
        top_y = 26 if "n" in open_sides else box[1]
        parts.append(pebbles(rng, box, top_y, ("soil_dark", "soil_light"), 3))
        if "s" in open_sides:
            # Darker underside so overhangs read as solid from below.
            parts.append(f'<path d="{band_path(box, radii_in, lambda x: box[3] - 9 - 2 * math.sin(math.pi * x / 32) ** 2, lambda x: box[3])}" '
                         f'fill="{c("soil_dark")}"/>')
        if "n" in open_sides:
            parts.append(f'<path d="{band_path(box, radii_in, lambda x: box[1], grass_wave(20, 6))}" fill="{c("grass_dark")}"/>')
            parts.append(f'<path d="{band_path(box, radii_in, lambda x: box[1], grass_wave(16, 5))}" fill="{c("grass")}"/>')
            parts.append(f'<path d="{band_path(box, radii_in, lambda x: box[1], grass_wave(8, 2, 16, 8))}" fill="{c("grass_light")}"/>')
    else:
        parts.append(stone_pattern(box))
        if open_sides:
            # Re-draw the outline over the courses on the open sides.
            parts.append(f'<path d="{outline_d} {outer_path(*box, radii_in)}" fill="{c("outline")}" fill-rule="evenodd"/>')
        if "n" in open_sides:
            parts.append(f'<path d="{band_path(box, radii_in, lambda x: box[1], lambda x: 14)}" fill="{c("stone_dark")}"/>')
            parts.append(f'<path d="{band_path(box, radii_in, lambda x: box[1], lambda x: 11)}" fill="{c("stone_light")}"/>')
            parts.append(f'<path d="{band_path(box, radii_in, lambda x: box[1], lambda x: 6.5)}" fill="{c("white")}" opacity="0.6"/>')
        if "s" in open_sides:
            parts.append(f'<path d="{band_path(box, radii_in, lambda x: box[3] - 6, lambda x: box[3])}" fill="{c("stone_dark")}"/>')
    for corner in ([inner] if inner else []):
        parts.append(corner_notch(corner))
    return "".join(parts)


def tile_name(material, name):
    return f"{material}_{name}"


def build(m):
    """Writes the grid and its tileset; tiles are not sprites (the maps address them by tile id)."""
    rng = random.Random(7)
    rows = math.ceil(len(LAYOUT) * len(MATERIALS) / COLUMNS)
    per_row = COLUMNS // len(MATERIALS)
    cells = []
    tiles_meta = []
    for mi, material in enumerate(MATERIALS):
        for i, (name, open_sides, inner) in enumerate(LAYOUT):
            col = mi * per_row + i % per_row
            row = i // per_row
            cells.append(f'<g transform="translate({col * T} {row * T})">'
                         f'{tile_svg(material, name, open_sides, inner, rng)}</g>')
            tiles_meta.append((row * COLUMNS + col, tile_name(material, name)))
    width, height = COLUMNS * T, rows * T
    text = document(width, height, "".join(cells))
    rel = "tiles/ground.svg"
    from svg import pretty
    full = os.path.join(ART, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(pretty(text))
    tiles_meta.sort()
    tileset = {
        "type": "tileset",
        "version": "1.8",
        "tiledversion": "1.8.2",
        "name": "ground",
        "image": "ground.svg",
        "imagewidth": width,
        "imageheight": height,
        "tilewidth": T,
        "tileheight": T,
        "tilecount": COLUMNS * rows,
        "columns": COLUMNS,
        "margin": 0,
        "spacing": 0,
        "properties": [{"name": "solid", "type": "bool", "value": True}],
        "tiles": [{"id": tid, "properties": [{"name": "name", "type": "string", "value": n}]}
                  for tid, n in tiles_meta],
    }
    with open(os.path.join(ART, "tiles", "ground.tsj"), "w", encoding="utf-8") as f:
        f.write(json.dumps(tileset, indent=1) + "\n")
