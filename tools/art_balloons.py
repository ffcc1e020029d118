"""Balloon art: colour balloons, faces, letters, numbers, shapes and picture balloons.

Every balloon sprite and every overlay (face, letter, picture) shares one canvas of 120 x 180
units, body on top and string below, so an overlay drawn at the body's position and size lands
exactly on the body.
"""
import math
import os

import model
import svg
from svg import Doc, circle, ellipse, group, path

W, H = 120, 180
CENTER = (60, 62)           # visual centre of the standard body
OVERLAY = 68                # size of the square a letter or picture fills on the body
STRING = "#9A9A9A"
INK = "#2B2B2B"
LETTER_EDGE = "#263238"

BODY = ("M60 6C89 6 110 29 110 59C110 92 84 118 60 124C36 118 10 92 10 59C10 29 31 6 60 6Z")
BODY_BOTTOM = 124


def shades(base):
    """(light, base, dark, outline) of a balloon colour; white gets cool greys."""
    if svg.luminance(base) > 0.9:
        return "#FFFFFF", base, "#C9CED6", "#9AA3AE"
    return svg.lighter(base, 0.45), base, svg.darker(base, 0.28), svg.darker(base, 0.4)


def knot_and_string(doc, x, y, dark, length_to=H):
    """The tied knot under a body whose lowest point is (x, y), and its string."""
    doc.add(path("M%s %sC%s %s %s %s %s %sS%s %s %s %s" % (
        svg.num(x), svg.num(y + 6), svg.num(x - 7), svg.num(y + 18), svg.num(x + 7), svg.num(y + 28),
        svg.num(x), svg.num(y + 38), svg.num(x - 2), svg.num(length_to - 4), svg.num(x + 1), svg.num(length_to - 1)),
        fill="none", stroke=STRING, stroke_width=1.8, stroke_linecap="round"))
    doc.add(path("M%s %sQ%s %s %s %sL%s %sQ%s %s %s %sZ" % (
        svg.num(x - 6), svg.num(y), svg.num(x), svg.num(y - 3), svg.num(x + 6), svg.num(y),
        svg.num(x + 3), svg.num(y + 7), svg.num(x), svg.num(y + 9), svg.num(x - 3), svg.num(y + 7)),
        fill=dark, stroke=dark, stroke_width=1, stroke_linejoin="round"))


def highlight(doc, x, y, rx, ry, angle=-28, strength=0.9):
    """The soft shine of a rubber balloon."""
    shine = doc.radial(x, y, max(rx, ry), [(0, "#FFFFFF", strength), (0.6, "#FFFFFF", strength * 0.35),
                                          (1, "#FFFFFF", 0)])
    doc.add(ellipse(x, y, rx, ry, fill=shine, transform="rotate(%s %s %s)" % (angle, svg.num(x), svg.num(y))))
    doc.add(circle(x - rx * 0.15, y - ry * 0.55, max(rx, ry) * 0.16, fill="#FFFFFF", fill_opacity=0.85 * strength))


def body_fill(doc, base, box):
    """Radial shading lit from the upper left, for a body inside box (x, y, w, h)."""
    light, base, dark, _ = shades(base)
    x, y, w, h = box
    return doc.radial(x + 0.34 * w, y + 0.3 * h, 0.95 * max(w, h),
                      [(0, light), (0.42, base), (1, dark)])


def balloon(doc, base, body=BODY, box=(10, 6, 100, 118), bottom=(60, BODY_BOTTOM), shine=(38, 34, 11, 18)):
    """A whole balloon: string and knot, shaded body with its outline, and the shine."""
    light, base, dark, outline = shades(base)
    knot_and_string(doc, bottom[0], bottom[1], dark)
    doc.add(path(body, fill=body_fill(doc, base, box), stroke=outline, stroke_width=2, stroke_linejoin="round"))
    highlight(doc, *shine)


def color_balloon(base):
    doc = Doc(W, H)
    balloon(doc, base)
    return doc


