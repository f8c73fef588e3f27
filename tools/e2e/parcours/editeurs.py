"""The two geometry editors as a teacher uses them, then the figure as a pupil
meets it: every window opened from the menus and driven with real xdotool mouse
actions and keys.

 1. "Outils" > "Editeur de figures": a small house drawn with the pen (chains
    of strokes, the pen lifted with the right button, the roof), its
    description typed, "Sauvegarder" answered "Oui": the file "Abri.sym", one
    stroke per grid step.
    A drawing of five strokes survives "Ouvrir" cancelled in the file dialog
    and "Ouvrir" of another figure answered "Non"; saving it under the name of
    the library figure "Chat" asks about "Chat" by name, and "Non" keeps it.
 2. "Outils" > "Editeur d'exercices de géométrie": the editor at its three
    sizes ("Propriété", the library button), figure 2 chosen with the scroll
    bar, "Abri" clicked in the library and inserted there ("Inserrer"), its
    kind switched to "Projection" in the list.
    On the symmetry board beside it: one Right press moves figure 1 by one grid
    step; Page Down then Right moves figure 2, never figure 1. A library figure
    of 40 segments added to the series is not drawn, a Right press leaves it
    whole, and closing the editor keeps it.
 3. "Exercices" > "Projection": the pupil is posed the house (the first
    figure of the projection kind) and copies it, which every found segment
    shows.
 4. The series editor again: the house deleted ("Supprimer"), then
    "MaSerie.exs" typed in "Fichier :" and a new series built there from two
    ticked library items ("NouvelExo"): that file is written, no other.
 5. Both boards with both editors open, at 640 x 480 and on the whole screen.

After each step the checksum of every series and figure file of the program
folder is what the teacher asked for, byte for byte, and nothing else changed."""
import hashlib
import os
import struct
import subprocess
import time

from pilote import banc, fichiers
from pilote.dessin import Zone as ZoneDessin
from pilote.dessin import centrer, fenetre, fond_dessin as fond_planche, menu_barre as menu
from pilote.dessin import pixels
from pilote.ui import cliquer_point, echec, photo, xdo

PROG = banc.prog()

# The house, in drawing units: the starting point, the walls as one chain, then
# the roof after the pen was lifted at its left eave.
MAISON = [(600, 800, 600, 800), (600, 800, 1400, 800), (1400, 800, 1400, 1600),
          (1400, 1600, 600, 1600), (600, 1600, 600, 800), (400, 800, 1000, 200),
          (1000, 200, 1600, 800)]
NOM = "Abri"


def pas(segs):
    """The strokes as the editor keeps them: one per grid step."""
    r = [segs[0]]
    for x1, y1, x2, y2 in segs[1:]:
        n = max(abs(x2 - x1), abs(y2 - y1)) // 200
        dx, dy = (x2 - x1) // n, (y2 - y1) // n
        r += [(x1 + k * dx, y1 + k * dy, x1 + (k + 1) * dx, y1 + (k + 1) * dy) for k in range(n)]
    return r


# A library figure larger than the boards' 37 model slots: 40 segments, a
# serpentine of one-cell strokes.
def serpentin():
    points, x, y, sens = [(400, 400)], 400, 400, 1
    while len(points) < 40:
        if 400 <= x + 200 * sens <= 2800:
            x += 200 * sens
        else:
            y, sens = y + 200, -sens
        points.append((x, y))
    return [(400, 400, 400, 400)] + [(*a, *b) for a, b in zip(points, points[1:])]


GRANDE = serpentin()

# Places inside the series editor, in pixels from its top-left corner (its
# design in twips at 10 twips per pixel).
BOUTONS = ["Enregistrement", "Nouveau", "Ouvrir", "Sauvegarder", "Précédente", "Recharger",
           "Suivante", "Propriété", "Ajouter", "Inserrer", "Supprimer", "NouvelExo"]
CHARGER = (316, 68)
SCROLL_BAS = (151, 226)
SCROLL_HAUT = (151, 132)
FICHIER = (186, 68)
COMBO = (89, 264)
COMBO_PROJECTION = (50, 280)
COMBO_SYMETRIE = (50, 264)
LISTE = (345, 48)
HAUTEUR_LIGNE = 14


def cliquer(x, y, bouton=1):
    cliquer_point(x, y, bouton, pause=0.3)


def principale():
    return fenetre("^Trivolande - ")


EXERCICES, OUTILS = 92, 205


