"""The subtraction and multiplication boards, as a pupil would use them: the
mouse really drags keypad tiles onto the answer cells. On each board: one wrong
drop, then five operations solved and the mark shown, the session recorded and
checked. Then a picture of every layout: the subtraction at 2 to 5 rows, the
multiplication in its arrangements A, B and C."""
import time

from pilote import banc
from pilote.banc import attendre, echec
from pilote.visionneuse import Visionneuse, tirages

MAGNETO = banc.prog() / "Magneto.mag"


def exercice(v, nom, statut):
    """Five operations with a wrong drop first; `statut` is the status line
    expected at the end."""
    premiere = v.cases("inter", "resultat")[-1]
    faux = str((int(v.attendu(premiere)) + 1) % 10)
    v.poser(faux, premiere)
    v.attendre("NbErreur", "1", 5)
    if v.montre(premiere) != faux:
        echec("%s : le chiffre faux n'est pas resté" % nom)
    v.attendre("Message", "Recommence!", 5)
    v.photo(nom + "-02-erreur")
    for operation in range(1, 6):
        for c in v.cases("inter", "resultat"):
            v.poser(v.attendu(c), c)
        if operation < 5:
            v.attendre("Nouveau", "1", 8)
            if operation == 1:
                v.attendre("Message", "Tu as fait une erreur.", 3)
                v.photo(nom + "-03-resolue")
            v.nouveau()
            v.attendre("NbRestant", str(5 - operation), 5)
            v.attendre("Nouveau", "0", 5)
    v.attendre("Message", "Ta note est 20/20", 8)
    v.attendre("Statut", statut, 5)
    v.photo(nom + "-04-note")


def taille_magneto(octets, nom):
    attendre(lambda: MAGNETO.exists() and MAGNETO.stat().st_size == octets,
             "%s : Magneto.mag de %d octets" % (nom, octets), 5)


print("Soustraction")
v = Visionneuse("--planche", 2, "--lignes", 2, "--hasard", 1, "--soluce", "--son",
                "--enregistrer", "--tirages", tirages(99, 20, 7, 13, 25, 40, 9, 8, 31, 22, 4))
v.attendre("Message", "Bonjour!", 5)
if v.valeur("Statut") != "Soustrais sept de quarante-sept.":
    echec("consigne : " + v.valeur("Statut"))
v.photo("soustraction-01-posee")
exercice(v, "soustraction", "Tu as fait une erreur sur dix")
taille_magneto(16 * 151, "soustraction")
if list(MAGNETO.read_bytes()[0:5]) != [2, 3, 2, 3, 0]:
    echec("soustraction : premier enregistrement %s" % list(MAGNETO.read_bytes()[0:5]))
v.arreter()
print("soustraction : une erreur, cinq opérations, note 20/20")

print("Multiplication")
MAGNETO.unlink()
v = Visionneuse("--planche", 3, "--hasard", 1, "--soluce", "--son", "--enregistrer",
                "--tirages", tirages(99, 47, 36, 12, 34, 25, 11, 60, 15, 73, 28))
if v.valeur("Statut") != "Multiplie quarante-sept par trente-six.":
    echec("consigne : " + v.valeur("Statut"))
if len(v.cases("inter")) != 6:
    echec("multiplication : %d cases intermédiaires" % len(v.cases("inter")))
v.photo("multiplication-01-posee")
exercice(v, "multiplication", "Tu as fait une erreur sur quarante-deux")
# 5 posed, 1 wrong drop, then one right drop per cell: 47x36 has 6 intermediate
# and 4 result cells, 12x34 4 and 3, 25x11 4 and 3, 60x15 5 and 3, 73x28 6 and 4.
taille_magneto((5 + 1 + 10 + 7 + 7 + 8 + 10) * 151, "multiplication")
v.arreter()
print("multiplication : une erreur, cinq opérations, note 20/20")

print("Dispositions")
for n in (2, 3, 4, 5):
    v = Visionneuse("--planche", 2, "--lignes", n, "--hasard", n - 1)
    time.sleep(0.5)
    v.photo("soustraction-%d-lignes" % n)
    v.arreter()
for h in (0, 2, 4):
    v = Visionneuse("--planche", 3, "--hasard", h)
    time.sleep(0.5)
    v.photo("multiplication-hasard-%d" % h)
    v.arreter()
