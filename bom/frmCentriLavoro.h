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

protected:
    bom::LineaRecord lineaDaRecord(dao::Recordset &rs, int i) override;
    void recordDaLinea(dao::Recordset &rs, const QString &linea, int i) override;
    bool testataSuOgniRiga() const override { return true; }
    void Form_Load() override;

    // An ID, not used by another line of the centre.
    bool verificaLinea(int salvo) override;
    std::optional<QString> lineaDigitata() const override;
    void mostraLinea(const QString &linea) override;
    void Azzera_campi_inserimento() override;
    QWidget *primoCampoRiga() const override;
    QList<QWidget *> campiRiga() const override;
};