def zone(chemin, region, couleurs, largeur_min):
    """Bounding box of the rows that hold a run of at least largeur_min pixels
    of the given colours inside region."""
    w, h, d = pixels(chemin)
    x0, y0, x1, y1 = region
    lignes = []
    for y in range(max(0, y0), min(h, y1)):
        serie, meilleure, debut = 0, 0, 0
        for x in range(max(0, x0), min(w, x1)):
            if d[3 * (w * y + x): 3 * (w * y + x) + 3] in couleurs:
                serie += 1
                if serie > meilleure:
                    meilleure, debut = serie, x - serie + 1
            else:
                serie = 0
        if meilleure >= largeur_min:
            lignes.append((y, debut, debut + meilleure - 1))
    if not lignes:
        return None
    return (min(l[1] for l in lignes), lignes[0][0], max(l[2] for l in lignes), lignes[-1][0])


def figures(chemin):
    if not chemin.exists():
        return []
    return [{"desc": d, "axe": a, "type": g, "segs": s} for d, a, s, g in fichiers.figures(chemin)]


class Zone(ZoneDessin):
    def __init__(self, boite, unites):
        super().__init__(boite, unites, visee=12, derive=1)


class Editeur:
    """The series editor, a window of its own."""

    def geo(self):
        g = fenetre("^Gestion des exercices$")
        if not g:
            echec("l'éditeur d'exercices n'est pas ouvert")
        return g

    def cliquer(self, dx, dy, bouton=1):
        x, y, _, _ = self.geo()
        cliquer(x + dx, y + dy, bouton)

    def bouton(self, cle):
        self.cliquer(16 + 27 * BOUTONS.index(cle), 20)

    def taille(self):
        return self.geo()[2:]


def enregistrement(desc, segs, axe=0, genre=0):
    """The 1100 bytes of a figure record."""
    return fichiers.figure(desc, segs, genre, axe)


def empreintes():
    """sha256 of every series and figure file of the program folder."""
    return {n: h for n, h in fichiers.empreinte(PROG).items()
            if n.endswith((".exs", ".sym")) and "/" not in n}


def sha(octets):
    return hashlib.sha256(octets).hexdigest()


def verifier(avant, changes, quoi):
    """Every file as before, except `changes`: name -> its expected bytes."""
    attendu = dict(avant)
    for nom, octets in changes.items():
        if callable(octets):
            # A figure file: its description and segments as drawn; what lies
            # past its last segment is whatever the editor's buffer held.
            chemin = PROG / nom
            if not chemin.exists() or not octets(chemin.read_bytes()):
                echec(f"{quoi} : {nom} n'est pas la figure attendue")
            attendu[nom] = sha(chemin.read_bytes())
        else:
            attendu[nom] = sha(octets)
    trouve = empreintes()
    if trouve != attendu:
        diff = sorted(n for n in set(trouve) | set(attendu) if trouve.get(n) != attendu.get(n))
        echec(f"{quoi} : fichiers différents de l'attendu : {diff}")
    print(f"  empreintes vérifiées ({quoi}) : {len(trouve)} fichiers")
    return trouve


def deplacer(octets, numero, dx, dy):
    """A series with figure `numero` moved by (dx, dy), as the board stores it."""
    o = (numero - 1) * 1100
    rec = bytearray(octets[o:o + 1100])
    n = struct.unpack_from("<h", rec, 2)[0]
    for k in range(n):
        x1, y1, x2, y2 = struct.unpack_from("<hhhh", rec, 68 + 8 * k)
        struct.pack_into("<hhhh", rec, 68 + 8 * k, x1 + dx, y1 + dy, x2 + dx, y2 + dy)
    return octets[:o] + bytes(rec) + octets[o + 1100:]


def egal(trouve, attendu, quoi):
    if trouve != attendu:
        echec(f"{quoi} : {trouve!r} au lieu de {attendu!r}")


def bibliotheque():
    """The library's descriptions in the list's order."""
    noms = sorted(PROG.glob("*.sym"), key=lambda p: p.name.lower())
    return [f[0]["desc"] for f in map(figures, noms) if f and f[0]["desc"]]


os.environ["TRIVOLANDE_PAROLE"] = "0"
# A figure of 40 segments in the library, made elsewhere.
(PROG / "Grande.sym").write_bytes(enregistrement("Grande", GRANDE))
programme = banc.programme()
# The starter figures are written out on the first start.
banc.geometrie_stable(banc.principale(programme.pid))
serie_depart = PROG / "Geometrie.exs"
banc.attendre(lambda: serie_depart.exists() and serie_depart.stat().st_size >= 2 * 1100
              and serie_depart.stat().st_size % 1100 == 0, "la série de départ", 15)
