"""A tiny synthesiser for the game's sound effects and music (standard library only).

Signals are lists of floats in [-1, 1] at RATE samples per second; sox does the final
levelling when a file is written.
"""
import math
import os
import random
import struct
import subprocess
import wave

RATE = 44100
TAU = 2 * math.pi


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def seeded(seed):
    """A random source of its own, so a sound comes out the same on every build."""
    return random.Random(seed)


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


def tone(freq, seconds, harmonics=((1, 1.0),), vibrato=(0.0, 0.0), sweep_to=None, phase=0.0):
    """Sum of harmonics of a (possibly gliding) frequency, with optional vibrato (rate, depth)."""
    n = int(seconds * RATE)
    out = [0.0] * n
    f0 = freq
    f1 = sweep_to if sweep_to is not None else freq
    rate, depth = vibrato
    acc = phase
    for i in range(n):
        t = i / RATE
        f = f0 + (f1 - f0) * (i / max(n - 1, 1))
        if depth:
            f *= 1.0 + depth * math.sin(TAU * rate * t)
        acc += TAU * f / RATE
        out[i] = sum(a * math.sin(k * acc) for k, a in harmonics)
    return out


def envelope(signal, attack, release, hold=None, curve=1.0):
    """Linear attack, then a hold, then an exponential-ish release to silence at the end."""
    n = len(signal)
    a = max(int(attack * RATE), 1)
    r = max(int(release * RATE), 1)
    h = n - a - r if hold is None else int(hold * RATE)
    out = []
    for i, v in enumerate(signal):
        if i < a:
            g = i / a
        elif i < a + h:
            g = 1.0
        else:
            x = min((i - a - h) / r, 1.0)
            g = (1.0 - x) ** (2.0 * curve)
        out.append(v * g)
    return out


def decay(signal, seconds):
    """Exponential decay with the given time constant."""
    k = math.exp(-1.0 / (seconds * RATE))
    g, out = 1.0, []
    for v in signal:
        out.append(v * g)
        g *= k
    return out


def lowpass(signal, cutoff):
    a = math.exp(-TAU * cutoff / RATE)
    y, out = 0.0, []
    for v in signal:
        y = (1 - a) * v + a * y
        out.append(y)
    return out


def highpass(signal, cutoff):
    low = lowpass(signal, cutoff)
    return [v - l for v, l in zip(signal, low)]


def bandpass(signal, centre, q, centre_to=None):
    """A resonant band-pass (biquad), optionally gliding its centre frequency."""
    out = [0.0] * len(signal)
    x1 = x2 = y1 = y2 = 0.0
    n = len(signal)
    c1 = centre_to if centre_to is not None else centre
    for i, x in enumerate(signal):
        if i % 64 == 0:
            f = centre + (c1 - centre) * (i / max(n - 1, 1))
            w = TAU * f / RATE
            alpha = math.sin(w) / (2 * q)
            a0 = 1 + alpha
            b0, b2 = alpha / a0, -alpha / a0
            a1, a2 = -2 * math.cos(w) / a0, (1 - alpha) / a0
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def gain(signal, g):
    return [v * g for v in signal]


def mix(length_seconds, parts):
    """Mix (start_seconds, signal) parts into one signal of the given length."""
    out = [0.0] * int(length_seconds * RATE)
    for start, signal in parts:
        offset = int(start * RATE)
        for i, v in enumerate(signal):
            j = offset + i
            if j >= len(out):
                break
            out[j] += v
    return out


def mix_loop(out, start_sample, signal):
    """Add a signal into a loop buffer; what runs past the end wraps to the start, so the loop
    has no seam."""
    n = len(out)
    for i, v in enumerate(signal):
        out[(start_sample + i) % n] += v


def write_wav(path, signal, rate=RATE, fade=True):
    """16-bit mono file. With fade, short fades at both ends (a sound that stops mid-wave
    clicks); a loop has no ends to fade."""
    signal = list(signal)
    fade_in = min(int(0.002 * rate), len(signal)) if fade else 0
    fade_out = min(int(0.02 * rate), len(signal)) if fade else 0
    for i in range(fade_in):
        signal[i] *= i / fade_in
    for i in range(fade_out):
        signal[len(signal) - 1 - i] *= i / fade_out
    peak = max(1e-9, max(abs(v) for v in signal))
    scale = 32000.0 / peak if peak > 1.0 else 32000.0
    frames = struct.pack("<%dh" % len(signal), *[int(max(-32767, min(32767, v * scale))) for v in signal])
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames)


def finish(raw_path, out_path, level_db, effects=()):
    """Level the raw file with sox (peak at level_db) and write the final 16-bit mono clip."""
    tmp = out_path + ".tmp.wav"
    cmd = ["sox", "-q", raw_path, "-r", str(RATE), "-b", "16", "-c", "1", tmp] + list(effects) + ["norm", str(level_db)]
    subprocess.run(cmd, check=True)
    os.replace(tmp, out_path)
    os.remove(raw_path)
