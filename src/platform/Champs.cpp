/*
 * Reads and writes the fields of fixed-length byte records. Text fields are Windows-1252 text
 * padded with spaces to a fixed width. Integers and IEEE floats are little-endian and copied bit
 * for bit at byte offsets. Offsets and widths are not checked, so the caller must keep each field
 * inside the record. The file also converts QDateTime to and from a day count measured from 30
 * December 1899, whose fraction is the local time of day.
 */
#include "Champs.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace tv::champs {

QByteArray versWindows1252(const QString& texte) {
    QStringEncoder enc("windows-1252");
    // Without the codec, text falls back to Latin-1, and characters Latin-1 cannot hold become
    // '?'.
    if (!enc.isValid())
        return texte.toLatin1();
    QByteArray b = enc.encode(texte);
    return b;
}

QString depuisWindows1252(const QByteArray& octets) {
    QStringDecoder dec("windows-1252");
    if (!dec.isValid())
        return QString::fromLatin1(octets);
    return dec.decode(octets);
}

void ecrireTexte(QByteArray& enreg, int offset, int largeur, const QString& texte) {
    // The cut is in bytes after encoding, one byte per character, so "Paul" in a width of 6
    // becomes "Paul" plus two spaces, and "Bonjour" in a width of 4 becomes "Bonj".
    QByteArray b = versWindows1252(texte).left(largeur);
    b.append(QByteArray(largeur - b.size(), ' '));
    // Exactly largeur bytes are copied, so the record must hold offset + largeur bytes.
    std::memcpy(enreg.data() + offset, b.constData(), size_t(largeur));
}

QString lireTexteBrut(const QByteArray& enreg, int offset, int largeur) {
    return depuisWindows1252(enreg.mid(offset, largeur));
}

QString lireTexte(const QByteArray& enreg, int offset, int largeur) {
    QString s = lireTexteBrut(enreg, offset, largeur);
    int debut = 0, fin = s.size();
    // Only spaces are trimmed, not tabs or zero bytes.
    while (debut < fin && s[debut] == ' ')
        ++debut;
    while (fin > debut && s[fin - 1] == ' ')
        --fin;
    return s.mid(debut, fin - debut);
}

template <typename T> static void poser(QByteArray& e, int off, T v) {
    qToLittleEndian(v, e.data() + off);
}
template <typename T> static T prendre(const QByteArray& e, int off) {
    return qFromLittleEndian<T>(e.constData() + off);
}

void ecrireU8(QByteArray& e, int off, quint8 v) { e[off] = char(v); }
void ecrireI16(QByteArray& e, int off, qint16 v) { poser(e, off, v); }
void ecrireI32(QByteArray& e, int off, qint32 v) { poser(e, off, v); }
void ecrireF32(QByteArray& e, int off, float v) {
    // The float's bits go through an integer of the same size so that the byte-order conversion
    // applies to the raw bits.
    quint32 u;
    std::memcpy(&u, &v, 4);
    poser(e, off, u);
}
void ecrireF64(QByteArray& e, int off, double v) {
    quint64 u;
    std::memcpy(&u, &v, 8);
    poser(e, off, u);
}
quint8 lireU8(const QByteArray& e, int off) { return quint8(e[off]); }
qint16 lireI16(const QByteArray& e, int off) { return prendre<qint16>(e, off); }
qint32 lireI32(const QByteArray& e, int off) { return prendre<qint32>(e, off); }
float lireF32(const QByteArray& e, int off) {
    const quint32 u = prendre<quint32>(e, off);
    float v;
    std::memcpy(&v, &u, 4);
    return v;
}
double lireF64(const QByteArray& e, int off) {
    const quint64 u = prendre<quint64>(e, off);
    double v;
    std::memcpy(&v, &u, 8);
    return v;
}

} // namespace tv::champs

namespace tv {

static const QDate origine(1899, 12, 30);

double versJours(const QDateTime& moment) {
    const QDateTime local = moment.toLocalTime();
    // The count uses the local date, and the fraction is milliseconds over a whole day: 12:00
    // gives 0.5, so noon on 31 December 1899 is 1.5.
    const double jours = double(origine.daysTo(local.date()));
    const double fraction = local.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the origin the fraction still counts forward from the day's start,
    // but the whole part is negative: -1.25 is 29 December 1899 06:00.
    return jours >= 0 ? jours + fraction : jours - fraction;
}

// Day counts of 1 January 100 and of 1 January 10000.
static constexpr double PremierJour = -657434.0, FinDernierJour = 2958466.0;

QDateTime depuisJours(double jours) {
    // Checked before any conversion to an integer: a stored count of 1e19 must
    // not reach qint64.
    if (!std::isfinite(jours) || jours < PremierJour || jours >= FinDernierJour)
        return QDateTime();
    // Truncation toward zero splits -1.25 into -1 and a fraction of 0.25, which is the inverse of
    // versJours.
    const double entier = std::trunc(jours);
    double fraction = std::fabs(jours - entier);
    qint64 ms = qint64(std::llround(fraction * 86400000.0));
    qint64 j = qint64(entier);
    // Rounding to milliseconds can reach a full day, as with a fraction of 0.9999999999. That
    // carry moves one day away from the origin, so ms stays below 86400000 and fits in an int.
    if (ms >= 86400000) {
        ms -= 86400000;
        j += jours >= 0 ? 1 : -1;
    }
    return QDateTime(origine.addDays(j), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

} // namespace tv
