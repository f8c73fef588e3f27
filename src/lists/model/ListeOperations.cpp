/*
 * Converts operation lists between entries and their Windows-1252 file form, one
 * "nom;valeur1;valeur2;commentaire" line each, and moves them between files and ListeImposee
 * boards. decoderListe and encoderListe only convert bytes. lireListe and ecrireListe add the file
 * access; ecrireListe refuses the program's files of another kind and writes under a lock on the
 * file. importerListe and chargerListeEval both read through lireListe and empty the target list
 * only after a successful read; import then rewrites the standard list.
 */
#include "ListeOperations.h"

#include "core/Aides.h"
#include "arithmetic/model/ListeImposee.h"
#include "platform/Champs.h"
#include "platform/Dossier.h"
#include "platform/Reecriture.h"
#include "platform/Verrou.h"

#include <QFile>

namespace tv {

QString nomGenre(int genre) {
    switch (genre) {
    case 1:
        return QStringLiteral("Addition");
    case 2:
        return QStringLiteral("Soustraction");
    case 3:
        return QStringLiteral("Multiplication");
    case 4:
        return QStringLiteral("Division");
    default:
        return {};
    }
}

QString symboleGenre(int genre) {
    // Slot 0 is empty so that kind 1 maps to "+"; the bounds test keeps any other kind off the
    // array.
    static const char* const symboles[] = {"", "+", "-", "*", ":"};
    return genre >= 1 && genre <= 4 ? QString::fromLatin1(symboles[genre]) : QString();
}

QString cheminOperations() {
    return CheminComplet(QStringLiteral("operations.csv"));
}

EntreeOperation lireLigneOperation(const QString& ligne) {
    EntreeOperation e;
    DecoupeLigne(ligne, e.nom, e.valeur1, e.valeur2, e.commentaire);
    return e;
}

QByteArray ligneOperation(const EntreeOperation& e) {
    return champs::versWindows1252(e.nom + ';' + e.valeur1 + ';' + e.valeur2 + ';' +
                                   e.commentaire) +
           "\r\n";
}

QList<EntreeOperation> decoderListe(const QByteArray& octets) {
    QList<EntreeOperation> entrees;
    // Lines end with CR LF; a lone CR or LF (a file edited elsewhere) ends one too.
    qsizetype debut = 0;
    const qsizetype n = octets.size();
    while (debut < n) {
        qsizetype fin = debut;
        // Either CR or LF ends a line. Example "a\r\nb\nc": "a" ends at 1, "b" at 4 and "c" at the
        // end, which gives three entries.
        while (fin < n && octets[fin] != '\r' && octets[fin] != '\n')
            ++fin;
        entrees.append(
            lireLigneOperation(champs::depuisWindows1252(octets.mid(debut, fin - debut))));
        // Only a CR directly followed by LF counts as one ending, so "a\r\n" yields one entry and
        // no empty one after it. "\n\r" ends two lines and adds an empty entry between them.
        if (fin < n && octets[fin] == '\r' && fin + 1 < n && octets[fin + 1] == '\n') ++fin;
        debut = fin + 1;
    }
    return entrees;
}

QByteArray encoderListe(const QList<EntreeOperation>& entrees) {
    QByteArray octets;
    for (const EntreeOperation& e : entrees)
        octets += ligneOperation(e);
    return octets;
}

std::optional<QList<EntreeOperation>> lireListe(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray octets = f.readAll();
    // A read error is not taken as a shorter list.
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    return decoderListe(octets);
}

bool ecrireListe(const QString& chemin, const QList<EntreeOperation>& entrees,
                 const FichiersProgramme& fichiers) {
    // A non-empty refusal stops here, before any lock is taken or any byte is written.
    if (!refusEcriture(GenreFichier::Liste, chemin, fichiers).isEmpty()) return false;
    // Another computer sharing the folder never writes the list at the same time.
    VerrouFichier verrou(chemin);
    if (!verrou.prendre()) return false;
    return reecrireFichier(chemin, encoderListe(entrees));
}

bool importerListe(const QString& chemin, ListeImposee& liste) {
    const auto entrees = lireListe(chemin);
    if (!entrees) return false;
    // The list is emptied only now, after the read succeeded.
    liste.vider();
    QList<EntreeOperation> standard;
    for (const EntreeOperation& e : *entrees) {
        liste.ajouterLigne({e.nom, e.valeur1, e.valeur2, e.commentaire});
        standard.append(e);
    }
    if (!liste.vide()) liste.selectionner(0);
    // By this point liste already holds the imported entries, so false only means the standard
    // list was not written.
    return ecrireListe(cheminOperations(), standard);
}

bool chargerListeEval(ListeImposee& liste, const QString& chemin) {
    const auto entrees = lireListe(chemin);
    if (!entrees) return false;
    liste.vider();
    // The comment is not loaded for an evaluation.
    for (const EntreeOperation& e : *entrees)
        liste.ajouter(e.nom, e.valeur1, e.valeur2);
    if (!liste.vide()) liste.selectionner(0);
    return true;
}

} // namespace tv
