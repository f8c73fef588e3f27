/*
 * Provides a replaceable dialog service. service() returns the installed Dialogues if there is
 * one, otherwise a function-static DialoguesQt built on QMessageBox, QInputDialog and QFileDialog.
 * The base class answers choix through message and refuses password input. DialoguesScriptes
 * writes each request into vus and answers from prepared queues, using defaults once a queue is
 * empty. Attente runs pending events a given number of times.
 */
#include "Dialogues.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace tv {

// A function-local static pointer avoids any static-initialization order issue. The installed
// service is not owned, and installing nullptr returns to the Qt one.
static Dialogues*& installe() {
    static Dialogues* d = nullptr;
    return d;
}

Dialogues& Dialogues::service() {
    static DialoguesQt qt;
    return installe() ? *installe() : qt;
}

void Dialogues::installer(Dialogues* d) {
    installe() = d;
}

// Without buttons of its own a service asks with Yes, No and Cancel for the
// first three choices.
int Dialogues::choix(QWidget* parent, const QString& texte, Icone icone, const QString& titre,
                     const QStringList& boutons) {
    // Example: with three labels, Yes, No and Cancel give 0, 1 and 2. With two labels the box
    // offers Yes and No, and any Cancel answer, like Ok, gives -1.
    switch (message(parent, texte, icone, titre, boutons.size() > 2 ? OuiNonAnnuler : OuiNon)) {
    case RepOui:
        return 0;
    case RepNon:
        return 1;
    case RepAnnuler:
        return boutons.size() > 2 ? 2 : -1;
    case RepOk:
        break;
    }
    return -1;
}

// A service that cannot mask its input asks nothing.
std::optional<QString> Dialogues::motDePasse(QWidget*, const QString&, const QString&) {
    return std::nullopt;
}

