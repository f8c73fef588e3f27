#!/usr/bin/python3
"""Draws the 70 digit animations: myAnimation/Anim<style>/<digit>.gif.

Each style fits the frame the boards give it (sizes in board units, one design
pixel per unit):
  0  parachute: the digit hangs under a striped parachute and sways (260 x 240, loops)
  1  soleil: the digit pops out of a sunburst, stars twinkle around (570 x 500, once)
  2  rebond: the digit falls and bounces with squash and stretch (160 x 340, once)
  3  toupie: the digit spins like a coin through the rainbow colours (570 x 500, once)
  4  diable: the digit springs out of a gift box and wobbles (160 x 340, once)
  5  ballon: the digit on a balloon that inflates and floats on its string (160 x 340, once)
  6  skate: the digit rides a skateboard with speed lines (340 x 320, loops)

Usage: chiffres.py [output folder] (default: resources/medias/myAnimation)"""

import math
import os
import sys

from dessin import (ARC_EN_CIEL, BLANC, COULEURS, ENCRE, JAUNE, SS, Toile, adoucir, chiffre, pixels,
                    ecrire_gif, ressort, transforme)


def parachute(n):
    L, H = 260, 240
    images = []
    couleur = COULEURS[n][0]
    pivot = (130, 14)
    nb = 14
    for k in range(nb):
        t = k / nb
        angle = 11 * math.sin(2 * math.pi * t)
        c = Toile(L, H)
        # strings from the canopy's rim to the digit's shoulders
        for xa, xb in ((54, 112), (96, 122), (164, 138), (206, 148)):
            c.ligne([(xa, 80), (xb, 104)], ENCRE, 2)
        # canopy: striped dome with a scalloped rim
        bandes = 6
        for b in range(bandes):
            a0, a1 = 180 + b * 180 / bandes, 180 + (b + 1) * 180 / bandes
            fond = couleur if b % 2 == 0 else (BLANC if n != 2 else (255, 250, 225))
            c.d.pieslice([48 * SS, 14 * SS, 212 * SS, 142 * SS], a0, a1, fill=fond)
        c.arc(130, 78, 82, 64, 180, 360, ENCRE, 3)
        for b in range(bandes + 1):
            a = math.radians(180 + b * 180 / bandes)
            c.ligne([(130, 78), (130 + 82 * math.cos(a), 78 + 64 * math.sin(a))], ENCRE, 2)
        for b in range(bandes):
            x0 = 48 + b * 164 / bandes
            c.d.chord([x0 * SS, 70 * SS, (x0 + 164 / bandes) * SS, 88 * SS], 0, 180,
                      fill=couleur if b % 2 == 0 else BLANC, outline=ENCRE, width=2 * SS)
        c.ellipse(130, 14, 6, 6, JAUNE, ENCRE, 2)
        c.coller_bas(chiffre(n, 118), 130, 232)
        c.tourner(angle, *pivot)
        images.append(c.image(pixels(L, H)))
    return images, 75, True


def soleil(n):
    L, H = 570, 500
    principal, clair, _ = COULEURS[n]
    cx, cy = 285, 250
    images, durees = [], []
    # on the rays, so that they twinkle without leaving holes
    etoiles = [(120, 150, 26), (455, 140, 22), (110, 345, 22), (460, 360, 26), (285, 40, 18)]
    pops = 6
    total = pops + 18
    g = chiffre(n, 360)
    for k in range(total):
        c = Toile(L, H)
        r = 245
        rayons = 18
        for b in range(rayons):
            a0 = b * 360 / rayons
            fond = (255, 236, 140) if b % 2 == 0 else clair
            c.d.pieslice([(cx - r) * SS, (cy - r) * SS, (cx + r) * SS, (cy + r) * SS], a0,
                         a0 + 360 / rayons, fill=fond)
        c.ellipse(cx, cy, r * 0.62, r * 0.62, (255, 250, 220), None, 0)
        echelle = ressort(k / (pops - 1), 3.2, 1.6) if k < pops else 1.0
        if echelle > 0.05:
            c.coller(transforme(g, echelle, echelle), cx, cy + 8)
        # twinkling stars once the digit is there
        if k >= pops:
            for j, (x, y, rr) in enumerate(etoiles):
                phase = (k - pops + j * 2) / 8
                s = 0.55 + 0.45 * math.cos(2 * math.pi * phase)
                c.etoile(x, y, rr * s, JAUNE if j % 2 else BLANC, angle=-90 + 20 * phase)
        images.append(c.image(pixels(L, H)))
        durees.append(85 if k < pops else 115)
    return images, durees, False


