"""Small drawing kit shared by the animation scripts: supersampled cartoon
drawing with dark outlines, the big bold digits, and the GIF writer."""

import io
import math
import struct
from functools import lru_cache

import numpy as np

from PIL import Image, ImageChops, ImageDraw, ImageFont

# Everything is drawn SS times larger, then reduced: smooth edges without halos.
SS = 3
POLICE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
ENCRE = (43, 33, 64)
BLANC = (255, 255, 255)
JAUNE = (255, 214, 51)

# One colour per digit, the same in every style: (main, light, dark).
COULEURS = [
    ((232, 48, 42), (255, 128, 110), (160, 24, 30)),     # 0 red
    ((255, 140, 26), (255, 190, 110), (196, 90, 10)),    # 1 orange
    ((250, 196, 20), (255, 232, 120), (196, 140, 0)),    # 2 yellow
    ((60, 180, 75), (140, 225, 140), (30, 120, 50)),     # 3 green
    ((20, 170, 190), (120, 222, 232), (10, 110, 130)),   # 4 turquoise
    ((47, 111, 224), (130, 175, 255), (25, 65, 160)),    # 5 blue
    ((142, 68, 216), (196, 150, 250), (95, 35, 160)),    # 6 purple
    ((236, 72, 153), (255, 160, 205), (170, 30, 100)),   # 7 pink
    ((120, 190, 40), (190, 235, 120), (70, 130, 20)),    # 8 lime
    ((240, 100, 50), (255, 170, 130), (170, 55, 20)),    # 9 tangerine
]
ARC_EN_CIEL = [c[0] for c in COULEURS]


def police(taille):
    return ImageFont.truetype(POLICE, int(taille))


@lru_cache(maxsize=None)
def chiffre(n, hauteur, couleur=None):
    """The digit n as a sticker, `hauteur` design pixels tall (drawn at SS):
    white halo, dark outline, colour body with a light and a dark bevel."""
    principal, clair, fonce = COULEURS[n] if couleur is None else couleur
    h = hauteur * SS
    f = police(h * 1.32)
    halo = max(3, int(h * 0.085))
    trait = max(2, int(h * 0.05))
    x0, y0, x1, y1 = f.getbbox(str(n), stroke_width=halo)
    larg, haut = x1 - x0 + 4, y1 - y0 + 4
    pos = (-x0 + 2, -y0 + 2)

    def masque(largeur_trait):
        m = Image.new("L", (larg, haut), 0)
        ImageDraw.Draw(m).text(pos, str(n), font=f, fill=255, stroke_width=largeur_trait,
                               stroke_fill=255)
        return m

    m_halo, m_trait, m_corps = masque(halo), masque(trait), masque(0)
    biseau = max(2, int(h * 0.035))
    m_clair = ImageChops.subtract(m_corps, ImageChops.offset(m_corps, biseau, biseau))
    m_fonce = ImageChops.subtract(m_corps, ImageChops.offset(m_corps, -biseau, -biseau))
    img = Image.new("RGBA", (larg, haut), BLANC + (0,))
    img.paste(BLANC + (255,), (0, 0), m_halo)
    img.paste(ENCRE + (255,), (0, 0), m_trait)
    img.paste(principal + (255,), (0, 0), m_corps)
    img.paste(clair + (255,), (0, 0), m_clair)
    img.paste(fonce + (255,), (0, 0), m_fonce)
    return img


def transforme(img, sx=1.0, sy=1.0, angle=0.0):
    """Scaled and turned copy of a sprite (angle in degrees, anticlockwise)."""
    w, h = img.size
    nw, nh = max(1, int(round(w * abs(sx)))), max(1, int(round(h * abs(sy))))
    out = img.resize((nw, nh), Image.LANCZOS)
    if sx < 0:
        out = out.transpose(Image.FLIP_LEFT_RIGHT)
    if angle:
        out = out.rotate(angle, resample=Image.BICUBIC, expand=True)
    return out


