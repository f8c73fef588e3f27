#!/usr/bin/python3
"""Drives the real program through its accessibility tree (AT-SPI) and xdotool.

Started by tools/e2e/imposed-layout, which writes operations.csv and the pupil
file, and sets up Xvfb, the session bus and the accessibility bus. The teacher
starts an evaluation with the imposed list; the pupil solves every operation by
dragging keypad tiles onto the cells; each board is photographed as posed at
the large window and at 640 x 480, and solved. Every cell must lie on the
board, clear of the bubble and of the instruction line.
"""
import os
import subprocess
import sys
import time

import pyatspi

# The program's accessible tree, shared with the boards' other drivers.
from commun_planches import application, cadre, centre, glisser, objets, xdo  # noqa: F401

SORTIE = sys.argv[1]
FENETRE = sys.argv[2]  # the main window's X id, for the two sizes


def echec(texte):
    print("ECHEC: " + texte, file=sys.stderr)
    photo("echec")
    sys.exit(1)


def trouver(nom, role=None, delai=6.0):
    fin = time.time() + delai
    while True:
        for o in objets(lambda o: o.name == nom and (role is None or o.getRoleName() == role)):
            return o
        if time.time() > fin:
            echec("introuvable : %s" % nom)
        time.sleep(0.2)


def cliquer(nom, role=None):
    x, y = centre(trouver(nom, role))
    xdo("mousemove", x, y, "sleep", 0.2, "mousedown", 1, "sleep", 0.08, "mouseup", 1)
    time.sleep(0.6)


def menu(titre, article):
    cliquer(titre, "menu item")
    cliquer(article, "menu item")
    time.sleep(1.2)


def photo(nom):
    subprocess.run(["import", "-window", "root", os.path.join(SORTIE, nom + ".png")], check=True)
    print("  capture %s/%s.png" % (SORTIE, nom))


def statut():
    for o in objets(lambda o: o.getRoleName() == "status bar"):
        for i in range(o.childCount):
            c = o.getChildAtIndex(i)
            if c.getRoleName() == "label" and c.name:
                return c.name
    return ""


def planche_ouverte():
    for titre in ("Addition", "Soustraction", "Multiplication", "Division"):
        if objets(lambda o: o.getRoleName() == "frame" and o.name == titre):
            return titre
    return None


def enfants(titre):
    """Every showing child of the board frame `titre`, with its name."""
    cadres = objets(lambda o: o.getRoleName() == "frame" and o.name == titre)
    if not cadres:
        return []
    trouves = []

    def parcourir(o):
        for i in range(o.childCount):
            c = o.getChildAtIndex(i)
            if not c.getState().contains(pyatspi.STATE_SHOWING):
                continue
            trouves.append(c)
            parcourir(c)

    parcourir(cadres[0])
    return trouves


def planche(titre):
    """The cells of the board: {name: (digit shown, centre)}."""
    return {c.name: (c.description or "", centre(c)) for c in enfants(titre)
            if "(" in (c.name or "") and not c.name.startswith("Numero")}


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


def rangees(cases, famille):
    lignes = {}
    for nom, (_, (x, y)) in cases.items():
        if nom.startswith(famille + "("):
            lignes.setdefault(y, []).append((x, nom))
    return [[nom for _, nom in sorted(lignes[y])] for y in sorted(lignes)]


def nombre(cases, rangee):
    return int("".join(cases[n][0] for n in rangee).strip() or "0")


def remplir(rangee, valeur):
    chiffres = str(valeur).rjust(len(rangee), "0")
    if len(chiffres) > len(rangee):
        echec("%d ne tient pas dans %s" % (valeur, rangee))
    return list(zip(chiffres, rangee))


def depots(titre):
    cases = planche(titre)
    if titre == "Division":
        dividende = nombre(cases, [n for r in rangees(cases, "dividende") for n in r])
        diviseur = nombre(cases, [n for r in rangees(cases, "diviseur") for n in r])
        quotient = rangees(cases, "quotient")[0]
        lignes = rangees(cases, "inter")
        q = str(dividende // diviseur).rjust(len(quotient), "0")
        texte = str(dividende)
        tete = len(texte) - len(q) + 1
        partiel = int(texte[:tete])
        d = []
        for etape, chiffre in enumerate(q):
            d.append((chiffre, quotient[etape]))
            produit = int(chiffre) * diviseur
            reste = partiel - produit
            d += remplir(lignes[2 * etape], produit)
            if etape + 1 < len(q):
                suivant = texte[tete + etape]
                d += remplir(lignes[2 * etape + 1][:-1], reste)
                d.append((suivant, lignes[2 * etape + 1][-1]))
                partiel = reste * 10 + int(suivant)
            else:
                d += remplir(lignes[2 * etape + 1], reste)
        return "%d : %d" % (dividende, diviseur), d
    a, b = [nombre(cases, r) for r in rangees(cases, "chiffre")]
    resultat = rangees(cases, "resultat")[0]
    if titre == "Addition":
        return "%d + %d" % (a, b), list(reversed(remplir(resultat, a + b)))
    if titre == "Soustraction":
        return "%d - %d" % (a, b), list(reversed(remplir(resultat, a - b)))
    d = []
    for rang, rangee in enumerate(rangees(cases, "inter")):
        d += reversed(remplir(rangee, a * ((b // 10 ** rang) % 10)))
    return "%d x %d" % (a, b), d + list(reversed(remplir(resultat, a * b)))


def taille(largeur, hauteur):
    xdo("windowsize", FENETRE, largeur, hauteur)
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


main()