time.sleep(1)
depart = figures(PROG / "Geometrie.exs")
depart_octets = (PROG / "Geometrie.exs").read_bytes()
if len(depart) < 2:
    echec("série de départ absente")
# The teacher gives the program the whole screen.
for i in banc.fenetres("^Trivolande - "):
    banc.placer(i, 20, 20, 1240, 960, focus=False)
mx, my, mw, mh = principale()

print("Editeur de figures")
base = empreintes()
menu(OUTILS, "e")
boite = zone(photo("01-editeur-figures"), (mx, my + 30, mx + mw, my + mh),
             {b"\0\0\0", b"\x80\x80\x80"}, 150)
if not boite:
    echec("pas de zone de dessin dans l'éditeur de figures")
dessin = Zone(boite, 3075)
print(f"  zone de dessin {boite}")
# The toolbar above the area: 28 pixels per button, a separator after the third.
OUTIL = {"Nouveau": 12, "Ouvrir": 40, "Sauvegarder": 68, "Precedente": 104,
         "Recharger": 132, "Suivante": 160}

def outil(cle):
    cliquer(dessin.g + OUTIL[cle], dessin.h - 61)

def nommer(texte):
    cliquer(dessin.g + 184, dessin.h - 20)
    xdo("key", "ctrl+a")
    xdo("type", texte)
    time.sleep(0.3)

dessin.tracer(MAISON)
nommer(NOM)
photo("02-editeur-figures-dessin")
outil("Sauvegarder")
time.sleep(0.5)
photo("03-editeur-figures-question")
xdo("key", "Return")
time.sleep(0.8)
photo("04-editeur-figures-enregistre")
fichier = PROG / f"{NOM}.sym"
if not fichier.exists():
    echec(f"{fichier.name} n'a pas été écrit")
octets = fichier.read_bytes()
egal(len(octets), 1100, "taille de Abri.sym")
egal(octets[4:64], NOM.encode() + b" " * (60 - len(NOM)), "description enregistrée")
egal(figures(fichier)[0]["segs"], pas(MAISON), "segments enregistrés, un par pas")
base = verifier(base, {fichier.name: octets}, "Abri enregistré")

print("Editeur de figures : un dessin jamais perdu, un remplacement nommé")
BROUILLON = [(400, 1800, 400, 1800), (400, 1800, 600, 1800), (600, 1800, 800, 1800),
             (800, 1800, 800, 2000), (800, 2000, 1000, 2000), (1000, 2000, 1200, 2000)]
dessin.tracer(BROUILLON)
# "Ouvrir", the file dialog cancelled with Escape.
outil("Ouvrir")
time.sleep(1.5)
photo("05-editeur-figures-ouvrir")
xdo("key", "Escape")
time.sleep(0.8)
# "Ouvrir" again, "Chat.sym" chosen: the question, answered "Non".
outil("Ouvrir")
time.sleep(1.5)
xdo("type", "Chat.sym")
xdo("key", "Return")
time.sleep(1)
photo("06-editeur-figures-abandonner")
xdo("key", "Escape")
time.sleep(0.8)
base = verifier(base, {}, "ouvrir annulé, puis refusé")
# Saved under "Chat": the question names the figure; "Non" keeps Chat.sym.
nommer("Chat")
outil("Sauvegarder")
time.sleep(0.8)
photo("07-editeur-figures-remplacer-chat")
xdo("key", "Escape")
time.sleep(0.8)
base = verifier(base, {}, "Chat gardé")
# The drawing is still whole: saved under its own name it holds its strokes.
nommer("Brouillon")
outil("Sauvegarder")
time.sleep(0.8)
xdo("key", "Return")
time.sleep(0.8)
attendu = enregistrement("Brouillon", BROUILLON)
base = verifier(base, {"Brouillon.sym": lambda o: len(o) == 1100 and
                       o[:64] == attendu[:64] and o[68:68 + 8 * len(BROUILLON)] ==
                       attendu[68:68 + 8 * len(BROUILLON)]},
                "brouillon gardé après Ouvrir annulé")
# "Fermer", under the area on the right.
cliquer(dessin.g + 256, dessin.h + 290)

