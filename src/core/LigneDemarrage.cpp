/*
 * Builds and runs the start-up switches and reads the process options. LigneCommande rebuilds a
 * switch line from the stored start-up properties, DecouperArguments cuts a line into
 * Etat::Arguments, and TraiterArguments walks those words in order, changing the shared state and
 * calling the ActionsDemarrage callbacks, so the cutting must come first. LireOptions separately
 * scans the real command line for --dossier, help, version and unknown double-dash options; the
 * three text functions give the texts for those choices.
 */
#include "LigneDemarrage.h"

#include "platform/Nombres.h"
#include "platform/Reglages.h"

#include <limits>
#include <optional>

namespace tv {

static const QString Prop = QStringLiteral("Propriété");

// A box counts as ticked only when its stored value is exactly 1; a missing key reads as 0.
static bool coche(const char* cle) {
    return Reglages::lireEntier(Prop, cle, 0) == 1;
}

// Switches come out in a fixed order, /C /S /E /M /T, whatever order the boxes were ticked in;
// e.g. Select and Module ticked with type 2 give "/C /M:3" and *nombre = 2.
QString LigneCommande(int* nombre) {
    QString ligne;
    int n = 0;
    auto ajouter = [&](const QString& s) {
        ligne += s + " ";
        ++n;
    };
    if (coche("CheckSelect")) ajouter("/C");
    if (coche("CheckEval")) ajouter("/S");
    if (coche("CheckEnr")) ajouter("/E");
    if (coche("CheckModule")) {
        // The kind is the stored list index + 1, counted wide enough that no
        // stored number wraps round into another one.
        const qint64 index = arrondiPair(Reglages::lireNombre(Prop, "CheckModuleType", -1));
        // With no stored type the default -1 gives kind 0, so the line carries /M:0, which
        // TraiterArguments rejects with its "incorrect" status; at the largest qint64 the value is
        // kept rather than overflowing.
        const qint64 kind = index < std::numeric_limits<qint64>::max() ? index + 1 : index;
        ajouter("/M:" + QString::number(kind));
    }
    if (coche("CheckLimit"))
        ajouter("/T:" + QString::number(Reglages::lireNombre(Prop, "CheckLimitValue", 0)));
    if (nombre) *nombre = n;
    return ligne.trimmed();
}

// Every single space starts a new word, so "/C  /S" gives ["/C", "", "/S"] with DernierArgument 2
// (the index of the last word), and an empty line gives one empty word; empty words match no
// switch.
void DecouperArguments(Etat& etat, const QString& ligne) {
    etat.Arguments = QStringList{QString()};
    etat.DernierArgument = 0;
    for (const QChar c : ligne) {
        if (c == ' ') {
            ++etat.DernierArgument;
            etat.Arguments.append(QString());
        } else {
            etat.Arguments.last() += c;
        }
    }
}

static QString incorrect(const QString& token) {
    return "Argument Module '" + token + "' incorrect.";
}

static QString dureeIncorrecte(const QString& token) {
    return "Argument Durée '" + token + "' incorrect : de 1 à 59 minutes.";
}

// The value after "/X:", read whole: a whole number of plain digits (no sign,
// no blank, no other character), within [min, max]; nothing otherwise.
static std::optional<int> valeurEntiere(const QString& token, int min, int max) {
    // At least one character must follow a colon in third place: "/M:" alone, or "/M5", gives
    // nothing.
    if (!(token.size() > 3 && token[2] == ':')) return std::nullopt;
    const QString valeur = token.mid(3);
    // Nine digits at most keep toInt below 1,000,000,000, inside int; leading zeros pass, so
    // "/T:030" reads as 30.
    if (valeur.size() > 9) return std::nullopt;
    for (QChar c : valeur)
        if (c < u'0' || c > u'9') return std::nullopt;
    const int n = valeur.toInt();
    if (n < min || n > max) return std::nullopt;
    return n;
}

// "/E", "/E:fichier" or "/E..." : the recording file.
static void argumentEnregistrement(Etat& etat, const QString& token) {
    // "/E" keeps the default file; "/E:seance" becomes "seance.dat" and "/E:a.mag" stays as is. A
    // word of exactly three characters, or a longer one without ':' third, leaves FichierMagneto
    // unchanged, though the caller still starts the recording.
    if (token.size() < 3) {
        etat.FichierMagneto = QStringLiteral("Magneto.mag");
    } else if (token.size() > 3 && token[2] == ':') {
        QString fichier = token.mid(3);
        if (!fichier.contains('.')) fichier += ".dat";
        etat.FichierMagneto = fichier;
    }
}

static int argumentModule(Etat& etat, const QString& token, int module) {
    // A wrong value keeps the module of an earlier valid /M: "/M:2 /M:9" returns 2 with an error
    // status, while "/M:2 /M:4" returns 4.
    if (const auto kind = valeurEntiere(token, 1, 6)) return *kind;
    etat.setStatus(incorrect(token));
    return module;
}

// "/T:n": a session of n minutes, 1 to 59.
static bool argumentDuree(Etat& etat, const QString& token) {
    const auto minutes = valeurEntiere(token, 1, 59);
    if (!minutes) {
        etat.setStatus(dureeIncorrecte(token));
        return false;
    }
    // A valid duration also takes away replay, and the message repeats the digits as typed ("030"
    // for "/T:030").
    etat.TempsRestant = QTime(0, *minutes, 0);
    etat.setStatus("Durée de la session fixée à  '" + token.mid(3) + "' minutes.");
    etat.setProjectionPossible(false);
    return true;
}

int TraiterArguments(Etat& etat, ActionsDemarrage& actions) {
    int module = 0;
    // The recording starts once per line: the first /E names the file and runs
    // the recording command; a later one would stop the recording again, ask the
    // same question once more, or move a recording in progress to another file
    // unchecked, so it is passed over.
    bool enregistrementVu = false;
    for (int i = 0; i <= etat.DernierArgument && i < etat.Arguments.size(); ++i) {
        const QString token = etat.Arguments[i];
        // Only the first two characters, upper-cased, pick the switch, so "/c" and "/Cxyz" both
        // act as /C.
        const QString cle = token.left(2).toUpper();
        if (cle == QLatin1String("/C")) {
            actions.identifier();
        } else if (cle == QLatin1String("/E")) {
            if (enregistrementVu) continue;
            enregistrementVu = true;
            argumentEnregistrement(etat, token);
            actions.enregistrer();
        } else if (cle == QLatin1String("/S")) {
            // EleveCourant is read as it stands when /S is reached, so evaluation follows only
            // from a /C placed before it, and only for a record number of 1 or more.
            if (etat.EleveCourant > 0) etat.demarrerEvaluation(false);
        } else if (cle == QLatin1String("/M")) {
            module = argumentModule(etat, token, module);
        } else if (cle == QLatin1String("/T")) {
            if (argumentDuree(etat, token)) actions.demarrerHorloge();
        }
    }
    // 0 when no /M was valid.
    return module;
}

// The toolkit's own command-line options, which it reads and removes itself; each
// may be written with one dash or two. Those of the first list take a value,
// either as the next word or after "=".
static const QStringList OptionsBoiteAValeur =
    QStringLiteral("platform platformpluginpath platformtheme plugin qwindowgeometry geometry "
                   "qwindowtitle title qwindowicon icon session display name visual style "
                   "stylesheet")
        .split(' ');
static const QStringList OptionsBoiteSeules =
    QStringLiteral("reverse testability widgetcount nograb dograb sync qmljsdebugger").split(' ');

OptionsLigne LireOptions(const QStringList& arguments) {
    OptionsLigne r;
    r.restants = arguments;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& mot = arguments[i];
        if (mot == QLatin1String("--")) break;
        // The value comes after '=' or as the next word; a missing or empty one ends the scan as
        // an unknown option.
        if (mot == QLatin1String("--dossier") || mot.startsWith(QLatin1String("--dossier="))) {
            const bool colle = mot.size() > 9;
            const QString valeur =
                colle ? mot.mid(10) : (i + 1 < arguments.size() ? arguments[i + 1] : QString());
            if (valeur.isEmpty()) {
                r.choix = OptionsLigne::Inconnue;
                r.option = mot;
                return r;
            }
            r.dossier = valeur;
            // Earlier removals only shorten restants, so counting from the end finds this word:
            // for ["prog", "--dossier", "a", "--dossier=b"], i = 1 removes two at 1, then i = 3
            // gives 2 − 1 = 1 and removes one, leaving ["prog"] with dossier "b".
            const qsizetype debut = r.restants.size() - (arguments.size() - i);
            r.restants.remove(debut, colle ? 1 : 2);
            if (!colle) ++i;
            continue;
        }
        // Help and version end the scan at once, so words after them are not checked.
        if (mot == QLatin1String("--help") || mot == QLatin1String("-h")) {
            r.choix = OptionsLigne::Aide;
            return r;
        }
        if (mot == QLatin1String("--version")) {
            r.choix = OptionsLigne::Version;
            return r;
        }
        // Words without a leading dash, such as the /C switches, and a lone "-" stay in restants
        // untouched.
        if (!mot.startsWith('-') || mot.size() < 2) continue;
        const bool deuxTirets = mot.startsWith(QLatin1String("--"));
        const QString corps = mot.mid(deuxTirets ? 2 : 1);
        const qsizetype egal = corps.indexOf('=');
        const QString nom = egal < 0 ? corps : corps.left(egal);
        if (OptionsBoiteAValeur.contains(nom)) {
            // "-style fusion" skips "fusion" too, while "--style=fusion" is one word.
            if (egal < 0) ++i; // the value is the next word
            continue;
        }
        if (OptionsBoiteSeules.contains(nom)) continue;
        // A word with one dash has always been an ignored word of the start-up line.
        if (!deuxTirets) continue;
        // Only an unknown double-dash word is an error, returned with the word as given.
        r.choix = OptionsLigne::Inconnue;
        r.option = mot;
        return r;
    }
    return r;
}

