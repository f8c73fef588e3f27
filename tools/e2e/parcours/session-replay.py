"""A recorded session and its replay, in the real program: a pupil identified
at start-up (/C) and recorded (/E:seance) solves one operation on each
arithmetic board, with a wrong digit first, by dragging keypad tiles with the
mouse, and draws one figure on each geometry board; then "Projeter une
session" replays the file record by record and every answer must come back on
its board, with no file changed.

With --clavier the pupil's part is made with keys only (menus, digits,
arrows, Space), the teacher having set 3-digit operations beforehand.
"""
import os
import sys
import time

from pilote import banc, fichiers
from pilote.fichiers import empreinte, figures_serie
from pilote.planches import depots_arithmetique, zone, zone_de
from pilote.ui import (cliquer, cliquer_point, echec, menu, objets, photo, planche, statut,
                       touches, trouver, glisser, valider_identification, xdo)

CLAVIER = "--clavier" in sys.argv[1:]
PROG = banc.prog()

# The menus' items, in order, for the keyboard.
MENUS = {
    "Fichier": [],
    "Exercices": ["Addition", "Soustraction", "Multiplication", "Division", "Symétrie",
                  "Projection"],
}


def menu_clavier(titre, article):
    # "&Exercices" and "&Elèves" share their letter: the bar is entered at
    # "Fichier" and walked with Right.
    touches("alt+f", pause=0.5)
    touches(*["Right"] * list(MENUS).index(titre), pause=0.3)
    touches(*["Down"] * MENUS[titre].index(article), pause=0.15)
    touches("Return", pause=1.5)


def case_focus(titre):
    for nom, (_, _, focus) in planche(titre, focus=True).items():
        if focus:
            return nom
    return None


def aller_a(titre, case):
    """Moves the board's keyboard focus onto `case` with Tab and the arrows."""
    cible = planche(titre)[case][1]
    for _ in range(60):
        courante = case_focus(titre)
        if courante == case:
            return
        if courante is None or courante.split("(")[0] != case.split("(")[0]:
            touches("Tab", pause=0.15)
            continue
        x, y = planche(titre)[courante][1]
        if abs(cible[1] - y) > 10:
            touches("Down" if cible[1] > y else "Up", pause=0.15)
        else:
            touches("Right" if cible[0] > x else "Left", pause=0.15)
    echec("%s : le focus n'atteint pas %s (il est sur %s)" % (titre, case, case_focus(titre)))


def poser_chiffre(titre, chiffre, case):
    if CLAVIER:
        aller_a(titre, case)
        touches(str(chiffre), pause=0.45)
    else:
        glisser(chiffre, case)


def resoudre(titre, commande):
    (menu_clavier if CLAVIER else menu)("Exercices", commande)
    trouver(titre, "frame")
    a, b, depots = depots_arithmetique(titre)
    print("%s : %d et %d, %d chiffres à poser" % (titre, a, b, len(depots)))
    # A wrong digit first: "Incorrect!", then the right one.
    chiffre, case = depots[0]
    poser_chiffre(titre, (int(chiffre) + 1) % 10, case)
    time.sleep(2.5)
    for chiffre, case in depots:
        poser_chiffre(titre, chiffre, case)
    time.sleep(1.0)
    cases = planche(titre)
    for chiffre, case in depots:
        if cases[case][0] != chiffre:
            echec("%s : %s montre '%s' au lieu de %s" % (titre, case, cases[case][0], chiffre))
    photo("vif-" + titre)
    return {case: chiffre for chiffre, case in depots}


# The starter series' first figure, "Crochet": grid points (column, row).
CROCHET = [(14, 4), (15, 4), (16, 4), (16, 5), (16, 6), (15, 6), (14, 6)]


