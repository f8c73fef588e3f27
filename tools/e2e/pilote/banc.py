"""The bench a run plays on: its folders, its X display, its session and
accessibility buses, and the processes it starts. Everything lives under
build/e2e/<run>/ and is stopped when the run ends, however it ends."""

import ctypes
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import time

# ctest's code for a run that cannot be played on this machine.
SAUTE = 77
ECRAN = [1280, 1024]

_processus = []  # (name, Popen), stopped last-started first
_libc = ctypes.CDLL(None, use_errno=True)


class Echec(Exception):
    """A run's assertion that does not hold."""


def echec(texte):
    raise Echec(texte)


def passer(raison):
    """Ends the run as skipped: the machine cannot give what it needs."""
    print("SAUTÉ : " + raison, flush=True)
    sys.exit(SAUTE)


def _orphelin_interdit():
    # The child is stopped if the bench dies without cleaning up (ctest's
    # time limit kills it outright).
    _libc.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def racine():
    return pathlib.Path(__file__).resolve().parents[3]


def construction():
    return pathlib.Path(os.environ.get("E2E_CONSTRUCTION", racine() / "build"))


def travail():
    """The run's folder, build/e2e/<run>/."""
    return pathlib.Path(os.environ["E2E_TRAVAIL"])


def sortie():
    """Where screenshots go."""
    return pathlib.Path(os.environ["E2E_SORTIE"])


def prog():
    """The program folder (TRIVOLANDE_DIR)."""
    return pathlib.Path(os.environ["TRIVOLANDE_DIR"])


def lancer(nom, commande, env=None, journal=None, **options):
    """Starts a process that the bench stops at the end; its output goes to
    the log `journal` (default <name>.log) in the run's folder."""
    if journal is None:
        journal = travail() / (nom + ".log")
    sortie_j = open(journal, "ab")
    p = subprocess.Popen([str(c) for c in commande], env=env, stdout=sortie_j,
                         stderr=subprocess.STDOUT, preexec_fn=_orphelin_interdit, **options)
    p.journal = journal
    _processus.append((nom, p))
    return p


def arreter(p, delai=5.0):
    """Stops one process started by `lancer` and waits for it."""
    if p.poll() is None:
        p.terminate()
        try:
            p.wait(delai)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()
    for i, (_, q) in enumerate(_processus):
        if q is p:
            del _processus[i]
            break


def attendre(condition, quoi, delai=10.0, pas=0.2):
    """Waits for `condition()` to return something true, at most `delai`
    seconds; returns it, or fails saying what was awaited."""
    fin = time.monotonic() + delai
    while True:
        r = condition()
        if r:
            return r
        if time.monotonic() > fin:
            echec("attendu en vain (%g s) : %s" % (delai, quoi))
        time.sleep(pas)


def _lire_ligne(fd, delai, quoi):
    fin = time.monotonic() + delai
    texte = b""
    import select
    while not texte.endswith(b"\n"):
        reste = fin - time.monotonic()
        if reste <= 0 or not select.select([fd], [], [], reste)[0]:
            echec("pas de réponse de " + quoi)
        morceau = os.read(fd, 256)
        if not morceau:
            echec(quoi + " s'est arrêté")
        texte += morceau
    return texte.decode().strip()


def _serveur_x():
    """Xvfb on the first free display, chosen by the server itself."""
    lu, ecrit = os.pipe()
    largeur, hauteur = ECRAN
    lancer("xvfb", ["Xvfb", "-displayfd", str(ecrit), "-screen", "0",
                    "%dx%dx24" % (largeur, hauteur), "-nolisten", "tcp"],
           pass_fds=(ecrit,))
    os.close(ecrit)
    numero = _lire_ligne(lu, 20, "Xvfb")
    os.close(lu)
    os.environ["DISPLAY"] = ":" + numero


def _bus():
    """A session bus of the run's own, then the accessibility bus on it."""
    lu, ecrit = os.pipe()
    lancer("dbus", ["dbus-daemon", "--session", "--nofork", "--print-address=%d" % ecrit],
           pass_fds=(ecrit,))
    os.close(ecrit)
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = _lire_ligne(lu, 20, "dbus-daemon")
    os.close(lu)
    lancer("atspi", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])

    def pret():
        r = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                            "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                           capture_output=True, text=True)
        return r.returncode == 0 and "unix:" in r.stdout

    attendre(pret, "le bus d'accessibilité", 60)


