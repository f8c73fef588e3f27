#include "Ecrivain.h"

#include "platform/Droits.h"
#include "platform/Verrou.h"

#include <QFile>

namespace tv {

Ecrivain& Ecrivain::instance() {
    static Ecrivain e;
    return e;
}

Ecrivain::Ecrivain() : m_fil([this] { boucle(); }) {}

Ecrivain::~Ecrivain() {
    {
        std::lock_guard<std::mutex> garde(m_mutex);
        m_arret = true;
    }
    m_reveil.notify_all();
    if (m_fil.joinable()) m_fil.join();
}

void Ecrivain::ajouter(Ajout ajout) {
    {
        std::lock_guard<std::mutex> garde(m_mutex);
        m_file.push_back(std::move(ajout));
    }
    m_reveil.notify_one();
}

void Ecrivain::attendre() {
    std::unique_lock<std::mutex> garde(m_mutex);
    m_fini.wait(garde, [this] { return m_file.empty() && m_enCours == 0; });
}

int Ecrivain::enAttente() const {
    std::lock_guard<std::mutex> garde(m_mutex);
    return int(m_file.size()) + m_enCours;
}

void Ecrivain::boucle() {
    std::unique_lock<std::mutex> garde(m_mutex);
    for (;;) {
        m_reveil.wait(garde, [this] { return m_arret || !m_file.empty(); });
        if (m_file.empty()) {
            if (m_arret) return;
            continue;
        }
        // Everything queued until now, in order; the writes that come while
        // these are written make the next round.
        std::deque<Ajout> lot;
        lot.swap(m_file);
        m_enCours = int(lot.size());
        garde.unlock();
        while (!lot.empty())
            ecrire(lot);
        garde.lock();
        m_enCours = 0;
        if (m_file.empty()) m_fini.notify_all();
    }
}

// Writes the first writes of `lot` that go to the same file, in one append
// under one lock, and takes them off the lot.
void Ecrivain::ecrire(std::deque<Ajout>& lot) {
    const Ajout& premier = lot.front();
    const QString chemin = premier.chemin;
    const QString nom = premier.nom;
    const int taille = qMax(1, premier.taille);
    QByteArray donnees;
    size_t n = 0;
    for (; n < lot.size() && lot[n].chemin == chemin && lot[n].taille == premier.taille; ++n)
        donnees += lot[n].donnees;

    QString refus = premier.refus ? premier.refus() : QString();
    bool ok = refus.isEmpty();
    if (ok) {
        VerrouFichier verrou(chemin, [this](const QString& texte) { Q_EMIT message(texte); });
        QFile f(chemin);
        ok = verrou.prendre();
        const bool nouveau = ok && !f.exists();
        ok = ok && f.open(QIODevice::ReadWrite);
        // A new file takes the rights that the class folder gives.
        if (ok && nouveau) suivreDroitsDossier(chemin);
        if (ok) {
            // Start at the next record boundary at or after the end: an
            // incomplete last record is completed with zeros, never overwritten.
            const qint64 longueur = f.size();
            const qint64 pos = (longueur + taille - 1) / taille * taille;
            ok = (longueur == pos || f.resize(pos)) && f.seek(pos) &&
                 f.write(donnees) == donnees.size() && f.flush();
            f.close();
        }
        refus = QStringLiteral("Erreur d'écriture sur '") + nom + QLatin1Char('\'') +
                (verrou.refus().isEmpty() ? QString() : QStringLiteral(" : ") + verrou.refus());
    }
    if (!ok) {
        Q_EMIT message(refus);
        Q_EMIT echec(chemin, refus);
    }
    {
        std::lock_guard<std::mutex> garde(m_mutex);
        m_enCours -= int(n);
    }
    lot.erase(lot.begin(), lot.begin() + long(n));
}

} // namespace tv
