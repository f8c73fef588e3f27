"""Kills the program's whole-file rewrites at random moments (SIGKILL) and
checks that the file is then byte for byte the old one or the new one, and that
the program opens it again.

    ... kill-rewrites [runs per rewrite] [rewrite ...]    (default 30, all)

Each rewrite runs on large files: a pupil file of 2,000 pupils (39 MB), a
series of 40,000 figures (44 MB), lists of 10,000 lines, a settings file of
10,000 keys. The rewrites are made by build/reecriture-essai, a small program
built from the program's own code (the model calls and the windows' commands
that the menus reach, with the scripted dialogs answering "Oui" and the file
name): driving 12 x 30 kills through the real windows under Xvfb would take
hours on this machine. After each kill the file is opened again by the
program's own readers (reecriture-essai ouvrir), and after the runs of each
rewrite the real program (build/trivolande, offscreen) is started on the folder
and must still be running 4 seconds later.

A first run without kill gives the new file and the rewrite's duration D; each
kill then comes at a random moment between the start of the rewrite and
1.15 x D after it (so some kills land after the end). Prints the table
(rewrite, runs, old, new, damaged). Exit status 1 when a file was damaged or
could not be opened again.
"""
import os
import random
import shutil
import signal
import struct
import subprocess
import sys
import time

from pilote import banc, fichiers

essai = str(banc.construction() / "reecriture-essai")
programme = str(banc.construction() / "trivolande")

T_ELEVE, T_FORME = fichiers.FICHE, fichiers.FIGURE


def fiche(i, etat=1):
    r = bytearray(T_ELEVE)
    r[0] = etat
    r[1:33] = ("Nom%05d" % i).encode().ljust(32)
    r[33:65] = ("Prenom%05d" % i).encode().ljust(32)
    r[65:85] = b"CE1".ljust(20)
    r[89:217] = b" " * 128
    r[217:219] = struct.pack("<h", 0)
    r[219] = 1 + i % 4  # one addition result
    r[220] = i % 21
    return bytes(r)


def forme(i, x0=None, lignes=3):
    x = 200 * (1 + i % 30) if x0 is None else x0
    r = bytearray(T_FORME)
    r[0:2] = struct.pack("<h", 0)
    r[2:4] = struct.pack("<h", lignes)
    r[4:64] = ("Figure %d" % i).encode().ljust(60)
    r[64] = 5 if i % 2 else 6
    segs = [(x, 400, x, 400), (x, 400, x + 200, 400), (x + 200, 400, x + 200, 600)]
    for k in range(min(lignes, 3)):
        r[68 + 8 * k:76 + 8 * k] = struct.pack("<4h", *segs[k])
    return bytes(r)


def liste(n, graine):
    noms = ["Addition", "Soustraction", "Multiplication", "Division"]
    lignes = []
    for i in range(n):
        a = (i * 37 + graine) % 9000 + 100
        b = (i * 11 + graine) % 90 + 1
        lignes.append("%s;%d;%d;ligne %d\r\n" % (noms[i % 4], a * b if i % 4 == 3 else a, b, i))
    return "".join(lignes).encode("cp1252")


def fabriquer(modele):
    prog = os.path.join(modele, "prog")
    cfg = os.path.join(modele, "config", "Trivolande")
    os.makedirs(prog)
    os.makedirs(cfg)

    def ecrire(nom, octets):
        with open(os.path.join(prog, nom), "wb") as f:
            f.write(octets)

    ecrire("Eleves.dat", b"".join(fiche(i) for i in range(1, 2001)) + b"\x01queue coupee")
    ecrire("Eleves.bak", b"".join(fiche(i) for i in range(5000, 6999)))
    # Empty slots and figures on the left edge, for the cleaning.
    serie = []
    for i in range(40000):
        if i % 997 == 5:
            serie.append(forme(i, lignes=0))
        elif i % 1999 == 7:
            serie.append(forme(i, x0=0))
        else:
            serie.append(forme(i))
    ecrire("Geometrie.exs", b"".join(serie))
    ecrire("copie.exs", b"".join(forme(i) for i in range(100)))
    ecrire("grand.des", b"".join(forme(i) for i in range(40000)))
    ecrire("operations.csv", liste(10000, 1))
    ecrire("import.csv", liste(10000, 2))
    ecrire("notes.txt", b"ancien export\r\n" * 50000)
    with open(os.path.join(cfg, "Trivolande.ini"), "w", encoding="utf-8") as f:
        f.write("[Propri%C3%A9t%C3%A9]\nCheckSon=0\nCheckGeometrie=1\n")
        f.write("[Statistiques]\n")
        for i in range(10000):
            f.write("Cle%05d=%d\n" % (i, i))


# rewrite: (file rewritten, how to open it again)
REECRITURES = [
    ("eleves-suppression", "prog/Eleves.dat", "eleves"),
    ("eleves-compactage", "prog/Eleves.dat", "eleves"),
    ("sauvegarde", "prog/Eleves.bak", "eleves"),
    ("restauration", "prog/Eleves.dat", "eleves"),
    ("serie-suppression", "prog/Geometrie.exs", "serie"),
    ("serie-nettoyage", "prog/Geometrie.exs", "serie"),
    ("serie-sauvegarde", "prog/copie.exs", "serie"),
    ("figure", "prog/grand.des", "serie"),
    ("liste", "prog/operations.csv", "liste"),
    ("import", "prog/operations.csv", "liste"),
    ("export", "prog/notes.txt", "texte"),
    ("reglages", "config/Trivolande/Trivolande.ini", "reglages"),
]


