#pragma once
#include <QByteArray>
#include <QString>

// What every harness shares: one application object, and a fresh program folder
// and settings store for each input, inside a temporary folder removed at exit.
namespace tv::fuzz {

// Makes the application object and the temporary root (once).
void initialiser();

// A program folder and a settings store of their own, made empty for one
// input and removed afterwards.
class Dossier {
public:
    Dossier();
    ~Dossier();
    QString chemin(const QString& nom) const { return m_dossier + "/" + nom; }
    QString reglages() const { return m_reglages; }

private:
    QString m_dossier;
    QString m_reglages;
};

bool ecrireFichier(const QString& chemin, const QByteArray& octets);
QByteArray lireFichier(const QString& chemin);

// Stops the run with a message that libFuzzer reports as a crash.
[[noreturn]] void echec(const char* message);
inline void verifier(bool condition, const char* message) {
    if (!condition) echec(message);
}

} // namespace tv::fuzz
