"""Spoken clips of one language and group, made with the espeak-ng command-line tool and sox.

The voice settings live in the language file ("voice"): espeak-ng voice, a female variant,
a slow speed and a raised pitch for a friendly, clear voice. sox trims the silence at both
ends, brings every clip to the same loudness and leaves a short breath of silence around it.
"""
import array
import math
import os
import subprocess
import sys
import tempfile
import wave

import model

RATE = 22050


def espeak_command(voice, wav, ssml):
    cmd = ["espeak-ng", "-v", "%s+%s" % (voice["espeak"], voice["variant"]),
           "-s", str(voice["speed"]), "-p", str(voice["pitch"]), "-g", str(voice.get("wordGap", 1)),
           "-w", wav, "--stdin"]
    if ssml:
        cmd.insert(1, "-m")
    return cmd


TARGET_RMS = 0.13  # about -18 dBFS: every word as loud as the next


def trim_command(raw, out):
    # Headroom first: the voice speaks close to full scale and the filter would clip its peaks.
    return ["sox", "-q", raw, "-r", str(RATE), "-b", "16", "-c", "1", out,
            "gain", "-6", "highpass", "70",
            "silence", "1", "0.02", "-45d", "reverse", "silence", "1", "0.02", "-45d", "reverse"]


PEAK_LIMIT = 0.95  # no sample reaches full scale


def levels(wav):
    """(RMS, peak) amplitude of a 16-bit clip, measured here rather than by one more sox run
    per clip (the content build makes some three thousand)."""
    with wave.open(wav) as w:
        samples = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        samples.byteswap()
    if not samples:
        raise RuntimeError("no sound in %s" % wav)
    square = sum(v * v for v in samples)
    return math.sqrt(square / len(samples)) / 32768.0, max(max(samples), -min(samples)) / 32768.0


def level_command(trimmed, out):
    """Bring the clip to the common loudness, or as near as its loudest peak allows without
    clipping (a limiter would flatten every clip a little, and some more than others)."""
    rms, peak = levels(trimmed)
    gain_db = min(20 * math.log10(TARGET_RMS / max(rms, 1e-6)), 20 * math.log10(PEAK_LIMIT / max(peak, 1e-6)))
    return ["sox", "-q", trimmed, out, "gain", "%.2f" % gain_db, "pad", "0.05", "0.12"]


STRESS = "\u0301"  # a combining acute accent after the vowel that carries the stress
PHONEME_VOWELS = set("aAeEiIoOuUVy0&@")
WRITTEN_VOWELS = set("аеєиіїоуюяэыёaeiouy")


def _vowel_positions(phonemes):
    """Indices of the vowels of an espeak-ng phoneme string ("@-" before r is no vowel)."""
    out = []
    for i, c in enumerate(phonemes):
        if c in PHONEME_VOWELS and not (c == "@" and phonemes[i + 1:i + 2] == "-"):
            out.append(i)
    return out


def stressed(voice, word):
    """espeak-ng phonemes of a word whose stress the language file marks with an acute accent
    (я́блуко): the voice's own phonemes with the stress moved to the marked vowel. The voices
    of Cyrillic languages guess the stress of many words wrongly, and do not read the mark."""
    plain = word.replace(STRESS, "")
    marked = word.index(STRESS)
    vowel = sum(1 for c in word[:marked].lower() if c in WRITTEN_VOWELS) - 1
    phonemes = subprocess.run(["espeak-ng", "-q", "-x", "-v", voice["espeak"], plain],
                              capture_output=True, text=True, check=True).stdout.strip()
    phonemes = phonemes.replace("'", "").replace(",", "")
    vowels = _vowel_positions(phonemes)
    written = sum(1 for c in plain.lower() if c in WRITTEN_VOWELS)
    if len(vowels) != written or vowel < 0:
        raise SystemExit("voices: cannot place the stress of %r in %r" % (word, phonemes))
    # The stressed vowel is said in full (the voice reduced it when it stressed another one),
    # and the vowel it had stressed loses its stressed quality.
    letter = [c for c in word[:marked].lower() if c in WRITTEN_VOWELS][-1]
    phonemes = "".join("a" if c == "A" else c for c in phonemes)
    at = vowels[vowel]
    return "[[" + phonemes[:at] + "'" + FULL_VOWELS.get(letter, phonemes[at]) + phonemes[at + 1:] + "]]"


FULL_VOWELS = {"а": "A", "я": "A", "о": "o", "ё": "o", "е": "e", "є": "e", "э": "E", "у": "u", "ю": "u",
               "и": "i", "і": "i", "ї": "i", "ы": "y"}


def with_stress(voice, text):
    """Words with a stress mark become phonemes; punctuation stays outside them."""
    words = []
    for w in text.split(" "):
        if STRESS in w:
            core = w.rstrip("!?.,;:")
            w = stressed(voice, core) + w[len(core):]
        words.append(w)
    return " ".join(words)


SHADDA = "\u0651"
HARAKAT = "\u064B\u064C\u064D\u064E\u064F\u0650"


def espeak_order(text):
    """Arabic marks in the order espeak-ng reads: the doubling mark (shadda) before the vowel
    mark on the same letter. In Unicode's order (vowel first) it drops the vowel: sitt instead
    of sittah."""
    out = []
    for c in text:
        if c == SHADDA and out and out[-1] in HARAKAT:
            out.insert(len(out) - 1, c)
        else:
            out.append(c)
    return "".join(out)


def speak(voice, text, ssml, out, scratch):
    text = espeak_order(text)
    if STRESS in text:
        text = with_stress(voice, text)
    raw = os.path.join(scratch, "raw.wav")
    trimmed = os.path.join(scratch, "trimmed.wav")
    subprocess.run(espeak_command(voice, raw, ssml), input=text.encode("utf-8"), check=True)
    subprocess.run(trim_command(raw, trimmed), check=True)
    tmp = out + ".tmp.wav"
    subprocess.run(level_command(trimmed, tmp), check=True)
    os.replace(tmp, out)


def make(out, language, group):
    cat = model.catalog()
    lang = model.language(language)
    folder = os.path.join(out, "LocalizedAudios", language, group)
    os.makedirs(folder, exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        for item in model.group_ids(cat, group, lang):
            text, ssml = model.spoken_text(cat, lang, group, item)
            if ssml:
                text = "<speak>%s</speak>" % text
            speak(lang["voice"], text, ssml, os.path.join(folder, item + ".wav"), scratch)
