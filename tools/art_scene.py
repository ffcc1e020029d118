"""Scene art: the mascot's scenes, the game screen parts, buttons, menu, splash and particles.

Hand-drawn sources in assets/art are copied as they are (a double underscore in a file name
stands for a folder); the rest is drawn here.
"""
import math
import os

import art_balloons
import model
import svg
from svg import Doc, circle, ellipse, group, path, rect

INK = "#2B2B2B"
SKY_TOP, SKY_BOTTOM = "#7EC8F2", "#E6F6FF"
CONFETTI = ["#E53935", "#FB8C00", "#FDD835", "#43A047", "#1E88E5", "#8E24AA"]

MODE_COLORS = {
    "colors": "#EC407A", "shapes": "#7E57C2", "letters": "#42A5F5", "numbers": "#26A69A",
    "animals": "#8D6E63", "classic": "#EF5350", "frutas": "#66BB6A", "transportes": "#29B6F6",
    "instrumentos": "#FFA726", "juguetes": "#AB47BC", "profesiones": "#5C6BC0",
}
THEMED = ("frutas", "transportes", "instrumentos", "juguetes", "profesiones", "classic")


def source_art():
    folder = os.path.join(model.ASSETS, "art")
    return sorted(f for f in os.listdir(folder) if f.endswith(".svg"))


def drawn_names(cat):
    names = ["game/panda_celebration", "game/panda_bubble", "game/floor", "game/background",
             "game/target_frame", "game/progress_back", "game/progress_fill", "game/progress_star",
             "game/bubble", "game/rainbow", "game/transition_background",
             "game/background_wide", "game/transition_background_wide", "menu/background_wide",
             "ui/button_next", "ui/button_home", "ui/button_green", "ui/button_red", "ui/button_blue",
             "ui/panel", "ui/close", "ui/arrow_left", "ui/arrow_right", "ui/star", "ui/lock",
             "menu/background", "menu/button_parents",
             "splash/background", "splash/logo",
             "particles/pop", "particles/sparkle", "particles/star", "particles/dot"]
    names += ["menu/button_%s" % m for m in cat["modes"]]
    names += ["particles/confetti_%d" % (i + 1) for i in range(len(CONFETTI))]
    return names


def _shadow(doc, x, y, rx, ry, opacity=0.22):
    doc.add(ellipse(x, y, rx, ry, fill="#000000", fill_opacity=opacity))


def _gloss(doc, x, y, w, h, r):
    """The shine across the top of a button."""
    shine = doc.linear(0, y, 0, y + h, [(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0.0)])
    doc.add(rect(x, y, w, h, r, fill=shine))


def round_button(color, icon):
    doc = Doc(200, 200, 1.0)
    _shadow(doc, 100, 110, 88, 88)
    light, base, dark, outline = art_balloons.shades(color)
    doc.add(circle(100, 100, 86, fill=doc.radial(80, 70, 120, [(0, light), (0.5, base), (1, dark)]),
                   stroke="#FFFFFF", stroke_width=8))
    doc.add(circle(100, 100, 90, fill="none", stroke=outline, stroke_width=2))
    _gloss(doc, 44, 26, 112, 60, 30)
    for element in icon:
        doc.add(element)
    return doc


def _icon_edge(d):
    return [path(d, fill=INK, fill_opacity=0.25, stroke=INK, stroke_opacity=0.25, stroke_width=10,
                 stroke_linejoin="round", transform="translate(0 4)"),
            path(d, fill="#FFFFFF", stroke="#FFFFFF", stroke_width=6, stroke_linejoin="round")]


def next_button():
    return round_button("#43A047", _icon_edge("M78 58L142 100L78 142Z"))


def home_button():
    return round_button("#1E88E5", _icon_edge("M100 52L150 96L136 96L136 146L112 146L112 118L88 118L88 146L64 146"
                                              "L64 96L50 96Z"))


def close_button():
    return round_button("#E53935", _icon_edge("M70 62L100 92L130 62L138 70L108 100L138 130L130 138L100 108"
                                              "L70 138L62 130L92 100L62 70Z"))


