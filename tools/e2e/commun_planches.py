"""Kept for the four runs not yet ported onto the driver library (espace-maitre,
liste-imprimee, notes-eleves, tableau-classe); the library (pilote) holds the
same helpers for every other run.

Helpers shared by the AT-SPI drivers of the arithmetic boards: the
program's accessible tree, clicks and drags with xdotool, the boards' cells,
the bubble, the status line and screenshots. The driver is started with the
output folder as its argument and TRIVOLANDE_DIR set."""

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


def figures_serie(chemin, module):
    """The figures of a series file that the board of `module` poses (5 symmetry,
    6 copy): those of its kind or of none, each as its segments in grid points
    ((column, row), (column, row)); records of 1100 bytes, kind at byte 64."""
    import pathlib
    import struct
    octets = pathlib.Path(chemin).read_bytes()
    r = []
    for o in range(0, len(octets) - 1099, 1100):
        _, n = struct.unpack_from("<hh", octets, o)
        if octets[o + 64] not in (0, module):
            continue
        segs = [struct.unpack_from("<hhhh", octets, o + 68 + 8 * k) for k in range(n)]
        r.append([((a // 200, b // 200), (c // 200, d // 200)) for a, b, c, d in segs])
    return r


def valider_identification():
    """The pupil confirms the start-up identification; its window closes after
    its goodbye animation."""
    cliquer("Ok", "push button")
    fin = time.time() + 8
    while objets(lambda o: o.name == "Identification ...") and time.time() < fin:
        time.sleep(0.3)
    time.sleep(0.5)
