"""Records, folder manifests, the localized-audio index and the text table.

Records name sprites and clips by resource path (no extension). Every content folder gets a
manifest, so the loader lists pictures and voice clips in the same order.
"""
import json
import os

import model
import svg

CSV_FORBIDDEN = {",": "a comma", '"': "a double quote", "\n": "a line break", "\r": "a line break"}


def write_json(out, rel, value):
    svg.write_text(os.path.join(out, rel), json.dumps(value, ensure_ascii=False, indent=2) + "\n")


def manifest(out, folder, items):
    write_json(out, folder + "/manifest.json", {"items": list(items)})


def face_record(color):
    return {
        "balloonSprite": "balloonsData/colorBalloons/%s" % color["id"],
        "animationFace1": "balloonsData/faceBalloon/faces/%s_1" % color["face"],
        "animationFace2": "balloonsData/faceBalloon/faces/%s_2" % color["face"],
    }


def clip(language, group, item):
    return "LocalizedAudios/%s/%s/%s" % (language, group, item)


def language_content(cat, language):
    """The SO_LanguageContent record of one language, fields in their declared order."""
    titles = "LanguageContent/%s/" % language
    record = {"languageCode": language}
    for name in ("forParents", "frutasTitle", "transportesTitle", "instrumentosTitle", "profesionesTitle",
                 "juguetesTitle", "classicTitle"):
        record[name] = titles + name
    record["colorsButton"] = clip(language, "buttons", "colors")
    record["colorsIntro"] = clip(language, "intros", "colors")
    record["colorsAudios"] = [clip(language, "colors", i) for i in model.group_ids(cat, "colors")]
    record["frutasIntro"] = clip(language, "intros", "frutas")
    record["frutasButton"] = clip(language, "buttons", "frutas")
    record["frutasAudios"] = [clip(language, "frutas", i) for i in model.group_ids(cat, "frutas")]
    record["okAudios"] = [clip(language, "praise", i) for i in model.group_ids(cat, "praise")]
    for group in ("transportes", "instrumentos", "juguetes", "profesiones"):
        record[group + "Intro"] = clip(language, "intros", group)
        record[group + "Button"] = clip(language, "buttons", group)
        record[group + "Audios"] = [clip(language, group, i) for i in model.group_ids(cat, group)]
    for name in ("colorsTitle", "shapesTitle", "lettersTitle", "numbersTitle", "animalsTitle"):
        record[name] = titles + name
    return record


def text_table(languages):
    """The "Texts" table: a header of language names, then one row per text code.

    Cells are written bare, so no text may hold a comma, a double quote or a line break (a
    line break is written as the two characters backslash and n). The table does not end with
    a line break, which would add a row with an empty code."""
    texts = {name: model.language(name)["texts"] for name in languages}
    codes = list(texts[languages[0]])
    problems = []
    for name in languages:
        missing = [c for c in codes if c not in texts[name]]
        extra = [c for c in texts[name] if c not in texts[languages[0]]]
        if missing:
            problems.append("%s lacks %s" % (name, ", ".join(missing)))
        if extra:
            problems.append("%s has codes that %s lacks: %s" % (name, languages[0], ", ".join(extra)))
        for code, text in texts[name].items():
            if not text.strip():
                problems.append("%s: %s is empty" % (name, code))
            for char, what in CSV_FORBIDDEN.items():
                if char in text or char in code:
                    problems.append("%s: %s holds %s" % (name, code, what))
    if problems:
        raise SystemExit("text table: " + "; ".join(problems))
    lines = [",".join(["code"] + languages)]
    for code in codes:
        lines.append(",".join([code] + [texts[name][code] for name in languages]))
    return "\n".join(lines)


def check_speech(cat, languages):
    """Every language names every item of every group."""
    problems = []
    for name in languages:
        lang = model.language(name)
        for group in model.SPEECH_GROUPS:
            for item in model.group_ids(cat, group, lang):
                try:
                    text, _ = model.spoken_text(cat, lang, group, item)
                except (KeyError, IndexError):
                    problems.append("%s has no spoken %s/%s" % (name, group, item))
                    continue
                if not text.strip():
                    problems.append("%s: spoken %s/%s is empty" % (name, group, item))
        for key in lang.get("pronounce", {}):
            group, _, item = key.partition("/")
            if key != "about" and (group not in model.SPEECH_GROUPS or item not in model.group_ids(cat, group, lang)):
                problems.append("%s pronounces %s, which is no item" % (name, key))
    if problems:
        raise SystemExit("voices: " + "; ".join(problems))


def make(out):
    cat = model.catalog()
    languages = model.languages()
    check_speech(cat, languages)

    colors = [c["id"] for c in cat["colors"]]
    manifest(out, "balloonsData/colorBalloons", colors)
    manifest(out, "balloonsData/faceBalloon", colors)
    manifest(out, "balloonsData/faceBalloon/faces", ["%s_%d" % (s, f) for s in model.face_styles() for f in (1, 2)])
    for color in cat["colors"]:
        write_json(out, "balloonsData/faceBalloon/%s.json" % color["id"], face_record(color))
    manifest(out, "balloonsData/letterBalloons", cat["letters"])

    looks = len(cat["numberLooks"])
    manifest(out, "balloonsData/numberBalloons", cat["numbers"])
    manifest(out, "balloonsData/numberBalloons/looks", ["%s_%d" % (n, k + 1) for n in cat["numbers"] for k in range(looks)])
    for number in cat["numbers"]:
        write_json(out, "balloonsData/numberBalloons/%s.json" % number,
                   {"sprites": ["balloonsData/numberBalloons/looks/%s_%d" % (number, k + 1) for k in range(looks)]})

    manifest(out, "balloonsData/shapeBalloons", cat["shapes"])
    manifest(out, "balloonsData/shapeBalloons/looks",
             ["%s_%d" % (s, k + 1) for s, row in zip(cat["shapes"], cat["shapeLooks"]) for k in range(len(row))])
    for shape, row in zip(cat["shapes"], cat["shapeLooks"]):
        write_json(out, "balloonsData/shapeBalloons/%s.json" % shape,
                   {"sprites": ["balloonsData/shapeBalloons/looks/%s_%d" % (shape, k + 1) for k in range(len(row))]})

    for group in model.PICTURE_GROUPS:
        manifest(out, model.picture_folder(cat, group), model.group_ids(cat, group))

    import art_scene
    for folder, names in model.scene_folders(cat, art_scene.source_art()).items():
        manifest(out, folder, names)
    manifest(out, "audio", model.sound_names() + ["music_menu"])

    manifest(out, "LanguageContent", languages)
    per_language = []
    for name in languages:
        lang = model.language(name)
        write_json(out, "LanguageContent/%s.json" % name, language_content(cat, name))
        manifest(out, "LanguageContent/%s" % name, sorted(model.TITLE_TEXTS))
        if model.own_alphabet(lang):
            manifest(out, model.letters_folder(name, lang), model.group_ids(cat, "letters", lang))
        keys = []
        for group in model.SPEECH_GROUPS:
            ids = model.group_ids(cat, group, lang)
            manifest(out, "LocalizedAudios/%s/%s" % (name, group), ids)
            keys += ["%s/%s" % (group, i) for i in ids]
        per_language.append(keys)
    # The keys every language has: letters of an alphabet of one language's own are found
    # through that language's letters folder instead.
    shared = [k for k in per_language[0] if all(k in set(keys) for keys in per_language[1:])]
    write_json(out, "LocalizedAudios/index.json", {"keys": shared, "paths": shared})

    svg.write_text(os.path.join(out, "Texts.csv"), text_table(languages))
