#!/usr/bin/python3
"""Drives the real program through its accessibility tree (AT-SPI) and xdotool
for tools/e2e/impression, which sets up Xvfb, the buses and the program folder:
the worksheet of the operations list exported to PDF from the list editor and
checked with pdftotext and pdftoppm, then the result card's progress chart and
the class's charts, photographed and exported to PDF."""
import pathlib
import re
import subprocess
import sys
import time

import pyatspi

SORTIE = pathlib.Path(sys.argv[1])
OPERATIONS = [
    ("+", 4527, 386, 4913), ("+", 68, 25, 93), ("+", 1234, 5678, 6912),
    ("−", 905, 278, 627), ("−", 7000, 1, 6999), ("−", 84, 39, 45),
    ("×", 47, 8, 376), ("×", 324, 56, 18144), ("×", 215, 103, 22145),
    (":", 1053, 9, 117), (":", 8472, 24, 353), (":", 96, 4, 24),
]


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


def objets(racine=None, filtre=lambda o: True):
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

    r = racine or application()
    if r is not None:
        for i in range(r.childCount):
            parcourir(r.getChildAtIndex(i))
    return trouves


def trouver(nom, role=None, dans=None, delai=8.0):
    fin = time.time() + delai
    while True:
        for o in objets(dans, lambda o: o.name == nom and
                        (role is None or o.getRoleName() == role)):
            return o
        if time.time() > fin:
            echec("introuvable : %s" % nom)
        time.sleep(0.3)


def centre(o):
    e = o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x + e.width // 2, e.y + e.height // 2


def xdo(*args):
    subprocess.run(["xdotool"] + [str(a) for a in args], check=True)


def cliquer(o):
    x, y = centre(o)
    xdo("mousemove", x, y, "sleep", 0.2, "mousedown", 1, "sleep", 0.08, "mouseup", 1)
    time.sleep(0.8)


def menu(titre, article):
    cliquer(trouver(titre, "menu item"))
    cliquer(trouver(article, "menu item"))
    time.sleep(1.5)


def photo(nom):
    chemin = SORTIE / (nom + ".png")
    subprocess.run(["import", "-window", "root", str(chemin)], check=True)
    print("  capture", chemin)


def exporter(bouton, chemin):
    """The export button, then the file name typed in the save dialog."""
    cliquer(bouton)
    time.sleep(1.5)
    photo("dialogue-" + chemin.stem)
    xdo("type", "--delay", 20, str(chemin))
    time.sleep(0.3)
    xdo("key", "Return")
    fin = time.time() + 20
    while not chemin.exists():
        if time.time() > fin:
            echec("pas de fichier " + str(chemin))
        time.sleep(0.3)
    time.sleep(1)


def texte_pages(pdf):
    info = subprocess.run(["pdfinfo", str(pdf)], capture_output=True, text=True,
                          check=True).stdout
    pages = int(re.search(r"Pages:\s+(\d+)", info).group(1))
    textes = []
    for p in range(1, pages + 1):
        textes.append(subprocess.run(["pdftotext", "-f", str(p), "-l", str(p), "-layout",
                                      str(pdf), "-"], capture_output=True, text=True,
                                     check=True).stdout)
    return textes


def images(pdf):
    subprocess.run(["pdftoppm", "-r", "60", "-png", str(pdf), str(SORTIE / pdf.stem)],
                   check=True)


def fenetre(titre):
    return trouver(titre, None, None, 10)


def main():
    # 1. The list editor's worksheet.
    menu("Outils", "Editeur d'exercices de calcul")
    editeur = fenetre("Définition des opérations")
    photo("01-editeur")
    pdf = SORTIE / "feuille.pdf"
    debut = time.time()
    exporter(trouver("Exporter en PDF", None, editeur), pdf)
    print("  feuille écrite en %.1f s (dialogue compris)" % (time.time() - debut))
    pages = texte_pages(pdf)
    (SORTIE / "feuille.txt").write_text("\f".join(pages))
    sujet = [t for t in pages if "Corrigé" not in t]
    corrige = [t for t in pages if "Corrigé" in t]
    if not sujet or not corrige:
        echec("pages : %d d'opérations, %d de corrigé" % (len(sujet), len(corrige)))
    tout_sujet = "\n".join(sujet)
    tout_corrige = "\n".join(corrige)
    for mot in ("Nom :", "Prénom :", "Date :", "operations"):
        if mot not in tout_sujet:
            echec("en-tête sans « %s »" % mot)
    for i, (signe, a, b, r) in enumerate(OPERATIONS, 1):
        enonce = "%d)  %d %s %d" % (i, a, signe, b)
        if not re.search(r"%d\)\s+%d %s %d" % (i, a, re.escape(signe), b), tout_sujet):
            echec("opération absente de la feuille : " + enonce)
        if not re.search(r"%d\)\s+%d %s %d = %d" % (i, a, re.escape(signe), b, r),
                         tout_corrige):
            echec("résultat absent du corrigé : %s = %d" % (enonce, r))
    print("  %d page(s) d'opérations, %d de corrigé : les 12 opérandes et résultats y sont"
          % (len(sujet), len(corrige)))
    images(pdf)
    # "Imprimer...": the print preview, closed without printing.
    cliquer(trouver("Imprimer", None, editeur))
    time.sleep(3)
    photo("01-apercu")
    xdo("key", "Escape")
    time.sleep(1)

    # 2. The result card's progress chart.
    menu("Exercices", "Statistiques...")
    carte = fenetre("Fiche résultats de ...")
    photo("02-fiche")
    cliquer(trouver("Progression...", "push button", carte))
    progression = fenetre("Progression de Martin Léa")
    time.sleep(1)
    photo("03-progression")
    exporter(trouver("Exporter en PDF", "push button", progression), SORTIE / "fiche.pdf")
    texte = "\n".join(texte_pages(SORTIE / "fiche.pdf"))
    for mot in ("Fiche résultats de Martin Léa", "Addition", "Multiplication", "Note sur 20"):
        if mot not in texte:
            echec("fiche sans « %s »" % mot)
    images(SORTIE / "fiche.pdf")

    # 3. The class's charts and the grid.
    menu("Fichier", "Exporter des résultats d'évaluation")
    stats = fenetre("Statistiques de notes")
    cliquer(trouver("Graphiques et impression", "push button", stats))
    classe = fenetre("Graphiques de la classe")
    time.sleep(1)
    photo("04-classe")
    exporter(trouver("Exporter en PDF", "push button", classe), SORTIE / "classe.pdf")
    texte = "\n".join(texte_pages(SORTIE / "classe.pdf"))
    for mot in ("Moyenne de la classe par module", "Nguyen", "Grille des notes", "NbSol"):
        if mot not in texte:
            echec("statistiques sans « %s »" % mot)
    images(SORTIE / "classe.pdf")


main()
