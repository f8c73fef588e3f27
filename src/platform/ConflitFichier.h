#pragma once
#include <QString>

class QWidget;

namespace tv {

// The question asked when another computer sharing the program folder wrote a
// file after a window read it and before the window saved its own version of
// it: keep this window's version (the file is replaced), keep the other
// computer's (the window shows it and its own changes go), or save this
// window's version under another name, chosen in a file dialog. Nothing is
// written here: the window does what was chosen.
struct QuestionConflit {
    QString objet; // the feminine noun of what the file holds: "liste", "série", "figure"
    QString nom;   // the file's name as the window shows it
    QString titre; // the box's title
    // The file dialog of "another name".
    QString dossier;
    QString filtre;
    QString extension;
};

struct ReponseConflit {
    enum Choix { Aucun, GarderLaMienne, GarderLAutre, AutreNom };
    Choix choix = Aucun; // Aucun: the box, or the file dialog, was closed
    QString autreNom;    // AutreNom: the path chosen, never empty
};

// "La série « X » a été modifiée sur un autre poste depuis que vous l'avez
// ouverte.\nQuelle série voulez-vous garder ?"
QString texteConflit(const QuestionConflit& q);
// The three buttons: "Garder ma série", "Garder celle de l'autre poste",
// "Enregistrer la mienne sous un autre nom...".
QStringList boutonsConflit(const QuestionConflit& q);
// Asks through the dialogs service; for another name, the file dialog too.
ReponseConflit demanderConflit(QWidget* parent, const QuestionConflit& q);

} // namespace tv
