/*
 * Keeps the imposed rows as nine-text lists beside a parallel list of done flags, with one
 * selected index. Every read or write checks the row and position against these bounds.
 */
#include "ListeImposee.h"

namespace tv {

void ListeImposee::vider() {
    m_lignes.clear();
    m_faites.clear();
    // Clearing the rows also drops the selection, so a stale index cannot outlive them.
    m_selection = -1;
}

int ListeImposee::ajouter(const QString& nom, const QString& valeur1, const QString& valeur2) {
    return ajouterLigne({nom, valeur1, valeur2, "0", "0", "0", "0", "0", "0"});
}

int ListeImposee::ajouterLigne(const QStringList& textes) {
    // Texts beyond nine are dropped and short rows are padded, so any valid position can be
    // indexed. The done flag is appended in step with the row.
    QStringList l = textes.mid(0, NbTextes);
    while (l.size() < NbTextes)
        l.append(QString());
    m_lignes.append(l);
    m_faites.append(false);
    return nombre() - 1;
}

QStringList ListeImposee::ligne(int i) const {
    return i >= 0 && i < nombre() ? m_lignes[i] : QStringList();
}

QString ListeImposee::texte(int ligne, int position) const {
    if (ligne < 0 || ligne >= nombre() || position < 0 || position >= NbTextes) return {};
    return m_lignes[ligne][position];
}

void ListeImposee::setTexte(int ligne, int position, const QString& texte) {
    if (ligne < 0 || ligne >= nombre() || position < 0 || position >= NbTextes) return;
    m_lignes[ligne][position] = texte;
}

void ListeImposee::marquerFaite(int i) {
    if (i >= 0 && i < m_faites.size()) m_faites[i] = true;
}

void ListeImposee::selectionner(int i) {
    m_selection = i >= 0 && i < nombre() ? i : -1;
}

bool ListeImposee::selectionnerSuivante() {
    // With no selection (-1), this selects row 0 whenever the list has rows.
    if (m_selection + 1 >= nombre()) return false;
    ++m_selection;
    return true;
}

} // namespace tv