# Faces: eyes and mouths drawn over the body centre.
def _eye_open(cx, cy, look=0.0):
    return [ellipse(cx, cy, 6, 7.2, fill="#FFFFFF", stroke=INK, stroke_width=1.2),
            circle(cx + look, cy + 1, 3.6, fill=INK),
            circle(cx + look + 1.3, cy - 0.6, 1.3, fill="#FFFFFF")]


def _eye_closed(cx, cy):
    return [path("M%s %sQ%s %s %s %s" % (svg.num(cx - 6), svg.num(cy), svg.num(cx), svg.num(cy + 5),
                                          svg.num(cx + 6), svg.num(cy)),
                 fill="none", stroke=INK, stroke_width=2.6, stroke_linecap="round")]


def _eye_squint(cx, cy):
    return [path("M%s %sL%s %sL%s %s" % (svg.num(cx - 6), svg.num(cy + 3), svg.num(cx), svg.num(cy - 3),
                                          svg.num(cx + 6), svg.num(cy + 3)),
                 fill="none", stroke=INK, stroke_width=2.6, stroke_linecap="round", stroke_linejoin="round")]


def _smile():
    return [path("M47 73Q60 86 73 73", fill="none", stroke=INK, stroke_width=3, stroke_linecap="round")]


def _open_mouth():
    return [path("M46 71Q60 74 74 71Q73 88 60 89Q47 88 46 71Z", fill="#7A1F2B", stroke=INK, stroke_width=1.4,
                 stroke_linejoin="round"),
            path("M52 84Q60 78 68 84Q64 88.5 60 88.6Q56 88.5 52 84Z", fill="#F27C8C")]


def _tongue_smile():
    return [path("M47 73Q60 86 73 73", fill="none", stroke=INK, stroke_width=3, stroke_linecap="round"),
            path("M56 79.5Q60 81 64 79.5Q65 87 60 87Q55 87 56 79.5Z", fill="#F27C8C", stroke=INK,
                 stroke_width=1.2, stroke_linejoin="round")]


def _cheeks():
    return [ellipse(37, 70, 6, 3.6, fill="#FF6F91", fill_opacity=0.45),
            ellipse(83, 70, 6, 3.6, fill="#FF6F91", fill_opacity=0.45)]


def face(style, frame):
    """Frame 1 or 2 of a face style; frame 2 is the short one (a blink, a wink, a laugh)."""
    left, right, y = 46, 74, 55
    if style == "happy":
        eyes = _eye_open(left, y) + _eye_open(right, y) if frame == 1 else _eye_closed(left, y) + _eye_closed(right, y)
        mouth = _smile()
    elif style == "laugh":
        eyes = _eye_open(left, y) + _eye_open(right, y) if frame == 1 else _eye_squint(left, y) + _eye_squint(right, y)
        mouth = _open_mouth()
    elif style == "wink":
        eyes = _eye_open(left, y) + _eye_open(right, y) if frame == 1 else _eye_open(left, y) + _eye_closed(right, y)
        mouth = _smile() if frame == 1 else _tongue_smile()
    elif style == "cheeky":
        look = 1.6 if frame == 1 else -1.6
        eyes = _eye_open(left, y, look) + _eye_open(right, y, look)
        mouth = _tongue_smile() if frame == 1 else _open_mouth()
    else:
        raise ValueError(style)
    doc = Doc(W, H)
    # Drawn small for easy numbers, then grown to fill the body.
    doc.add(group(_cheeks() + eyes + mouth, transform="translate(60 62) scale(1.3) translate(-60 -62)"))
    return doc


def make_balloons(out):
    cat = model.catalog()
    for color in cat["colors"]:
        color_balloon(color["base"]).save(os.path.join(out, "balloonsData/colorBalloons/%s.svg" % color["id"]))
    for style in model.face_styles():
        for frame in (1, 2):
            face(style, frame).save(os.path.join(out, "balloonsData/faceBalloon/faces/%s_%d.svg" % (style, frame)))


# Letters and digits: white glyphs with a dark edge, readable on every balloon colour.
def glyph_layers(glyph_path, edge=LETTER_EDGE, edge_width=7.0, fill="#FFFFFF"):
    return [path(glyph_path, fill=edge, stroke=edge, stroke_width=edge_width, stroke_linejoin="round"),
            path(glyph_path, fill=fill)]