def arrow_button(direction):
    d = "M124 58L64 100L124 142Z" if direction < 0 else "M76 58L136 100L76 142Z"
    return round_button("#FFA726", _icon_edge(d))


def pill_button(color, w=400, h=140):
    doc = Doc(w, h, 1.0)
    light, base, dark, outline = art_balloons.shades(color)
    r = h / 2 - 8
    doc.add(rect(6, 14, w - 12, h - 18, r, fill="#000000", fill_opacity=0.2))
    doc.add(rect(6, 6, w - 12, h - 18, r, fill=doc.linear(0, 6, 0, h - 12, [(0, light), (0.55, base), (1, dark)]),
                 stroke="#FFFFFF", stroke_width=6))
    doc.add(rect(6, 6, w - 12, h - 18, r, fill="none", stroke=outline, stroke_width=2))
    _gloss(doc, 24, 14, w - 48, (h - 18) * 0.42, r * 0.6)
    return doc


def panel():
    doc = Doc(800, 600, 1.0)
    doc.add(rect(12, 24, 776, 566, 48, fill="#000000", fill_opacity=0.22))
    doc.add(rect(12, 12, 776, 566, 48, fill=doc.linear(0, 12, 0, 578, [(0, "#FFFDF6"), (1, "#FFF1D6")]),
                 stroke="#FFB74D", stroke_width=12))
    doc.add(rect(34, 34, 732, 522, 32, fill="none", stroke="#FFE0B2", stroke_width=4, stroke_dasharray="2 14",
                 stroke_linecap="round"))
    return doc


def star_path(cx, cy, outer, inner, points=5, rotation=-90):
    pts = []
    for i in range(points * 2):
        angle = math.radians(rotation + i * 180.0 / points)
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return art_balloons._rounded_polygon(pts, outer * 0.06)


def star_icon(size=200):
    doc = Doc(size, size, 1.0)
    c = size / 2
    d = star_path(c, c * 1.04, c * 0.92, c * 0.42)
    doc.add(path(d, fill=doc.radial(c * 0.8, c * 0.7, c, [(0, "#FFF59D"), (0.6, "#FFD54F"), (1, "#FFA000")]),
                 stroke="#E65100", stroke_width=size * 0.025, stroke_linejoin="round"))
    doc.add(ellipse(c * 0.8, c * 0.72, c * 0.16, c * 0.1, fill="#FFFFFF", fill_opacity=0.7,
                    transform="rotate(-30 %s %s)" % (svg.num(c * 0.8), svg.num(c * 0.72))))
    return doc


def lock_icon():
    doc = Doc(120, 140, 1.0)
    doc.add(path("M32 62V42C32 24 44 12 60 12C76 12 88 24 88 42V62", fill="none", stroke="#90A4AE",
                 stroke_width=14, stroke_linecap="round"))
    doc.add(rect(16, 58, 88, 70, 16, fill=doc.linear(0, 58, 0, 128, [(0, "#FFD54F"), (1, "#FFA000")]),
                 stroke="#E65100", stroke_width=3))
    doc.add(circle(60, 88, 9, fill="#6D4C41"))
    doc.add(path("M56 92L54 110L66 110L64 92Z", fill="#6D4C41"))
    return doc


def speech_bubble():
    doc = Doc(320, 260, 1.0)
    body = ("M160 12C236 12 306 44 306 112C306 178 240 206 166 208C150 224 110 246 70 250"
            "C92 232 102 216 104 202C48 190 14 158 14 112C14 44 84 12 160 12Z")
    doc.add(path(body, fill="#000000", fill_opacity=0.15, transform="translate(0 8)"))
    doc.add(path(body, fill=doc.radial(130, 70, 260, [(0, "#FFFFFF"), (0.75, "#FFFFFF"), (1, "#E3F2FD")]),
                 stroke="#37474F", stroke_width=5, stroke_linejoin="round"))
    return doc


def cloud(cx, cy, scale, opacity=1.0):
    blobs = [(-40, 8, 26), (-14, -10, 34), (18, -16, 30), (44, 4, 24), (6, 12, 30)]
    return [circle(cx + x * scale, cy + y * scale, r * scale, fill="#FFFFFF", fill_opacity=opacity)
            for x, y, r in blobs]


