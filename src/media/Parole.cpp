#include "Parole.h"

#include "platform/Nombres.h"
#include "platform/Reglages.h"

#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QTextToSpeech>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>

namespace tv {

// What the calling thread and the engine's thread share. The engine's thread
// holds it too, so that a voice destroyed while its engine is still starting
// leaves nothing dangling.
struct VoixFrancaise::Impl {
    QThread* fil = nullptr;
    QObject* hote = nullptr; // lives in `fil`; parent of the engine
    QTextToSpeech* moteur = nullptr;
    std::atomic<int> etat{Arret};
    QMutex verrou;
    QString attente;               // the text still to say
    QString nomMoteur, nomVoix;    // once ready
    VoixFrancaise* voix = nullptr; // cleared when the voice goes

    void changer(Etat e) {
        etat = e;
        const QMutexLocker l(&verrou);
        if (!voix) return;
        VoixFrancaise* v = voix;
        QMetaObject::invokeMethod(
            v, [v, e] { Q_EMIT v->etatChange(e); }, Qt::QueuedConnection);
    }

    // In the engine's thread: says the latest text, if any.
    void parler() {
        if (!moteur) return; // still starting: said once ready
        QString texte;
        {
            const QMutexLocker l(&verrou);
            texte.swap(attente);
        }
        if (texte.isEmpty()) return;
        moteur->stop();
        moteur->say(texte);
    }

