"""The error explanations with the real program, as a class would use it: the
pupil "Léa Martin" identifies herself (start-up line "/C /E": identification,
then a recorded session), the teacher loads a list of three operations
("Charger un exercice") and the pupil solves them by dragging keypad tiles,
making three typical mistakes on the way: a carry forgotten in 47 + 38, 3 taken
from 7 in 53 - 17, and the second line of 47 x 36 not shifted. Then "Elèves >
Profil d'erreurs" must show the three causes under her name.

Two sessions: with "Aide : expliquer les erreurs" on, the bubble asks about
each mistake (one wrong digit is a question: "As-tu pensé à la retenue ?");
with it off, it says "Recommence!" as it always did. profil-retenues plays a
longer session where the plain sentences and the named procedures show. The
places are measured from the main window's corner (its size as the program
opens it, 640 x 480)."""
import time

from pilote import banc, fichiers
from pilote.ui import cliquer_point, glisser_points, photo, xdo

PROG = banc.prog()
# Keypad tiles of the 640 x 480 board: rows 1-2-3, 4-5-6, 7-8-9, P-0-C.
TOUCHES = {"1": (451, 280), "2": (481, 280), "3": (511, 280), "4": (451, 309),
           "5": (481, 309), "6": (511, 309), "7": (451, 338), "8": (481, 338),
           "9": (511, 338), "0": (481, 367)}


class Seance:
    def __init__(self, aide):
        fichiers.reglages("[D%%E9marrage]\nAideErreurs=%d\n" % aide)
        magneto = PROG / "Magneto.mag"
        if magneto.exists():
            magneto.unlink()
        self.p = banc.programme("/C /E")
        self.origine()

    def origine(self):
        """The main window's top left corner: every place is measured from it."""
        self.fenetre = banc.principale(self.p.pid)
        banc.premier_clic()
        self.x0, self.y0 = banc.geometrie_stable(self.fenetre)[:2]
        banc.donner_clavier(self.fenetre, exige=False)

    def vivant(self):
        banc.vivant(self.p)

    def photo(self, nom, largeur=660, hauteur=500):
        self.vivant()
        photo(nom, (self.x0 + 2, self.y0 - 1, largeur - 20, hauteur - 20))

    def cliquer(self, x, y):
        self.vivant()
        cliquer_point(self.x0 + x, self.y0 + y, pause=0.5)

    def deposer(self, chiffre, x, y):
        self.vivant()
        tx, ty = TOUCHES[str(chiffre)]
        glisser_points(self.x0 + tx, self.y0 + ty, self.x0 + x, self.y0 + y)

    def nouveau(self):
        time.sleep(2.5)  # the board checks the answer, then offers "Nouveau"
        self.cliquer(474, 401)
        time.sleep(2.5)

    def jouer(self, nom):
        # Identification: Léa is the only pupil, "Ok" takes her.
        self.cliquer(413, 357)
        time.sleep(3)
        # "Fichier > Charger un exercice": the list of three operations.
        xdo("key", "alt+f")
        time.sleep(0.5)
        xdo("key", "c")
        time.sleep(1.5)
        xdo("type", "--delay", 30, "seance.csv")
        xdo("key", "Return")
        time.sleep(1)
        self.origine()
        # "Exercices > Addition": 47 + 38 from the list.
        xdo("key", "alt+e")
        time.sleep(0.5)
        xdo("key", "a")
        time.sleep(3)
        self.photo(nom + "-01-addition")
        # The carry forgotten: 7 in the tens (4 + 3).
        self.deposer(7, 199, 319)
        time.sleep(0.3)
        self.photo(nom + "-02-retenue")
        self.deposer(5, 256, 319)
        self.deposer(8, 199, 319)
        self.nouveau()
        # 53 - 17: 7 - 3 = 4 in the units.
        self.deposer(4, 258, 325)
        time.sleep(1.5)
        self.photo(nom + "-03-soustraction")
        self.deposer(6, 258, 325)
        self.deposer(3, 201, 325)
        self.nouveau()
        # 47 x 36: the second line written under the first, not shifted (4
        # under the tens).
        self.deposer(4, 189, 277)
        time.sleep(2.5)
        self.photo(nom + "-04-multiplication")
        for chiffre, x, y in ((2, 234, 231), (8, 189, 231), (2, 144, 231), (1, 189, 277),
                              (4, 144, 277), (1, 99, 277), (2, 234, 332), (9, 189, 332),
                              (6, 144, 332), (1, 99, 332)):
            self.deposer(chiffre, x, y)
        time.sleep(2)
        self.photo(nom + "-05-fin")
        magneto = PROG / "Magneto.mag"
        taille = magneto.stat().st_size if magneto.exists() else 0
        if taille != (4 + 4 + 12) * 151:
            banc.echec("%s : Magneto.mag fait %d octets" % (nom, taille))


# The class: one pupil, and the teacher's list of three operations.
fichiers.ecrire_eleves(fichiers.eleve("Martin", "Léa", "CE1"))
(PROG / "seance.csv").write_bytes(b"Addition;47;38\r\nSoustraction;53;17\r\nMultiplication;47;36\r\n")

print("Séance avec les explications")
s = Seance(1)
s.jouer("aide")
# The teacher makes the window larger, then "Elèves > Profil d'erreurs" reads
# the recording just made.
xdo("windowsize", s.fenetre, 1100, 760)
time.sleep(1)
s.cliquer(154, 8)
xdo("key", "e")
time.sleep(2)
s.photo("aide-06-profil", 1110, 780)
# "Ouvrir..." on a recording cut short: the profile of what could be read, and
# the reason in a red band.
(PROG / "abime.mag").write_bytes((PROG / "Magneto.mag").read_bytes()[:17 * 151 + 60])
s.cliquer(967, 101)
time.sleep(1.5)
xdo("type", "--delay", 30, "abime.mag")
xdo("key", "Return")
time.sleep(1.5)
s.photo("aide-07-abime", 1110, 780)
banc.arreter(s.p)

print("Séance sans les explications")
s = Seance(0)
s.jouer("sans")
s.vivant()
banc.arreter(s.p)
print("trois erreurs expliquées, profil montré")
