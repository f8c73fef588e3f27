"""The teacher
starts an evaluation with the imposed list; the pupil solves every operation by
dragging keypad tiles onto the cells; each board is photographed as posed at
the large window and at 640 x 480, and solved. Every cell must lie on the
board, clear of the bubble and of the instruction line.
"""
import os
import time

import pyatspi

from pilote import banc, fichiers
from pilote.planches import operation as depots
from pilote.ui import (cadre, centre, cliquer, dans, echec, enfants, glisser, menu, objets, photo,
                       planche, statut, trouver, xdo)


def planche_ouverte():
    for titre in ("Addition", "Soustraction", "Multiplication", "Division"):
        if objets(lambda o: o.getRoleName() == "frame" and o.name == titre):
            return titre
    return None


def controler(titre, etape):
    """Every cell on the board's frame and clear of the bubble and of the
    instruction line (`Message` and `Texte` by their descriptions)."""
    cadres = objets(lambda o: o.getRoleName() == "frame" and o.name == titre)
    fx, fy, fw, fh = cadre(cadres[0])
    cases = [c for c in enfants(titre) if "(" in (c.name or "")
             and not c.name.startswith("Numero")]
    textes = [c for c in enfants(titre) if c.description in ("Message", "Texte") and c.name]
    for c in cases:
        x, y, w, h = cadre(c)
        if x < fx or y < fy or x + w > fx + fw or y + h > fy + fh:
            echec("%s %s : %s hors de la planche" % (titre, etape, c.name))
        for t in textes:
            tx, ty, tw, th = cadre(t)
            if x < tx + tw and tx < x + w and y < ty + th and ty < y + h:
                echec("%s %s : %s sous « %s »" % (titre, etape, c.name, t.name))
    print("  %s %s : %d cases sur la planche, loin de %d textes"
          % (titre, etape, len(cases), len(textes)))


def taille(largeur, hauteur):
    xdo("windowsize", programme.fenetre, largeur, hauteur)
    time.sleep(1.5)


def main():
    menu("Fichier", "Evaluation ...")
    trouver("Evaluation ...", "frame")
    cliquer("Nom", "combo box")
    cliquer("Durand Hugo", "list item")
    time.sleep(0.5)
    print("statut : " + statut())
    photo("00-evaluation")
    cliquer("Ok", "push button")
    time.sleep(2)
    vues = []
    for numero in range(1, 6):
        titre = planche_ouverte()
        if titre is None:
            echec("aucune planche pour l'opération %d" % numero)
        time.sleep(1)
        if "tient pas" in statut():
            echec("%s refusée : %s" % (titre, statut()))
        nom, d = depots(titre)
        print("%d. %s : %s, %d chiffres à poser (%s)" % (numero, titre, nom, len(d), statut()))
        controler(titre, "posée")
        photo("%d-%s-grande" % (numero, titre))
        taille(640, 480)
        controler(titre, "en 640 x 480")
        photo("%d-%s-640x480" % (numero, titre))
        taille(1270, 1000)
        for chiffre, case in d:
            glisser(chiffre, case)
        time.sleep(2.5)
        cases = planche(titre)
        for chiffre, case in d:
            if cases[case][0] != chiffre:
                echec("%s : %s montre '%s' au lieu de %s" % (titre, case, cases[case][0], chiffre))
        message = trouver("Nouveau", "push button") if numero < 5 else None
        controler(titre, "résolue")
        photo("%d-%s-resolue" % (numero, titre))
        vues.append(nom)
        if numero < 5:
            fin = time.time() + 5
            while not message.getState().contains(pyatspi.STATE_ENABLED):
                if time.time() > fin:
                    echec("%s : Nouveau reste grisé" % titre)
                time.sleep(0.2)
            cliquer("Nouveau", "push button")
            time.sleep(2)
    print("OK : %s posées et résolues" % ", ".join(vues))
    editeur()


def editeur():
    """The teacher types operations no board can pose in the list editor: each is
    refused with a message naming the fault."""
    menu("Outils", "Editeur d'exercices de calcul")
    trouver("Définition des opérations", "frame")
    x, y = centre(dans("Définition des opérations", "Nouveau"))
    xdo("mousemove", x, y, "click", 1)
    time.sleep(1)
    for texte, mot in (("10:-2", "négatif"), ("99999999999999999999+1", "5 chiffres"),
                       ("12+", "manque")):
        x, y = centre(dans("Définition des opérations", "Opération"))
        xdo("mousemove", x, y, "click", 1)
        xdo("key", "ctrl+a")
        xdo("type", "--delay", "60", texte)
        xdo("key", "Return")
        time.sleep(1.2)
        boites = objets(lambda o: o.getRoleName() in ("alert", "dialog") and o.name == "Erreur ...")
        if not boites:
            echec("%s : aucun message de refus" % texte)
        textes = []

        def lire(o):
            for i in range(o.childCount):
                e = o.getChildAtIndex(i)
                if e.getRoleName() == "label" and e.name:
                    textes.append(e.name)
                lire(e)

        lire(boites[0])
        print("  refus de %s : %s" % (texte, " / ".join(textes)))
        if not any(mot in t for t in textes):
            echec("%s : le message ne dit pas « %s »" % (texte, mot))
        photo("6-editeur-refus-%s" % texte.replace(":", "div").replace("+", "plus")[:12])
        xdo("key", "Return")
        time.sleep(0.8)


os.environ["TRIVOLANDE_PAROLE"] = "0"
(banc.prog() / "operations.csv").write_bytes(
    b"Multiplication;4587;6;\r\nAddition;99999;99;\r\nSoustraction;12345;6;\r\n"
    b"Division;8638;7;\r\nMultiplication;234;567;\r\n")
fichiers.ecrire_eleves(("Durand", "Hugo"))
programme = banc.principal()
main()
banc.vivant(programme)