QString TexteAide() {
    return QStringLiteral(
        "Utilisation : trivolande [OPTION] [COMMUTATEUR...]\n"
        "Exercices de mathématiques pour l'école primaire : opérations posées, géométrie,\n"
        "liste de la classe, évaluations et notes, enregistrement des séances.\n"
        "\n"
        "Options :\n"
        "  -h, --help     affiche cette aide et quitte\n"
        "  --version      affiche la version et quitte\n"
        "  --dossier DOSSIER\n"
        "                 range la classe (élèves, notes, listes, figures,\n"
        "                 enregistrements, photos) dans ce dossier pour cette fois\n"
        "\n"
        "Commutateurs de démarrage (séparés par une seule espace, en majuscules ou en\n"
        "minuscules, traités dans l'ordre) :\n"
        "  /C             l'élève choisit son nom avant la suite du démarrage\n"
        "  /E             enregistre la séance dans le fichier « Magneto.mag »\n"
        "  /E:fichier     enregistre la séance dans ce fichier (« .dat » est ajouté au\n"
        "                 nom qui n'a pas d'extension)\n"
        "  /S             passe en mode évaluation, si un élève est identifié (après /C)\n"
        "  /M:n           ouvre le module n : 1 Addition, 2 Soustraction,\n"
        "                 3 Multiplication, 4 Division, 5 Symétrie, 6 Projection\n"
        "  /T:minutes     limite la durée de la séance (de 1 à 59 minutes)\n"
        "Lancé sans argument, le programme suit les propriétés du démarrage (menu\n"
        "« Fichier », « Propriétés du démarrage »).\n"
        "Exemple : trivolande /C /S /M:3 /T:30\n"
        "\n"
        "Variables d'environnement :\n"
        "  TRIVOLANDE_DIR      dossier de la classe (élèves, enregistrements, figures,\n"
        "                      listes d'opérations, sons)\n"
        "  TRIVOLANDE_PAROLE   0 : les consignes ne sont jamais dites à voix haute\n"
        "\n"
        "Dossier de la classe : le premier donné de ces cinq choix est pris :\n"
        "  1. --dossier DOSSIER ;\n"
        "  2. la variable TRIVOLANDE_DIR ;\n"
        "  3. le dossier choisi dans « Propriétés du démarrage », onglet « Dossier de la\n"
        "     classe » (pour ce compte) ;\n"
        "  4. le dossier choisi par l'administrateur pour tous les comptes, clé\n"
        "     « Dossier » de la section [Classe] de /etc/xdg/Trivolande/Trivolande.conf ;\n"
        "  5. le dossier du programme s'il est modifiable (programme non installé),\n"
        "     sinon ~/.local/share/Trivolande/Trivolande.\n"
        "\n"
        "Les réglages sont rangés dans ~/.config/Trivolande/.\n");
}

// TRIVOLANDE_VERSION must expand to a string literal, since it is joined to its neighbours by
// literal concatenation.
QString TexteVersion() {
    return QStringLiteral("Trivolande " TRIVOLANDE_VERSION "\n"
                          "© 2026 L'équipe Trivolande. Tous droits réservés.\n");
}

// %1 receives the option word as typed, e.g. "--x".
QString MessageOptionInconnue(const QString& option) {
    return QStringLiteral("trivolande : option inconnue « %1 »\n"
                          "Utilisez « trivolande --help » pour la liste des options.\n")
        .arg(option);
}

} // namespace tv
