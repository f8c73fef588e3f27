"""The real program seen through its accessibility tree (AT-SPI) and driven
with xdotool: finding windows and controls by name, clicking, typing,
dragging a tile onto a cell, menus, modal dialogs, the identification, the
status line and the bubble, screenshots. Imported once the bench is up."""

import subprocess
import time

import pyatspi

from pilote import banc
from pilote.banc import attendre, echec  # noqa: F401 (the runs take them from here)

NB = "\u00a0"
# The roles of the program's top-level windows.
FENETRES = ("frame", "dialog", "window", "filler", "internal frame")

# The process whose accessible application the lookups walk: None for any
# Trivolande; a pid when several copies run (several computers).
_courant = {"pid": None}


def poste(pid):
    """Points every lookup at the program of process `pid` (None: any)."""
    _courant["pid"] = pid


def application(pid=None):
    """The accessible application of the copy being played (of process
    `pid` if given)."""
    pid = pid if pid is not None else _courant["pid"]
    bureau = pyatspi.Registry.getDesktop(0)
    for i in range(bureau.childCount):
        a = bureau.getChildAtIndex(i)
        try:
            if a is None:
                continue
            if pid is not None:
                if a.get_process_id() == pid:
                    return a
            elif "trivolande" in (a.name or "").lower():
                return a
        except Exception:
            pass
    return None


def objets(filtre=lambda o: True, racine=None):
    """Every showing accessible object under `racine` (default: the program),
    depth first, that `filtre` keeps."""
    trouves = []

    def parcourir(o):
        try:
            if not o.getState().contains(pyatspi.STATE_SHOWING):
                return
            if filtre(o):
                trouves.append(o)
            for i in range(o.childCount):
                parcourir(o.getChildAtIndex(i))
        except Exception:
            pass

    a = racine if racine is not None else application()
    if a is not None:
        for i in range(a.childCount):
            parcourir(a.getChildAtIndex(i))
    return trouves


def chercher(racine, nom, role=None):
    """The first showing object named `nom` (of `role`) under `racine`."""
    for i in range(racine.childCount):
        c = racine.getChildAtIndex(i)
        try:
            if not c.getState().contains(pyatspi.STATE_SHOWING):
                continue
            if c.name == nom and (role is None or c.getRoleName() == role):
                return c
            trouve = chercher(c, nom, role)
            if trouve is not None:
                return trouve
        except Exception:
            pass
    return None


def _vus(roles=("push button", "frame", "dialog")):
    return ", ".join(sorted({"%s [%s]" % (o.name, o.getRoleName()) for o in objets()
                             if o.getRoleName() in roles}))


def trouver(nom, role=None, delai=6.0, racine=None):
    """The first showing object named `nom` (of `role`), awaited."""
    fin = time.monotonic() + delai
    while True:
        for o in objets(lambda o: o.name == nom and (role is None or o.getRoleName() == role),
                        racine):
            return o
        if time.monotonic() > fin:
            echec("introuvable : %s [%s] (vus : %s)" % (nom, role, _vus()))
        time.sleep(0.2)


def present(nom, role=None):
    return bool(objets(lambda o: o.name == nom and (role is None or o.getRoleName() == role)))


def fenetres_nommees(titre):
    return objets(lambda o: o.name == titre and o.getRoleName() in FENETRES)


def dans(titre, nom, role=None, delai=6.0):
    """An object of the window `titre` only: several windows show buttons
    and cells of the same names."""
    fin = time.monotonic() + delai
    while True:
        for f in fenetres_nommees(titre):
            trouve = chercher(f, nom, role)
            if trouve is not None:
                return trouve
        if time.monotonic() > fin:
            vus = []

            def noms(o):
                for i in range(o.childCount):
                    c = o.getChildAtIndex(i)
                    vus.append("%s/%s" % (c.getRoleName(), c.name))
                    noms(c)

            for f in fenetres_nommees(titre):
                noms(f)
            if not vus:
                vus = [_vus(FENETRES)]
            echec("introuvable dans %s : %s (vus : %s)" % (titre, nom, ", ".join(vus)))
        time.sleep(0.2)


def fenetre_ouverte(titre, delai=8.0):
    """Waits for a window captioned `titre` to show; returns it."""
    return attendre(lambda: (fenetres_nommees(titre) or [None])[0],
                    "la fenêtre « %s »" % titre, delai)


def fenetre_fermee(titre, delai=8.0):
    attendre(lambda: not fenetres_nommees(titre), "la fermeture de « %s »" % titre, delai)


def descendants(racine, garder=lambda o: True, sous=lambda o: True):
    """The showing objects under `racine` that `garder` keeps, depth first;
    the walk goes below an object only when `sous` says so."""
    trouves = []

    def parcourir(o):
        for i in range(o.childCount):
            c = o.getChildAtIndex(i)
            if not c.getState().contains(pyatspi.STATE_SHOWING):
                continue
            if garder(c):
                trouves.append(c)
            if sous(c):
                parcourir(c)

    parcourir(racine)
    return trouves


