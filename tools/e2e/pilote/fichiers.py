"""The program's files as the runs write and check them: the pupils' file
(records of 19452 bytes), geometry series (figures of 1100 bytes), the
settings, and sha256 fingerprints of a folder."""

import hashlib
import pathlib
import struct

from pilote import banc

FICHE = 19452
FIGURE = 1100


def eleve(nom, prenom, classe="CE2", resultats=(), jour=46090.0):
    """One pupil's record; `resultats` are (module, mark) pairs, a module 0
    leaving its slot free, each dated `jour` + its rank; (25 bytes, None)
    gives a result's bytes as they are."""
    r = bytearray(FICHE)
    r[0] = 1
    r[1:33] = (nom.encode("cp1252") + b" " * 32)[:32]
    r[33:65] = (prenom.encode("cp1252") + b" " * 32)[:32]
    r[65:85] = (classe.encode("cp1252") + b" " * 20)[:20]
    r[89:217] = b" " * 128
    r[217:219] = struct.pack("<h", len(resultats) - 1)
    for i, (module, note) in enumerate(resultats):
        o = 219 + 25 * i
        if isinstance(module, bytes):
            r[o:o + 25] = module
        elif module:
            debut = jour + i + 0.4
            r[o:o + 25] = struct.pack("<BBBhhBBdd", module, note, 2, 5, 1, 0, 5,
                                      debut, debut + 754 / 86400)
    return bytes(r)


def ecrire_eleves(*fiches, dossier=None):
    """Writes Eleves.dat: each pupil given as a record or as (nom, prénom)."""
    chemin = pathlib.Path(dossier or banc.prog()) / "Eleves.dat"
    chemin.write_bytes(b"".join(f if isinstance(f, bytes) else eleve(*f) for f in fiches))
    return chemin


def fiches(dossier=None):
    """The records of Eleves.dat: ("Nom Prénom", last result's rank, [(module, mark)])."""
    octets = (pathlib.Path(dossier or banc.prog()) / "Eleves.dat").read_bytes()
    if len(octets) % FICHE:
        banc.echec("Eleves.dat n'a pas un nombre entier de fiches : %d octets" % len(octets))
    r = []
    for o in range(0, len(octets), FICHE):
        f = octets[o:o + FICHE]
        nom = f[1:33].decode("cp1252").strip() + " " + f[33:65].decode("cp1252").strip()
        dernier = struct.unpack("<h", f[217:219])[0]
        notes = []
        for s in range(769):
            e = f[219 + 25 * s:219 + 25 * (s + 1)]
            if e[0]:
                notes.append((e[0], e[1]))
        r.append((nom, dernier, notes))
    return r


def figure(description, segments, genre=0, axe=0):
    """A figure record: segments (x1, y1, x2, y2) in drawing units."""
    o = struct.pack("<hh", axe, len(segments)) + description.encode("cp1252").ljust(60, b" ")
    o += bytes([genre, 0, 0, 0])
    for s in segments:
        o += struct.pack("<hhhh", *s)
    return o + bytes(FIGURE - len(o))


def figures(chemin):
    """The figures of a series file: (description, axis, segments, kind)."""
    octets = pathlib.Path(chemin).read_bytes()
    if len(octets) % FIGURE:
        banc.echec("%s n'a pas un nombre entier de figures : %d octets" % (chemin, len(octets)))
    r = []
    for o in range(0, len(octets), FIGURE):
        axe, n = struct.unpack_from("<hh", octets, o)
        desc = octets[o + 4:o + 64].decode("cp1252").strip()
        segs = [struct.unpack_from("<hhhh", octets, o + 68 + 8 * k) for k in range(n)]
        r.append((desc, axe, segs, octets[o + 64]))
    return r


def figures_serie(chemin, module):
    """The figures a board of `module` poses (5 symmetry, 6 copy): those of its
    kind or of none, each as its segments in grid points ((c, r), (c, r))."""
    return [[((a // 200, b // 200), (c // 200, d // 200)) for a, b, c, d in segs]
            for _, _, segs, genre in figures(chemin) if genre in (0, module)]


def reglages(texte, utilisateur=None):
    """Writes the program's settings file (INI text) for this run's user, or
    for the user whose settings folder is `utilisateur`."""
    dossier = pathlib.Path(utilisateur or banc.travail() / "config") / "Trivolande"
    dossier.mkdir(parents=True, exist_ok=True)
    (dossier / "Trivolande.ini").write_text(texte, encoding="latin-1")


def sha256(chemin):
    return hashlib.sha256(pathlib.Path(chemin).read_bytes()).hexdigest()


def empreinte(dossier=None, motif="*"):
    """{relative path: sha256} of every file of a folder (and below)."""
    racine = pathlib.Path(dossier or banc.prog())
    return {str(f.relative_to(racine)): sha256(f)
            for f in sorted(racine.rglob(motif)) if f.is_file()}
