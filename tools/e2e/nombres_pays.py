#!/usr/bin/python3
"""Drives the real program through its accessibility tree (AT-SPI) and xdotool
for one country of the numbers in words. Started by tools/e2e/nombres-pays,
which writes operations.csv (97 + 80, 97 - 71, 97 x 8, 194 : 97) and the pupil
file and starts the program.

The teacher opens "Paramètres des exercices", picks the country in "Nombres en
lettres" and closes; then starts an evaluation with the imposed list. Each board's
instruction is read over AT-SPI and must say the country's words; each board is
photographed as posed, then solved by dragging keypad tiles."""
import glob
import os
import sys
import time

import pyatspi

from commun_planches import centre, cliquer, echec, menu, objets, photo, statut, trouver, xdo

PAYS = sys.argv[2]
INDEX = {"France": 0, "Belgique": 1, "Suisse": 2}
VERBES = {"Addition": "Additionne", "Soustraction": "Soustrais", "Multiplication": "Multiplie",
          "Division": "Divise"}


def reglages():
    """The text of the program's settings files (INI files under XDG_CONFIG_HOME)."""
    dossier = os.path.join(os.environ["XDG_CONFIG_HOME"], "Trivolande")
    texte = ""
    for nom in sorted(glob.glob(os.path.join(dossier, "*.ini"))):
        with open(nom, encoding="utf-8", errors="replace") as f:
            texte += f.read()
    return texte

CONSIGNES = {
    "France": [
        ("Addition", "Additionne quatre-vingt-dix-sept et quatre-vingts."),
        ("Soustraction", "Soustrais soixante et onze de quatre-vingt-dix-sept."),
        ("Multiplication", "Multiplie quatre-vingt-dix-sept par huit."),
        ("Division", "Divise cent quatre-vingt-quatorze par quatre-vingt-dix-sept."),
    ],
    "Belgique": [
        ("Addition", "Additionne nonante-sept et quatre-vingts."),
        ("Soustraction", "Soustrais septante et un de nonante-sept."),
        ("Multiplication", "Multiplie nonante-sept par huit."),
        ("Division", "Divise cent nonante-quatre par nonante-sept."),
    ],
    "Suisse": [
        ("Addition", "Additionne nonante-sept et huitante."),
        ("Soustraction", "Soustrais septante et un de nonante-sept."),
        ("Multiplication", "Multiplie nonante-sept par huit."),
        ("Division", "Divise cent nonante-quatre par nonante-sept."),
    ],
}


def attendre(condition, quoi, delai=8.0):
    fin = time.time() + delai
    while True:
        r = condition()
        if r:
            return r
        if time.time() > fin:
            photo("%s-echec" % PAYS)
            echec("%s : %s" % (PAYS, quoi))
        time.sleep(0.2)


def enfants(titre):
    """Every showing descendant of the board frame `titre`."""
    cadres = objets(lambda o: o.getRoleName() == "frame" and o.name == titre)
    trouves = []

    def parcourir(o):
        for i in range(o.childCount):
            c = o.getChildAtIndex(i)
            if c.getState().contains(pyatspi.STATE_SHOWING):
                trouves.append(c)
                parcourir(c)

    if cadres:
        parcourir(cadres[0])
    return trouves


def consigne(titre):
    """The instruction of the open board `titre`: the status line's message
    (and the board's own instruction line when it shows one)."""
    if not objets(lambda o: o.getRoleName() == "frame" and o.name == titre):
        return None
    textes = [statut()] + [c.name for c in enfants(titre) if c.description == "Texte" and c.name]
    for texte in textes:
        if texte.startswith(VERBES[titre]):
            return texte
    return None


def planche(titre):
    return {c.name: (c.description or "", centre(c)) for c in enfants(titre)
            if "(" in (c.name or "") and not c.name.startswith("Numero")}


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
    return list(zip(chiffres, rangee))


