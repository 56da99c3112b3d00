#!/usr/bin/env python3
"""Synthesises the game's sounds as mono 16-bit WAV files in assets/sounds/.

Every sound is made from sines, a little filtered noise and simple envelopes, so the files are
small, soft on children's ears and the same on every run (the noise has a fixed seed). The music
is kept at a lower sample rate so that an eight-bar loop stays small. Loops ("shower", "music")
wrap their tails around to their start, so they repeat without a click.

Run from anywhere: python3 tools/make-sounds.py
"""

import math
import os
import random
import struct
import wave

RATE = 22050
MUSIC_RATE = 11025
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")


def note(name):
    """Frequency of a note such as "C5" or "F#4" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    return 440.0 * 2 ** ((semis + 12 * (int(rest) - 4)) / 12)


def silence(seconds, rate=RATE):
    return [0.0] * int(seconds * rate)


def add(buf, start, samples, wrap=False):
    """Mixes samples into buf from index start; with wrap, what runs past the end comes in at
    the beginning (for loops)."""
    n = len(buf)
    for i, s in enumerate(samples):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += s


def tone(freq, seconds, rate=RATE, partials=((1, 1.0),), attack=0.005, decay=None,
         glide_to=None, vibrato=(0.0, 0.0), volume=1.0):
    """A tone of a few partials. decay: time constant of an exponential fade, else a plain
    release at the end. glide_to: frequency reached at the end (exponential glide)."""
    n = int(seconds * rate)
    out = []
    phase = 0.0
    vib_rate, vib_depth = vibrato
    for i in range(n):
        t = i / rate
        f = freq if glide_to is None else freq * (glide_to / freq) ** (i / max(1, n - 1))
        if vib_depth:
            f *= 1 + vib_depth * math.sin(2 * math.pi * vib_rate * t)
        phase += 2 * math.pi * f / rate
        s = sum(a * math.sin(k * phase) for k, a in partials)
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay is not None:
            env *= math.exp(-t / decay)
        release = min(1.0, (n - i) / (0.01 * rate))
        out.append(volume * env * release * s)
    return out


def noise(seconds, rng, rate=RATE, low=0.2, high=0.0):
    """White noise through a one-pole low-pass (coefficient low) and, if high > 0, a one-pole
    high-pass, which leaves a soft hiss."""
    lp = 0.0
    hp_prev_in = 0.0
    hp = 0.0
    out = []
    for _ in range(int(seconds * rate)):
        x = rng.uniform(-1, 1)
        lp += low * (x - lp)
        y = lp
        if high > 0:
            hp = high * (hp + y - hp_prev_in)
            hp_prev_in = y
            y = hp
        out.append(y)
    return out


def fade(samples, seconds_in, seconds_out, rate=RATE):
    n = len(samples)
    a, b = int(seconds_in * rate), int(seconds_out * rate)
    for i in range(min(a, n)):
        samples[i] *= i / a
    for i in range(min(b, n)):
        samples[n - 1 - i] *= i / b
    return samples


def normalise(samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def write(name, samples, rate=RATE, peak=0.6):
    samples = normalise(samples, peak)
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(
            struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767))) for s in samples))
    print("%-8s %6.2f s %7d bytes" % (name, len(samples) / rate, os.path.getsize(path)))


def click():
    return tone(700, 0.07, glide_to=250, attack=0.002, decay=0.015, partials=((1, 1), (2, 0.2)))


def hover():
    return tone(2200, 0.03, attack=0.001, decay=0.006)


def coin():
    bell = ((1, 1.0), (2, 0.35), (3, 0.12))
    buf = silence(0.6)
    add(buf, 0, tone(note("B5"), 0.12, partials=bell, decay=0.06))
    add(buf, int(0.09 * RATE), tone(note("E6"), 0.5, partials=bell, decay=0.14))
    return fade(buf, 0.0, 0.05)


def eat(rng):
    buf = silence(0.62)
    for k, at in enumerate((0.0, 0.2, 0.4)):
        crunch = noise(0.13, rng, low=0.5, high=0.9)
        env = [math.exp(-i / (0.03 * RATE)) * (0.6 + 0.4 * rng.random()) for i in range(len(crunch))]
        add(buf, int(at * RATE), [c * e for c, e in zip(crunch, env)])
        add(buf, int(at * RATE), tone(140 - 10 * k, 0.1, glide_to=90, decay=0.03, volume=0.8))
    return fade(buf, 0.002, 0.03)


def drink():
    buf = silence(0.75)
    for k, at in enumerate((0.0, 0.24, 0.46)):
        add(buf, int(at * RATE), tone(260 + 30 * k, 0.16, glide_to=520 + 40 * k, attack=0.02,
                                      decay=0.07, partials=((1, 1), (2, 0.15))))
        add(buf, int((at + 0.1) * RATE), tone(900 + 120 * k, 0.05, glide_to=1500, decay=0.015,
                                              volume=0.3))
    return fade(buf, 0.0, 0.04)


def wrong():
    return tone(230, 0.38, glide_to=175, attack=0.03, decay=0.18, partials=((1, 1), (2, 0.25)))


def win():
    voice = ((1, 1.0), (2, 0.3), (3, 0.12))
    buf = silence(1.05)
    for k, name in enumerate(("C5", "E5", "G5")):
        add(buf, int(k * 0.12 * RATE), tone(note(name), 0.2, partials=voice, decay=0.1))
    add(buf, int(0.36 * RATE), tone(note("C6"), 0.65, partials=voice, decay=0.25,
                                    vibrato=(6, 0.004)))
    add(buf, int(0.36 * RATE), tone(note("E6"), 0.6, partials=voice, decay=0.22, volume=0.4))
    return fade(buf, 0.0, 0.08)


def lose():
    voice = ((1, 1.0), (2, 0.2))
    buf = silence(0.95)
    add(buf, 0, tone(note("G4"), 0.32, partials=voice, attack=0.02, decay=0.2))
    add(buf, int(0.3 * RATE), tone(note("E4"), 0.62, glide_to=note("D#4"), partials=voice,
                                   attack=0.02, decay=0.3, vibrato=(4, 0.005)))
    return fade(buf, 0.0, 0.1)


def shower(rng):
    seconds, overlap = 2.0, 0.25
    n, f = int(seconds * RATE), int(overlap * RATE)
    raw = noise(seconds + overlap, rng, low=0.35, high=0.97)
    # Slow swirl in the hiss so the loop does not sound frozen; whole cycles per loop.
    raw = [s * (0.85 + 0.15 * math.sin(2 * math.pi * 2 * i / n)) for i, s in enumerate(raw)]
    out = raw[:n]
    for i in range(f):
        w = i / f
        out[i] = w * raw[i] + (1 - w) * raw[n + i]
    return out


def music():
    rate = MUSIC_RATE
    beat = 0.25
    bars = 8
    buf = silence(bars * 4 * beat, rate)
    # Melody in beats: (note, length in beats); each bar has four beats.
    melody = [
        [("C5", 1), ("E5", 1), ("G5", 1), ("E5", 1)],
        [("D5", 1), ("B4", 1), ("D5", 2)],
        [("C5", 1), ("E5", 1), ("A5", 1), ("E5", 1)],
        [("F5", 1), ("E5", 1), ("D5", 2)],
        [("E5", 1), ("G5", 1), ("C6", 1), ("G5", 1)],
        [("B5", 1), ("A5", 1), ("G5", 1), ("D5", 1)],
        [("A5", 1), ("G5", 1), ("F5", 1), ("D5", 1)],
        [("C5", 2), ("G4", 1), ("E5", 1)],
    ]
    chords = ["C", "G", "A", "F", "C", "G", "F", "C"]
    fifths = {"C": "G", "G": "D", "A": "E", "F": "C"}
    lead = ((1, 1.0), (2, 0.25), (3, 0.1))
    bass = ((1, 1.0), (2, 0.4), (3, 0.1))
    for bar in range(bars):
        at = bar * 4
        for name, beats in melody[bar]:
            add(buf, int(at * beat * rate),
                tone(note(name), beats * beat + 0.15, rate, lead, attack=0.008,
                     decay=0.18 * beats, volume=0.5), wrap=True)
            at += beats
        root = chords[bar]
        for k, name in enumerate((root + "3", fifths[root] + "3")):
            start = int((bar * 4 + 2 * k) * beat * rate)
            add(buf, start, tone(note(name), 2 * beat, rate, bass, attack=0.01, decay=0.3,
                                 volume=0.45), wrap=True)
        for k in range(2):
            start = int((bar * 4 + 2 * k) * beat * rate)
            add(buf, start, tone(110, 0.12, rate, glide_to=45, attack=0.002, decay=0.04,
                                 volume=0.35), wrap=True)
    return buf


def neigh(rng):
    n = int(0.95 * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        # Up fast, then a wobbling fall: the horse's whinny.
        if t < 0.12:
            f = 450 + (950 - 450) * t / 0.12
        else:
            f = 950 * (380 / 950) ** ((t - 0.12) / 0.83)
        f *= 1 + 0.06 * math.sin(2 * math.pi * (11 + 6 * t) * t)
        phase += 2 * math.pi * f / RATE
        s = (math.sin(phase) + 0.5 * math.sin(2 * phase) + 0.3 * math.sin(3 * phase) +
             0.15 * math.sin(4 * phase))
        env = min(1.0, t / 0.03) * (1 - t / 0.95) ** 0.7
        env *= 0.75 + 0.25 * math.sin(2 * math.pi * 14 * t)
        out.append(env * s)
    breath = noise(0.95, rng, low=0.3)
    out = [s + 0.25 * b * min(1.0, i / (0.02 * RATE)) * (1 - i / n) for i, (s, b) in
           enumerate(zip(out, breath))]
    return fade(out, 0.005, 0.05)


def main():
    os.makedirs(OUT, exist_ok=True)
    rng = random.Random(20240601)
    write("click", click(), peak=0.5)
    write("hover", hover(), peak=0.3)
    write("coin", coin(), peak=0.55)
    write("eat", eat(rng), peak=0.55)
    write("drink", drink(), peak=0.55)
    write("wrong", wrong(), peak=0.5)
    write("win", win(), peak=0.6)
    write("lose", lose(), peak=0.5)
    write("shower", shower(rng), peak=0.35)
    write("music", music(), MUSIC_RATE, peak=0.5)
    write("neigh", neigh(rng), peak=0.55)


if __name__ == "__main__":
    main()
