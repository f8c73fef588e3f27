"""A new pupil, with "Aide : expliquer les
erreurs" on, forgets the carries in three additions, then takes the smaller
digit from the larger in a subtraction; the bubble must say so in true
sentences (a question the first time, plainly from the second digit), and
"Profil d'erreurs" must name the two procedures with their counts.
"""
import time

from pilote import banc
from pilote.evaluation import (PROFIL_RETENUE_EMPRUNT, charger_liste, profil_erreurs,
                               seance_identifiee, soustraction_sans_emprunt)
from pilote.ui import (NB, cliquer, fermer_planches, menu, poser, trouver,
                       valider_identification)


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
    charger_liste("retenues.csv")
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
    soustraction_sans_emprunt()
    # The list ends with it; the board is closed if it is still open.
    fermer_planches("Soustraction")
    profil_erreurs("Oublie", PROFIL_RETENUE_EMPRUNT)
    print("OK : bulles et profil d'erreurs")


programme = seance_identifiee(
    "[D%E9marrage]\nAideErreurs=1\n",
    b"Addition;478;385\r\nAddition;569;274\r\nAddition;356;187\r\nSoustraction;53;17\r\n")
main()
banc.vivant(programme)
