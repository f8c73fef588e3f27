#!/usr/bin/python3
"""Draws the teacher figures and the identification animations.

  myAnimation/instit1.gif  the teacher ("la maîtresse"), 228 x 630, waves once
  myAnimation/instit2.gif  the "Maître" variant, 228 x 630, waves once
  myAnimation/Login1.gif   the owl greets and asks who is there (214 x 145)
  myAnimation/Login2.gif   the owl waits, blinks and looks around (214 x 145)
  myAnimation/Login3.gif   the owl jumps for joy (214 x 145)

The first frame of a teacher figure is its rest pose: a rewound player shows it.

Usage: personnages.py [output folder] (default: resources/medias/myAnimation)"""

import math
import os
import sys

from dessin import BLANC, ENCRE, JAUNE, SS, Toile, adoucir, ecrire_gif, pixels

PEAU = (250, 214, 182)
JOUES = (246, 150, 150)


def bras(c, epaule, a1, a2, manche, main=PEAU, l1=74, l2=68, trait=20):
    """An arm from the shoulder: a1 the upper arm's angle from straight down
    (positive towards the figure's outside, on the right of the picture), a2 the
    forearm's. Returns the hand's place."""
    x0, y0 = epaule
    x1 = x0 + l1 * math.sin(math.radians(a1))
    y1 = y0 + l1 * math.cos(math.radians(a1))
    x2 = x1 + l2 * math.sin(math.radians(a2))
    y2 = y1 + l2 * math.cos(math.radians(a2))
    c.membre([(x0, y0), (x1, y1), (x2, y2)], manche, trait)
    c.ellipse(x2, y2, 12, 12, main, ENCRE, 2.5)
    return x2, y2


def visage(c, cx, cy, cligne, bouche_ouverte, lunettes=False):
    if cligne:
        for dx in (-18, 18):
            c.arc(cx + dx, cy - 2, 9, 6, 0, 180, ENCRE, 3)
    else:
        for dx in (-18, 18):
            c.ellipse(cx + dx, cy - 4, 8.5, 10.5, BLANC, ENCRE, 2.5)
            c.ellipse(cx + dx + 1.5, cy - 2, 4.8, 5.5, ENCRE, None, 0)
            c.ellipse(cx + dx + 3, cy - 4.5, 1.6, 1.6, BLANC, None, 0)
    if lunettes:
        for dx in (-18, 18):
            c.ellipse(cx + dx, cy - 3, 15, 14, None, ENCRE, 2.5)
        c.ligne([(cx - 4, cy - 5), (cx + 4, cy - 5)], ENCRE, 2.5)
    c.ellipse(cx - 30, cy + 14, 8, 5, JOUES, None, 0)
    c.ellipse(cx + 30, cy + 14, 8, 5, JOUES, None, 0)
    c.arc(cx, cy + 6, 5, 6, 20, 160, (200, 140, 120), 2.5)  # nose
    if bouche_ouverte:
        c.d.chord([(cx - 13) * SS, (cy + 10) * SS, (cx + 13) * SS, (cy + 34) * SS], 0, 180,
                  fill=(140, 40, 50), outline=ENCRE, width=int(2.5 * SS))
        c.d.chord([(cx - 7) * SS, (cy + 24) * SS, (cx + 7) * SS, (cy + 33) * SS], 180, 360,
                  fill=(240, 120, 130))
    else:
        c.arc(cx, cy + 14, 15, 10, 20, 160, ENCRE, 3)


