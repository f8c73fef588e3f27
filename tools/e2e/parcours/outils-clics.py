"""The classroom tools, as a new user would use them, with mouse clicks at
places given from the main window's corner (the run's screen is 1024 x 768,
where the main window, 640 x 480, is centred). The properties switch the
spelling to "Rectifiée (1990)", the calculator computes the sequences of its
documentation key by key, then the tables, the About box and both help pages
are opened from the menus."""
import subprocess
import time

from pilote import banc
from pilote.ui import cliquer_point, echec, photo, xdo

programme = banc.programme()
principale = banc.principale(programme.pid, "^Trivolande - Ecole Primaire$")
banc.premier_clic()
gx, gy = banc.geometrie_stable(principale)[:2]


def clic(x, y, pause=0.4):
    cliquer_point(gx + x, gy + y, pause=pause)


def menu(x):
    """The menu whose title stands at x in the menu bar."""
    clic(x, 8, 0.6)


print("Propriétés : orthographe rectifiée")
menu(30)
clic(110, 213, 1)
photo("proprietes")
clic(415, 344, 0.6)  # "Orthographe des nombres"
clic(395, 367, 0.6)  # "Rectifiée (1990)"
reglages = banc.travail() / "config/Trivolande/Trivolande.ini"
banc.attendre(lambda: reglages.exists() and "\nOrthographe=1" in "\n" + reglages.read_text("latin-1"),
              "l'orthographe rectifiée enregistrée", 5)
clic(470, 389)  # "Fermer"

print("Calculatrice")
menu(205)
clic(247, 29, 1)
cx, cy = banc.geometrie_stable(banc.fenetre("^Calculatrice$", delai=10))[:2]
TOUCHES = {"7": (26, 70), "8": (66, 70), "9": (106, 70), "C": (146, 70), "CE": (186, 70),
           "4": (26, 110), "5": (66, 110), "6": (106, 110), "+": (146, 110), "-": (186, 110),
           "1": (26, 150), "2": (66, 150), "3": (106, 150), "X": (146, 150), "/": (186, 150),
           "0": (46, 190), ",": (106, 190), "=": (146, 190), "%": (186, 190)}


def touches(*noms):
    for k in noms:
        x, y = TOUCHES[k]
        cliquer_point(cx + x, cy + y, pause=0.25)


def calcul(nom, *noms):
    touches("C", *noms)
    photo("calc-" + nom, (cx + 10, cy + 10, 200, 200))


calcul("1+2", *"1+2=")
calcul("7,5x2", *"7,5X2=")
calcul("200x10pc", *"200X10%=")
calcul("200+10pc", *"200+10%=")
calcul("moins5", *"-5=")
calcul("1+2+3", *"1+2+3=")
calcul("5+9CE4", "5", "+", "9", "CE", "4", "=")
touches("C", "9", "1", "+", "0", "=")
xdo("mousemove", cx + 60, cy + 18)
time.sleep(0.3)
xdo("mousemove", cx + 62, cy + 19)
time.sleep(2)  # the tooltip's delay
photo("calc-infobulle-91")
touches("C", "7", "/", "0", "=")
time.sleep(0.5)
photo("calc-division-par-zero")
xdo("key", "Return")
time.sleep(0.4)
photo("calc-apres-division", (cx + 10, cy + 10, 200, 200))

print("Tables, A propos, Guide")
menu(205)
clic(290, 51, 1)
photo("tables")
menu(240)
clic(300, 75, 1)
photo("apropos")
xdo("key", "Escape")
time.sleep(0.3)
menu(240)
clic(280, 29, 1.5)
guide = banc.fenetre("^Guide de Trivolande", delai=10)
photo("guide-sommaire")
# Without a window manager the help window opens over the menu bar: move it.
for w in banc.fenetres("^Guide de Trivolande"):
    subprocess.run(["xdotool", "windowmove", w, "250", "330"], check=True)
time.sleep(0.5)
menu(240)
clic(300, 51, 1.5)
photo("guide-index")
if not guide:
    echec("pas de guide")
banc.vivant(programme)
