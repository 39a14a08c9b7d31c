"""Parallax layers: sky gradient, far hills, clouds and near bushes. The wide layers repeat
horizontally: every shape that crosses the right edge is drawn again one width to the left."""

import math

from svg import (about, c, circle, ellipse, el, fill, g, line_stroke, path, polyline_d, silhouette,
                 stroke, world_doc)


def sky():
    defs = ('<linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="900">'
            f'<stop offset="0" stop-color="{c("sky_top")}"/>'
            f'<stop offset="1" stop-color="{c("sky_bottom")}"/></linearGradient>')
    return world_doc(16, 9, el("rect", x=0, y=0, width=1600, height=900, fill="url(#sky)"), defs)


def ridge(width, base, waves, step=10):
    """Periodic skyline y(x) over the layer width: integer cycles only, so the ends meet."""
    def y(x):
        return base - sum(a * math.cos(2 * math.pi * k * x / width + ph) for k, a, ph in waves)
    return [(x, y(x)) for x in range(0, width + step, step)], y


def filled_ridge(points, bottom, colour, dy=0, **extra):
    pts = [(x, yy + dy) for x, yy in points] + [(points[-1][0], bottom), (points[0][0], bottom)]
    return path(polyline_d(pts, closed=True)).draw(fill=colour, **extra)


def wrapped(width, x, draw):
    """draw(x) at x and again one layer width left or right when it would cross an edge."""
    return g(draw(x), draw(x - width), draw(x + width))


def round_tree(x, y, r, dark, base, light, ink, width):
    return g(line_stroke(f"M{x} {y} L{x} {y + r * 1.6}", r * 0.35 + width, ink),
             line_stroke(f"M{x} {y} L{x} {y + r * 1.6}", r * 0.35, dark),
             stroke(circle(x, y, r), width, ink), fill(circle(x, y, r), dark),
             g(fill(circle(x, y, r), base), transform=about(x - r * 0.5, y - r * 0.7, 0.8)),
             fill(ellipse(x - r * 0.35, y - r * 0.4, r * 0.25, r * 0.14, -30), light))


def hills_far():
    W, H = 2000, 600
    back, _ = ridge(W, 300, [(2, 80, 0.4), (3, 45, 1.7), (5, 22, 2.9)])
    front, fy = ridge(W, 420, [(3, 60, 2.2), (4, 30, 0.3), (7, 14, 1.1)])
    ink = "hill_far_dark"
    parts = [
        filled_ridge(back, H, "hill_far_light"),
        filled_ridge(back, H, "hill_far", 16),
        line_stroke(polyline_d(back), 5, ink),
    ]
    for x in (260, 900, 1500):
        yb = fy(x)
        parts.append(wrapped(W, x, lambda xx, yb=yb: round_tree(xx, yb - 44, 26, "hill_far_dark", "hill_far",
                                                               "hill_far_light", ink, 4)))
    parts += [
        filled_ridge(front, H, "hill_far"),
        filled_ridge(front, H, "hill_far_dark", 18, opacity=0.55),
        line_stroke(polyline_d(front), 5, ink),
    ]
    return world_doc(20, 6, g(*parts))


CLOUDS = [
    # (width units, height units, puffs as (x, y, r) in the cloud's own 100/unit box)
    (3.0, 1.5, [(70, 95, 45), (130, 70, 55), (195, 90, 45), (240, 108, 32)]),
    (2.4, 1.2, [(60, 75, 38), (115, 55, 45), (172, 78, 36)]),
    (4.0, 1.8, [(70, 120, 48), (140, 85, 62), (220, 75, 58), (290, 105, 48), (345, 128, 30)]),
]


