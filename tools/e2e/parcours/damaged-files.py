"""The real program started on program folders holding damaged files; the
pupil list ("Elèves > Visualiser"), the result card ("Exercices >
Statistiques...") and the addition board are opened from the menus. After each
case the program must still be running and every file of the program folder
must be byte for byte what it was (new files may appear: the media unpacked at
start; the settings file is left out: the program counts its starts and boards
there). The read-only case uses chattr +i (root, on a file system with
immutable files).

    ... damaged-files [case ...]      only those cases
"""
import struct
import subprocess
import sys
import time

from pilote import banc
from pilote.fichiers import FICHE, empreinte
from pilote.ui import photo, xdo


def texte(b, n):
    return (b + b" " * n)[:n]


def eleve(nom, prenom, resultats=(), dernier=None, etat=1):
    """A record whose every field may be out of bounds."""
    r = bytearray(FICHE)
    r[0] = etat
    r[1:33] = texte(nom, 32)
    r[33:65] = texte(prenom, 32)
    r[65:85] = texte(b"CE1", 20)
    r[89:217] = texte(b"", 128)
    r[217:219] = struct.pack("<h", len(resultats) - 1 if dernier is None else dernier)
    for i, (m, note, debut, fin) in enumerate(resultats):
        o = 219 + 25 * i
        r[o:o + 25] = struct.pack("<BBBhhBBdd", m, note, 2, 6, 1, 0, 3, debut, fin)
    return bytes(r)


