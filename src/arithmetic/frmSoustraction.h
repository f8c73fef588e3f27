#pragma once
#include "arithmetic/PlancheCalcul.h"
#include "arithmetic/model/Soustraction.h"

namespace tv {

// The subtraction board: a first number from which the numbers of the one to
// four following rows are taken away, six tiles per row, one empty cell under
// the bar for each digit of the difference. It keeps its operands, its result
// and the answers of its cells in its own state.
class frmSoustraction : public PlancheCalcul {
    Q_OBJECT
public:
    explicit frmSoustraction(Etat& etat, QWidget* parent = nullptr);

    // Called by the recorder and by OuvrirModule; has no effect of its own.
    void AffSoustraction() {}

    const DispositionColonnes& disposition() const { return m_disposition; }
    const OperationPosee& operation() const { return m_operation; }
    const std::array<double, 6>& operandes() const { return m_operation.operandes; }
    double resultatAttendu() const { return m_resultat; }
    const std::array<QString, 11>& reponses() const { return m_reponse; }

    static ReglesPlanche reglesSoustraction();

protected:
    void poserOperation() override;
    QChar attenduResultat(int i) const override;
    bool operationResolue(int& chiffres) const override;
    QList<double> operandesEnregistres() const override;
    void reponsePlacee(const QString& famille, int i, const QString& texte) override;

private:
    void disposer();

    OperationPosee m_operation;
    DispositionColonnes m_disposition;
    QString m_refus; // why the operation cannot be posed, empty when it can
    double m_resultat = 0;
    std::array<QString, 11> m_reponse;
};

} // namespace tv
