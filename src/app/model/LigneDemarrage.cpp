#include "LigneDemarrage.h"

#include "platform/Nombres.h"
#include "platform/Reglages.h"

#include <limits>

namespace tv {

static const QString Prop = QStringLiteral("Propriété");

static bool coche(const char* cle) {
    return Reglages::lireEntier(Prop, cle, 0) == 1;
}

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
        const qint64 kind = index < std::numeric_limits<qint64>::max() ? index + 1 : index;
        ajouter("/M:" + QString::number(kind));
    }
    if (coche("CheckLimit"))
        ajouter("/T:" + QString::number(Reglages::lireNombre(Prop, "CheckLimitValue", 0)));
    if (nombre) *nombre = n;
    return ligne.trimmed();
}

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

// "/E", "/E:fichier" or "/E..." : the recording file.
static void argumentEnregistrement(Etat& etat, const QString& token) {
    if (token.size() < 3) {
        etat.FichierMagneto = QStringLiteral("Magneto.mag");
    } else if (token.size() > 3 && token[2] == ':') {
        QString fichier = token.mid(3);
        if (!fichier.contains('.')) fichier += ".dat";
        etat.FichierMagneto = fichier;
    }
}

static int argumentModule(Etat& etat, const QString& token, int module) {
    if (token.size() > 3 && token[2] == ':') {
        const QChar dernier = token.back();
        if (dernier >= '1' && dernier <= '6') return dernier.digitValue();
    }
    etat.setStatus(incorrect(token));
    return module;
}

// "/T:n": a session of n minutes, 1 to 59.
static bool argumentDuree(Etat& etat, const QString& token) {
    if (!(token.size() > 3 && token[2] == ':')) {
        etat.setStatus(incorrect(token));
        return false;
    }
    const QString apres = token.mid(3);
    const double minutes = Val(apres);
    if (minutes >= 0 && minutes < 60 && minutes == double(qint64(minutes)))
        etat.TempsRestant = QTime(0, int(minutes), 0);
    if (etat.TempsRestant <= QTime(0, 0, 0)) return false;
    etat.setStatus("Durée de la session fixée à  '" + apres + "' minutes.");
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
        const QString cle = token.left(2).toUpper();
        if (cle == QLatin1String("/C")) {
            actions.identifier();
        } else if (cle == QLatin1String("/E")) {
            if (enregistrementVu) continue;
            enregistrementVu = true;
            argumentEnregistrement(etat, token);
            actions.enregistrer();
        } else if (cle == QLatin1String("/S")) {
            if (etat.EleveCourant > 0) etat.demarrerEvaluation(false);
        } else if (cle == QLatin1String("/M")) {
            module = argumentModule(etat, token, module);
        } else if (cle == QLatin1String("/T")) {
            if (argumentDuree(etat, token)) actions.demarrerHorloge();
        }
    }
    return module;
}

} // namespace tv
