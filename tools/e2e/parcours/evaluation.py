"""The teacher's evaluation workflow, on a class of three pupils. Every
window is opened from the menus, every tile is
dragged with the mouse, and every mark is read back where the teacher reads it:
the result card, the marks statistics and the export file.
"""
import os
import time

import pyatspi

from pilote import banc, fichiers
from pilote.evaluation import (bouton_oui_ok, choisir, commencer, legende, message_planche,
                               resoudre_planche)
from pilote.planches import depots_arithmetique
from pilote.ui import (actif, attendre, chercher, cliquer_dans, dans, echec, menu, objets, photo,
                       taper, texte, trouver, xdo)

SORTIE = banc.sortie()
PROG = banc.prog()

# The list the teacher types: five operations of three kinds.
LISTE = [("Addition", 12, 7), ("Soustraction", 9, 4), ("Division", 84, 7),
         ("Addition", 25, 38), ("Soustraction", 58, 23)]
SYMBOLE = {"Addition": "+", "Soustraction": "-", "Division": ":"}
COMMENTAIRE = "retenue"  # the comment of 25+38


EDITEUR = "Définition des opérations"
COMMENTAIRE_BOITE = "Commentaire sur l'objectif de cette opération (facultatif) :"


def editeur():
    menu("Outils", "Editeur d'exercices de calcul")
    trouver(EDITEUR, "frame")


def saisir_liste():
    editeur()
    # The comment box belongs to the edit panel: hidden while the list shows.
    if chercher(trouver(EDITEUR, "frame"), COMMENTAIRE_BOITE, "text") is not None:
        echec("la boîte du commentaire s'affiche avec la liste")
    cliquer_dans(EDITEUR, "Nouveau")
    dans(EDITEUR, "Opération", "text")
    dans(EDITEUR, COMMENTAIRE_BOITE, "text")
    refus_vu = False
    for i, (genre, a, b) in enumerate(LISTE):
        if i == 2:
            # A subtraction below zero is refused with its message.
            cliquer_dans(EDITEUR, "Opération", "text")
            taper("3-8")
            xdo("key", "Return")
            message = attendre(lambda: objets(
                lambda o: "soustraction n'est pas possible" in (o.name or "")), "le refus de 3-8")
            photo("02-editeur-refus")
            print("refus : " + message[0].name.replace("\n", " "))
            bouton_oui_ok()
            xdo("key", "ctrl+a")
            refus_vu = True
        if i == 3:
            cliquer_dans(EDITEUR, COMMENTAIRE_BOITE, "text")
            taper(COMMENTAIRE)
        cliquer_dans(EDITEUR, "Opération", "text")
        xdo("key", "ctrl+a")
        taper("%d%s%d" % (a, SYMBOLE[genre], b))
        xdo("key", "Return")
        time.sleep(0.5)
        if i == 3:
            cliquer_dans(EDITEUR, COMMENTAIRE_BOITE, "text")
            xdo("key", "ctrl+a", "BackSpace")
    if not refus_vu:
        echec("le refus n'a pas été vu")
    photo("01-editeur-saisie")
    cliquer_dans(EDITEUR, "Fermer", "push button")
    # The comment box goes with the panel.
    if chercher(trouver(EDITEUR, "frame"), COMMENTAIRE_BOITE, "text") is not None:
        echec("la boîte du commentaire reste affichée avec la liste")
    cliquer_dans(EDITEUR, "Enregistrer")
    time.sleep(0.5)
    photo("03-editeur-liste")
    attendu = "".join("%s;%d;%d;%s\r\n" % (g, a, b, COMMENTAIRE if i == 3 else "")
                      for i, (g, a, b) in enumerate(LISTE))
    lu = (PROG / "operations.csv").read_bytes().decode("cp1252")
    if lu != attendu:
        echec("operations.csv : %r au lieu de %r" % (lu, attendu))
    print("liste enregistrée : %d opérations" % len(LISTE))


