#pragma once
#include <QString>

namespace tv {

// The per-user settings store: application, section and key, values held as
// decimal text. Every application of the program lives under the organisation
// "Trivolande" in INI format.
class Reglages {
public:
    static constexpr const char* Application = "Trivolande";

    // Must be called once before any QSettings is made (Main and tests do it);
    // again after the store's folder changed (QSettings::setPath).
    static void configurer();
    // Forgets the stores kept open: the next read opens the files again.
    static void oublier();

    static QString lire(const QString& section, const QString& cle, const QString& defaut = {},
                        const QString& application = Application);
    // The stored text read as a number with the leading-number rule.
    static double lireNombre(const QString& section, const QString& cle, double defaut = 0,
                             const QString& application = Application);
    static int lireEntier(const QString& section, const QString& cle, int defaut = 0,
                          const QString& application = Application);
    // Returns false when the store could not be written.
    static bool ecrire(const QString& section, const QString& cle, const QString& valeur,
                       const QString& application = Application);
    static bool ecrire(const QString& section, const QString& cle, qint64 valeur,
                       const QString& application = Application);
};

} // namespace tv