def rebond(n):
    L, H = 160, 340
    images = []
    sol = 326
    g = chiffre(n, 165)
    hauteur_digit = g.size[1] / SS
    # a falling body: heights of the successive bounces (design pixels above the floor)
    sauts = [190, 90, 36]
    positions = []
    # first fall from the top
    for k in range(5):
        u = k / 4
        positions.append((sauts[0] * (1 - u * u), 0.0))
    for s, haut in enumerate(sauts[1:] + [0]):
        positions.append((0.0, 0.28 - 0.06 * s))  # squash on the floor
        if haut:
            pas = max(2, int(math.sqrt(haut) * 0.42))
            for k in range(1, 2 * pas):
                u = k / pas - 1
                positions.append((haut * (1 - u * u), -0.08 if abs(u) > 0.6 else 0.0))
    positions += [(0.0, 0.0)] * 2
    # a little happy hop to finish
    for k in range(1, 4):
        u = k / 2 - 1
        positions.append((26 * (1 - u * u), 0.0))
    positions += [(0.0, 0.12), (0.0, 0.0)]
    for hauteur, ecrase in positions:
        c = Toile(L, H)
        ombre = 1 - min(1.0, hauteur / 220)
        c.ellipse(80, sol + 2, 52 * (0.45 + 0.55 * ombre), 7, (0, 0, 0, 0), ENCRE, 0)
        c.d.ellipse([(80 - 52 * (0.45 + 0.55 * ombre)) * SS, (sol - 4) * SS,
                     (80 + 52 * (0.45 + 0.55 * ombre)) * SS, (sol + 8) * SS], fill=(120, 110, 140))
        sx, sy = 1 + ecrase * 0.8, 1 - ecrase
        sprite = transforme(g, sx, sy)
        bas = sol + 2 - hauteur
        c.coller_bas(sprite, 80, bas)
        images.append(c.image(pixels(L, H)))
    del hauteur_digit
    return images, 100, False


def toupie(n):
    L, H = 570, 500
    images = []
    cx, cy = 285, 235
    total = 16
    tours = 2.0
    for k in range(total):
        c = Toile(L, H)
        t = k / (total - 1)
        u = 1 - (1 - t) ** 2.2  # fast then slowing down
        phase = tours * u  # turns
        cos = math.cos(2 * math.pi * phase)
        demi = int(phase * 2 + 0.5)  # which face shows
        if k == total - 1 or demi >= int(tours * 2):
            couleur = None
        else:
            i = (n + demi + 1) % 10
            couleur = COULEURS[i] if i != n else COULEURS[(i + 3) % 10]
        g = chiffre(n, 350, couleur)
        sx = max(0.04, abs(cos))
        # floor shadow follows the width
        c.d.ellipse([(cx - 170 * sx - 30) * SS, 452 * SS, (cx + 170 * sx + 30) * SS, 478 * SS],
                    fill=(150, 140, 170))
        saut = 22 * math.sin(math.pi * min(1.0, t * 1.15))
        sprite = transforme(g, sx if cos >= 0 else -sx, 1.0)
        c.coller(sprite, cx, cy - saut)
        # sparkle when it lands
        if k >= total - 5:
            e = (k - (total - 5)) / 4
            for j, (x, y) in enumerate(((95, 120), (470, 110), (110, 380), (470, 390))):
                c.etoile(x, y, 10 + 22 * math.sin(math.pi * e) * (0.8 + 0.2 * j % 2),
                         ARC_EN_CIEL[(n + j * 2) % 10], branches=4, creux=0.35)
        images.append(c.image(pixels(L, H)))
    return images, 105, False


def diable(n):
    L, H = 160, 340
    images = []
    boite = (n + 5) % 10
    bc, bclair, bfonce = COULEURS[boite]
    g = chiffre(n, 118)
    hg = g.size[1] / SS
    total = 28
    haut_boite = 228
    for k in range(total):
        c = Toile(L, H)
        # the lid trembles, then the digit springs out wearing it like a hat
        sortie = ressort(max(0.0, (k - 3) / 22), 3.0, 2.5) if k > 3 else 0.0
        inclinaison = 14 * math.exp(-3 * max(0, k - 6) / 22) * math.sin((k - 6) * 0.9) if k > 6 else 0
        ressort_haut = haut_boite - 8 - 56 * sortie
        # spring
        spires = 6
        pts = []
        for s in range(spires * 2 + 1):
            y = haut_boite + 10 - (haut_boite + 10 - ressort_haut) * s / (spires * 2)
            x = 80 + (14 if s % 2 else -14) * (0 < s < spires * 2)
            pts.append((x, y))
        c.ligne(pts, (120, 120, 140), 6)
        # the digit on top of the spring
        bas = ressort_haut + 12
        cx = 80 + inclinaison * 0.8
        if sortie > 0.02:
            sprite = transforme(g, 1, 1, inclinaison)
            c.coller_bas(sprite, cx, bas)
        # box front, drawn over the spring's foot
        c.rect(20, haut_boite, 140, 330, bc, ENCRE, 3, 6)
        c.rect(70, haut_boite, 90, 330, JAUNE, ENCRE, 2, 0)
        c.rect(20, 270, 140, 286, JAUNE, ENCRE, 2, 0)
        c.etoile(80, 278, 13, BLANC, trait=2)
        # lid
        if sortie > 0.02:
            a = math.radians(inclinaison)
            haut = bas - hg * 0.92
            lx, ly = cx - math.sin(a) * hg * 0.5, max(haut - 4, 12)
        else:
            lx, ly = 80, haut_boite - 7 - (3 if k % 2 else 0)
            a = math.radians(4 if k % 2 else -4) * (k > 0)
        couvercle = c.calque()
        couvercle.rect(lx - 58, ly - 9, lx + 58, ly + 9, bfonce, ENCRE, 3, 5)
        couvercle.rect(lx - 10, ly - 9, lx + 10, ly + 9, JAUNE, ENCRE, 2, 0)
        couvercle.tourner(math.degrees(a), lx, ly)
        c.fusionner(couvercle)
        images.append(c.image(pixels(L, H)))
    return images, 95, False