def _sky_cloud_scale(s, width):
    return 2.6 * s * width / 1080.0


def sky(width, height, top, bottom, clouds, sun=True):
    doc = Doc(width, height, 1.0)
    doc.add(rect(0, 0, width, height, fill=doc.linear(0, 0, 0, height, [(0, top), (1, bottom)])))
    if sun:
        doc.add(circle(width * 0.84, height * 0.09, width * 0.16,
                       fill=doc.radial(width * 0.84, height * 0.09, width * 0.16,
                                       [(0, "#FFF9C4", 0.9), (1, "#FFF9C4", 0)])))
        doc.add(circle(width * 0.84, height * 0.09, width * 0.07, fill="#FFEE58"))
    for cx, cy, s, o in clouds:
        for element in cloud(cx * width, cy * height, _sky_cloud_scale(s, width), o):
            doc.add(element)
    return doc


def hills(doc, width, top, height, colors):
    """Rolling hills across the bottom of a picture, back to front."""
    for k, color in enumerate(colors):
        y = top + k * height * 0.22
        amp = height * (0.10 - 0.02 * k)
        d = "M0 %s" % svg.num(y)
        segments = 4
        for i in range(segments):
            x0 = width * i / segments
            x1 = width * (i + 1) / segments
            up = -amp if (i + k) % 2 == 0 else amp
            d += "Q%s %s %s %s" % (svg.num((x0 + x1) / 2), svg.num(y + up * 2), svg.num(x1), svg.num(y))
        d += "L%s %sL0 %sZ" % (svg.num(width), svg.num(top + height), svg.num(top + height))
        doc.add(path(d, fill=doc.linear(0, y - amp, 0, top + height, [(0, svg.lighter(color, 0.15)), (1, color)])))


def flower(x, y, r, petal):
    out = [circle(x + r * math.cos(a), y + r * math.sin(a), r * 0.75, fill=petal)
           for a in [i * 2 * math.pi / 5 - math.pi / 2 for i in range(5)]]
    return out + [circle(x, y, r * 0.6, fill="#FFD54F")]


def floor():
    """The grass band the intro slides in: wide, with a wavy top and a few flowers."""
    w, h = 1080, 300
    doc = Doc(w, h, 1.0)
    hills(doc, w, 70, 230, ["#7CB342", "#8BC34A", "#9CCC65"])
    for i, (x, y) in enumerate([(90, 200), (260, 240), (420, 190), (610, 250), (780, 205), (960, 235)]):
        doc.add(path("M%s %sq-6 -22 0 -34M%s %sq8 -18 18 -26" % (x - 20, y + 30, x + 24, y + 30),
                     fill="none", stroke="#558B2F", stroke_width=5, stroke_linecap="round"))
        for element in flower(x, y, 12, ["#FFFFFF", "#F48FB1", "#FFF176", "#CE93D8"][i % 4]):
            doc.add(element)
    return doc


def target_frame():
    """Where the target picture waits at the top of the screen (canvas of a balloon, 2:3)."""
    doc = Doc(240, 320, 1.0)
    doc.add(rect(14, 22, 212, 290, 44, fill="#000000", fill_opacity=0.18))
    doc.add(rect(14, 14, 212, 290, 44, fill=doc.radial(100, 90, 260, [(0, "#FFFFFF", 0.95), (1, "#FFF8E1", 0.85)]),
                 stroke="#FFB300", stroke_width=12))
    doc.add(rect(30, 30, 180, 258, 30, fill="none", stroke="#FFE082", stroke_width=4, stroke_dasharray="2 12",
                 stroke_linecap="round"))
    for x, y, s in ((26, 26, 20), (214, 26, 16), (214, 292, 20), (26, 292, 16)):
        doc.add(path(star_path(x, y, s, s * 0.45), fill="#FFD54F", stroke="#F57F17", stroke_width=2))
    return doc


