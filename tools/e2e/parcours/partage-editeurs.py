"""Two copies of the program on one shared program folder, as two classroom
computers would, each as its own user (see poste-partage): the series editor
open on both while each changes the series, and the evaluation dialog open on
one while the other deletes the pupil it picked.

1. Computer A opens "Evaluation ..." and picks Durand Hugo; computer B deletes
   him from the pupil card. Within the file check's two seconds, A's list no
   longer shows him, nobody is picked and "Ok" is off; another pupil picked
   turns it on again.
2. A opens "carre.sym" in the figure editor and names it "carre"; another
   computer writes that file meanwhile; A's save asks whose figure to keep and
   A keeps its own.
3. Both open the series editor on Geometrie.exs ("Un", "Deux", "Trois",
   "Quatre"), showing figure 1. A deletes it; B, still showing "Un", then sets
   it to "Projection":
   B is asked whose series to keep and keeps its own. A then deletes a figure
   and is asked in turn: it keeps B's. A deletes figure 1 again; B sets its
   figure 1 back to "Symétrie" and saves its series under another name,
   "MaSerie.exs". The series files' bytes are checked after each answer.
"""
import os
import time

from pilote import banc, fichiers, ui
from pilote.evaluation import bouton_oui_ok, choisir, menu_eval
from pilote.ui import (actif, attendre, cliquer, cliquer_objet, dans, echec, listes, menu, objets,
                       photo, statut, trouver, xdo)

PROG = banc.prog()
PID = {}
ED = "Gestion des exercices"
FIG = "Création de figure..."


def poste(nom):
    ui.poste(PID[nom])


def serie(nom="Geometrie.exs"):
    return [(d, genre) for d, _, _, genre in fichiers.figures(PROG / nom)]


def egal(trouve, attendu, quoi):
    if trouve != attendu:
        echec("%s : %r au lieu de %r" % (quoi, trouve, attendu))
    print("  %s : %r" % (quoi, trouve))


def question(objet, nom="Geometrie.exs"):
    """The question whose series to keep, its text checked; its buttons."""
    boutons = attendre(lambda: objets(lambda o: o.getRoleName() == "push button" and
                                         o.name == "Garder ma " + objet), "la question")
    texte = [o.name for o in objets(lambda o: o.getRoleName() == "label" and
                                    (o.name or "").startswith("La " + objet))]
    egal(texte, ["La %s « %s » a été modifiée sur un autre poste depuis que vous "
                 "l'avez ouverte.\nQuelle %s voulez-vous garder ?" % (objet, nom, objet)],
         "texte de la question")
    for nom in ("Garder celle de l'autre poste", "Enregistrer la mienne sous un autre nom..."):
        if not objets(lambda o: o.getRoleName() == "push button" and o.name == nom):
            echec("pas de bouton « %s »" % nom)
    return boutons[0]


def genre(nom):
    """The kind list of the series editor set to `nom`."""
    combos = listes(ED)
    if not combos:
        echec("pas de liste des genres dans l'éditeur")
    cliquer_objet(combos[0])
    cliquer(nom, "list item")


def supprimer():
    cliquer_objet(dans(ED, "Supprimer"))
    bouton_oui_ok()
    time.sleep(1)


def evaluation():
    print("Évaluation : l'élève choisi supprimé sur l'autre poste")
    poste("A")
    menu_eval()
    choisir("Evaluation ...", 0, "Durand Hugo")
    ok = dans("Evaluation ...", "Ok", "push button")
    if not actif(ok):
        echec("« Ok » indisponible avec un élève choisi")
    photo("1-a-evaluation-durand")
    poste("B")
    menu("Elèves", "Supprimer")
    trouver("Fiche d'identification ...", "frame")
    time.sleep(0.8)
    ui.cliquer_dans("Fiche d'identification ...", "Supprimer", "push button")
    time.sleep(0.8)
    bouton_oui_ok()
    time.sleep(1)
    poste("A")
    attendre(lambda: listes("Evaluation ...")[0].name != "Durand Hugo", "la liste relue")
    combo = listes("Evaluation ...")[0]
    # An empty list shows its accessible name.
    egal(combo.name or "Nom", "Nom", "élève choisi après la suppression")
    noms = [combo.getChildAtIndex(0).getChildAtIndex(i).name
            for i in range(combo.getChildAtIndex(0).childCount)] if combo.childCount else []
    print("  liste :", noms)
    if "Durand Hugo" in noms:
        echec("Durand Hugo reste dans la liste")
    if actif(dans("Evaluation ...", "Ok", "push button")):
        echec("« Ok » reste disponible sans élève")
    egal(statut(), "L'élève 'Durand Hugo' n'est plus dans le fichier 'Eleves.dat' : "
         "choisissez un autre élève.", "message")
    photo("2-a-evaluation-eleve-parti")
    choisir("Evaluation ...", 0, "Petit Tom")
    if not actif(dans("Evaluation ...", "Ok", "push button")):
        echec("« Ok » indisponible avec un autre élève choisi")
    ui.cliquer_dans("Evaluation ...", "Annuler", "push button")


