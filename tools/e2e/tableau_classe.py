#!/usr/bin/python3
"""Drives the real program through its accessibility tree (AT-SPI) and xdotool.

Started by tools/e2e/tableau-classe with the output folder and the program
folder. Three pupils are evaluated on their lists, each with a typical error;
the teacher's "Tableau de la classe" must show each of them "à revoir" in his
own column, name the procedure in the detail of a cell, make a list for the
forgotten-carry column and export its worksheet to PDF.
"""
import os
import subprocess
import sys
import time

from commun_planches import *  # noqa: F401,F403

PROG_DIR = sys.argv[2]
PLANCHES = ("Addition", "Soustraction", "Multiplication", "Division")

# Each pupil's list and what he drops on each operation, in order: the wrong
# digit first where he makes his error, then the right one.
ELEVES = [
    ("Martin Léa", "Addition", [("47", "38"), ("56", "29"), ("36", "48")], [
        [(5, "resultat(10)"), (7, "resultat(9)"), (8, "resultat(9)")],
        [(5, "resultat(10)"), (7, "resultat(9)"), (8, "resultat(9)")],
        [(4, "resultat(10)"), (7, "resultat(9)"), (8, "resultat(9)")],
    ]),
    # 7 × 7 taken for 48: the units of 49 written 8.
    ("Durand Hugo", "Multiplication", [("7", "7"), ("17", "7"), ("27", "7")], [
        [(8, "resultat(10)"), (9, "resultat(10)"), (4, "resultat(9)")],
        [(8, "resultat(10)"), (9, "resultat(10)"), (1, "resultat(9)"), (1, "resultat(8)")],
        [(8, "resultat(10)"), (9, "resultat(10)"), (8, "resultat(9)"), (1, "resultat(8)")],
    ]),
    # The 0 becomes 9 but the hundreds keep their digit.
    ("Petit Paul", "Soustraction", [("503", "178"), ("402", "157"), ("605", "238")], [
        [(5, "resultat(10)"), (2, "resultat(9)"), (4, "resultat(8)"), (3, "resultat(8)")],
        [(5, "resultat(10)"), (4, "resultat(9)"), (3, "resultat(8)"), (2, "resultat(8)")],
        [(7, "resultat(10)"), (6, "resultat(9)"), (4, "resultat(8)"), (3, "resultat(8)")],
    ]),
]


def attendre(condition, delai, message):
    fin = time.time() + delai
    while not condition():
        if time.time() > fin:
            echec(message)
        time.sleep(0.2)


def planche_ouverte():
    for o in objets(lambda o: o.getRoleName() == "frame" and o.name in PLANCHES):
        return o.name
    return None


def evaluer(nom, genre, operations, depots):
    with open(os.path.join(PROG_DIR, "operations.csv"), "wb") as f:
        for a, b in operations:
            f.write(("%s;%s;%s;\r\n" % (genre, a, b)).encode("cp1252"))
    # The item reads "Evaluation ..." at start, "Evaluation..." once one ended.
    cliquer("Fichier", "menu item")
    article = [o for o in objets(lambda o: o.getRoleName() == "menu item" and
                                 (o.name or "").startswith("Evaluation"))]
    if not article:
        echec("pas d'article Evaluation")
    x, y = centre(article[0])
    cliquer_point(x, y)
    trouver("Evaluation ...", "frame")
    cliquer("Nom", "combo box")
    cliquer(nom, "list item")
    time.sleep(0.5)
    cliquer("Ok", "push button")
    for numero, d in enumerate(depots, 1):
        attendre(lambda: planche_ouverte() == genre, 10, "%s : pas de planche %s" % (nom, genre))
        time.sleep(0.8)
        for chiffre, case in d:
            glisser(chiffre, case)
        time.sleep(2.2)
        if numero < len(depots):
            bouton = trouver("Nouveau", "push button")
            attendre(lambda: bouton.getState().contains(pyatspi.STATE_ENABLED), 6,
                     "%s : Nouveau reste grisé après l'opération %d" % (nom, numero))
            cliquer("Nouveau", "push button")
            time.sleep(1.2)
    # The list is done: the board is left ("Quitter"), and the results
    # dialog, when one shows, is closed.
    time.sleep(1.5)
    fin = time.time() + 12
    while time.time() < fin:
        if objets(lambda o: o.name == "Résultat ..."):
            photo("resultat-" + nom.split()[1].lower())
            cliquer("Ok", "push button")
            time.sleep(0.8)
        elif planche_ouverte():
            cliquer("Quitter", "push button")
            time.sleep(1.2)
        else:
            break
    if planche_ouverte():
        echec("%s : la planche reste ouverte" % nom)
    print("  %s : %d opérations" % (nom, len(depots)))


def tableau():
    for o in objets(lambda o: o.getRoleName() == "table" and o.name == "Compétences des élèves"):
        return o
    echec("pas de tableau des compétences")


def entetes(t, colonnes):
    ti = t.queryTable()
    if colonnes:
        return [ti.getColumnDescription(c) for c in range(ti.nColumns)]
    return [ti.getRowDescription(r) for r in range(ti.nRows)]


def cellule(t, eleve, competence):
    ti = t.queryTable()
    r = entetes(t, False).index(eleve)
    c = entetes(t, True).index(competence)
    return ti.getAccessibleAt(r, c)


def texte_detail():
    for o in objets(lambda o: o.name == "Opérations récentes"):
        try:
            return o.queryText().getText(0, -1)
        except Exception:
            pass
    return ""