def maitresse(c, a1, a2, cligne, parle):
    cx = 114
    # hair behind the head, bun on top
    c.ellipse(cx, 96, 58, 64, (150, 78, 40), ENCRE, 3)
    c.ellipse(cx, 30, 24, 20, (150, 78, 40), ENCRE, 3)
    c.ellipse(cx, 44, 16, 5, (240, 80, 110), ENCRE, 2)
    # legs and shoes
    for x in (96, 132):
        c.membre([(x, 420), (x, 585)], (120, 80, 120), 18)
        c.ellipse(x + (-6 if x < cx else 6), 596, 20, 11, (170, 40, 70), ENCRE, 3)
    # skirt and top
    c.poly([(78, 300), (150, 300), (184, 440), (44, 440)], (60, 90, 175))
    c.ligne([(62, 420), (166, 420)], (250, 200, 60), 4)
    c.poly([(66, 172), (162, 172), (152, 306), (76, 306)], (232, 84, 92))
    c.poly([(102, 172), (126, 172), (114, 196)], PEAU, ENCRE, 2.5)
    for y in (222, 252, 282):
        c.ellipse(114, y, 4, 4, JAUNE, ENCRE, 1.5)
    # neck and head
    c.rect(104, 138, 124, 178, PEAU, ENCRE, 2.5, 4)
    c.ellipse(cx, 100, 46, 52, PEAU, ENCRE, 3)
    # fringe
    c.d.chord([(cx - 48) * SS, 44 * SS, (cx + 48) * SS, 112 * SS], 185, 355,
              fill=(150, 78, 40), outline=ENCRE, width=3 * SS)
    c.ellipse(cx - 47, 112, 4, 5, JAUNE, ENCRE, 1.5)
    c.ellipse(cx + 47, 112, 4, 5, JAUNE, ENCRE, 1.5)
    visage(c, cx, 104, cligne, parle)
    # left arm (picture's left) holds a pile of books against the body
    bras(c, (70, 184), -8, 40, (232, 84, 92))
    livres = [((60, 140, 220), 246), ((80, 190, 90), 262), ((250, 190, 40), 278)]
    for couleur, y in livres:
        c.rect(40, y, 106, y + 16, couleur, ENCRE, 2.5, 3)
        c.ligne([(46, y + 8), (100, y + 8)], BLANC, 2)
    c.ellipse(100, 270, 11, 11, PEAU, ENCRE, 2.5)
    return bras(c, (158, 184), a1, a2, (232, 84, 92))


def maitre(c, a1, a2, cligne, parle):
    cx = 114
    # legs, trousers and shoes
    c.poly([(74, 318), (154, 318), (150, 582), (118, 582), (114, 410), (110, 582), (78, 582)],
           (80, 84, 110))
    c.ellipse(90, 592, 22, 11, (90, 50, 30), ENCRE, 3)
    c.ellipse(138, 592, 22, 11, (90, 50, 30), ENCRE, 3)
    # shirt with a tie and a belt
    c.poly([(60, 172), (168, 172), (156, 326), (72, 326)], (100, 170, 225))
    c.rect(72, 312, 156, 328, (90, 50, 30), ENCRE, 2.5, 2)
    c.rect(106, 313, 122, 327, JAUNE, ENCRE, 2, 2)
    c.poly([(106, 176), (122, 176), (118, 188), (110, 188)], (220, 50, 50), ENCRE, 2)
    c.poly([(110, 188), (118, 188), (126, 270), (114, 284), (102, 270)], (220, 50, 50), ENCRE, 2)
    c.poly([(96, 168), (114, 182), (102, 196)], BLANC, ENCRE, 2)
    c.poly([(132, 168), (114, 182), (126, 196)], BLANC, ENCRE, 2)
    # neck, head, hair and beard
    c.rect(104, 138, 124, 176, PEAU, ENCRE, 2.5, 4)
    c.ellipse(cx, 100, 46, 52, PEAU, ENCRE, 3)
    c.d.chord([(cx - 50) * SS, 40 * SS, (cx + 50) * SS, 120 * SS], 180, 360,
              fill=(80, 56, 44), outline=ENCRE, width=3 * SS)
    c.d.chord([(cx - 44) * SS, 96 * SS, (cx + 44) * SS, 160 * SS], 0, 180,
              fill=(80, 56, 44), outline=ENCRE, width=3 * SS)
    c.ellipse(cx - 47, 102, 6, 12, PEAU, ENCRE, 2.5)
    c.ellipse(cx + 47, 102, 6, 12, PEAU, ENCRE, 2.5)
    c.d.chord([(cx - 20) * SS, 112 * SS, (cx + 20) * SS, 142 * SS], 0, 180, fill=PEAU)
    visage(c, cx, 98, cligne, parle, lunettes=True)
    c.d.chord([(cx - 16) * SS, 108 * SS, (cx + 16) * SS, 120 * SS], 180, 360, fill=(80, 56, 44))
    # left arm holds a pointer
    main = bras(c, (66, 184), -12, 18, (100, 170, 225))
    c.ligne([(main[0] + 12, main[1] - 40), (main[0] - 22, main[1] + 150)], ENCRE, 7)
    c.ligne([(main[0] + 12, main[1] - 40), (main[0] - 22, main[1] + 150)], (190, 130, 70), 4)
    c.ellipse(main[0], main[1], 12, 12, PEAU, ENCRE, 2.5)
    return bras(c, (162, 184), a1, a2, (100, 170, 225))


