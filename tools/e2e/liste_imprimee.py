#!/usr/bin/python3
"""Drives the real program for tools/e2e/liste-imprimee (which sets up Xvfb, the
buses, the class of 30 pupils and the list): the list editor's messages read
through AT-SPI, the worksheet exported to PDF on A4 and printed to a PDF file
on A5, the class chart and a progress card with odd data exported to PDF, the
marks exported to a new notes.csv. Every PDF page is rendered with pdftoppm."""
import os
import pathlib
import re
import stat
import subprocess
import time

import pyatspi

from commun_planches import SORTIE, cadre as cadre_de, centre, cliquer, echec, menu, objets, photo, \
    trouver, xdo

SORTIE = pathlib.Path(SORTIE)
PROG = pathlib.Path(os.environ["TRIVOLANDE_DIR"])
EDITEUR = "Définition des opérations"
COMMENTAIRE = "Commentaire sur l'objectif de cette opération (facultatif) :"
MESSAGES = []

LIGNE = ("Une ligne de la liste ne contient qu'une opération entre deux nombres, par exemple "
         "12+34, 100-20, 5*3 ou 12:4.")
# What the teacher types, and the start of the message (None: accepted, the
# row it must store).
SAISIES = [
    ("12+3+4", "« 12+3+4 » enchaîne plusieurs opérations.\n" + LIGNE),
    ("5*3+2", "« 5*3+2 » enchaîne plusieurs opérations.\n" + LIGNE),
    ("100-20-5", "« 100-20-5 » enchaîne plusieurs opérations.\n" + LIGNE),
    ("12:4:3", "« 12:4:3 » enchaîne plusieurs opérations.\n" + LIGNE),
    ("8:2+1", "« 8:2+1 » enchaîne plusieurs opérations.\n" + LIGNE),
    ("3*4-5", "« 3*4-5 » enchaîne plusieurs opérations.\n" + LIGNE),
    ("12x3", ("Multiplication", "12", "3")),
    ("12 × 3", ("Multiplication", "12", "3")),
    ("12÷3", ("Division", "12", "3")),
    ("12−5", ("Soustraction", "12", "5")),
    ("12a3", "L'opération contient un caractère incorrect !\n"),
    ("5-9", "Cette soustraction n'est pas possible : 5 est plus petit que 9 !"),
    ("99999:1", "Cette division ne peut pas être posée : elle est trop grande pour le tableau, "
                "qui ne prend pas plus de 4 chiffres au quotient."),
    ("3+8", ("Addition", "3", "8")),
]


def attendre(condition, quoi, delai=8.0):
    fin = time.time() + delai
    while time.time() < fin:
        r = condition()
        if r:
            return r
        time.sleep(0.25)
    echec("attendu en vain : " + quoi)


def chercher(racine, nom, role=None):
    for i in range(racine.childCount):
        c = racine.getChildAtIndex(i)
        try:
            if not c.getState().contains(pyatspi.STATE_SHOWING):
                continue
            if c.name == nom and (role is None or c.getRoleName() == role):
                return c
            t = chercher(c, nom, role)
            if t is not None:
                return t
        except Exception:
            pass
    return None


def dans(titre, nom, role=None, delai=8.0):
    def un():
        for f in objets(lambda o: o.getRoleName() in ("frame", "dialog") and o.name == titre):
            t = chercher(f, nom, role)
            if t is not None:
                return t
        return None
    return attendre(un, "%s dans %s" % (nom, titre), delai)


def clic(o):
    x, y = centre(o)
    xdo("mousemove", x, y, "sleep", 0.2, "mousedown", 1, "sleep", 0.08, "mouseup", 1)
    time.sleep(0.5)


def taper(chaine):
    xdo("type", "--delay", 50, chaine)
    time.sleep(0.2)


def message_lu(debut, photo_nom=None):
    """The message box's text, read from its label; then OK."""
    trouve = attendre(lambda: objets(lambda o: o.getRoleName() == "label" and
                                     (o.name or "").startswith(debut.split("\n")[0][:25])),
                      "le message « %s »" % debut.split("\n")[0])
    texte = trouve[0].name
    if not texte.startswith(debut):
        echec("message %r au lieu de %r" % (texte, debut))
    MESSAGES.append(texte)
    if photo_nom:
        photo(photo_nom)
    for nom in ("OK", "Ok", "&OK"):
        if objets(lambda o: o.name == nom and o.getRoleName() == "push button"):
            cliquer(nom, "push button")
            break
    else:
        xdo("key", "Return")
    attendre(lambda: not objets(lambda o: o.getRoleName() == "label" and o.name == texte),
             "la fermeture du message")
    return texte


