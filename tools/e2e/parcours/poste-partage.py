"""Two classroom computers on one shared program folder, with the real
program, and a second copy on one computer.

One machine plays both computers: each copy runs as its own user (USER, HOME,
settings and runtime folder of its own), which is what a second computer is to
the program: its single-copy check is per program folder and user, and its
locks are files in the shared folder. A third copy started as the first user
is the pupil who double-clicks twice: it says that the program is already open
and stops.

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
import subprocess
import time

from pilote import banc, ui
from pilote.evaluation import bouton_oui_ok, commencer, message_planche
from pilote.fichiers import ecrire_eleves, fiches
from pilote.planches import depots_arithmetique
from pilote.ui import (centre, cliquer_dans, dans, echec, glisser, glisser_points, menu, photo,
                       planche, statut, trouver)

PROG = banc.prog()
PID = {}
def poste(nom):
    ui.poste(PID[nom])


def preparer(eleve):
    commencer(eleve, "libres")
    menu("Exercices", "Addition")
    trouver("Addition", "frame")
    time.sleep(1)


def tout_sauf_dernier():
    """Solves the board's operations but the last digit of the last one."""
    for n in range(5):
        trouver("Addition", "frame")
        time.sleep(0.6)
        a, b, depots = depots_arithmetique("Addition")
        if n < 4:
            for chiffre, case in depots:
                glisser(chiffre, case, "Addition")
            time.sleep(2.5)
            cliquer_dans("Addition", "Nouveau", "push button")
            time.sleep(1.2)
        else:
            for chiffre, case in depots[:-1]:
                glisser(chiffre, case, "Addition")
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
    menu("Elèves", "Supprimer")
    trouver("Fiche d'identification ...", "frame")
    time.sleep(0.8)
    photo("b-suppression")
    cliquer_dans("Fiche d'identification ...", "Supprimer", "push button")
    time.sleep(0.8)
    bouton_oui_ok()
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
        gestes.append((centre(dans("Addition", str(chiffre))), planche("Addition")[case][1]))
    for depart, arrivee in gestes:
        glisser_points(*depart, *arrivee, pas=0.1, relache=0.1, apres=0)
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
        print(p, ":", message_planche())
    photo("notes-enregistrees")

    apres = fiches()
    print("après :", apres)
    if [n for n, _, _ in apres] != ["Martin Léa", "Petit Tom"]:
        echec("élèves après : %s" % [n for n, _, _ in apres])
    for nom, dernier, notes in apres:
        if len(notes) != 1 or notes[0][0] != 1 or dernier != 0:
            echec("%s : notes %s, dernier résultat %d" % (nom, notes, dernier))
    print("OK : une note d'addition dans chacune des deux fiches, à leurs nouvelles places")


os.environ["TRIVOLANDE_PAROLE"] = "0"
ecrire_eleves(("Durand", "Hugo"), ("Martin", "Léa"), ("Petit", "Tom"))
# Five additions an exercise, numbers of one digit.
postes = {nom: banc.utilisateur(nom, "[D%E9marrage]\nExercice=0\nNiveau=0\nHasard=0\n")
          for nom in ("poste1", "poste2")}
a = banc.principal(env=postes["poste1"], nom="poste1", x=0, largeur=636)
b = banc.principal(env=postes["poste2"], nom="poste2", x=642, largeur=636)
PID.update(A=a.pid, B=b.pid)

# The pupil who double-clicks twice on the first computer.
c = banc.programme(env=postes["poste1"], nom="poste1-bis")
boite = banc.fenetre("Trivolande\\.\\.\\.", pid=c.pid, delai=20, visible=False)
time.sleep(1)
photo("deja-ouvert")
subprocess.run(["xdotool", "windowfocus", boite, "key", "Return"], check=True)
banc.attendre(lambda: c.poll() is not None, "l'arrêt de la seconde copie", 6)
print("seconde copie du poste 1 : message montré, arrêtée")

main()
banc.vivant(a, "le programme du poste 1")
banc.vivant(b, "le programme du poste 2")
