#!/usr/bin/python3
"""Drives the real program through its accessibility tree (AT-SPI) and xdotool.

Started by tools/e2e/diagnostic-bulles. Operations of a loaded list are solved
wrongly in the ways classrooms meet; every bubble is read, checked against the
sentence a teacher of that method would say, photographed, and must stay clear
of the logo (its four signs, "÷" among them) at 1270 x 1000 and 640 x 480.
"""
import os
import time

from commun_planches import *  # noqa: F401,F403

FENETRE = os.environ["FENETRE"]
lues = []


def message(titre):
    """The bubble's accessible object on the board `titre`."""
    for f in objets(lambda o: o.getRoleName() == "frame" and o.name == titre):
        trouves = []

        def parcourir(o):
            for i in range(o.childCount):
                c = o.getChildAtIndex(i)
                if c.description == "Message" or c.name == "Message":
                    trouves.append(c)
                parcourir(c)

        parcourir(f)
        if trouves:
            return trouves[0]
    return None


def texte_bulle(titre):
    m = message(titre)
    return (m.name or "") if m is not None else ""


def clair_du_logo(titre, etape):
    """The bubble's box does not meet the logo's box."""
    m = message(titre)
    logos = objets(lambda o: o.name == "Logo")
    if m is None or not logos:
        echec("%s : bulle ou logo introuvable" % titre)
    bx, by, bw, bh = cadre(m)
    lx, ly, lw, lh = cadre(logos[0])
    if bx < lx + lw and lx < bx + bw and by < ly + lh and ly < by + bh:
        echec("%s %s : la bulle (%d,%d %dx%d) couvre le logo (%d,%d %dx%d)"
              % (titre, etape, bx, by, bw, bh, lx, ly, lw, lh))
    print("    bulle %d..%d, logo jusqu'à %d (%s)" % (bx, bx + bw, lx + lw, etape))


def taille(largeur, hauteur):
    xdo("windowsize", FENETRE, largeur, hauteur)
    time.sleep(1.5)


def deposer(titre, chiffre, case, attendu, nom):
    """Drops a wrong digit and reads the bubble, which must say `attendu`."""
    avant = texte_bulle(titre)
    glisser(chiffre, case)
    fin = time.time() + 5
    vu = texte_bulle(titre)
    while time.time() < fin:
        vu = texte_bulle(titre)
        if vu.replace("\n", " ") == attendu:
            break
        time.sleep(0.15)
    lu = vu.replace("\n", " ")
    print("  %s <- %s : « %s »" % (case, chiffre, lu))
    lues.append((titre, case, chiffre, lu))
    photo(nom)
    if lu != attendu:
        echec("%s : %s sur %s, la bulle dit « %s » au lieu de « %s » (avant : « %s »)"
              % (titre, chiffre, case, lu, attendu, avant))
    for ligne in vu.split("\n"):
        if len(ligne) > 34:
            echec("ligne de bulle trop longue : « %s »" % ligne)
    clair_du_logo(titre, "1270 x 1000")


def charger(fichier):
    cliquer("Fichier", "menu item")
    cliquer("Charger un exercice", "menu item")
    time.sleep(1.5)
    xdo("type", "--delay", 30, fichier)
    xdo("key", "Return")
    time.sleep(1.5)


def quitter(titre):
    if objets(lambda o: o.getRoleName() == "frame" and o.name == titre):
        cliquer("Quitter", "push button")
        time.sleep(1)
    if objets(lambda o: o.name == "Résultat ..."):
        cliquer("Ok", "push button")
        time.sleep(1)


