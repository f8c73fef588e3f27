#!/usr/bin/python3
"""Drives the marks statistics and the calculator of the real program through
its accessibility tree (AT-SPI) and xdotool.

Started by tools/e2e/statistiques-calculatrice, which sets up Xvfb, the session
bus, the accessibility bus and a class of three pupils.
"""
import subprocess
import sys
import time

import pyatspi

SORTIE = sys.argv[1]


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


def objets(filtre=lambda o: True, racine=None):
    """Every showing accessible object under `racine` (the program), depth first."""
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

    a = racine if racine is not None else application()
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


def trouver(nom, role=None, racine=None, delai=5.0):
    fin = time.time() + delai
    while True:
        for o in objets(lambda o: o.name == nom and (role is None or o.getRoleName() == role),
                        racine):
            return o
        if time.time() > fin:
            echec("introuvable : %s (%s)" % (nom, role))
        time.sleep(0.2)


def xdo(*args):
    subprocess.run(["xdotool"] + [str(a) for a in args], check=True)


def cliquer(o, bouton=1, pause=0.6):
    x, y = centre(o)
    xdo("mousemove", x, y, "sleep", 0.15, "mousedown", bouton, "sleep", 0.08, "mouseup", bouton)
    time.sleep(pause)


def menu(titre, article):
    cliquer(trouver(titre, "menu item"))
    cliquer(trouver(article, "menu item"), pause=1.5)


def photo(nom, zone=None):
    commande = ["import", "-window", "root"]
    if zone:
        x, y, w, h = zone
        commande += ["-crop", "%dx%d+%d+%d" % (w + 20, h + 20, max(0, x - 10), max(0, y - 10))]
    subprocess.run(commande + ["%s/%s.png" % (SORTIE, nom)], check=True)
    print("  capture %s/%s.png" % (SORTIE, nom))


def grille():
    return trouver("Notes des élèves", "table")


def entetes():
    t = grille().queryTable()
    return [t.getColumnDescription(c) or (t.getColumnHeader(c).name if t.getColumnHeader(c) else "")
            for c in range(t.nColumns)]


def cellule(r, c):
    return grille().queryTable().getAccessibleAt(r, c).name


def entete(texte):
    """The header cell of the grid showing `texte` (the first one)."""
    for o in objets(lambda o: o.getRoleName() == "table column header" and o.name == texte, grille()):
        return o
    echec("pas d'en-tête %s" % texte)


def fenetres_statistiques():
    return len(objets(lambda o: o.name == "Notes des élèves" and o.getRoleName() == "table"))


print("Statistiques de notes, deux fois par le menu")
menu("Fichier", "Exporter des résultats d'évaluation")
if fenetres_statistiques() != 1:
    echec("la grille des notes ne s'ouvre pas")
photo("stats-1-ouverture")
menu("Fichier", "Exporter des résultats d'évaluation")
if fenetres_statistiques() != 1:
    echec("un second choix du menu ouvre une seconde fenêtre (%d)" % fenetres_statistiques())
photo("stats-2-second-choix")

print("Tout : cases libres vides, modules par leur nom")
h = entetes()
print("  en-têtes :", h[:12], "... (%d colonnes)" % len(h))
if len(h) != 4 + 3 * 7:
    echec("colonnes : %d" % len(h))
lea = [cellule(0, c) for c in range(len(h))]
print("  Léa :", lea)
if lea[6] != "Addition" or lea[20] != "Division" or any(lea[11:18]):
    echec("ligne de Léa : %s" % lea)
if [cellule(1, c) for c in range(4, 11)][2] != "Multiplication":
    echec("ligne de Hugo")

print("Clic gauche sur une note, clic droit sur \"Prénom\", Supprimer")
cliquer(grille().queryTable().getAccessibleAt(0, 7))
cliquer(entete("Prénom"), bouton=3, pause=1.0)
photo("stats-3-menu-entete")
# The popup is a Qt::Popup window, which Qt leaves out of the accessibility
# tree: it is found by its caption, "Supprimer" being its lower button.
sortie = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Boîte de dialogue$",
                         "getwindowgeometry"], capture_output=True, text=True).stdout
position = [l for l in sortie.splitlines() if "Position" in l]
taille = [l for l in sortie.splitlines() if "Geometry" in l]
if not position or not taille:
    echec("le menu de l'en-tête ne s'ouvre pas")
px, py = (int(v) for v in position[0].split()[1].split(","))
pw, ph = (int(v) for v in taille[0].split()[1].split("x"))
xdo("mousemove", px + pw // 2, py + ph * 3 // 4, "sleep", 0.15, "mousedown", 1, "sleep", 0.08,
    "mouseup", 1)
time.sleep(1.0)
h2 = entetes()
print("  en-têtes :", h2[:8])
if "Prénom" in h2 or h2.count("Note") != 3 or len(h2) != len(h) - 1:
    echec("la colonne supprimée n'est pas celle de l'en-tête : %s" % h2)
photo("stats-4-prenom-supprime")

print("Module : Division puis Tout")
cliquer(objets(lambda o: o.getRoleName() == "combo box")[0])
cliquer(trouver("Division", "list item"), pause=1.0)
photo("stats-5-division")
if len(entetes()) != 4 + 7:
    echec("filtre Division : %s" % entetes())
cliquer(objets(lambda o: o.getRoleName() == "combo box")[0])
cliquer(trouver("Tout", "list item"), pause=1.0)
if len(entetes()) != 4 + 3 * 7:
    echec("retour à Tout : %s" % entetes())
photo("stats-6-tout")

print("Calculatrice : 123456789012345 puis 1 / 3 =")
menu("Outils", "Calculatrice")
calc = None
for o in objets(lambda o: o.name == "Calculatrice" and o.getRoleName() != "menu item"):
    print("  fenêtre :", o.getRoleName())
    calc = o
if calc is None:
    echec("pas de calculatrice")


def touches(*noms):
    for n in noms:
        cliquer(trouver(n, "push button", calc), pause=0.3)


def affichage():
    for o in objets(lambda o: o.getRoleName() == "label", calc):
        return o.name
    return None


touches("C", *"123456789012345")
print("  affichage :", affichage())
if affichage() != "123456789012345,":
    echec("affichage %s" % affichage())
photo("calc-1-quinze-chiffres", cadre(calc))
touches("C", "1", "Diviser", "3", "Egal")
print("  affichage :", affichage())
if affichage() != "0,333333333333333":
    echec("affichage %s" % affichage())
photo("calc-2-un-tiers", cadre(calc))
touches("C", "Moins", "2", "Diviser", "3", "Diviser", *"999999999999999", "Egal")
print("  affichage :", affichage())
if affichage() != "-6,66666666666668E-16":
    echec("affichage %s" % affichage())
photo("calc-3-long", cadre(calc))
small = [o for o in objets(lambda o: o.getRoleName() == "push button", calc)
         if cadre(o)[2] < 32 or cadre(o)[3] < 32]
if small:
    echec("touches trop petites : %s" % [(o.name, cadre(o)) for o in small])
photo("ecran")
