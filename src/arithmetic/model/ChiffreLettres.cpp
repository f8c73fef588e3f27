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
const char* const Dizaines[10] = {"",          "dix",      "vingt",    "trente",   "quarante",
                                  "cinquante", "soixante", "septante", "huitante", "nonante"};

QString mot(const char* m) {
    return QString::fromLatin1(m);
}

// The words of a group of three digits (1 to 999) in order: "deux", "cent",
// "quatre-vingt", "dix-sept". A word of the tables that holds a hyphen
// ("dix-sept", "quatre-vingt") stays one word. `final` is set when the group ends
// the number or stands before "million"/"milliard": there "quatre-vingt" and a
// multiplied "cent" that end it take their "s".
QStringList motsGroupe(int n, Variante v, bool final) {
    const int h = n / 100, t = n / 10 % 10, u = n % 10;
    QStringList mots;
    if (h > 1) mots << mot(Unites[h]);
    if (h > 0) mots << QStringLiteral("cent");
    // Seventy and ninety counted from sixty and eighty (France), eighty as four
    // twenties (France, Belgium), or a tens word of their own.
    const bool soixanteDix = t == 7 && v == Variante::France;
    const bool quatreVingts =
        (t == 8 && v != Variante::Suisse) || (t == 9 && v == Variante::France);
    if (t == 1) {
        mots << mot(Dix[u]);
    } else if (soixanteDix || (quatreVingts && t == 9)) {
        mots << (t == 7 ? QStringLiteral("soixante") : QStringLiteral("quatre-vingt"));
        if (t == 7 && u == 1) mots << QStringLiteral("et"); // but "quatre-vingt-onze"
        mots << mot(Dix[u]);
    } else if (quatreVingts) {
        // "quatre-vingt-un" without "et".
        mots << QStringLiteral("quatre-vingt");
        if (u) mots << mot(Unites[u]);
    } else {
        if (t > 1) mots << mot(Dizaines[t]);
        if (t > 1 && u == 1) mots << QStringLiteral("et");
        if (u) mots << mot(Unites[u]);
    }
    if (final && u == 0 && ((t == 8 && quatreVingts) || (t == 0 && h > 1))) mots.last() += 's';
    return mots;
}

// The traditional spelling of a group: a blank after "cent" and around "et",
// hyphens between the other words of the tens and units ("deux cent
// soixante-dix-sept", "cent vingt et un").
QString groupeTraditionnel(const QStringList& mots) {
    QString texte;
    for (qsizetype i = 0; i < mots.size(); ++i) {
        if (i > 0) {
            const bool blanc = mots[i - 1].startsWith(QLatin1String("cent")) ||
                               mots[i].startsWith(QLatin1String("cent")) ||
                               mots[i - 1] == QLatin1String("et") || mots[i] == QLatin1String("et");
            texte += blanc ? QLatin1Char(' ') : QLatin1Char('-');
        }
        texte += mots[i];
    }
    return texte;
}

QString groupe(int n, Orthographe o, Variante v, bool final) {
    const QStringList mots = motsGroupe(n, v, final);
    return o == Orthographe::Rectifiee ? mots.join(QLatin1Char('-')) : groupeTraditionnel(mots);
}

// A whole number from 1 to 999 999 999 999. "milliard" and "million" are nouns
// apart, plural from 2; "mille" is invariable and has no "un" before it. The
// rectified spelling joins every numeral word by hyphens, "mille" included
// ("deux-cent-mille-trois"); the traditional one by blanks outside the tens.
QString entier(qint64 n, Orthographe o, Variante v) {
    if (n == 0) return QStringLiteral("zéro");
    const int milliards = int(n / 1000000000), millions = int(n / 1000000 % 1000),
              milliers = int(n / 1000 % 1000), unites = int(n % 1000);
    QStringList parties;
    const auto nom = [&](int compte, const char* singulier) {
        if (compte)
            parties << groupe(compte, o, v, true) + QLatin1Char(' ') + mot(singulier) +
                           (compte > 1 ? QStringLiteral("s") : QString());
    };
    nom(milliards, "milliard");
    nom(millions, "million");
    QStringList queue;
    if (milliers > 1) queue << groupe(milliers, o, v, false);
    if (milliers) queue << QStringLiteral("mille");
    if (unites) queue << groupe(unites, o, v, true);
    if (!queue.isEmpty())
        parties << queue.join(o == Orthographe::Rectifiee ? QLatin1Char('-') : QLatin1Char(' '));
    return parties.join(QLatin1Char(' '));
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

QString ChiffreEnLettres(double valeur, Orthographe orthographe, Variante variante) {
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

    QString mots = entier(partieEntiere, orthographe, variante);
    if (!fraction.isEmpty()) {
        // The decimals read as a number, each leading zero as "zéro": 3.05 gives
        // "trois virgule zéro cinq".
        QStringList apres;
        qsizetype i = 0;
        while (fraction.at(i) == QLatin1Char('0')) {
            apres << QStringLiteral("zéro");
            ++i;
        }
        apres << entier(fraction.mid(i).toLongLong(), orthographe, variante);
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

QString ChiffreEnLettresFeminin(double valeur, Orthographe orthographe, Variante variante) {
    QString mots = ChiffreEnLettres(valeur, orthographe, variante);
    const bool un = mots == QLatin1String("un") || mots.endsWith(QLatin1String(" un")) ||
                    mots.endsWith(QLatin1String("-un"));
    if (un) mots += QLatin1Char('e');
    return mots;
}

const QString CleVariante = QStringLiteral("NombresEnLettres");

Variante VarianteChoisie() {
    switch (Reglages::lireEntier(QStringLiteral("Démarrage"), CleVariante, 0)) {
    case 1:
        return Variante::Belgique;
    case 2:
        return Variante::Suisse;
    default:
        return Variante::France;
    }
}

bool EcrireVariante(Variante variante) {
    return Reglages::ecrire(QStringLiteral("Démarrage"), CleVariante,
                            QString::number(int(variante)));
}

QString NombreEnLettres(double valeur) {
    return ChiffreEnLettres(valeur, OrthographeChoisie(), VarianteChoisie());
}

QString NombreEnLettresFeminin(double valeur) {
    return ChiffreEnLettresFeminin(valeur, OrthographeChoisie(), VarianteChoisie());
}

} // namespace tv
