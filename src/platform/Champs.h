#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>

// Field-by-field little-endian access to fixed-length records, and the
// Windows-1252 fixed-width text fields they hold.
namespace tv::champs {

// Encodes `texte` in Windows-1252 at `offset`, cut at `largeur` bytes and padded with blanks.
void ecrireTexte(QByteArray& enreg, int offset, int largeur, const QString& texte);
// Decodes the field and removes its outer blanks (zero bytes are kept: they are not blanks).
QString lireTexte(const QByteArray& enreg, int offset, int largeur);
// Decodes the field as it stands, blanks included.
QString lireTexteBrut(const QByteArray& enreg, int offset, int largeur);

QByteArray versWindows1252(const QString& texte);
QString depuisWindows1252(const QByteArray& octets);

void ecrireU8(QByteArray& enreg, int offset, quint8 v);
void ecrireI16(QByteArray& enreg, int offset, qint16 v);
void ecrireI32(QByteArray& enreg, int offset, qint32 v);
void ecrireF32(QByteArray& enreg, int offset, float v);
void ecrireF64(QByteArray& enreg, int offset, double v);
quint8 lireU8(const QByteArray& enreg, int offset);
qint16 lireI16(const QByteArray& enreg, int offset);
qint32 lireI32(const QByteArray& enreg, int offset);
float lireF32(const QByteArray& enreg, int offset);
double lireF64(const QByteArray& enreg, int offset);

} // namespace tv::champs

namespace tv {

// Day-count dates: whole days since 30 December 1899 00:00, the fraction being
// the local time of day.
double versJours(const QDateTime& moment);
// The moment of a day count, or an invalid QDateTime ("no date") for a count
// that is not a number or lies outside 1 January 100 .. 31 December 9999.
QDateTime depuisJours(double jours);

} // namespace tv