def verifier_detail(mots):
    fin = time.time() + 4
    while True:
        detail = texte_detail()
        if all(m in detail for m in mots):
            print("  détail : " + detail.replace("\n", " / "))
            return
        if time.time() > fin:
            echec("le détail ne dit pas %s : %s" % (mots, detail))
        time.sleep(0.3)


def dans(cadre_titre, nom):
    for c in objets(lambda o: o.getRoleName() == "frame" and o.name == cadre_titre):
        trouves = []

        def parcourir(o):
            for i in range(o.childCount):
                e = o.getChildAtIndex(i)
                if e.name == nom and e.getState().contains(pyatspi.STATE_SHOWING):
                    trouves.append(e)
                parcourir(e)

        parcourir(c)
        if trouves:
            return trouves[0]
    echec("%s introuvable dans %s" % (nom, cadre_titre))


def main():
    for nom, genre, operations, depots in ELEVES:
        evaluer(nom, genre, operations, depots)

    menu("Elèves", "Tableau de la classe")
    trouver("Tableau de la classe", "frame")
    time.sleep(1)
    photo("tableau")
    t = tableau()
    print("  colonnes : " + " | ".join(entetes(t, True)))
    print("  rangées : " + " | ".join(entetes(t, False)))
    attendus = {
        ("Martin Léa", "+ avec retenue"): "✗ à revoir",
        ("Durand Hugo", "Table de 7"): "✗ à revoir",
        ("Durand Hugo", "× 1 chiffre"): "✗ à revoir",
        ("Petit Paul", "− retenue sur 0"): "✗ à revoir",
        ("Martin Léa", "Table de 7"): "·",
        ("Durand Hugo", "+ avec retenue"): "·",
        ("Petit Paul", "+ avec retenue"): "·",
        ("Martin Léa", "− retenue sur 0"): "·",
    }
    for (eleve, competence), texte in attendus.items():
        vu = cellule(t, eleve, competence).name
        if vu != texte:
            echec("%s, %s : « %s » au lieu de « %s »" % (eleve, competence, vu, texte))
    bulle_lea = cellule(t, "Martin Léa", "+ avec retenue").description
    print("  bulle : " + bulle_lea.replace("\n", " / "))
    for mot in ("0 réussie sur les 3 dernières opérations", "Oublie la retenue"):
        if mot not in bulle_lea:
            echec("la bulle de Léa ne dit pas « %s » : %s" % (mot, bulle_lea))
    # The teacher clicks Léa's cell: her three additions, the digit and the procedure.
    x, y = centre(cellule(t, "Martin Léa", "+ avec retenue"))
    cliquer_point(x, y)
    time.sleep(0.8)
    detail = ""
    for o in objets(lambda o: o.name == "Opérations récentes"):
        try:
            detail = o.queryText().getText(0, -1)
        except Exception:
            pass
    print("  détail : " + detail.replace("\n", " / "))
    for mot in ("47 + 38", "7 au lieu de 8", "Oublie la retenue"):
        if mot not in detail:
            echec("le détail ne dit pas « %s » : %s" % (mot, detail))
    photo("tableau-detail")
    # By the keyboard: Hugo's table of 7, then Paul's borrow across a zero.
    colonnes = entetes(t, True)
    xdo("key", "Down")
    for _ in range(colonnes.index("Table de 7") - colonnes.index("+ avec retenue")):
        xdo("key", "Right")
    time.sleep(0.8)
    verifier_detail(["Durand Hugo — Table de 7 : à revoir", "7 × 7", "8 au lieu de 9"])
    photo("tableau-hugo")
    xdo("key", "Down")
    for _ in range(colonnes.index("Table de 7") - colonnes.index("− retenue sur 0")):
        xdo("key", "Left")
    time.sleep(0.8)
    verifier_detail(["Petit Paul — Soustraction avec une retenue sur un zéro : à revoir",
                     "503 − 178", "4 au lieu de 3"])
    photo("tableau-paul")
    # Back to Léa's forgotten carries: that column, with the pupil who needs it.
    xdo("key", "Up")
    xdo("key", "Up")
    for _ in range(colonnes.index("− retenue sur 0") - colonnes.index("+ avec retenue")):
        xdo("key", "Left")
    time.sleep(0.8)
    verifier_detail(["Martin Léa — Addition avec retenue"])
    # That column, with the pupil who needs it (Léa alone): the list.
    cliquer("Faire une liste", "push button")
    editeur = "Définition des opérations"
    trouver(editeur, "frame", 8)
    time.sleep(1)
    photo("liste")
    print("  statut : " + statut())
    if "Martin Léa" not in statut():
        echec("le statut ne nomme pas Léa : " + statut())
    pdf = os.path.join(SORTIE, "travail-retenues.pdf")
    x, y = centre(dans(editeur, "Exporter en PDF"))
    cliquer_point(x, y)
    time.sleep(1.5)
    xdo("key", "ctrl+a")
    xdo("type", "--delay", 20, pdf)
    xdo("key", "Return")
    attendre(lambda: os.path.exists(pdf), 10, "pas de PDF")
    time.sleep(0.5)
    subprocess.run(["pdftoppm", "-r", "60", "-png", pdf, os.path.join(SORTIE, "page")], check=True)
    pages = sorted(p for p in os.listdir(SORTIE) if p.startswith("page"))
    print("  PDF : %s, %d pages : %s" % (pdf, len(pages), ", ".join(pages)))
    if len(pages) < 2:
        echec("le PDF n'a pas de feuille et de corrigé")
    photo("pdf-exporte")
    print("OK : historique, tableau de la classe, liste et feuille en PDF")


main()
