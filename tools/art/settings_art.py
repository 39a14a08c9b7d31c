"""The settings panel: its gear button, the minus and plus steppers and the wide choice button.
Drawn in px of the 1920 x 1080 layout like the rest of the interface art; no text in the art."""

import math

from svg import circle, document, fill, g, inked_line, path, rect, silhouette, stroke, toon
import ui


def g_gear():
    """A cog: eight rounded teeth around a ring with a hole."""
    teeth = []
    for i in range(8):
        a = math.radians(i * 45)
        cx, cy = 50 + math.cos(a) * 26, 46 + math.sin(a) * 26
        teeth.append(circle(cx, cy, 8.5))
    body = circle(50, 46, 24)
    return g(*[s.draw(fill="outline", stroke="outline", stroke_width=12) for s in teeth + [body]],
             *[fill(s, ui.W) for s in teeth + [body]],
             fill(circle(50, 46, 10), "purple"), stroke(circle(50, 46, 10), 5))


def g_minus():
    return inked_line("M30 46 L70 46", 12, ui.W, 7)


def g_plus():
    return inked_line("M30 46 L70 46 M50 26 L50 66", 12, ui.W, 7)


def choice_button(w=360, h=110):
    """A wide green push button that stretches sideways (nine slices) for a word or two."""
    r = 40
    face = rect(6, 6, w - 12, h - 24, r)
    side = rect(6, 16, w - 12, h - 24, r)
    return document(w, h, g(
        silhouette([face, side], ui.INK / 2),
        fill(side, "grass_dark"),
        toon(face, "grass", "grass", None, 1, 0),
        fill(rect(26, 14, w - 52, 12, 6), "grass_light", opacity=0.8),
    ))


def build(m):
    ui.ui_add(m, "btn_settings", "ui/btn_settings.svg", document(100, 100, ui.button_body("purple", g_gear())), (150, 150))
    ui.ui_add(m, "btn_less", "ui/btn_less.svg", document(100, 100, ui.button_body("blue", g_minus())), (110, 110))
    ui.ui_add(m, "btn_more", "ui/btn_more.svg", document(100, 100, ui.button_body("blue", g_plus())), (110, 110))
    ui.ui_add(m, "btn_choice", "ui/btn_choice.svg", choice_button(), (360, 110), [60, 40, 60, 40])
