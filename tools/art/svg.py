"""Small SVG writing kit for the game's art: palette lookup, shapes and the shared toon look.

The look: a shape is filled with its dark tone, a copy shrunk towards the light (top left) is
filled with the base tone so a dark rim stays on the shadow side, highlights go on top, and the
thick dark outline is stroked last. Only features the game's SVG rasteriser draws are used.
"""

import json
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART = os.path.join(ROOT, "assets", "art")

with open(os.path.join(ART, "palette.json"), encoding="utf-8") as f:
    PALETTE = json.load(f)["colors"]


def c(name):
    return PALETTE[name]


OUTLINE = "outline"
UNIT = 100  # viewBox units per world unit for world sprites


def num(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s
    return str(v)


def _attr_value(key, v):
    if key in ("fill", "stroke", "stop_color") and isinstance(v, str) and v in PALETTE:
        return c(v)
    if isinstance(v, (list, tuple)):
        return " ".join(num(x) for x in v)
    return num(v) if isinstance(v, (int, float)) else str(v)


def attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append(f'{k.rstrip("_").replace("_", "-")}="{_attr_value(k, v)}"')
    return " ".join(out)


def el(tag, **kw):
    return f"<{tag} {attrs(kw)}/>"


def g(*children, **kw):
    inner = "".join(ch for ch in children if ch)
    a = attrs(kw)
    return f"<g{(' ' + a) if a else ''}>{inner}</g>"


class Shape:
    """Geometry without paint, so the same outline can be filled, shaded and stroked."""

    def __init__(self, tag, **geom):
        self.tag = tag
        self.geom = geom

    def draw(self, **paint):
        return el(self.tag, **self.geom, **paint)


def ellipse(cx, cy, rx, ry, rot=0):
    t = f"rotate({num(rot)} {num(cx)} {num(cy)})" if rot else None
    return Shape("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, transform=t)


def circle(cx, cy, r):
    return Shape("circle", cx=cx, cy=cy, r=r)


def rect(x, y, w, h, r=0, rot=None):
    return Shape("rect", x=x, y=y, width=w, height=h, rx=r if r else None, ry=r if r else None, transform=rot)


def path(d, transform=None):
    return Shape("path", d=d, transform=transform)


def poly(points, transform=None):
    return Shape("path", d="M" + " L".join(f"{num(x)} {num(y)}" for x, y in points) + " Z", transform=transform)


def polyline_d(points, closed=False):
    d = "M" + " L".join(f"{num(float(x))} {num(float(y))}" for x, y in points)
    return d + (" Z" if closed else "")


def fill(shape, colour, **extra):
    return shape.draw(fill=colour, **extra)


def stroke(shape, width, colour=OUTLINE, **extra):
    return shape.draw(fill="none", stroke=colour, stroke_width=width, stroke_linejoin="round",
                      stroke_linecap="round", **extra)


def about(x, y, k, ky=None):
    """Transform that scales by k about (x, y)."""
    ky = k if ky is None else ky
    return f"translate({num(x)} {num(y)}) scale({num(k)} {num(ky)}) translate({num(-x)} {num(-y)})"


def toon(shape, dark, base, light_to=None, k=0.86, width=6, extras=(), outline=OUTLINE):
    """Filled dark, base tone shrunk towards light_to (the lit side), extras on top, outlined."""
    parts = [fill(shape, dark)]
    if base:
        lx, ly = light_to if light_to else (0, 0)
        parts.append(g(fill(shape, base), transform=about(lx, ly, k)))
    parts.extend(extras)
    if width:
        parts.append(stroke(shape, width, outline))
    return g(*parts)


def silhouette(shapes, width=6, outline=OUTLINE):
    """Outline of the union of shapes, no inner lines: draw this first, the fills after."""
    return g(*(s.draw(fill=outline, stroke=outline, stroke_width=2 * width, stroke_linejoin="round")
               for s in shapes))


def flat(shape, colour, width=6, extras=(), outline=OUTLINE):
    parts = [fill(shape, colour), *extras]
    if width:
        parts.append(stroke(shape, width, outline))
    return g(*parts)


def line_stroke(d, width, colour=OUTLINE, cap="round", **extra):
    return el("path", d=d, fill="none", stroke=colour, stroke_width=width, stroke_linecap=cap,
              stroke_linejoin="round", **extra)


def inked_line(d, width, colour, ink=6):
    """A thick coloured line with the dark outline around it (icons and glyphs)."""
    return g(line_stroke(d, width + ink, OUTLINE), line_stroke(d, width, colour))


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_poly_d(points, radius):
    """Closed path through points with every corner rounded by a quadratic of the given size."""
    n = len(points)
    d = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        def towards(a, b, dist):
            dx, dy = b[0] - a[0], b[1] - a[1]
            ln = math.hypot(dx, dy) or 1
            t = min(dist, ln / 2) / ln
            return (a[0] + dx * t, a[1] + dy * t)
        a = towards(p1, p0, radius)
        b = towards(p1, p2, radius)
        d.append(("M" if i == 0 else "L") + f"{num(a[0])} {num(a[1])}")
        d.append(f"Q{num(p1[0])} {num(p1[1])} {num(b[0])} {num(b[1])}")
    return " ".join(d) + " Z"


def heart_d(cx, cy, w, h):
    """Round heart, cx/cy its centre, w/h its size."""
    x0, y0 = cx - w / 2, cy - h / 2
    def p(u, v):
        return f"{num(x0 + u * w)} {num(y0 + v * h)}"
    return (f"M{p(0.5, 0.98)} C{p(0.30, 0.80)} {p(0.0, 0.60)} {p(0.0, 0.33)} "
            f"C{p(0.0, 0.10)} {p(0.18, 0.0)} {p(0.30, 0.0)} C{p(0.40, 0.0)} {p(0.47, 0.06)} {p(0.5, 0.16)} "
            f"C{p(0.53, 0.06)} {p(0.60, 0.0)} {p(0.70, 0.0)} C{p(0.82, 0.0)} {p(1.0, 0.10)} {p(1.0, 0.33)} "
            f"C{p(1.0, 0.60)} {p(0.70, 0.80)} {p(0.5, 0.98)} Z")


def sparkle_d(cx, cy, r, thin=0.28):
    """Four-pointed twinkle."""
    t = r * thin
    return (f"M{num(cx)} {num(cy - r)} Q{num(cx + t * 0.3)} {num(cy - t * 0.3)} {num(cx + r)} {num(cy)} "
            f"Q{num(cx + t * 0.3)} {num(cy + t * 0.3)} {num(cx)} {num(cy + r)} "
            f"Q{num(cx - t * 0.3)} {num(cy + t * 0.3)} {num(cx - r)} {num(cy)} "
            f"Q{num(cx - t * 0.3)} {num(cy - t * 0.3)} {num(cx)} {num(cy - r)} Z")


def document(width_px, height_px, body, vb=None, defs=""):
    vb = vb or (0, 0, width_px, height_px)
    d = f"<defs>{defs}</defs>" if defs else ""
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(width_px)}" height="{num(height_px)}" '
            f'viewBox="{" ".join(num(v) for v in vb)}">')
    return head + d + body + "</svg>\n"


def pretty(svg_text):
    """One element per line, so diffs of the art stay readable."""
    out, depth = [], 0
    i = 0
    while i < len(svg_text):
        j = svg_text.find(">", i)
        if j < 0:
            break
        tag = svg_text[i:j + 1]
        if tag.startswith("</"):
            depth -= 1
            out.append("  " * depth + tag)
        elif tag.endswith("/>"):
            out.append("  " * depth + tag)
        else:
            out.append("  " * depth + tag)
            depth += 1
        i = j + 1
    return "\n".join(out) + "\n"


def world_doc(w_units, h_units, body, defs=""):
    return document(w_units * UNIT, h_units * UNIT, body, defs=defs)
