#pragma once
#include "frmAjout.h"

class QWidget;

namespace tv {

class Etat;
class frmEleve;
class frmListEleve;

// The commands of the "&Elèves" menu and of "&Statistiques..." that open the
// pupil windows. Each window is shown through Etat::afficherFenetre (the main
// window puts it in its MDI area); `parent` is the owner of the refusal messages.
// A refusal returns nullptr.

// "&Nouveau" (Ajout), "&Modifier" (Modification), "&Supprimer" (Suppression).
// Modify and delete refuse when the pupil file is empty.
frmAjout* CommandeFicheEleve(Etat& etat, frmAjout::Mode mode, QWidget* parent = nullptr);
// "&Visualiser": the pupil list; refuses when the pupil file is empty.
frmListEleve* CommandeVisualiser(Etat& etat, QWidget* parent = nullptr);
// "&Statistiques...": the result card. With a teacher's password and the
// teacher's space closed, it shows the identified pupil only, and with nobody
// identified it asks for the password.
frmEleve* CommandeStatistiques(Etat& etat, QWidget* parent = nullptr);
// The start-up switch /C: the identification window; returns once it has closed.
void CommandeIdentification(Etat& etat, QWidget* parent = nullptr);

} // namespace tv
