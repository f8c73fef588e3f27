#!/usr/bin/python3
"""Writes Signature.mid, the tune of the identification window: a short cheerful
piece in C major (8 bars at 132 beats a minute, about 15 s) for marimba with a
glockenspiel double, piano chords, bass and light percussion, as a Standard MIDI
file (format 1, 480 ticks a beat) for General MIDI sound sets.

Usage: air.py [output file] (default: resources/medias/Signature.mid)"""

import os
import struct
import sys

DIV = 480
NOIRE, CROCHE, BLANCHE, BLANCHE_P = DIV, DIV // 2, 2 * DIV, 3 * DIV
NOTES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note(nom):
    """'C5' -> 72, 'F#4' -> 66."""
    n = NOTES[nom[0]]
    i = 1
    if nom[i] == "#":
        n += 1
        i += 1
    return 12 * (int(nom[i:]) + 1) + n


# melody: (note or None for a rest, length)
MELODIE = [
    ("C5", NOIRE), ("E5", NOIRE), ("G5", NOIRE), ("E5", NOIRE),
    ("F5", NOIRE), ("A5", NOIRE), ("G5", BLANCHE),
    ("D5", NOIRE), ("G5", NOIRE), ("F5", CROCHE), ("E5", CROCHE), ("D5", NOIRE),
    ("E5", NOIRE), ("C5", NOIRE), ("G4", BLANCHE),
    ("A4", NOIRE), ("C5", NOIRE), ("E5", NOIRE), ("A5", NOIRE),
    ("F5", CROCHE), ("G5", CROCHE), ("A5", NOIRE), ("G5", NOIRE), ("F5", NOIRE),
    ("E5", NOIRE), ("D5", NOIRE), ("G4", CROCHE), ("A4", CROCHE), ("B4", NOIRE),
    ("C5", BLANCHE_P), (None, NOIRE),
]
# one chord a bar: (root of the bass, chord notes)
ACCORDS = [
    ("C3", ["E4", "G4", "C5"]), ("F3", ["F4", "A4", "C5"]), ("G3", ["D4", "G4", "B4"]),
    ("C3", ["E4", "G4", "C5"]), ("A2", ["E4", "A4", "C5"]), ("F3", ["F4", "A4", "C5"]),
    ("G3", ["D4", "F4", "B4"]), ("C3", ["E4", "G4", "C5"]),
]


def vlq(n):
    octets = [n & 0x7F]
    n >>= 7
    while n:
        octets.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(octets))


def piste(evenements, nom):
    """evenements: (tick, order, bytes); returns an MTrk chunk."""
    corps = b"\x00\xff\x03" + vlq(len(nom)) + nom.encode("ascii")
    evenements = sorted(evenements, key=lambda e: (e[0], e[1]))
    t = 0
    for tick, _, donnees in evenements:
        corps += vlq(tick - t) + donnees
        t = tick
    corps += b"\x00\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(corps)) + corps


def jouer(ev, canal, tick, hauteur, duree, force):
    ev.append((tick, 1, bytes([0x90 | canal, hauteur, force])))
    ev.append((tick + duree, 0, bytes([0x80 | canal, hauteur, 0])))


def programme(canal, numero):
    return (0, 0, bytes([0xC0 | canal, numero]))


def controle(canal, ctrl, valeur):
    return (0, 0, bytes([0xB0 | canal, ctrl, valeur]))


def main():
    sortie = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "..", "resources", "medias", "Signature.mid")
    tempo = 60_000_000 // 132
    conduite = [(0, 0, b"\xff\x51\x03" + tempo.to_bytes(3, "big")),
                (0, 0, b"\xff\x58\x04\x04\x02\x18\x08")]

    melodie = [programme(0, 12), controle(0, 7, 110), controle(0, 10, 64),
               programme(1, 9), controle(1, 7, 70), controle(1, 10, 80)]
    t = 0
    for n, d in MELODIE:
        if n:
            jouer(melodie, 0, t, note(n), d - 20, 104)
            jouer(melodie, 1, t, note(n) + 12, d // 2, 70)
        t += d
    fin = t

    accords = [programme(2, 0), controle(2, 7, 80), controle(2, 10, 44),
               programme(3, 33), controle(3, 7, 100), controle(3, 10, 64)]
    for mesure, (basse, notes) in enumerate(ACCORDS):
        debut = mesure * 4 * DIV
        derniere = mesure == len(ACCORDS) - 1
        racine = note(basse)
        if derniere:
            jouer(accords, 3, debut, racine, BLANCHE_P, 96)
            for n in notes:
                jouer(accords, 2, debut, note(n), BLANCHE_P, 72)
            continue
        # bass on beats 1 and 3 (root, fifth), chords on 2 and 4
        jouer(accords, 3, debut, racine, NOIRE - 40, 96)
        jouer(accords, 3, debut + 2 * DIV, racine + 7, NOIRE - 40, 88)
        for temps in (1, 3):
            for n in notes:
                jouer(accords, 2, debut + temps * DIV, note(n), CROCHE + 60, 58)

    batterie = [controle(9, 7, 90)]
    for mesure in range(len(ACCORDS)):
        debut = mesure * 4 * DIV
        if mesure == len(ACCORDS) - 1:
            jouer(batterie, 9, debut, 36, 120, 90)
            jouer(batterie, 9, debut, 49, 120, 70)  # crash on the last chord
            break
        for croche in range(8):
            jouer(batterie, 9, debut + croche * CROCHE, 42, 60, 44 if croche % 2 else 56)
        jouer(batterie, 9, debut, 36, 120, 88)
        jouer(batterie, 9, debut + 2 * DIV, 36, 120, 76)
        jouer(batterie, 9, debut + DIV, 39, 120, 54)
        jouer(batterie, 9, debut + 3 * DIV, 39, 120, 54)
    conduite.append((fin, 0, b"\xff\x01\x00"))

    pistes = [piste(conduite, "Signature"), piste(melodie, "Melodie"),
              piste(accords, "Accompagnement"), piste(batterie, "Percussions")]
    with open(sortie, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(pistes), DIV))
        for p in pistes:
            f.write(p)
    print(sortie)


if __name__ == "__main__":
    main()
