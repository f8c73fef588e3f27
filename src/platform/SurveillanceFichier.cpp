/*
 * Reports when one file changes on disk by comparing whether it exists, its length and its
 * modification time with the state last accepted. The constructor connects the two-second timer
 * and both signals of the system watch to the same comparison. It then calls accepter, which takes
 * the current state as seen and starts watching the file and its folder. A window calls accepter
 * again after reading, so its own read is not reported as a change.
 */
#include "SurveillanceFichier.h"

#include <QFileInfo>

namespace tv {

SurveillanceFichier::SurveillanceFichier(const QString& chemin, QObject* parent)
    : QObject(parent), m_chemin(chemin) {
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(2000);
    connect(&Timer1, &QTimer::timeout, this, &SurveillanceFichier::Timer1_Timer);
    // A file replaced by a rename (a compaction) leaves the watch: its folder
    // is watched too.
    connect(&m_veille, &QFileSystemWatcher::fileChanged, this, &SurveillanceFichier::Timer1_Timer);
    connect(&m_veille, &QFileSystemWatcher::directoryChanged, this,
            &SurveillanceFichier::Timer1_Timer);
    accepter();
    Timer1.start();
}

SurveillanceFichier::Vu SurveillanceFichier::vuMaintenant() const {
    const QFileInfo fi(m_chemin);
    Vu v;
    if (!fi.isFile()) return v;
    v.existe = true;
    v.taille = fi.size();
    v.modifie = fi.lastModified();
    return v;
}

void SurveillanceFichier::accepter() {
    m_vu = vuMaintenant();
    if (m_veille.files().isEmpty() && QFileInfo::exists(m_chemin)) m_veille.addPath(m_chemin);
    const QString dossier = QFileInfo(m_chemin).absolutePath();
    if (m_veille.directories().isEmpty() && QFileInfo(dossier).isDir()) m_veille.addPath(dossier);
}

void SurveillanceFichier::Timer1_Timer() {
    const Vu v = vuMaintenant();
    if (v == m_vu) return;
    m_vu = v;
    // A file that was removed or replaced leaves the watch, so it is added back once it exists
    // again.
    if (m_veille.files().isEmpty() && v.existe) m_veille.addPath(m_chemin);
    Q_EMIT change();
}

} // namespace tv
