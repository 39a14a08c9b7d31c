"""Interface art: panels that stretch by nine slices, round push buttons with their icons, HUD icons
and the power-up button frame. Drawn in px of the 1920 x 1080 layout; the art never carries text
(the game's Text draws it)."""

import math

from svg import (about, circle, document, ellipse, fill, g, inked_line, line_stroke, path, rect,
                 rounded_poly_d, silhouette, sparkle_d, star_points, stroke, toon)
import items

INK = 8


def ui_doc(w, h, body):
    return document(w, h, body)


# Panels ---------------------------------------------------------------------------------------
def panel(w=480, h=360, r=56):
    """Cream card in a gold frame. Everything along an edge is uniform, so the middle of each
    edge and the centre can stretch; the corners stay within the slice margins."""
    o = rect(INK / 2, INK / 2, w - INK, h - INK - 8, r)
    parts = [
        fill(rect(INK / 2, INK / 2 + 8, w - INK, h - INK - 8, r), "outline"),
        fill(o, "gold_dark"),
        fill(rect(INK / 2, INK / 2, w - INK, h - INK - 14, r), "gold"),
        fill(rect(INK / 2 + 6, INK / 2 + 4, w - INK - 12, 10, 5), "gold_light"),
        fill(rect(24, 24, w - 48, h - 56, r - 20), "gold_dark"),
        fill(rect(24, 28, w - 48, h - 60, r - 20), "cream"),
        stroke(o, INK),
    ]
    return ui_doc(w, h, g(*parts))


def title_ribbon(w=560, h=130):
    band_top, band_h = 12, 80
    tail = 60
    left_tail = path(f"M{tail + 10} {band_top + 26} L6 {band_top + 30} L36 {band_top + 64} L10 {band_top + 100} "
                     f"L{tail + 30} {band_top + 100} Z")
    right_tail = path(f"M{w - tail - 10} {band_top + 26} L{w - 6} {band_top + 30} L{w - 36} {band_top + 64} "
                      f"L{w - 10} {band_top + 100} L{w - tail - 30} {band_top + 100} Z")
    fold_l = path(f"M{tail + 30} {band_top + 100} L{tail + 30} {band_top + band_h} L{tail + 2} {band_top + band_h - 6} Z")
    fold_r = path(f"M{w - tail - 30} {band_top + 100} L{w - tail - 30} {band_top + band_h} L{w - tail - 2} {band_top + band_h - 6} Z")
    band = rect(tail, band_top, w - 2 * tail, band_h, 14)
    return ui_doc(w, h, g(
        toon(left_tail, "red_dark", "red_dark", None, 1, INK),
        toon(right_tail, "red_dark", "red_dark", None, 1, INK),
        flat(fold_l, "outline"), flat(fold_r, "outline"),
        toon(band, "red_dark", "red", (tail, band_top), 0.92, INK,
             [fill(rect(tail + 10, band_top + 8, w - 2 * tail - 20, 10, 5), "red_light")]),
    ))


def flat(shape, colour):
    return fill(shape, colour)


def counter_pill(w=220, h=80):
    o = rect(INK / 2, INK / 2, w - INK, h - INK, (h - INK) / 2)
    return ui_doc(w, h, g(fill(o, "outline", opacity=0.55), stroke(o, 5, "white", opacity=0.85)))


# Buttons --------------------------------------------------------------------------------------
BUTTON_COLOURS = {
    "green": ("grass_dark", "grass", "grass_light"),
    "red": ("red_dark", "red", "red_light"),
    "blue": ("blue_dark", "blue", "blue_light"),
    "gold": ("gold_dark", "gold", "gold_light"),
    "purple": ("purple_dark", "purple", "purple_light"),
    "orange": ("fur_dark", "fur", "fur_light"),
}


def button_body(colour, glyph):
    """A round push button in a 100 x 100 box: a darker side below the face, the icon on top."""
    dark, base, light = BUTTON_COLOURS[colour]
    face = circle(50, 46, 40)
    side = circle(50, 53, 40)
    return g(
        silhouette([face, side], INK / 2),
        fill(side, dark),
        fill(face, base),
        g(fill(circle(50, 46, 40), light), fill(circle(50, 46, 40), base), transform=about(50, 46, 0.98)),
        fill(ellipse(32, 26, 12, 6, -35), "white", opacity=0.75),
        glyph,
    )


W = "white"


def g_arrow(direction):
    pts = [(36, 26), (68, 46), (36, 66)] if direction > 0 else [(64, 26), (32, 46), (64, 66)]
    return glyph_shape(path(rounded_poly_d(pts, 6)))


