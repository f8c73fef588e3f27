#include "Feuilles.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace tv {

// A loaded window: a widget named after its design name ("frm..."), standing alone
// or in a frame of the MDI area, and not yet unloaded.
static bool estFenetre(QWidget* w) {
    if (!w->objectName().startsWith(QLatin1String("frm")) || w->property("decharge").toBool())
        return false;
    return w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget()) != nullptr;
}

QList<QWidget*> FeuillesChargees() {
    QList<QWidget*> liste;
    QWidget* principale = nullptr;
    const auto tous = QApplication::allWidgets();
    for (QWidget* w : tous) {
        if (w->objectName() == QLatin1String("frmMain") && w->isWindow())
            principale = w;
        else if (estFenetre(w))
            liste.append(w);
    }
    liste.prepend(principale);
    return liste;
}

int IndexFeuille(const QString& nom) {
    const QList<QWidget*> liste = FeuillesChargees();
    for (int i = 1; i < liste.size(); ++i) {
        QWidget* w = liste[i];
        if (w->objectName() == nom || w->property("tag").toString().trimmed() == nom) return i;
    }
    return 0;
}

QWidget* Feuille(const QString& nom) {
    const QList<QWidget*> liste = FeuillesChargees();
    const int i = IndexFeuille(nom);
    return i > 0 ? liste[i] : nullptr;
}

void FermerFeuille(QWidget* w) {
    if (auto* cadre = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        cadre->setAttribute(Qt::WA_DeleteOnClose);
        cadre->close();
    } else {
        w->close();
    }
    w->setProperty("decharge", true);
    w->deleteLater();
}

void FermerExercices() {
    // A board that refuses to close must not hold the loop forever.
    for (int garde = 0; garde < 100; ++garde) {
        QWidget* w = Feuille(QStringLiteral("Form1"));
        if (!w) break;
        FermerFeuille(w);
    }
}

} // namespace tv