def cloud_body(puffs, base_y, x0, x1, dx=0, dy=0):
    shapes = [circle(x + dx, y + dy, r) for x, y, r in puffs]
    bottom = path(f"M{x0 + dx} {base_y + dy - 26} L{x1 + dx} {base_y + dy - 26} "
                  f"Q{x1 + dx + 4} {base_y + dy} {x1 + dx - 24} {base_y + dy} L{x0 + dx + 24} {base_y + dy} "
                  f"Q{x0 + dx - 4} {base_y + dy} {x0 + dx} {base_y + dy - 26} Z")
    outline = [s.draw(fill="blue_light", stroke="blue_light", stroke_width=8, stroke_linejoin="round")
               for s in shapes + [bottom]]
    fills = [fill(s, "cloud_shade") for s in shapes + [bottom]]
    tops = [g(fill(circle(x + dx, y + dy, r), "white"), transform=about(x + dx - r * 0.3, y + dy - r, 0.86))
            for x, y, r in puffs]
    return g(*outline, *fills, *tops)


def cloud(i):
    w, h, puffs = CLOUDS[i]
    base_y = h * 100 - 8
    x0 = min(x - r for x, y, r in puffs) + 14
    x1 = max(x + r for x, y, r in puffs) - 14
    return world_doc(w, h, cloud_body(puffs, base_y, x0, x1))


def clouds_strip():
    W, H = 2000, 400
    parts = []
    for i, (cx, cy) in enumerate([(150, 170), (820, 60), (1350, 200)]):
        w, h, puffs = CLOUDS[i]
        base_y = h * 100 - 8
        x0 = min(x - r for x, y, r in puffs) + 14
        x1 = max(x + r for x, y, r in puffs) - 14
        parts.append(wrapped(W, cx, lambda dx, puffs=puffs, base_y=base_y, x0=x0, x1=x1, cy=cy:
                             cloud_body(puffs, base_y, x0, x1, dx, cy)))
    return world_doc(20, 4, g(*parts))


def bushes_near():
    W, H = 2000, 220
    rng_puffs = []
    x = 0
    k = 0
    sizes = [62, 48, 70, 44, 58, 52, 66, 46, 60, 50, 68, 42, 56, 64]
    while x < W:
        r = sizes[k % len(sizes)]
        rng_puffs.append((x + r * 0.5, 150 - r * 0.55 - (k % 3) * 8, r))
        x += r * 1.25
        k += 1
    # Make the last puffs fit the period exactly so the row joins its copy.
    scale = W / x
    puffs = [(px * scale, py, r) for px, py, r in rng_puffs]
    ink = "outline"
    def row(dx):
        shapes = [circle(px + dx, py, r) for px, py, r in puffs]
        return shapes
    all_shapes = row(0) + row(-W) + row(W)
    base = path(f"M-10 140 L{W + 10} 140 L{W + 10} {H} L-10 {H} Z")
    parts = [g(*(s.draw(fill=ink, stroke=ink, stroke_width=8, stroke_linejoin="round") for s in all_shapes),
               opacity=0.55),
             fill(base, "grass_dark")]
    parts += [fill(s, "grass_dark") for s in all_shapes]
    for dx in (0, -W, W):
        for px, py, r in puffs:
            parts.append(g(fill(circle(px + dx, py, r), "grass"), transform=about(px + dx - r * 0.5, py - r, 0.8)))
            parts.append(fill(ellipse(px + dx - r * 0.35, py - r * 0.45, r * 0.24, r * 0.13, -30), "grass_light"))
    # No haze layer: a translucent sheet over the strip showed as a pale band in the sky above the
    # bushes, and the rasteriser adds up translucent overlaps instead of flattening a group.
    return world_doc(20, 2.2, g(*parts))


def build(m):
    m.add("bg_sky", "backgrounds/bg_sky.svg", sky(), (16, 9), (0, 0), fill_screen=True)
    m.add("bg_hills_far", "backgrounds/bg_hills_far.svg", hills_far(), (20, 6), (0, 0), repeat_x=True)
    m.add("bg_clouds", "backgrounds/bg_clouds.svg", clouds_strip(), (20, 4), (0, 0), repeat_x=True)
    for i, (w, h, _) in enumerate(CLOUDS):
        m.add(f"bg_cloud_{i}", f"backgrounds/bg_cloud_{i}.svg", cloud(i), (w, h), (0.5, 0))
    m.add("bg_bushes", "backgrounds/bg_bushes.svg", bushes_near(), (20, 2.2), (0, 0), repeat_x=True)
