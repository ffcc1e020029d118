"""Pictures of the cross promotion: the icons and featured pictures of the maker's other games
(bundled with the default catalogue), the default icon and featured picture shown when one
cannot be fetched, the store screen's art, and the packaged copy of the default catalogue.

Icons are 512 x 512 rounded squares in the game's colour with its main picture; featured
pictures are 1024 x 500 (the 250/512 shape the store expects) with a small scene and no words,
so one picture serves every language.
"""
import json
import math
import os

import art_balloons
import art_scene
import model
import svg
from svg import Doc, circle, group, path, rect

FOLDER = "crosspromo"
GAMES_FILE = os.path.join(model.ASSETS, "crosspromo", "games.json")
DEFAULTS_FILE = os.path.join(model.SOURCE, "platform", "sdk", "firebase", "defaults", "RemoteConfigDefaults.json")
UI_NAMES = ["loading", "clouds", "store_logo", "publisher_logo", "store_background", "header"]


def games():
    with open(GAMES_FILE, encoding="utf-8") as f:
        return json.load(f)["games"]


def outputs():
    out = ["%s/QFN_DefaultIcon.svg" % FOLDER, "%s/QFN_DefaultFeatured.svg" % FOLDER,
           "%s/CrossPromoOfferJsonDefault.json" % FOLDER, "%s/manifest.json" % FOLDER,
           "%s/games/manifest.json" % FOLDER, "%s/ui/manifest.json" % FOLDER]
    out += ["%s/games/%s.svg" % (FOLDER, n) for n in game_pictures()]
    out += ["%s/ui/%s.svg" % (FOLDER, n) for n in UI_NAMES]
    return out


def game_pictures():
    names = []
    for g in games():
        names.append(g["id"] + "_icon")
        names += ["%s_icon_%d" % (g["id"], k) for k in range(2, g["frames"] + 1)]
        if g["featured"]:
            names.append(g["id"] + "_featured")
    return names


def _picture(code):
    return svg.Picture(model.twemoji_file(code))


def icon(color, hero, props, frame=0):
    """The game's icon; frame 1 has the main picture hop and turn (an animated icon)."""
    doc = Doc(256, 256, 2.0)
    light, base, dark, outline = art_balloons.shades(color)
    doc.add(rect(6, 10, 244, 244, 54, fill="#000000", fill_opacity=0.18))
    doc.add(rect(6, 4, 244, 244, 54, fill=doc.radial(90, 60, 280, [(0, light), (0.6, base), (1, dark)])))
    art_scene._gloss(doc, 20, 10, 216, 90, 44)
    for k, (x, y, r) in enumerate(((40, 206, 26), (214, 46, 20), (200, 210, 14))):
        doc.add(circle(x, y, r, fill="#FFFFFF", fill_opacity=0.16 + 0.05 * k))
    for k, code in enumerate(props[:2]):
        x, y, s = ((22, 150, 78), (160, 24, 70))[k]
        doc.add(_picture(code).sticker(x, y, s, art_balloons.STICKER_EDGES))
    lift, turn = (14, -8) if frame == 1 else (0, 0)
    hero_group = _picture(hero).sticker(58, 52 - lift, 140, art_balloons.STICKER_EDGES)
    doc.add(group(hero_group, transform="rotate(%s 128 122)" % turn))
    art_scene.sparkle(doc, 212, 130 - lift, 10, "#FFF59D")
    return doc


def featured(color, hero, props):
    doc = Doc(512, 250, 2.0)
    light, base, dark, outline = art_balloons.shades(color)
    doc.add(rect(0, 0, 512, 250, fill=doc.linear(0, 0, 0, 250, [(0, svg.lighter(color, 0.55)), (1, svg.lighter(color, 0.85))])))
    for cx, cy, s in ((0.15, 0.2, 0.5), (0.62, 0.14, 0.4), (0.86, 0.3, 0.35)):
        for element in art_scene.cloud(cx * 512, cy * 250, s, 0.85):
            doc.add(element)
    art_scene.hills(doc, 512, 170, 80, [svg.lighter(base, 0.25), base, dark])
    doc.add(_picture(props[0]).sticker(36, 96, 110, art_balloons.STICKER_EDGES))
    doc.add(_picture(props[1]).sticker(372, 40, 96, art_balloons.STICKER_EDGES))
    doc.add(_picture(hero).sticker(176, 40, 170, art_balloons.STICKER_EDGES))
    for x, y, s in ((160, 40, 12), (352, 150, 10), (470, 40, 9), (30, 50, 8)):
        art_scene.sparkle(doc, x, y, s, "#FFFFFF")
    return doc


def default_icon():
    """A soft grey-blue card with a game pad: shown while or when an icon cannot be had."""
    return icon("#90A4AE", "1f3ae", ["2b50", "1f388"])


def default_featured():
    doc = featured("#90CAF9", "1f388", ["1f3ae", "2b50"])
    return doc


