#include "ChiffreLettres.h"

#include "platform/Reglages.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace tv {

namespace {

const char* const Unites[10] = {"",     "un",  "deux", "trois", "quatre",
                                "cinq", "six", "sept", "huit",  "neuf"};
const char* const Dix[10] = {"dix",    "onze",  "douze",    "treize",   "quatorze",
                             "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf"};
const char* const Dizaines[10] = {
    "",          "dix",      "vingt",        "trente",       "quarante",
    "cinquante", "soixante", "soixante-dix", "quatre-vingt", "quatre-vingt-dix"};

// The words of a group of three digits (0 gives an empty text).
QString groupe(int n) {
    const int h = n / 100, t = n / 10 % 10, u = n % 10;
    QStringList morceaux;
    if (h == 1)
        morceaux << QStringLiteral("cent");
    else if (h > 1)
        morceaux << QString::fromLatin1(Unites[h]) + QStringLiteral(" cent");

    QString du;
    switch (t) {
    case 0:
        du = QString::fromLatin1(Unites[u]);
        break;
    case 1:
        du = QString::fromLatin1(Dix[u]);
        break;
    case 7:
    case 9: {
        // "soixante-dix" and "quatre-vingt-dix" without their "dix", then a teen.
        QString base = QString::fromLatin1(Dizaines[t]);
        base.chop(3);
        if (u == 1) {
            base.chop(1); // the hyphen
            du = base + (t == 7 ? QStringLiteral(" et ") : QStringLiteral(" ")) +
                 QString::fromLatin1(Dix[u]);
        } else {
            du = base + QString::fromLatin1(Dix[u]);
        }
        break;
    }
    case 8:
        du = QString::fromLatin1(Dizaines[8]);
        if (u > 0) du += QLatin1Char('-') + QString::fromLatin1(Unites[u]);
        break;
    default: // 2 to 6
        du = QString::fromLatin1(Dizaines[t]);
        if (u == 1)
            du += QStringLiteral(" et un");
        else if (u > 1)
            du += QLatin1Char('-') + QString::fromLatin1(Unites[u]);
        break;
    }
    if (!du.isEmpty()) morceaux << du;
    return morceaux.join(QLatin1Char(' '));
}

// Plural marks of a text that ends a number (or stands before a noun):
// "quatre-vingts", and "cents" after a multiple of a hundred from 200 to 900.
QString pluriel(QString texte, int centaines) {
    if (texte.endsWith(QStringLiteral("quatre-vingt")))
        texte += QLatin1Char('s');
    else if (texte.endsWith(QStringLiteral("cent")) && centaines >= 2 && centaines <= 9)
        texte += QLatin1Char('s');
    return texte;
}

// 1 to 999 999 999. "million" and the words before "mille" and "million" stay
// unmarked; only the end of the whole text takes plural marks.
QString jusquAuMilliard(qint64 n) {
    const int millions = int(n / 1000000), milliers = int(n / 1000 % 1000), unites = int(n % 1000);
    QStringList parties;
    if (millions) parties << groupe(millions) + QStringLiteral(" million");
    if (milliers == 1)
        parties << QStringLiteral("mille");
    else if (milliers)
        parties << groupe(milliers) + QStringLiteral(" mille");
    if (unites) parties << groupe(unites);
    return pluriel(parties.join(QLatin1Char(' ')), unites / 100);
}

// A whole number from 0 to 999 999 999 999.
QString entier(qint64 n) {
    if (n == 0) return QStringLiteral("zéro");
    const int milliards = int(n / 1000000000);
    const qint64 reste = n % 1000000000;
    QStringList parties;
    if (milliards) {
        // "milliard" is a noun: it takes the plural, and so do the words before it.
        parties << pluriel(groupe(milliards), milliards / 100) +
                       (milliards > 1 ? QStringLiteral(" milliards") : QStringLiteral(" milliard"));
    }
    if (reste) parties << jusquAuMilliard(reste);
    return parties.join(QLatin1Char(' '));
}

// The rectified spelling: every numeral word of a group joined by hyphens
// ("deux-cent-vingt-et-un"). `final` is set when the group ends the number or
// stands before "million"/"milliard", nouns after which "cent" and "vingt" keep
// their plural mark ("deux-cents millions").
QString groupeRectifie(int n, bool final) {
    const int h = n / 100, t = n / 10 % 10, u = n % 10;
    QStringList mots;
    if (h > 1) mots << QString::fromLatin1(Unites[h]);
    if (h > 0) mots << QStringLiteral("cent");
    switch (t) {
    case 0:
        if (u) mots << QString::fromLatin1(Unites[u]);
        break;
    case 1:
        mots << QString::fromLatin1(Dix[u]);
        break;
    case 7:
    case 9:
        mots << QString::fromLatin1(t == 7 ? "soixante" : "quatre-vingt");
        if (t == 7 && u == 1) mots << QStringLiteral("et");
        mots << QString::fromLatin1(Dix[u]);
        break;
    case 8:
        mots << QStringLiteral("quatre-vingt");
        if (u) mots << QString::fromLatin1(Unites[u]);
        break;
    default: // 2 to 6
        mots << QString::fromLatin1(Dizaines[t]);
        if (u == 1) mots << QStringLiteral("et");
        if (u) mots << QString::fromLatin1(Unites[u]);
        break;
    }
    if (final && u == 0 && (t == 8 || (t == 0 && h > 1))) mots.last() += QLatin1Char('s');
    return mots.join(QLatin1Char('-'));
}

// A whole number from 0 to 999 999 999 999 in the rectified spelling: the
// numeral words joined by hyphens ("mille" included), "million" and "milliard"
// apart and plural from 2.
QString entierRectifie(qint64 n) {
    if (n == 0) return QStringLiteral("zéro");
    const int milliards = int(n / 1000000000), millions = int(n / 1000000 % 1000),
              milliers = int(n / 1000 % 1000), unites = int(n % 1000);
    QStringList parties;
    const auto nom = [&](int compte, const char* singulier) {
        if (compte)
            parties << groupeRectifie(compte, true) + QLatin1Char(' ') +
                           QString::fromLatin1(singulier) +
                           (compte > 1 ? QStringLiteral("s") : QString());
    };
    nom(milliards, "milliard");
    nom(millions, "million");
    QStringList queue;
    if (milliers > 1) queue << groupeRectifie(milliers, false);
    if (milliers) queue << QStringLiteral("mille");
    if (unites) queue << groupeRectifie(unites, true);
    if (!queue.isEmpty()) parties << queue.join(QLatin1Char('-'));
    return parties.join(QLatin1Char(' '));
}

QString entier(qint64 n, Orthographe orthographe) {
    return orthographe == Orthographe::Rectifiee ? entierRectifie(n) : entier(n);
}

// Ten significant digits are what a calculator display holds; more are noise
// of the binary representation (0.1 + 0.2).
constexpr int ChiffresSignificatifs = 10;
constexpr qint64 Limite = 1000000000000LL; // a thousand billions

QString enChiffres(double a) {
    const QLocale fr(QLocale::French);
    if (a < 1e15) return fr.toString(a, 'f', 0);
    return fr.toString(a, 'g', ChiffresSignificatifs);
}

} // namespace

