/*
 * Hashes and checks passwords in libsodium's Argon2id text form. Each entry point first makes sure
 * libsodium was initialised. Each copies the password into an Octets, whose UTF-8 bytes are zeroed
 * when it goes out of scope.
 */
#include "platform/MotDePasse.h"

#include <sodium.h>

namespace tv {

namespace {

bool sodiumPret() {
    // Initialised once, on first use. sodium_init returns 1 when libsodium was already
    // initialised, so any non-negative result counts as ready.
    static const bool pret = sodium_init() >= 0;
    return pret;
}

// The password's UTF-8 bytes, wiped when they go.
struct Octets {
    QByteArray b;
    explicit Octets(const QString& s) : b(s.toUtf8()) {}
    ~Octets() {
        if (!b.isEmpty()) sodium_memzero(b.data(), size_t(b.size()));
    }
};

} // namespace

QByteArray hacherMotDePasse(const QString& motDePasse) {
    if (!sodiumPret()) return {};
    const Octets mdp(motDePasse);
    char sortie[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(sortie, mdp.b.constData(), (unsigned long long)mdp.b.size(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QByteArray(sortie);
}

bool verifierMotDePasse(const QByteArray& hache, const QString& motDePasse) {
    if (!sodiumPret() || !estHacheMotDePasse(hache)) return false;
    const Octets mdp(motDePasse);
    const QByteArray texte = hache.trimmed(); // a NUL-terminated copy
    return crypto_pwhash_str_verify(texte.constData(), mdp.b.constData(),
                                    (unsigned long long)mdp.b.size()) == 0;
}

bool estHacheMotDePasse(const QByteArray& texte) {
    const QByteArray t = texte.trimmed();
    // The text must be shorter than libsodium's buffer, so that it and its final NUL fit as
    // crypto_pwhash_str produced it.
    return t.startsWith("$argon2id$") && t.size() < crypto_pwhash_STRBYTES;
}

} // namespace tv