def preparer(nom, dossier_sortie=None, ecran=None):
    """Sets the run `nom` up: folders, environment, display (`ecran`, width
    and height) and buses."""
    if ecran:
        ECRAN[:] = ecran
    base = construction() / "e2e" / nom
    if base.exists():
        # A run stopped midway may have left immutable files (chattr +i).
        subprocess.run(["chattr", "-R", "-i", str(base)], capture_output=True)
        shutil.rmtree(base)
    captures = pathlib.Path(dossier_sortie) if dossier_sortie else base / "captures"
    for d in (base, captures):
        d.mkdir(parents=True, exist_ok=True)
    for f in captures.glob("*.png"):
        f.unlink()
    env = {
        "E2E_TRAVAIL": base, "E2E_SORTIE": captures, "E2E_CONSTRUCTION": construction(),
        "TRIVOLANDE_DIR": base / "prog", "HOME": base / "home",
        "XDG_CONFIG_HOME": base / "config", "XDG_DATA_HOME": base / "data",
        "XDG_CACHE_HOME": base / "cache", "XDG_RUNTIME_DIR": base / "run",
    }
    for cle, valeur in env.items():
        os.environ[cle] = str(valeur)
        if cle not in ("E2E_CONSTRUCTION",):
            pathlib.Path(valeur).mkdir(parents=True, exist_ok=True)
    os.chmod(base / "run", 0o700)
    os.environ.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                      QT_ACCESSIBILITY="1")
    for outil in ("Xvfb", "xdotool", "import", "dbus-daemon"):
        if shutil.which(outil) is None:
            echec("outil absent : %s (tools/install-deps)" % outil)
    _serveur_x()
    _bus()


def _descendants():
    """Processes that carry this run's folder in their environment: those it
    started and those they started in turn (speech-dispatcher, the
    accessibility registry...), wherever they were reparented."""
    marque = ("E2E_TRAVAIL=%s" % os.environ.get("E2E_TRAVAIL", "")).encode() + b"\0"
    r = []
    for d in os.listdir("/proc"):
        if not d.isdigit() or int(d) == os.getpid():
            continue
        try:
            with open("/proc/%s/environ" % d, "rb") as f:
                if marque in f.read():
                    r.append(int(d))
        except OSError:
            pass
    return r


def finir():
    """Stops every process the run started, the last started first, then any
    process they left behind."""
    while _processus:
        arreter(_processus[-1][1], 3.0)
    restes = _descendants()
    for signal_ in (signal.SIGTERM, signal.SIGKILL):
        for pid in restes:
            try:
                os.kill(pid, signal_)
            except OSError:
                pass
        fin = time.monotonic() + 2
        while restes and time.monotonic() < fin:
            time.sleep(0.1)
            restes = [p for p in restes if os.path.exists("/proc/%d" % p)]


def journaux():
    """The logs of the processes the run started, for a failure's report."""
    r = []
    for f in sorted(travail().glob("*.log")):
        texte = f.read_text(errors="replace").strip()
        if texte:
            r.append("--- %s\n%s" % (f.name, texte[-4000:]))
    return "\n".join(r)


# The program ------------------------------------------------------------

def programme(*arguments, executable="trivolande", nom=None, env=None):
    """Starts the program (or another executable of the build folder) on the
    run's display; returns its process."""
    chemin = construction() / executable
    if not chemin.exists():
        echec("%s n'est pas construit (cmake --build %s)" % (chemin, construction()))
    e = dict(os.environ)
    e.update(env or {})
    return lancer(nom or executable, [chemin, *arguments], env=e)


def fenetre(nom, pid=None, delai=20.0, visible=True, taille_min=(11, 1)):
    """The X id of the window whose caption matches `nom` (a regular
    expression), of process `pid` if given, at least `taille_min` large, once
    it shows."""
    commande = ["xdotool", "search"]
    if visible:
        commande.append("--onlyvisible")
    if pid is not None:
        # Without --all, xdotool takes the windows of the process OR of the name.
        commande += ["--all", "--pid", str(pid)]
    commande += ["--name", nom]

    vu = [None]

    def chercher():
        # The largest such window, once it is seen twice over, the same and
        # at the same place: a window the program shows may be replaced by
        # another one (its native window made anew) just after.
        ids = subprocess.run(commande, capture_output=True, text=True).stdout.split()
        taille = {i: geometrie(i) for i in ids}
        ids = [i for i in ids
               if taille[i][2] >= taille_min[0] and taille[i][3] >= taille_min[1]]
        trouve = max(ids, key=lambda i: taille[i][2] * taille[i][3]) if ids else None
        etat = (trouve, taille.get(trouve))
        stable = trouve is not None and etat == vu[0]
        vu[0] = etat
        return trouve if stable else None

    return attendre(chercher, "la fenêtre « %s »" % nom, delai, 0.5)


