// Shows an arithmetic board alone, as the main window would, for end-to-end runs
// under Xvfb. Every 100 ms it writes what a driver needs into the file given by
// --sortie: the board's texts and counters, and the screen centre and expected
// digit of every tile and cell, one "key=value" per line.
//
//   board-viewer [--planche 1..3] [--lignes 2..5] [--hasard 0..4] [--exercice 0..3] [--soluce]
//                [--son] [--maitre] [--enregistrer] [--evaluation]
//                [--tirages 0.31,0.72,...] [--imposee "45;7|305;17|9;4"]
//                [--taille 647x439] [--sortie FICHIER]

#include "arithmetic/Planches.h"
#include "arithmetic/frmAddition.h"
#include "arithmetic/frmSoustraction.h"
#include "arithmetic/frmTemp.h"
#include "arithmetic/model/EtatArithmetique.h"
#include "arithmetic/model/ListeImposee.h"
#include "core/Etat.h"
#include "media/Medias.h"
#include "platform/LecteurAnimation.h"
#include "platform/Reglages.h"
#include "recorder/FichierMagneto.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>

using namespace tv;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Settings are configured before anything is written to them below.
    Reglages::configurer();
    QCommandLineParser p;
    p.addOptions({{"planche", "board kind: 1 addition, 2 subtraction, 3 multiplication", "k", "1"},
                  {"lignes", "rows", "n", "2"},
                  {"hasard", "bound index", "h", "0"},
                  {"exercice", "exercise index", "e", "0"},
                  {"soluce", "show the expected digit"},
                  {"son", "sounds on"},
                  {"maitre", "second teacher figure"},
                  {"enregistrer", "record the session"},
                  {"evaluation", "evaluation mode"},
                  {"tirages", "draws in [0, 1)", "liste"},
                  {"imposee", "imposed rows [Kind;]a;b|c;d (the board's kind by default)", "liste"},
                  {"taille", "window size", "LxH", "647x439"},
                  {"sortie", "state file", "fichier"}});
    p.process(app);

    // The level is stored as the number of rows minus 2: --lignes 2 gives 0 and 5 gives 3.
    Reglages::ecrire("Démarrage", "Niveau", qint64(p.value("lignes").toInt() - 2));
    Reglages::ecrire("Démarrage", "Hasard", p.value("hasard"));
    Reglages::ecrire("Démarrage", "Exercice", p.value("exercice"));
    Reglages::ecrire("Démarrage", "ComboSoluce", p.isSet("soluce") ? "1" : "0");
    Reglages::ecrire("Démarrage", "Son", p.isSet("son") ? "1" : "0");
    Reglages::ecrire("Propriété", "CheckMaitre", p.isSet("maitre") ? "1" : "0");
    ExtraireMedias(nullptr);

    // The draws are handed out in turn and start again from the first: with "0.31,0.72" the third
    // draw is 0.31. The shared_ptr keeps a single counter even when the function object is copied.
    if (p.isSet("tirages")) {
        QList<double> tirages;
        for (const QString& t : p.value("tirages").split(','))
            tirages << t.toDouble();
        auto i = std::make_shared<int>(0);
        definirHasardCalcul([tirages, i] { return tirages[(*i)++ % tirages.size()]; });
    }

    Etat etat;
    etat.myEleve.Nom = "Martin";
    etat.myEleve.Prenom = "Léa";
    etat.myEleve.Classe = "CE1";
    // The pupil at the board is the identified one: the records carry her names.
    etat.ficheCourante = etat.myEleve;
    if (p.isSet("enregistrer")) etat.setEnregistrement(true);
    if (p.isSet("evaluation")) etat.demarrerEvaluation(true);
    // Rows are separated by "|" and fields by ";". A row with three fields names its kind first. A
    // row with two takes the kind of --planche, so --planche 2 with "45;7" adds a Soustraction 45,
    // 7. The first row is then selected.
    if (p.isSet("imposee")) {
        ListeImposee& liste = frmTemp::de(etat).ListView1;
        for (const QString& l : p.value("imposee").split('|')) {
            QStringList v = l.split(';');
            static const QStringList noms{"Addition", "Soustraction", "Multiplication"};
            const QString nom =
                v.size() > 2 ? v.takeFirst() : noms.value(p.value("planche").toInt() - 1);
            liste.ajouter(nom, v.value(0), v.value(1));
        }
        liste.selectionner(0);
    }

    PlancheCalcul* planche = nouvellePlancheCalcul(etat, p.value("planche").toInt());
    // An unknown board kind gives no board, and the program ends with code 2.
    if (!planche) return 2;
    const QStringList taille = p.value("taille").split('x');
    // "647x439" gives 647 by 439. A malformed size reads as 0.
    planche->resize(taille.value(0).toInt(), taille.value(1).toInt());
    planche->move(0, 0);
    planche->show();
    planche->activateWindow();

    // The current message comes first, then each change is added with its line breaks written as
    // "\n", so that the joined "Messages=" entry stays on one line.
    QStringList messages{planche->texteMessage()};
    QObject::connect(planche, &PlancheCalcul::messageChange,
                     [&](const QString& t) { messages << QString(t).replace('\n', "\\n"); });

    const QString sortie = p.value("sortie");
    QTimer ecriture;
    // Runs every 100 ms once the event loop starts. Without --sortie nothing is written.
    QObject::connect(&ecriture, &QTimer::timeout, [&] {
        if (sortie.isEmpty()) return;
        QStringList l;
        const EtatArithmetique& c = Arithmetique(etat);
        l << "Message=" + planche->texteMessage().replace('\n', "\\n")
          << "Texte=" + planche->Texte->text() << "Statut=" + etat.status()
          << "NbErreur=" + QString::number(c.NbErreur)
          << "TotalErreur=" + QString::number(c.TotalErreur)
          << "NbRestant=" + QString::number(c.NbRestant)
          << "NbReponse=" + QString::number(planche->NbReponse)
          << "Nouveau=" + QString(planche->nouveau->isEnabled() ? "1" : "0")
          << "NouveauTexte=" + planche->nouveau->text()
          << "Animation=" + QString(planche->ShockFrame().isVisible() ? "1" : "0")
          << "Magneto=" + QString::number(NbMagneto(etat)) << "Messages=" + messages.join('|');
        // Centres are given in screen coordinates as "x,y", where a driver can click.
        auto centre = [](QWidget* w) {
            const QPoint g = w->mapToGlobal(w->rect().center());
            return QString::number(g.x()) + ',' + QString::number(g.y());
        };
        l << "nouveau=" + centre(planche->nouveau) << "Quit=" + centre(planche->Quit);
        for (int i = 0; i < 12; ++i)
            l << "Numero_" + planche->Numero(i)->tag() + '=' + centre(planche->Numero(i));
        auto* sous = qobject_cast<frmSoustraction*>(planche);
        // A subtraction board gives its own expected result. The other boards use the one kept in
        // the arithmetic state.
        const double resultat = sous ? sous->resultatAttendu() : c.ResultatAttendu;
        // Only visible result cells are listed, each with its centre, the digit expected at that
        // place and what it holds now.
        for (int i = 1; i <= 10; ++i) {
            Tuile* t = planche->resultat(i);
            if (t->isVisible())
                l << "resultat_" + QString::number(i) + '=' + centre(t) + ',' +
                         QString(chiffreAttendu(resultat, i)) + ',' + t->contenu();
        }
        for (Tuile* t : planche->famille("inter"))
            if (t->isVisible())
                l << "inter_" + QString::number(t->index()) + '=' + centre(t) + ',' + t->tag() +
                         ',' + t->contenu();
        for (Tuile* t : planche->famille("chiffre")) {
            const int i = t->index();
            if (t->isVisible())
                l << "chiffre_" + QString::number(i) + '=' + centre(t) + ',' + t->tag();
        }
        // QSaveFile writes to a temporary file and replaces the target on commit, so a driver
        // never reads a half-written state.
        QSaveFile f(sortie);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(l.join('\n').toUtf8() + '\n');
            f.commit();
        }
    });
    ecriture.start(100);
    return app.exec();
}
