"""The addition board, as a pupil would use it: the mouse really drags keypad
tiles onto the answer cells. One wrong drop ("Incorrect!", the expected-digit
animation, "Recommence!"), then five operations solved and the mark shown; the
session is recorded and the recording file's size and records are checked."""
import time

from pilote import banc
from pilote.banc import attendre, echec
from pilote.visionneuse import Visionneuse, tirages

# Five operations drawn in a fixed order: 47+35, 28+16, 9+64, 53+29, 70+18.
v = Visionneuse("--lignes", 2, "--hasard", 1, "--exercice", 0, "--soluce", "--son",
                "--enregistrer", "--tirages", tirages(99, 47, 35, 28, 16, 9, 64, 53, 29, 70, 18))
v.attendre("Magneto", "1")
v.photo("01-operation-posee")
if v.valeur("Statut") != "Additionne quarante-sept et trente-cinq.":
    echec("consigne : " + v.valeur("Statut"))

# A wrong digit in the units cell.
cellules = v.cases("resultat")
unites = max(cellules, key=lambda c: int(c.split("_")[1]))
faux = str((int(v.attendu(unites)) + 1) % 10)
v.poser(faux, unites)
v.attendre("NbErreur", "1", 5)
v.attendre("Message", "Recommence!", 5)
if "Incorrect!|Recommence!" not in v.valeur("Messages"):
    echec("messages : " + v.valeur("Messages"))
v.attendre("Animation", "1", 5)
time.sleep(0.6)  # the expected digit's animation under way
v.photo("02-erreur-et-animation")
if v.montre(unites) != faux:
    echec("le chiffre faux n'est pas resté")

for operation in range(1, 6):
    for c in v.cases("resultat"):
        v.poser(v.attendu(c), c)
    if operation < 5:
        v.attendre("Nouveau", "1", 8)
        if operation == 1:
            v.attendre("Message", "Tu as fait une erreur.", 3)
            v.photo("03-operation-resolue")
        v.nouveau()
        v.attendre("NbRestant", str(5 - operation), 5)
        v.attendre("Nouveau", "0", 5)
v.attendre("Message", "Ta note est 20/20", 8)
v.attendre("Statut", "Tu as fait une erreur sur dix", 5)
v.photo("04-note")

# The recording: 5 posed operations, 1 wrong drop and 10 right ones.
magneto = banc.prog() / "Magneto.mag"
attendre(lambda: magneto.exists() and magneto.stat().st_size == 16 * 151,
         "Magneto.mag de %d octets" % (16 * 151), 5)
octets = magneto.read_bytes()
if list(octets[0:5]) != [1, 3, 2, 3, 0]:
    echec("premier enregistrement : %s" % list(octets[0:5]))
if list(octets[151:158]) != [1, 1, 2, 3, int(unites.split("_")[1]), int(faux), 0]:
    echec("deuxième enregistrement : %s" % list(octets[151:158]))
prenom = octets[95:127].decode("cp1252")
if prenom != "Léa".ljust(32):
    echec("prénom : %r" % prenom)
print("une erreur, cinq opérations, note 20/20, Magneto.mag de %d octets (16 enregistrements)"
      % len(octets))
banc.vivant(v.processus, "la planche")
