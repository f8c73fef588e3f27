#!/usr/bin/python3
"""Two computers on one shared program folder, each played by a copy of the
real program with its own user and host name (started by tools/e2e/notes-eleves,
which says what is replayed). Every step is checked on the pupil file's bytes:
the SHA-256 of each record, and the result slots of the pupil who was
evaluated."""
import fcntl
import hashlib
import json
import os
import pathlib
import struct
import subprocess
import sys
import time

import commun_planches
import session_rejeu
from session_rejeu import depots_arithmetique, echec, objets, photo, xdo

import evaluation_notes as en

SORTIE = pathlib.Path(sys.argv[1])
PROG = pathlib.Path(os.environ["TRIVOLANDE_DIR"])
TRAVAIL = pathlib.Path(os.environ["TRAVAIL"])
PROGRAMME = pathlib.Path(os.environ["CONSTRUCTION"]) / "trivolande"
T = 19452
CARTE = "Fiche d'identification ..."

courant = {"pid": None}
PID = {}
FENETRES = {}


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


# The shared tree walks look at the computer being played.
commun_planches.application = application
session_rejeu.application = application


def poste(nom):
    courant["pid"] = PID[nom].pid


def attendre(condition, quoi, delai=10.0):
    fin = time.time() + delai
    while True:
        r = condition()
        if r:
            return r
        if time.time() > fin:
            echec("attendu en vain : " + quoi)
        time.sleep(0.2)


def lancer(nom, *args):
    """Computer `nom` ("A" or "B"): user posteA, host name POSTE-A."""
    u = "poste" + nom
    env = dict(os.environ, USER=u, LOGNAME=u, HOME=str(TRAVAIL / u / "home"),
               XDG_CONFIG_HOME=str(TRAVAIL / u / "config"),
               XDG_RUNTIME_DIR=str(TRAVAIL / u / "run"))
    journal = open(TRAVAIL / ("%s.log" % u), "a")
    p = subprocess.Popen(["unshare", "--uts", "sh", "-c", 'hostname "$0" && exec "$@"',
                          "POSTE-" + nom, str(PROGRAMME), *args],
                         env=env, stdout=journal, stderr=journal)
    with open(TRAVAIL / "pids", "a") as f:
        f.write("%d\n" % p.pid)
    PID[nom] = p
    x = 0 if nom == "A" else 642

    def place():
        # The new main window: one that no other copy shows (the windows of
        # copies in other host namespaces are not told apart by process id).
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Trivolande - Ecole"],
                           capture_output=True, text=True)
        nouvelles = [f for f in r.stdout.split() if f not in FENETRES.values()]
        if not nouvelles:
            return False
        f = nouvelles[-1]
        subprocess.run(["xdotool", "windowsize", f, "636", "1000", "windowmove", f, str(x), "0"],
                       capture_output=True)
        g = subprocess.run(["xdotool", "getwindowgeometry", f], capture_output=True,
                           text=True).stdout
        if "Position: %d,0" % x not in g:
            return False
        FENETRES[nom] = f
        return True

    attendre(place, "la fenêtre du poste " + nom, 30)
    poste(nom)
    attendre(application, "le poste %s dans l'arbre d'accessibilité" % nom, 15)
    time.sleep(1)


def fiches():
    """(names, class, SHA-256 of the record, [(module, note)]) for each record."""
    octets = (PROG / "Eleves.dat").read_bytes()
    if len(octets) % T:
        echec("Eleves.dat n'a pas un nombre entier de fiches : %d octets" % len(octets))
    r = []
    for o in range(0, len(octets), T):
        f = octets[o:o + T]
        nom = f[1:33].decode("cp1252").strip() + " " + f[33:65].decode("cp1252").strip()
        classe = f[65:85].decode("cp1252").strip()
        notes = [(f[219 + 25 * s], f[220 + 25 * s]) for s in range(769) if f[219 + 25 * s]]
        r.append((nom, classe, hashlib.sha256(f).hexdigest(), notes))
    return r


def montrer(quand, l):
    print("%s :" % quand)
    for nom, classe, h, notes in l:
        print("   %-12s %-4s %s… %s" % (nom, classe, h[:16], notes))


def choisir_rang(titre, rang, element):
    """Picks the `rang`-th entry (from 0) of the first drop-down list of `titre`
    with the keyboard: two entries may show the same names."""
    x, y = session_rejeu.centre(en.listes(titre)[0])
    xdo("mousemove", x, y, "sleep", 0.2, "click", 1)
    time.sleep(0.6)
    xdo("key", "Home")
    for _ in range(rang):
        xdo("key", "Down")
        time.sleep(0.1)
    xdo("key", "Return")
    time.sleep(0.6)
    if en.listes(titre)[0].name != element:
        echec("%s : la liste montre %s au lieu de %s" % (titre, en.listes(titre)[0].name, element))