def tracer_figure(titre, segments):
    """Draws `segments` ((column, row), (column, row)) on the board `titre`."""
    (menu_clavier if CLAVIER else menu)("Exercices", titre)
    trouver(titre, "frame")
    o, ecran = zone(titre)
    # The keyboard cursor starts in the middle of the grid, column 18, row 10.
    curseur = [18, 10]

    def viser(c, r):
        if CLAVIER:
            touches(*(["Right" if c > curseur[0] else "Left"] * abs(c - curseur[0])
                      + ["Down" if r > curseur[1] else "Up"] * abs(r - curseur[1])), pause=0.05)
            curseur[:] = [c, r]
            touches("space", pause=0.4)
        else:
            cliquer_point(*ecran(c, r))

    for (c1, r1), (c2, r2) in segments:
        viser(c1, r1)
        viser(c2, r2)
    time.sleep(0.8)
    description = o.description
    print("%s : %s" % (titre, description))
    if "figure terminée" not in description:
        echec("%s : figure non terminée (%s)" % (titre, description))
    photo("vif-" + titre)
    return description


def main():
    # Identification: the first pupil; the window closes after its goodbye
    # animation (5 s).
    valider_identification(clavier=CLAVIER)
    if "enregistrement" not in statut():
        echec("l'enregistrement n'a pas commencé : " + statut())
    # Operations of three digits (at the keyboard, the teacher has set them
    # before: the settings file says so).
    if not CLAVIER:
        menu("Fichier", "Paramètres des exercices")
        cliquer("9 - 1 chiffre", "combo box")
        cliquer("999 - 3 chiffres", "list item")
        cliquer("Fermer", "push button")

    attendus = {}
    for titre, commande in (("Addition", "Addition"), ("Soustraction", "Soustraction"),
                            ("Multiplication", "Multiplication"), ("Division", "Division")):
        attendus[titre] = resoudre(titre, commande)
    # The mirror image about the vertical axis x = 18 columns.
    miroir = [(36 - c, r) for c, r in CROCHET]
    tracer_figure("Symétrie", list(zip(miroir, miroir[1:])))
    # The copy board opens on the series' first figure of its kind, where the
    # file places it.
    tracer_figure("Projection", figures_serie(PROG / "Geometrie.exs", 6)[0])
    if CLAVIER:
        touches("ctrl+e", pause=1)  # "Arrêter ..."
    else:
        cliquer("Quitter", "push button")
        menu("Fichier", "Arrêter ...")
    avant = empreinte()
    menu("Fichier", "Projeter une session")
    barre = trouver("ProgressBar1")
    total = int(barre.description.split("/")[-1])
    print("Projection de %d enregistrements" % total)
    # The window opens on record 1 with the progress at 0: the first press
    # shows record 1 again.
    for n in range(1, total + 1):
        cliquer("lecture", "push button")
        poste = trouver("RecordPos").queryText().getText(0, -1)
        if poste != str(n):
            echec("lecture : enregistrement %s au lieu de %d" % (poste, n))
        # Each posed record, just after the answers to the one before it.
        if trouver("RecordDuree").queryText().getText(0, -1) == "Pose":
            photo("rejeu-%02d" % n)
    photo("rejeu-fin")
    for titre, depots in attendus.items():
        cases = planche(titre)
        for case, chiffre in depots.items():
            if cases.get(case, ("",))[0] != chiffre:
                echec("rejeu %s : %s montre '%s' au lieu de %s"
                      % (titre, case, cases.get(case, ("?",))[0], chiffre))
    for titre in ("Symétrie", "Projection"):
        description = zone_de(titre).description
        print("rejeu %s : %s" % (titre, description))
        trouves, attendus_geo = description.split(", ")[1].split(" traits trouvés sur ")
        if trouves != attendus_geo:
            echec("rejeu %s : %s" % (titre, description))
    if empreinte() != avant:
        echec("un fichier a changé pendant la projection")
    xdo("key", "Escape")
    time.sleep(1)
    if objets(lambda o: o.getRoleName() == "frame" and o.name in attendus):
        echec("les planches sont restées ouvertes après la projection")
    print("OK : %d enregistrements rejoués, aucun fichier modifié" % total)


fichiers.ecrire_eleves(("Martin", "Léa"), ("Durand", "Hugo"))
if CLAVIER:
    # The teacher has set 3-digit operations; the voice stays silent here.
    fichiers.reglages("[D%E9marrage]\nHasard=2\n")
    os.environ["TRIVOLANDE_PAROLE"] = "0"
programme = banc.principal("/C", "/E:seance")
main()
banc.vivant(programme)