def progress_back():
    doc = Doc(800, 80, 1.0)
    doc.add(rect(4, 8, 792, 68, 34, fill="#000000", fill_opacity=0.2))
    doc.add(rect(4, 4, 792, 68, 34, fill="#FFFFFF", fill_opacity=0.85, stroke="#5D4037", stroke_width=5))
    doc.add(rect(16, 16, 768, 44, 22, fill="#D7CCC8", fill_opacity=0.7))
    return doc


def progress_fill():
    doc = Doc(800, 80, 1.0)
    doc.add(rect(16, 16, 768, 44, 22, fill=doc.linear(16, 0, 784, 0, [(0, "#FFEB3B"), (0.5, "#8BC34A"), (1, "#43A047")])))
    doc.add(rect(30, 20, 740, 14, 7, fill="#FFFFFF", fill_opacity=0.45))
    return doc


def soap_bubble():
    doc = Doc(100, 100, 1.0)
    doc.add(circle(50, 50, 46, fill=doc.radial(50, 50, 46, [(0, "#FFFFFF", 0.05), (0.7, "#B3E5FC", 0.18),
                                                            (0.92, "#CE93D8", 0.45), (1, "#FFFFFF", 0.8)]),
                   stroke="#FFFFFF", stroke_width=2, stroke_opacity=0.9))
    doc.add(path("M24 36Q30 22 44 18", fill="none", stroke="#FFFFFF", stroke_width=6, stroke_linecap="round",
                 stroke_opacity=0.9))
    doc.add(circle(70, 72, 4, fill="#FFFFFF", fill_opacity=0.7))
    return doc


def rainbow():
    """Seven bands over two clouds; the transition fills it in."""
    w, h = 1000, 540
    doc = Doc(w, h, 1.0)
    colors = ["#E53935", "#FB8C00", "#FDD835", "#43A047", "#1E88E5", "#3949AB", "#8E24AA"]
    band = 34
    cx, cy = w / 2, 470
    for i, color in enumerate(colors):
        r = 440 - band * i
        doc.add(path("M%s %sA%s %s 0 0 1 %s %s" % (svg.num(cx - r), svg.num(cy), svg.num(r), svg.num(r),
                                                  svg.num(cx + r), svg.num(cy)),
                     fill="none", stroke=color, stroke_width=band + 1))
    for x in (cx - 372, cx + 372):
        for element in cloud(x, cy + 10, 1.9):
            doc.add(element)
    return doc


def panda_celebration():
    """The mascot floating up under a bunch of balloons."""
    cat = model.catalog()
    palette = art_balloons.palette(cat)
    doc = Doc(320, 560, 1.0)
    hand = (240, 292)
    for k, (color, x, y) in enumerate([("red", 40, 0), ("yellow", 110, -20), ("blue", 176, 8),
                                       ("green", 74, 72), ("pink", 150, 70)]):
        b = art_balloons.color_balloon(palette[color])
        # Each balloon's string leads down to the raised paw.
        sx, sy = x + 60 * 0.95, y + 180 * 0.95
        doc.add(path("M%s %sQ%s %s %s %s" % (svg.num(sx), svg.num(sy - 40), svg.num((sx + hand[0]) / 2 - 20),
                                              svg.num((sy + hand[1]) / 2), svg.num(hand[0]), svg.num(hand[1])),
                     fill="none", stroke=art_balloons.STRING, stroke_width=2))
        doc.embed(b, "b%d" % k, "translate(%s %s) scale(0.95)" % (x, y))
    panda = svg.Picture(os.path.join(model.ASSETS, "art", "game__panda.svg"))
    doc.defs.append(_picture_defs(os.path.join(model.ASSETS, "art", "game__panda.svg")))
    doc.add(group(panda.inner, transform="translate(60 212) scale(1.05)"))
    return doc


def _picture_defs(file_name):
    with open(file_name, encoding="utf-8") as f:
        text = f.read()
    start = text.find("<defs>")
    return text[start + 6:text.find("</defs>")] if start >= 0 else ""


