#include "LecteurSon.h"

#include <QAudioOutput>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMediaPlayer>
#include <QUrl>

namespace tv {

namespace {

// Media file names are matched whatever their case ("Bravo.mp3" finds bravo.mp3).
QString trouverFichier(const QString& nom) {
    QString chemin = nom;
    chemin.replace('\\', '/');
    const QFileInfo fi(chemin);
    if (fi.isFile()) return chemin;
    const QDir dossier = fi.dir();
    const QStringList entrees = dossier.entryList(QDir::Files);
    for (const QString& e : entrees)
        if (e.compare(fi.fileName(), Qt::CaseInsensitive) == 0) return dossier.filePath(e);
    return {};
}

// Qt Multimedia reports every missing audio device and failed pipeline on the
// terminal; a classroom machine without sound must stay quiet.
QLoggingCategory::CategoryFilter filtrePrecedent = nullptr;

void filtreMultimedia(QLoggingCategory* categorie) {
    if (filtrePrecedent) filtrePrecedent(categorie);
    if (qstrncmp(categorie->categoryName(), "qt.multimedia", 13) == 0) {
        categorie->setEnabled(QtDebugMsg, false);
        categorie->setEnabled(QtInfoMsg, false);
        categorie->setEnabled(QtWarningMsg, false);
        categorie->setEnabled(QtCriticalMsg, false);
    }
}

void taireMultimedia() {
    static bool fait = false;
    if (fait) return;
    fait = true;
    filtrePrecedent = QLoggingCategory::installFilter(filtreMultimedia);
}

// The audio back end says on its first use, outside any category, that it found
// no sound server; that is no news on a machine without sound.
QtMessageHandler gestionnairePrecedent = nullptr;

void gestionnaireMuet(QtMsgType type, const QMessageLogContext& contexte, const QString& texte) {
    if (texte.startsWith(QLatin1String("PulseAudioService")) ||
        texte.contains(QLatin1String("pa_context")))
        return;
    if (gestionnairePrecedent) gestionnairePrecedent(type, contexte, texte);
}

struct SansBruit {
    SansBruit() { gestionnairePrecedent = qInstallMessageHandler(gestionnaireMuet); }
    ~SansBruit() { qInstallMessageHandler(gestionnairePrecedent); }
};

} // namespace

struct LecteurSon::Impl {
    QAudioOutput sortie;
    QMediaPlayer lecteur;
    Impl() {
        lecteur.setAudioOutput(&sortie);
        sortie.setVolume(1.0);
    }
};

LecteurSon::LecteurSon() = default;
LecteurSon::~LecteurSon() = default;

void LecteurSon::jouer(const QString& chemin) {
    const QString trouve = trouverFichier(chemin);
    if (trouve.isEmpty()) {
        arreter();
        return;
    }
    SansBruit silence;
    if (!d) {
        taireMultimedia();
        d = std::make_unique<Impl>();
    }
    d->lecteur.stop();
    d->lecteur.setSource(QUrl::fromLocalFile(QFileInfo(trouve).absoluteFilePath()));
    d->lecteur.play();
}

QString LecteurSon::fichier() const {
    return d ? d->lecteur.source().toLocalFile() : QString();
}

void LecteurSon::arreter() {
    if (d) d->lecteur.stop();
}

} // namespace tv
