"""Keyboard play, with only key presses: a session is recorded (start-up line /E:clavier.mag),
an addition, a subtraction, a multiplication and a division are solved by
typing digits (the operands are read back from the recording file), then one
figure of the symmetry board is drawn with the arrows and Space. Each solved
operation or figure is proved by Enter, which poses the next one only once the
board is done. Then the recording is stopped and replayed with
"&Projeter une session", step by step with Space on the recorder's play button.
"Son" is on, so the instructions are also handed to the speech engine (the
bench ends the speech-dispatcher it starts)."""
import struct
import subprocess
import time

from pilote import banc, fichiers
from pilote.dessin import miroir
from pilote.ui import echec, photo as photo_ecran, planche, touches


def xdo(*args):
    return subprocess.run(["xdotool", *map(str, args)], check=True, capture_output=True,
                          text=True).stdout


def photo(nom):
    photo_ecran(nom, (210, 170, 780, 500))


def fenetres():
    """The visible windows: id, name, x, y, width, height."""
    r = []
    for i in xdo("search", "--onlyvisible", "--name", ".").split():
        g = dict(l.split("=") for l in xdo("getwindowgeometry", "--shell", i).split() if "=" in l)
        r.append((i, xdo("getwindowname", i).strip(), int(g["X"]), int(g["Y"]),
                  int(g["WIDTH"]), int(g["HEIGHT"])))
    return r


def enregistrements():
    """The records of the session: module, action, position, value, operands."""
    octets = MAGNETO.read_bytes() if MAGNETO.exists() else b""
    return [struct.unpack_from("<BBBBBh6d", octets, o)[:1] + struct.unpack_from(
        "<BBBBBh6d", octets, o)[1:] for o in range(0, len(octets) - 150, 151)]


def poses(module):
    return [e for e in enregistrements() if e[0] == module and e[1] == 3]


def reponses(module):
    return [e for e in enregistrements() if e[0] == module and e[1] == 1]


def ouvrir(rang):
    """The "Exercices" menu, then the item `rang` below the first. Its mnemonic is
    shared with "Elèves", so the menu bar is entered at "Fichier" and left by Right."""
    touches("alt+f", "Right", pause=0.5)
    touches(*["Down"] * rang, pause=0.15)
    touches("Return", pause=2)


def chiffres(n):
    """The digits of n, units first: the order the focus goes in."""
    return list(str(int(n)))[::-1]


def operation(nom, module, rang, frappes):
    print(f"Planche {nom}")
    ouvrir(rang)
    banc.attendre(lambda: len(poses(module)) == 1, f"{nom} : pas d'opération posée")
    # The digits go to the cell that has the keyboard's focus: once it has it
    # (the answers counted below say whether they went there).
    try:
        banc.attendre(lambda: any(c[2] for c in planche(nom, focus=True).values()),
                      f"{nom} : une case qui a le focus", 8)
    except banc.Echec:
        print("  aucune case ne dit avoir le focus")
    photo(f"{module}-1-posee")
    cles = frappes(poses(module)[0][6:])
    print("  touches :", " ".join(cles))
    touches(*cles, pause=0.4)
    banc.attendre(lambda: len(reponses(module)) == sum(c.isdigit() for c in cles),
                  f"{nom} : {len(reponses(module))} réponses enregistrées")
    time.sleep(1.5)  # the board's check of the solved operation
    photo(f"{module}-2-resolue")
    # Enter presses "Nouveau", enabled only once the operation is solved.
    touches("Return", pause=1.5)
    banc.attendre(lambda: len(poses(module)) == 2,
                  f"{nom} : Entrée n'a pas posé l'opération suivante")


def addition(o):
    return chiffres(o[0] + o[1])


def soustraction(o):
    return chiffres(abs(o[0] - o[1]))


def multiplication(o):
    return chiffres(o[0] * o[1])


def division(o):
    # The quotient, then (Tab) the product under the dividend from its units, then
    # (Down) the remainder of zeros under it, left cell first.
    diviseur, quotient = o[0], o[1]
    produit = chiffres(diviseur * quotient)
    reste = ["0"] if len(produit) == 1 else ["0", "Right", "0"]
    return chiffres(quotient) + ["Tab"] + produit + ["Down"] + reste


def symetrie():
    print("Planche Symétrie")
    ouvrir(4)
    banc.attendre(lambda: len(poses(5)) == 1, "symétrie : pas de figure posée")
    photo("5-1-posee")
    _, axe, segs, _ = fichiers.figures(PROG / "Geometrie.exs")[0]
    curseur = [3600, 2000]
    segments = [(*miroir(axe, a, b), *miroir(axe, c, d)) for a, b, c, d in segs][1:]

    def aller(x, y):
        cles = []
        cles += ["Right" if x > curseur[0] else "Left"] * (abs(x - curseur[0]) // 200)
        cles += ["Down" if y > curseur[1] else "Up"] * (abs(y - curseur[1]) // 200)
        curseur[:] = [x, y]
        touches(*cles, pause=0.04)

    for n, (x1, y1, x2, y2) in enumerate(segments):
        aller(x1, y1)
        touches("space", pause=0.3)
        aller(x2, y2)
        if n == 1:
            photo("5-2-segment-commence")
        touches("space", pause=0.4)
    banc.attendre(lambda: len(reponses(5)) == len(segments), "symétrie : segments non enregistrés")
    time.sleep(0.5)
    photo("5-3-figure-finie")
    touches("Return", pause=1.5)
    banc.attendre(lambda: len(poses(5)) == 2, "symétrie : Entrée n'a pas posé la figure suivante")
    photo("5-4-figure-suivante")
    return len(segments)


def rejouer():
    print("Projection de la session")
    touches("alt+f", pause=0.5)
    touches("Return", pause=2)  # "&Projeter une session"
    magneto = [f for f in fenetres() if f[1] == "" and f[4] < 600]
    if not magneto:
        echec("pas de fenêtre de projection")
    xdo("windowfocus", magneto[0][0])
    time.sleep(0.3)
    # Record number, date, duration, previous, next: the sixth control is "play".
    touches(*["Tab"] * 5, pause=0.15)
    n = len(enregistrements())
    photo("r-00-premier")
    for i in range(2, n + 1):
        touches("space", pause=0.5)
        e = enregistrements()[i - 1]
        suivant = enregistrements()[i] if i < n else None
        # The last answer of each operation, and each figure's last segment.
        if suivant is None or suivant[1] == 3:
            photo(f"r-{i:02d}-module-{e[0]}")


PROG = banc.prog()
MAGNETO = PROG / "clavier.mag"
# "Son" on (section "Démarrage" as Qt writes it).
fichiers.reglages("[D%E9marrage]\nSon=1\n")
programme = banc.programme("/E:clavier.mag")
principale = banc.principale(programme.pid)
banc.geometrie_stable(principale)
# No window manager under Xvfb: the keyboard goes to the main window.
banc.donner_clavier(principale)
time.sleep(0.3)
operation("Addition", 1, 0, addition)
operation("Soustraction", 2, 1, soustraction)
operation("Multiplication", 3, 2, multiplication)
operation("Division", 4, 3, division)
traits = symetrie()
print("Fin de l'enregistrement")
touches("alt+f", pause=0.5)
touches("Return", pause=1)  # "Arrêter ..."
photo("6-enregistrement-arrete")
total = len(enregistrements())
rejouer()
photo("r-99-fin")
print(f"OK: quatre opérations et une figure de {traits} traits au clavier ; "
      f"{total} enregistrements rejoués")
banc.vivant(programme)
