#include "Rejeu.h"

#include "core/Modules.h"
#include "platform/Champs.h"
#include "recorder/FichierMagneto.h"

#include <QFile>
#include <algorithm>
#include <cmath>

namespace tv {

namespace {
int entier(double v) {
    // Whole end points: halves to even, out-of-range values held at the edges.
    if (!std::isfinite(v)) return 0;
    return int(std::nearbyint(std::clamp(v, -32768.0, 32767.0)));
}
} // namespace

EtapeRejeu etapeRejeu(const EnregMagneto& e) {
    EtapeRejeu r;
    r.module = e.Module;
    if (e.Module < M_ADDITION || e.Module > M_PROJECTION) return r;
    if (e.Action == 3) {
        r.genre = EtapeRejeu::Pose;
        if (e.Module >= M_Symetrie) r.figure = entier(e.Operande[4]);
        return r;
    }
    if (e.Action == ActionRetenue) {
        // A carry written in a carry cell of the addition or multiplication board.
        if (e.Module != M_ADDITION && e.Module != M_MULTIPLICATION) return r;
        r.genre = EtapeRejeu::Case;
        r.famille = QStringLiteral("retenue");
        r.position = e.Position;
        // 0 (an erase in recordings made before ValeurEffacement, or no carry at
        // all) and ValeurEffacement (10): the cell shows empty (picture 10).
        r.valeur = e.Valeur == 0 ? 10 : e.Valeur;
        return r;
    }
    if (e.Action != 1) return r;
    r.position = e.Position;
    r.valeur = e.Valeur;
    const double rang = e.Operande[5];
    switch (e.Module) {
    case M_ADDITION:
    case M_SOUSTRACTION:
        r.famille = QStringLiteral("resultat");
        break;
    case M_MULTIPLICATION:
        if (rang == 1) r.famille = QStringLiteral("resultat");
        if (rang == 2) r.famille = QStringLiteral("inter");
        break;
    case M_DIVISION:
        if (rang == 1) r.famille = QStringLiteral("quotient");
        if (rang == 2) r.famille = QStringLiteral("inter");
        break;
    default:
        r.genre = EtapeRejeu::Segment;
        r.segment = QLine(entier(e.Operande[0]), entier(e.Operande[1]), entier(e.Operande[2]),
                          entier(e.Operande[3]));
        return r;
    }
    if (!r.famille.isEmpty()) r.genre = EtapeRejeu::Case;
    return r;
}

QString legendeRejeu(const EnregMagneto& e) {
    return QLatin1Char(' ') + e.Nom.trimmed() + QLatin1Char(' ') + e.Prenom.trimmed();
}

int secondesEcart(double depuis, double date) {
    const double ecart = date - depuis;
    if (!std::isfinite(ecart)) return 0;
    // The time of day of the difference read as a date: its fraction, the sign
    // dropped, to the nearest second.
    const double fraction = std::fabs(ecart - std::trunc(ecart));
    const auto secondes = qint64(std::llround(fraction * 86400.0));
    return int(secondes % 60);
}

QString texteDateRejeu(double date) {
    return depuisJours(date).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

namespace {
// The Action byte of every record of the file, in order.
QByteArray actions(const QString& chemin) {
    const int nombre = NbMagneto(chemin);
    QFile f(chemin);
    if (nombre == 0 || !f.open(QIODevice::ReadOnly)) return {};
    const QByteArray tout = f.readAll();
    QByteArray a;
    for (int n = 1; n <= nombre; ++n) {
        const qsizetype action = qsizetype(n - 1) * EnregMagneto::Taille + 1;
        if (action >= tout.size()) break;
        a.append(tout[action]);
    }
    return a;
}
} // namespace

int prochainePose(const QString& chemin, int apres) {
    const QByteArray a = actions(chemin);
    for (int n = qMax(1, apres + 1); n <= a.size(); ++n)
        if (quint8(a[n - 1]) == 3) return n;
    return 0;
}

int posePrecedente(const QString& chemin, int jusqua) {
    const QByteArray a = actions(chemin);
    for (int n = qMin(jusqua, int(a.size())); n >= 1; --n)
        if (quint8(a[n - 1]) == 3) return n;
    return 0;
}

} // namespace tv
