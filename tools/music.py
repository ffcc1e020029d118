"""The menu music: the score of assets/audio/music_menu.json played by a small band.

Everything is mixed into a buffer exactly one loop long; notes that ring past the end wrap
round to the start, so the music loops without a seam.
"""
import functools
import os
import subprocess

import model
import synth
from synth import RATE, TAU, bandpass, decay, envelope, gain, noise, seeded, tone

NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'C#5' -> 73."""
    pitch = NAMES[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        pitch, rest = pitch + 1, rest[1:]
    elif rest.startswith("b"):
        pitch, rest = pitch - 1, rest[1:]
    return 12 * (int(rest) + 1) + pitch


def freq(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


@functools.lru_cache(maxsize=None)
def lead(m, seconds):
    """A soft square-ish whistle with a little vibrato."""
    harmonics = [(1, 1.0), (2, 0.12), (3, 0.3), (5, 0.12), (7, 0.05)]
    sig = tone(freq(m), seconds + 0.08, harmonics, vibrato=(5.0, 0.004))
    return envelope(sig, 0.01, 0.12, hold=max(seconds - 0.06, 0.0))


@functools.lru_cache(maxsize=None)
def bass(m, seconds):
    f = freq(m)
    sig = tone(f, seconds, ((1, 1.0), (2, 0.35), (3, 0.12)))
    return envelope(sig, 0.005, seconds * 0.7)


@functools.lru_cache(maxsize=None)
def pluck(m, seconds):
    sig = decay(tone(freq(m), seconds, ((1, 1.0), (2, 0.4), (4, 0.15))), 0.09)
    return envelope(sig, 0.002, 0.03)


def kick(rng):
    return envelope(decay(tone(130, 0.22, sweep_to=45), 0.07), 0.001, 0.06)


def clap(rng):
    return envelope(decay(bandpass(noise(0.16, rng), 1500, 0.8), 0.04), 0.001, 0.04)


def hat(rng, length=0.05):
    return envelope(decay(synth.highpass(noise(length, rng), 7000), length / 4), 0.001, 0.01)


def render(score):
    beat = 60.0 / score["tempo"]
    per_bar = score["beatsPerBar"]
    bars = score["bars"]
    total = int(round(len(bars) * per_bar * beat * RATE))
    out = [0.0] * total
    rng = seeded(7)
    kick_hit, clap_hit = gain(kick(rng), 0.5), gain(clap(rng), 0.22)
    hats = {True: gain(hat(rng, 0.09), 0.08), False: gain(hat(rng, 0.04), 0.08)}

    def at(bar, beat_in_bar):
        return int(round(((bar - 1) * per_bar + (beat_in_bar - 1)) * beat * RATE))

    for bar, b, note, length in score["melody"]:
        synth.mix_loop(out, at(bar, b), gain(lead(midi(note), length * beat * 0.92), 0.32))
    for index, chord in enumerate(score["chords"][c] for c in bars):
        bar = index + 1
        root = midi(chord[0])
        for b, m in ((1, root), (2, root + 7), (3, root + 12), (4, root + 7)):
            synth.mix_loop(out, at(bar, b), gain(bass(m, beat * 0.9), 0.34))
        for b in (1.5, 2.5, 3.5, 4.5):
            for name in chord[1:]:
                synth.mix_loop(out, at(bar, b), gain(pluck(midi(name), beat * 0.45), 0.1))
        drums = score["drums"]
        for b in drums["kick"]:
            synth.mix_loop(out, at(bar, b), kick_hit)
        claps = drums["fill"] if bar % drums["fillEvery"] == 0 else drums["clap"]
        for b in claps:
            synth.mix_loop(out, at(bar, b), clap_hit)
        for b in drums["hat"]:
            synth.mix_loop(out, at(bar, b), hats[b == 4.5])
    return out


def make(out):
    score = model.read_json(os.path.join(model.ASSETS, "audio", "music_menu.json"))
    final = os.path.join(out, "audio", "music_menu.wav")
    raw = final + ".raw.wav"
    synth.write_wav(raw, render(score), fade=False)
    # No fades: the loop's two ends meet.
    tmp = final + ".tmp.wav"
    subprocess.run(["sox", "-q", raw, "-b", "16", "-c", "1", tmp, "norm", "-3"], check=True)
    os.replace(tmp, final)
    os.remove(raw)
