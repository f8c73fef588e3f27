"""A teacher's wrong file in the series editor, a fresh program folder holding
a class of two pupils, the windows opened from the menus and driven with
xdotool:

 1. "Outils" > "Editeur d'exercices de géométrie", "Ouvrir", the filter
    "Tous les fichiers (*.*)" chosen, "Eleves.dat" typed: the refusal message
    names the file; the editor keeps "Geometrie.exs".
 2. "Sauvegarder", "Eleves.dat" typed, the dialog's replace question answered
    "Oui": refused with a message that says why.
 3. The editor closed (by "Exercices" > "Projection", which closes it, cleaning
    its series): "Eleves.dat" is byte for byte what it was."""
import os
import time

from pilote import banc, dessin, fichiers
from pilote.dessin import menu_barre
from pilote.fichiers import sha256 as empreinte
from pilote.ui import cliquer_point, echec, photo, touches, xdo

BOUTONS = ["Enregistrement", "Nouveau", "Ouvrir", "Sauvegarder", "Précédente", "Recharger",
           "Suivante", "Propriété", "Ajouter", "Inserrer", "Supprimer", "NouvelExo"]
EXERCICES, OUTILS = 92, 205


def fenetre(motif):
    return dessin.fenetre(motif, visible=True)


def fenetres(motif):
    """Geometries (x, y, w, h) of the visible windows whose name matches."""
    return [g for g in map(banc.geometrie, banc.fenetres(motif)) if g[2] > 10]


def dialogue_fichier(motif):
    """The file dialog of that title (message boxes share it, and are low)."""
    return next((g for g in fenetres(motif) if g[3] >= 300), None)


def boite(motif):
    return next((g for g in fenetres(motif) if g[3] < 300), None)


def attendre_boite(motif, delai=8):
    banc.attendre(lambda: boite(motif), f"le message {motif!r}", delai)


def attendre(motif, delai=8):
    return banc.attendre(lambda: fenetre(motif), f"la fenêtre {motif!r}", delai)


def valider_dialogue(motif):
    """Return in the file dialog: the first one may only close the name
    completion's popup."""
    for _ in range(3):
        touches("Return")
        time.sleep(0.8)
        if dialogue_fichier(motif) is None or boite(motif):
            return
    echec(f"le dialogue {motif!r} ne se ferme pas")


def cliquer(x, y):
    cliquer_point(x, y)


os.environ["TRIVOLANDE_PAROLE"] = "0"
ELEVES = fichiers.ecrire_eleves(fichiers.eleve("Martin", "Lea", "CE1"),
                                fichiers.eleve("Martin", "Paul", "CE1"))
avant = empreinte(ELEVES)
programme = banc.programme()
banc.geometrie_stable(banc.principale(programme.pid))
for i in banc.fenetres("^Trivolande - "):
    banc.placer(i, 20, 20, 1240, 960, focus=False)

print("1. Ouvrir le fichier des élèves comme série")
menu_barre(OUTILS, "d")
ex, ey, _, _ = attendre("^Gestion des exercices$")
photo("01-editeur")
cliquer(ex + 16 + 27 * BOUTONS.index("Ouvrir"), ey + 20)
dx, dy, dw, dh = attendre("^Charger les exercices")
time.sleep(0.5)
# The filter list follows the file name box: "Tous les fichiers (*.*)".
touches("Tab", "Down")
touches("shift+Tab")
xdo("type", str(ELEVES))
time.sleep(0.3)
photo("02-ouvrir-tous-les-fichiers")
valider_dialogue("^Charger les exercices")
attendre_boite("^Charger les exercices")
photo("03-ouvrir-refuse")
touches("Return")
time.sleep(0.8)
if empreinte(ELEVES) != avant:
    echec("Eleves.dat changé par l'ouverture")

print("2. Sauvegarder la série sur le fichier des élèves")
cliquer(ex + 16 + 27 * BOUTONS.index("Sauvegarder"), ey + 20)
attendre("^Sauvegarder sous")
time.sleep(0.5)
touches("Tab", "Down")
touches("shift+Tab")
xdo("type", str(ELEVES))
time.sleep(0.3)
photo("04-sauvegarder-sous")
valider_dialogue("^Sauvegarder sous")
# The dialog's question "Voulez-vous l'écraser ?": "Oui".
attendre_boite("^Sauvegarder sous")
photo("05-remplacer")
touches("alt+o")
time.sleep(1)
attendre_boite("^Sauvegarder sous")
photo("06-sauvegarder-refuse")
touches("Return")
time.sleep(0.8)
if fenetre("^Sauvegarder sous"):
    echec("un dialogue de sauvegarde est resté ouvert")
if empreinte(ELEVES) != avant:
    echec("Eleves.dat changé par Sauvegarder")

print("3. L'éditeur fermé")
menu_barre(EXERCICES, "p")
time.sleep(1)
if fenetre("^Gestion des exercices$"):
    echec("l'éditeur est toujours ouvert")
photo("07-editeur-ferme")
if empreinte(ELEVES) != avant:
    echec("Eleves.dat changé à la fermeture")
if programme.poll() is not None:
    echec("le programme s'est arrêté")
print(f"OK: Eleves.dat inchangé ({ELEVES.stat().st_size} octets)")
