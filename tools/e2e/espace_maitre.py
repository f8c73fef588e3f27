"""Drives the teacher's space through the accessibility tree (started by
tools/e2e/espace-maitre, which sets up Xvfb, the buses and a class of three
pupils). The teacher sets a password in the properties; a pupil's session
(/C) then tries every menu item and toolbar button: every teacher's command
asks for the password, nothing of the teacher's opens, the pupil's own result
card opens and shows him alone; the teacher unlocks (after a wrong password
and its wait), starts an evaluation, and locks again."""

import os
import subprocess
import time

import pyatspi

from commun_planches import (PROG, SORTIE, centre, cliquer, echec, objets, photo, trouver,
                             valider_identification, xdo)

PROGRAMME = os.environ["PROGRAMME"]
SECRET = "Tournesol-42"
TITRE = "Espace du maître..."

# The teacher's commands, by their captions (written from the class's needs,
# apart from the program's own table).
GARDES = {
    "Projeter une session", "Enregistrer une session", "Evaluation ...", "Charger un exercice",
    "Paramètres des exercices", "Exporter des résultats d'évaluation",
    "Importer les paramètres", "Exporter les paramètres", "Propriétés du démarrage",
    "Nouveau", "Supprimer", "Modifier", "Récupérer la sauvegarde",
    "Editeur de figures", "Editeur d'exercices de calcul", "Editeur d'exercices de géométrie",
}
LIBRES = {
    "Addition", "Soustraction", "Multiplication", "Division", "Symétrie", "Projection",
    "Statistiques...", "Visualiser", "Profil d'erreurs", "Calculatrice",
    "Tables des Multiplications", "Guide", "Index du Guide", "A propos de ...", "Verrouiller",
}
MENUS = ["Fichier", "Exercices", "Elèves", "Outils", "?"]


def garde(nom):
    return nom in GARDES or nom.startswith("Sauvegarde")


def attendre(test, delai, quoi=None):
    fin = time.time() + delai
    while time.time() < fin:
        r = test()
        if r:
            return r
        time.sleep(0.15)
    if quoi:
        echec("attendu en vain : " + quoi)
    return None


def fenetres():
    return sorted(o.name for o in objets(lambda o: o.getRoleName() in (
        "frame", "internal frame", "dialog") and o.name))


def champ_mdp():
    r = objets(lambda o: o.name == "Mot de passe" and
               o.getRoleName() in ("password text", "text"))
    return r[0] if r else None


def taper_mdp(mdp):
    champ = attendre(champ_mdp, 5, "le champ du mot de passe")
    x, y = centre(champ)
    xdo("mousemove", x, y, "click", 1)
    time.sleep(0.2)
    xdo("type", "--delay", 40, mdp)
    time.sleep(0.2)
    # The screen and assistive technology see dots, never the password.
    texte = champ.queryText().getText(0, -1)
    if champ.getRoleName() != "password text" or mdp in texte:
        echec("la saisie du mot de passe n'est pas masquée : %s %r"
              % (champ.getRoleName(), texte))
    xdo("key", "Return")
    time.sleep(0.4)


def message(contenu, delai=4):
    return attendre(lambda: objets(lambda o: o.getRoleName() == "label" and
                                   contenu in (o.name or "")), delai)


def lancer(*args):
    journal = open(os.path.join(SORTIE, "programme.log"), "a")
    p = subprocess.Popen([PROGRAMME, *args], stdout=journal, stderr=journal)
    fen = attendre(lambda: subprocess.run(["xdotool", "search", "--name", "Trivolande - Ecole"],
                                          capture_output=True, text=True).stdout.split(), 30,
                   "la fenêtre principale")
    time.sleep(0.8)
    xdo("windowmove", fen[0], 0, 0, "windowsize", fen[0], 1270, 1000)
    xdo("windowfocus", fen[0])
    xdo("mousemove", 1275, 1015, "click", 1)
    time.sleep(0.5)
    return p


def article(menu, nom):
    """Opens `menu` and returns its item `nom` (None when not there)."""
    cliquer(menu, "menu item")
    return attendre(lambda: next(iter(objets(lambda o: o.getRoleName() == "menu item" and
                                             o.name == nom)), None), 3)


def choisir(menu, nom):
    o = article(menu, nom)
    if o is None:
        echec("pas de « %s » dans le menu %s" % (nom, menu))
    x, y = centre(o)
    xdo("mousemove", x, y, "sleep", 0.15, "click", 1)
    time.sleep(0.5)


