"""What the content is made of: the catalogue, the languages, and the generation jobs.

Both the build plan (plan.py) and the generator (generate.py) read this module, so the files a
job promises to CMake are exactly the files it writes.
"""
import json
import os

TOOLS = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(TOOLS)
ASSETS = os.path.join(SOURCE, "assets")
TWEMOJI = os.path.join(SOURCE, "node_modules", "@twemoji", "svg")
FONT_DIR = "/usr/share/fonts/truetype/comfortaa"
FONT_BOLD = os.path.join(FONT_DIR, "Comfortaa-Bold.ttf")
NOTO_DIR = "/usr/share/fonts/truetype/noto"

# The font each script's words and letters are drawn with: Comfortaa where it has the script,
# Debian's Noto faces (package fonts-noto-core) where it does not.
SCRIPT_FONTS = {
    "Latn": FONT_BOLD, "Grek": FONT_BOLD, "Cyrl": FONT_BOLD,
    "Arab": os.path.join(NOTO_DIR, "NotoSansArabic-Bold.ttf"),
    "Deva": os.path.join(NOTO_DIR, "NotoSansDevanagari-Bold.ttf"),
}
# Scripts whose letters change shape with their neighbours: shaped by HarfBuzz (hb-shape,
# package libharfbuzz-bin) with this direction and script.
SHAPED_SCRIPTS = {"Arab": ("rtl", "arab"), "Deva": ("ltr", "deva")}

# Spoken groups in the order of the game modes; each is a folder under LocalizedAudios/<Language>/.
ITEM_GROUPS = ["colors", "shapes", "letters", "numbers", "animals",
               "frutas", "transportes", "instrumentos", "juguetes", "profesiones"]
PICTURE_GROUPS = ["animals", "frutas", "transportes", "instrumentos", "juguetes", "profesiones"]
SPEECH_GROUPS = ITEM_GROUPS + ["intros", "buttons", "praise"]

# Title sprites of SO_LanguageContent and the text code each is drawn from.
TITLE_TEXTS = {
    "forParents": "for_parents",
    "frutasTitle": "mode_frutas",
    "transportesTitle": "mode_transportes",
    "instrumentosTitle": "mode_instrumentos",
    "profesionesTitle": "mode_profesiones",
    "juguetesTitle": "mode_juguetes",
    "classicTitle": "mode_classic",
    # The menu's titles of the modes the record above has no title for.
    "colorsTitle": "mode_colors",
    "shapesTitle": "mode_shapes",
    "lettersTitle": "mode_letters",
    "numbersTitle": "mode_numbers",
    "animalsTitle": "mode_animals",
}

def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def catalog():
    return read_json(os.path.join(ASSETS, "content", "catalog.json"))


def languages():
    return read_json(os.path.join(ASSETS, "lang", "languages.json"))["languages"]


def language_file(name):
    return os.path.join(ASSETS, "lang", name + ".json")


def language(name):
    return read_json(language_file(name))


def script(lang):
    """The writing system of a language: Latn, Grek, Cyrl, Arab or Deva."""
    return lang.get("script", "Latn")


def script_font(lang):
    return SCRIPT_FONTS[script(lang)]


def shaping(lang):
    """(direction, script) for hb-shape, or None where the font's own glyphs are enough."""
    return SHAPED_SCRIPTS.get(script(lang))


def own_alphabet(lang):
    """A language with an "alphabet" shows its own letters; the others show the catalogue's A to Z."""
    return lang is not None and "alphabet" in lang


def alphabet(cat, lang):
    """The letters of the letters mode, as drawn, in teaching order."""
    return list(lang["alphabet"]) if own_alphabet(lang) else list(cat["letters"])


def letter_id(letter):
    """File name of a letter: A to Z as they are, other letters by their code points (u0391)."""
    if letter.isascii() and letter.isalnum():
        return letter
    return "u" + "_".join("%04X" % ord(c) for c in letter)


def letters_folder(name, lang):
    base = "balloonsData/letterBalloons"
    return base + "/" + name if own_alphabet(lang) else base


