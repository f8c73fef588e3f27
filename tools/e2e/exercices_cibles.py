#!/usr/bin/python3
"""Drives the real program through its accessibility tree (AT-SPI) and xdotool.

Started by tools/e2e/exercices-cibles. A new pupil forgets the carries in the
three additions of the teacher's list; "Exercices ciblés" is ticked in the
exercise parameters; the addition board must then pose additions with carries
one operation in two, from the first; once the five are solved the results
dialog and "Profil d'erreurs" must say what was practised and how she did on it
since the error was found.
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


def nouveau():
    """Presses "Nouveau", found by name, or beside "Quitter" when the tree
    has not caught up with its being shown again."""
    boutons = objets(lambda o: o.name == "Nouveau" and o.getRoleName() == "push button")
    if boutons:
        x, y = centre(boutons[0])
    else:
        x, y, w, h = cadre(trouver("Quitter", "push button"))
        x, y = x - w // 2 - 12, y + h // 2
    xdo("mousemove", x, y, "sleep", 0.2, "mousedown", 1, "sleep", 0.08, "mouseup", 1)
    time.sleep(0.6)


def trouver(nom, role=None, delai=5.0):
    fin = time.time() + delai
    while True:
        for o in objets(lambda o: o.name == nom and (role is None or o.getRoleName() == role)):
            return o
        if time.time() > fin:
            vus = sorted({"%s [%s]" % (o.name, o.getRoleName()) for o in objets()
                          if o.getRoleName() in ("push button", "frame", "dialog")})
            echec("introuvable : %s (vus : %s)" % (nom, ", ".join(vus)))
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




def operandes(titre):
    """The operand rows of the addition board: chiffre(5r + p), p = 1 to 5."""
    cases = planche(titre)
    lignes = []
    for r in range(5):
        texte = ""
        for p in range(1, 6):
            c = cases.get("chiffre(%d)" % (5 * r + p))
            if c and c[0].isdigit():
                texte += c[0]
        if texte:
            lignes.append(int(texte))
    return lignes


def retenue(lignes):
    """Whether a column carries into a column that holds digits."""
    largeur = max(len(str(v)) for v in lignes)
    report = 0
    for k in range(largeur - 1):
        s = sum((v // 10 ** k) % 10 for v in lignes) + report
        report = s // 10
        if report:
            return True
    return False


def resoudre(titre, somme):
    texte = str(somme)
    for k, chiffre in enumerate(reversed(texte)):
        glisser(chiffre, "resultat(%d)" % (10 - k))


def addition_fausse(n, unites, chiffres_faux):
    """The units right, then each column's digit without its carry, then the
    right digits over them."""
    trouver("Addition", "frame")
    time.sleep(0.5)
    glisser(unites, "resultat(10)")
    for case, faux, juste in chiffres_faux:
        glisser(faux, case)
    for case, faux, juste in chiffres_faux:
        glisser(juste, case)
    time.sleep(1.5)
    if n == 1:
        photo("liste-addition1")
    nouveau()
    time.sleep(2)


def texte_label(debut, delai=6.0):
    fin = time.time() + delai
    while time.time() < fin:
        for o in objets(lambda o: o.getRoleName() == "label" and (o.name or "").startswith(debut)):
            return o.name
        time.sleep(0.3)
    return ""


def main():
    cliquer("Ok", "push button")
    fin = time.time() + 8
    while objets(lambda o: o.name == "Identification ...") and time.time() < fin:
        time.sleep(0.3)
    time.sleep(0.5)
    # The teacher's list: three additions where she forgets every carry.
    cliquer("Fichier", "menu item")
    cliquer("Charger un exercice", "menu item")
    time.sleep(1.5)
    xdo("type", "--delay", 30, "retenues.csv")
    xdo("key", "Return")
    time.sleep(1.5)
    menu("Exercices", "Addition")
    # 478 + 385 = 863 written 753, 569 + 274 = 843 written 733, 356 + 187 = 543 written 433.
    addition_fausse(1, 3, [("resultat(9)", 5, 6), ("resultat(8)", 7, 8)])
    addition_fausse(2, 3, [("resultat(9)", 3, 4), ("resultat(8)", 7, 8)])
    addition_fausse(3, 3, [("resultat(9)", 3, 4), ("resultat(8)", 4, 5)])
    time.sleep(1)
    photo("liste-resultat")
    if objets(lambda o: o.name == "Résultat ..."):
        cliquer("Ok", "push button")
    if objets(lambda o: o.getRoleName() == "frame" and o.name == "Addition"):
        cliquer("Quitter", "push button")
        time.sleep(1)

    # The teacher ticks "Exercices ciblés".
    menu("Fichier", "Paramètres des exercices")
    case = trouver("Exercices ciblés", "check box")
    if case.getState().contains(pyatspi.STATE_CHECKED):
        echec("« Exercices ciblés » est coché avant qu'on le coche")
    cliquer("Exercices ciblés", "check box")
    time.sleep(0.5)
    if not trouver("Exercices ciblés", "check box").getState().contains(pyatspi.STATE_CHECKED):
        echec("« Exercices ciblés » ne se coche pas")
    photo("parametres")
    cliquer("Fermer", "push button")
    time.sleep(1)

    # Five additions: the first, third and fifth practise the carry.
    menu("Exercices", "Addition")
    vues = []
    for n in range(1, 6):
        trouver("Addition", "frame")
        time.sleep(0.8)
        lignes = operandes("Addition")
        if len(lignes) != 2 or any(v > 998 for v in lignes):
            echec("opération %d hors du niveau : %s" % (n, lignes))
        avec = retenue(lignes)
        vues.append((lignes, avec))
        print("  opération %d : %s%s" % (n, " + ".join(map(str, lignes)),
                                        " (avec retenue)" if avec else ""))
        if n % 2 == 1 and not avec:
            echec("l'opération %d (%s) devait avoir une retenue" % (n, lignes))
        if n in (1, 3):
            photo("ciblee%d" % n)
        resoudre("Addition", sum(lignes))
        time.sleep(1.6)
        if n < 5:
            nouveau()
            time.sleep(1.5)
    time.sleep(1.5)
    resume = ""
    fin = time.time() + 6
    while time.time() < fin and "Exercices ciblés" not in resume:
        for o in objets(lambda o: o.getRoleName() == "label" and "Exercices ciblés" in (o.name or "")):
            resume = o.name
        time.sleep(0.3)
    print("Résultat : " + resume.replace("\n", " / "))
    # Since the error was found (her first addition): her two other list
    # additions, with the error, then every addition of the exercise where
    # the carry can be forgotten, all right.
    occasions = 2 + sum(1 for lignes, avec in vues if avec)
    reussies = occasions - 2
    attendus = ["Exercices ciblés" + NB + ": 3 additions avec retenue pour travailler «" + NB +
                "Oublie la retenue" + NB + "».",
                "où cette erreur a été repérée" + NB + ":",
                "%d additions avec retenue sur %d sans cette erreur." % (reussies, occasions)]
    for a in attendus:
        if a not in resume:
            echec("le dialogue de résultat ne dit pas « %s » : %s" % (a, resume))
    photo("resultat-cible")
    cliquer("Ok", "push button")
    if objets(lambda o: o.getRoleName() == "frame" and o.name == "Addition"):
        cliquer("Quitter", "push button")
        time.sleep(1)

    menu("Elèves", "Profil d'erreurs")
    texte = texte_label("Procédures")
    fin = time.time() + 5
    while time.time() < fin and "Exercices ciblés" not in texte:
        time.sleep(0.3)
        texte = texte_label("Procédures")
    print("Profil : " + texte.replace("\n", " / "))
    for a in ["Oublie la retenue" + NB + ": 3 fois sur %d additions avec retenue" % (occasions + 1),
              "Exercices ciblés" + NB + ": des additions avec retenue pour travailler «" + NB +
              "Oublie la retenue" + NB + "».",
              "%d additions avec retenue sur %d sans cette erreur." % (reussies, occasions)]:
        if a not in texte:
            echec("le profil ne dit pas « %s » : %s" % (a, texte))
    photo("profil")
    print("OK : exercices ciblés, dialogue de résultat et profil d'erreurs")


main()