def ballon(n):
    L, H = 160, 340
    images = []
    principal, clair, fonce = COULEURS[n]
    total = 24
    for k in range(total):
        c = Toile(L, H)
        gonfle = ressort(min(1.0, k / 8), 4.0, 1.2) if k < 8 else 1.0
        # once inflated, one slow float up and down that ends where it began
        t = max(0, k - 8) / (total - 9)
        flotte = -10 * math.sin(2 * math.pi * t)
        penche = 6 * math.sin(2 * math.pi * t)
        rx, ry = 66 * gonfle, 78 * gonfle
        cx = 80 + penche
        cy = 100 + flotte + (1 - gonfle) * 140
        noeud = cy + ry
        # string: a wavy line from the knot down to the weight
        pts = []
        for s in range(13):
            u = s / 12
            y = noeud + 8 + (316 - noeud - 8) * u
            x = cx + (80 - cx) * u + 7 * math.sin(u * 3 * math.pi + k * 0.5) * (1 - u) * gonfle
            pts.append((x, y))
        c.ligne(pts, ENCRE, 2)
        # the weight on the floor: a little bow on a block
        c.rect(62, 312, 98, 334, JAUNE, ENCRE, 2.5, 6)
        c.poly([(80, 318), (66, 308), (66, 326)], COULEURS[(n + 4) % 10][0], ENCRE, 2)
        c.poly([(80, 318), (94, 308), (94, 326)], COULEURS[(n + 4) % 10][0], ENCRE, 2)
        if gonfle > 0.05:
            c.poly([(cx, noeud - 4), (cx - 8, noeud + 9), (cx + 8, noeud + 9)], fonce, ENCRE, 2)
            c.ellipse(cx, cy, rx, ry, principal, ENCRE, 3)
            c.ellipse(cx - rx * 0.45, cy - ry * 0.5, rx * 0.16, ry * 0.24, clair, None, 0)
            g = chiffre(n, 100, (BLANC, BLANC, (225, 225, 235)))
            c.coller(transforme(g, gonfle, gonfle), cx, cy + 4 * gonfle)
        images.append(c.image(pixels(L, H)))
    return images, 120, False


def skate(n):
    L, H = 340, 320
    images = []
    principal, clair, fonce = COULEURS[n]
    g = chiffre(n, 200)
    nb = 8
    for k in range(nb):
        c = Toile(L, H)
        t = k / nb
        saut = 3 * abs(math.sin(2 * math.pi * t))
        # speed lines behind
        for j, y in enumerate((110, 160, 210, 250)):
            decal = ((k * 14 + j * 23) % 50)
            c.ligne([(14 + decal, y), (70 + decal, y)], (150, 150, 175), 5)
        # digit leaning forward
        sprite = transforme(g, 1, 1, -8)
        c.coller_bas(sprite, 195, 262 - saut)
        # board
        c.rect(92, 258 - saut, 300, 274 - saut, principal, ENCRE, 3, 8)
        c.rect(110, 262 - saut, 282, 266 - saut, clair, None, 0, 2)
        for xr in (128, 264):
            c.ellipse(xr, 290, 18, 18, (70, 70, 90), ENCRE, 3)
            c.ellipse(xr, 290, 8, 8, JAUNE, ENCRE, 2)
            for r in range(3):
                a = math.radians(k * 45 + r * 120)
                c.ligne([(xr + 9 * math.cos(a), 290 + 9 * math.sin(a)),
                         (xr + 15 * math.cos(a), 290 + 15 * math.sin(a))], (200, 200, 215), 2.5)
        images.append(c.image(pixels(L, H)))
    return images, 70, True


STYLES = [parachute, soleil, rebond, toupie, diable, ballon, skate]


def main():
    racine = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "..", "resources", "medias", "myAnimation")
    styles = [int(a) for a in sys.argv[2:]] or range(7)
    for s in styles:
        dossier = os.path.join(racine, "Anim%d" % s)
        os.makedirs(dossier, exist_ok=True)
        for n in range(10):
            images, duree, boucle = STYLES[s](n)
            chemin = os.path.join(dossier, "%d.gif" % n)
            ecrire_gif(images, chemin, duree, boucle)
            print(chemin, len(images), "images", os.path.getsize(chemin), "octets")


if __name__ == "__main__":
    main()