def empreinte(chemin):
    return fichiers.sha256(chemin) if os.path.exists(chemin) else "absent"


def environnement(travail):
    env = dict(os.environ)
    env.update({
        "QT_QPA_PLATFORM": "offscreen",
        "TRIVOLANDE_DIR": os.path.join(travail, "prog"),
        "HOME": travail,
        "XDG_CONFIG_HOME": os.path.join(travail, "config"),
        "XDG_DATA_HOME": os.path.join(travail, "data"),
        "TRIVOLANDE_PAROLE": "0",
        "QT_LOGGING_RULES": "*.debug=false;qt.*=false",
    })
    return env


def remettre(modele, travail, cible):
    """A fresh folder: the file to rewrite copied, the others linked (a rewrite
    replaces its file by a rename and never touches the model's copy)."""
    if os.path.exists(travail):
        shutil.rmtree(travail)

    def copier(source, dest):
        if os.path.relpath(dest, travail) == cible or dest.endswith(".ini"):
            shutil.copy2(source, dest)
        else:
            os.link(source, dest)

    shutil.copytree(modele, travail, copy_function=copier)


def lancer(reecriture, travail, tuer_apres=None):
    """Runs the rewrite; with `tuer_apres` (seconds after "debut") kills it.
    Returns (killed, duration in s of an unkilled run)."""
    p = subprocess.Popen([essai, reecriture, os.path.join(travail, "prog")],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         env=environnement(travail), text=True)
    ligne = p.stdout.readline()
    if ligne.strip() != "debut":
        p.wait()
        raise RuntimeError("%s: no start (%r)" % (reecriture, ligne))
    t0 = time.monotonic()
    if tuer_apres is None:
        reste = p.stdout.read()
        p.wait()
        if p.returncode != 0:
            raise RuntimeError("%s failed (%d): %s" % (reecriture, p.returncode, reste))
        return False, time.monotonic() - t0
    time.sleep(tuer_apres)
    tue = p.poll() is None
    if tue:
        os.kill(p.pid, signal.SIGKILL)
    p.wait()
    p.stdout.close()
    return tue, None


def rouvrir(chemin, genre, travail):
    r = subprocess.run([essai, "ouvrir", chemin, genre], env=environnement(travail),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return r.returncode == 0


def programme_demarre(travail):
    env = environnement(travail)
    p = subprocess.Popen([programme], env=env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    time.sleep(4)
    vivant = p.poll() is None
    if vivant:
        p.kill()
    p.wait()
    return vivant


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 30
    choisies = sys.argv[2:] or [r[0] for r in REECRITURES]
    base = str(banc.travail() / "reecritures")
    modele = os.path.join(base, "modele")
    travail = os.path.join(base, "travail")
    fabriquer(modele)
    lignes = []
    echec = False
    try:
        for nom, fichier, genre in REECRITURES:
            if nom not in choisies:
                continue
            cible = os.path.join(travail, fichier)
            remettre(modele, travail, fichier)
            ancien = empreinte(cible)
            _, duree = lancer(nom, travail)
            nouveau = empreinte(cible)
            if nouveau == ancien:
                raise RuntimeError("%s: the rewrite changed nothing" % nom)
            compte = {"old": 0, "new": 0, "damaged": 0, "unopened": 0, "tues": 0}
            restes = 0
            for _ in range(runs):
                remettre(modele, travail, fichier)
                tue, _ = lancer(nom, travail, random.uniform(0, 1.15 * duree))
                compte["tues"] += tue
                e = empreinte(cible)
                etat = "old" if e == ancien else "new" if e == nouveau else "damaged"
                compte[etat] += 1
                if not rouvrir(cible, genre, travail):
                    compte["unopened"] += 1
                dossier = os.path.dirname(cible)
                restes += sum(1 for n in os.listdir(dossier)
                              if n.startswith(os.path.basename(cible) + ".")
                              or n == "myEleve.tmp")
            demarre = programme_demarre(travail)
            echec |= compte["damaged"] > 0 or compte["unopened"] > 0 or not demarre
            lignes.append((nom, runs, compte["old"], compte["new"], compte["damaged"],
                           compte["unopened"], compte["tues"], "%.0f" % (duree * 1000), restes,
                           "yes" if demarre else "NO"))
            print("%-20s done" % nom, file=sys.stderr, flush=True)
    finally:
        shutil.rmtree(base, ignore_errors=True)
    entete = ("rewrite", "runs", "old", "new", "damaged", "unopened", "killed", "D (ms)",
              "temp left", "program starts")
    largeurs = [max(len(str(x)) for x in col) for col in zip(entete, *lignes)]
    for l in [entete] + lignes:
        print("  ".join(str(x).ljust(w) for x, w in zip(l, largeurs)))
    if echec:
        banc.echec("un fichier abîmé, non rouvert, ou le programme ne démarre plus")


main()
