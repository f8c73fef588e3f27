"""The teacher ticks "Retenues : cases pour
les écrire"; a new pupil, with "Aide : expliquer les erreurs" on, forgets the
carries in three additions while writing some carries (one wrong, one taken
back, a 0, right ones) and leaving others empty, then takes the smaller digit
from the larger in a subtraction. The bubble and "Profil d'erreurs" must say
so; the board with its carry cells is photographed small and large.
"""
import time

from pilote import banc
from pilote.evaluation import (PROFIL_RETENUE_EMPRUNT, charger_liste, profil_erreurs,
                               seance_identifiee, soustraction_sans_emprunt)
from pilote.ui import (NB, cliquer, cocher, echec, fermer_planches, menu, photo, planche, poser,
                       trouver, valider_identification, xdo)


def taille(largeur, hauteur, capture):
    """The main window at this size, the board maximised in it, photographed."""
    xdo("windowsize", programme.fenetre, largeur, hauteur)
    time.sleep(2)
    photo(capture)
    cases = planche("Addition")
    for nom, (chiffre, (x, y)) in sorted(cases.items()):
        if nom.startswith("retenue("):
            print("  %s en %d,%d (%dx%d)" % (nom, x, y, largeur, hauteur))


def cases_visibles():
    return sorted(n for n in planche("Addition") if n.startswith("retenue("))


def addition(n, etapes):
    """Each step: (tile, cell, bubble expected or None, photo or None)."""
    trouver("Addition", "frame")
    time.sleep(0.5)
    print("Addition %d : cases de retenue %s" % (n, cases_visibles()))
    if not cases_visibles():
        echec("addition %d : aucune case de retenue" % n)
    for tuile, case, attendu, capture in etapes:
        poser("Addition", tuile, case, attendu, capture)
    time.sleep(1)


def nouveau():
    cliquer("Nouveau", "push button")
    time.sleep(2)


def main():
    valider_identification()
    # The teacher ticks the carry cells.
    menu("Fichier", "Paramètres des exercices")
    cocher("Retenues : cases pour les écrire")
    photo("parametres")
    cliquer("Fermer", "push button")
    # The teacher's list: three additions with carries, then a subtraction.
    charger_liste("retenues.csv")
    menu("Exercices", "Addition")
    nomme = "N'oublie pas la retenue de la colonne de droite" + NB + "!"
    # 478 + 385 = 863: a wrong carry 2 over the tens, taken back; 5 in the tens,
    # named at once (its carry cell is empty); the right carry over the
    # hundreds, 7 there all the same.
    addition(1, [
        (3, "resultat(10)", None, None),
        (2, "retenue(1)",
         "Dans la colonne de droite, 8 + 5 = 13" + NB + ": combien retiens-tu" + NB + "?",
         "addition1-retenue-fausse"),
        ("C", "retenue(1)", None, None),
        (5, "resultat(9)", nomme, "addition1-dizaines"),
        (1, "retenue(2)", None, None),
        (7, "resultat(8)", nomme, None),
        (6, "resultat(9)", None, None),
        (8, "resultat(8)", None, "addition1-fin"),
    ])
    nouveau()
    # 569 + 274 = 843: a 0 written as the tens' carry, 3 and 7 in the sum.
    addition(2, [
        (3, "resultat(10)", None, None),
        (0, "retenue(1)",
         "Dans la colonne de droite, 9 + 4 = 13" + NB + ": combien retiens-tu" + NB + "?", None),
        (3, "resultat(9)", nomme, None),
        (7, "resultat(8)", nomme, "addition2-centaines"),
        (4, "resultat(9)", None, None),
        (8, "resultat(8)", None, None),
    ])
    nouveau()
    # 356 + 187 = 543: the carry cells left empty at first, looked at in a
    # small and a large window.
    trouver("Addition", "frame")
    time.sleep(0.5)
    taille(640, 480, "addition3-petite-fenetre")
    taille(1270, 1000, "addition3-grande-fenetre")
    addition(3, [
        (3, "resultat(10)", None, None),
        (3, "resultat(9)", nomme, None),
        (1, "retenue(2)", None, None),
        (4, "resultat(8)", nomme, "addition3-centaines"),
        (4, "resultat(9)", None, None),
        (5, "resultat(8)", None, None),
    ])
    nouveau()
    # 53 - 17 = 36 written 44: 7 - 3 in the units, 5 - 1 in the tens.
    trouver("Soustraction", "frame")
    time.sleep(0.5)
    if any(n.startswith("retenue(") for n in planche("Soustraction")):
        echec("la soustraction montre des cases de retenue")
    soustraction_sans_emprunt()
    cliquer("Nouveau", "push button")
    time.sleep(2)
    # 47 x 36: a wrong carry 3 over the tens of 47 x 6, then the right carries,
    # the partial products 282 and 141 and the product 1692.
    trouver("Multiplication", "frame")
    time.sleep(0.5)
    cases = sorted(n for n in planche("Multiplication") if n.startswith("retenue("))
    print("Multiplication : cases de retenue %s" % cases)
    if cases != ["retenue(2)", "retenue(8)"]:
        echec("multiplication : cases de retenue %s" % cases)
    poser("Multiplication", 3, "retenue(2)",
          "Dans la colonne de droite, 7 × 6 = 42" + NB + ": combien retiens-tu" + NB + "?",
          "multiplication-retenue-fausse")
    for tuile, case in ((4, "retenue(2)"), (2, "inter(1)"), (8, "inter(2)"), (2, "inter(3)"),
                        (2, "retenue(8)"), (1, "inter(7)"), (4, "inter(8)"), (1, "inter(9)"),
                        (2, "resultat(10)"), (9, "resultat(9)"), (6, "resultat(8)"),
                        (1, "resultat(7)")):
        poser("Multiplication", tuile, case)
    time.sleep(2.5)
    photo("multiplication-fin")
    fermer_planches("Soustraction", "Multiplication")
    profil_erreurs("Oublie", PROFIL_RETENUE_EMPRUNT)
    print("OK : cases de retenue, bulles et profil d'erreurs")


programme = seance_identifiee(
    "[D%E9marrage]\nAideErreurs=1\n",
    b"Addition;478;385\r\nAddition;569;274\r\nAddition;356;187\r\nSoustraction;53;17\r\n"
    b"Multiplication;47;36\r\n")
main()
banc.vivant(programme)