def glyph_shape(shape, colour=W, ink=7):
    return g(shape.draw(fill="outline", stroke="outline", stroke_width=ink * 2, stroke_linejoin="round"),
             fill(shape, colour))


def g_jump():
    return g(inked_line("M50 66 L50 34", 11, W, 7), glyph_shape(path(rounded_poly_d([(30, 40), (50, 20), (70, 40)], 5))))


def g_fire():
    return g(inked_line("M22 38 L36 38 M18 54 L34 54", 6, "gold_light", 6),
             items.orb(56, 46, 15, 6))


def g_pause():
    return g(inked_line("M39 31 L39 61", 12, W, 7), inked_line("M61 31 L61 61", 12, W, 7))


def g_play():
    return glyph_shape(path(rounded_poly_d([(40, 26), (70, 46), (40, 66)], 6)))


def g_close():
    return inked_line("M34 30 L66 62 M66 30 L34 62", 11, W, 7)


def g_home():
    house = path(rounded_poly_d([(50, 22), (74, 44), (68, 44), (68, 68), (32, 68), (32, 44), (26, 44)], 3))
    return g(glyph_shape(house), fill(rect(44, 52, 12, 16, 3), "blue_dark"))


def g_replay():
    # Three quarters of a turn, clockwise from the top, ending in an arrowhead on the left.
    arc = "M50 28 A19 19 0 1 1 31 47"
    return g(inked_line(arc, 10, W, 7),
             glyph_shape(path(rounded_poly_d([(20, 48), (42, 48), (31, 33)], 3))))


def g_next():
    return g(glyph_shape(path(rounded_poly_d([(30, 27), (56, 46), (30, 65)], 5))),
             inked_line("M66 29 L66 63", 10, W, 7))


def g_video():
    cam = rect(22, 32, 40, 30, 7)
    lens = path(rounded_poly_d([(60, 47), (78, 34), (78, 60)], 4))
    return g(glyph_shape(cam), glyph_shape(lens),
             fill(path(rounded_poly_d([(36, 38), (50, 47), (36, 56)], 2)), "purple"))


def speaker():
    return path(rounded_poly_d([(24, 38), (36, 38), (50, 26), (50, 66), (36, 54), (24, 54)], 3))


def g_sound_on():
    return g(glyph_shape(speaker()),
             inked_line("M58 38 Q64 46 58 54 M66 30 Q78 46 66 62", 5, W, 6))


def g_sound_off():
    return g(glyph_shape(speaker()), inked_line("M58 38 L74 54 M74 38 L58 54", 7, W, 6))


def g_map():
    sheet = path("M24 30 L40 24 L60 30 L76 24 L76 62 L60 68 L40 62 L24 68 Z")
    return g(glyph_shape(sheet), line_stroke("M40 24 L40 62 M60 30 L60 68", 3, "stone"),
             line_stroke("M30 56 Q42 44 52 52 Q60 58 68 40", 3.5, "red", stroke_dasharray="5 5"),
             fill(circle(68, 38, 4.5), "red"))


def g_rate():
    return glyph_shape(path(rounded_poly_d(star_points(50, 47, 25, 11), 3)), "gold_light", 6)


BUTTONS = {
    # name: (colour, glyph, size px)
    "btn_left": ("blue", lambda: g_arrow(-1), 200),
    "btn_right": ("blue", lambda: g_arrow(1), 200),
    "btn_jump": ("green", g_jump, 200),
    "btn_fire": ("orange", g_fire, 200),
    "btn_pause": ("blue", g_pause, 120),
    "btn_play": ("green", g_play, 180),
    "btn_close": ("red", g_close, 120),
    "btn_home": ("blue", g_home, 150),
    "btn_map": ("blue", g_map, 150),
    "btn_replay": ("gold", g_replay, 150),
    "btn_next": ("green", g_next, 150),
    "btn_video": ("purple", g_video, 150),
    "btn_sound_on": ("blue", g_sound_on, 150),
    "btn_sound_off": ("blue", g_sound_off, 150),
    "btn_rate": ("gold", g_rate, 150),
}


def button(colour, glyph):
    return document(100, 100, button_body(colour, glyph()))


# HUD ------------------------------------------------------------------------------------------
def heart_empty():
    s = path("M50 86 C34 74 12 58 12 36 C12 20 25 12 35 12 C43 12 48 17 50 24 "
             "C52 17 57 12 65 12 C75 12 88 20 88 36 C88 58 66 74 50 86 Z")
    return document(100, 100, g(fill(s, "outline", opacity=0.45), stroke(s, INK, "outline"),
                                g(stroke(s, 3, "stone_dark"), transform=about(50, 48, 0.84))))


