"""Glyph outlines of a TrueType font as SVG path data.

The game's SVG rasteriser draws no text elements, so every letter, digit and title is turned
into paths here, from the same rounded font the interface uses.
"""
import json
import struct
import subprocess

ON_CURVE = 0x01
X_SHORT = 0x02
Y_SHORT = 0x04
REPEAT = 0x08
X_SAME = 0x10
Y_SAME = 0x20

ARG_WORDS = 0x0001
ARGS_XY = 0x0002
HAVE_SCALE = 0x0008
MORE_COMPONENTS = 0x0020
XY_SCALE = 0x0040
TWO_BY_TWO = 0x0080


class Font:
    def __init__(self, path):
        self.path = path
        with open(path, "rb") as f:
            self.data = f.read()
        count = struct.unpack(">H", self.data[4:6])[0]
        self.tables = {}
        for i in range(count):
            tag, _, offset, length = struct.unpack(">4sIII", self.data[12 + 16 * i:28 + 16 * i])
            self.tables[tag.decode("latin-1")] = (offset, length)
        head = self.tables["head"][0]
        self.units_per_em = struct.unpack(">H", self.data[head + 18:head + 20])[0]
        self.long_loca = struct.unpack(">h", self.data[head + 50:head + 52])[0] == 1
        maxp = self.tables["maxp"][0]
        self.glyph_count = struct.unpack(">H", self.data[maxp + 4:maxp + 6])[0]
        hhea = self.tables["hhea"][0]
        self.ascender, self.descender = struct.unpack(">hh", self.data[hhea + 4:hhea + 8])
        self.metric_count = struct.unpack(">H", self.data[hhea + 34:hhea + 36])[0]
        self.cmap = self._read_cmap()
        self._cache = {}

    def _read_cmap(self):
        base = self.tables["cmap"][0]
        count = struct.unpack(">H", self.data[base + 2:base + 4])[0]
        best = None
        for i in range(count):
            platform, encoding, offset = struct.unpack(">HHI", self.data[base + 4 + 8 * i:base + 12 + 8 * i])
            fmt = struct.unpack(">H", self.data[base + offset:base + offset + 2])[0]
            if platform == 3 and encoding in (1, 10) and fmt in (4, 12):
                if best is None or fmt == 12:
                    best = (base + offset, fmt)
        if best is None:
            raise ValueError("font has no Unicode character map")
        offset, fmt = best
        mapping = {}
        d = self.data
        if fmt == 4:
            segs = struct.unpack(">H", d[offset + 6:offset + 8])[0] // 2
            ends = struct.unpack(">%dH" % segs, d[offset + 14:offset + 14 + 2 * segs])
            p = offset + 16 + 2 * segs
            starts = struct.unpack(">%dH" % segs, d[p:p + 2 * segs])
            deltas = struct.unpack(">%dh" % segs, d[p + 2 * segs:p + 4 * segs])
            range_base = p + 4 * segs
            ranges = struct.unpack(">%dH" % segs, d[range_base:range_base + 2 * segs])
            for s in range(segs):
                for code in range(starts[s], ends[s] + 1):
                    if code == 0xFFFF:
                        continue
                    if ranges[s] == 0:
                        glyph = (code + deltas[s]) & 0xFFFF
                    else:
                        at = range_base + 2 * s + ranges[s] + 2 * (code - starts[s])
                        glyph = struct.unpack(">H", d[at:at + 2])[0]
                        if glyph:
                            glyph = (glyph + deltas[s]) & 0xFFFF
                    if glyph:
                        mapping[code] = glyph
        else:
            groups = struct.unpack(">I", d[offset + 12:offset + 16])[0]
            for g in range(groups):
                start, end, first = struct.unpack(">III", d[offset + 16 + 12 * g:offset + 28 + 12 * g])
                for code in range(start, end + 1):
                    mapping[code] = first + code - start
        return mapping

    def advance(self, glyph):
        hmtx = self.tables["hmtx"][0]
        index = min(glyph, self.metric_count - 1)
        return struct.unpack(">H", self.data[hmtx + 4 * index:hmtx + 4 * index + 2])[0]

    def _glyph_range(self, glyph):
        loca = self.tables["loca"][0]
        if self.long_loca:
            a, b = struct.unpack(">II", self.data[loca + 4 * glyph:loca + 4 * glyph + 8])
        else:
            a, b = struct.unpack(">HH", self.data[loca + 2 * glyph:loca + 2 * glyph + 4])
            a, b = a * 2, b * 2
        base = self.tables["glyf"][0]
        return base + a, base + b

    def contours(self, glyph):
        """Contours of a glyph in font units: lists of (x, y, on_curve)."""
        if glyph not in self._cache:
            self._cache[glyph] = self._read_contours(glyph)
        return self._cache[glyph]

    def _read_contours(self, glyph):
        start, end = self._glyph_range(glyph)
        if start == end:
            return []
        d = self.data
        n_contours = struct.unpack(">h", d[start:start + 2])[0]
        p = start + 10
        if n_contours >= 0:
            ends = struct.unpack(">%dH" % n_contours, d[p:p + 2 * n_contours])
            p += 2 * n_contours
            n_points = ends[-1] + 1 if ends else 0
            p += 2 + struct.unpack(">H", d[p:p + 2])[0]
            flags = []
            while len(flags) < n_points:
                flag = d[p]
                p += 1
                flags.append(flag)
                if flag & REPEAT:
                    flags.extend([flag] * d[p])
                    p += 1
            xs, p = self._coords(flags, p, X_SHORT, X_SAME)
            ys, p = self._coords(flags, p, Y_SHORT, Y_SAME)
            result, first = [], 0
            for last in ends:
                result.append([(xs[i], ys[i], bool(flags[i] & ON_CURVE)) for i in range(first, last + 1)])
                first = last + 1
            return result
        result = []
        while True:
            flags, component = struct.unpack(">HH", d[p:p + 4])
            p += 4
            if flags & ARG_WORDS:
                a, b = struct.unpack(">hh", d[p:p + 4])
                p += 4
            else:
                a, b = struct.unpack(">bb", d[p:p + 2])
                p += 2
            m = [1.0, 0.0, 0.0, 1.0]
            if flags & HAVE_SCALE:
                m[0] = m[3] = struct.unpack(">h", d[p:p + 2])[0] / 16384.0
                p += 2
            elif flags & XY_SCALE:
                m[0], m[3] = [v / 16384.0 for v in struct.unpack(">hh", d[p:p + 4])]
                p += 4
            elif flags & TWO_BY_TWO:
                m = [v / 16384.0 for v in struct.unpack(">hhhh", d[p:p + 8])]
                p += 8
            dx, dy = (a, b) if flags & ARGS_XY else (0, 0)
            for contour in self.contours(component):
                result.append([(m[0] * x + m[2] * y + dx, m[1] * x + m[3] * y + dy, on)
                               for x, y, on in contour])
            if not flags & MORE_COMPONENTS:
                return result

    def _coords(self, flags, p, short_bit, same_bit):
        values, value = [], 0
        for flag in flags:
            if flag & short_bit:
                delta = self.data[p]
                p += 1
                value += delta if flag & same_bit else -delta
            elif not flag & same_bit:
                value += struct.unpack(">h", self.data[p:p + 2])[0]
                p += 2
            values.append(value)
        return values, p

    def glyph(self, char):
        return self.cmap.get(ord(char), 0)