namespace {

QMessageBox::Icon iconeBoite(Dialogues::Icone icone) {
    switch (icone) {
    case Dialogues::Information:
        return QMessageBox::Information;
    case Dialogues::Question:
        return QMessageBox::Question;
    case Dialogues::Avertissement:
        return QMessageBox::Warning;
    case Dialogues::Erreur:
        return QMessageBox::Critical;
    case Dialogues::AucuneIcone:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

int DialoguesQt::choix(QWidget* parent, const QString& texte, Icone icone, const QString& titre,
                       const QStringList& boutons) {
    QMessageBox box(parent);
    box.setWindowTitle(titre);
    box.setText(texte);
    box.setIcon(iconeBoite(icone));
    // appuis keeps the buttons in the order of boutons, so the index returned is the label's
    // position. A box closed without one of these buttons gives -1.
    QList<QAbstractButton*> appuis;
    for (const QString& b : boutons) {
        QPushButton* bouton = box.addButton(b, QMessageBox::ActionRole);
        // '&' marks a keyboard mnemonic in the label, so it is removed from the name that screen
        // readers announce.
        bouton->setAccessibleName(QString(b).remove(QLatin1Char('&')));
        appuis << bouton;
    }
    box.exec();
    return int(appuis.indexOf(box.clickedButton()));
}

Dialogues::Reponse DialoguesQt::message(QWidget* parent, const QString& texte, Icone icone,
                                        const QString& titre, Boutons boutons) {
    QMessageBox box(parent);
    box.setWindowTitle(titre);
    box.setText(texte);
    box.setIcon(iconeBoite(icone));
    switch (boutons) {
    case Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case OkAnnuler:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case OuiNon:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case OuiNonAnnuler:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return RepOui;
    case QMessageBox::No:
        return RepNon;
    case QMessageBox::Cancel:
        return RepAnnuler;
    default:
        // A box closed without a standard answer counts as No when it offered Yes and No, and as
        // Ok otherwise.
        return boutons == OuiNon ? RepNon : RepOk;
    }
}

std::optional<QString> DialoguesQt::saisie(QWidget* parent, const QString& invite,
                                           const QString& titre, const QString& defaut) {
    bool ok = false;
    const QString t = QInputDialog::getText(parent, titre, invite, QLineEdit::Normal, defaut, &ok);
    // Cancelling gives nullopt, while an accepted empty field gives an empty string.
    if (!ok) return std::nullopt;
    return t;
}

std::optional<QString> DialoguesQt::motDePasse(QWidget* parent, const QString& invite,
                                               const QString& titre) {
    QInputDialog dlg(parent);
    dlg.setObjectName(QStringLiteral("MotDePasse"));
    dlg.setWindowTitle(titre);
    dlg.setLabelText(invite);
    dlg.setInputMode(QInputDialog::TextInput);
    dlg.setTextEchoMode(QLineEdit::Password);
    // The edit field gets an object name and an accessible name so it can be found and announced.
    if (auto* champ = dlg.findChild<QLineEdit*>()) {
        champ->setObjectName(QStringLiteral("Saisie"));
        champ->setAccessibleName(QStringLiteral("Mot de passe"));
    }
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return dlg.textValue();
}

std::optional<QString> DialoguesQt::ouvrirFichier(QWidget* parent, const QString& titre,
                                                  const QString& dossier, const QString& filtre,
                                                  const QString&) {
    const QString f = QFileDialog::getOpenFileName(parent, titre, dossier, filtre);
    // An empty path from the file dialog means it was cancelled.
    if (f.isEmpty()) return std::nullopt;
    return f;
}

std::optional<QString> DialoguesQt::enregistrerFichier(QWidget* parent, const QString& titre,
                                                       const QString& dossier,
                                                       const QString& filtre,
                                                       const QString& extension) {
    QFileDialog dlg(parent, titre, dossier, filtre);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    // The default suffix is added when the chosen name has none.
    if (!extension.isEmpty()) dlg.setDefaultSuffix(extension);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return dlg.selectedFiles().first();
}

int DialoguesScriptes::nombreMessages() const {
    int n = 0;
    // Only "message" entries count; choices, inputs and file dialogs do not.
    for (const Vu& v : vus)
        n += v.genre == QLatin1String("message");
    return n;
}

Dialogues::Reponse DialoguesScriptes::message(QWidget*, const QString& texte, Icone icone,
                                              const QString& titre, Boutons boutons) {
    vus.append({"message", texte, titre, icone, boutons, {}, {}});
    // Prepared replies are used in order, and reponseParDefaut answers once they run out.
    return reponses.isEmpty() ? reponseParDefaut : reponses.takeFirst();
}

int DialoguesScriptes::choix(QWidget*, const QString& texte, Icone icone, const QString& titre,
                             const QStringList& boutons) {
    // The labels go to boutonsVus, which each call overwrites, so only the latest labels remain.
    vus.append({"choix", texte, titre, icone, Ok, {}, {}});
    boutonsVus = boutons;
    // With no prepared index the answer is -1, the same as a closed box.
    return choixPrepares.isEmpty() ? -1 : choixPrepares.takeFirst();
}

std::optional<QString> DialoguesScriptes::prochainTexte() {
    // Input, password and both file dialogs share this single queue, in the order they are called.
    return textes.isEmpty() ? std::nullopt : textes.takeFirst();
}

std::optional<QString> DialoguesScriptes::saisie(QWidget*, const QString& invite,
                                                 const QString& titre, const QString&) {
    vus.append({"saisie", invite, titre, AucuneIcone, Ok, {}, {}});
    return prochainTexte();
}

std::optional<QString> DialoguesScriptes::motDePasse(QWidget*, const QString& invite,
                                                     const QString& titre) {
    vus.append({"motdepasse", invite, titre, AucuneIcone, Ok, {}, {}});
    return prochainTexte();
}

std::optional<QString> DialoguesScriptes::ouvrirFichier(QWidget*, const QString& titre,
                                                        const QString& dossier,
                                                        const QString& filtre, const QString&) {
    vus.append({"ouvrir", {}, titre, AucuneIcone, Ok, filtre, dossier});
    return prochainTexte();
}

std::optional<QString> DialoguesScriptes::enregistrerFichier(QWidget*, const QString& titre,
                                                             const QString& dossier,
                                                             const QString& filtre,
                                                             const QString& extension) {
    vus.append({"enregistrer", {}, titre, AucuneIcone, Ok, filtre, dossier});
    std::optional<QString> t = prochainTexte();
    // Example: with extension "lst", "liste" becomes "liste.lst", while "a.txt" stays as it is.
    if (t && !extension.isEmpty() && QFileInfo(*t).suffix().isEmpty()) *t += "." + extension;
    return t;
}

// Does not sleep. It runs n rounds of pending events, and none when n is 0 or less.
void Attente(int n) {
    for (int i = 0; i < n; ++i)
        QCoreApplication::processEvents();
}

} // namespace tv
