/*
 * Keeps a JSON journal of pending marks at one path. `lire` parses the file's array into entries,
 * and `pour` filters them by class file. `ajouter` and `retirer` take the file's lock, read the
 * journal again, change the list and pass it to `ecrire`, which writes every entry, with its
 * result as hex text, through `reecrireFichier`. The lock is held from before the read until the
 * write has returned.
 */
#include "NotesEnAttente.h"

#include "platform/Reecriture.h"
#include "platform/Verrou.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QUuid>

namespace tv {

NotesEnAttente::NotesEnAttente() : NotesEnAttente(cheminParDefaut()) {}

NotesEnAttente::NotesEnAttente(const QString& chemin) : m_chemin(chemin) {}

QString NotesEnAttente::cheminParDefaut() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/NotesEnAttente.json");
}

QString NotesEnAttente::nouvelId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QList<NoteEnAttente> NotesEnAttente::lire() const {
    QList<NoteEnAttente> notes;
    QFile f(m_chemin);
    // A missing or unopenable journal gives an empty list, the same as an empty journal.
    if (!f.open(QIODevice::ReadOnly)) return notes;
    // Text that is not a JSON array gives an empty array, so a damaged journal reads as no
    // entries.
    const QJsonArray tableau = QJsonDocument::fromJson(f.readAll()).array();
    for (const QJsonValue& v : tableau) {
        const QJsonObject o = v.toObject();
        NoteEnAttente n;
        n.id = o.value(QStringLiteral("id")).toString();
        n.fichier = o.value(QStringLiteral("fichier")).toString();
        n.eleve = o.value(QStringLiteral("eleve")).toString();
        n.indice = o.value(QStringLiteral("indice")).toInt();
        n.nom = o.value(QStringLiteral("nom")).toString();
        n.resultat = QByteArray::fromHex(o.value(QStringLiteral("resultat")).toString().toLatin1());
        // An entry without an id, a class file or a result is dropped here, so the next write
        // leaves it out of the file.
        if (n.id.isEmpty() || n.fichier.isEmpty() || n.resultat.isEmpty()) continue;
        notes << n;
    }
    return notes;
}

QList<NoteEnAttente> NotesEnAttente::pour(const QString& fichier) const {
    QList<NoteEnAttente> notes;
    // Both sides are compared as absolute paths, so a relative and an absolute spelling of the
    // same file match.
    const QString cible = QFileInfo(fichier).absoluteFilePath();
    for (const NoteEnAttente& n : lire())
        if (QFileInfo(n.fichier).absoluteFilePath() == cible) notes << n;
    return notes;
}

bool NotesEnAttente::ecrire(const QList<NoteEnAttente>& notes) const {
    // With nothing to keep and no journal on disk, no empty file is created.
    if (notes.isEmpty() && !QFileInfo::exists(m_chemin)) return true;
    QJsonArray tableau;
    for (const NoteEnAttente& n : notes)
        tableau.append(
            QJsonObject{{QStringLiteral("id"), n.id},
                        {QStringLiteral("fichier"), n.fichier},
                        {QStringLiteral("eleve"), n.eleve},
                        {QStringLiteral("indice"), n.indice},
                        {QStringLiteral("nom"), n.nom},
                        {QStringLiteral("resultat"), QString::fromLatin1(n.resultat.toHex())}});
    if (!QDir().mkpath(QFileInfo(m_chemin).absolutePath())) return false;
    return reecrireFichier(m_chemin, QJsonDocument(tableau).toJson());
}

// Each change reads the journal again under its lock: two copies of the
// program of one user (on two class folders) share it.
bool NotesEnAttente::ajouter(const NoteEnAttente& n) {
    QDir().mkpath(QFileInfo(m_chemin).absolutePath());
    VerrouFichier verrou(m_chemin);
    if (!verrou.prendre()) return false;
    QList<NoteEnAttente> notes = lire();
    for (const NoteEnAttente& deja : notes)
        if (deja.id == n.id) return true;
    notes << n;
    return ecrire(notes);
}

bool NotesEnAttente::retirer(const QString& id) {
    // No journal means nothing to remove; this returns true without taking the lock.
    if (!QFileInfo::exists(m_chemin)) return true;
    VerrouFichier verrou(m_chemin);
    if (!verrou.prendre()) return false;
    QList<NoteEnAttente> notes = lire();
    const qsizetype avant = notes.size();
    notes.removeIf([&](const NoteEnAttente& n) { return n.id == id; });
    // When no entry matched, the file is not rewritten; otherwise the result is whether the
    // shorter list could be written.
    return notes.size() == avant || ecrire(notes);
}

} // namespace tv
