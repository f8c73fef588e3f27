"""The geometry boards and editors as the screen shows them: pixels of a
screenshot, the drawing area found by its colour, strokes drawn with the
pointer, the figures' expected answers (mirror image, centred copy), and the
windows found by caption without the accessibility tree."""

import subprocess
import time

from pilote import banc
from pilote.ui import cliquer_point, xdo

FOND = b"\0\0\x40"  # the drawing area's background, RGB(0, 0, 64)


def pixels(chemin):
    """Width, height and RGB bytes of an image."""
    r = subprocess.run(["convert", str(chemin), "-depth", "8", "rgb:-"], check=True,
                       capture_output=True)
    w, h = map(int, subprocess.run(["identify", "-format", "%w %h", str(chemin)],
                                   capture_output=True, text=True, check=True).stdout.split())
    return w, h, r.stdout


def fond_dessin(chemin):
    """Bounding box (left, top, right, bottom) of the drawing area's
    background in a screenshot, or None."""
    w, h, d = pixels(chemin)
    xs, ys = [], []
    for y in range(h):
        ligne = d[3 * w * y: 3 * w * (y + 1)]
        i = ligne.find(FOND)
        while i >= 0 and i % 3:
            i = ligne.find(FOND, i + 1)
        if i < 0:
            continue
        j = ligne.rfind(FOND)
        while j >= 0 and j % 3:
            j = ligne.rfind(FOND, 0, j)
        xs += [i // 3, j // 3]
        ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


class Zone:
    """A drawing area on the screen: its pixel box and the drawing units
    across it. `visee` aims a little after a grid point, inside its 75-unit
    nearness; `derive` is the pointer's last small move at each point."""

    def __init__(self, boite, unites=7285, visee=8, derive=-1):
        self.g, self.h, self.d, self.b = boite
        self.k = (self.d - self.g + 1) / unites
        self.visee, self.derive = visee, derive

    def point(self, x, y):
        return round(self.g + (x + self.visee) * self.k), round(self.h + (y + self.visee) * self.k)

    def tracer(self, segs):
        """Draws segments 1 .. n-1 as chains: one press per run of joined
        strokes, the right button where the pen was lifted."""
        precedent = None
        for x1, y1, x2, y2 in segs[1:]:
            if precedent != (x1, y1):
                if precedent is not None:
                    xdo("mouseup", 1)
                    time.sleep(0.05)
                xdo("mousemove", *self.point(x1, y1))
                time.sleep(0.05)
                if precedent is not None:
                    # A stroke apart: the right button starts a new answer here.
                    xdo("click", 3)
                    time.sleep(0.1)
                xdo("mousedown", 1)
                time.sleep(0.05)
            px, py = self.point(x2, y2)
            xdo("mousemove", px, py)
            time.sleep(0.1)
            # The pointer still moves at the grid point: the next stroke starts here.
            xdo("mousemove", px + self.derive, py + self.derive)
            time.sleep(0.1)
            precedent = (x2, y2)
        xdo("mouseup", 1)
        time.sleep(0.2)


def miroir(axe, x, y):
    """A point's image about the figure's axis (0 vertical, 1 and 2 the
    diagonals), in drawing units."""
    if axe == 1:
        return 5800 - y, 5800 - x
    if axe == 2:
        return y + 1600, x - 1600
    return 7200 - x, y


def centrer(segs):
    """A figure moved where the copy board expects it: centred on the grid."""
    xs = [v for s in segs for v in (s[0], s[2])]
    ys = [v for s in segs for v in (s[1], s[3])]
    segs = [(a + 200 - min(xs), b + 200 - min(ys), c + 200 - min(xs), d + 200 - min(ys))
            for a, b, c, d in segs]
    xs = [v for s in segs for v in (s[0], s[2])]
    ys = [v for s in segs for v in (s[1], s[3])]
    cx = min(xs) + 200 * ((max(xs) - min(xs)) // 400)
    cy = min(ys) + 200 * ((max(ys) - min(ys)) // 400)
    return [(a + 3600 - cx, b + 2000 - cy, c + 3600 - cx, d + 2000 - cy) for a, b, c, d in segs]


def fenetre(motif, visible=False):
    """Geometry (x, y, w, h) of the largest window whose caption matches, or
    None."""
    commande = ["xdotool", "search"] + (["--onlyvisible"] if visible else []) + ["--name", motif]
    ids = subprocess.run(commande, capture_output=True, text=True).stdout.split()
    geos = [g for g in map(banc.geometrie, ids) if g[2] > 10]
    return max(geos, key=lambda g: g[2] * g[3]) if geos else None


def menu_barre(decalage, touche):
    """A main-menu title clicked (its place from the main window's left), then
    the underlined letter of the item."""
    x, y, _, _ = fenetre("^Trivolande - ")
    cliquer_point(x + decalage, y + 9, pause=0.3)
    xdo("key", touche)
    time.sleep(2)