def loading():
    """A ring of dots fading round: turned by the loading indicator."""
    doc = Doc(128, 128, 1.0)
    for i in range(10):
        a = 2 * math.pi * i / 10 - math.pi / 2
        doc.add(circle(64 + 46 * math.cos(a), 64 + 46 * math.sin(a), 6 + i * 0.6, fill="#FFFFFF",
                       fill_opacity=0.25 + 0.075 * i, stroke="#5C6BC0", stroke_width=2, stroke_opacity=0.5))
    return doc


def clouds():
    """A tile of clouds on sky, seamless left to right: it drifts behind the store button."""
    doc = Doc(256, 128, 1.0)
    doc.add(rect(0, 0, 256, 128, fill=doc.linear(0, 0, 0, 128, [(0, "#4FC3F7"), (1, "#B3E5FC")])))
    for cx, cy, s in ((40, 40, 0.55), (168, 86, 0.7), (256 + 40, 40, 0.55), (-88, 86, 0.7)):
        for element in art_scene.cloud(cx, cy, s, 0.95):
            doc.add(element)
    return doc


def store_logo():
    """A little shop with a star: the store button's picture."""
    doc = Doc(128, 128, 1.0)
    doc.add(rect(18, 50, 92, 66, 12, fill="#FFFFFF", stroke="#37474F", stroke_width=5))
    for k, color in enumerate(("#E53935", "#FFFFFF", "#E53935", "#FFFFFF")):
        doc.add(path("M%s 50L%s 50L%s 26L%s 26Z" % (18 + 23 * k, 41 + 23 * k, 41 + 23 * k - 4, 18 + 23 * k + 2), fill=color,
                     stroke="#37474F", stroke_width=4, stroke_linejoin="round"))
    doc.add(path(art_scene.star_path(64, 84, 22, 10), fill="#FFCA28", stroke="#37474F", stroke_width=4, stroke_linejoin="round"))
    return doc


def publisher_logo():
    """The publisher's word mark, drawn as glyph paths."""
    import ttf
    font = art_balloons._font()
    doc = Doc(600, 160, 1.0)
    d, _ = ttf.fitted_path(font, "Brisora", (70, 20, 460, 120))
    for element in art_balloons.glyph_layers(d, edge="#3949AB", edge_width=14, fill="#FFFFFF"):
        doc.add(element)
    for x, y, s in ((40, 40, 18), (560, 110, 16)):
        art_scene.sparkle(doc, x, y, s, "#FFEE58")
    return doc


def store_background():
    doc = art_scene.sky(1080, 1920, "#7E57C2", "#E1F5FE", [(0.2, 0.2, 1.2, 0.5), (0.8, 0.45, 1.0, 0.4), (0.3, 0.75, 1.1, 0.4)],
                        sun=False)
    return doc


def header():
    doc = Doc(400, 100, 1.0)
    doc.add(rect(0, 0, 400, 100, fill=doc.linear(0, 0, 0, 100, [(0, "#5E35B1"), (1, "#7E57C2")])))
    doc.add(rect(0, 92, 400, 8, fill="#FFFFFF", fill_opacity=0.35))
    return doc


def _manifest(out, folder, items):
    svg.write_text(os.path.join(out, folder, "manifest.json"), json.dumps({"items": items}, indent=1) + "\n")


def make(out):
    for g in games():
        icon(g["color"], g["hero"], g["props"]).save(os.path.join(out, FOLDER, "games", g["id"] + "_icon.svg"))
        for k in range(2, g["frames"] + 1):
            icon(g["color"], g["hero"], g["props"], frame=k - 1).save(os.path.join(out, FOLDER, "games", "%s_icon_%d.svg" % (g["id"], k)))
        if g["featured"]:
            featured(g["color"], g["hero"], g["props"]).save(os.path.join(out, FOLDER, "games", g["id"] + "_featured.svg"))
    default_icon().save(os.path.join(out, FOLDER, "QFN_DefaultIcon.svg"))
    default_featured().save(os.path.join(out, FOLDER, "QFN_DefaultFeatured.svg"))
    drawn = {"loading": loading, "clouds": clouds, "store_logo": store_logo, "publisher_logo": publisher_logo,
             "store_background": store_background, "header": header}
    assert sorted(drawn) == sorted(UI_NAMES)
    for name, draw in drawn.items():
        draw().save(os.path.join(out, FOLDER, "ui", name + ".svg"))
    # The packaged catalogue (the file source) is the catalogue the remote defaults serve.
    with open(DEFAULTS_FILE, encoding="utf-8") as f:
        offer = json.load(f)["CrossPromoOffer"]
    svg.write_text(os.path.join(out, FOLDER, "CrossPromoOfferJsonDefault.json"), json.dumps(offer, ensure_ascii=False, indent=1) + "\n")
    _manifest(out, FOLDER, ["QFN_DefaultIcon", "QFN_DefaultFeatured", "CrossPromoOfferJsonDefault"])
    _manifest(out, FOLDER + "/games", game_pictures())
    _manifest(out, FOLDER + "/ui", UI_NAMES)