    // In the engine's thread: the first engine with a French voice, speech-
    // dispatcher first (it carries espeak-ng's French voice).
    void ouvrir() {
        QStringList moteurs = QTextToSpeech::availableEngines();
        std::stable_partition(moteurs.begin(), moteurs.end(),
                              [](const QString& m) { return m == QLatin1String("speechd"); });
        for (const QString& nom : std::as_const(moteurs)) {
            auto* t = new QTextToSpeech(nom, hote);
            if (t->state() == QTextToSpeech::Error) {
                delete t;
                continue;
            }
            std::optional<QLocale> francais;
            for (const QLocale& l : t->availableLocales())
                if (l.language() == QLocale::French &&
                    (!francais || l.territory() == QLocale::France))
                    francais = l;
            if (!francais) {
                delete t;
                continue;
            }
            t->setLocale(*francais);
            t->setRate(Debit);
            {
                const QMutexLocker l(&verrou);
                nomMoteur = nom;
                nomVoix = t->voice().name();
            }
            QObject::connect(t, &QTextToSpeech::stateChanged, hote, [this](QTextToSpeech::State s) {
                changer(s == QTextToSpeech::Speaking ? Parle
                        : s == QTextToSpeech::Error  ? Muette
                                                     : Prete);
            });
            moteur = t;
            changer(Prete);
            parler();
            return;
        }
        changer(Muette);
    }
};

VoixFrancaise::VoixFrancaise() : d(std::make_unique<Impl>()) {
    d->voix = this;
}

VoixFrancaise::~VoixFrancaise() {
    {
        const QMutexLocker l(&d->verrou);
        d->voix = nullptr;
    }
    if (!d->fil) return;
    // The engine goes in its own thread, then the thread ends; an engine that is
    // still starting is left to the end of the process.
    Impl* impl = d.get();
    QMetaObject::invokeMethod(
        d->hote,
        [impl] {
            delete impl->hote;
            impl->hote = nullptr;
            impl->moteur = nullptr;
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    if (d->fil->wait(1500)) {
        delete d->fil;
        return;
    }
    (void)d.release();
}

VoixFrancaise::Etat VoixFrancaise::etat() const {
    return Etat(d->etat.load());
}

QString VoixFrancaise::moteur() const {
    const QMutexLocker l(&d->verrou);
    return d->nomMoteur;
}

QString VoixFrancaise::voix() const {
    const QMutexLocker l(&d->verrou);
    return d->nomVoix;
}

void VoixFrancaise::dire(const QString& texte) {
    if (etat() == Muette || texte.isEmpty()) return;
    {
        const QMutexLocker l(&d->verrou);
        d->attente = texte;
    }
    Impl* impl = d.get();
    if (!d->fil) {
        if (qEnvironmentVariable("TRIVOLANDE_PAROLE") == QLatin1String("0")) {
            d->changer(Muette);
            return;
        }
        d->fil = new QThread;
        d->fil->setObjectName(QStringLiteral("Parole"));
        d->hote = new QObject;
        d->hote->moveToThread(d->fil);
        d->fil->start(QThread::LowPriority);
        d->changer(Demarrage);
        QMetaObject::invokeMethod(
            d->hote, [impl] { impl->ouvrir(); }, Qt::QueuedConnection);
        return;
    }
    QMetaObject::invokeMethod(
        d->hote, [impl] { impl->parler(); }, Qt::QueuedConnection);
}

namespace {
SortieParole* paroleInstallee = nullptr;
} // namespace

SortieParole& sortieParole() {
    if (paroleInstallee) return *paroleInstallee;
    static VoixFrancaise voix;
    return voix;
}

void installerSortieParole(SortieParole* s) {
    paroleInstallee = s;
}

bool paroleActive() {
    // The list "Activation du son" (Non, Oui) stores its index; a hand-edited value
    // is read as the dialog reads it.
    const double v = Reglages::lireNombre(QStringLiteral("Démarrage"), QStringLiteral("Son"), 0);
    return std::isfinite(v) && arrondiPair(std::clamp(v, 0.0, 1.0)) != 0;
}

bool DireConsigne(const QString& texte) {
    if (texte.trimmed().isEmpty() || !paroleActive()) return false;
    sortieParole().dire(texte);
    return true;
}

BoutonParole::BoutonParole(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("Ecouter"));
    setAccessibleName(QStringLiteral("Écouter la consigne"));
    setToolTip(QStringLiteral("Écouter la consigne"));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void BoutonParole::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double cote = qMin(width(), height()) - 2;
    const QRectF r((width() - cote) / 2, (height() - cote) / 2, cote, cote);
    const bool actif = isEnabled();
    // A round button in the boards' colours.
    QLinearGradient fond(r.topLeft(), r.bottomLeft());
    fond.setColorAt(0, isDown() ? QColor(0xcf, 0xdf, 0xf2) : QColor(Qt::white));
    fond.setColorAt(1, actif ? QColor(0xe3, 0xec, 0xf7) : QColor(0xf1, 0xf3, 0xf5));
    p.setBrush(fond);
    const QColor bord = !actif         ? QColor(0xc9, 0xd3, 0xdd)
                        : underMouse() ? QColor(0x1e, 0x88, 0xe5)
                                       : QColor(0x7f, 0xa7, 0xd4);
    p.setPen(QPen(bord, qMax(1.5, cote * 0.05)));
    p.drawEllipse(r.adjusted(1, 1, -1, -1));
    // The loudspeaker: a box and its cone, then two sound waves.
    const QColor encre = actif ? QColor(0x1a, 0x23, 0x7e) : QColor(0x9a, 0xa5, 0xb1);
    const double u = cote / 20;
    const QPointF o = r.topLeft();
    QPainterPath hp;
    hp.moveTo(o + QPointF(4 * u, 8 * u));
    hp.lineTo(o + QPointF(7 * u, 8 * u));
    hp.lineTo(o + QPointF(11 * u, 4.5 * u));
    hp.lineTo(o + QPointF(11 * u, 15.5 * u));
    hp.lineTo(o + QPointF(7 * u, 12 * u));
    hp.lineTo(o + QPointF(4 * u, 12 * u));
    hp.closeSubpath();
    p.setPen(QPen(encre, u * 0.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(encre);
    p.drawPath(hp);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(encre, u * 1.2, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = o + QPointF(10 * u, 10 * u);
    for (double rayon : {3.5 * u, 6.5 * u}) {
        const QRectF arc(c.x() - rayon, c.y() - rayon, 2 * rayon, 2 * rayon);
        p.drawArc(arc, -45 * 16, 90 * 16);
    }
}

} // namespace tv
