/*
 * Text helpers on ";"-separated fields and on paths that use either kind of separator.
 */
#include "Aides.h"

#include <QStringList>

namespace tv {

void DecoupeLigne(const QString& ligne, QString& a, QString& b, QString& c, QString& d) {
    a.clear();
    b.clear();
    c.clear();
    d.clear();
    int champ = 0;
    for (const QChar ch : ligne) {
        if (ch == ';') {
            // From the fourth field on, every character goes into d with its separators dropped,
            // so "1;2;3;4;5" gives d = "45".
            ++champ;
            continue;
        }
        switch (champ) {
        case 0:
            a += ch;
            break;
        case 1:
            b += ch;
            break;
        case 2:
            c += ch;
            break;
        default:
            d += ch;
            break;
        }
    }
}

QString ChampListe(int n, const QString& texte) {
    const QStringList champs = texte.split(';');
    if (n < 1) n = 1;
    // Splitting always yields at least one field, so last() is valid even on empty text. "a;b"
    // with n = 5 gives "b", and n = 0 reads "a".
    return n <= champs.size() ? champs[n - 1] : champs.last();
}

QString NettoieTexte(const QString& texte) {
    QString r = texte;
    for (QChar& c : r)
        if (c.unicode() < 32 || c.unicode() > 127) c = ' ';
    return r;
}

static int dernierSeparateur(const QString& chemin) {
    // Each lastIndexOf is -1 when its separator is absent, so the larger index is whichever
    // separator comes last, or -1 when there is neither.
    return std::max(chemin.lastIndexOf('\\'), chemin.lastIndexOf('/'));
}

QString NomFichier(const QString& chemin) {
    const int i = dernierSeparateur(chemin);
    return i < 0 ? chemin : chemin.mid(i + 1);
}

QString Repertoire(const QString& chemin) {
    const int i = dernierSeparateur(chemin);
    return i < 0 ? chemin : chemin.left(i);
}

} // namespace tv