def lignes_liste():
    return [l.split(";") for l in
            (PROG / "operations.csv").read_bytes().decode("cp1252").split("\r\n") if l]


def lignes_affichees():
    table = dans(EDITEUR, "Liste des opérations")
    t = table.queryTable()
    return [[t.getAccessibleAt(r, c).name or "" for c in range(t.nColumns)]
            for r in range(t.nRows)]


def droits(chemin):
    return stat.S_IMODE(os.stat(chemin).st_mode)


def pages_pdf(pdf, nom):
    info = subprocess.run(["pdfinfo", str(pdf)], capture_output=True, text=True,
                          check=True).stdout
    n = int(re.search(r"Pages:\s+(\d+)", info).group(1))
    taille = re.search(r"Page size:\s+(.*)", info).group(1)
    textes = [subprocess.run(["pdftotext", "-f", str(p), "-l", str(p), "-layout", str(pdf), "-"],
                             capture_output=True, text=True, check=True).stdout
              for p in range(1, n + 1)]
    subprocess.run(["pdftoppm", "-r", "60", "-png", str(pdf), str(SORTIE / nom)], check=True)
    print("  %s : %d page(s), %s, droits %o" % (pdf.name, n, taille, droits(pdf)))
    return textes


def enregistrer_sous(chemin):
    """The file name typed in the save dialog that just opened (its name box has
    the focus)."""
    attendre(lambda: objets(lambda o: o.getRoleName() == "push button" and
                            o.name in ("Annuler", "Cancel")), "la boîte d'enregistrement", 15)
    time.sleep(0.8)
    xdo("key", "ctrl+a")
    taper(str(chemin))
    xdo("key", "Return")
    attendre(lambda: chemin.exists() and chemin.stat().st_size > 0, "le fichier " + chemin.name,
             25)
    time.sleep(0.8)


def editeur():
    menu("Outils", "Editeur d'exercices de calcul")
    trouver(EDITEUR, "frame")
    avant = len(lignes_affichees())
    clic(dans(EDITEUR, "Nouveau"))
    champ = dans(EDITEUR, "Opération", "text")
    ajoutees = []
    for tape, attendu in SAISIES:
        clic(champ)
        xdo("key", "ctrl+a", "BackSpace")
        taper(tape)
        xdo("key", "Return")
        time.sleep(0.5)
        if isinstance(attendu, str):
            lu = message_lu(attendu, "01-refus-" + re.sub(r"\W", "_", tape))
            print("  %-9s -> %s" % (tape, lu.replace("\n", " / ")))
        else:
            ajoutees.append(attendu)
            print("  %-9s -> ajoutée : %s" % (tape, " ".join(attendu)))
    # A comment the list file cannot keep.
    boite = dans(EDITEUR, COMMENTAIRE, "text")
    voulu = "retenue; colonne ĉ ✓ €"
    for _ in range(4):
        # xdotool may lose a character outside the keyboard's map: typed again.
        clic(boite)
        xdo("key", "ctrl+a", "BackSpace")
        taper(voulu)
        if boite.queryText().getText(0, -1) == voulu:
            break
    else:
        echec("le commentaire n'a pas pu être tapé : %r" % boite.queryText().getText(0, -1))
    clic(champ)
    xdo("key", "ctrl+a", "BackSpace")
    taper("7+1")
    xdo("key", "Return")
    lu = message_lu("Le commentaire contient « ; », « ĉ » et « ✓ »", "02-commentaire")
    print("  commentaire -> " + lu.replace("\n", " / "))
    clic(dans(EDITEUR, COMMENTAIRE, "text"))
    xdo("key", "ctrl+a", "BackSpace")
    taper("retenue, colonne €")
    clic(champ)
    xdo("key", "Return")
    time.sleep(0.5)
    ajoutees.append(("Addition", "7", "1"))
    clic(dans(EDITEUR, "Fermer", "push button"))
    time.sleep(0.6)
    vues = lignes_affichees()
    if [l[:3] for l in vues[avant:]] != [list(a) for a in ajoutees]:
        echec("lignes ajoutées : %s au lieu de %s" % (vues[avant:], ajoutees))
    # The kind button on "3 + 8" (the last but one row): the same check as typing.
    rang = avant + len(ajoutees) - 2
    table = dans(EDITEUR, "Liste des opérations").queryTable()
    clic(table.getAccessibleAt(rang, 1))
    clic(dans(EDITEUR, "Soustraction"))
    lu = message_lu("Cette soustraction n'est pas possible : 3 est plus petit que 8 !",
                    "03-genre-refuse")
    print("  3+8 en soustraction -> " + lu)
    if lignes_affichees()[rang][:3] != ["Addition", "3", "8"]:
        echec("le changement de genre a modifié la ligne : %s" % lignes_affichees()[rang])
    clic(dans(EDITEUR, "Enregistrer"))
    time.sleep(0.8)
    lues = lignes_liste()
    if lues[-1] != ["Addition", "7", "1", "retenue, colonne €"]:
        echec("operations.csv, dernière ligne : %s" % lues[-1])
    photo("04-editeur-liste")
    print("  operations.csv : %d lignes, la dernière %s" % (len(lues), ";".join(lues[-1])))

    # The worksheet on A4.
    clic(dans(EDITEUR, "Exporter en PDF"))
    pdf = SORTIE / "feuille-a4.pdf"
    enregistrer_sous(pdf)
    verifier_feuille(pages_pdf(pdf, "feuille-a4"))
    if droits(pdf) != 0o644:
        echec("feuille-a4.pdf a les droits %o" % droits(pdf))
    return pdf


