/*
 * Converts the recording record to and from its packed 151-byte layout with the champs helpers at
 * fixed offsets. It also fills the record's name fields from a pupil record and converts between a
 * number and its nTaille length code. It keeps one record per Etat as a named child object,
 * created by the first call to Magneto.
 */
#include "EnregMagneto.h"

#include "core/Etat.h"
#include "platform/Champs.h"
#include "core/FicheEleve.h"

#include <cmath>

namespace tv {

namespace {
// Offsets follow from the field widths: one byte each up to Position, two for Valeur (5-6), six
// 8-byte doubles from 7 to 54, the date at 55-62, then 32, 32 and 24 text bytes ending at 150.
constexpr int OffModule = 0;
constexpr int OffAction = 1;
constexpr int OffLigne = 2;
constexpr int OffTaille = 3;
constexpr int OffPosition = 4;
constexpr int OffValeur = 5;
constexpr int OffOperande = 7;
constexpr int OffDate = 55;
constexpr int OffNom = 63;
constexpr int OffPrenom = 95;
constexpr int OffClasse = 127;

// Trimming comes before cutting, so outer blanks never use up the width: "Dupont" at 32 becomes
// Dupont followed by 26 blanks.
QString cadre(const QString& texte, int largeur) {
    // Cut in bytes as the field will be: Windows-1252 is one byte per character.
    return texte.trimmed().left(largeur).leftJustified(largeur, ' ');
}

// Holds the buffer as a child of the program-wide values, so that every Etat
// (one in the program, one per test) has exactly one.
class Tampon : public QObject {
public:
    // The object name is what Magneto looks up to find this buffer again.
    explicit Tampon(QObject* parent) : QObject(parent) { setObjectName(Nom); }
    static constexpr const char* Nom = "tv_EnregMagneto";
    EnregMagneto enreg;
};
} // namespace

QByteArray EnregMagneto::encoder() const {
    using namespace champs;
    QByteArray e(Taille, '\0');
    ecrireU8(e, OffModule, Module);
    ecrireU8(e, OffAction, Action);
    ecrireU8(e, OffLigne, nLigne);
    ecrireU8(e, OffTaille, nTaille);
    ecrireU8(e, OffPosition, Position);
    ecrireI16(e, OffValeur, Valeur);
    for (int i = 0; i < 6; ++i)
        ecrireF64(e, OffOperande + 8 * i, Operande[size_t(i)]);
    ecrireF64(e, OffDate, DateHeure);
    ecrireTexte(e, OffNom, LargeurNom, Nom);
    ecrireTexte(e, OffPrenom, LargeurPrenom, Prenom);
    ecrireTexte(e, OffClasse, LargeurClasse, Classe);
    return e;
}

EnregMagneto EnregMagneto::decoder(const QByteArray& octets) {
    using namespace champs;
    // Longer input is cut and shorter input padded with zeros, so missing fields decode as 0 or as
    // blanks.
    QByteArray e = octets.left(Taille);
    if (e.size() < Taille) e.append(QByteArray(Taille - e.size(), '\0'));
    EnregMagneto r;
    r.Module = lireU8(e, OffModule);
    r.Action = lireU8(e, OffAction);
    r.nLigne = lireU8(e, OffLigne);
    r.nTaille = lireU8(e, OffTaille);
    r.Position = lireU8(e, OffPosition);
    r.Valeur = lireI16(e, OffValeur);
    for (int i = 0; i < 6; ++i)
        r.Operande[size_t(i)] = lireF64(e, OffOperande + 8 * i);
    r.DateHeure = lireF64(e, OffDate);
    r.Nom = lireTexteBrut(e, OffNom, LargeurNom);
    r.Prenom = lireTexteBrut(e, OffPrenom, LargeurPrenom);
    r.Classe = lireTexteBrut(e, OffClasse, LargeurClasse);
    return r;
}

void EnregMagneto::remplirEleve(const FicheEleve& fiche) {
    Nom = cadre(fiche.Nom, LargeurNom);
    Prenom = cadre(fiche.Prenom, LargeurPrenom);
    Classe = cadre(fiche.Classe, LargeurClasse);
}

int tailleValeur(double valeur) {
    if (!std::isfinite(valeur)) return 1;
    const double v = std::fabs(valeur);
    // The length of the 'g' form with 15 significant digits, plus one: 1234.5 gives 7, and 1e20 is
    // written "1e+20", giving 6.
    return 1 + int(QString::number(v, 'g', 15).size());
}

double valeurDeTaille(int n) {
    if (n <= 0) return 0;
    // Any n above 5 takes the whole "10000".
    return QStringLiteral("10000").left(n).toDouble();
}

EnregMagneto& Magneto(Etat& etat) {
    auto* t = static_cast<Tampon*>(
        etat.findChild<QObject*>(QString::fromLatin1(Tampon::Nom), Qt::FindDirectChildrenOnly));
    if (!t) t = new Tampon(&etat);
    return t->enreg;
}

} // namespace tv
