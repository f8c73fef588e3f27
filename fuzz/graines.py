#!/usr/bin/env python3
"""Writes the seed inputs of the fuzzing harnesses: well-formed files close to
what the program writes, so that the fuzzer starts from records it can mutate.

    fuzz/graines.py <corpus folder>     (makes eleves/, magneto/, reglages/)
"""
import os
import struct
import sys

TAILLE_ELEVE = 19452
TAILLE_MAGNETO = 151


def texte(s, largeur):
    b = s.encode("cp1252")[:largeur]
    return b + b" " * (largeur - len(b))


def eleve(nom, prenom, etat=1, resultats=(), dernier=None):
    r = bytearray(TAILLE_ELEVE)
    r[0] = etat
    r[1:33] = texte(nom, 32)
    r[33:65] = texte(prenom, 32)
    r[65:85] = texte("CP", 20)
    r[89:217] = texte("Trombino/" + nom + ".jpg", 128)
    if dernier is None:
        dernier = len(resultats) - 1
    r[217:219] = struct.pack("<h", dernier)
    for i, (module, note, debut, fin) in enumerate(resultats):
        o = 219 + 25 * i
        r[o:o + 25] = struct.pack("<BBBhhBBdd", module, note, 2, 6, 1, 0, 3, debut, fin)
    return bytes(r)


def magneto(module, action, nligne, ntaille, position, valeur, operandes, date):
    ops = list(operandes) + [0.0] * (6 - len(operandes))
    return (struct.pack("<BBBBBh", module, action, nligne, ntaille, position, valeur)
            + struct.pack("<6d", *ops) + struct.pack("<d", date)
            + texte("Martin", 32) + texte("Lea", 32) + texte("CE1", 24))


def ecrire(dossier, nom, octets):
    os.makedirs(dossier, exist_ok=True)
    with open(os.path.join(dossier, nom), "wb") as f:
        f.write(octets)


def main():
    racine = sys.argv[1]
    res = [(1, 15, 46000.4, 46000.41), (2, 12, 46001.5, 46001.52), (1, 9, 46002.0, 46002.1)]
    a = eleve("Martin", "Léa", resultats=res)
    b = eleve("Durand", "Hugo", resultats=res[:1])
    c = eleve("Petit", "Zoé", etat=2)
    d = os.path.join(racine, "eleves")
    ecrire(d, "un", a)
    ecrire(d, "deux", a + b)
    ecrire(d, "trois", a + c + b)
    ecrire(d, "deux-et-demi", a + b + a[:TAILLE_ELEVE // 2 + 1])
    ecrire(d, "moitie", a[:TAILLE_ELEVE // 2])
    ecrire(d, "dernier-hors", eleve("Roux", "Lou", resultats=res, dernier=30000))

    m1 = magneto(1, 3, 2, 4, 0, 0, [125, 37], 46000.4)
    m2 = magneto(1, 1, 2, 4, 3, 2, [125, 37], 46000.41)
    m3 = magneto(4, 1, 3, 3, 1, 7, [6, 42, 0, 0, 0, 1], 46000.42)
    d = os.path.join(racine, "magneto")
    ecrire(d, "un", m1)
    ecrire(d, "trois", m1 + m2 + m3)
    ecrire(d, "impair", m1 + m2[:80])

    d = os.path.join(racine, "reglages")
    ecrire(d, "proprietes", (
        "[Propri%C3%A9t%C3%A9]\nCheckSelect=1\nCheckEval=1\nCheckEnr=0\nCheckModule=1\n"
        "CheckModuleType=2\nCheckLimit=1\nCheckLimitValue=30\nCheckMaitre=1\n"
        "[D%C3%A9marrage]\nNiveau=2\nHasard=1\nExercice=0\nSon=1\nComboSoluce=1\nNLigne=0\n"
        "[Statistiques]\nNbUsage=12\nNbOperation=40\n").encode())


if __name__ == "__main__":
    main()