print("Editeur d'exercices")
menu(OUTILS, "d")
ed = Editeur()
egal(ed.taille(), (345, 113), "taille de l'éditeur à l'ouverture")
photo("08-editeur-series-petit")
ed.bouton("Propriété")
time.sleep(0.5)
egal(ed.taille(), (345, 308), "taille avec l'aperçu")
ed.cliquer(*CHARGER)
time.sleep(0.8)
egal(ed.taille(), (528, 308), "taille avec la bibliothèque")
ex, ey, ew, eh = ed.geo()
if ex + ew > 1280 or ey + eh > 1024:
    echec(f"l'éditeur sort de l'écran : {ed.geo()}")
biblio = bibliotheque()
if NOM not in biblio:
    echec(f"{NOM} absent de la bibliothèque : {biblio}")
rang = biblio.index(NOM)
if rang > 12:
    echec(f"{NOM} hors de vue dans la liste ({rang})")
photo("09-editeur-series-bibliotheque")
# Figure 2 with the scroll bar, then the house clicked and inserted there.
ed.cliquer(*SCROLL_BAS)
time.sleep(0.3)
ed.cliquer(LISTE[0] + 60, LISTE[1] + 8 + HAUTEUR_LIGNE * rang)
time.sleep(0.3)
ed.bouton("Inserrer")
time.sleep(0.6)
photo("10-editeur-series-insere")
xdo("key", "Return")
time.sleep(1.5)
serie = figures(PROG / "Geometrie.exs")
egal([f["desc"] for f in serie],
     [depart[0]["desc"], NOM] + [f["desc"] for f in depart[1:]], "série après Inserrer")
# "Projection" in the list under the preview.
ed.cliquer(*COMBO)
time.sleep(0.5)
ed.cliquer(*COMBO_PROJECTION)
time.sleep(1.5)
egal(figures(PROG / "Geometrie.exs")[1]["type"], 6, "genre de la figure 2")
photo("11-editeur-series-projection")
g0 = (PROG / "Geometrie.exs").read_bytes()
abri = bytearray((PROG / f"{NOM}.sym").read_bytes())
abri[64] = 6
egal(g0, depart_octets[:1100] + bytes(abri) + depart_octets[1100:], "série avec Abri")
base = verifier(base, {"Geometrie.exs": g0}, "Abri inséré en projection")

print("Planche de symétrie : une touche agit une fois, dans la figure montrée")
ed.cliquer(*SCROLL_HAUT)
time.sleep(1.5)
image = photo("12-symetrie-figure-1")
boite = fond_planche(image)
if not boite:
    echec("pas de zone de dessin sur la planche de symétrie")
planche = Zone((boite[0] - 1, boite[1] - 1, boite[2], boite[3]), 7285)
# A click away from any grid point gives the area the keyboard without drawing.
cliquer(*planche.point(1300 - 12, 3300 - 12))
time.sleep(0.3)
xdo("key", "Right")
time.sleep(0.8)
g1 = deplacer(g0, 1, 200, 0)
base = verifier(base, {"Geometrie.exs": g1}, "une flèche : figure 1 d'un pas")
xdo("key", "Next")
time.sleep(0.8)
xdo("key", "Right")
time.sleep(0.8)
photo("13-symetrie-page-fleche")
g2 = deplacer(g1, 2, 200, 0)
base = verifier(base, {"Geometrie.exs": g2}, "page suivante puis flèche : figure 2")

print("Une figure de 40 traits : jamais réécrite")
biblio = bibliotheque()
ed.cliquer(LISTE[0] + 60, LISTE[1] + 8 + HAUTEUR_LIGNE * biblio.index("Grande"))
time.sleep(0.3)
ed.bouton("Ajouter")
time.sleep(0.6)
xdo("key", "Return")
time.sleep(1.5)
g3 = g2 + (PROG / "Grande.sym").read_bytes()
base = verifier(base, {"Geometrie.exs": g3}, "Grande ajoutée")
photo("14-symetrie-figure-trop-grande")
cliquer(*planche.point(1300 - 12, 3300 - 12))
time.sleep(0.3)
for touche in ("Right", "Down", "Left"):
    xdo("key", touche)
    time.sleep(0.5)
base = verifier(base, {}, "flèches sur la figure trop grande")

print("Planche de projection, comme un élève")
menu(EXERCICES, "p")
if fenetre("^Gestion des exercices$"):
    echec("l'éditeur d'exercices est resté ouvert")
base = verifier(base, {}, "éditeur fermé, la grande figure gardée")
serie = figures(PROG / "Geometrie.exs")
egal(serie[1]["desc"], NOM, "figure 2 de la série")
egal(len(serie[-1]["segs"]), 40, "la figure de 40 traits")
image = photo("15-planche-projection")
boite = fond_planche(image)
if not boite:
    echec("pas de zone de dessin sur la planche")