def principale(pid, titre="^Trivolande - ", delai=60):
    """The program's main window: not the banner shown while it starts, which
    may carry its caption too, and is smaller than any main window."""
    return fenetre(titre, pid=pid, delai=delai, taille_min=(600, 400))


def fenetres(nom, pid=None):
    commande = ["xdotool", "search", "--onlyvisible"]
    if pid is not None:
        commande += ["--all", "--pid", str(pid)]
    r = subprocess.run(commande + ["--name", nom], capture_output=True, text=True)
    return r.stdout.split()


def geometrie(ident):
    r = subprocess.run(["xdotool", "getwindowgeometry", "--shell", str(ident)],
                       capture_output=True, text=True)
    g = dict(l.split("=", 1) for l in r.stdout.split() if "=" in l)
    return int(g.get("X", -1)), int(g.get("Y", -1)), int(g.get("WIDTH", 0)), int(g.get("HEIGHT", 0))


def geometrie_stable(ident, delai=10.0):
    """The window's geometry once it has stopped moving (the program centres
    its windows once shown)."""
    vu = [None]

    def stable():
        g = geometrie(ident)
        pareil = g == vu[0] and g[2] > 0
        vu[0] = g
        return g if pareil else None

    return attendre(stable, "la fenêtre %s immobile" % ident, delai, 0.5)


def placer(ident, x=0, y=0, largeur=1270, hauteur=1000, focus=True):
    """Moves and sizes a window (there is no window manager) and gives it the
    keyboard; waits until it really stands there."""

    def place():
        subprocess.run(["xdotool", "windowsize", str(ident), str(largeur), str(hauteur),
                        "windowmove", str(ident), str(x), str(y)], capture_output=True)
        return geometrie(ident)[:2] == (x, y)

    attendre(place, "la fenêtre %s en %d,%d" % (ident, x, y), 20, 0.5)
    if focus:
        donner_clavier(ident)
    premier_clic()


def donner_clavier(ident, exige=True):
    """Gives the window the keyboard (there is no window manager to do so),
    once it can take it; `exige`: fails when it never can."""
    try:
        attendre(lambda: subprocess.run(["xdotool", "windowfocus", str(ident)],
                                        capture_output=True).returncode == 0,
                 "le clavier donné à la fenêtre %s" % ident, 10, 0.3)
    except Echec:
        if exige:
            raise


_clic_fait = []


def premier_clic():
    """On a fresh Xvfb with no window manager the first pointer press is lost:
    it is spent once on the bare root window, in the screen's corner."""
    if _clic_fait:
        return
    subprocess.run(["xdotool", "mousemove", str(ECRAN[0] - 5), str(ECRAN[1] - 9), "click", "1"],
                   check=True)
    _clic_fait.append(True)
    time.sleep(0.3)


def principal(*arguments, x=0, largeur=1270, hauteur=1000, env=None, nom=None,
              titre="^Trivolande - "):
    """Starts the program and waits for its main window, placed at x; returns
    the process, with its window's id as `.fenetre`."""
    p = programme(*arguments, env=env, nom=nom)
    p.titre, p.place = titre, (x, 0, largeur, hauteur)
    p.fenetre = principale(p.pid, titre)
    placer(p.fenetre, *p.place)
    _principaux.append(p)
    from pilote import ui
    attendre(lambda: ui.application(p.pid), "l'arbre accessible du programme", 60)
    _replacer(p)
    return p


def utilisateur(nom, reglages=None):
    """The environment of another user of this machine, which is what a
    second classroom computer on the shared program folder is to the
    program (its single-copy check is per folder and user): USER, HOME,
    settings and runtime folder of its own under the run's folder."""
    base = travail() / nom
    for d in ("home", "config/Trivolande", "run"):
        (base / d).mkdir(parents=True, exist_ok=True)
    os.chmod(base / "run", 0o700)
    if reglages is not None:
        (base / "config/Trivolande/Trivolande.ini").write_text(reglages, encoding="latin-1")
    return {"USER": nom, "LOGNAME": nom, "HOME": str(base / "home"),
            "XDG_CONFIG_HOME": str(base / "config"), "XDG_RUNTIME_DIR": str(base / "run")}


_principaux = []


def replacer():
    """The programs started by `principal` may show their main window anew
    (after the identification): the new one is placed where the first was."""
    for p in _principaux:
        if p.poll() is None:
            _replacer(p)


def _replacer(p):
    ident = principale(p.pid, p.titre, 20)
    if ident != p.fenetre or geometrie(ident)[:2] != p.place[:2]:
        p.fenetre = ident
        placer(ident, *p.place)


def vivant(p, quoi="le programme"):
    if p.poll() is not None:
        echec("%s s'est arrêté (code %s)" % (quoi, p.returncode))