def listes(titre):
    """The drop-down lists of the window `titre`, in tree order (their
    accessible name is the text they show)."""
    combo = lambda o: o.getRoleName() == "combo box"  # noqa: E731
    return [c for f in fenetres_nommees(titre)
            for c in descendants(f, combo, lambda o: not combo(o))]


def cadre(o):
    e = o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def centre(o):
    x, y, w, h = cadre(o)
    return x + w // 2, y + h // 2


def texte(o):
    try:
        return o.queryText().getText(0, -1)
    except Exception:
        return o.name or ""


def actif(o):
    etats = o.getState()
    return etats.contains(pyatspi.STATE_ENABLED) and etats.contains(pyatspi.STATE_SENSITIVE)


def coche(o):
    return o.getState().contains(pyatspi.STATE_CHECKED)


def cocher(nom):
    """Ticks the check box `nom`, which must not be ticked yet."""
    if coche(trouver(nom, "check box")):
        echec("« %s » est coché avant qu'on le coche" % nom)
    cliquer(nom, "check box")
    attendre(lambda: coche(trouver(nom, "check box")), "« %s » coché" % nom, 3)


def fermer_planches(*titres):
    """"Quitter" on each of the boards `titres` still open."""
    for titre in titres:
        if objets(lambda o: o.getRoleName() == "frame" and o.name == titre):
            cliquer_dans(titre, "Quitter", "push button")
            time.sleep(1)


# The pointer and the keyboard -------------------------------------------

def xdo(*args):
    subprocess.run(["xdotool"] + [str(a) for a in args], check=True)


def cliquer_point(x, y, bouton=1, pause=0.4):
    """A press and release at (x, y), held long enough for the program."""
    xdo("mousemove", int(round(x)), int(round(y)), "sleep", 0.2, "mousedown", bouton,
        "sleep", 0.08, "mouseup", bouton)
    time.sleep(pause)


def cliquer_objet(o, bouton=1, pause=0.6):
    x, y = centre(o)
    cliquer_point(x, y, bouton, pause)


def cliquer(nom, role=None, bouton=1, pause=0.6):
    """Clicks the object named `nom` (of `role`), or the object itself."""
    o = nom if not isinstance(nom, str) else trouver(nom, role)
    cliquer_objet(o, bouton, pause)


def cliquer_dans(titre, nom, role=None, pause=0.6):
    cliquer_objet(dans(titre, nom, role), pause=pause)


def menu(titre, article, pause=1.2):
    """A menu of the menu bar, then one of its items."""
    cliquer(titre, "menu item")
    cliquer(article, "menu item", pause=pause)


def touches(*noms, pause=0.25):
    for n in noms:
        xdo("key", n)
        time.sleep(pause)


def taper(chaine):
    xdo("type", "--delay", 60, chaine)
    time.sleep(0.3)