planche = Zone((boite[0] - 1, boite[1] - 1, boite[2], boite[3]), 7285)
# The first figure of the projection kind: the house, under the model
# picture where the series places it, so posed centred.
attendus = centrer(serie[1]["segs"])
planche.tracer(attendus)
time.sleep(0.5)
image = photo("16-planche-abri")
w, h, d = pixels(image)
trouves = 0
for x1, y1, x2, y2 in attendus[1:]:
    px, py = planche.point((x1 + x2) // 2 - 12, (y1 + y2) // 2 - 12)
    r, v, b = d[3 * (w * py + px): 3 * (w * py + px) + 3]
    trouves += b > 180 and r < 100
egal(trouves, len(attendus) - 1, "segments trouvés de la maison")
base = verifier(base, {}, "l'élève ne change aucun fichier")

print("Editeur d'exercices : supprimer, nouvelle série nommée")
menu(OUTILS, "d")
ed.bouton("Propriété")
time.sleep(0.5)
ed.cliquer(*CHARGER)
time.sleep(0.8)
ed.cliquer(*SCROLL_BAS)
time.sleep(1.2)
ed.bouton("Supprimer")
time.sleep(0.6)
photo("17-editeur-series-supprimer")
xdo("key", "Return")
time.sleep(1)
g4 = g3[:1100] + g3[2200:]
base = verifier(base, {"Geometrie.exs": g4}, "Abri supprimé")
# "MaSerie.exs" typed in "Fichier :", two library items ticked, "NouvelExo".
ed.cliquer(*FICHIER)
xdo("key", "ctrl+a")
xdo("type", "MaSerie.exs")
time.sleep(0.3)
biblio = bibliotheque()
coches = sorted([biblio.index("Bateau"), biblio.index("Chat")])
for rang in coches:
    ed.cliquer(LISTE[0] + 11, LISTE[1] + 8 + HAUTEUR_LIGNE * rang)
    time.sleep(0.2)
photo("18-editeur-series-coches")
ed.bouton("NouvelExo")
time.sleep(0.6)
photo("19-editeur-series-nouvelexo")
xdo("key", "Return")
time.sleep(1.5)
nouvelle = b""
for rang in coches:
    rec = bytearray((PROG / f"{biblio[rang]}.sym").read_bytes()[:1100])
    rec[0:2] = b"\0\0"
    rec[64] = 5
    nouvelle += bytes(rec)
base = verifier(base, {"MaSerie.exs": nouvelle}, "NouvelExo écrit MaSerie.exs, rien d'autre")

print("Les deux planches avec les deux éditeurs, à 640 x 480 et en plein écran")
ids = subprocess.run(["xdotool", "search", "--name", "^Trivolande - "], capture_output=True,
                     text=True).stdout.split()

def article(titre, y):
    """A menu item clicked: the keyboard may stay with the series editor."""
    x0, y0, _, _ = principale()
    cliquer(x0 + titre, y0 + 9)
    time.sleep(0.5)
    cliquer(x0 + titre + 23, y0 + y)
    time.sleep(2)

for largeur, hauteur, nom in ((640, 480, "640x480"), (1280, 1024, "plein-ecran")):
    for i in ids:
        xdo("windowmove", i, 0, 0)
        xdo("windowsize", i, largeur, hauteur)
    time.sleep(1.5)
    article(EXERCICES, 119)  # "Symétrie": the series editor closes
    if fenetre("^Gestion des exercices$"):
        echec("Exercices > Symétrie n'a pas fermé l'éditeur d'exercices")
    article(OUTILS, 75)  # "Editeur de figures"
    article(OUTILS, 120)  # "Editeur d'exercices de géométrie"
    ed = Editeur()
    time.sleep(1.5)
    photo(f"20-symetrie-{nom}")
    ed.bouton("Propriété")
    time.sleep(0.8)
    # The current series' first figure set to "Projection": its board comes forward.
    ed.cliquer(*COMBO)
    time.sleep(0.5)
    ed.cliquer(*COMBO_PROJECTION)
    time.sleep(1.5)
    photo(f"21-projection-{nom}")
    ed.cliquer(*COMBO)
    time.sleep(0.5)
    ed.cliquer(*COMBO_SYMETRIE)
    time.sleep(1)
print("OK: maison dessinée, enregistrée, insérée, déplacée, copiée par l'élève, "
      "supprimée ; brouillon gardé, Chat gardé, grande figure gardée, "
      f"nouvelle série MaSerie.exs {[biblio[r] for r in coches]}")
banc.vivant(programme)