def _font():
    import ttf
    return ttf.Font(model.FONT_BOLD)


def letter_overlay(font, char, size=OVERLAY, shaping=None):
    import ttf
    cx, cy = CENTER
    d, _ = ttf.fitted_path(font, char, (cx - size / 2, cy - size / 2, size, size), shaping=shaping)
    doc = Doc(W, H)
    for element in glyph_layers(d):
        doc.add(element)
    return doc


def make_letters(out, language=None):
    """The catalogue's letters A to Z, or the alphabet of a language that has its own."""
    import ttf
    cat = model.catalog()
    lang = model.language(language) if language else None
    font = ttf.Font(model.script_font(lang)) if lang else _font()
    shaping = model.shaping(lang) if lang else None
    folder = model.letters_folder(language, lang) if lang else "balloonsData/letterBalloons"
    for letter in model.alphabet(cat, lang):
        # Several letters of an alphabet are wider than tall (Hungarian DZS, Czech CH).
        size = OVERLAY * (1.25 if len(letter) > 1 and not shaping else 1.0)
        doc = letter_overlay(font, letter, size, shaping)
        doc.save(os.path.join(out, folder, model.letter_id(letter) + ".svg"))


def palette(cat):
    return {c["id"]: c["base"] for c in cat["colors"]}


def _dots(doc, base):
    """Light polka dots, all well inside the body so none crosses its edge."""
    light = svg.lighter(base, 0.55) if svg.luminance(base) < 0.9 else "#D5DAE1"
    for x, y, r in ((32, 44, 6), (84, 36, 5), (92, 70, 6.5), (28, 80, 5.5), (60, 22, 4.5),
                    (70, 104, 5), (44, 104, 4), (60, 96, 0)):
        if r:
            doc.add(circle(x, y, r, fill=light, fill_opacity=0.8))


def number_look(font, digit, base, style):
    import ttf
    doc = Doc(W, H)
    balloon(doc, base)
    if style == "dots":
        _dots(doc, base)
    cx, cy = CENTER
    size = 66
    d, _ = ttf.fitted_path(font, digit, (cx - size / 2, cy - size / 2, size, size))
    for element in glyph_layers(d):
        doc.add(element)
    return doc


def number_colors(cat, index):
    """The colours of the looks of number `index`: spread over the palette, never the same twice."""
    ids = [c["id"] for c in cat["colors"]]
    count = len(cat["numberLooks"])
    return [ids[(index + k * 3) % len(ids)] for k in range(count)]


def make_numbers(out):
    cat = model.catalog()
    font = _font()
    colors_of = palette(cat)
    for index, digit in enumerate(cat["numbers"]):
        for k, (color, style) in enumerate(zip(number_colors(cat, index), cat["numberLooks"])):
            number_look(font, digit, colors_of[color], style).save(
                os.path.join(out, "balloonsData/numberBalloons/looks/%s_%d.svg" % (digit, k + 1)))


def _rounded_polygon(points, radius):
    """A closed path through points with every corner rounded by `radius`."""
    n = len(points)
    parts = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        def toward(a, b, dist):
            length = math.hypot(b[0] - a[0], b[1] - a[1])
            t = min(dist / length, 0.5)
            return a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
        a = toward(p1, p0, radius)
        b = toward(p1, p2, radius)
        parts.append(("M" if i == 0 else "L") + "%s %s" % (svg.num(a[0]), svg.num(a[1])))
        parts.append("Q%s %s %s %s" % (svg.num(p1[0]), svg.num(p1[1]), svg.num(b[0]), svg.num(b[1])))
    return "".join(parts) + "Z"


def _star_points(cx, cy, outer, inner):
    pts = []
    for i in range(10):
        angle = -math.pi / 2 + i * math.pi / 5
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return pts


