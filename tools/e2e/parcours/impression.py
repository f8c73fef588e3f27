"""The worksheet of the operations list exported to PDF from the list editor and
checked with pdftotext and pdftoppm, then the result card's progress chart and
the class's charts, photographed and exported to PDF."""
import datetime
import os
import re
import subprocess
import struct
import time

from pilote import banc, fichiers
from pilote.ui import cliquer, echec, menu, photo, trouver, xdo

SORTIE = banc.sortie()
OPERATIONS = [
    ("+", 4527, 386, 4913), ("+", 68, 25, 93), ("+", 1234, 5678, 6912),
    ("−", 905, 278, 627), ("−", 7000, 1, 6999), ("−", 84, 39, 45),
    ("×", 47, 8, 376), ("×", 324, 56, 18144), ("×", 215, 103, 22145),
    (":", 1053, 9, 117), (":", 8472, 24, 353), (":", 96, 4, 24),
]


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
    return trouver(titre, delai=10)


def main():
    # 1. The list editor's worksheet.
    menu("Outils", "Editeur d'exercices de calcul")
    editeur = fenetre("Définition des opérations")
    photo("01-editeur")
    pdf = SORTIE / "feuille.pdf"
    debut = time.time()
    exporter(trouver("Exporter en PDF", None, racine=editeur), pdf)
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
    cliquer(trouver("Imprimer", None, racine=editeur))
    time.sleep(3)
    photo("01-apercu")
    xdo("key", "Escape")
    time.sleep(1)

    # 2. The result card's progress chart.
    menu("Exercices", "Statistiques...")
    carte = fenetre("Fiche résultats de ...")
    photo("02-fiche")
    cliquer(trouver("Progression...", "push button", racine=carte))
    progression = fenetre("Progression de Martin Léa")
    time.sleep(1)
    photo("03-progression")
    exporter(trouver("Exporter en PDF", "push button", racine=progression), SORTIE / "fiche.pdf")
    texte = "\n".join(texte_pages(SORTIE / "fiche.pdf"))
    for mot in ("Fiche résultats de Martin Léa", "Addition", "Multiplication", "Note sur 20"):
        if mot not in texte:
            echec("fiche sans « %s »" % mot)
    images(SORTIE / "fiche.pdf")

    # 3. The class's charts and the grid.
    menu("Fichier", "Exporter des résultats d'évaluation")
    stats = fenetre("Statistiques de notes")
    cliquer(trouver("Graphiques et impression", "push button", racine=stats))
    classe = fenetre("Graphiques de la classe")
    time.sleep(1)
    photo("04-classe")
    exporter(trouver("Exporter en PDF", "push button", racine=classe), SORTIE / "classe.pdf")
    texte = "\n".join(texte_pages(SORTIE / "classe.pdf"))
    for mot in ("Moyenne de la classe par module", "Nguyen", "Grille des notes", "NbSol"):
        if mot not in texte:
            echec("statistiques sans « %s »" % mot)
    images(SORTIE / "classe.pdf")


def jours(j, m, h):
    d = datetime.datetime(2026, m, j, h) - datetime.datetime(1899, 12, 30)
    return d.days + d.seconds / 86400


def resultats(*liste):
    """Results (module, mark, day, month), each ended at 10 o'clock."""
    r = []
    for module, note, j, m in liste:
        fin = jours(j, m, 10)
        r.append((struct.pack("<BBBhhBBdd", module, note, 1, 12, 20 - note, 0, 10, fin - 0.01,
                              fin), None))
    return r


os.environ["TRIVOLANDE_PAROLE"] = "0"
fichiers.ecrire_eleves(
    fichiers.eleve("Martin", "Léa", "CE2", resultats(
        (1, 12, 5, 10), (2, 9, 12, 10), (1, 15, 19, 10), (3, 11, 26, 10), (1, 17, 9, 11),
        (2, 13, 16, 11), (4, 10, 23, 11), (3, 14, 30, 11))),
    fichiers.eleve("Dupont", "Hugo", "CE2", resultats(
        (1, 8, 6, 10), (1, 11, 20, 10), (2, 7, 27, 10), (4, 9, 10, 11))),
    fichiers.eleve("Nguyen", "Sarah", "CE2", resultats(
        (1, 18, 7, 10), (3, 16, 21, 10), (4, 15, 28, 10), (2, 17, 12, 11))))
operations = [
    ("Addition", 4527, 386), ("Addition", 68, 25), ("Addition", 1234, 5678),
    ("Soustraction", 905, 278), ("Soustraction", 7000, 1), ("Soustraction", 84, 39),
    ("Multiplication", 47, 8), ("Multiplication", 324, 56), ("Multiplication", 215, 103),
    ("Division", 1053, 9), ("Division", 8472, 24), ("Division", 96, 4),
]
(banc.prog() / "operations.csv").write_bytes(
    "".join("%s;%d;%d;\r\n" % o for o in operations).encode("cp1252"))
programme = banc.principal()
main()
banc.vivant(programme)