def evaluer(eleve, rang=None):
    en.menu_eval()
    if rang is None:
        en.choisir("Evaluation ...", 0, eleve)
    else:
        choisir_rang("Evaluation ...", rang, eleve)
    en.cliquer_dans("Evaluation ...", "Ok", "push button")
    attendre(lambda: en.legende().endswith("- [%s]" % eleve), "la légende de " + eleve)


def carte_supprimer(nom, rang, confirmer, capture):
    session_rejeu.menu("Elèves", "Supprimer")
    session_rejeu.trouver(CARTE, "frame")
    time.sleep(0.8)
    choisir_rang(CARTE, rang, nom)
    photo(capture)
    if confirmer:
        en.cliquer_dans(CARTE, "Supprimer", "push button")
        time.sleep(0.8)
        en.bouton_oui_ok()
    else:
        en.cliquer_dans(CARTE, "Annuler", "push button")
    time.sleep(1)


def finir_liste(genre, capture):
    """Solves the one operation of the imposed list and presses "Quitter"."""
    a, b = en.resoudre_planche(genre)
    en.cliquer_dans(genre, "Quitter", "push button")
    return a, b


def resultat(capture, delai=10.0):
    session_rejeu.trouver("Résultat ...", "frame", delai)
    resume = attendre(lambda: [o.name for o in objets(
        lambda o: "Tu as effectué" in (o.name or ""))], "le résumé")[0]
    photo(capture)
    en.cliquer_dans("Résultat ...", "Ok", "push button")
    time.sleep(1)
    return resume


def memes(avant, apres, noms):
    """The records of `noms` are byte for byte what they were."""
    a = {(n, c): h for n, c, h, _ in avant}
    for n, c, h, _ in apres:
        if (n, c) in noms and a.get((n, c)) != h:
            echec("la fiche de %s (%s) a changé" % (n, c))


