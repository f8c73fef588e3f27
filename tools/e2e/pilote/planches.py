"""The arithmetic boards as a pupil reads them: the operands shown in the
cells, and the digits to drop, cell by cell, to solve the operation; the
geometry boards' drawing area."""

from pilote.banc import echec
from pilote.ui import cadre, objets, planche


def rangees(cases, famille):
    """The cells of a family grouped in rows, top to bottom, each left to right."""
    lignes = {}
    for nom, (_, (x, y), *_) in cases.items():
        if nom.startswith(famille + "("):
            lignes.setdefault(y, []).append((x, nom))
    return [[nom for _, nom in sorted(lignes[y])] for y in sorted(lignes)]


def nombre(cases, rangee):
    # Blank cells (a shorter operand) read as nothing.
    return int("".join(cases[n][0] for n in rangee).strip() or "0")


def remplir(rangee, valeur):
    """The digits of `valeur`, zero-padded to the row, as drops (tile, cell)."""
    chiffres = str(valeur).rjust(len(rangee), "0")
    if len(chiffres) > len(rangee):
        echec("%d ne tient pas dans %s" % (valeur, rangee))
    return list(zip(chiffres, rangee))


def depots_arithmetique(titre):
    """The operands of the board `titre` and the drops (tile, cell) that solve
    it, in the order a pupil makes them (units first)."""
    cases = planche(titre)
    if titre == "Division":
        dividende = nombre(cases, [n for r in rangees(cases, "dividende") for n in r])
        diviseur = nombre(cases, [n for r in rangees(cases, "diviseur") for n in r])
        return dividende, diviseur, depots_division(cases, dividende, diviseur)
    a, b = [nombre(cases, r) for r in rangees(cases, "chiffre")]
    resultat = rangees(cases, "resultat")[0]
    if titre == "Addition":
        return a, b, list(reversed(remplir(resultat, a + b)))
    if titre == "Soustraction":
        return a, b, list(reversed(remplir(resultat, a - b)))
    # Multiplication: one partial product a row, each shifted by the layout.
    depots = []
    for rang, rangee in enumerate(rangees(cases, "inter")):
        chiffre = (b // 10 ** rang) % 10
        depots += reversed(remplir(rangee, a * chiffre))
    return a, b, depots + list(reversed(remplir(resultat, a * b)))


def depots_division(cases, dividende, diviseur):
    quotient = rangees(cases, "quotient")[0]
    lignes = rangees(cases, "inter")
    q = str(dividende // diviseur).rjust(len(quotient), "0")
    texte = str(dividende)
    tete = len(texte) - len(q) + 1
    partiel = int(texte[:tete])
    depots = []
    for etape, chiffre in enumerate(q):
        depots.append((chiffre, quotient[etape]))
        produit = int(chiffre) * diviseur
        reste = partiel - produit
        depots += remplir(lignes[2 * etape], produit)
        if etape + 1 < len(q):
            suivant = texte[tete + etape]
            depots += remplir(lignes[2 * etape + 1][:-1], reste)
            depots.append((suivant, lignes[2 * etape + 1][-1]))
            partiel = reste * 10 + int(suivant)
        else:
            depots += remplir(lignes[2 * etape + 1], reste)
    return depots


SIGNE = {"Addition": "+", "Soustraction": "-", "Multiplication": "x", "Division": ":"}


def operation(titre):
    """The operation the board poses, as "a + b", and its drops."""
    a, b, depots = depots_arithmetique(titre)
    return "%d %s %d" % (a, SIGNE[titre], b), depots


def zone_de(titre):
    """The drawing area of the geometry board `titre`."""
    for z in objets(lambda o: o.name == "Picture1"):
        p = z.parent
        while p is not None and p.getRoleName() != "frame":
            p = p.parent
        if p is not None and p.name == titre:
            return z
    echec("pas de zone de dessin sur " + titre)


def zone(titre):
    """The drawing area of `titre` and the screen point of a grid point
    (column, row)."""
    o = zone_de(titre)
    x, y, w, _ = cadre(o)
    k = w / 7285.0  # the drawing area is 7285 units wide
    return o, lambda c, r: (x + 200 * c * k, y + 200 * r * k)