def sparkle(doc, x, y, size, color="#FFFFFF"):
    d = ("M{x} {t}Q{x2} {y2} {r} {y}Q{x2} {y3} {x} {b}Q{x1} {y3} {l} {y}Q{x1} {y2} {x} {t}Z".format(
        x=svg.num(x), y=svg.num(y), t=svg.num(y - size), b=svg.num(y + size), l=svg.num(x - size),
        r=svg.num(x + size), x1=svg.num(x - size * 0.18), x2=svg.num(x + size * 0.18),
        y2=svg.num(y - size * 0.18), y3=svg.num(y + size * 0.18)))
    doc.add(path(d, fill=color))


def particle_pop():
    doc = Doc(128, 128, 1.0)
    for i in range(8):
        a = math.radians(i * 45)
        x1, y1 = 64 + 22 * math.cos(a), 64 + 22 * math.sin(a)
        x2, y2 = 64 + 56 * math.cos(a), 64 + 56 * math.sin(a)
        doc.add(path("M%s %sL%s %s" % (svg.num(x1), svg.num(y1), svg.num(x2), svg.num(y2)), fill="none",
                     stroke="#FFFFFF", stroke_width=9, stroke_linecap="round"))
    doc.add(circle(64, 64, 12, fill="#FFFFFF", fill_opacity=0.9))
    return doc


def particle_sparkle():
    doc = Doc(128, 128, 1.0)
    doc.add(circle(64, 64, 40, fill=doc.radial(64, 64, 40, [(0, "#FFFFFF", 0.8), (1, "#FFFFFF", 0)])))
    sparkle(doc, 64, 64, 60)
    return doc


def particle_dot():
    doc = Doc(64, 64, 1.0)
    doc.add(circle(32, 32, 30, fill=doc.radial(32, 32, 30, [(0, "#FFFFFF", 1), (0.5, "#FFFFFF", 0.7),
                                                            (1, "#FFFFFF", 0)])))
    return doc


def confetti(index):
    doc = Doc(48, 48, 1.0)
    color = CONFETTI[index]
    light = svg.lighter(color, 0.3)
    kind = index % 3
    if kind == 0:
        doc.add(rect(12, 6, 24, 36, 4, fill=color, transform="rotate(20 24 24)"))
        doc.add(rect(14, 8, 8, 32, 3, fill=light, transform="rotate(20 24 24)"))
    elif kind == 1:
        doc.add(circle(24, 24, 14, fill=color))
        doc.add(circle(20, 20, 5, fill=light))
    else:
        doc.add(path("M8 30Q16 10 24 24T40 18", fill="none", stroke=color, stroke_width=8, stroke_linecap="round"))
    return doc


def menu_background():
    w, h = 1080, 1920
    doc = sky(w, h, "#8FD3F4", "#FDF6E3", [(0.18, 0.12, 1.6, 0.95), (0.7, 0.24, 1.2, 0.9), (0.3, 0.4, 1.0, 0.7),
                                            (0.85, 0.52, 1.4, 0.75)])
    hills(doc, w, 1560, 360, ["#81C784", "#66BB6A", "#4CAF50"])
    cat = model.catalog()
    palette = art_balloons.palette(cat)
    for k, (color, x, y, s) in enumerate([("red", 60, 1280, 0.9), ("yellow", 900, 1180, 1.0),
                                          ("purple", 980, 1420, 0.7), ("green", 150, 1500, 0.65)]):
        b = art_balloons.color_balloon(palette[color])
        doc.embed(b, "m%d" % k, "translate(%s %s) scale(%s)" % (x, y, s), opacity=0.9)
    return doc


def menu_background_wide():
    """The menu sky for landscape screens: clouds high up, hills along the bottom."""
    w, h = 1920, 1080
    doc = sky(w, h, "#8FD3F4", "#FDF6E3", [(0.1, 0.14, 0.55, 0.95), (0.42, 0.1, 0.4, 0.85), (0.74, 0.2, 0.5, 0.9),
                                          (0.92, 0.44, 0.4, 0.75), (0.24, 0.42, 0.35, 0.7)])
    hills(doc, w, 880, 200, ["#81C784", "#66BB6A", "#4CAF50"])
    return doc


def _twemoji(code):
    return svg.Picture(model.twemoji_file(code))