def main():
    lancer("A")
    lancer("B", "/E")
    debut = fiches()
    montrer("au départ", debut)

    # 1 and 2: A evaluates Martin Léa (CE2), browses its own "Supprimer" card
    # and cancels it; B deletes Durand Hugo, a record before hers.
    poste("A")
    evaluer("Martin Léa", 2)
    carte_supprimer("Durand Hugo", 1, False, "01-a-carte-annulee")
    if fiches() != debut:
        echec("la carte annulée a changé le fichier")
    poste("B")
    carte_supprimer("Durand Hugo", 1, True, "02-b-suppression")
    apres_b = attendre(lambda: len(fiches()) == 3 and fiches(), "la suppression de B")
    montrer("après la suppression de Durand Hugo par B", apres_b)
    memes(debut, apres_b, {("Martin Léa", "CP"), ("Martin Léa", "CE2"), ("Petit Tom", "CE1")})
    poste("A")
    finir_liste("Addition", "03-a-fin")
    print("A :", resultat("04-a-resultat").replace("\n", " | "))
    l1 = attendre(lambda: any(x for *_, x in fiches()) and fiches(), "la note de Martin Léa")
    montrer("après la note de A", l1)
    if [(n, c, x) for n, c, _, x in l1] != [("Martin Léa", "CP", []),
                                            ("Martin Léa", "CE2", [(1, 20)]),
                                            ("Petit Tom", "CE1", [])]:
        echec("la note n'est pas allée à Martin Léa (CE2) seule")
    memes(apres_b, l1, {("Martin Léa", "CP"), ("Petit Tom", "CE1")})
    print("OK 1 : la note va à Martin Léa (CE2), à sa nouvelle place")

    # 2 and 3: A evaluates Petit Tom and deletes Martin Léa (CP) with its card.
    evaluer("Petit Tom")
    carte_supprimer("Martin Léa", 0, True, "05-a-suppression-pendant-evaluation")
    l2 = attendre(lambda: len(fiches()) == 2 and fiches(), "la suppression de A")
    memes(l1, l2, {("Martin Léa", "CE2"), ("Petit Tom", "CE1")})
    # A third computer keeps the pupil file locked while the mark is stored.
    verrou = PROG / "Eleves.dat.lock"
    fd = os.open(verrou, os.O_CREAT | os.O_EXCL | os.O_RDWR, 0o644)
    os.write(fd, b"4242\ntrivolande\nPOSTE-DU-FOND\n")
    fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
    finir_liste("Addition", "06-a-fin")
    # The storing waits for the lock (up to 25 s), saying so, then keeps the mark.
    attendu = "Le fichier 'Eleves.dat' est utilisé par un autre poste (POSTE-DU-FOND)"
    attendre(lambda: en.statut().startswith(attendu), "le message d'attente", 40)
    photo("07-a-attente-verrou")
    print("A :", en.statut())
    resultat("08-a-resultat-garde", 40)
    print("A après le résultat :", en.statut())
    if fiches() != l2:
        echec("le fichier a changé malgré le verrou")
    # Fichier > Quitter with the mark still waiting.
    session_rejeu.menu("Fichier", "Quitter")
    # The message box comes after one more attempt of up to 3 s; its text is
    # read on the screenshot, and Return closes it.
    time.sleep(6)
    textes = [o.name or "" for o in objets(lambda o: "prochain démarrage" in (o.name or ""))]
    photo("09-a-quitter-note-gardee")
    print("A en quittant :", " | ".join(t.replace("\n", " / ") for t in textes))
    xdo("key", "Return")
    try:
        PID["A"].wait(10)
    except subprocess.TimeoutExpired:
        echec("A ne se ferme pas")
    FENETRES.pop("A")
    journal = TRAVAIL / "posteA/home/.local/share/Trivolande/Trivolande/NotesEnAttente.json"
    notes = json.loads(journal.read_text())
    print("journal de A :", [(n["nom"], n["fichier"]) for n in notes])
    if len(notes) != 1 or notes[0]["nom"] != "Petit Tom":
        echec("le journal de A ne garde pas la note de Petit Tom")
    if fiches() != l2:
        echec("le fichier a changé à la fermeture de A")
    # The lock goes; A starts again and writes the kept mark.
    fcntl.flock(fd, fcntl.LOCK_UN)
    os.close(fd)
    os.unlink(verrou)
    lancer("A")
    l3 = attendre(lambda: fiches()[1][3] and fiches(), "la note gardée de Petit Tom", 15)
    montrer("après le redémarrage de A", l3)
    print("A au démarrage :", en.statut())
    photo("10-a-redemarre")
    if [(n, c, x) for n, c, _, x in l3] != [("Martin Léa", "CE2", [(1, 20)]),
                                            ("Petit Tom", "CE1", [(1, 20)])]:
        echec("la note gardée n'est pas allée à Petit Tom")
    memes(l2, l3, {("Martin Léa", "CE2")})
    if json.loads(journal.read_text()):
        echec("le journal de A n'est pas vidé")
    print("OK 2 et 3 : les notes vont à l'élève évalué ; la note gardée est écrite au démarrage")

    # 8: B's pupil drops "C" on the empty units cell of 57 − 30, then solves it.
    (PROG / "operations.csv").write_bytes(b"Soustraction;57;30;\r\n")
    poste("B")
    evaluer("Martin Léa")
    session_rejeu.trouver("Soustraction", "frame")
    time.sleep(0.8)
    _, _, depots = depots_arithmetique("Soustraction")
    unites = depots[0][1]
    en.glisser("Soustraction", "C", unites)
    photo("11-b-effacement")
    finir_liste("Soustraction", "12-b-fin")
    resume = resultat("13-b-resultat")
    print("B :", resume.replace("\n", " | "))
    if "Tu as fait 0 erreur" not in resume:
        echec("l'effacement compte comme une erreur : " + resume)
    mag = (PROG / "Magneto.mag").read_bytes()
    enregs = [mag[o:o + 151] for o in range(0, len(mag) - 150, 151)]
    # Module 2 (subtraction), action 1 (answer step): (cell, value).
    etapes = [(e[4], struct.unpack_from("<h", e, 5)[0]) for e in enregs
              if e[0] == 2 and e[1] == 1]
    print("étapes de la soustraction (case, valeur) :", etapes)
    premiere = [e for e in etapes if e[0] == int(unites.split("(")[1][:-1])][0]
    if premiere[1] != 10:
        echec("l'effacement est enregistré comme %d" % premiere[1])
    session_rejeu.menu("Elèves", "Profil d'erreurs")
    session_rejeu.trouver("Profil d'erreurs", "frame", 10)

    def textes_profil():
        vus = []
        for f in objets(lambda o: o.getRoleName() == "frame" and o.name == "Profil d'erreurs"):
            pile = [f]
            while pile:
                o = pile.pop()
                for i in range(o.childCount):
                    c = o.getChildAtIndex(i)
                    if c.getRoleName() == "label" and c.name:
                        vus.append(c.name)
                    pile.append(c)
        return " / ".join(vus)

    texte = attendre(textes_profil, "le profil d'erreurs")
    time.sleep(0.5)
    photo("14-b-profil")
    print("profil :", texte.replace("\n", " / "))
    if "Écrit 0" in texte:
        echec("le profil compte l'effacement : " + texte)
    print("OK 8 : l'effacement est enregistré comme tel et le profil ne le compte pas")


if __name__ == "__main__":
    main()
