"""A board shown on its own by board-viewer (tools/e2e/board-viewer.cpp),
which writes the board's texts, counters, and the screen centre and expected
digit of each cell to a state file after every event."""

import time

from pilote import banc
from pilote.banc import attendre, echec
from pilote.ui import cliquer_point, glisser_points, glisser_verifie


def tirages(borne, *valeurs):
    """The random draws that make the board pose `valeurs` (each below `borne`)."""
    return ",".join("%.6f" % ((v + 0.5) / borne) for v in valeurs)


class Visionneuse:
    def __init__(self, *options):
        self.etat = banc.travail() / "etat.txt"
        if self.etat.exists():
            self.etat.unlink()
        self.processus = banc.programme("--sortie", self.etat, *options,
                                        executable="board-viewer")
        # The board is posed once the program has started: slow on a loaded machine.
        self.attendre("NbRestant", "5", 60)

    def arreter(self):
        banc.arreter(self.processus)

    def valeurs(self):
        try:
            lignes = self.etat.read_text(encoding="utf-8").splitlines()
        except (FileNotFoundError, UnicodeDecodeError):
            return {}
        r = {}
        for ligne in lignes:
            cle, _, valeur = ligne.partition("=")
            r.setdefault(cle, valeur)
        return r

    def valeur(self, cle):
        return self.valeurs().get(cle, "")

    def attendre(self, cle, attendu, delai=10.0):
        try:
            attendre(lambda: self.valeur(cle) == attendu, "", delai, 0.1)
        except banc.Echec:
            echec("%s vaut « %s » au lieu de « %s »" % (cle, self.valeur(cle), attendu))

    def cases(self, *familles):
        """The answer cells family_index, in the state file's order."""
        return [c for c in self.valeurs() if c.split("_")[0] in familles and "_" in c]

    def centre(self, cle):
        x, y = self.valeur(cle).split(",")[:2]
        return int(x), int(y)

    def attendu(self, case):
        return self.valeur(case).split(",")[2]

    def montre(self, case):
        return self.valeur(case).split(",")[3]

    def poser(self, chiffre, case):
        """Drags the keypad tile `chiffre` onto the cell `case`, until the cell
        shows it (see ui.glisser_verifie)."""
        glisser_verifie(lambda: glisser_points(*self.centre("Numero_%s" % chiffre),
                                               *self.centre(case)),
                        lambda: self.montre(case) == str(chiffre), "%s sur %s" % (chiffre, case))

    def nouveau(self):
        cliquer_point(*self.centre("nouveau"))

    def photo(self, nom):
        from pilote.ui import photo
        time.sleep(0.3)
        return photo(nom, (10, 10, 640, 430))