def glisser_points(x1, y1, x2, y2, pas=0.12, relache=0.15, apres=0.45):
    """A real drag: press, move in steps, release over the target."""
    xdo("mousemove", x1, y1, "mousedown", 1)
    for x, y in ((x1 + 6, y1 + 6), ((x1 + x2) // 2, (y1 + y2) // 2), (x2, y2)):
        time.sleep(pas)
        xdo("mousemove", x, y)
    time.sleep(relache)
    xdo("mouseup", 1)
    time.sleep(apres)


def glisser_verifie(geste, montre, quoi, delai=5.0):
    """Makes the drag `geste` until `montre()` says the cell shows the tile.
    On a loaded machine the program may take the release before its drag has
    started (Qt then drops nothing): the drag is made again, once, after a
    wait long enough for a drop merely late to have shown."""
    for essai in range(2):
        geste()
        try:
            attendre(montre, quoi, delai, 0.15)
            return True
        except banc.Echec:
            if essai == 0:
                print("  dépôt perdu (%s) : le glisser est refait" % quoi, flush=True)
    return False


def glisser(tuile, case, titre=None):
    """Drags the keypad tile `tuile` onto the cell `case`, of the board window
    `titre` when several boards show tiles of the same names. A digit is
    dragged until the cell shows it; whether it does is returned."""
    def geste():
        if titre is None:
            x1, y1 = centre(trouver(str(tuile)))
            x2, y2 = centre(trouver(case))
        else:
            x1, y1 = centre(dans(titre, str(tuile)))
            x2, y2 = planche(titre)[case][1]
        glisser_points(x1, y1, x2, y2)

    if not str(tuile).isdigit():
        geste()
        return True

    def montre():
        if titre is not None:
            return planche(titre).get(case, ("",))[0] == str(tuile)
        o = objets(lambda o: o.name == case)
        return bool(o) and (o[0].description or "") == str(tuile)

    return glisser_verifie(geste, montre, "%s sur %s" % (tuile, case))


def repondre(bouton, titre=None, delai=8.0):
    """Answers a modal dialog by clicking its button with the pointer (an
    AT-SPI action would block in the dialog's own event loop)."""
    o = dans(titre, bouton, "push button", delai) if titre else trouver(bouton, "push button",
                                                                        delai)
    cliquer_objet(o)


# What the program says -------------------------------------------------

def statut():
    """The main window's status message, found near the top of the tree (the
    boards' hundreds of cells are not walked; an editor's status bar of its
    own is not the main window's)."""
    a = application()
    if a is None:
        return ""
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


def attendre_statut(attendu, delai=8.0):
    """Waits for the status line to say `attendu` (or to contain it when it
    is a callable's test)."""
    test = attendu if callable(attendu) else (lambda s: s == attendu)
    vu = []

    def condition():
        vu[:] = [statut()]
        return test(vu[0])

    try:
        attendre(condition, "la ligne d'état", delai)
    except banc.Echec:
        echec("la ligne d'état dit « %s » au lieu de « %s »" % (vu[0], attendu))
    return vu[0]


def bulle(titre, attendu, delai=4.0):
    """Waits for the board's bubble to say `attendu` (its two lines joined)."""
    fin = time.monotonic() + delai
    vu = ""
    while time.monotonic() < fin:
        for o in objets(lambda o: o.getRoleName() == "label" and o.name and
                        ("!" in o.name or "?" in o.name or "." in o.name)):
            vu = o.name.replace("\n", " ")
            if vu == attendu:
                return
        time.sleep(0.2)
    echec("%s : la bulle dit « %s » au lieu de « %s »" % (titre, vu, attendu))


def photo(nom, zone=None):
    """A screenshot of the whole screen (or of `zone`, x, y, w, h, with a
    margin) in the run's screenshots folder; returns its path."""
    chemin = banc.sortie() / (nom + ".png")
    commande = ["import", "-window", "root"]
    if zone:
        x, y, w, h = zone
        commande += ["-crop", "%dx%d+%d+%d" % (w + 20, h + 20, max(0, x - 10), max(0, y - 10))]
    subprocess.run(commande + [str(chemin)], check=True)
    print("  capture %s" % chemin, flush=True)
    return chemin


# Boards and identification ---------------------------------------------

def enfants(titre):
    """Every showing object inside the frame `titre`, depth first."""
    cadres = objets(lambda o: o.getRoleName() == "frame" and o.name == titre)
    return descendants(cadres[0]) if cadres else []


def planche(titre, focus=False):
    """The cells of the board frame `titre` (not its keypad): {name: (digit
    shown, centre)}, and whether assistive technology is told the cell has
    the focus."""
    cases = {}
    for c in enfants(titre):
        if "(" in (c.name or "") and not c.name.startswith("Numero"):
            cases[c.name] = (c.description or "", centre(c))
            if focus:
                cases[c.name] += (c.getState().contains(pyatspi.STATE_FOCUSED),)
    return cases


def poser(titre, chiffre, case, attendu=None, capture=None):
    glisser(chiffre, case)
    if attendu is not None:
        bulle(titre, attendu)
    if capture:
        photo(capture)


def nouveau():
    """Presses "Nouveau", found by name, or beside "Quitter" when the tree
    has not caught up with its being shown again."""
    boutons = objets(lambda o: o.name == "Nouveau" and o.getRoleName() == "push button")
    if boutons:
        x, y = centre(boutons[0])
    else:
        x, y, w, h = cadre(trouver("Quitter", "push button"))
        x, y = x - w // 2 - 12, y + h // 2
    cliquer_point(x, y, pause=0.6)


IDENTIFICATION = "Identification ..."


def valider_identification(clavier=False):
    """The pupil confirms the identification window ("Ok", or Return at the
    keyboard); it closes after its goodbye animation. A press the program
    missed is made once more."""
    for _ in range(2):
        if clavier:
            fenetre_ouverte(IDENTIFICATION)
            time.sleep(1.5)  # the focus reaches "Ok" once the window is shown
            touches("Return")
        else:
            cliquer("Ok", "push button")
        try:
            fenetre_fermee(IDENTIFICATION, 8)
            banc.replacer()
            time.sleep(0.5)
            return
        except banc.Echec:
            pass
    echec("la fenêtre d'identification reste ouverte")


def identifier(eleve):
    """Picks the pupil `eleve` ("Nom Prénom") in the identification window's
    drop-down list, then confirms."""
    fenetre_ouverte(IDENTIFICATION, 20)
    cliquer_objet(attendre(lambda: (listes(IDENTIFICATION) or [None])[0],
                           "la liste des élèves de l'identification"))
    cliquer(trouver(eleve, "list item"))
    valider_identification()