def depots(titre):
    """The digits that solve the posed operation, each with its cell."""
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
        return d
    a, b = [nombre(cases, r) for r in rangees(cases, "chiffre")]
    resultat = rangees(cases, "resultat")[0]
    if titre == "Addition":
        return list(reversed(remplir(resultat, a + b)))
    if titre == "Soustraction":
        return list(reversed(remplir(resultat, a - b)))
    d = []
    for rang, rangee in enumerate(rangees(cases, "inter")):
        d += reversed(remplir(rangee, a * ((b // 10 ** rang) % 10)))
    return d + list(reversed(remplir(resultat, a * b)))


def liste_pays():
    """The list "Nombres en lettres": Qt names a combo box over AT-SPI by the
    entry it shows, so it is the one list that shows a country."""
    for o in objets(lambda o: o.getRoleName() == "combo box" and o.name in INDEX):
        return o
    return None


def glisser_point(depart, arrivee):
    (x1, y1), (x2, y2) = depart, arrivee
    xdo("mousemove", x1, y1, "mousedown", 1, "sleep", 0.12, "mousemove", x1 + 6, y1 + 6,
        "sleep", 0.12, "mousemove", (x1 + x2) // 2, (y1 + y2) // 2, "sleep", 0.12,
        "mousemove", x2, y2, "sleep", 0.15, "mouseup", 1)
    time.sleep(0.45)


def parametres():
    """The teacher picks the country in the exercise parameters."""
    menu("Fichier", "Paramètres des exercices")
    attendre(liste_pays, "pas de liste « Nombres en lettres »")
    print("%s : « Nombres en lettres » montre d'abord %s" % (PAYS, liste_pays().name))
    if PAYS != "France":
        x, y = centre(liste_pays())
        xdo("mousemove", x, y, "sleep", 0.2, "mousedown", 1, "sleep", 0.08, "mouseup", 1)
        time.sleep(0.6)
        cliquer(PAYS, "list item")
    attendre(lambda: liste_pays() is not None and liste_pays().name == PAYS,
             "la liste « Nombres en lettres » ne montre pas %s" % PAYS, delai=4)
    # The choice is stored at once under its own key.
    attendre(lambda: "NombresEnLettres=%d" % INDEX[PAYS] in reglages(),
             "« Nombres en lettres » n'est pas enregistré pour %s" % PAYS, delai=4)
    photo("%s-0-parametres" % PAYS)
    print("  réglages : %s" % " ".join(l for l in reglages().splitlines() if "=" in l))
    cliquer("Fermer", "push button")


def main():
    parametres()
    menu("Fichier", "Evaluation ...")
    trouver("Evaluation ...", "frame")
    cliquer("Nom", "combo box")
    cliquer("Durand Hugo", "list item")
    time.sleep(0.5)
    cliquer("Ok", "push button")
    for numero, (titre, attendu) in enumerate(CONSIGNES[PAYS], 1):
        attendre(lambda: objets(lambda o: o.getRoleName() == "frame" and o.name == titre),
                 "pas de planche %s" % titre)
        lu = attendre(lambda: consigne(titre), "%s sans consigne" % titre)
        print("%s, %s : « %s »" % (PAYS, titre, lu))
        if lu != attendu:
            photo("%s-%d-%s-echec" % (PAYS, numero, titre))
            echec("%s : la consigne dit « %s » au lieu de « %s »" % (titre, lu, attendu))
        photo("%s-%d-%s" % (PAYS, numero, titre))
        # The keypad's tiles and the cells found once: a drag is then two points.
        tuiles = {}
        for o in objets(lambda o: len(o.name or "") == 1 and o.name.isdigit()):
            tuiles.setdefault(o.name, centre(o))
        cases = planche(titre)
        for chiffre, case in depots(titre):
            glisser_point(tuiles[chiffre], cases[case][1])
        if numero < len(CONSIGNES[PAYS]):
            bouton = trouver("Nouveau", "push button")
            attendre(lambda: bouton.getState().contains(pyatspi.STATE_ENABLED),
                     "%s : Nouveau reste grisé (%s)" % (titre, statut()))
            x, y = centre(bouton)
            xdo("mousemove", x, y, "sleep", 0.2, "mousedown", 1, "sleep", 0.08, "mouseup", 1)
            suivante = CONSIGNES[PAYS][numero][0]
            attendre(lambda: consigne(suivante) not in (None, lu),
                     "%s : la planche suivante ne vient pas" % titre)
    print("OK : %s, quatre consignes lues" % PAYS)


main()
