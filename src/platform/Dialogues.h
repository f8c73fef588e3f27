#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace tv {

// Every modal question, message box, input box and file dialog of the program goes
// through this service. The program installs the Qt implementation; tests install
// DialoguesScriptes, which records what was shown and gives prepared answers.
class Dialogues {
public:
    enum Icone { AucuneIcone, Information, Question, Avertissement, Erreur };
    enum Boutons { Ok, OkAnnuler, OuiNon, OuiNonAnnuler };
    enum Reponse { RepOk, RepAnnuler, RepOui, RepNon };

    virtual ~Dialogues() = default;

    virtual Reponse message(QWidget* parent, const QString& texte, Icone icone,
                            const QString& titre, Boutons boutons = Ok) = 0;
    // A question with buttons of its own (`boutons`, left to right): the index
    // of the button pressed, -1 when the box was closed without one.
    virtual int choix(QWidget* parent, const QString& texte, Icone icone, const QString& titre,
                      const QStringList& boutons);
    // Input box: the typed text, or nothing when cancelled.
    virtual std::optional<QString> saisie(QWidget* parent, const QString& invite,
                                          const QString& titre, const QString& defaut = {}) = 0;
    // A password: an input box whose text is masked. Nothing when cancelled.
    virtual std::optional<QString> motDePasse(QWidget* parent, const QString& invite,
                                              const QString& titre);
    // File dialogs: the chosen path, or nothing when cancelled. `filtre` is in Qt's
    // form ("Fichiers CSV (*.csv);;Tous (*.*)"); `extension` (without dot) is added
    // to a saved name that has none.
    virtual std::optional<QString> ouvrirFichier(QWidget* parent, const QString& titre,
                                                 const QString& dossier, const QString& filtre,
                                                 const QString& extension = {}) = 0;
    virtual std::optional<QString> enregistrerFichier(QWidget* parent, const QString& titre,
                                                      const QString& dossier, const QString& filtre,
                                                      const QString& extension = {}) = 0;

    // The service in use (the Qt one unless another was installed).
    static Dialogues& service();
    // Installs `d` (not owned) as the service; nullptr puts the Qt one back.
    static void installer(Dialogues* d);
};

class DialoguesQt : public Dialogues {
public:
    Reponse message(QWidget* parent, const QString& texte, Icone icone, const QString& titre,
                    Boutons boutons) override;
    int choix(QWidget* parent, const QString& texte, Icone icone, const QString& titre,
              const QStringList& boutons) override;
    std::optional<QString> saisie(QWidget* parent, const QString& invite, const QString& titre,
                                  const QString& defaut) override;
    std::optional<QString> motDePasse(QWidget* parent, const QString& invite,
                                      const QString& titre) override;
    std::optional<QString> ouvrirFichier(QWidget* parent, const QString& titre,
                                         const QString& dossier, const QString& filtre,
                                         const QString& extension) override;
    std::optional<QString> enregistrerFichier(QWidget* parent, const QString& titre,
                                              const QString& dossier, const QString& filtre,
                                              const QString& extension) override;
};

// Scripted dialogs for tests: every call is recorded in `vus`; answers are taken
// from the queues in order. With an empty queue a message answers `reponseParDefaut`
// and the other dialogs answer cancel.
class DialoguesScriptes : public Dialogues {
public:
    struct Vu {
        QString genre; // "message", "saisie", "motdepasse", "ouvrir", "enregistrer"
        QString texte;
        QString titre;
        Icone icone = AucuneIcone;
        Boutons boutons = Ok;
        QString filtre;
        QString dossier;
    };
    QList<Vu> vus;
    QList<Reponse> reponses;
    QList<std::optional<QString>> textes; // answers of input boxes and file dialogs
    Reponse reponseParDefaut = RepOk;
    QList<int> choixPrepares; // answers of `choix`; -1 (closed) when empty
    QStringList boutonsVus;   // the buttons of the last `choix`

    DialoguesScriptes() { installer(this); }
    ~DialoguesScriptes() override { installer(nullptr); }

    int nombreMessages() const;
    const Vu* dernier() const { return vus.isEmpty() ? nullptr : &vus.last(); }

    Reponse message(QWidget* parent, const QString& texte, Icone icone, const QString& titre,
                    Boutons boutons) override;
    int choix(QWidget* parent, const QString& texte, Icone icone, const QString& titre,
              const QStringList& boutons) override;
    std::optional<QString> saisie(QWidget* parent, const QString& invite, const QString& titre,
                                  const QString& defaut) override;
    // Takes its answer from `textes`, as the input box does.
    std::optional<QString> motDePasse(QWidget* parent, const QString& invite,
                                      const QString& titre) override;
    std::optional<QString> ouvrirFichier(QWidget* parent, const QString& titre,
                                         const QString& dossier, const QString& filtre,
                                         const QString& extension) override;
    std::optional<QString> enregistrerFichier(QWidget* parent, const QString& titre,
                                              const QString& dossier, const QString& filtre,
                                              const QString& extension) override;

private:
    std::optional<QString> prochainTexte();
};

// Lets the user interface process its pending events n times in a row: a pause
// during which the windows stay responsive.
void Attente(int n);

} // namespace tv