def mode_icon(doc, mode, cat, box):
    """The picture of a mode button inside box (x, y, size)."""
    x, y, size = box
    palette = art_balloons.palette(cat)
    font = art_balloons._font()
    import ttf
    if mode in cat["menuIcons"]:
        doc.add(_twemoji(cat["menuIcons"][mode]).sticker(x, y, size, art_balloons.STICKER_EDGES))
    elif mode in ("colors", "classic"):
        colors = ["red", "yellow", "blue"] if mode == "colors" else ["pink", "green", "orange"]
        for k, color in enumerate(colors):
            b = art_balloons.color_balloon(palette[color])
            if mode == "colors":
                face = art_balloons.face(["happy", "laugh", "wink"][k], 1)
                b.body.extend(face.body)
            s = size / 180.0 * 0.85
            bx = x + size * (0.02 + 0.3 * k)
            by = y + size * (0.1 if k == 1 else 0.18)
            doc.embed(b, "i%d" % k, "translate(%s %s) scale(%s)" % (svg.num(bx), svg.num(by), svg.num(s)))
    elif mode == "shapes":
        for (shape, color, dx, dy, s) in (("star", "yellow", 0.0, 0.0, 0.55), ("heart", "red", 0.45, 0.05, 0.5),
                                          ("triangle", "blue", 0.05, 0.48, 0.45), ("circle", "green", 0.5, 0.5, 0.45)):
            d, _, _, _ = art_balloons.shape_geometry(shape)
            light, base, dark, outline = art_balloons.shades(palette[color])
            k = size * s / 120.0
            doc.add(path(d, fill=base, stroke=outline, stroke_width=3 / k, stroke_linejoin="round",
                         transform="translate(%s %s) scale(%s)" % (svg.num(x + dx * size), svg.num(y + dy * size),
                                                                    svg.num(k))))
    elif mode in ("letters", "numbers"):
        text = "ABC" if mode == "letters" else "123"
        colors = ["#E53935", "#FDD835", "#1E88E5"] if mode == "letters" else ["#43A047", "#FB8C00", "#8E24AA"]
        for k, char in enumerate(text):
            d, _ = ttf.fitted_path(font, char, (x + k * size / 3.0, y + size * (0.18 if k % 2 else 0.3),
                                                size / 3.0, size * 0.5))
            for element in art_balloons.glyph_layers(d, edge=svg.darker(colors[k], 0.45), edge_width=8,
                                                     fill=colors[k]):
                doc.add(element)


# The band of a mode button that holds its localized title (x, y, width, height of 360 x 400).
TITLE_BAND = (24, 258, 312, 112)


def mode_button(mode, cat):
    """A mode button: its picture above a light band at the bottom for its localized title."""
    w, h = 360, 400
    doc = Doc(w, h, 1.0)
    color = MODE_COLORS[mode]
    light, base, dark, outline = art_balloons.shades(color)
    doc.add(rect(10, 24, w - 20, h - 30, 56, fill="#000000", fill_opacity=0.22))
    doc.add(rect(10, 10, w - 20, h - 30, 56, fill=doc.radial(120, 90, 420, [(0, light), (0.55, base), (1, dark)]),
                 stroke="#FFFFFF", stroke_width=10))
    _gloss(doc, 34, 20, w - 68, 120, 40)
    x, y, bw, bh = TITLE_BAND
    doc.add(rect(x, y, bw, bh, 34, fill="#FFFFFF", fill_opacity=0.35))
    size = 220 if mode in THEMED else 226
    mode_icon(doc, mode, cat, ((w - size) / 2, 30 if mode in THEMED else 24, size))
    return doc


def parents_button():
    doc = pill_button("#5C6BC0", 440, 150)
    doc.embed(lock_icon(), "k", "translate(28 22) scale(0.72)")
    return doc


