#pragma once
#include <QByteArray>
#include <QString>

namespace tv {

// Passwords are never kept: only a salted, slow hash (Argon2id through
// libsodium's crypto_pwhash_str) in the text form libsodium gives,
// "$argon2id$v=19$m=65536,t=2,p=1$<salt>$<hash>", which names its own limits.
//
// The limits are libsodium's "interactive" ones (2 passes over 64 MiB): a
// check takes a fraction of a second on a classroom computer (bench_mot_de_passe
// measures it), which a teacher does not notice and which makes each guess of
// a child with a copy of the file cost as much.

// The hash of `motDePasse` (its UTF-8 bytes) with a new random salt; empty when
// libsodium could not work (no memory).
QByteArray hacherMotDePasse(const QString& motDePasse);

// Whether `motDePasse` matches the hash; false for a damaged hash.
bool verifierMotDePasse(const QByteArray& hache, const QString& motDePasse);

// Whether `texte` has the form of a hash that verifierMotDePasse reads.
bool estHacheMotDePasse(const QByteArray& texte);

} // namespace tv
