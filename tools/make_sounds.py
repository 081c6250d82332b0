#!/usr/bin/env python3
"""Synthesises the game's sound effects into assets/sounds/ as 16-bit mono WAV files.

Each effect is built from sine, square and noise voices with envelopes, then
scaled so its loudest sample sits at 80% of full scale (no clipping). The WAV
files it writes are committed, so a build needs no run.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def tone(freq, length, shape="sine", start=0.0, attack=0.005, decay=None, slide=0.0, volume=1.0):
    """(start, samples) of one voice: `freq` Hz sliding by `slide` Hz over its length."""
    count = int(length * RATE)
    decay = length if decay is None else decay
    out, phase = [], 0.0
    for i in range(count):
        t = i / RATE
        f = freq + slide * (t / length)
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
        elif shape == "triangle":
            v = 2 / math.pi * math.asin(math.sin(phase))
        else:
            v = math.sin(phase)
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= max(0.0, 1.0 - t / decay) ** 2
        out.append(v * env * volume)
    return start, out


def noise(length, start=0.0, attack=0.002, decay=None, volume=1.0, lowpass=0.5, seed=1):
    """Filtered white noise; lower `lowpass` gives a duller sound."""
    rnd = random.Random(seed)
    count = int(length * RATE)
    decay = length if decay is None else decay
    out, last = [], 0.0
    for i in range(count):
        t = i / RATE
        last += lowpass * (rnd.uniform(-1, 1) - last)
        env = (min(1.0, t / attack) if attack > 0 else 1.0) * max(0.0, 1.0 - t / decay) ** 2
        out.append(last * env * volume)
    return start, out


def mix(*voices):
    length = max(int(start * RATE) + len(samples) for start, samples in voices)
    out = [0.0] * length
    for start, samples in voices:
        offset = int(start * RATE)
        for i, v in enumerate(samples):
            out[offset + i] += v
    peak = max(abs(v) for v in out) or 1.0
    return [v / peak * 0.8 for v in out]


def write(folder, name, samples):
    with wave.open(os.path.join(folder, name + ".wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(v * 32767)) for v in samples))


def arpeggio(notes, step, shape="sine", length=0.18):
    return [tone(f, length, shape, start=i * step, decay=length) for i, f in enumerate(notes)]


SOUNDS = {
    "LeftStep": lambda: mix(noise(0.09, lowpass=0.15, volume=1.0, seed=3), tone(70, 0.08, volume=0.6)),
    "RightStep": lambda: mix(noise(0.09, lowpass=0.18, volume=1.0, seed=4), tone(78, 0.08, volume=0.6)),
    "Collectible1": lambda: mix(*arpeggio([988, 1319], 0.05)),
    "Collectible2": lambda: mix(*arpeggio([784, 1047, 1319], 0.045)),
    "Collectible3": lambda: mix(*arpeggio([659, 988, 1319, 1760], 0.04, "triangle")),
    "Shoot": lambda: mix(noise(0.12, lowpass=0.7, decay=0.1, seed=5), tone(220, 0.1, "square", slide=-160, volume=0.5)),
    "UnlockBit": lambda: mix(tone(1568, 0.08, "triangle")),
    "WinSound": lambda: mix(*arpeggio([523, 659, 784, 1047], 0.14, "triangle", 0.35), tone(1047, 0.6, start=0.56, volume=0.7)),
    "Unlock": lambda: mix(*arpeggio([440, 554, 659, 880], 0.07, "triangle", 0.25)),
    "LeftHit": lambda: mix(noise(0.14, lowpass=0.35, seed=6), tone(120, 0.12, slide=-60, volume=0.8)),
    "RightHit": lambda: mix(noise(0.14, lowpass=0.4, seed=7), tone(135, 0.12, slide=-60, volume=0.8)),
    "Buy": lambda: mix(tone(1319, 0.07, "square", volume=0.4), tone(1760, 0.2, "triangle", start=0.06)),
    "Upgrade": lambda: mix(tone(330, 0.45, "triangle", slide=660), *arpeggio([660, 880, 1320], 0.1, "sine", 0.2)),
    "UnlockZone": lambda: mix(tone(196, 0.8, "triangle", slide=196), tone(294, 0.8, start=0.1, volume=0.7), noise(0.5, lowpass=0.05, volume=0.3)),
    "MenuOpen": lambda: mix(tone(440, 0.14, slide=440, volume=0.8), noise(0.1, lowpass=0.6, volume=0.2, seed=8)),
    "MenuClick": lambda: mix(tone(1200, 0.03, "square", volume=0.5), noise(0.02, lowpass=0.9, volume=0.4, seed=9)),
    "Destructable": lambda: mix(noise(0.4, lowpass=0.5, seed=10), noise(0.3, start=0.05, lowpass=0.2, seed=11), tone(90, 0.3, slide=-40, volume=0.6)),
    "PlayerHit": lambda: mix(tone(300, 0.2, "square", slide=-220, volume=0.6), noise(0.15, lowpass=0.3, seed=12)),
    "Explosion": lambda: mix(noise(1.1, lowpass=0.12, attack=0.005, seed=13), noise(0.3, lowpass=0.6, volume=0.6, seed=14), tone(55, 0.9, slide=-25, volume=0.9)),
    "ExplosiveTrigger": lambda: mix(*[tone(1760, 0.05, "square", start=i * 0.12, volume=0.5) for i in range(3)]),
    # Loops: the same level all through, so it repeats without a seam.
    "Flamethrower": lambda: mix(noise(1.0, lowpass=0.25, attack=0.0, decay=1e9, seed=15), noise(1.0, lowpass=0.7, attack=0.0, decay=1e9, volume=0.3, seed=16)),
}


if __name__ == "__main__":
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    folder = os.path.join(root, "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, make in SOUNDS.items():
        write(folder, name, make())