def instit(dessiner):
    """Rest, raise the arm, wave twice, lower it: about two seconds."""
    repos = (8.0, 4.0)
    leve = (160.0, 182.0)
    poses = []
    for k in range(6):
        u = adoucir(k / 5)
        poses.append((repos[0] + (leve[0] - repos[0]) * u, repos[1] + (leve[1] - repos[1]) * u))
    for k in range(1, 15):
        poses.append((leve[0], leve[1] + 24 * math.sin(2 * math.pi * k / 7)))
    for k in range(1, 6):
        u = adoucir(k / 5)
        poses.append((leve[0] + (repos[0] - leve[0]) * u, leve[1] + (repos[1] - leve[1]) * u))
    images = []
    for k, (a1, a2) in enumerate(poses):
        c = Toile(228, 630)
        dessiner(c, a1, a2, cligne=(k == 12), parle=(6 <= k <= 19 and k % 4 < 2))
        images.append(c.image(pixels(228, 630)))
    images.append(images[0])
    return images


def chouette(c, cx, cy, aile_g=0.0, aile_d=0.0, cligne=False, regard=0.0, bec_ouvert=False):
    """The identification mascot: a little owl in a school cap. Wing angles in
    degrees (0 folded, 90 raised)."""
    brun, ventre = (150, 100, 190), (245, 225, 175)
    for cote, angle in ((-1, aile_g), (1, aile_d)):
        aile = c.calque()
        aile.ellipse(cx + cote * 34, cy + 12, 13, 26, (110, 70, 150), ENCRE, 2.5)
        aile.tourner(cote * angle, cx + cote * 30, cy - 6)
        c.fusionner(aile)
    c.poly([(cx - 26, cy - 40), (cx - 30, cy - 62), (cx - 10, cy - 44)], brun, ENCRE, 2.5)
    c.poly([(cx + 26, cy - 40), (cx + 30, cy - 62), (cx + 10, cy - 44)], brun, ENCRE, 2.5)
    c.ellipse(cx, cy, 34, 42, brun, ENCRE, 3)
    c.ellipse(cx, cy + 14, 22, 25, ventre, None, 0)
    for k in range(3):
        c.arc(cx - 8 + k * 8, cy + 14 + (k % 2) * 8, 5, 4, 20, 160, (200, 170, 120), 1.8)
    for dx in (-14, 14):
        c.ellipse(cx + dx, cy - 16, 13, 13, BLANC, ENCRE, 2.5)
        if cligne:
            c.arc(cx + dx, cy - 17, 9, 5, 10, 170, ENCRE, 2.5)
        else:
            c.ellipse(cx + dx + regard * 4, cy - 15, 6, 6.5, ENCRE, None, 0)
            c.ellipse(cx + dx + regard * 4 + 2, cy - 17, 2, 2, BLANC, None, 0)
    if bec_ouvert:
        c.poly([(cx - 6, cy - 6), (cx + 6, cy - 6), (cx, cy + 2)], (250, 160, 40), ENCRE, 2)
        c.poly([(cx - 4, cy + 3), (cx + 4, cy + 3), (cx, cy + 8)], (250, 160, 40), ENCRE, 2)
    else:
        c.poly([(cx - 6, cy - 6), (cx + 6, cy - 6), (cx, cy + 5)], (250, 160, 40), ENCRE, 2)
    for dx in (-12, 12):
        c.ellipse(cx + dx, cy + 42, 7, 4, (250, 160, 40), ENCRE, 2)
    # the cap
    c.poly([(cx - 30, cy - 46), (cx, cy - 58), (cx + 30, cy - 46), (cx, cy - 36)], (50, 50, 70))
    c.rect(cx - 16, cy - 46, cx + 16, cy - 36, (50, 50, 70), ENCRE, 2, 2)
    c.ligne([(cx, cy - 47), (cx + 22, cy - 44), (cx + 24, cy - 30)], JAUNE, 2.5)
    c.ellipse(cx + 24, cy - 28, 3.5, 4, JAUNE, ENCRE, 1.5)


