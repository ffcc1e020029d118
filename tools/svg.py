"""Small helpers for writing SVG that the game's rasteriser draws faithfully.

It draws paths, basic shapes and gradients in user space, and nothing else: no text, filters,
masks, clip paths, <use> or style sheets. Everything written here keeps to that.
"""
import os
import re


def hex_rgb(color):
    color = color.lstrip("#")
    return tuple(int(color[i:i + 2], 16) for i in (0, 2, 4))


def rgb_hex(rgb):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(c)))) for c in rgb)


def mix(color, other, amount):
    """`amount` of the way from color to other."""
    a, b = hex_rgb(color), hex_rgb(other)
    return rgb_hex([x + (y - x) * amount for x, y in zip(a, b)])


def lighter(color, amount):
    return mix(color, "#FFFFFF", amount)


def darker(color, amount):
    return mix(color, "#000000", amount)


def luminance(color):
    r, g, b = hex_rgb(color)
    return (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255.0


def num(v):
    text = "%.2f" % v
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


class Doc:
    """An SVG document being written: a view box, a pixel size, defs and a body."""

    def __init__(self, width, height, pixel_scale=2.0):
        self.width = width
        self.height = height
        self.pixel_scale = pixel_scale
        self.defs = []
        self.body = []
        self._ids = 0

    def new_id(self, prefix):
        self._ids += 1
        return "%s%d" % (prefix, self._ids)

    def radial(self, cx, cy, r, stops):
        """A radial gradient in user space; stops are (offset 0..1, color, opacity)."""
        gid = self.new_id("r")
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">%s'
                         '</radialGradient>' % (gid, num(cx), num(cy), num(r), _stops(stops)))
        return "url(#%s)" % gid

    def linear(self, x1, y1, x2, y2, stops):
        gid = self.new_id("l")
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">'
                         '%s</linearGradient>' % (gid, num(x1), num(y1), num(x2), num(y2), _stops(stops)))
        return "url(#%s)" % gid

    def add(self, element):
        self.body.append(element)

    def embed(self, part, prefix, transform, **kw):
        """Draw another document inside this one; its gradient ids get `prefix` so they stay apart."""
        self.defs.extend(d.replace('id="', 'id="%s' % prefix) for d in part.defs)
        self.add(group("".join(part.body).replace("url(#", "url(#%s" % prefix), transform=transform, **kw))

    def text(self):
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">%s%s</svg>\n'
                % (num(self.width * self.pixel_scale), num(self.height * self.pixel_scale),
                   num(self.width), num(self.height), defs, "".join(self.body)))

    def save(self, path):
        write_text(path, self.text())


def _stops(stops):
    out = []
    for stop in stops:
        offset, color = stop[0], stop[1]
        opacity = stop[2] if len(stop) > 2 else 1.0
        out.append('<stop offset="%s%%" stop-color="%s"%s/>' % (
            num(offset * 100), color, "" if opacity >= 1 else ' stop-opacity="%s"' % num(opacity)))
    return "".join(out)


def attrs(**kw):
    parts = []
    for key, value in kw.items():
        if value is None:
            continue
        key = key.rstrip("_").replace("_", "-")
        parts.append('%s="%s"' % (key, num(value) if isinstance(value, (int, float)) else value))
    return " ".join(parts)


def path(d, **kw):
    return '<path d="%s" %s/>' % (d, attrs(**kw))


def circle(cx, cy, r, **kw):
    return '<circle %s/>' % attrs(cx=cx, cy=cy, r=r, **kw)


def ellipse(cx, cy, rx, ry, **kw):
    return '<ellipse %s/>' % attrs(cx=cx, cy=cy, rx=rx, ry=ry, **kw)


def rect(x, y, w, h, rx=0, **kw):
    return '<rect %s/>' % attrs(x=x, y=y, width=w, height=h, rx=rx or None, ry=rx or None, **kw)


def group(content, transform=None, **kw):
    head = attrs(transform=transform, **kw)
    return "<g%s>%s</g>" % (" " + head if head else "", "".join(content) if isinstance(content, list) else content)


def write_text(path_name, text):
    os.makedirs(os.path.dirname(path_name), exist_ok=True)
    tmp = path_name + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path_name)


_SVG_OPEN = re.compile(r"<svg\b[^>]*>", re.S)
_VIEWBOX = re.compile(r'viewBox="([-\d.\s]+)"')
_FILL_ATTR = re.compile(r'\sfill="[^"]*"')
_STROKE_ATTRS = re.compile(r'\s(stroke|stroke-width|stroke-linejoin|stroke-linecap|stroke-miterlimit|opacity|fill-opacity|stroke-opacity)="[^"]*"')
_SHAPE = re.compile(r"<(path|circle|ellipse|rect|polygon|polyline)\b")


class Picture:
    """The inner drawing of an artwork file, ready to be placed on another canvas."""

    def __init__(self, file_name):
        with open(file_name, encoding="utf-8") as f:
            text = f.read()
        opening = _SVG_OPEN.search(text)
        if not opening:
            raise ValueError("%s is not an SVG file" % file_name)
        box = _VIEWBOX.search(opening.group(0))
        self.view = [float(v) for v in box.group(1).split()] if box else [0, 0, 36, 36]
        inner = text[opening.end():text.rindex("</svg>")]
        # Clip paths in this artwork only frame the whole canvas; the rasteriser ignores them anyway.
        inner = re.sub(r"<defs>.*?</defs>", "", inner, flags=re.S)
        inner = re.sub(r'\sclip-path="[^"]*"', "", inner)
        for banned in ("<text", "<filter", "<mask", "<use", "<style", "<image"):
            if banned in inner:
                raise ValueError("%s uses %s, which the game cannot draw" % (file_name, banned))
        self.inner = inner

    def placed(self, x, y, size):
        """The drawing scaled into the square (x, y, size)."""
        vx, vy, vw, vh = self.view
        scale = size / max(vw, vh)
        return group(self.inner, transform="translate(%s %s) scale(%s) translate(%s %s)" % (
            num(x + (size - vw * scale) / 2), num(y + (size - vh * scale) / 2), num(scale), num(-vx), num(-vy)))

    def silhouette(self, color, width_units):
        """Every shape of the drawing filled and stroked in one colour: drawn under the picture,
        it becomes a border around the picture's outline (a sticker edge)."""
        plain = _FILL_ATTR.sub("", _STROKE_ATTRS.sub("", self.inner))
        plain = _SHAPE.sub(lambda m: '<%s fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"'
                           % (m.group(1), color, color, num(width_units)), plain)
        return plain

    def sticker(self, x, y, size, edges):
        """The picture with borders: edges are (color, width in page units), outermost first."""
        vx, vy, vw, vh = self.view
        scale = size / max(vw, vh)
        layers = [self.silhouette(color, width / scale) for color, width in edges] + [self.inner]
        return group(layers, transform="translate(%s %s) scale(%s) translate(%s %s)" % (
            num(x + (size - vw * scale) / 2), num(y + (size - vh * scale) / 2), num(scale), num(-vx), num(-vy)))
