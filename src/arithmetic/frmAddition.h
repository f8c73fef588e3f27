#pragma once
#include "arithmetic/PlancheCalcul.h"
#include "arithmetic/model/Addition.h"

namespace tv {

// The addition board: two to five whole numbers in rows of digit tiles above a
// bar, one empty cell under the bar for each digit of the sum.
class frmAddition : public PlancheCalcul {
    Q_OBJECT
public:
    explicit frmAddition(Etat& etat, QWidget* parent = nullptr);

    // Called by the recorder and by OuvrirModule; has no effect of its own.
    void AffAddition() {}

    const DispositionAddition& disposition() const { return m_disposition; }
    const OperationPosee& operation() const { return m_operation; }

    static ReglesPlanche reglesAddition();

protected:
    void poserOperation() override;
    QChar attenduResultat(int i) const override;
    bool operationResolue(int& chiffres) const override;
    int colonneRetenue(int i) const override;

private:
    void disposer();

    OperationPosee m_operation;
    DispositionAddition m_disposition;
    QString m_refus; // why the operation cannot be posed, empty when it can
    // The carry cells are shown: the parameter for a new operation, the posed
    // record's word (Valeur 1) on replay.
    bool m_casesRetenues = false;
};

} // namespace tv
