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

import pyatspi

SORTIE = sys.argv[1]
PROG = os.environ["TRIVOLANDE_DIR"]
NB = "\u00a0"


def echec(texte):
    print("ECHEC: " + texte, file=sys.stderr)
    sys.exit(1)


def application():
    bureau = pyatspi.Registry.getDesktop(0)
    for i in range(bureau.childCount):
        a = bureau.getChildAtIndex(i)
        if a is not None and "trivolande" in (a.name or "").lower():
            return a
    return None


def objets(filtre=lambda o: True):
    """Every showing accessible object of the program, depth first."""
    trouves = []

    def parcourir(o):
        try:
            if not o.getState().contains(pyatspi.STATE_SHOWING):
                return
            if filtre(o):
                trouves.append(o)
            for i in range(o.childCount):
                parcourir(o.getChildAtIndex(i))
        except Exception:
            pass

    a = application()
    if a is not None:
        for i in range(a.childCount):
            parcourir(a.getChildAtIndex(i))
    return trouves


def cadre(o):
    e = o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def centre(o):
    x, y, w, h = cadre(o)
    return x + w // 2, y + h // 2


def trouver(nom, role=None, delai=5.0):
    fin = time.time() + delai
    while True:
        for o in objets(lambda o: o.name == nom and (role is None or o.getRoleName() == role)):
            return o
        if time.time() > fin:
            echec("introuvable : %s" % nom)
        time.sleep(0.2)


def xdo(*args):
    subprocess.run(["xdotool"] + [str(a) for a in args], check=True)


def cliquer(nom, role=None):
    x, y = centre(trouver(nom, role))
    if os.environ.get("TRACE"):
        print("clic %s (%s) en %d,%d" % (nom, role, x, y))
    xdo("mousemove", x, y, "sleep", 0.2, "mousedown", 1, "sleep", 0.08, "mouseup", 1)
    time.sleep(0.6)


def cliquer_point(x, y):
    xdo("mousemove", int(round(x)), int(round(y)), "sleep", 0.2, "click", 1)
    time.sleep(0.4)


def menu(titre, article):
    cliquer(titre, "menu item")
    cliquer(article, "menu item")
    time.sleep(1.2)


def glisser(tuile, case):
    x1, y1 = centre(trouver(str(tuile)))
    x2, y2 = centre(trouver(case))
    xdo("mousemove", x1, y1, "mousedown", 1)
    for x, y in ((x1 + 6, y1 + 6), ((x1 + x2) // 2, (y1 + y2) // 2), (x2, y2)):
        time.sleep(0.12)
        xdo("mousemove", x, y)
    time.sleep(0.15)
    xdo("mouseup", 1)
    time.sleep(0.45)


def touches(*noms, pause=0.25):
    for n in noms:
        xdo("key", n)
        time.sleep(pause)


# The menus' items, in order, for the keyboard.
MENUS = {
    "Fichier": [],
    "Exercices": ["Addition", "Soustraction", "Multiplication", "Division", "Symétrie",
                  "Projection"],
}





def photo(nom):
    subprocess.run(["import", "-window", "root", os.path.join(SORTIE, nom + ".png")], check=True)
    print("  capture %s/%s.png" % (SORTIE, nom))


def statut():
    for o in objets(lambda o: o.getRoleName() == "status bar"):
        for i in range(o.childCount):
            c = o.getChildAtIndex(i)
            if c.getRoleName() == "label" and c.name:
                return c.name
    return ""


def planche(titre, focus=False):
    """The cells of the board frame `titre`: {name: (digit shown, centre)}, and
    whether assistive technology is told the cell has the focus."""
    cadres = objets(lambda o: o.getRoleName() == "frame" and o.name == titre)
    if not cadres:
        return {}
    cases = {}

    def parcourir(o):
        for i in range(o.childCount):
            c = o.getChildAtIndex(i)
            if not c.getState().contains(pyatspi.STATE_SHOWING):
                continue
            if "(" in (c.name or ""):
                cases[c.name] = (c.description or "", centre(c))
                if focus:
                    cases[c.name] += (c.getState().contains(pyatspi.STATE_FOCUSED),)
            parcourir(c)

    parcourir(cadres[0])
    return cases



def bulle(titre, attendu, delai=4.0):
    """Waits for the board's bubble to say `attendu` (its two lines joined)."""
    fin = time.time() + delai
    vu = ""
    while time.time() < fin:
        for o in objets(lambda o: o.getRoleName() == "label" and o.name and
                        ("!" in o.name or "?" in o.name or "." in o.name)):
            vu = o.name.replace("\n", " ")
            if vu == attendu:
                return
        time.sleep(0.2)
    echec("%s : la bulle dit « %s » au lieu de « %s »" % (titre, vu, attendu))


def poser(titre, chiffre, case, attendu=None, capture=None):
    glisser(chiffre, case)
    if attendu is not None:
        bulle(titre, attendu)
    if capture:
        photo(capture)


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
    cliquer("Ok", "push button")
    fin = time.time() + 8
    while objets(lambda o: o.name == "Identification ...") and time.time() < fin:
        time.sleep(0.3)
    time.sleep(0.5)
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
