#!/usr/bin/python3
"""Drives two copies of the program on one shared program folder, as two
classroom computers would (started by tools/e2e/poste-partage, which says how
the two computers are played).

Copy A evaluates Petit Tom (record 3). While A's board is open, B deletes
Durand Hugo (record 1): the file is compacted and Petit Tom's record moves to
2. B then evaluates Martin Léa (now record 1). A lock file "Eleves.dat.lock" held by a
third computer ("POSTE-DU-FOND", written and flock-ed by this script) then
stands in the way: both boards get their last digit within a second, both wait
with the message in their status line, the lock is released, both marks are
stored at the same moment. The file's bytes are then checked.
"""
import fcntl
import os
import pathlib
import struct
import sys
import time

import commun_planches
import session_rejeu
from session_rejeu import centre, depots_arithmetique, echec, objets, photo, planche, xdo

import evaluation_notes as en

SORTIE = pathlib.Path(sys.argv[1])
PROG = pathlib.Path(os.environ["TRIVOLANDE_DIR"])
PID = {"A": int(sys.argv[2]), "B": int(sys.argv[3])}
T = 19452

courant = {"pid": None}


def application():
    import pyatspi
    bureau = pyatspi.Registry.getDesktop(0)
    for i in range(bureau.childCount):
        a = bureau.getChildAtIndex(i)
        try:
            if a is not None and a.get_process_id() == courant["pid"]:
                return a
        except Exception:
            pass
    return None


# The tree walks of the shared module and of session_rejeu look at the
# computer being played.
commun_planches.application = application
session_rejeu.application = application


def poste(nom):
    courant["pid"] = PID[nom]


def statut():
    """The main window's status message, found near the top of the tree (the
    boards' hundreds of cells are not walked)."""
    a = application()
    for i in range(a.childCount):
        f = a.getChildAtIndex(i)
        if not (f.name or "").startswith("Trivolande"):
            continue
        pile = [f]
        while pile:
            o = pile.pop()
            for j in range(o.childCount):
                c = o.getChildAtIndex(j)
                if c.getRoleName() == "status bar":
                    for k in range(c.childCount):
                        e = c.getChildAtIndex(k)
                        if e.getRoleName() == "label" and e.name:
                            return e.name
                elif c.getRoleName() in ("filler", "panel", "frame", "root pane", "layered pane"):
                    pile.append(c)
    return ""


def fiches():
    octets = (PROG / "Eleves.dat").read_bytes()
    if len(octets) % T:
        echec("Eleves.dat n'a pas un nombre entier de fiches : %d octets" % len(octets))
    r = []
    for o in range(0, len(octets), T):
        f = octets[o:o + T]
        nom = f[1:33].decode("cp1252").strip() + " " + f[33:65].decode("cp1252").strip()
        dernier = struct.unpack("<h", f[217:219])[0]
        notes = []
        for s in range(769):
            e = f[219 + 25 * s:219 + 25 * (s + 1)]
            if e[0]:
                notes.append((e[0], e[1]))
        r.append((nom, dernier, notes))
    return r


def preparer(eleve):
    en.commencer(eleve, "libres")
    session_rejeu.menu("Exercices", "Addition")
    session_rejeu.trouver("Addition", "frame")
    time.sleep(1)


def tout_sauf_dernier():
    """Solves the board's operations but the last digit of the last one."""
    for n in range(5):
        en.trouver = session_rejeu.trouver
        session_rejeu.trouver("Addition", "frame")
        time.sleep(0.6)
        a, b, depots = depots_arithmetique("Addition")
        if n < 4:
            for chiffre, case in depots:
                en.glisser("Addition", chiffre, case)
            time.sleep(2.5)
            en.cliquer_dans("Addition", "Nouveau", "push button")
            time.sleep(1.2)
        else:
            for chiffre, case in depots[:-1]:
                en.glisser("Addition", chiffre, case)
            return depots[-1]


def main():
    avant = fiches()
    print("avant :", [(n, len(x)) for n, _, x in avant])

    poste("A")
    preparer("Petit Tom")
    dernier_a = tout_sauf_dernier()
    # B deletes a third pupil while A evaluates: every record after it moves.
    # (B evaluates after it: the pupil card makes the pupil it shows the
    # current one, which would end an evaluation running on B.)
    poste("B")
    session_rejeu.menu("Elèves", "Supprimer")
    session_rejeu.trouver("Fiche d'identification ...", "frame")
    time.sleep(0.8)
    photo("b-suppression")
    en.cliquer_dans("Fiche d'identification ...", "Supprimer", "push button")
    time.sleep(0.8)
    en.bouton_oui_ok()
    time.sleep(1)
    noms = [n for n, _, _ in fiches()]
    if noms != ["Martin Léa", "Petit Tom"]:
        echec("après la suppression : %s" % noms)
    print("B a supprimé Durand Hugo :", noms)
    preparer("Martin Léa")
    dernier_b = tout_sauf_dernier()

    # A third computer holds the pupil file's lock.
    verrou = PROG / "Eleves.dat.lock"
    fd = os.open(verrou, os.O_CREAT | os.O_EXCL | os.O_RDWR, 0o644)
    os.write(fd, b"4242\ntrivolande\nPOSTE-DU-FOND\n")
    fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)

    # The last digits, one right after the other: the places are found first
    # (the accessibility tree of two programs is slow to walk), then both
    # tiles are dragged at once with the mouse.
    gestes = []
    for p, (chiffre, case) in (("A", dernier_a), ("B", dernier_b)):
        poste(p)
        gestes.append((centre(en.dans("Addition", str(chiffre))), planche("Addition")[case][1]))
    for (x1, y1), (x2, y2) in gestes:
        xdo("mousemove", x1, y1, "mousedown", 1)
        for x, y in ((x1 + 6, y1 + 6), ((x1 + x2) // 2, (y1 + y2) // 2), (x2, y2)):
            time.sleep(0.1)
            xdo("mousemove", x, y)
        time.sleep(0.1)
        xdo("mouseup", 1)
    attendu = "Le fichier 'Eleves.dat' est utilisé par un autre poste (POSTE-DU-FOND). Nouvel essai…"
    time.sleep(3.5)
    photo("attente-verrou")
    vus = {}
    for p in ("A", "B"):
        poste(p)
        vus[p] = statut()
    print("statuts pendant l'attente :", vus)
    for p in ("A", "B"):
        if vus[p] != attendu:
            echec("message d'attente de %s : %s" % (p, vus[p]))
    if any(x for _, _, x in fiches()):
        echec("une note a été écrite malgré le verrou")
    # The lock goes: both copies store within their next attempt.
    fcntl.flock(fd, fcntl.LOCK_UN)
    os.close(fd)
    os.unlink(verrou)
    debut = time.time()
    while time.time() - debut < 8 and not all(x for _, _, x in fiches()):
        time.sleep(0.1)
    print("notes écrites %.1f s après la levée du verrou" % (time.time() - debut))
    time.sleep(1)
    for p in ("A", "B"):
        poste(p)
        print(p, ":", en.message_planche())
    photo("notes-enregistrees")

    apres = fiches()
    print("après :", apres)
    if [n for n, _, _ in apres] != ["Martin Léa", "Petit Tom"]:
        echec("élèves après : %s" % [n for n, _, _ in apres])
    for nom, dernier, notes in apres:
        if len(notes) != 1 or notes[0][0] != 1 or dernier != 0:
            echec("%s : notes %s, dernier résultat %d" % (nom, notes, dernier))
    print("OK : une note d'addition dans chacune des deux fiches, à leurs nouvelles places")


if __name__ == "__main__":
    main()
