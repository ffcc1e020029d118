"""Localized title pictures of SO_LanguageContent: mode titles and the parents' button.

Titles are drawn from the language's texts with the game's font, as paths, so a sprite shows the
same words as the text table.
"""
import os

import art_scene
import model
import svg
import ttf
from svg import Doc, group, path

TITLE_W, TITLE_H = 400, 120
EDGE = "#3E2723"


def _lines(font, text, box_w, box_h):
    """One line, or two when that lets the words be drawn clearly bigger."""
    line_h = font.ascender - font.descender
    one = min(box_w / max(ttf.Layout(font, text).advance, 1), box_h / line_h)
    words = text.split(" ")
    best = (one * 1.15, [text])
    for cut in range(1, len(words)):
        lines = [" ".join(words[:cut]), " ".join(words[cut:])]
        width = max(ttf.Layout(font, line).advance for line in lines)
        scale = min(box_w / max(width, 1), box_h / 2 / line_h)
        if scale > best[0]:
            best = (scale, lines)
    return best[1]


def text_paths(font, text, box):
    """Path data for text centred in box (x, y, w, h), on one or two lines."""
    x, y, w, h = box
    lines = _lines(font, text, w, h)
    if len(lines) == 1:
        d, _ = ttf.fitted_path(font, text, box, align_ink=False)
        return [d]
    half = h / 2
    scale = min(min(w / max(ttf.Layout(font, line).advance, 1) for line in lines),
                half / (font.ascender - font.descender))
    out = []
    for i, line in enumerate(lines):
        layout = ttf.Layout(font, line)
        width = layout.advance * scale
        baseline = y + i * half + (half - (font.ascender - font.descender) * scale) / 2 + font.ascender * scale
        out.append(layout.path(scale, x + (w - width) / 2, baseline))
    return out


def title(font, text):
    doc = Doc(TITLE_W, TITLE_H, 1.0)
    for d in text_paths(font, text, (12, 8, TITLE_W - 24, TITLE_H - 16)):
        doc.add(path(d, fill=EDGE, stroke=EDGE, stroke_width=10, stroke_linejoin="round"))
        doc.add(path(d, fill="#FFFFFF"))
    return doc


def parents_button(font, text):
    doc = art_scene.parents_button()
    for d in text_paths(font, text, (130, 28, 280, 84)):
        doc.add(path(d, fill="#283593", stroke="#283593", stroke_width=6, stroke_linejoin="round"))
        doc.add(path(d, fill="#FFFFFF"))
    return doc


def make(out, language):
    font = ttf.Font(model.FONT_BOLD)
    texts = model.language(language)["texts"]
    for name, code in model.TITLE_TEXTS.items():
        doc = parents_button(font, texts[code]) if name == "forParents" else title(font, texts[code])
        doc.save(os.path.join(out, "LanguageContent", language, name + ".svg"))
