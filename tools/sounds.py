"""The game's sound effects, synthesised: pops, inflating, giggles, cheers, clicks, the splash.

Each sound has a fixed random seed, so the build makes the same file every time.
"""
import math
import os

import synth
from synth import RATE, TAU, bandpass, decay, envelope, gain, mix, noise, seeded, tone

VOWELS = {  # formant frequencies and levels of a child's voice
    "a": [(950, 1.0), (1500, 0.55), (3100, 0.25)],
    "e": [(600, 1.0), (2300, 0.5), (3300, 0.25)],
    "i": [(380, 1.0), (2900, 0.45), (3700, 0.25)],
    "o": [(620, 1.0), (1050, 0.6), (3000, 0.2)],
}


def syllable(rng, f0, f0_end, seconds, vowel, breath=0.25):
    """One laughing "ha": a breathy onset, then a voiced vowel whose pitch falls."""
    n = int(seconds * RATE)
    source, phase = [], 0.0
    for i in range(n):
        f = f0 + (f0_end - f0) * i / n
        f *= 1.0 + 0.012 * math.sin(TAU * 7.0 * i / RATE)
        phase = (phase + f / RATE) % 1.0
        onset = i / (0.035 * RATE)
        voiced = (1.0 - 2.0 * phase) * min(1.0, onset)
        # The "h" is breath alone; the vowel keeps only a little of it.
        air = breath * (1.6 if onset < 1.0 else 0.35)
        source.append(voiced * 0.8 + rng.uniform(-1, 1) * air)
    source = synth.lowpass(source, 4500)
    out = [0.0] * n
    for centre, level in VOWELS[vowel]:
        band = bandpass(source, centre, 6.0 if centre < 1200 else 9.0)
        for i, v in enumerate(band):
            out[i] += v * level
    return envelope(out, 0.012, seconds * 0.55)


def laugh(seed, vowel, f0s, length, gap, fall=0.82, tail=None):
    rng = seeded(seed)
    parts, t = [], 0.0
    for k, f0 in enumerate(f0s):
        parts.append((t, syllable(rng, f0, f0 * fall, length, vowel)))
        t += length + gap * (1.0 + 0.15 * rng.uniform(-1, 1))
    if tail:
        f0, seconds, tail_vowel = tail
        parts.append((t, syllable(rng, f0, f0 * 0.7, seconds, tail_vowel, breath=0.35)))
        t += seconds
    return mix(t + 0.05, parts)


def pop(seed, pitch=1.0, length=0.32):
    """A balloon bursting: a bright crack over a low rubbery thump."""
    rng = seeded(seed)
    crack = decay(bandpass(noise(0.12, rng), 2200 * pitch, 0.9), 0.018)
    snap = decay(bandpass(noise(0.05, rng), 5200 * pitch, 1.5), 0.006)
    thump = envelope(decay(tone(210 * pitch, 0.25, ((1, 1.0), (2, 0.3)), sweep_to=55 * pitch), 0.05), 0.001, 0.08)
    return mix(length, [(0.0, gain(crack, 1.0)), (0.0, gain(snap, 0.7)), (0.003, gain(thump, 0.9))])


def inflate():
    """Three puffs of breath into a balloon that stretches as it fills."""
    rng = seeded(11)
    parts = []
    for k in range(3):
        start = k * 0.3
        lo, hi = 500 + 250 * k, 750 + 300 * k
        puff = envelope(bandpass(noise(0.26, rng), lo, 2.2, centre_to=hi), 0.06, 0.16)
        parts.append((start, puff))
        squeak = envelope(tone(320 + 120 * k, 0.22, ((1, 1.0), (2, 0.4), (3, 0.2)), vibrato=(18, 0.02),
                               sweep_to=420 + 160 * k), 0.05, 0.12)
        parts.append((start + 0.03, gain(squeak, 0.12)))
    return mix(0.95, parts)


def note_freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12.0)


def brass(midi, seconds):
    harmonics = [(k, 1.0 / k ** 1.1) for k in range(1, 9)]
    return envelope(tone(note_freq(midi), seconds, harmonics, vibrato=(5.5, 0.006)), 0.03, seconds * 0.4)


def bell(midi, seconds):
    """A struck bell: slightly out-of-tune partials that ring down."""
    f = note_freq(midi)
    out = decay(tone(f, seconds, ((1, 1.0),)), seconds * 0.35)
    for ratio, level, t in ((2.76, 0.4, 0.12), (5.4, 0.2, 0.06), (2.0, 0.3, 0.2)):
        part = decay(tone(f * ratio, seconds), seconds * t)
        out = [a + b * level for a, b in zip(out, part)]
    return envelope(out, 0.002, 0.05)


def marimba(midi, seconds):
    f = note_freq(midi)
    out = decay(tone(f, seconds, ((1, 1.0), (4, 0.25))), 0.18)
    return envelope(out, 0.002, 0.03)


