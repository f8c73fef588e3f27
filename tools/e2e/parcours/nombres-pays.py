"""Numbers in words as the classroom's country says them. The teacher picks
the country (argument: France, Belgique or Suisse) in "Paramètres des
exercices", tab Mathématiques, list "Nombres en lettres", and closes; the
choice is stored at once under its own key. An evaluation then poses the
imposed list 97 + 80, 97 - 71, 97 x 8, 194 : 97: each board's instruction is
read over AT-SPI and must say the country's words ("Additionne nonante-sept
et huitante."), each board is photographed as posed and solved with the
mouse."""
import os
import sys

import pyatspi

from pilote import banc, fichiers
from pilote.banc import attendre, echec
from pilote.evaluation import commencer, resoudre_planche
from pilote.ui import cliquer, cliquer_objet, dans, menu, objets, photo, statut, trouver

PAYS = sys.argv[1] if len(sys.argv) > 1 else "Suisse"
INDEX = {"France": 0, "Belgique": 1, "Suisse": 2}
VERBES = {"Addition": "Additionne", "Soustraction": "Soustrais", "Multiplication": "Multiplie",
          "Division": "Divise"}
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
if PAYS not in CONSIGNES:
    echec("pays inconnu : %s" % PAYS)


def reglages():
    """The text of the program's settings files."""
    dossier = banc.travail() / "config" / "Trivolande"
    return "".join(f.read_text(encoding="utf-8", errors="replace")
                   for f in sorted(dossier.glob("*.ini")))


def liste_pays():
    """The list "Nombres en lettres": Qt names a combo box over AT-SPI by the
    entry it shows, so it is the one list of the window that shows a country."""
    for o in objets(lambda o: o.getRoleName() == "combo box" and o.name in INDEX):
        return o
    return None


def consigne(titre):
    """The instruction of the open board `titre`: the status line's message,
    or the board's own instruction line when it shows it."""
    if not objets(lambda o: o.getRoleName() == "frame" and o.name == titre):
        return None
    textes = [statut()] + [o.name for o in objets(lambda o: o.description == "Texte" and o.name)]
    for texte in textes:
        if texte.startswith(VERBES[titre]):
            return texte
    return None


os.environ["TRIVOLANDE_PAROLE"] = "0"
(banc.prog() / "operations.csv").write_bytes(
    b"Addition;97;80;\r\nSoustraction;97;71;\r\nMultiplication;97;8;\r\nDivision;194;97;\r\n")
fichiers.ecrire_eleves(fichiers.eleve("Durand", "Hugo"))
programme = banc.principal()

# The teacher's choice, through the menus.
menu("Fichier", "Paramètres des exercices")
attendre(liste_pays, "la liste « Nombres en lettres »")
print("« Nombres en lettres » montre d'abord %s" % liste_pays().name)
if liste_pays().name != "France":
    echec("« Nombres en lettres » ne montre pas France au premier jour")
if PAYS != "France":
    cliquer_objet(liste_pays())
    cliquer(PAYS, "list item")
attendre(lambda: liste_pays() is not None and liste_pays().name == PAYS,
         "« Nombres en lettres » montre %s" % PAYS, 5)
attendre(lambda: "NombresEnLettres=%d" % INDEX[PAYS] in reglages(),
         "NombresEnLettres=%d enregistré" % INDEX[PAYS], 5)
photo("%s-0-parametres" % PAYS)
cliquer_objet(dans("Paramètres", "Fermer", "push button"))

commencer("Durand Hugo", "imposes")
for numero, (titre, attendu) in enumerate(CONSIGNES[PAYS], 1):
    trouver(titre, "frame", delai=10)
    lu = attendre(lambda: consigne(titre), "la consigne de la planche %s" % titre, 8)
    print("%s, %s : « %s »" % (PAYS, titre, lu))
    if lu != attendu:
        echec("%s : la consigne dit « %s » au lieu de « %s »" % (titre, lu, attendu))
    photo("%s-%d-%s" % (PAYS, numero, titre))
    resoudre_planche(titre)
    if numero < len(CONSIGNES[PAYS]):
        bouton = trouver("Nouveau", "push button")
        attendre(lambda: bouton.getState().contains(pyatspi.STATE_ENABLED),
                 "%s : « Nouveau » disponible (%s)" % (titre, statut()), 8)
        cliquer_objet(bouton)
        suivante = CONSIGNES[PAYS][numero][0]
        attendre(lambda: consigne(suivante) not in (None, lu), "la planche %s" % suivante, 10)
banc.vivant(programme)
print("%s : quatre consignes lues" % PAYS)
