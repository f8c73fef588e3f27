#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace tv {

// The one ordered writer of the appends to the class folder's record files (the
// recording's records). The class folder may sit on the school's file server,
// where each file operation costs milliseconds and a lock held by another
// computer seconds: the screen's thread only queues the bytes and goes on, and
// this writer's own thread does the checks, the lock, the append and the flush.
//
// Writes keep the order in which they were queued. Every write queued during
// one write of the same file goes into the next one: one lock and one append
// for all the records of the last moment.
//
// Whoever reads one of these files through the program first waits for the
// writes queued before (`attendre`), so that it reads what was written.
class Ecrivain : public QObject {
    Q_OBJECT
public:
    static Ecrivain& instance();
    ~Ecrivain() override; // writes what is queued, then stops its thread

    struct Ajout {
        QString chemin; // the file, absolute
        QString nom;    // its name as the status line shows it
        QByteArray donnees;
        int taille = 1; // record size: an incomplete last record is completed first
        // Runs on the writer's thread before the write: the refusal in French,
        // empty to write (the program's rule on which file may hold what).
        std::function<QString()> refus;
    };
    void ajouter(Ajout ajout);

    // Returns once every write queued so far is on the disk or has failed.
    void attendre();
    // Writes queued and not yet done.
    int enAttente() const;

signals:
    // For the status line, from the writer's thread (connections are queued):
    // who keeps the file locked while a write waits, then an empty text when
    // the wait is over; or why a write failed.
    void message(const QString& texte);
    // A write failed: none of its records reached `chemin`.
    void echec(const QString& chemin, const QString& texte);

private:
    Ecrivain();
    void boucle();
    void ecrire(std::deque<Ajout>& lot);

    mutable std::mutex m_mutex;
    std::condition_variable m_reveil;
    std::condition_variable m_fini;
    std::deque<Ajout> m_file;
    int m_enCours = 0;
    bool m_arret = false;
    std::thread m_fil;
};

} // namespace tv
