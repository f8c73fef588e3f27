#!/usr/bin/python3
"""Drives the real program through its accessibility tree (AT-SPI) and xdotool.

Started by tools/e2e/profil-retenues. A new pupil, with "Aide : expliquer les
erreurs" on, forgets the carries in three additions, then takes the smaller
digit from the larger in a subtraction; the bubble must say so in true
sentences (a question the first time, plainly from the second digit), and
"Profil d'erreurs" must name the two procedures with their counts.
"""
import os
import subprocess
import sys
import time

from commun_planches import *  # noqa: F401,F403


def addition(n, unites, chiffres_faux, aides):
    """The units right, then each column's digit without its carry, then the
    right digits over them."""
    trouver("Addition", "frame")
    time.sleep(0.5)
    poser("Addition", unites, "resultat(10)")
    for (case, faux, juste), aide in zip(chiffres_faux, aides):
        poser("Addition", faux, case, aide, "addition%d-%s" % (n, case))
    for case, faux, juste in chiffres_faux:
        poser("Addition", juste, case)
    time.sleep(1)
    cliquer("Nouveau", "push button")
    time.sleep(2)


def main():
    valider_identification()
    # The teacher's list: three additions with carries, then a subtraction.
    cliquer("Fichier", "menu item")
    cliquer("Charger un exercice", "menu item")
    time.sleep(1.5)
    xdo("type", "--delay", 30, "retenues.csv")
    xdo("key", "Return")
    time.sleep(1.5)
    menu("Exercices", "Addition")
    question = "As-tu pensé à la retenue" + NB + "?"
    affirmation = "N'oublie pas la retenue de la colonne de droite" + NB + "!"
    # 478 + 385 = 863 written 753: asked first, then said plainly.
    addition(1, 3, [("resultat(9)", 5, 6), ("resultat(8)", 7, 8)], [question, affirmation])
    # 569 + 274 = 843 written 733, 356 + 187 = 543 written 433.
    addition(2, 3, [("resultat(9)", 3, 4), ("resultat(8)", 7, 8)], [affirmation, affirmation])
    addition(3, 3, [("resultat(9)", 3, 4), ("resultat(8)", 4, 5)], [affirmation, affirmation])
    # 53 - 17 = 36 written 44: 7 - 3 in the units, 5 - 1 in the tens.
    trouver("Soustraction", "frame")
    time.sleep(0.5)
    poser("Soustraction", 4, "resultat(10)", "As-tu pensé à emprunter" + NB + "?",
          "soustraction-unites")
    poser("Soustraction", 4, "resultat(9)",
          "La colonne de droite demande un emprunt" + NB + ": n'oublie pas de le rendre ici.",
          "soustraction-dizaines")
    poser("Soustraction", 6, "resultat(10)")
    poser("Soustraction", 3, "resultat(9)")
    time.sleep(2.5)
    photo("soustraction-fin")
    # The list ends with it; the board is closed if it is still open.
    if objets(lambda o: o.getRoleName() == "frame" and o.name == "Soustraction"):
        cliquer("Quitter", "push button")
        time.sleep(1)
    menu("Elèves", "Profil d'erreurs")
    fin = time.time() + 5
    texte = ""
    while time.time() < fin and "Oublie" not in texte:
        for o in objets(lambda o: o.getRoleName() == "label" and (o.name or "").startswith("Procédures")):
            texte = o.name
        time.sleep(0.3)
    print("Profil : " + texte.replace("\n", " / "))
    for attendu in ("Oublie la retenue" + NB + ": 3 fois sur 3 additions avec retenue",
                    "Ôte le petit chiffre du grand" + NB + ": 1 fois sur 1 soustraction avec emprunt"):
        if attendu not in texte:
            echec("le profil ne dit pas « %s » : %s" % (attendu, texte))
    photo("profil")
    print("OK : bulles et profil d'erreurs")


main()