def reduire_liste(garder):
    """The teacher deletes rows until `garder` rows are left, then saves."""
    editeur()
    while True:
        lignes = (PROG / "operations.csv").read_bytes().decode("cp1252").splitlines()
        cadre = trouver(EDITEUR, "frame")
        cellules = []

        def parcourir(o):
            for i in range(o.childCount):
                c = o.getChildAtIndex(i)
                if c.name in ("Division", "Soustraction", "Addition") and c.getRoleName() in (
                        "table cell", "tree item", "list item"):
                    cellules.append(c)
                parcourir(c)

        parcourir(cadre)
        if len(cellules) <= garder:
            break
        x, y, w, h = cellules[-1].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        xdo("mousemove", x + w // 2, y + h // 2, "click", 1)
        time.sleep(0.4)
        cliquer_dans(EDITEUR, "Couper")
        attendre(lambda: objets(lambda o: "supprimer cette opération" in (o.name or "")),
                 "la question de suppression")
        bouton_oui_ok()
        time.sleep(0.5)
    cliquer_dans(EDITEUR, "Enregistrer")
    time.sleep(0.5)
    lignes = (PROG / "operations.csv").read_bytes().decode("cp1252").splitlines()
    if len(lignes) != garder:
        echec("la liste réduite a %d lignes" % len(lignes))
    photo("07-editeur-deux-lignes")
    return [(l.split(";")[0], int(l.split(";")[1]), int(l.split(";")[2])) for l in lignes]


# --- 2. Evaluations ----------------------------------------------------------------


def liste_imposee(eleve, lignes, notes, nom_photo):
    commencer(eleve, "imposes", len(lignes))
    for r, (genre, a, b) in enumerate(lignes):
        posee = resoudre_planche(genre, erreurs=3 if r == 0 else 0)
        if posee != (a, b):
            echec("ligne %d : la planche %s pose %s au lieu de %s" % (r + 1, genre, posee, (a, b)))
        print("%s : %s %d et %d résolue" % (eleve, genre, a, b))
        if r == 0:
            photo("%s-planche-%d" % (nom_photo, r + 1))
        cliquer_dans(genre, "Quitter" if r == len(lignes) - 1 else "Nouveau", "push button")
        time.sleep(1.5)
    trouver("Résultat ...", "frame")
    resume = attendre(lambda: [o.name for o in objets(
        lambda o: "Tu as effectué" in (o.name or ""))], "le résumé")[0]
    print(resume.replace("\n", " | "))
    for genre, note in notes.items():
        if "%s : %d/20" % (genre, note) not in resume:
            echec("le résumé ne donne pas %s : %d/20" % (genre, note))
    photo("%s-resultat" % nom_photo)
    cliquer_dans("Résultat ...", "Ok", "push button")
    time.sleep(1)
    if "- [" in legende():
        echec("l'évaluation continue après « Ok » : " + legende())
    # The pupil is not stuck: he can go on or leave the board.
    dernier = lignes[-1][0]
    if not actif(dans(dernier, "Nouveau", "push button")) or not actif(
            dans(dernier, "Quitter", "push button")):
        echec("la planche n'offre plus ni « Nouveau » ni « Quitter »")
    photo("%s-planche-apres" % nom_photo)
    cliquer_dans(dernier, "Quitter", "push button")
    time.sleep(1)


def exercices_libres(eleve):
    commencer(eleve, "libres")
    menu("Exercices", "Addition")
    for n in range(5):
        a, b = resoudre_planche("Addition")
        print("%s : addition libre %d et %d" % (eleve, a, b))
        if n < 4:
            cliquer_dans("Addition", "Nouveau", "push button")
            time.sleep(1.2)
    note = attendre(lambda: "Ta note est" in message_planche() and message_planche(), "la note")
    print("%s : %s" % (eleve, note))
    photo("11-libres-note")
    if note != "Ta note est 20/20":
        echec("note des exercices libres : " + note)
    cliquer_dans("Addition", "Quitter", "push button")
    time.sleep(1)


# --- 3. Where the teacher reads the marks ---------------------------------------------


def carte(attendus):
    menu("Exercices", "Statistiques...")
    carte = "Fiche résultats de ..."
    trouver(carte, "frame")
    for eleve, notes in attendus.items():
        choisir(carte, 0, eleve)
        for genre, note in notes.items():
            choisir(carte, 1, genre)
            lu = texte(dans(carte, "Note", "text"))
            if lu != str(note):
                echec("fiche de %s, %s : note %r au lieu de %d" % (eleve, genre, lu, note))
            print("fiche %s, %s : %s/20" % (eleve, genre, lu))
        photo("12-fiche-%s" % eleve.split()[0].lower())
    cliquer_dans(carte, "Fermer", "push button")
    time.sleep(0.8)


def grille():
    """The statistics grid, as rows of cell texts."""
    table = dans("Statistiques de notes", "Notes des élèves", "table")
    t = table.queryTable()
    lignes = []
    for r in range(t.nRows):
        lignes.append([t.getAccessibleAt(r, c).name or "" for c in range(t.nColumns)])
    entetes = []
    for c in range(t.nColumns):
        try:
            entetes.append(t.getColumnDescription(c) or "")
        except Exception:
            entetes.append("")
    if "Note" not in entetes and lignes and "Nom" in lignes[0]:
        entetes, lignes = lignes[0], lignes[1:]
    return entetes, lignes


def statistiques(attendus):
    menu("Fichier", "Exporter des résultats d'évaluation")
    trouver("Statistiques de notes", "frame")
    time.sleep(1)
    entetes, lignes = grille()
    photo("13-statistiques")
    for eleve, notes in attendus.items():
        nom = eleve.split()[0]
        ligne = next((l for l in lignes if nom in l), None)
        if ligne is None:
            echec("%s absent de la grille" % eleve)
        vues = [ligne[c] for c, e in enumerate(entetes) if e == "Note" and ligne[c]]
        if sorted(vues) != sorted(str(n) for n in notes.values()):
            echec("grille, %s : notes %s au lieu de %s" % (eleve, vues, list(notes.values())))
        print("grille %s : %s" % (eleve, ", ".join(vues)))
    cliquer_dans("Statistiques de notes", "Point-virgule", "radio button")
    cliquer_dans("Statistiques de notes", "Sauver", "push button")
    time.sleep(1.5)
    fichier = SORTIE / "export.txt"
    taper(str(fichier))
    xdo("key", "Return")
    time.sleep(1.5)
    if not fichier.exists():
        echec("l'export n'a pas été écrit")
    lignes_export = fichier.read_bytes().decode("cp1252").split("\r\n")
    entete = lignes_export[0].split(";")
    for eleve, notes in attendus.items():
        nom = eleve.split()[0]
        ligne = next((l.split(";") for l in lignes_export if l.startswith(nom + ";")), None)
        if ligne is None:
            echec("%s absent de l'export" % eleve)
        vues = [ligne[c] for c, e in enumerate(entete) if e == "Note" and c < len(ligne) and ligne[c]]
        if sorted(vues) != sorted(str(n) for n in notes.values()):
            echec("export, %s : notes %s au lieu de %s" % (eleve, vues, list(notes.values())))
    print("export : %s" % fichier)
    cliquer_dans("Statistiques de notes", "Fermer", "push button")
    time.sleep(0.8)


def addition_tiree(lignes):
    menu("Exercices", "Addition")
    trouver("Addition", "frame")
    time.sleep(0.8)
    a, b, _ = depots_arithmetique("Addition")
    print("Exercices > Addition pose %d et %d" % (a, b))
    if (a, b) in [(x, y) for g, x, y in lignes]:
        echec("la planche pose encore une ligne de la liste : %d et %d" % (a, b))
    photo("14-addition-tiree")
    cliquer_dans("Addition", "Quitter", "push button")


def main():
    saisir_liste()
    liste_imposee("Durand Hugo", LISTE, {"Addition": 18, "Soustraction": 20, "Division": 20},
                  "04-hugo")
    deux = reduire_liste(2)
    liste_imposee("Martin Léa", deux, {"Addition": 16, "Soustraction": 20}, "08-lea")
    exercices_libres("Petit Tom")
    attendus = {"Durand Hugo": {"Addition": 18, "Soustraction": 20, "Division": 20},
                "Martin Léa": {"Addition": 16, "Soustraction": 20},
                "Petit Tom": {"Addition": 20}}
    carte(attendus)
    statistiques(attendus)
    addition_tiree(LISTE)
    print("OK : trois évaluations notées, lues dans la fiche, la grille et l'export")


os.environ["TRIVOLANDE_PAROLE"] = "0"
fichiers.ecrire_eleves(("Durand", "Hugo"), ("Martin", "Léa"), ("Petit", "Tom"))
fichiers.reglages("[D%E9marrage]\nExercice=0\nNiveau=0\nHasard=0\n")
programme = banc.principal(titre="^Trivolande - Ecole")
main()
banc.vivant(programme)