def _ellipse_path(cx, cy, rx, ry):
    """An ellipse as four cubic arcs (a single full-turn arc command is drawn as nothing)."""
    k = 0.5523
    n = svg.num
    return ("M%s %sC%s %s %s %s %s %s" % (n(cx), n(cy - ry), n(cx + k * rx), n(cy - ry), n(cx + rx), n(cy - k * ry), n(cx + rx), n(cy))
            + "C%s %s %s %s %s %s" % (n(cx + rx), n(cy + k * ry), n(cx + k * rx), n(cy + ry), n(cx), n(cy + ry))
            + "C%s %s %s %s %s %s" % (n(cx - k * rx), n(cy + ry), n(cx - rx), n(cy + k * ry), n(cx - rx), n(cy))
            + "C%s %s %s %s %s %sZ" % (n(cx - rx), n(cy - k * ry), n(cx - k * rx), n(cy - ry), n(cx), n(cy - ry)))


def shape_geometry(shape):
    """(path, box, bottom point, shine) of a shape balloon's body."""
    if shape == "circle":
        d = _ellipse_path(60, 62, 50, 50)
        return d, (10, 12, 100, 100), (60, 112), (40, 38, 10, 16)
    if shape == "square":
        return (_rounded_polygon([(14, 16), (106, 16), (106, 108), (14, 108)], 14),
                (14, 16, 92, 92), (60, 108), (34, 36, 9, 13))
    if shape == "triangle":
        return (_rounded_polygon([(60, 10), (112, 104), (8, 104)], 12),
                (8, 10, 104, 94), (60, 104), (50, 50, 6, 13))
    if shape == "star":
        return (_rounded_polygon(_star_points(60, 64, 56, 25), 4),
                (4, 8, 112, 104), (60, 89), (47, 46, 6, 10))
    if shape == "heart":
        d = ("M60 112C52 104 10 78 10 44C10 24 25 12 41 12C51 12 57 18 60 26"
             "C63 18 69 12 79 12C95 12 110 24 110 44C110 78 68 104 60 112Z")
        return d, (10, 12, 100, 100), (60, 112), (30, 34, 8, 12)
    if shape == "diamond":
        return (_rounded_polygon([(60, 6), (108, 62), (60, 118), (12, 62)], 8),
                (12, 6, 96, 112), (60, 118), (44, 40, 6, 13))
    if shape == "oval":
        d = _ellipse_path(60, 62, 52, 36)
        return d, (8, 26, 104, 72), (60, 98), (34, 44, 8, 14)
    if shape == "rectangle":
        return (_rounded_polygon([(6, 30), (114, 30), (114, 96), (6, 96)], 12),
                (6, 30, 108, 66), (60, 96), (26, 46, 8, 12))
    raise ValueError(shape)


def shape_look(shape, base):
    doc = Doc(W, H)
    d, box, bottom, shine = shape_geometry(shape)
    balloon(doc, base, body=d, box=box, bottom=bottom, shine=shine + (-28, 0.85))
    return doc


def make_shapes(out):
    cat = model.catalog()
    colors_of = palette(cat)
    for shape, row in zip(cat["shapes"], cat["shapeLooks"]):
        for k, color in enumerate(row):
            shape_look(shape, colors_of[color]).save(
                os.path.join(out, "balloonsData/shapeBalloons/looks/%s_%d.svg" % (shape, k + 1)))


STICKER_EDGES = [("#37474F", 6.0), ("#FFFFFF", 4.2)]


def picture_overlay(picture, size=72):
    cx, cy = CENTER
    doc = Doc(W, H)
    doc.add(picture.sticker(cx - size / 2, cy - size / 2, size, STICKER_EDGES))
    return doc


def animal_balloon(picture):
    """An animal-shaped foil balloon: the animal itself is the body, with a shine and a string."""
    doc = Doc(W, H)
    knot_and_string(doc, 60, 110, "#8D99A6")
    doc.add(picture.sticker(8, 6, 104, [("#37474F", 7.0), ("#FFFFFF", 5.0)]))
    highlight(doc, 34, 28, 7, 12, strength=0.55)
    return doc


def make_pictures(out, group):
    cat = model.catalog()
    entry = cat["pictures"][group]
    for item in entry["items"]:
        picture = svg.Picture(model.twemoji_file(item["twemoji"]))
        doc = animal_balloon(picture) if entry["style"] == "animal" else picture_overlay(picture)
        doc.save(os.path.join(out, entry["folder"], item["id"] + ".svg"))
