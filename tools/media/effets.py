#!/usr/bin/python3
"""Synthesises the two short sound effects as 16-bit mono WAV files at 44.1 kHz:
  son1.wav  a soft wooden click (a digit tile is clicked), about 60 ms
  son2.wav  a round "plop" (a tile is dropped on a cell), about 220 ms

Usage: effets.py [output folder] (default: resources/medias)"""

import math
import os
import random
import struct
import sys
import wave

TAUX = 44100


def ecrire(chemin, echantillons):
    with wave.open(chemin, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(TAUX)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767)))
                               for v in echantillons))
    print(chemin)


def enveloppe(t, attaque, declin):
    return min(1.0, t / attaque) * math.exp(-t / declin)


def clic():
    """Two damped partials of a small wooden block, with a touch of noise at the
    attack; soft (peak about -8 dBFS)."""
    alea = random.Random(1)
    n = int(0.06 * TAUX)
    out = []
    for i in range(n):
        t = i / TAUX
        v = 0.55 * math.sin(2 * math.pi * 1250 * t) * enveloppe(t, 0.0008, 0.009)
        v += 0.25 * math.sin(2 * math.pi * 2730 * t) * enveloppe(t, 0.0005, 0.004)
        v += 0.12 * (alea.random() * 2 - 1) * enveloppe(t, 0.0002, 0.0015)
        out.append(0.45 * v)
    return out


def plop():
    """A drop: a sine whose pitch rises quickly (the bubble) then fades, over a
    short low thump."""
    n = int(0.22 * TAUX)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / TAUX
        f = 260 + 700 * (1 - math.exp(-t / 0.035))
        phase += 2 * math.pi * f / TAUX
        v = 0.8 * math.sin(phase) * enveloppe(t, 0.002, 0.06)
        v += 0.35 * math.sin(2 * math.pi * 110 * t) * enveloppe(t, 0.001, 0.025)
        out.append(0.75 * v)
    return out


def main():
    sortie = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "..", "resources", "medias")
    os.makedirs(sortie, exist_ok=True)
    ecrire(os.path.join(sortie, "son1.wav"), clic())
    ecrire(os.path.join(sortie, "son2.wav"), plop())


if __name__ == "__main__":
    main()
