#pragma once
#include "arithmetic/PlancheCalcul.h"
#include "arithmetic/model/Multiplication.h"

namespace tv {

// The multiplication board: two factors, a bar, one intermediate line (partial
// product) for each digit of the second factor shifted one column left per line,
// a second bar and the result. The pupil fills the intermediate lines and the
// result; the operation is solved when both are right.
class frmMulti : public PlancheCalcul {
    Q_OBJECT
public:
    explicit frmMulti(Etat& etat, QWidget* parent = nullptr);

    // Called by the recorder and by OuvrirModule; has no effect of its own.
    void AffMultiplication() {}

    const DispositionMulti& disposition() const { return m_disposition; }
    const OperationMulti& operation() const { return m_operation; }
    int L() const { return m_operation.L; }
    int NbChiffreInter = 0;
    // The digit placed in each intermediate cell, "-" when none.
    std::array<QString, 31> ReponseInter;

    static ReglesPlanche reglesMultiplication();

protected:
    void poserOperation() override;
    QChar attenduResultat(int i) const override;
    bool operationResolue(int& chiffres) const override;
    std::optional<double> rangDepot(const QString& famille) const override;
    QList<double> operandesEnregistres() const override;
    void reponsePlacee(const QString& famille, int i, const QString& texte) override;
    int colonneRetenue(int i) const override;

private:
    void disposer();

    OperationMulti m_operation;
    DispositionMulti m_disposition;
    QString m_refus; // why the operation cannot be posed, empty when it can
    // The carry cells are shown: the parameter for a new operation, the posed
    // record's word (Valeur 1) on replay.
    bool m_casesRetenues = false;
};

} // namespace tv
