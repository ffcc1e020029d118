"""Localized title pictures of SO_LanguageContent: mode titles and the parents' button.

Titles are drawn from the language's texts with the game's font (or the Noto face of a script it
lacks), as paths, so a sprite shows the same words as the text table.
"""
import os

import art_scene
import model
import svg
import ttf
from svg import Doc, group, path

# The proportions of a mode card's title band: tall enough for a long title on two lines.
TITLE_W, TITLE_H = 400, 144
ONE_LINE_H = 104  # the height of one line of a title; two lines share the whole box
EDGE = "#3E2723"


class Writer:
    """Lays out the words of one language: its script's font, shaped where the script needs it.

    The line box is the font's own, except for shaped scripts, whose fonts reserve room for
    stacked marks far beyond their letters: there it is the ink of the words drawn."""

    def __init__(self, lang):
        self.font = ttf.Font(model.script_font(lang))
        self.shaping = model.shaping(lang)

    def layout(self, text):
        return ttf.Layout(self.font, text, self.shaping)

    def line_box(self, lines):
        if not self.shaping:
            return self.font.ascender, self.font.descender
        bounds = [self.layout(line).bounds for line in lines]
        top = max(b[3] for b in bounds)
        bottom = min(b[1] for b in bounds)
        pad = (top - bottom) * 0.08
        return top + pad, bottom - pad


def _lines(writer, text, box_w, box_h, one_line_h=None):
    """One line (at most one_line_h tall), or two when that lets the words be drawn clearly bigger."""
    asc, desc = writer.line_box([text])
    one = min(box_w / max(writer.layout(text).advance, 1), min(box_h, one_line_h or box_h) / (asc - desc))
    words = text.split(" ")
    best = (one * 1.15, [text])
    for cut in range(1, len(words)):
        lines = [" ".join(words[:cut]), " ".join(words[cut:])]
        asc, desc = writer.line_box(lines)
        width = max(writer.layout(line).advance for line in lines)
        scale = min(box_w / max(width, 1), box_h / 2 / (asc - desc))
        if scale > best[0]:
            best = (scale, lines)
    return best[1]


def text_paths(writer, text, box, one_line_h=None):
    """Path data for text centred in box (x, y, w, h), on one or two lines; a single line is at
    most one_line_h tall, so short words do not outgrow the others."""
    x, y, w, h = box
    lines = _lines(writer, text, w, h, one_line_h)
    asc, desc = writer.line_box(lines)
    if len(lines) == 1:
        # One line is centred by its ink, so it fills the box edge to edge.
        layout = writer.layout(text)
        x0, _, x1, _ = layout.bounds
        ink_w = max(x1 - x0, 1)
        scale = min(w / ink_w, min(h, one_line_h or h) / (asc - desc))
        baseline = y + (h - (asc - desc) * scale) / 2 + asc * scale
        return [layout.path(scale, x + (w - ink_w * scale) / 2 - x0 * scale, baseline)]
    line_h = h / len(lines)
    scale = min(min(w / max(writer.layout(line).advance, 1) for line in lines), line_h / (asc - desc))
    out = []
    for i, line in enumerate(lines):
        layout = writer.layout(line)
        width = layout.advance * scale
        baseline = y + i * line_h + (line_h - (asc - desc) * scale) / 2 + asc * scale
        out.append(layout.path(scale, x + (w - width) / 2, baseline))
    return out


def title(writer, text):
    doc = Doc(TITLE_W, TITLE_H, 1.0)
    for d in text_paths(writer, text, (12, 8, TITLE_W - 24, TITLE_H - 16), one_line_h=ONE_LINE_H):
        doc.add(path(d, fill=EDGE, stroke=EDGE, stroke_width=10, stroke_linejoin="round"))
        doc.add(path(d, fill="#FFFFFF"))
    return doc


def parents_button(writer, text):
    doc = art_scene.parents_button()
    for d in text_paths(writer, text, (130, 28, 280, 84)):
        doc.add(path(d, fill="#283593", stroke="#283593", stroke_width=6, stroke_linejoin="round"))
        doc.add(path(d, fill="#FFFFFF"))
    return doc


def make(out, language):
    lang = model.language(language)
    writer = Writer(lang)
    texts = lang["texts"]
    for name, code in model.TITLE_TEXTS.items():
        doc = parents_button(writer, texts[code]) if name == "forParents" else title(writer, texts[code])
        doc.save(os.path.join(out, "LanguageContent", language, name + ".svg"))