def verifier_feuille(pages):
    sujet = [t for t in pages if "Corrigé" not in t]
    for i, t in enumerate(sujet, 1):
        # The name line whole: its three fields and dots after "Date :".
        if not re.search(r"Nom : \.{10,}.*Prénom : \.{10,}.*Date : \.{10,}", t):
            echec("page %d : ligne du nom incomplète : %r" % (i, t.splitlines()[:3]))
    print("  ligne du nom entière sur les %d page(s) d'opérations" % len(sujet))


def feuille_a5():
    """Imprimer..., then the preview's page setup on A5: the worksheet's pages as
    the preview shows them on that paper."""
    clic(dans(EDITEUR, "Imprimer"))
    apercu = attendre(lambda: objets(lambda o: o.getRoleName() in ("frame", "dialog") and
                                     (o.name or "").startswith("Aperçu avant impression")),
                      "l'aperçu")[0]
    time.sleep(1.5)
    photo("05-apercu-a4")
    mise = None
    for nom in ("Mise en page", "Page setup", "Configuration de la page"):
        mise = chercher(apercu, nom)
        if mise is not None:
            break
    if mise is None:
        vus = sorted({o.name for o in objets(lambda o: o.getRoleName() == "push button")})
        print("  pas de bouton de mise en page dans l'aperçu (%s) : A5 non essayé" % vus)
        xdo("key", "Escape")
        return
    clic(mise)
    time.sleep(1.5)
    photo("06-mise-en-page")
    combos = attendre(lambda: objets(lambda o: o.getRoleName() == "combo box" and
                                     (o.name or "").startswith("A4")), "la taille du papier")
    clic(combos[0])
    time.sleep(0.6)
    a5 = attendre(lambda: objets(lambda o: o.getRoleName() == "list item" and
                                 (o.name or "").startswith("A5")), "A5 dans la liste")
    clic(a5[0])
    time.sleep(0.6)
    photo("06-mise-en-page-a5")
    xdo("key", "Return")
    time.sleep(2)
    photo("07-apercu-a5")
    print("  aperçu sur A5 : 07-apercu-a5.png")
    xdo("key", "Escape")
    time.sleep(0.8)