def victory_fanfare():
    notes = [(0.0, 72, 0.14), (0.15, 76, 0.14), (0.3, 79, 0.14), (0.45, 84, 0.5), (0.98, 79, 0.14), (1.13, 84, 0.9)]
    parts = [(t, gain(brass(m, d), 0.5)) for t, m, d in notes]
    parts += [(1.13, gain(brass(m, 0.9), 0.25)) for m in (72, 76)]
    return mix(2.2, parts)


def victory_marimba():
    run = [72, 74, 76, 79, 81, 84, 86, 88]
    parts = [(i * 0.07, marimba(m, 0.5)) for i, m in enumerate(run)]
    parts += [(0.62, gain(bell(m, 1.4), 0.5)) for m in (84, 88, 91)]
    rng = seeded(23)
    shimmer = envelope(bandpass(noise(1.2, rng), 7000, 1.2), 0.3, 0.8)
    parts.append((0.6, gain(shimmer, 0.12)))
    return mix(2.1, parts)


def victory_tada():
    rng = seeded(31)
    roll = []
    for k in range(14):
        hit = decay(bandpass(noise(0.06, rng), 1800, 0.8), 0.02)
        roll.append((k * 0.045, gain(hit, 0.35 + 0.04 * k)))
    chord = [(0.7, gain(brass(m, 1.1), 0.35)) for m in (67, 72, 76, 79)]
    cymbal = decay(synth.highpass(noise(1.3, rng), 5000), 0.35)
    return mix(2.0, roll + chord + [(0.7, gain(cymbal, 0.35))])


def click():
    rng = seeded(41)
    body = decay(tone(1350, 0.06, ((1, 1.0), (2.7, 0.3))), 0.012)
    tick = decay(synth.highpass(noise(0.01, rng), 3000), 0.002)
    return mix(0.07, [(0.0, body), (0.0, gain(tick, 0.6))])


def splash():
    """A rising shimmer of bells with a soft swell of air: the maker's sound at start-up."""
    rng = seeded(53)
    scale = [72, 74, 76, 79, 81, 84, 86, 88, 91]
    parts = [(0.1 + i * 0.11, gain(bell(m, 1.6), 0.6 - 0.03 * i)) for i, m in enumerate(scale)]
    swell = envelope(bandpass(noise(1.4, rng), 900, 0.9, centre_to=4000), 0.9, 0.5)
    parts.append((0.0, gain(swell, 0.25)))
    parts += [(1.15, gain(bell(m, 1.5), 0.35)) for m in (84, 88, 91, 96)]
    return mix(2.6, parts)


def happy_pop():
    """A correct balloon: a soft, round pop and a quick rising chime, gentler than a burst."""
    rng = seeded(5)
    thump = envelope(decay(tone(300, 0.12, ((1, 1.0), (2, 0.25)), sweep_to=140), 0.03), 0.002, 0.05)
    puff = decay(bandpass(noise(0.05, rng), 1800, 1.2), 0.01)
    parts = [(0.0, gain(thump, 0.6)), (0.0, gain(puff, 0.25))]
    parts += [(0.04 + i * 0.07, gain(marimba(m, 0.4), 0.5)) for i, m in enumerate((79, 84, 88))]
    parts.append((0.22, gain(bell(91, 0.4), 0.2)))
    return mix(0.62, parts)


def whoosh():
    rng = seeded(61)
    return envelope(bandpass(noise(0.6, rng), 400, 1.4, centre_to=2600), 0.25, 0.3)


# Each sound: how it is made and the peak level (dBFS) it is brought to.
RECIPES = {
    # A burst is no louder than the praise that follows correct balloons.
    "explotion": (lambda: pop(1), -4),
    "pop_happy": (happy_pop, -12),
    "pop_small": (lambda: gain(pop(2, pitch=1.6, length=0.18), 0.8), -6),
    "inflate": (inflate, -3),
    "laugh_1": (lambda: laugh(71, "a", [380, 360, 340, 320], 0.13, 0.06), -2),
    "laugh_2": (lambda: laugh(72, "i", [500, 480, 470, 450, 430], 0.09, 0.045, fall=0.88), -2),
    "laugh_3": (lambda: laugh(73, "e", [420, 400, 380], 0.12, 0.07, tail=(460, 0.35, "a")), -2),
    "laugh_4": (lambda: laugh(74, "o", [340, 330, 315, 300, 290, 280], 0.08, 0.05, fall=0.9), -2),
    "victory_1": (victory_fanfare, -1),
    "victory_2": (victory_marimba, -1),
    "victory_3": (victory_tada, -1),
    "click": (click, -6),
    "splash": (splash, -2),
    "whoosh": (whoosh, -4),
}


def make(out, name):
    recipe, level = RECIPES[name]
    signal = recipe()
    final = os.path.join(out, "audio", name + ".wav")
    raw = final + ".raw.wav"
    synth.write_wav(raw, signal)
    # A touch of room makes the voices and cheers less dry; the pops stay crisp.
    effects = (["gain", "-8", "pad", "0", "0.25", "reverb", "18", "50", "40"]
               if name.startswith(("laugh", "victory", "splash")) else [])
    synth.finish(raw, final, level, effects)