def _fmt(v):
    text = "%.2f" % v
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def contour_path(contour, tx):
    """SVG path commands for one quadratic contour; `tx` maps font units to the page."""
    n = len(contour)
    if n == 0:
        return ""
    pts = [(tx(x, y), on) for x, y, on in contour]
    # Start at an on-curve point (or the midpoint of two off-curve points).
    start = next((i for i, (_, on) in enumerate(pts) if on), None)
    if start is None:
        (a, _), (b, _) = pts[0], pts[1]
        first = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        order = pts[1:] + pts[:1]
    else:
        first = pts[start][0]
        order = pts[start + 1:] + pts[:start]
    out = ["M%s %s" % (_fmt(first[0]), _fmt(first[1]))]
    control = None
    for (pt, on) in order + [(first, True)]:
        if on:
            if control is None:
                out.append("L%s %s" % (_fmt(pt[0]), _fmt(pt[1])))
            else:
                out.append("Q%s %s %s %s" % (_fmt(control[0]), _fmt(control[1]), _fmt(pt[0]), _fmt(pt[1])))
                control = None
        else:
            if control is not None:
                mid = ((control[0] + pt[0]) / 2, (control[1] + pt[1]) / 2)
                out.append("Q%s %s %s %s" % (_fmt(control[0]), _fmt(control[1]), _fmt(mid[0]), _fmt(mid[1])))
            control = pt
    out.append("Z")
    return "".join(out)


