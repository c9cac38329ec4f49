#pragma once
// Work centres: a centre's description and unit of measure, and its
// processing lines (ID, description, unit cost, quantity) as lines of
// lstCentro; stored as the rows 0, 1, 2 ... of "Centri di Lavoro".
#include "FinestraGruppo.h"
#include "RigheLista.h"

class QLineEdit;
class BoxNumerico;

class frmCentriLavoro : public bom::FinestraGruppo {
public:
    frmCentriLavoro();

    QLineEdit *txtCodCentro, *txtDesCentro, *txtUnitaMisura, *txtNumCentro, *txtTipoCentro;
    BoxNumerico *txtCostoCentro, *txtProgQuantità;

    void cmdIns_Click() override;
    void cmdVar_Click() override;
    void cmdCanc_Click() override;
    void lista_DblClick() override;

protected:
    QString lineaDaRecord(dao::Recordset &rs, int i) override;
    void recordDaLinea(dao::Recordset &rs, const QString &linea, int i) override;
    bool testataSuOgniRiga() const override { return true; }
    void Form_Load() override;

private:
    // The entry checks of cmdIns and cmdVar (the ID compared with every line but `salvo`).
    bool verificaRiga(int salvo);
    bom::RigaCentro rigaDigitata() const;
    void Azzera_campi_inserimento();
};
