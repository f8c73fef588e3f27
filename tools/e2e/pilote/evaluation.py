"""The teacher's evaluation as the runs play it: the "Evaluation" dialog,
its pupil and kind of exercises, the boards solved by dragging tiles, the
caption that names the pupil being evaluated."""

import time

from pilote.planches import depots_arithmetique
from pilote.ui import (actif, centre, cliquer, cliquer_dans, dans, echec, glisser, listes, objets,
                       photo, statut, trouver, xdo)

EVALUATION = "Evaluation ..."


def menu_eval():
    # "&Evaluation ..." at start, "&Evaluation..." after an evaluation ended.
    cliquer("Fichier", "menu item")
    # A busy machine may take a moment to open the menu.
    fin = time.monotonic() + 5
    while True:
        noms = [nom for nom in ("Evaluation ...", "Evaluation...")
                if objets(lambda o: o.name == nom and o.getRoleName() == "menu item")]
        if noms:
            cliquer(noms[0], "menu item")
            break
        if time.monotonic() > fin:
            echec("pas de commande d'évaluation dans le menu Fichier")
        time.sleep(0.3)
    time.sleep(1.2)


def choisir(titre, rang, element):
    """Picks `element` in the `rang`-th drop-down list of the window `titre`."""
    combos = listes(titre)
    if len(combos) <= rang:
        echec("%s : pas de liste n° %d" % (titre, rang))
    x, y = centre(combos[rang])
    xdo("mousemove", x, y, "sleep", 0.2, "click", 1)
    time.sleep(0.6)
    cliquer(element, "list item")
    time.sleep(0.5)
    if listes(titre)[rang].name != element:
        echec("%s : la liste n° %d montre %s au lieu de %s"
              % (titre, rang, listes(titre)[rang].name, element))


def bouton_oui_ok():
    """Answers a question with its yes or OK button, whichever it shows."""
    for nom in ("Oui", "&Oui", "Yes", "OK", "Ok"):
        if objets(lambda o: o.name == nom and o.getRoleName() == "push button"):
            cliquer(nom, "push button")
            return
    echec("pas de bouton pour répondre à la question")


def legende():
    """The main window's caption."""
    for o in objets(lambda o: o.getRoleName() == "frame" and "Trivolande" in (o.name or "")):
        return o.name
    return ""


def commencer(eleve, genre, nombre=None):
    """Starts an evaluation of `eleve` ("Nom Prénom"): "libres" for free
    exercises, otherwise the imposed list of `nombre` operations."""
    menu_eval()
    # Nobody picked: "Ok" refuses.
    if actif(dans(EVALUATION, "Ok", "push button")):
        echec("« Ok » accepte une évaluation sans élève")
    choisir(EVALUATION, 0, eleve)
    if genre == "libres":
        choisir(EVALUATION, 1, "Exercices libres")
    elif nombre is not None:
        mots = {5: "cinq opérations.", 2: "deux opérations."}[nombre]
        if statut() != "Les exercices imposés se composent de " + mots:
            echec("message des exercices imposés : " + statut())
    if not actif(dans(EVALUATION, "Ok", "push button")):
        echec("« Ok » reste indisponible avec un élève choisi")
    photo("evaluation-%s" % eleve.split()[0].lower())
    cliquer_dans(EVALUATION, "Ok", "push button")
    time.sleep(1.5)
    if not legende().endswith("- [%s]" % eleve):
        echec("la légende ne nomme pas %s : %s" % (eleve, legende()))


def resoudre_planche(titre, erreurs=0):
    """Solves the operation the board `titre` poses, after `erreurs` wrong
    digits in its first cell; returns its operands."""
    trouver(titre, "frame")
    time.sleep(0.8)
    a, b, depots = depots_arithmetique(titre)
    chiffre, case = depots[0]
    for k in range(erreurs):
        glisser((int(chiffre) + 1 + k) % 10, case, titre)
        time.sleep(0.4)
    for chiffre, case in depots:
        glisser(chiffre, case, titre)
    # The board checks one or two seconds after the last right digit.
    time.sleep(2.5)
    return a, b


def message_planche():
    """The board's bubble."""
    for o in objets(lambda o: o.description == "Message"):
        return o.name or ""
    return ""


def seance_identifiee(reglages, operations):
    """One pupil, Martin Léa, a list `operations` (retenues.csv, bytes) and
    the settings text `reglages`; the program started with the
    identification and a recorded session (/C /E:seance). Returns its process."""
    import os

    from pilote import banc, fichiers
    os.environ["TRIVOLANDE_PAROLE"] = "0"
    fichiers.reglages(reglages)
    fichiers.ecrire_eleves(("Martin", "Léa"))
    (banc.prog() / "retenues.csv").write_bytes(operations)
    return banc.principal("/C", "/E:seance")


def texte_label(debut, delai=6.0):
    """The first label whose text starts with `debut`, awaited ("" if none)."""
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        for o in objets(lambda o: o.getRoleName() == "label" and (o.name or "").startswith(debut)):
            return o.name
        time.sleep(0.3)
    return ""


# What "Profil d'erreurs" says of a pupil who forgot the carry in three
# additions with carries and took the smaller digit from the larger once.
PROFIL_RETENUE_EMPRUNT = (
    "Oublie la retenue\u00a0: 3 fois sur 3 additions avec retenue",
    "Ôte le petit chiffre du grand\u00a0: 1 fois sur 1 soustraction avec emprunt")


def profil_erreurs(repere, attendus, delai=5.0):
    """"Elèves > Profil d'erreurs": waits for its procedures to name `repere`,
    then each of `attendus` must stand in them; photographed."""
    from pilote.ui import menu
    menu("Elèves", "Profil d'erreurs")
    fin = time.monotonic() + delai
    texte = texte_label("Procédures")
    while time.monotonic() < fin and repere not in texte:
        time.sleep(0.3)
        texte = texte_label("Procédures", 1.0)
    print("Profil : " + texte.replace("\n", " / "))
    for attendu in attendus:
        if attendu not in texte:
            echec("le profil ne dit pas « %s » : %s" % (attendu, texte))
    photo("profil")
    return texte


def charger_liste(nom):
    """"Fichier > Charger un exercice": the list file `nom` of the program
    folder, typed in the file dialog."""
    cliquer("Fichier", "menu item")
    cliquer("Charger un exercice", "menu item")
    time.sleep(1.5)
    xdo("type", "--delay", 30, nom)
    xdo("key", "Return")
    time.sleep(1.5)


def soustraction_sans_emprunt():
    """53 - 17 = 36 written 44 on the subtraction board (7 - 3 in the units,
    5 - 1 in the tens), the help's bubbles checked, then put right."""
    from pilote.ui import NB, poser
    poser("Soustraction", 4, "resultat(10)", "As-tu pensé à emprunter" + NB + "?",
          "soustraction-unites")
    poser("Soustraction", 4, "resultat(9)",
          "La colonne de droite demande un emprunt" + NB + ": n'oublie pas de le rendre ici.",
          "soustraction-dizaines")
    poser("Soustraction", 6, "resultat(10)")
    poser("Soustraction", 3, "resultat(9)")
    time.sleep(2.5)
    photo("soustraction-fin")