def group_ids(cat, group, lang=None):
    """Ids of a spoken group, in listing order (the order of the pictures). Letters depend on
    the language when it has an alphabet of its own."""
    if group == "colors":
        return [c["id"] for c in cat["colors"]]
    if group == "letters":
        return [letter_id(l) for l in alphabet(cat, lang)]
    if group in ("shapes", "numbers"):
        return list(cat[group])
    if group in cat["pictures"]:
        return [item["id"] for item in cat["pictures"][group]["items"]]
    if group == "intros":
        return [m for m in cat["modes"] if m != "classic"]
    if group == "buttons":
        return list(cat["modes"])
    if group == "praise":
        return ["ok_%d" % (i + 1) for i in range(cat["praiseCount"])]
    raise KeyError(group)


def spoken_text(cat, lang, group, item_id):
    """(text, is_ssml) that the voice of `lang` says for one item."""
    speech = lang["speech"]
    override = lang.get("pronounce", {}).get("%s/%s" % (group, item_id))
    if override:
        return override, False
    if group == "buttons":
        return lang["texts"]["mode_" + item_id], False
    if group == "praise":
        return speech["praise"][int(item_id.split("_")[1]) - 1], False
    if group == "letters":
        letter = next(l for l in alphabet(cat, lang) if letter_id(l) == item_id)
        if speech["letters"] == "spell":
            # The voice's own letter names, as a teacher says them.
            return '<say-as interpret-as="characters">%s</say-as>' % letter, True
        return speech["letters"][letter], False
    return speech[group][item_id], False


def face_styles():
    return ["happy", "laugh", "wink", "cheeky"]


def picture_folder(cat, group):
    return cat["pictures"][group]["folder"]


def twemoji_file(code):
    return os.path.join(TWEMOJI, code + ".svg")


class Job:
    """One build step: a name, the files it writes (relative to the resource root) and the
    source files it reads."""

    def __init__(self, name, comment, outputs, inputs, modules):
        self.name = name
        self.comment = comment
        self.outputs = outputs
        self.inputs = inputs
        self.modules = modules


def _svgs(folder, names):
    return ["%s/%s.svg" % (folder, n) for n in names]


def jobs():
    cat = catalog()
    langs = languages()
    lang_files = [language_file(n) for n in langs]
    catalog_file = os.path.join(ASSETS, "content", "catalog.json")
    art = ["art_balloons.py", "svg.py"]
    result = []

    colors = [c["id"] for c in cat["colors"]]
    result.append(Job("balloons", "colour balloons and faces",
                      _svgs("balloonsData/colorBalloons", colors)
                      + _svgs("balloonsData/faceBalloon/faces",
                              ["%s_%d" % (s, f) for s in face_styles() for f in (1, 2)]),
                      [catalog_file], art))
    result.append(Job("letters", "letter pictures",
                      _svgs("balloonsData/letterBalloons", cat["letters"]),
                      [catalog_file, FONT_BOLD], art + ["ttf.py"]))
    for name in langs:
        lang = language(name)
        if own_alphabet(lang):
            result.append(Job("letters:" + name, "letter pictures of " + name,
                              _svgs(letters_folder(name, lang), group_ids(cat, "letters", lang)),
                              [language_file(name), script_font(lang)], art + ["ttf.py"]))
    looks = ["%s_%d" % (n, i + 1) for n in cat["numbers"] for i in range(len(cat["numberLooks"]))]
    result.append(Job("numbers", "number balloons",
                      _svgs("balloonsData/numberBalloons/looks", looks),
                      [catalog_file, FONT_BOLD], art + ["ttf.py"]))
    shape_looks = ["%s_%d" % (s, i + 1) for s, row in zip(cat["shapes"], cat["shapeLooks"])
                   for i in range(len(row))]
    result.append(Job("shapes", "shape balloons",
                      _svgs("balloonsData/shapeBalloons/looks", shape_looks),
                      [catalog_file], art))
    for group in PICTURE_GROUPS:
        items = cat["pictures"][group]["items"]
        result.append(Job("pictures:" + group, "pictures of " + group,
                          _svgs(picture_folder(cat, group), [i["id"] for i in items]),
                          [catalog_file] + [twemoji_file(i["twemoji"]) for i in items], art))

    scene_sources = sorted(f for f in os.listdir(os.path.join(ASSETS, "art")) if f.endswith(".svg"))
    result.append(Job("scene", "scene art",
                      scene_art_outputs(cat, scene_sources),
                      [catalog_file] + [os.path.join(ASSETS, "art", f) for f in scene_sources]
                      + [twemoji_file(c) for c in sorted(set(cat["menuIcons"].values()))],
                      ["art_scene.py", "art_balloons.py", "svg.py", "ttf.py"]))

    for name in langs:
        result.append(Job("titles:" + name, "title pictures in " + name,
                          _svgs("LanguageContent/" + name, sorted(TITLE_TEXTS)),
                          [language_file(name), script_font(language(name))], ["art_titles.py", "svg.py", "ttf.py"]))

    for name in langs:
        lang = language(name)
        for group in SPEECH_GROUPS:
            result.append(Job("voice:%s:%s" % (name, group), "voices %s %s" % (name, group),
                              ["LocalizedAudios/%s/%s/%s.wav" % (name, group, i)
                               for i in group_ids(cat, group, lang)],
                              [language_file(name), catalog_file], ["voices.py"]))

    for sound in sound_names():
        result.append(Job("sound:" + sound, "sound " + sound, ["audio/%s.wav" % sound], [],
                          ["sounds.py", "synth.py"]))
    result.append(Job("music", "menu music", ["audio/music_menu.wav"],
                      [os.path.join(ASSETS, "audio", "music_menu.json")], ["music.py", "synth.py"]))

    import art_crosspromo
    result.append(Job("crosspromo", "cross-promotion pictures and the packaged catalogue", art_crosspromo.outputs(),
                      [art_crosspromo.GAMES_FILE, art_crosspromo.DEFAULTS_FILE, FONT_BOLD]
                      + sorted(set(twemoji_file(c) for g in art_crosspromo.games() for c in [g["hero"]] + g["props"]
                                   + ["1f3ae", "2b50", "1f388"])),
                      ["art_crosspromo.py", "art_scene.py", "art_balloons.py", "svg.py", "ttf.py"]))

    result.append(Job("records", "records, manifests and the text table",
                      records_outputs(cat, langs, scene_sources),
                      [catalog_file] + lang_files, ["records.py"]))
    return result