def fabriquer(cas, prog, cfg):
    prog.mkdir(parents=True)
    cfg.mkdir(parents=True)

    def ecrire(nom, octets, ou=prog):
        (ou / nom).write_bytes(octets)

    bon = eleve(b"Martin", b"L\xe9a", [(1, 15, 46000.4, 46000.41), (2, 12, 46001.5, 46001.52)])
    autre = eleve(b"Durand", b"Hugo", [(1, 9, 46002.0, 46002.1)])
    if cas == "eleves-court":
        ecrire("Eleves.dat", bon[:100])
    elif cas == "eleves-demi":
        ecrire("Eleves.dat", bon + autre + bon[:FICHE // 2 + 7])
    elif cas == "eleves-ff":
        ecrire("Eleves.dat", b"\xff" * (3 * FICHE))
    elif cas == "dates":
        nan, inf = float("nan"), float("inf")
        ecrire("Eleves.dat", eleve(b"Dates", b"Enormes", [
            (1, 15, 1e19, 9.3e18), (2, 12, nan, nan), (3, 10, -1e300, inf),
            (4, 8, -inf, 2.9e6)]) + autre)
    elif cas == "dernier-hors":
        ecrire("Eleves.dat", eleve(b"Hors", b"Bornes", [(1, 15, 46000.4, 46000.41)], dernier=30000)
               + eleve(b"Negatif", b"Bornes", [], dernier=-5)
               + eleve(b"Plein", b"Bornes", [(1, 20, 46000, 46000.1)] * 769, dernier=769))
    elif cas == "noms-controle":
        ecrire("Eleves.dat", eleve(b"\x01\x02\t\n\r\x1b[31m", b"\x7f\x81\x8d\x00\x00", [])
               + eleve(b"\x00" * 32, b"\x00" * 32, [(1, 15, 46000.4, 46000.41)]) + bon)
    elif cas == "magneto-impair":
        ecrire("Eleves.dat", bon + autre)
        rec = struct.pack("<BBBBBh", 1, 3, 2, 4, 0, 0)
        rec += struct.pack("<7d", 125, 37, 0, 0, 0, 0, 46000.4)
        rec += texte(b"Martin", 32) + texte(b"Lea", 32) + texte(b"CE1", 24)
        ecrire("Magneto.mag", rec + rec[:77])
    elif cas == "dossiers":
        for nom in ("Eleves.dat", "Magneto.mag", "myEleve.tmp"):
            (prog / nom).mkdir()
        ecrire("Trombino", b"not a folder")
    elif cas == "lecture-seule":
        ecrire("Eleves.dat", bon + autre)
        ecrire("Magneto.mag", b"")
    elif cas == "reglages":
        ecrire("Eleves.dat", bon + autre)
        ini = (b"\xff\xfe\x00garbage\n[Propri%C3%A9t%C3%A9]\nCheckSelect=nan\nCheckEval=1e999\n"
               b"CheckEnr=-0\nCheckModule=1\nCheckModuleType=1e300\nCheckLimit=2\n"
               b"CheckLimitValue=-9e307\nCheckSon=\x01\x02\nCheckMaitre=1e300\nCheckExtract=abc\n"
               b"[D%C3%A9marrage]\nNiveau=1e308\nHasard=-1e308\nExercice=nan\nSon=inf\n"
               b"ComboSoluce=99999999999999999999\nNLigne=-2147483649\nCalculATrou=1e400\n"
               b"[Statistiques]\nNbUsage=1e300\nNbOperation=9.3e18\n[\n=\n\x00\x00\x00\n")
        ecrire("Trivolande.ini", ini, cfg)
    else:
        banc.echec("cas inconnu " + cas)


echecs = []
sautes = []


def jouer(cas):
    d = banc.travail() / cas
    prog = d / "prog"
    fabriquer(cas, prog, d / "config" / "Trivolande")
    if cas == "lecture-seule":
        if subprocess.run(["chattr", "-R", "+i", str(prog)], capture_output=True).returncode:
            print("chattr +i impossible ici : le cas « lecture-seule » n'est pas joué")
            sautes.append(cas)
            return
    avant = empreinte(prog)
    p = banc.programme(env={"TRIVOLANDE_DIR": str(prog), "XDG_CONFIG_HOME": str(d / "config"),
                            "HOME": str(d), "LC_ALL": "C.UTF-8"}, nom=cas)

    def echec(texte):
        print("ECHEC [%s] : %s" % (cas, texte), file=sys.stderr)
        echecs.append(cas)

    try:
        fenetre = banc.principale(p.pid, ".", 40)
    except banc.Echec:
        echec("pas de fenêtre après 20 s" if p.poll() is None else "arrêté au démarrage")
        banc.arreter(p)
        return
    banc.premier_clic()
    banc.geometrie_stable(fenetre)

    def menu(nom, quoi, *touches):
        """A menu command by keyboard: Fichier (alt+f), then `touches`. The
        screen must change (the window, or a message about the damaged file)
        and the program must still run; Escape then closes what was shown."""
        avant_ecran = banc.travail() / "ecran-avant.png"
        subprocess.run(["import", "-window", "root", str(avant_ecran)], check=True)
        subprocess.run(["xdotool", "windowfocus", "--sync", fenetre], capture_output=True)
        xdo("key", "--delay", 250, "alt+f", *touches)
        time.sleep(1.5)
        apres_ecran = photo("%s-%s" % (cas, nom))
        if p.poll() is not None:
            echec("arrêté après l'ouverture de " + quoi)
            return
        r = subprocess.run(["compare", "-metric", "AE", str(avant_ecran), str(apres_ecran),
                            "null:"], capture_output=True, text=True)
        if (r.stderr.split() or ["?"])[0] == "0":
            echec("rien ne s'est montré pour " + quoi)
        xdo("key", "Escape")
        time.sleep(0.7)

    photo("%s-0-debut" % cas)
    menu("1-liste", "la liste des élèves", "Right", "Right", "v")  # Elèves > Visualiser
    menu("2-resultats", "la fiche de résultats", "Right", "Down", "End", "Return")
    menu("3-addition", "la planche d'addition", "Right", "Down", "a")  # Exercices > Addition
    time.sleep(1)
    if p.poll() is not None:
        echec("arrêté après l'ouverture de la planche d'addition")
    banc.arreter(p)
    apres = empreinte(prog)
    # Files may appear (the media the program unpacks at start, the photo
    # folder); none that was there may change or go.
    change = sorted(f for f in avant if apres.get(f) != avant[f])
    if change:
        echec("fichiers du dossier changés ou supprimés : %s" % change)
    # No temporary file of a compaction or a save is left behind.
    reste = sorted(f for f in apres if f not in avant and f.endswith((".tmp", ".new", "~")))
    if reste:
        echec("fichiers temporaires restés : %s" % reste)
    if cas == "lecture-seule":
        subprocess.run(["chattr", "-R", "-i", str(prog)], check=True)
    print("%s   %s" % ("ÉCHEC" if cas in echecs else "ok", cas), flush=True)


TOUS = ["eleves-court", "eleves-demi", "eleves-ff", "dates", "dernier-hors", "noms-controle",
        "magneto-impair", "dossiers", "lecture-seule", "reglages"]
for c in sys.argv[1:] or TOUS:
    jouer(c)
if echecs:
    banc.echec("cas en échec : %s" % ", ".join(echecs))
if sautes:
    banc.passer("cas non joués : %s" % ", ".join(sautes))
