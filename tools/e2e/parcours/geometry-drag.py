"""The two geometry boards as a pupil uses them: the boards opened from the
"Exercices" menu, and every figure of the starter series drawn on its board with
real xdotool drags (press, move from grid point to grid point, release), the
mirror image on the symmetry board and the copy on the projection board, until
the end message with its time. The session is recorded and the recording's
records are counted."""
import subprocess
import time

from pilote import banc
from pilote.dessin import Zone, centrer, fenetre, fond_dessin, miroir
from pilote.fichiers import figures
from pilote.ui import echec, photo, xdo

PROG = banc.prog()


def zone_dessin(chemin):
    """The drawing area's box; the first grid lines (x = 0, y = 0) cover its
    first column and row."""
    boite = fond_dessin(chemin)
    if boite is None:
        echec("pas de zone de dessin à l'écran")
    g, h, d, b = boite
    return g - 1, h - 1, d, b


def figures_planche(chemin, module):
    """The figures a board poses: those of its kind (5 symmetry, 6 copy) or of none."""
    return [(d, a, s) for d, a, s, g in figures(chemin) if g in (0, module)]


class Planche(Zone):
    def twips(self, x, y):
        return round(self.g + (x - 225) * self.k), round(self.h + (y - 1080) * self.k)


def ouvrir(rang):
    """The "Exercices" menu, then the item `rang` places above its last one."""
    # The main window: the largest of the program's windows.
    x, y, _, _ = fenetre("^Trivolande")
    xdo("mousemove", x + 92, y + 9)
    xdo("click", 1)
    time.sleep(0.5)
    # A menu opened by the mouse has no item selected: the first Up selects the
    # last item ("Statistiques..."), the next ones go up past the separator.
    for _ in range(rang):
        xdo("key", "Up")
        time.sleep(0.1)
    xdo("key", "Return")
    time.sleep(1.5)


def message_visible():
    r = subprocess.run(["xdotool", "search", "--name", "^Trivolande$"], capture_output=True,
                       text=True)
    return len(r.stdout.split())


def jouer(nom, rang, module, attendus, prefixe):
    print(f"Planche {nom}")
    ouvrir(rang)
    p = Planche(zone_dessin(photo(f"{prefixe}-00-ouverture")))
    print(f"  zone de dessin {p.g},{p.h} - {p.d},{p.b}, {p.k * 15:.3f} pixel par pixel du dessin")
    avant = message_visible()
    siennes = figures_planche(PROG / "Geometrie.exs", module)
    for i, (desc, axe, segs) in enumerate(siennes):
        p.tracer(attendus(i, axe, segs))
        time.sleep(0.3)
        if i < 2 or i == 2 and nom == "Symétrie":
            photo(f"{prefixe}-{i + 1:02d}-{desc}-fini")
        xdo("mousemove", *p.twips(6030 + 740, 5490 + 230))
        xdo("click", 1)
        time.sleep(0.6)
        if i + 1 < len(siennes) and i < 2:
            photo(f"{prefixe}-{i + 1:02d}-suivante")
    time.sleep(0.8)
    fin = photo(f"{prefixe}-99-fin")
    if message_visible() <= avant:
        echec(f"{nom}: pas de message de fin (voir {fin})")
    xdo("key", "Return")
    time.sleep(1)


# The session is recorded (start-up line /E); the main window keeps its size.
programme = banc.programme("/E")
banc.principale(programme.pid)
banc.premier_clic()
serie = PROG / "Geometrie.exs"
banc.attendre(lambda: serie.exists() and serie.stat().st_size >= 12 * 1100,
              "la série de départ (12 figures)", 15)


def symetrie(i, axe, segs):
    return [(*miroir(axe, a, b), *miroir(axe, c, d)) for a, b, c, d in segs]


def projection(i, axe, segs):
    return segs if i == 0 else centrer(segs)


jouer("Symétrie", 3, 5, symetrie, "symetrie")
jouer("Projection", 2, 6, projection, "projection")
magneto = PROG / "Magneto.mag"
octets = magneto.read_bytes() if magneto.exists() else b""
poses = {5: 0, 6: 0}
reponses = {5: 0, 6: 0}
for o in range(0, len(octets) - 150, 151):
    module, action = octets[o], octets[o + 1]
    if module in poses:
        (poses if action == 3 else reponses)[module] += 1
attendu = {m: len(figures_planche(PROG / "Geometrie.exs", m)) for m in (5, 6)}
if poses != attendu:
    echec(f"figures posées enregistrées : {poses}")
print(f"OK: {attendu} figures posées par planche, message de fin vu deux fois; "
      f"enregistrement : {poses} posées, {reponses} réponses")
banc.vivant(programme)
