// One whole-file rewrite of the program, made by the program's own code on the
// folder given, for tools/e2e/kill-rewrites: the script kills this process at
// random moments during the rewrite and then checks the file.
//
//   reecriture-essai <rewrite> <folder>    runs the rewrite; prints "debut"
//                                          just before it and "fin <ms>" after
//   reecriture-essai ouvrir <file> <kind>  opens the file as the program does
//                                          (kind: eleves, serie, liste, texte,
//                                          reglages); exit status 0 when it
//                                          reads whole
//
// The windows' commands run with the scripted dialogs answering "Oui" and the
// file name, as a teacher would; nothing is shown (offscreen platform).
#include "core/Etat.h"
#include "geometry/frmEditExercice.h"
#include "geometry/model/Bibliotheque.h"
#include "geometry/model/Symetrie.h"
#include "lists/CommandesListes.h"
#include "lists/frmExport.h"
#include "lists/model/ListeExercices.h"
#include "lists/model/ListeOperations.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"
#include "platform/Reglages.h"
#include "pupils/Sauvegarde.h"
#include "pupils/model/FichierEleves.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>
#include <QSettings>

#include <cstdio>

using namespace tv;

namespace {

void dire(const char* texte) {
    std::fputs(texte, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int ouvrir(const QString& chemin, const QString& genre) {
    if (genre == "eleves") {
        Etat etat;
        etat.FichierEleves = chemin;
        const int n = NbFichesEntieres(etat);
        for (int i = 1; i <= n; ++i)
            if (!LireEleve(etat, i)) return 1;
        std::printf("%d\n", n);
        return 0;
    }
    if (genre == "serie") {
        const ExamenSerie e = examinerSerie(chemin);
        std::printf("%d\n", e.figures);
        return e.verdict == ExamenSerie::Valide ? 0 : 1;
    }
    if (genre == "liste") {
        const auto l = lireListe(chemin);
        if (l) std::printf("%d\n", int(l->size()));
        return l ? 0 : 1;
    }
    if (genre == "texte") {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) && !f.readAll().isEmpty() ? 0 : 1;
    }
    if (genre == "reglages") {
        QSettings s(chemin, QSettings::IniFormat);
        const int n = int(s.allKeys().size());
        std::printf("%d\n", n);
        return s.status() == QSettings::NoError && n > 0 ? 0 : 1;
    }
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Reglages::configurer();
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == "ouvrir") return ouvrir(args[2], args[3]);
    if (args.size() < 3) return 2;
    const QString reecriture = args[1];
    qputenv("TRIVOLANDE_DIR", args[2].toLocal8Bit());
    oublierDossierProgramme();
    const QString dossier = dossierProgramme();

    Etat etat;
    DialoguesScriptes dialogues;
    dialogues.reponseParDefaut = Dialogues::RepOui;
    QElapsedTimer montre;
    auto debut = [&] {
        dire("debut");
        montre.start();
    };
    bool ok = false;

    if (reecriture == "eleves-suppression") {
        debut();
        ok = SupprimerEleve(etat, 1000);
    } else if (reecriture == "eleves-compactage") {
        debut();
        ok = CompacterEleves(etat);
    } else if (reecriture == "sauvegarde") {
        debut();
        ok = Sauvegarder(etat).has_value();
    } else if (reecriture == "restauration") {
        debut();
        ok = RecupererSauvegarde(etat).has_value();
    } else if (reecriture == "serie-suppression") {
        debut();
        ok = SupprimerFigure(etat, 20000);
    } else if (reecriture == "serie-nettoyage") {
        debut();
        NettoyerSerie(etat);
        ok = etat.status().isEmpty();
    } else if (reecriture == "serie-sauvegarde") {
        frmEditExercice editeur(etat);
        dialogues.textes << dossier + "/copie.exs";
        debut();
        editeur.Sauvegarder();
        ok = etat.status().startsWith("Série enregistrée");
    } else if (reecriture == "figure") {
        EtatGeometrie& g = Geometrie(etat);
        g.forme = Forme{};
        g.forme.NbLignes = 1;
        g.forme.Desc = "Nouvelle";
        g.forme.Ligne[0] = {400, 400, 400, 400};
        debut();
        ok = SauverFigure(etat, "grand.des");
    } else if (reecriture == "liste") {
        ListeExercices liste;
        if (!liste.charger(cheminOperations())) return 3;
        liste.selectionner(5);
        liste.monter();
        debut();
        ok = liste.enregistrer(cheminOperations());
    } else if (reecriture == "import") {
        dialogues.textes << dossier + "/import.csv";
        debut();
        ok = CommandeChargerExercice(etat);
    } else if (reecriture == "export") {
        frmExport fenetre(etat);
        fenetre.Option2->setChecked(true);
        dialogues.textes << dossier + "/notes.txt";
        debut();
        fenetre.Sauver_clicked();
        ok = true;
    } else if (reecriture == "reglages") {
        debut();
        // A value of its own, the same in every run: the new file is always
        // the same bytes.
        ok = Reglages::ecrire("Propriété", "CheckSon", QStringLiteral("7"));
    } else {
        return 2;
    }
    std::printf("fin %lld\n", montre.elapsed());
    std::fflush(stdout);
    return ok ? 0 : 1;
}