_SHAPED = {}


def shape(font, text, direction, script):
    """Glyphs of a line shaped by HarfBuzz's hb-shape, left to right as drawn: a list of
    (glyph, x offset, y offset, advance) in font units."""
    key = (font.path, text, direction, script)
    if key not in _SHAPED:
        report = subprocess.run(["hb-shape", "--font-file=" + font.path, "--output-format=json", "--no-glyph-names",
                                 "--direction=" + direction, "--script=" + script, "--text=" + text],
                                capture_output=True, text=True, check=True).stdout
        _SHAPED[key] = [(g["g"], g["dx"], g["dy"], g["ax"]) for g in json.loads(report)]
    return _SHAPED[key]


class Layout:
    """A line of text in font units: its path data once placed, and its ink bounds.

    With `shaping` = (direction, script) the glyphs and their places come from HarfBuzz, so
    Arabic letters join and read right to left and Devanagari forms its conjuncts; otherwise
    each character takes its glyph and advance from the font's own tables."""

    def __init__(self, font, text, shaping=None):
        self.font = font
        self.items = []
        if shaping:
            x = 0
            for glyph, dx, dy, advance in shape(font, text, *shaping):
                if glyph == 0:
                    raise ValueError("the font has no glyph for a character of %r" % text)
                self.items.append((x + dx, dy, glyph))
                x += advance
        else:
            x = 0
            for char in text:
                glyph = font.glyph(char)
                if glyph == 0 and not char.isspace():
                    raise ValueError("the font has no glyph for %r" % char)
                self.items.append((x, 0, glyph))
                x += font.advance(glyph)
        self.advance = x
        xs, ys = [], []
        for gx, gy, glyph in self.items:
            for contour in font.contours(glyph):
                for px, py, _ in contour:
                    xs.append(px + gx)
                    ys.append(py + gy)
        self.bounds = (min(xs), min(ys), max(xs), max(ys)) if xs else (0, 0, 0, 0)

    def path(self, scale, left, baseline):
        """Path data with the pen starting at (left, baseline) on a y-down page."""
        parts = []
        for gx, gy, glyph in self.items:
            def tx(x, y, gx=gx, gy=gy):
                return left + (x + gx) * scale, baseline - (y + gy) * scale
            for contour in self.font.contours(glyph):
                parts.append(contour_path(contour, tx))
        return "".join(parts)


def fitted_path(font, text, box, align_ink=True, shaping=None):
    """Path data of `text` scaled to fit box (x, y, w, h) and centred in it.

    With align_ink the ink bounds are centred (a single letter or digit sits in the middle);
    otherwise the line box of the font is, so titles keep a common baseline."""
    x, y, w, h = box
    layout = Layout(font, text, shaping)
    x0, y0, x1, y1 = layout.bounds
    if align_ink:
        ink_w, ink_h = max(x1 - x0, 1), max(y1 - y0, 1)
        scale = min(w / ink_w, h / ink_h)
        left = x + (w - ink_w * scale) / 2 - x0 * scale
        baseline = y + (h - ink_h * scale) / 2 + y1 * scale
    else:
        line_h = font.ascender - font.descender
        ink_w = max(x1 - x0, 1)
        scale = min(w / ink_w, h / line_h)
        left = x + (w - ink_w * scale) / 2 - x0 * scale
        baseline = y + (h - line_h * scale) / 2 + font.ascender * scale
    return layout.path(scale, left, baseline), scale