def sound_names():
    import sounds
    return list(sounds.RECIPES)


def scene_art_outputs(cat, scene_sources):
    """Scene sprites: the hand-drawn files of assets/art plus the drawn-in-code ones."""
    import art_scene
    from_files = ["%s.svg" % scene_target(f[:-4]) for f in scene_sources]
    drawn = ["%s.svg" % n for n in art_scene.drawn_names(cat)]
    return sorted(from_files + drawn)


def scene_target(stem):
    """assets/art/game__floor.svg -> game/floor: a double underscore stands for a folder."""
    return stem.replace("__", "/")


def scene_folders(cat, scene_sources):
    folders = {}
    for path in scene_art_outputs(cat, scene_sources):
        folder, name = path[:-4].rsplit("/", 1)
        folders.setdefault(folder, []).append(name)
    return folders


def records_outputs(cat, langs, scene_sources):
    out = ["Texts.csv", "LocalizedAudios/index.json", "LanguageContent/manifest.json", "audio/manifest.json"]
    out += ["LanguageContent/%s.json" % n for n in langs]
    out += ["LanguageContent/%s/manifest.json" % n for n in langs]
    for name in langs:
        out += ["LocalizedAudios/%s/%s/manifest.json" % (name, g) for g in SPEECH_GROUPS]
        lang = language(name)
        if own_alphabet(lang):
            out.append(letters_folder(name, lang) + "/manifest.json")
    colors = [c["id"] for c in cat["colors"]]
    out += ["balloonsData/colorBalloons/manifest.json", "balloonsData/faceBalloon/manifest.json",
            "balloonsData/faceBalloon/faces/manifest.json", "balloonsData/letterBalloons/manifest.json",
            "balloonsData/numberBalloons/manifest.json", "balloonsData/numberBalloons/looks/manifest.json",
            "balloonsData/shapeBalloons/manifest.json", "balloonsData/shapeBalloons/looks/manifest.json"]
    out += ["balloonsData/faceBalloon/%s.json" % c for c in colors]
    out += ["balloonsData/numberBalloons/%s.json" % n for n in cat["numbers"]]
    out += ["balloonsData/shapeBalloons/%s.json" % s for s in cat["shapes"]]
    out += ["%s/manifest.json" % picture_folder(cat, g) for g in PICTURE_GROUPS]
    out += ["%s/manifest.json" % f for f in sorted(scene_folders(cat, scene_sources))]
    return out