class Toile:
    """A frame drawn at SS times its size in design pixels."""

    def __init__(self, largeur, hauteur):
        self.largeur, self.hauteur = largeur, hauteur
        self.img = Image.new("RGBA", (largeur * SS, hauteur * SS), BLANC + (0,))
        self.d = ImageDraw.Draw(self.img)

    @staticmethod
    def _p(points):
        return [(x * SS, y * SS) for x, y in points]

    def ellipse(self, cx, cy, rx, ry, fond, contour=ENCRE, trait=3):
        box = [(cx - rx) * SS, (cy - ry) * SS, (cx + rx) * SS, (cy + ry) * SS]
        self.d.ellipse(box, fill=fond, outline=contour if trait else None,
                       width=int(trait * SS) if trait else 0)

    def rect(self, x0, y0, x1, y1, fond, contour=ENCRE, trait=3, rayon=0):
        box = [x0 * SS, y0 * SS, x1 * SS, y1 * SS]
        self.d.rounded_rectangle(box, radius=rayon * SS, fill=fond,
                                 outline=contour if trait else None,
                                 width=int(trait * SS) if trait else 0)

    def poly(self, points, fond, contour=ENCRE, trait=3):
        pts = self._p(points)
        self.d.polygon(pts, fill=fond)
        if trait and contour:
            self.ligne(points + [points[0]], contour, trait)

    def ligne(self, points, couleur=ENCRE, trait=3):
        pts = self._p(points)
        w = int(trait * SS)
        self.d.line(pts, fill=couleur, width=w, joint="curve")
        r = w / 2
        for x, y in (pts[0], pts[-1]):
            self.d.ellipse([x - r, y - r, x + r, y + r], fill=couleur)

    def membre(self, points, couleur, trait):
        """A thick limb with an outline: an ink line under a colour line."""
        self.ligne(points, ENCRE, trait + 5)
        self.ligne(points, couleur, trait)

    def arc(self, cx, cy, rx, ry, debut, fin, couleur=ENCRE, trait=3):
        box = [(cx - rx) * SS, (cy - ry) * SS, (cx + rx) * SS, (cy + ry) * SS]
        self.d.arc(box, debut, fin, fill=couleur, width=int(trait * SS))

    def etoile(self, cx, cy, r, fond, branches=5, creux=0.45, angle=-90, trait=2.5):
        pts = []
        for k in range(branches * 2):
            rr = r if k % 2 == 0 else r * creux
            a = math.radians(angle + k * 180 / branches)
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        self.poly(pts, fond, ENCRE, trait)

    def coeur(self, cx, cy, r, fond, trait=2.5):
        pts = []
        for k in range(40):
            t = 2 * math.pi * k / 40
            x = 16 * math.sin(t) ** 3
            y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
            pts.append((cx + x * r / 16, cy - y * r / 16))
        self.poly(pts, fond, ENCRE, trait)

    def coller(self, sprite, cx, cy):
        """Pastes a sprite (already at SS) centred on (cx, cy) design pixels."""
        w, h = sprite.size
        self.img.alpha_composite(sprite, (int(round(cx * SS - w / 2)), int(round(cy * SS - h / 2))))

    def coller_bas(self, sprite, cx, bas):
        """Pastes a sprite with its bottom edge centred on (cx, bas)."""
        w, h = sprite.size
        self.img.alpha_composite(sprite, (int(round(cx * SS - w / 2)), int(round(bas * SS - h))))

    def texte(self, cx, cy, texte, taille, couleur=ENCRE):
        f = police(taille * SS)
        self.d.text((cx * SS, cy * SS), texte, font=f, fill=couleur, anchor="mm")

    def tourner(self, angle, cx, cy):
        """Turns the whole frame drawn so far about (cx, cy)."""
        self.img = self.img.rotate(angle, resample=Image.BICUBIC, center=(cx * SS, cy * SS),
                                   fillcolor=BLANC + (0,))
        self.d = ImageDraw.Draw(self.img)

    def calque(self):
        """An empty layer of the same size (drawn then pasted, e.g. to turn a part)."""
        return Toile(self.largeur, self.hauteur)

    def fusionner(self, autre):
        self.img.alpha_composite(autre.img)
        self.d = ImageDraw.Draw(self.img)

    def image(self, taille=None):
        """The frame at its real size, every pixel either opaque or transparent.
        With `taille` (width, height in pixels) the drawing is reduced with its
        proportions kept, standing on the bottom edge and centred across."""
        if taille is None:
            taille = (self.largeur, self.hauteur)
        f = min(taille[0] / self.largeur, taille[1] / self.hauteur)
        w, h = max(1, round(self.largeur * f)), max(1, round(self.hauteur * f))
        petit = self.img.resize((w, h), Image.LANCZOS)
        if (w, h) != tuple(taille):
            fond = Image.new("RGBA", taille, BLANC + (0,))
            fond.paste(petit, ((taille[0] - w) // 2, taille[1] - h))
            petit = fond
        a = petit.getchannel("A").point(lambda v: 255 if v >= 110 else 0)
        petit.putalpha(a)
        return petit


def pixels(largeur, hauteur):
    """The size in pixels of a frame given in board units at the boards' design
    size (a unit is 13.86429 twips across and 10.30001 twips down, 15 twips a
    pixel)."""
    return round(largeur * 13.86429 / 15), round(hauteur * 10.30001 / 15)


def _encoder(indices, palette_octets, transparent):
    """LZW data, colour table and transparent index of one frame, as Pillow
    encodes a single GIF image (the file is taken apart)."""
    im = Image.fromarray(indices, "P")
    im.putpalette(palette_octets)
    tampon = io.BytesIO()
    im.save(tampon, "GIF", transparency=transparent, optimize=False, interlace=False)
    b = tampon.getvalue()
    assert b[:6] in (b"GIF87a", b"GIF89a")
    drapeaux = b[10]
    pos = 13
    table = b""
    if drapeaux & 0x80:
        n = 3 * (2 << (drapeaux & 7))
        table = b[pos:pos + n]
        pos += n
    trans = transparent
    while b[pos] == 0x21:  # extensions
        if b[pos + 1] == 0xF9 and b[pos + 3] & 1:
            trans = b[pos + 6]
        pos += 2
        while b[pos]:
            pos += b[pos] + 1
        pos += 1
    assert b[pos] == 0x2C
    drapeaux_image = b[pos + 9]
    pos += 10
    if drapeaux_image & 0x80:
        n = 3 * (2 << (drapeaux_image & 7))
        table = b[pos:pos + n]
        pos += n
    debut = pos
    pos += 1
    while b[pos]:
        pos += b[pos] + 1
    return b[debut:pos + 1], table, trans


def _boite(masque):
    lignes = np.flatnonzero(masque.any(axis=1))
    colonnes = np.flatnonzero(masque.any(axis=0))
    if lignes.size == 0:
        return None
    return lignes[0], lignes[-1] + 1, colonnes[0], colonnes[-1] + 1


def ecrire_gif(images, chemin, duree, boucle, couleurs=23):
    """Writes the frames as an animated GIF with one palette of `couleurs` colours plus
    transparent index. Each frame holds only what changed since the one before;
    a frame whose pixels must become transparent next is disposed to the
    background. `duree` is the delay of each frame in ms."""
    largeur, hauteur = images[0].size
    T = couleurs
    planche = Image.new("RGB", (largeur, hauteur * len(images)), ENCRE)
    for k, im in enumerate(images):
        planche.paste(im.convert("RGB"), (0, hauteur * k), im.getchannel("A"))
    reference = planche.quantize(colors=T, method=Image.Quantize.MEDIANCUT,
                                 dither=Image.Dither.NONE)
    palette = reference.getpalette()[: T * 3]
    palette += [0, 0, 0] * (T - len(palette) // 3)
    palette += [255, 0, 255] * (256 - T)
    reference.putpalette(palette)
    cadres = []
    for im in images:
        p = np.array(im.convert("RGB").quantize(palette=reference, dither=Image.Dither.NONE))
        p[np.array(im.getchannel("A")) < 128] = T
        cadres.append(p)
    durees = list(duree) if isinstance(duree, (list, tuple)) else [duree] * len(cadres)
    # identical frames in a row make one longer frame
    fusion = [[cadres[0], durees[0]]]
    for p, d in zip(cadres[1:], durees[1:]):
        if np.array_equal(p, fusion[-1][0]):
            fusion[-1][1] += d
        else:
            fusion.append([p, d])
    n = len(fusion)
    A = [f[0] for f in fusion]
    sortie = bytearray(b"GIF89a")
    sortie += struct.pack("<HHBBB", largeur, hauteur, 0x80 | 0x70 | 7, T, 0)
    sortie += bytes(palette)
    if boucle:
        sortie += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"
    def cadre(indices, x0, y0, disposition, delai_ms):
        donnees, table, trans = _encoder(indices, palette, T)
        delai = max(2, int(round(delai_ms / 10)))
        taille_table = max(0, (len(table) // 3).bit_length() - 2)
        sortie.extend(struct.pack("<BBBBHBB", 0x21, 0xF9, 4, (disposition << 2) | 1, delai,
                                  trans, 0))
        h, w = indices.shape
        sortie.extend(struct.pack("<BHHHHB", 0x2C, x0, y0, w, h, 0x80 | taille_table))
        sortie.extend(table)
        sortie.extend(donnees)

    # The canvas as the decoder holds it before each frame.
    canevas = np.full((hauteur, largeur), T, np.uint8)
    for k in range(n):
        suivant = A[(k + 1) % n] if (boucle or k + 1 < n) else None
        # pixels shown now that must be transparent in the next frame
        efface = None
        if suivant is not None:
            e = (A[k] != T) & (suivant == T)
            if e.any():
                efface = e
        a_ecrire = (A[k] != T) if k == 0 else (A[k] != canevas)
        boite = _boite(a_ecrire) or (0, 1, 0, 1)
        delai = fusion[k][1]
        aide = None
        if efface is not None:
            be = _boite(efface)
            union = (min(boite[0], be[0]), max(boite[1], be[1]), min(boite[2], be[2]),
                     max(boite[3], be[3]))
            # what the next frame will have to draw again after each choice
            def a_refaire(b):
                return int((suivant[b[0]:b[1], b[2]:b[3]] != T).sum())

            if delai <= 40 or a_refaire(union) <= 1.2 * a_refaire(be) + 200:
                boite, disposition = union, 2
            else:
                # a short frame that changes nothing and empties only that area
                aide, disposition = be, 1
                delai -= 20
        else:
            disposition = 1
        y0, y1, x0, x1 = boite
        sous = A[k][y0:y1, x0:x1].copy()
        if k > 0:
            sous[~a_ecrire[y0:y1, x0:x1]] = T  # transparent keeps what is there
        cadre(sous, x0, y0, disposition, delai)
        canevas = A[k].copy()
        if disposition == 2:
            canevas[y0:y1, x0:x1] = T
        if aide is not None:
            y0, y1, x0, x1 = aide
            cadre(np.full((y1 - y0, x1 - x0), T, np.uint8), x0, y0, 2, 20)
            canevas[y0:y1, x0:x1] = T
    sortie += b"\x3b"
    with open(chemin, "wb") as f:
        f.write(sortie)


def adoucir(t):
    """Ease in and out, 0 to 1."""
    return 0.5 - 0.5 * math.cos(math.pi * max(0.0, min(1.0, t)))


def ressort(t, amorti=4.0, oscillations=2.5):
    """Overshoots then settles on 1 (t from 0 to 1)."""
    if t <= 0:
        return 0.0
    return 1 - math.exp(-amorti * t) * math.cos(2 * math.pi * oscillations * t)