def articles(menu):
    """The items of `menu` (name, enabled), read from its opened popup."""
    cliquer(menu, "menu item")
    time.sleep(0.5)
    noms = [(o.name, o.getState().contains(pyatspi.STATE_ENABLED))
            for o in objets(lambda o: o.getRoleName() == "menu item" and o.name
                            and o.name not in MENUS)]
    xdo("key", "Escape")
    time.sleep(0.3)
    return noms


def bouton(*noms):
    for nom in noms:
        trouves = objets(lambda o: o.name == nom and o.getRoleName() == "push button")
        if trouves:
            x, y = centre(trouves[0])
            xdo("mousemove", x, y, "sleep", 0.15, "click", 1)
            time.sleep(0.4)
            return
    echec("pas de bouton %s" % " / ".join(noms))


def demande():
    return objets(lambda o: o.getRoleName() == "dialog" and o.name == TITRE)


def annuler():
    """Cancels the password box."""
    bouton("Annuler", "Cancel", "&Annuler")
    attendre(lambda: not demande(), 4, "la fermeture de la demande")
    time.sleep(0.2)


def repondre_ok():
    bouton("OK", "Ok", "&OK")
    attendre(lambda: not demande(), 4, "la fermeture du message")
    time.sleep(0.2)


def listes(titre):
    trouves = []

    def parcourir(o):
        for i in range(o.childCount):
            c = o.getChildAtIndex(i)
            if not c.getState().contains(pyatspi.STATE_SHOWING):
                continue
            if c.getRoleName() == "combo box":
                trouves.append(c)
            else:
                parcourir(c)

    for f in objets(lambda o: o.getRoleName() == "frame" and o.name == titre):
        parcourir(f)
    return trouves


def deroulee(combo):
    """The entries of a drop-down list, read from its opened popup."""
    x, y = centre(combo)
    xdo("mousemove", x, y, "sleep", 0.15, "click", 1)
    time.sleep(0.7)
    noms = [o.name for o in objets(lambda o: o.getRoleName() == "list item")]
    return noms


def quitter(p):
    choisir("Fichier", "Quitter")
    p.wait(15)


def espace(texte):
    return texte in [o.name for o in objets(lambda o: o.getRoleName() == "label")]


debut = time.time()
# --- 1. The teacher sets the password ---------------------------------------------
p = lancer()
if objets(lambda o: o.name == "Espace du maître"
          and o.getRoleName() == "tool bar"):
    echec("la barre de l'espace du maître se montre sans mot de passe")
choisir("Fichier", "Propriétés du démarrage")
trouver("Protéger les fonctions du maître par un mot de passe", "check box", 5)
cliquer("Protéger les fonctions du maître par un mot de passe", "check box")
taper_mdp(SECRET)
taper_mdp(SECRET)
time.sleep(0.5)
photo("01-proprietes-mot-de-passe")
chemin = os.path.join(PROG, "MotDePasseMaitre.dat")
if not os.path.exists(chemin):
    echec("le fichier du mot de passe n'est pas écrit")
octets = open(chemin, "rb").read()
if SECRET.encode() in octets or not octets.startswith(b"$argon2id$"):
    echec("le fichier du mot de passe : %r" % octets)
print("fichier du mot de passe : %s..." % octets.decode().strip()[:32])
quitter(p)

# --- 2. A pupil's session ---------------------------------------------------------
p = lancer("/C")
trouver("Identification ...", None, 10)
valider_identification()
if not espace("Espace du maître fermé"):
    echec("la barre de l'espace du maître ne dit pas qu'il est fermé")
cliquer("Fichier", "menu item")
time.sleep(0.5)
photo("02-eleve-menu-cadenas")
xdo("key", "Escape")
time.sleep(0.3)
demandes, libres = [], []
for menu in MENUS:
    for nom, actif in articles(menu):
        if nom == "Quitter":
            continue
        if not garde(nom) and nom not in LIBRES:
            echec("article inconnu : %s > %s" % (menu, nom))
        if not actif:
            if nom not in ("Importer les paramètres", "Exporter les paramètres", "Verrouiller"):
                echec("%s est désactivé" % nom)
            continue
        avant = fenetres()
        choisir(menu, nom)
        vue = attendre(demande, 3.0 if garde(nom) else 0.8)
        if garde(nom) != bool(vue):
            echec("%s : mot de passe %s" % (nom, "non demandé" if garde(nom) else "demandé"))
        if not vue:
            libres.append(nom)
            # The guide, a window of its own, would cover the menu bar: moved aside.
            if "Guide" in nom:
                ids = attendre(lambda: subprocess.run(
                    ["xdotool", "search", "--onlyvisible", "--name", "Guide"],
                    capture_output=True, text=True).stdout.split(), 5, "la fenêtre du guide")
                for i in ids:
                    xdo("windowmove", i, 1150, 950)
                time.sleep(0.3)
        else:
            demandes.append(nom)
            if len(demandes) == 1:
                photo("03-demande-mot-de-passe")
            annuler()
            apres = fenetres()
            if apres != avant:
                echec("%s a ouvert %s sans mot de passe" % (nom, set(apres) - set(avant)))
        if nom == "Statistiques...":
            trouver("Fiche résultats de ...", None, 5)
            combos = listes("Fiche résultats de ...")
            if not combos:
                echec("la fiche de résultats n'a pas de liste d'élèves")
            entrees = deroulee(combos[0])
            print("fiche de résultats : %s" % entrees)
            photo("04-fiche-eleve-seul")
            xdo("key", "Escape")
            time.sleep(0.4)
            if entrees != ["Durand Hugo"]:
                echec("la fiche de résultats propose %s" % entrees)
            for b in ("Ajouter", "RAZ"):
                bouton(b)
                attendre(demande, 3, "la demande du mot de passe pour " + b)
                annuler()
            if [f for f in fenetres() if f.startswith("Ajout")]:
                echec("la carte d'ajout s'est ouverte")