def figure():
    print("Éditeur de figures : le fichier ouvert écrit par un autre poste")
    poste("A")
    menu("Outils", "Editeur de figures")
    cliquer_objet(dans(FIG, "Ouvrir"))
    time.sleep(1.5)
    xdo("type", "--delay", 60, "carre.sym")
    xdo("key", "Return")
    time.sleep(1.5)
    nom = dans(FIG, "NomDessin")
    egal(nom.queryText().getText(0, -1), "Carré", "figure ouverte")
    cliquer_objet(nom)
    xdo("key", "ctrl+a")
    xdo("type", "--delay", 60, "carre")
    time.sleep(0.5)
    depart = (PROG / "carre.sym").read_bytes()
    # Another computer's figure, of three strokes.
    leur = bytearray(depart)
    leur[2:4] = (4).to_bytes(2, "little")
    leur[4:64] = "Triangle".encode("cp1252").ljust(60, b" ")
    (PROG / "carre.sym").write_bytes(bytes(leur))
    cliquer_objet(dans(FIG, "Sauvegarder"))
    bouton = question("figure", "carre.sym")
    photo("3-a-question-figure")
    cliquer_objet(bouton)
    time.sleep(1)
    apres = (PROG / "carre.sym").read_bytes()
    attendu = bytearray(depart)
    attendu[4:64] = b"carre".ljust(60, b" ")
    egal(apres == bytes(attendu), True, "carre.sym : la figure de A, nommée carre, octet pour octet")
    cliquer_objet(dans(FIG, "Fermer"))


def series():
    print("Éditeur de séries sur les deux postes")
    depart = (PROG / "Geometrie.exs").read_bytes()
    for p in ("A", "B"):
        poste(p)
        menu("Outils", "Editeur d'exercices de géométrie")
        dans(ED, "Charger")
        time.sleep(1)
    # B shows the preview and its kind list, A the library and its buttons.
    poste("B")
    cliquer_objet(dans(ED, "Propriété"))
    poste("A")
    cliquer_objet(dans(ED, "Charger"))
    time.sleep(1)
    photo("4-deux-editeurs")

    print("A supprime la figure 1 ; B choisit « Projection » et garde sa série")
    supprimer()
    egal(serie(), [("Deux", 5), ("Trois", 5), ("Quatre", 5)], "série après A")
    poste("B")
    genre("Projection")
    bouton = question("série")
    photo("5-b-question-serie")
    cliquer_objet(bouton)
    time.sleep(1)
    attendu = bytearray(depart)
    attendu[64] = 6
    egal((PROG / "Geometrie.exs").read_bytes() == bytes(attendu), True,
         "la série de B, figure 1 en projection, octet pour octet")
    photo("6-b-sa-serie-gardee")

    print("A supprime une figure ; A garde la série de l'autre poste")
    poste("A")
    supprimer()
    question("série")
    photo("7-a-question-serie")
    cliquer("Garder celle de l'autre poste", "push button")
    time.sleep(1)
    egal((PROG / "Geometrie.exs").read_bytes() == bytes(attendu), True,
         "la série de B gardée, octet pour octet")
    egal(statut(), "La série de l'autre poste est gardée : votre modification n'a pas été "
         "faite.", "message de A")
    photo("8-a-serie-de-b-montree")

    print("A supprime la figure 1 ; B remet « Symétrie » et enregistre la sienne ailleurs")
    supprimer()
    egal(serie(), [("Deux", 5), ("Trois", 5), ("Quatre", 5)], "série après A")
    if statut().startswith("La série de l'autre poste"):
        echec("le message de la modification abandonnée reste après une modification faite")
    apres_a = (PROG / "Geometrie.exs").read_bytes()
    poste("B")
    genre("Symétrie")
    question("série")
    cliquer("Enregistrer la mienne sous un autre nom...", "push button")
    time.sleep(1.5)
    photo("9-b-enregistrer-sous")
    xdo("type", "--delay", 60, "MaSerie")
    xdo("key", "Return")
    time.sleep(1.5)
    egal((PROG / "Geometrie.exs").read_bytes() == apres_a, True,
         "la série de A intacte, octet pour octet")
    egal((PROG / "MaSerie.exs").read_bytes() == depart, True,
         "MaSerie.exs : la série de B, figure 1 en symétrie, octet pour octet")
    fichier = dans(ED, "Fichier")
    egal(fichier.queryText().getText(0, -1), "MaSerie.exs", "série de l'éditeur de B")
    photo("10-b-sa-serie-ailleurs")


def main():
    evaluation()
    figure()
    series()
    print("scènes jouées")


os.environ["TRIVOLANDE_PAROLE"] = "0"
fichiers.ecrire_eleves(("Durand", "Hugo"), ("Martin", "Léa"), ("Petit", "Tom"))


def figure_en_ligne(desc, c, r, traits):
    """A symmetry figure of `traits` horizontal strokes from grid point (c, r)."""
    segs = [(c * 200, r * 200, c * 200, r * 200)]
    segs += [((c + k) * 200, r * 200, (c + k + 1) * 200, r * 200) for k in range(traits)]
    return fichiers.figure(desc, segs, genre=5)


(PROG / "carre.sym").write_bytes(figure_en_ligne("Carré", 2, 2, 4))
(PROG / "Geometrie.exs").write_bytes(
    figure_en_ligne("Un", 2, 2, 3) + figure_en_ligne("Deux", 3, 4, 2)
    + figure_en_ligne("Trois", 4, 6, 4) + figure_en_ligne("Quatre", 2, 8, 5))
postes = {nom: banc.utilisateur(nom) for nom in ("poste1", "poste2")}
a = banc.principal(env=postes["poste1"], nom="poste1", x=0, largeur=636)
b = banc.principal(env=postes["poste2"], nom="poste2", x=642, largeur=636)
PID.update(A=a.pid, B=b.pid)
main()
banc.vivant(a, "le programme du poste 1")
banc.vivant(b, "le programme du poste 2")
