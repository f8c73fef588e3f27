"""A new pupil forgets the carries in the
three additions of the teacher's list; "Exercices ciblés" is ticked in the
exercise parameters; the addition board must then pose additions with carries
one operation in two, from the first; once the five are solved the results
dialog and "Profil d'erreurs" must say what was practised and how she did on it
since the error was found.
"""
import time

from pilote import banc
from pilote.evaluation import charger_liste, profil_erreurs, seance_identifiee
from pilote.ui import (NB, cliquer, cocher, echec, glisser, menu, nouveau, objets, photo, planche,
                       trouver, valider_identification)


def operandes(titre):
    """The operand rows of the addition board: chiffre(5r + p), p = 1 to 5."""
    cases = planche(titre)
    lignes = []
    for r in range(5):
        texte = ""
        for p in range(1, 6):
            c = cases.get("chiffre(%d)" % (5 * r + p))
            if c and c[0].isdigit():
                texte += c[0]
        if texte:
            lignes.append(int(texte))
    return lignes


def retenue(lignes):
    """Whether a column carries into a column that holds digits."""
    largeur = max(len(str(v)) for v in lignes)
    report = 0
    for k in range(largeur - 1):
        s = sum((v // 10 ** k) % 10 for v in lignes) + report
        report = s // 10
        if report:
            return True
    return False


def resoudre(titre, somme):
    texte = str(somme)
    for k, chiffre in enumerate(reversed(texte)):
        glisser(chiffre, "resultat(%d)" % (10 - k))


def addition_fausse(n, unites, chiffres_faux):
    """The units right, then each column's digit without its carry, then the
    right digits over them."""
    trouver("Addition", "frame")
    time.sleep(0.5)
    glisser(unites, "resultat(10)")
    for case, faux, juste in chiffres_faux:
        glisser(faux, case)
    for case, faux, juste in chiffres_faux:
        glisser(juste, case)
    time.sleep(1.5)
    if n == 1:
        photo("liste-addition1")
    nouveau()
    time.sleep(2)


def main():
    valider_identification()
    # The teacher's list: three additions where she forgets every carry.
    charger_liste("retenues.csv")
    menu("Exercices", "Addition")
    # 478 + 385 = 863 written 753, 569 + 274 = 843 written 733, 356 + 187 = 543 written 433.
    addition_fausse(1, 3, [("resultat(9)", 5, 6), ("resultat(8)", 7, 8)])
    addition_fausse(2, 3, [("resultat(9)", 3, 4), ("resultat(8)", 7, 8)])
    addition_fausse(3, 3, [("resultat(9)", 3, 4), ("resultat(8)", 4, 5)])
    time.sleep(1)
    photo("liste-resultat")
    if objets(lambda o: o.name == "Résultat ..."):
        cliquer("Ok", "push button")
    if objets(lambda o: o.getRoleName() == "frame" and o.name == "Addition"):
        cliquer("Quitter", "push button")
        time.sleep(1)

    # The teacher ticks "Exercices ciblés".
    menu("Fichier", "Paramètres des exercices")
    cocher("Exercices ciblés")
    photo("parametres")
    cliquer("Fermer", "push button")
    time.sleep(1)

    # Five additions: the first, third and fifth practise the carry.
    menu("Exercices", "Addition")
    vues = []
    for n in range(1, 6):
        trouver("Addition", "frame")
        time.sleep(0.8)
        lignes = operandes("Addition")
        if len(lignes) != 2 or any(v > 998 for v in lignes):
            echec("opération %d hors du niveau : %s" % (n, lignes))
        avec = retenue(lignes)
        vues.append((lignes, avec))
        print("  opération %d : %s%s" % (n, " + ".join(map(str, lignes)),
                                        " (avec retenue)" if avec else ""))
        if n % 2 == 1 and not avec:
            echec("l'opération %d (%s) devait avoir une retenue" % (n, lignes))
        if n in (1, 3):
            photo("ciblee%d" % n)
        resoudre("Addition", sum(lignes))
        time.sleep(1.6)
        if n < 5:
            nouveau()
            time.sleep(1.5)
    time.sleep(1.5)
    resume = ""
    fin = time.time() + 6
    while time.time() < fin and "Exercices ciblés" not in resume:
        for o in objets(lambda o: o.getRoleName() == "label" and "Exercices ciblés" in (o.name or "")):
            resume = o.name
        time.sleep(0.3)
    print("Résultat : " + resume.replace("\n", " / "))
    # Since the error was found (her first addition): her two other list
    # additions, with the error, then every addition of the exercise where
    # the carry can be forgotten, all right.
    occasions = 2 + sum(1 for lignes, avec in vues if avec)
    reussies = occasions - 2
    attendus = ["Exercices ciblés" + NB + ": 3 additions avec retenue pour travailler «" + NB +
                "Oublie la retenue" + NB + "».",
                "où cette erreur a été repérée" + NB + ":",
                "%d additions avec retenue sur %d sans cette erreur." % (reussies, occasions)]
    for a in attendus:
        if a not in resume:
            echec("le dialogue de résultat ne dit pas « %s » : %s" % (a, resume))
    photo("resultat-cible")
    cliquer("Ok", "push button")
    if objets(lambda o: o.getRoleName() == "frame" and o.name == "Addition"):
        cliquer("Quitter", "push button")
        time.sleep(1)

    profil_erreurs("Exercices ciblés", [
        "Oublie la retenue" + NB + ": 3 fois sur %d additions avec retenue" % (occasions + 1),
        "Exercices ciblés" + NB + ": des additions avec retenue pour travailler «" + NB
        + "Oublie la retenue" + NB + "».",
        "%d additions avec retenue sur %d sans cette erreur." % (reussies, occasions)])
    print("OK : exercices ciblés, dialogue de résultat et profil d'erreurs")


programme = seance_identifiee("[D%E9marrage]\nHasard=2\nExercice=0\n",
                              b"Addition;478;385\r\nAddition;569;274\r\nAddition;356;187\r\n")
main()
banc.vivant(programme)
