#!/usr/bin/python3
"""One step of tools/e2e/ecole-comptes, played as one real account of the
computer (the script runs as that account, in its own session and
accessibility bus): arguments SORTIE ETAPE, TRIVOLANDE_DIR names the class
folder where this step must find the files (the program itself is started
without it: it finds its folder by its own rules).

Steps:
  maitresse-classe  the teacher sees the administrator's folder in "A propos",
                    adds three pupils and types an operations list;
  eleves-note       the pupils' account (started with /C /S /M:1): a pupil
                    identifies himself and gets a mark on the addition board;
  maitresse-notes   the teacher reads that mark in the result card and the
                    statistics, then moves the class to another folder in the
                    Properties window (the class copied);
  suivre            an account started after the administrator changed the
                    default: "A propos" shows where the class is now and why.
"""
import os
import pathlib
import struct
import sys
import time

from session_rejeu import cliquer, echec, menu, objets, photo, trouver, xdo

import evaluation_notes as en

SORTIE = pathlib.Path(sys.argv[1])
ETAPE = sys.argv[2]
PROG = pathlib.Path(os.environ["TRIVOLANDE_DIR"])
COMPTE = os.environ.get("USER", "?")
ELEVES = [("Durand", "Hugo"), ("Martin", "Léa"), ("Petit", "Tom")]
T = 19452


def fiches():
    octets = (PROG / "Eleves.dat").read_bytes()
    r = []
    for o in range(0, len(octets) - T + 1, T):
        f = octets[o:o + T]
        nom = f[1:33].decode("cp1252").strip() + " " + f[33:65].decode("cp1252").strip()
        notes = []
        for s in range(769):
            e = f[219 + 25 * s:219 + 25 * (s + 1)]
            if e[0]:
                notes.append((e[0], e[1]))  # module, mark
        r.append((nom, notes))
    return r


def apropos(dossier, origine, nom_photo):
    menu("?", "A propos de ...")
    trouver("Trivolande", "frame")
    vus = en.attendre(lambda: [o.name for o in objets(
        lambda o: (o.name or "").startswith("Dossier de la classe :"))], "le dossier dans A propos")
    attendu = "Dossier de la classe : %s\n(%s)" % (dossier, origine)
    if vus[0] != attendu:
        echec("A propos (%s) : %r au lieu de %r" % (COMPTE, vus[0], attendu))
    print("%s, A propos : %s" % (COMPTE, vus[0].replace("\n", " ")))
    photo(nom_photo)
    en.cliquer_dans("Trivolande", "Fermer", "push button")
    time.sleep(0.8)


def ajouter_eleves():
    for i, (nom, prenom) in enumerate(ELEVES):
        menu("Elèves", "Nouveau")
        trouver("Fiche d'identification ...", "frame")
        for champ, valeur in (("Nom", nom), ("Prénom", prenom), ("Classe", "CE1")):
            en.cliquer_dans("Fiche d'identification ...", champ, "text")
            xdo("key", "ctrl+a")
            en.taper(valeur)
        photo("02-maitresse-fiche-%d" % (i + 1))
        en.cliquer_dans("Fiche d'identification ...", "Ajouter", "push button")
        en.attendre(lambda: len(fiches()) == i + 1, "la fiche de %s %s" % (nom, prenom))
        # "est ajouté avec succès...", then the card closes.
        en.attendre(lambda: objets(lambda o: "ajouté avec succès" in (o.name or "")),
                    "le message de l'ajout")
        en.bouton_oui_ok()
        fin = time.time() + 5
        while time.time() < fin and objets(
                lambda o: o.name == "Fiche d'identification ..." and o.getRoleName() == "frame"):
            time.sleep(0.3)
        time.sleep(0.5)
    if objets(lambda o: o.name == "Fiche d'identification ..." and o.getRoleName() == "frame"):
        en.cliquer_dans("Fiche d'identification ...", "Annuler", "push button")
    noms = [n for n, _ in fiches()]
    if noms != ["%s %s" % e for e in ELEVES]:
        echec("Eleves.dat : %s" % noms)
    print("trois élèves ajoutés : %s" % ", ".join(noms))