def soustractions(methode):
    charger("soustractions.csv")
    menu("Exercices", "Soustraction")
    trouver("Soustraction", "frame")
    time.sleep(1)
    comp = methode == "compensation"
    # 305 - 128 = 177, the smaller digit taken from the larger in each column.
    deposer("Soustraction", 3, "resultat(10)",
            "Faut-il ajouter dix en haut" + NB + "?" if comp else
            "Faut-il casser une" + NB + "dizaine" + NB + "?", "%s-305-unites" % methode)
    deposer("Soustraction", 2, "resultat(9)",
            "0 < 2 + 1" + NB + ": ajoute dix dizaines au 0." if comp else
            "0 − 1 < 2" + NB + ": casse une" + NB + "centaine en dix dizaines.",
            "%s-305-dizaines" % methode)
    # The bubble at the small window size.
    taille(640, 480)
    clair_du_logo("Soustraction", "640 x 480")
    photo("%s-305-640x480" % methode)
    taille(1270, 1000)
    deposer("Soustraction", 2, "resultat(8)",
            "Les dizaines demandent une retenue" + NB + ": ajoute 1 au 1 d'en bas." if comp else
            "Les dizaines empruntent une" + NB + "centaine" + NB + ": le 3 d'en haut perd 1.",
            "%s-305-centaines" % methode)
    for chiffre, case in ((7, "resultat(10)"), (7, "resultat(9)"), (1, "resultat(8)")):
        glisser(chiffre, case)
    time.sleep(2)
    cliquer("Nouveau", "push button")
    time.sleep(2)
    # 4005 - 1238 = 2767.
    glisser(7, "resultat(10)")
    if comp:
        # The carry never added under the next column.
        deposer("Soustraction", 7, "resultat(9)", "As-tu ajouté la retenue en bas" + NB + "?",
                "compensation-4005-dizaines")
        deposer("Soustraction", 8, "resultat(8)",
                "Les dizaines demandent une retenue" + NB + ": ajoute 1 au 2 d'en bas.",
                "compensation-4005-centaines")
        deposer("Soustraction", 3, "resultat(7)",
                "Les centaines demandent une retenue" + NB + ": ajoute 1 au 1 d'en bas.",
                "compensation-4005-milliers")
    else:
        # Borrowing stops at the zeros: they never become 9.
        deposer("Soustraction", 7, "resultat(9)", "As-tu pris l'emprunt en haut" + NB + "?",
                "cassage-4005-dizaines")
        deposer("Soustraction", 8, "resultat(8)",
                "Les dizaines empruntent une" + NB + "centaine" + NB + ": le 0 devient 9.",
                "cassage-4005-centaines")
        glisser(2, "resultat(7)")
    taille(640, 480)
    clair_du_logo("Soustraction", "640 x 480")
    photo("%s-4005-640x480" % methode)
    taille(1270, 1000)
    for chiffre, case in ((6, "resultat(9)"), (7, "resultat(8)"), (2, "resultat(7)")):
        glisser(chiffre, case)
    time.sleep(2)
    quitter("Soustraction")


def multiplication():
    charger("multiplication.csv")
    menu("Exercices", "Multiplication")
    trouver("Multiplication", "frame")
    time.sleep(1)
    # 47 x 36: 6 x 7 taken for 6 x 8.
    deposer("Multiplication", 8, "inter(1)",
            "6 × 7 = 42" + NB + ": revois ta table de 6.", "multiplication-table")
    taille(640, 480)
    clair_du_logo("Multiplication", "640 x 480")
    photo("multiplication-640x480")
    taille(1270, 1000)
    quitter("Multiplication")


def division():
    charger("division.csv")
    menu("Exercices", "Division")
    trouver("Division", "frame")
    time.sleep(1)
    # 1236 : 6, the first step right, then the 0 of the quotient forgotten.
    for chiffre, case in ((2, "quotient(0)"), (1, "inter(4)"), (2, "inter(5)"), (0, "inter(12)"),
                          (0, "inter(13)"), (3, "inter(14)")):
        glisser(chiffre, case)
    deposer("Division", 6, "quotient(1)",
            "3 est plus petit que 6" + NB + ": écris 0 au quotient.", "division-zero")
    taille(640, 480)
    clair_du_logo("Division", "640 x 480")
    photo("division-640x480")
    taille(1270, 1000)
    quitter("Division")


def methode_cassage():
    menu("Fichier", "Paramètres des exercices")
    trouver("Paramètres", "dialog")
    listes = objets(lambda o: o.getRoleName() == "combo box" and
                    (o.name or "") in ("Soustraction :", "par compensation"))
    if not listes:
        echec("liste « Soustraction : » introuvable : %s" % [
            o.name for o in objets(lambda o: o.getRoleName() == "combo box")])
    x, y = centre(listes[0])
    xdo("mousemove", x, y, "click", 1)
    time.sleep(0.8)
    cliquer("par emprunt (cassage)")
    time.sleep(0.8)
    photo("parametres-cassage")
    cliquer("Fermer", "push button")
    time.sleep(1)


def main():
    soustractions("compensation")
    multiplication()
    division()
    methode_cassage()
    soustractions("cassage")
    print("OK : %d bulles lues, vraies et loin du logo" % len(lues))


main()