QString ChiffreEnLettres(double valeur, Orthographe orthographe) {
    if (std::isnan(valeur)) return QStringLiteral("indéterminé");
    if (std::isinf(valeur))
        return valeur > 0 ? QStringLiteral("l'infini") : QStringLiteral("moins l'infini");

    const bool negatif = std::signbit(valeur);
    const double a = std::fabs(valeur);
    if (a >= double(Limite))
        return (negatif ? QStringLiteral("moins ") : QString()) + enChiffres(a);

    // Write the value with up to ten significant digits, then read back its whole
    // part and its decimals, so that rounding up (0.99999999999) carries over.
    int chiffresEntiers = 1;
    for (double p = 10; p <= a && chiffresEntiers < 12; p *= 10)
        ++chiffresEntiers;
    const int decimales = std::max(0, ChiffresSignificatifs - chiffresEntiers);
    const QString texte = QString::number(a, 'f', decimales);
    const qsizetype point = texte.indexOf(QLatin1Char('.'));
    const qint64 partieEntiere = (point < 0 ? texte : texte.left(point)).toLongLong();
    QString fraction = point < 0 ? QString() : texte.mid(point + 1);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);

    if (partieEntiere >= Limite)
        return (negatif ? QStringLiteral("moins ") : QString()) + enChiffres(a);

    QString mots = entier(partieEntiere, orthographe);
    if (!fraction.isEmpty()) {
        // The decimals read as a number, each leading zero as "zéro": 3.05 gives
        // "trois virgule zéro cinq".
        QStringList apres;
        qsizetype i = 0;
        while (fraction.at(i) == QLatin1Char('0')) {
            apres << QStringLiteral("zéro");
            ++i;
        }
        apres << entier(fraction.mid(i).toLongLong(), orthographe);
        mots += QStringLiteral(" virgule ") + apres.join(QLatin1Char(' '));
    }
    if (negatif && (partieEntiere != 0 || !fraction.isEmpty()))
        mots = QStringLiteral("moins ") + mots;
    return mots;
}

Orthographe OrthographeChoisie() {
    return Reglages::lireEntier(QStringLiteral("Propriété"), QStringLiteral("Orthographe"), 0) == 1
               ? Orthographe::Rectifiee
               : Orthographe::Traditionnelle;
}

QString ChiffreEnLettresFeminin(double valeur, Orthographe orthographe) {
    QString mots = ChiffreEnLettres(valeur, orthographe);
    const bool un = mots == QLatin1String("un") || mots.endsWith(QLatin1String(" un")) ||
                    mots.endsWith(QLatin1String("-un"));
    if (un) mots += QLatin1Char('e');
    return mots;
}

} // namespace tv
