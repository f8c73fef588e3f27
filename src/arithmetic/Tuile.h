#pragma once
#include "arithmetic/model/ValeurTuile.h"

#include <QPoint>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace tv {

// What a dragged tile carries: the family and index of the control it comes
// from ("Numero", "chiffre", "resultat"...), its tag and what the tag stands
// for (read once, where the tile is taken).
struct Glisse {
    QString famille;
    int index = -1;
    QString tag;
    ValeurTuile valeur;

    static constexpr const char* TypeMime = "application/x-trivolande-tuile";
    QByteArray encoder() const;
    static bool decoder(const QByteArray& octets, Glisse& g);
};

// One image control of an arithmetic board: a keypad tile, an operand tile or
// an answer cell. It shows one picture of frmTemp (or nothing), carries a tag,
// can be dragged (the tag travels with it) and can take drops, which it hands
// to the board through `depose`. Its place is kept in board units.
class Tuile : public QWidget {
    Q_OBJECT
public:
    Tuile(const QString& famille, int index, QWidget* parent);

    const QString& famille() const { return m_famille; }
    int index() const { return m_index; }

    QString tag() const { return m_tag; }
    void setTag(const QString& tag);
    // What the tile stands for when it is dropped: a digit, "C", "P", the sign.
    ValeurTuile valeur() const { return m_valeur; }
    // Picture of frmTemp.Numero shown, -1 for none. A tile without picture is hidden.
    int image() const { return m_image; }
    void setImage(int index);
    // Keypad look ("C" and "P" show their letter).
    void setTouche(bool on) { m_touche = on; }
    void setGlissable(bool on) { m_glissable = on; }
    bool glissable() const { return m_glissable; }
    void setCible(bool on);
    bool cible() const { return m_cible; }

    // The cell that takes the typed digits: a thick frame around it while it
    // takes drops.
    void setFocusClavier(bool on);
    bool focusClavier() const { return m_focusClavier; }

    QRectF cadre() const { return m_cadre; }
    void setCadre(const QRectF& cadre) { m_cadre = cadre; }

    // What a screen reader says the tile shows: its digit, or "vide".
    QString contenu() const;

    Glisse glisse() const { return {m_famille, m_index, m_tag, m_valeur}; }

Q_SIGNALS:
    void clique(int index);
    void depose(int index, const tv::Glisse& source);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void majAccessible();

    QString m_famille;
    int m_index;
    QString m_tag;
    ValeurTuile m_valeur;
    int m_image = -1;
    bool m_touche = false;
    bool m_glissable = false;
    bool m_cible = false;
    bool m_survol = false;
    bool m_appui = false;
    bool m_focusClavier = false;
    QPoint m_depart;
    QRectF m_cadre;
};

} // namespace tv