def splash_logo():
    """Balloons rising around the mascot's face, with sparkles."""
    cat = model.catalog()
    palette = art_balloons.palette(cat)
    doc = Doc(600, 600, 1.0)
    for k, (color, x, y, s) in enumerate([("red", 40, 60, 1.5), ("yellow", 220, 0, 1.6), ("blue", 400, 50, 1.5),
                                          ("green", 120, 170, 1.3), ("pink", 330, 180, 1.3)]):
        b = art_balloons.color_balloon(palette[color])
        doc.embed(b, "s%d" % k, "translate(%s %s) scale(%s)" % (x, y, s))
    head = svg.Picture(os.path.join(model.ASSETS, "art", "game__head.svg"))
    doc.defs.append(_picture_defs(os.path.join(model.ASSETS, "art", "game__head.svg")))
    doc.add(group(head.inner, transform="translate(150 330) scale(1.65)"))
    for x, y, s in ((70, 40, 22), (540, 120, 18), (520, 420, 26), (60, 400, 16)):
        sparkle(doc, x, y, s, "#FFF59D")
    return doc


def make(out):
    cat = model.catalog()
    for name in source_art():
        src = os.path.join(model.ASSETS, "art", name)
        with open(src, encoding="utf-8") as f:
            text = f.read()
        svg.Picture(src)  # refuses elements the game cannot draw
        svg.write_text(os.path.join(out, model.scene_target(name[:-4]) + ".svg"), text)
    drawn = {
        "game/panda_celebration": panda_celebration,
        "game/panda_bubble": speech_bubble,
        "game/floor": floor,
        "game/background": lambda: sky(1080, 1920, SKY_TOP, SKY_BOTTOM,
                                       [(0.2, 0.15, 1.4, 0.95), (0.75, 0.3, 1.1, 0.85), (0.35, 0.55, 0.9, 0.6)]),
        "game/target_frame": target_frame,
        "game/progress_back": progress_back,
        "game/progress_fill": progress_fill,
        "game/progress_star": lambda: star_icon(120),
        "game/bubble": soap_bubble,
        "game/rainbow": rainbow,
        # Its clouds float between the rainbow and the buttons below it.
        "game/transition_background": lambda: sky(1080, 1920, "#B39DDB", "#FFF3E0",
                                                  [(0.14, 0.66, 1.1, 0.9), (0.86, 0.68, 1.0, 0.9)], sun=False),
        # Landscape versions: a screen shows the one closest to its shape, scaled to cover it.
        "game/background_wide": lambda: sky(1920, 1080, SKY_TOP, SKY_BOTTOM,
                                            [(0.12, 0.16, 0.7, 0.95), (0.6, 0.13, 0.5, 0.85), (0.36, 0.52, 0.45, 0.6),
                                             (0.86, 0.58, 0.5, 0.7)]),
        # The clouds keep to the bottom corners, clear of the rainbow and its buttons.
        "game/transition_background_wide": lambda: sky(1920, 1080, "#B39DDB", "#FFF3E0",
                                                       [(0.06, 0.9, 0.55, 0.9), (0.94, 0.88, 0.5, 0.9)], sun=False),
        "menu/background_wide": menu_background_wide,
        "ui/button_next": next_button,
        "ui/button_home": home_button,
        "ui/button_green": lambda: pill_button("#43A047"),
        "ui/button_red": lambda: pill_button("#E53935"),
        "ui/button_blue": lambda: pill_button("#1E88E5"),
        "ui/panel": panel,
        "ui/close": close_button,
        "ui/arrow_left": lambda: arrow_button(-1),
        "ui/arrow_right": lambda: arrow_button(1),
        "ui/star": star_icon,
        "ui/lock": lock_icon,
        "menu/background": menu_background,
        "menu/button_parents": parents_button,
        "splash/background": lambda: sky(1080, 1920, "#FFE082", "#FFF8E1", [], sun=False),
        "splash/logo": splash_logo,
        "particles/pop": particle_pop,
        "particles/sparkle": particle_sparkle,
        "particles/star": lambda: star_icon(64),
        "particles/dot": particle_dot,
    }
    for mode in cat["modes"]:
        drawn["menu/button_%s" % mode] = lambda mode=mode: mode_button(mode, cat)
    for i in range(len(CONFETTI)):
        drawn["particles/confetti_%d" % (i + 1)] = lambda i=i: confetti(i)
    assert sorted(drawn) == sorted(drawn_names(cat))
    for name, draw in drawn.items():
        draw().save(os.path.join(out, name + ".svg"))
