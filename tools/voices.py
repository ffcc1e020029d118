"""Spoken clips of one language and group, made with the espeak-ng command-line tool and sox.

The voice settings live in the language file ("voice"): espeak-ng voice, a female variant,
a slow speed and a raised pitch for a friendly, clear voice. sox trims the silence at both
ends, brings every clip to the same loudness and leaves a short breath of silence around it.
"""
import math
import os
import subprocess
import tempfile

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
    return ["sox", "-q", raw, "-r", str(RATE), "-b", "16", "-c", "1", out,
            "highpass", "70",
            "silence", "1", "0.02", "-45d", "reverse", "silence", "1", "0.02", "-45d", "reverse"]


def rms(wav):
    report = subprocess.run(["sox", wav, "-n", "stat"], capture_output=True, text=True).stderr
    for line in report.splitlines():
        if line.startswith("RMS     amplitude"):
            return float(line.split(":")[1])
    raise RuntimeError("sox could not measure %s" % wav)


def level_command(trimmed, out):
    """Bring the clip to the common loudness; sox's limiter keeps the rare loud peak in range."""
    gain_db = 20 * math.log10(TARGET_RMS / max(rms(trimmed), 1e-6))
    return ["sox", "-q", trimmed, out, "gain", "-l", "%.2f" % gain_db, "pad", "0.05", "0.12"]


def speak(voice, text, ssml, out, scratch):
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
