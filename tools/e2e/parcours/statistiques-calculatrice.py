"""The marks statistics and the calculator, as a teacher and a pupil would
use them: the real program driven with clicks on the places its
accessibility tree gives. A class of three pupils with results (a free slot
among them) is written first; "Exporter des résultats d'évaluation" is chosen
twice (one window only), a header is right-clicked after a left click
elsewhere and "Supprimer" removes the right-clicked column; "Division" then
"Tout" filter the grid. The calculator then takes 123456789012345 and 1 / 3 =
key by key."""
import os
import subprocess

from pilote import banc, fichiers
from pilote.ui import attendre, cadre, cliquer, echec, menu, objets, photo, trouver, xdo

os.environ["TRIVOLANDE_PAROLE"] = "0"
# Léa has an addition, a free slot and a division; Hugo a multiplication; Zoé none.
fichiers.ecrire_eleves(fichiers.eleve("Martin", "Léa", "CE1", [(1, 18), (0, 0), (4, 12)]),
                       fichiers.eleve("Durand", "Hugo", "CE1", [(3, 15)]),
                       fichiers.eleve("Petit", "Zoé", "CE1", []))
programme = banc.principal()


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
attendre(lambda: fenetres_statistiques() == 1, "la grille des notes")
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
attendre(lambda: len(entetes()) == len(h) - 1, "une colonne de moins")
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
        cliquer(trouver(n, "push button", racine=calc), pause=0.3)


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

banc.vivant(programme)
