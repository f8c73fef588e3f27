#pragma once
#include "Photos.h"

#include <QImage>
#include <QPoint>
#include <QSize>

namespace tv {

// The crop of the cropping window: a window of the card photo box's size moved
// over a source picture in steps of 10 pixels.
class Recadrage {
public:
    static constexpr int Pas = 10;
    // A source larger than this on either side is reduced to fit, so that the
    // crop takes a useful part of a camera picture.
    static constexpr int CoteMax = 320;
    // Edge zones of the arrows button, in twips of its 1875 x 2250 design size.
    static constexpr int LargeurBouton = 1875, HauteurBouton = 2250;
    static constexpr int ZoneGauche = 300, ZoneDroite = 1600, ZoneHaut = 270, ZoneBas = 2000;

    explicit Recadrage(QSize fenetre = TaillePhoto) : m_fenetre(fenetre) {}

    // A new source: the offset goes back to (1, 1).
    void setSource(const QImage& source);
    const QImage& source() const { return m_source; }
    bool aSource() const { return !m_source.isNull(); }
    QPoint decalage() const { return m_decalage; }
    QSize fenetre() const { return m_fenetre; }

    // A press on the arrows button at (x, y) twips: near the left, right, top or
    // bottom edge the crop moves one step that way (a corner moves both ways).
    // True when the crop moved.
    bool appui(double x, double y);
    // Moves the crop by (dx, dy) steps (-1, 0 or 1 each). Left and up only while
    // the offset is above 10 on that axis; never out of the source. True when moved.
    bool deplacer(int dx, int dy);

    // The part of the source under the crop window, scaled to `taille`.
    QImage crop(QSize taille) const;
    QImage crop() const { return crop(m_fenetre); }

private:
    QImage m_source;
    QSize m_fenetre;
    QPoint m_decalage{1, 1};
};

} // namespace tv
