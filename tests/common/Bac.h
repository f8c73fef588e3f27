#pragma once
#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QTemporaryDir>

namespace tv::test {

// A sandbox for one test: its own program folder (TRIVOLANDE_DIR) and its own
// settings store, both in a temporary folder removed at the end. The user's real
// settings and folders are never touched.
class Bac {
public:
    Bac();
    ~Bac();
    QString dossier() const { return m_dir.path(); }
    QString chemin(const QString& nom) const { return m_dir.path() + "/" + nom; }
    // Empties the settings store.
    void viderReglages();

private:
    QTemporaryDir m_dir;
};

// Lets the windows a test closed go (deleteLater).
inline void liberer() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace tv::test