def big_star(full):
    s = path(rounded_poly_d(star_points(100, 106, 88, 42), 10))
    if not full:
        return document(200, 200, g(fill(s, "outline", opacity=0.45), stroke(s, 10, "outline"),
                                    g(stroke(s, 4, "stone_dark"), transform=about(100, 104, 0.8))))
    return document(200, 200, g(
        fill(circle(100, 104, 96), "gold_light", opacity=0.3),
        toon(s, "gold_dark", "gold", (50, 40), 0.84, 10,
             [fill(path(rounded_poly_d(star_points(100, 106, 52, 25), 6)), "gold_light", opacity=0.7),
              fill(ellipse(72, 66, 14, 7, -35), "white", opacity=0.9)]),
        fill(path(sparkle_d(170, 30, 14)), "white"),
        fill(path(sparkle_d(28, 160, 9)), "white")))


def small_star(full):
    s = path(rounded_poly_d(star_points(40, 42, 34, 16), 4))
    if not full:
        return document(80, 80, g(fill(s, "outline", opacity=0.45), stroke(s, 6, "outline")))
    return document(80, 80, toon(s, "gold_dark", "gold", (20, 14), 0.84, 6,
                                 [fill(ellipse(28, 28, 6, 3, -35), "white", opacity=0.9)]))


def item_frame(w=150):
    o = rect(INK / 2, INK / 2, w - INK, w - INK - 6, 30)
    return document(w, w, g(
        fill(rect(INK / 2, INK / 2 + 6, w - INK, w - INK - 6, 30), "outline"),
        fill(o, "soil_dark"),
        fill(rect(INK / 2, INK / 2, w - INK, w - INK - 12, 30), "soil_light"),
        fill(rect(20, 18, w - 40, w - 46, 18), "soil_dark"),
        fill(rect(20, 22, w - 40, w - 50, 18), "cream", opacity=0.9),
        stroke(o, INK),
        # Count badge; the number is a Text placed on it.
        toon(circle(w - 30, w - 32, 22), "red_dark", "red", (w - 48, w - 50), 0.86, 6),
    ))


UI_PX_PER_UNIT = 100  # the engine's reference px per sprite-index unit


def ui_add(m, name, file, text, px, border_px=None):
    """A UI sprite drawn for px (w, h) of the 1920 x 1080 layout; border_px is the nine-slice
    margin [left, bottom, right, top] in the same px."""
    extra = {"ui": True}
    if border_px:
        extra["border"] = [v / UI_PX_PER_UNIT for v in border_px]
    m.add(name, file, text, (px[0] / UI_PX_PER_UNIT, px[1] / UI_PX_PER_UNIT), **extra)


def build(m):
    ui_add(m, "ui_panel", "ui/ui_panel.svg", panel(), (480, 360), [72, 80, 72, 72])
    ui_add(m, "ui_title_ribbon", "ui/ui_title_ribbon.svg", title_ribbon(), (560, 130), [120, 0, 120, 0])
    ui_add(m, "hud_counter", "ui/hud_counter.svg", counter_pill(), (220, 80), [40, 40, 40, 40])
    for name, (colour, glyph, px) in BUTTONS.items():
        ui_add(m, name, f"ui/{name}.svg", button(colour, glyph), (px, px))
    ui_add(m, "hud_heart_full", "items/heart.svg", None, (80, 80))
    ui_add(m, "hud_heart_empty", "ui/hud_heart_empty.svg", heart_empty(), (80, 80))
    ui_add(m, "icon_coin", "items/coin_0.svg", None, (72, 72))
    ui_add(m, "icon_bullet", "items/bullet_item.svg", None, (72, 72))
    ui_add(m, "hud_star_full", "ui/hud_star_full.svg", small_star(True), (64, 64))
    ui_add(m, "hud_star_empty", "ui/hud_star_empty.svg", small_star(False), (64, 64))
    ui_add(m, "star_full_big", "ui/star_full_big.svg", big_star(True), (200, 200))
    ui_add(m, "star_empty_big", "ui/star_empty_big.svg", big_star(False), (200, 200))
    ui_add(m, "item_frame", "ui/item_frame.svg", item_frame(), (150, 150))
    for i, item in enumerate(["item_boot", "item_magnet", "item_shield", "item_bullets"], start=1):
        ui_add(m, f"icon_item{i}", f"items/{item}.svg", None, (100, 100))
