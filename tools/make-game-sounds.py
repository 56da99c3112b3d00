#!/usr/bin/env python3
"""Synthesises the sounds the game plays by name into assets/sounds/, with the helpers of
make-sounds.py (sines, filtered noise, envelopes; fixed noise seed, so every run gives the same
files).

The music "bg1" is a sixteen-bar loop in a soft marimba voice at a relaxed pace: two eight-bar
halves that answer each other, a gentle bass on the beat and no drums, kept quiet against the
effects, so that it can run for a long time without wearing on anyone.

Run from anywhere: python3 tools/make-game-sounds.py
"""

import importlib.util
import math
import os
import random

_spec = importlib.util.spec_from_file_location(
    "make_sounds", os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-sounds.py"))
ms = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(ms)

RATE = ms.RATE
note, tone, add, silence, noise, fade, write = (ms.note, ms.tone, ms.add, ms.silence, ms.noise,
                                                 ms.fade, ms.write)


def bg1():
    rate = ms.MUSIC_RATE
    beat = 0.42  # about 72 beats a minute in quarter notes
    bars = 16
    buf = silence(bars * 4 * beat, rate)
    a = [
        [("E5", 1), ("G5", 1), ("A5", 2)],
        [("G5", 1), ("E5", 1), ("D5", 2)],
        [("C5", 1), ("D5", 1), ("E5", 1), ("G5", 1)],
        [("E5", 2), ("D5", 2)],
        [("E5", 1), ("G5", 1), ("A5", 1), ("C6", 1)],
        [("A5", 1), ("G5", 1), ("E5", 2)],
        [("D5", 1), ("E5", 1), ("G5", 1), ("E5", 1)],
        [("D5", 2), ("C5", 2)],
    ]
    b = [
        [("A5", 2), ("G5", 1), ("A5", 1)],
        [("C6", 2), ("A5", 2)],
        [("G5", 1), ("A5", 1), ("G5", 1), ("E5", 1)],
        [("D5", 3), ("E5", 1)],
        [("G5", 2), ("E5", 1), ("G5", 1)],
        [("A5", 1), ("G5", 1), ("E5", 1), ("D5", 1)],
        [("E5", 1), ("D5", 1), ("C5", 1), ("D5", 1)],
        [("C5", 4)],
    ]
    melody = a + b
    chords = ["C", "G", "A", "E", "C", "F", "G", "C", "F", "A", "C", "G", "C", "F", "G", "C"]
    fifth = {"C": "G", "G": "D", "A": "E", "E": "B", "F": "C"}
    third = {"C": "E", "G": "B", "A": "C", "E": "G", "F": "A"}
    marimba = ((1, 1.0), (4, 0.18), (10, 0.04))
    pad = ((1, 1.0), (2, 0.12))
    for bar in range(bars):
        at = bar * 4
        for name, beats in melody[bar]:
            add(buf, int(at * beat * rate),
                tone(note(name), beats * beat + 0.2, rate, marimba, attack=0.004,
                     decay=0.22 + 0.05 * beats, volume=0.5), wrap=True)
            at += beats
        root = chords[bar]
        for k in range(4):
            name = (root + "3") if k % 2 == 0 else (fifth[root] + "3")
            add(buf, int((bar * 4 + k) * beat * rate),
                tone(note(name), beat, rate, pad, attack=0.02, decay=0.25, volume=0.3), wrap=True)
        # A soft chord on the first beat of every other bar, for warmth.
        if bar % 2 == 0:
            for name in (root + "4", third[root] + "4"):
                add(buf, int(bar * 4 * beat * rate),
                    tone(note(name), 4 * beat, rate, pad, attack=0.15, decay=0.9, volume=0.12),
                    wrap=True)
    return buf


def btns():
    return tone(1600, 0.05, attack=0.002, decay=0.012, partials=((1, 1), (2, 0.15)))


def btn():
    buf = silence(0.16)
    add(buf, 0, tone(note("G5"), 0.08, attack=0.002, decay=0.03, partials=((1, 1), (3, 0.1))))
    add(buf, int(0.05 * RATE), tone(note("C6"), 0.1, attack=0.002, decay=0.04))
    return buf


def cong():
    voice = ((1, 1.0), (2, 0.3), (3, 0.1))
    buf = silence(1.6)
    for k, name in enumerate(("C5", "E5", "G5", "C6", "E6")):
        add(buf, int(k * 0.1 * RATE), tone(note(name), 0.3, partials=voice, decay=0.12))
    for name, vol in (("C6", 1.0), ("E6", 0.5), ("G6", 0.35)):
        add(buf, int(0.55 * RATE), tone(note(name), 1.0, partials=voice, decay=0.35,
                                        vibrato=(5, 0.004), volume=vol))
    return fade(buf, 0.0, 0.1)


def points():
    bell = ((1, 1.0), (2, 0.3), (3, 0.1))
    buf = silence(0.45)
    add(buf, 0, tone(note("E6"), 0.1, partials=bell, decay=0.05))
    add(buf, int(0.07 * RATE), tone(note("A6"), 0.38, partials=bell, decay=0.12))
    return fade(buf, 0.0, 0.04)


def over():
    voice = ((1, 1.0), (2, 0.2))
    buf = silence(1.2)
    for k, name in enumerate(("E4", "D#4", "D4")):
        add(buf, int(k * 0.28 * RATE), tone(note(name), 0.32, partials=voice, attack=0.02,
                                            decay=0.18))
    add(buf, int(0.84 * RATE), tone(note("C#4"), 0.36, partials=voice, attack=0.02, decay=0.2,
                                    vibrato=(5, 0.006)))
    return fade(buf, 0.0, 0.08)


def wrongclick():
    return tone(200, 0.3, glide_to=150, attack=0.02, decay=0.12, partials=((1, 1), (2, 0.3)))


def afterinjection():
    # A contented little snort.
    rng = random.Random(7)
    breath = noise(0.35, rng, low=0.25)
    env = [math.exp(-i / (0.09 * RATE)) * min(1.0, i / (0.01 * RATE)) for i in range(len(breath))]
    out = [b * e for b, e in zip(breath, env)]
    add(out, 0, tone(180, 0.3, glide_to=120, attack=0.01, decay=0.1, volume=0.5))
    return fade(out, 0.0, 0.03)


def injection():
    # A crunchy bite.
    rng = random.Random(11)
    buf = silence(0.5)
    for k, at in enumerate((0.0, 0.16, 0.32)):
        crunch = noise(0.11, rng, low=0.55, high=0.9)
        env = [math.exp(-i / (0.025 * RATE)) for i in range(len(crunch))]
        add(buf, int(at * RATE), [c * e for c, e in zip(crunch, env)])
        add(buf, int(at * RATE), tone(150 - 12 * k, 0.09, glide_to=95, decay=0.03, volume=0.7))
    return fade(buf, 0.002, 0.03)


def pickup():
    return tone(note("C5"), 0.18, glide_to=note("G5"), attack=0.004, decay=0.07,
                partials=((1, 1), (2, 0.2)))


def waterdrink():
    buf = silence(0.9)
    for k, at in enumerate((0.0, 0.28, 0.56)):
        add(buf, int(at * RATE), tone(280 + 25 * k, 0.18, glide_to=560 + 30 * k, attack=0.02,
                                      decay=0.07, partials=((1, 1), (2, 0.15))))
    return fade(buf, 0.0, 0.04)


def alarm():
    # Two soft alternating tones: a hurry-up, not a siren.
    buf = silence(1.0)
    for k in range(4):
        add(buf, int(k * 0.25 * RATE), tone(note("A5" if k % 2 == 0 else "E5"), 0.2,
                                            attack=0.005, decay=0.08, partials=((1, 1), (3, 0.1))))
    return buf


def main():
    os.makedirs(ms.OUT, exist_ok=True)
    rng = random.Random(20240602)
    write("bg1", bg1(), ms.MUSIC_RATE, peak=0.42)
    write("btns", btns(), peak=0.25)
    write("btn", btn(), peak=0.45)
    write("cong", cong(), peak=0.55)
    write("shower", ms.shower(rng), peak=0.35)
    write("points", points(), peak=0.5)
    write("over", over(), peak=0.45)
    write("wrongclick", wrongclick(), peak=0.45)
    write("afterinjection", afterinjection(), peak=0.45)
    write("injection", injection(), peak=0.5)
    write("pickup", pickup(), peak=0.45)
    write("waterdrink", waterdrink(), peak=0.5)
    write("Sfx_alarm", alarm(), peak=0.45)


if __name__ == "__main__":
    main()
