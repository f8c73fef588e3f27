#include "TexteEleve.h"

#include "platform/Champs.h"

namespace tv {

namespace {

bool tient(const QString& s) {
    return champs::depuisWindows1252(champs::versWindows1252(s)) == s;
}

bool estMarque(char32_t u) {
    const QChar::Category c = QChar::category(u);
    return c == QChar::Mark_NonSpacing || c == QChar::Mark_SpacingCombining ||
           c == QChar::Mark_Enclosing;
}

// Letters that no decomposition brings back to a Latin letter.
QString lettreSansDecomposition(char32_t u) {
    switch (u) {
    case U'ł':
        return QStringLiteral("l");
    case U'Ł':
        return QStringLiteral("L");
    case U'ı':
        return QStringLiteral("i");
    case U'đ':
        return QStringLiteral("d");
    case U'Đ':
        return QStringLiteral("D");
    case U'ħ':
        return QStringLiteral("h");
    case U'Ħ':
        return QStringLiteral("H");
    case U'ŧ':
        return QStringLiteral("t");
    case U'Ŧ':
        return QStringLiteral("T");
    case U'ŋ':
        return QStringLiteral("n");
    case U'Ŋ':
        return QStringLiteral("N");
    case U'ĸ':
        return QStringLiteral("k");
    case U'ə':
        return QStringLiteral("e");
    case U'Ə':
        return QStringLiteral("E");
    case U'ʼ':
        return QStringLiteral("'");
    case U'‐':
    case U'‑':
    case U'‒':
    case U'−':
        return QStringLiteral("-");
    default:
        return {};
    }
}

// The nearest Windows-1252 text for one character, empty when there is none.
QString proche(char32_t u) {
    const QString seul = QString::fromUcs4(&u, 1);
    if (tient(seul)) return seul;
    if (QString t = lettreSansDecomposition(u); !t.isEmpty()) return t;
    // Decomposed: a base letter and its marks ("ș" = s + comma below, "ǻ" =
    // a + ring + acute). The base keeps the first mark when Windows-1252 has
    // that letter ("ǻ" gives "å"); compatibility forms ("ﬁ", "Ａ") unfold.
    const QList<uint> parts = seul.normalized(QString::NormalizationForm_KD).toUcs4();
    QString r;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const char32_t p = parts[i];
        if (estMarque(p)) continue;
        QString base = QString::fromUcs4(&p, 1);
        if (i + 1 < parts.size() && estMarque(parts[i + 1])) {
            const char32_t m = parts[i + 1];
            const QString avec =
                (base + QString::fromUcs4(&m, 1)).normalized(QString::NormalizationForm_C);
            if (avec.size() == 1 && tient(avec)) base = avec;
        }
        if (!tient(base)) return {};
        r += base;
    }
    return r;
}

} // namespace

bool TientEnWindows1252(const QString& texte) {
    return tient(texte);
}

TexteWindows1252 VersWindows1252(const QString& texte) {
    TexteWindows1252 t;
    for (const uint u : texte.toUcs4()) {
        const QString seul = QString::fromUcs4(reinterpret_cast<const char32_t*>(&u), 1);
        const QString p = proche(char32_t(u));
        if (!p.isEmpty()) {
            t.proche += p;
            continue;
        }
        t.proche += seul;
        if (!t.sansEquivalent.contains(seul)) t.sansEquivalent += seul;
    }
    return t;
}

} // namespace tv