print("demandé : %d (%s)" % (len(demandes), ", ".join(demandes)))
print("libres : %d (%s)" % (len(libres), ", ".join(libres)))
if len(demandes) != 15:
    echec("%d commandes du maître ont demandé le mot de passe au lieu de 15" % len(demandes))
# The toolbar: "Verrouiller" does nothing while the space is closed.
barre = objets(lambda o: o.name == "Verrouiller" and o.getRoleName() == "push button")
if not barre:
    echec("pas de bouton « Verrouiller » dans la barre d'outils")
avant = fenetres()
x, y = centre(barre[0])
xdo("mousemove", x, y, "click", 1)
time.sleep(0.6)
if fenetres() != avant or demande():
    echec("le bouton « Verrouiller » a agi, l'espace fermé")
photo("05-eleve-fin")

# --- 3. The teacher unlocks, evaluates, locks -------------------------------------
# Wrong passwords: each makes the next try wait longer (1, 2, 4, 8 s...), until
# a try comes before the end of the wait (on a busy machine the first waits
# may be over before the menu has opened again).
choisir("Fichier", "Evaluation ...")
attendre(champ_mdp, 4, "la demande du mot de passe")
vu_attente = False
for essai in range(6):
    taper_mdp("tournesol-42")
    if not message("Mot de passe incorrect."):
        echec("pas de message après un mauvais mot de passe")
    if essai == 0:
        photo("06-mauvais-mot-de-passe")
    repondre_ok()
    choisir("Fichier", "Evaluation ...")
    if message("Attendez encore", 2):
        photo("07-attente")
        repondre_ok()
        vu_attente = True
        print("attente vue après %d mauvais mots de passe" % (essai + 1))
        break
    attendre(champ_mdp, 3, "la demande du mot de passe")
if not vu_attente:
    echec("pas d'attente après six mauvais mots de passe")
# The right one, once the wait is over (never a lock-out).
fin = time.time() + 40
while True:
    choisir("Fichier", "Evaluation ...")
    if attendre(champ_mdp, 2):
        break
    if time.time() > fin:
        echec("le mot de passe n'est plus demandé")
    repondre_ok()
    time.sleep(1)
taper_mdp(SECRET)
trouver("Evaluation ...", "frame", 5)
if not espace("Espace du maître ouvert"):
    echec("la barre de l'espace du maître ne dit pas qu'il est ouvert")
combos = listes("Evaluation ...")
deroulee(combos[0])
cliquer("Martin Léa", "list item")
time.sleep(0.4)
photo("08-maitre-evaluation")
x, y = centre(trouver("Ok", "push button"))
for b in objets(lambda o: o.name == "Ok" and o.getRoleName() == "push button"):
    x, y = centre(b)
xdo("mousemove", x, y, "sleep", 0.2, "click", 1)
attendre(lambda: [o for o in objets(lambda o: o.getRoleName() == "frame" and
                                    "[Martin Léa]" in (o.name or ""))], 10)
titre = [o.name for o in objets(lambda o: o.getRoleName() == "frame" and "Trivolande" in o.name)]
if not titre or "[Martin Léa]" not in titre[0]:
    echec("l'évaluation n'a pas commencé : %s" % titre)
photo("09-evaluation-commencee")
choisir("Fichier", "Verrouiller")
time.sleep(0.5)
if not espace("Espace du maître fermé"):
    echec("l'espace du maître reste ouvert après « Verrouiller »")
choisir("Fichier", "Paramètres des exercices")
attendre(demande, 3, "la demande après « Verrouiller »")
photo("10-verrouille")
annuler()
quitter(p)
print("OK en %.0f s" % (time.time() - debut))
