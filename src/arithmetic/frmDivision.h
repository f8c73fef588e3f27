#pragma once
#include "arithmetic/PlancheCalcul.h"
#include "arithmetic/model/Division.h"

namespace tv {

// The division board: an exact division laid out the French way, the dividend
// at the top left, the divisor behind `VLine` over its bar, the quotient under
// it, and under the dividend the partial products, the remainders and the
// brought-down digits. The pupil fills the quotient and every intermediate cell.
class frmDivision : public PlancheCalcul {
    Q_OBJECT
public:
    explicit frmDivision(Etat& etat, QWidget* parent = nullptr);

    // Called by the recorder, the evaluation and OuvrirModule; has no effect of its own.
    void AffDivision() {}
    // Moves the laid-out operation towards the middle of the board, and back.
    void CentrerCases();
    void RestoreCases();

    const Division& division() const { return m_division; }
    const OperationDivision& operation() const { return m_operation; }
    int NbCases() const { return m_division.NbCases; }

    // A click on an intermediate cell.
    void inter_clicked(int i);

    static ReglesPlanche reglesDivision();

    void apresPassage() override { CentrerCases(); }

protected:
    void poserOperation() override;
    QChar attenduResultat(int) const override { return ' '; }
    QChar attenduCase(const QString& famille, int i) const override;
    bool operationResolue(int& chiffres) const override;
    std::optional<double> rangDepot(const QString& famille) const override;
    void reponsePlacee(const QString& famille, int i, const QString& texte) override;
    QList<double> operandesEnregistres() const override;
    void avantNouvelle() override { RestoreCases(); }
    void apresNouvelle() override { CentrerCases(); }
    void finAnimation() override;

private:
    void afficher();

    Division m_division;
    OperationDivision m_operation;
};

} // namespace tv