def bulle(c, x0, y0, x1, y1, pointe, echelle=1.0):
    """A speech bubble (scaled from its tail when echelle < 1)."""
    px, py = pointe
    s = echelle

    def m(x, y):
        return px + (x - px) * s, py + (y - py) * s

    a, b = m(x0, y0), m(x1, y1)
    c.poly([m(x0 + 8, y1 - 18), (px, py), m(x0 + 16, y1 - 4)], BLANC, ENCRE, 2.5)
    c.rect(a[0], a[1], b[0], b[1], BLANC, ENCRE, 2.5, 14 * s)
    c.poly([m(x0 + 9, y1 - 17), (px + 3 * s, py - 1), m(x0 + 15, y1 - 5)], BLANC, None, 0)


def login1():
    images = []
    for k in range(24):
        c = Toile(214, 145)
        vague = 70 + 25 * math.sin(k * 0.9) if 2 <= k <= 17 else (35 * k / 2 if k < 2 else 0)
        chouette(c, 52, 84, 0, vague, cligne=(k == 20), bec_ouvert=(4 <= k <= 14 and k % 3 == 0))
        e = min(1.0, max(0.0, (k - 1) / 4))
        if e > 0:
            bulle(c, 98, 16, 208, 92, (88, 74), 0.3 + 0.7 * adoucir(e))
            if e >= 1:
                c.texte(153, 40, "Bonjour !", 17, (200, 40, 60))
                c.texte(153, 66, "Qui es-tu ?", 15)
        images.append(c.image())
    return images


def login2():
    images = []
    for k in range(16):
        c = Toile(214, 145)
        regard = math.sin(2 * math.pi * k / 16)
        chouette(c, 52, 86, 0, 0, cligne=(k in (7, 15)), regard=regard)
        c.tourner(5 * math.sin(2 * math.pi * k / 16), 52, 130)
        bulle(c, 110, 30, 200, 82, (92, 80))
        for j in range(3):
            allume = (k // 3) % 4 > j
            c.ellipse(134 + j * 21, 56, 7, 7, (150, 100, 190) if allume else (225, 220, 235),
                      ENCRE if allume else None, 2 if allume else 0)
        images.append(c.image())
    return images


def login3():
    images = []
    couleurs = [(232, 48, 42), (255, 140, 26), (250, 196, 20), (60, 180, 75), (47, 111, 224),
                (236, 72, 153)]
    for k in range(16):
        c = Toile(214, 145)
        u = (k % 8) / 8
        saut = 16 * math.sin(math.pi * u)
        ailes = 80 + 40 * math.sin(math.pi * u)
        # hearts and stars rising around the owl
        for j in range(6):
            v = ((k + j * 16 / 6) % 16) / 16
            x = 18 + j * 16 + 6 * math.sin(v * 6 + j)
            y = 132 - 120 * v
            r = 6 + 3 * math.sin(math.pi * v)
            if j % 2:
                c.coeur(x, y, r, couleurs[j], 1.8)
            else:
                c.etoile(x, y, r + 2, couleurs[j], trait=1.8)
        chouette(c, 52, 86 - saut, ailes, ailes, cligne=(k % 8 in (3, 4)), bec_ouvert=True)
        bulle(c, 112, 26, 206, 80, (94, 74))
        c.texte(159, 53, "Super !", 20, (60, 160, 60))
        images.append(c.image())
    return images


def main():
    racine = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "..", "resources", "medias", "myAnimation")
    os.makedirs(racine, exist_ok=True)
    travaux = [
        ("instit1.gif", lambda: instit(maitresse), 90, False),
        ("instit2.gif", lambda: instit(maitre), 90, False),
        ("Login1.gif", login1, 110, True),
        ("Login2.gif", login2, 120, True),
        ("Login3.gif", login3, 90, True),
    ]
    for nom, faire, duree, boucle in travaux:
        chemin = os.path.join(racine, nom)
        images = faire()
        ecrire_gif(images, chemin, duree, boucle)
        print(chemin, len(images), "images", os.path.getsize(chemin), "octets")


if __name__ == "__main__":
    main()