def note_eleve():
    # The identification window of /C: the first pupil, as the list offers it.
    trouver("Identification ...", "frame", delai=15)
    time.sleep(1)
    photo("04-eleves-identification")
    cliquer("Ok", "push button")
    fin = time.time() + 10
    while objets(lambda o: o.name == "Identification ...") and time.time() < fin:
        time.sleep(0.3)
    trouver("Addition", "frame", delai=10)
    if not en.legende().endswith("- [Durand Hugo]"):
        echec("pas d'évaluation de Durand Hugo : " + en.legende())
    for n in range(5):
        a, b = en.resoudre_planche("Addition")
        print("Durand Hugo : addition %d + %d" % (a, b))
        if n < 4:
            en.cliquer_dans("Addition", "Nouveau", "push button")
            time.sleep(1.2)
    note = en.attendre(lambda: "Ta note est" in en.message_planche() and en.message_planche(),
                       "la note")
    photo("05-eleves-note")
    if note != "Ta note est 20/20":
        echec("note : " + note)
    en.attendre(lambda: fiches()[0][1] == [(1, 20)], "la note dans Eleves.dat")
    print("Durand Hugo : %s, écrite dans %s" % (note, PROG / "Eleves.dat"))
    en.cliquer_dans("Addition", "Quitter", "push button")
    time.sleep(1)


def changer_dossier(nouveau):
    menu("Fichier", "Propriétés du démarrage")
    trouver("Propriétés ...", "frame")
    cliquer("Dossier de la classe", "page tab")
    time.sleep(0.8)
    origine = en.dans("Propriétés ...", "Choisi par l'administrateur.", "label")
    if origine is None:
        echec("l'onglet ne dit pas « Choisi par l'administrateur. »")
    photo("08-maitresse-proprietes")
    en.cliquer_dans("Propriétés ...", "Changer de dossier", "push button")
    trouver("Dossier de la classe...", "dialog", delai=8)
    time.sleep(1)
    xdo("key", "ctrl+a")
    en.taper(str(nouveau))
    time.sleep(0.3)
    photo("09-maitresse-choix-dossier")
    xdo("key", "Return")
    en.attendre(lambda: objets(lambda o: o.name == "Copier la classe" and
                               o.getRoleName() == "push button"), "la question de la copie")
    photo("10-maitresse-copier")
    cliquer("Copier la classe", "push button")
    info = en.attendre(lambda: [o.name for o in objets(
        lambda o: "La classe a été copiée" in (o.name or ""))], "la copie")[0]
    print(info)
    photo("11-maitresse-copiee")
    en.bouton_oui_ok()
    time.sleep(0.8)
    en.dans("Propriétés ...", "Choisi dans les propriétés de ce compte.", "label")
    en.dans("Propriétés ...", str(nouveau), "label")
    photo("12-maitresse-nouveau-dossier")
    en.cliquer_dans("Propriétés ...", "Fermer", "push button")
    time.sleep(1)
    en.bouton_oui_ok() if objets(lambda o: o.name == "Propriétés..." and
                                 o.getRoleName() in ("dialog", "alert")) else None
    for rel in ("Eleves.dat", "operations.csv", "Geometrie.exs"):
        if (PROG / rel).read_bytes() != (nouveau / rel).read_bytes():
            echec("%s n'a pas été copié tel quel" % rel)


def main():
    en.SORTIE = SORTIE
    en.PROG = PROG
    if ETAPE == "maitresse-classe":
        apropos(PROG, "choisi par l'administrateur", "01-maitresse-apropos")
        ajouter_eleves()
        en.saisir_liste()
        en.cliquer_dans(en.EDITEUR, "Quitter", "push button") if objets(
            lambda o: o.name == "Quitter" and o.getRoleName() == "push button") else None
    elif ETAPE == "eleves-note":
        note_eleve()
    elif ETAPE == "maitresse-notes":
        en.carte({"Durand Hugo": {"Addition": 20}})
        en.statistiques({"Durand Hugo": {"Addition": 20}})
        changer_dossier(pathlib.Path(os.environ["NOUVEAU_DOSSIER"]))
        apropos(os.environ["NOUVEAU_DOSSIER"], "choisi dans les propriétés de ce compte",
                "13-maitresse-apropos-nouveau")
    elif ETAPE == "suivre":
        apropos(PROG, os.environ["ORIGINE"], "%s-apropos-suivi" % os.environ["NUMERO"])
        noms = [n for n, _ in fiches()]
        if noms != ["%s %s" % e for e in ELEVES]:
            echec("la classe suivie n'a pas les trois élèves : %s" % noms)
        if fiches()[0][1] != [(1, 20)]:
            echec("la note de Durand Hugo n'a pas suivi : %s" % fiches()[0][1])
    else:
        echec("étape inconnue " + ETAPE)
    print("%s : étape %s réussie" % (COMPTE, ETAPE))


main()
