#pragma once
#include <QIcon>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

class QWidget;

namespace tv {

class Etat;

// The teacher's space. With a teacher's password set (its hash in the file
// "MotDePasseMaitre.dat" beside the pupil file, shared by every computer of the
// class), the guarded commands ask for it once; the space then stays open
// until it is locked ("Verrouiller"), after ten minutes without input, or
// when the program ends (nothing of it is saved). Without the file nothing is
// guarded and every window behaves as it always has.
//
// A wrong password makes the next try wait 1, 2, 4... up to 30 seconds; the
// wait is a time before which no try is checked, never a pause of the program,
// and there is no lock-out.
class EspaceMaitre : public QObject {
    Q_OBJECT
public:
    // The one teacher's space of the program's state (made on first use).
    static EspaceMaitre& de(Etat& etat);
    explicit EspaceMaitre(Etat& etat);

    // The guarded commands: menu items by their design names, and the
    // commands of windows that a pupil may open ("Imprimer"...). Adding a
    // command to the guard is adding its name to the table in EspaceMaitre.cpp.
    static const QStringList& commandesGardees();
    static bool estGardee(const QString& commande);

    // A pupil identified himself (or was named for an evaluation) in this
    // session: his own card, progression and profile are free.
    static bool eleveIdentifie(const Etat& etat);

    static QString nomFichier() { return QStringLiteral("MotDePasseMaitre.dat"); }
    // The hash file: in the folder of the pupil file.
    QString cheminFichier() const;

    // A teacher's password is set (as last seen: actualiser() reads the folder again).
    bool protege() const { return m_protege; }
    void actualiser();
    // The teacher's space is open.
    bool ouvert() const { return m_ouvert; }
    // The teacher's windows and every pupil's data may be shown: no password,
    // or the space open.
    bool libre() const { return !m_protege || m_ouvert; }

    // The guard of every command: true when `commande` may run now. A guarded
    // command with the space closed asks for the password (through the
    // dialogs service, masked).
    bool autoriser(const QString& commande, QWidget* parent = nullptr);
    // Asks for the password when protected and closed; true once open.
    bool ouvrir(QWidget* parent = nullptr);
    // "Verrouiller": the space closes.
    void verrouiller();

    // Properties: sets a password (asked twice; the old one first when there
    // is one), or removes it (the old one asked). False when nothing changed.
    bool definirMotDePasse(QWidget* parent = nullptr);
    bool retirerMotDePasse(QWidget* parent = nullptr);

    // Input from the user (mouse, keyboard): the inactivity delay starts again.
    void activite();
    static constexpr qint64 DelaiInactivite = 10 * 60 * 1000; // ms
    // Checks, while the space is open, whether it has had no input for
    // DelaiInactivite; runs every 30 s.
    QTimer TimerVerrou;
    void TimerVerrou_Timer();

    // The padlock shown beside a guarded command: closed, or open while the
    // space is open.
    static QIcon cadenas(bool ouvert);
    // The padlock for a guarded command as things stand; none without a password.
    QIcon iconeCommande() const;

    // The clock (monotonic, in ms); tests set their own.
    std::function<qint64()> horloge;
    // Wait after `echecs` wrong passwords in a row, in seconds: 1, 2, 4... 30.
    static int attenteApresEchecs(int echecs);
    // Seconds left before the next try is checked (0: now).
    int attenteRestante() const;
    int echecs() const { return m_echecs; }

Q_SIGNALS:
    void changed(); // protected, open or closed

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    // Asks for the current password and checks it, with the wait after wrong
    // ones. False when cancelled, wrong or too early.
    bool verifier(QWidget* parent, const QString& invite);
    bool ecrireHache(const QByteArray& hache, QWidget* parent);

    Etat& m_etat;
    bool m_protege = false;
    bool m_ouvert = false;
    int m_echecs = 0;
    qint64 m_prochainEssai = 0;
    qint64 m_derniereActivite = 0;
};

} // namespace tv