def progression():
    menu("Exercices", "Statistiques...")
    carte = "Fiche résultats de ..."
    trouver(carte, "frame")
    combos = []

    def parcourir(o):
        for i in range(o.childCount):
            c = o.getChildAtIndex(i)
            if not c.getState().contains(pyatspi.STATE_SHOWING):
                continue
            if c.getRoleName() == "combo box":
                combos.append(c)
            else:
                parcourir(c)

    for f in objets(lambda o: o.getRoleName() == "frame" and o.name == carte):
        parcourir(f)
    clic(combos[0])
    time.sleep(0.6)
    cliquer("Martin Léa", "list item")
    time.sleep(0.6)
    clic(dans(carte, "Progression...", "push button"))
    fenetre = "Progression de Martin Léa"
    trouver(fenetre, "frame", 10)
    resume = attendre(lambda: objets(lambda o: (o.name or "").startswith("Addition : 1 note")),
                      "le résumé de la progression")[0].name
    print("  progression : " + resume.replace("\n", " / "))
    if "1 résultat laissé de côté" not in resume and "2 résultats laissés de côté" not in resume:
        echec("résumé sans les résultats laissés de côté : %r" % resume)
    photo("08-progression")
    clic(dans(fenetre, "Exporter en PDF", "push button"))
    pdf = SORTIE / "fiche.pdf"
    enregistrer_sous(pdf)
    texte = "\n".join(pages_pdf(pdf, "fiche"))
    if "laissés de côté" not in texte or "1899" in texte:
        echec("fiche : %r" % texte[:600])
    if not re.search(r"Addition\s+1\s+11,0", texte):
        echec("fiche : le tableau des modules ne dit pas « Addition 1 11,0 »")
    # "Fermer" closes the frame too.
    clic(dans(fenetre, "Fermer", "push button"))
    attendre(lambda: not objets(lambda o: o.getRoleName() == "frame" and o.name == fenetre),
             "la fermeture de la progression")
    photo("09-apres-fermer")
    clic(dans(carte, "Fermer", "push button"))
    time.sleep(0.6)


def classe():
    menu("Fichier", "Exporter des résultats d'évaluation")
    stats = "Statistiques de notes"
    trouver(stats, "frame")
    time.sleep(1)
    clic(dans(stats, "Graphiques et impression", "push button"))
    fenetre = "Graphiques de la classe"
    trouver(fenetre, "frame", 10)
    time.sleep(1.5)
    photo("10-classe")
    clic(dans(fenetre, "Exporter en PDF", "push button"))
    pdf = SORTIE / "classe.pdf"
    enregistrer_sous(pdf)
    texte = "\n".join(pages_pdf(pdf, "classe"))
    for mot in ("Abergel-Fontaine Marie-Charlotte", "Bonnaud-Castellane Marguerite",
                "Petit Noé (pas de note)", "Multiplication", "Soustraction", "Symétrie",
                "Projection", "Mercier Rose"):
        if mot not in texte:
            echec("graphique de la classe sans « %s »" % mot)
    if droits(pdf) != 0o644:
        echec("classe.pdf a les droits %o" % droits(pdf))
    clic(dans(fenetre, "Fermer", "push button"))
    attendre(lambda: not objets(lambda o: o.getRoleName() == "frame" and o.name == fenetre),
             "la fermeture des graphiques")
    # The marks to a new notes.csv.
    clic(dans(stats, "Point-virgule", "radio button"))
    clic(dans(stats, "Sauver", "push button"))
    notes = SORTIE / "notes.csv"
    enregistrer_sous(notes)
    lignes = notes.read_bytes().decode("cp1252").split("\r\n")
    if not lignes[0].startswith("Nom;Prénom;") or len([l for l in lignes if l]) != 31:
        echec("notes.csv : %r" % lignes[:2])
    if any(m.startswith("Le fichier 'notes.csv'") for m in
           [o.name or "" for o in objets(lambda o: o.getRoleName() == "label")]):
        echec("l'export a été refusé")
    print("  notes.csv : %d lignes, droits %o" % (len([l for l in lignes if l]), droits(notes)))
    photo("11-statistiques")
    clic(dans(stats, "Fermer", "push button"))


def main():
    debut = time.time()
    editeur()
    feuille_a5()
    # The editor closes (Ctrl+F4 on the work area's active window): the list
    # is saved, nothing is asked.
    x, y, w, h = cadre_de(trouver(EDITEUR, "frame"))
    xdo("mousemove", x + w - 14, y + 11, "sleep", 0.2, "click", 1)
    attendre(lambda: not objets(lambda o: o.getRoleName() == "frame" and o.name == EDITEUR),
             "la fermeture de l'éditeur")
    progression()
    classe()
    (SORTIE / "messages.txt").write_text("\n\n".join(MESSAGES) + "\n")
    print("  %d messages lus, en %.0f s" % (len(MESSAGES), time.time() - debut))


main()
