#pragma once
// Work cycles: the cycle's header (description, additional description,
// dates, fixed cost, economic batch) on row 0 and its steps (a centre's
// processing type and a quantity) as lines of lstLavorazione; stored as the
// rows 0, 1, 2 ... of "Schede di Lavorazione". A step keeps no cost: it is
// read from the centre's line each time.
#include "FinestraGruppo.h"
#include "RigheLista.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class BoxNumerico;

class frmSchedeLavorazione : public bom::FinestraGruppo {
public:
    frmSchedeLavorazione();

    QLineEdit *txtCodLavorazione, *txtDesLavorazione, *txtDataCreazione, *txtDataInizioValidità, *txtDataFineValidità;
    QPlainTextEdit *txtDescrizioneAggiuntiva;
    BoxNumerico *txtCostoFisso, *txtLottoEconomico, *txtQuantitàLavorazione;
    QLineEdit *txtCodCentro, *txtDesCentro, *txtUnitaMisura, *txtIDLavorazione, *txtCostoLavorazione;

    void txtCodCentro_LostFocus();
    void txtIDLavorazione_LostFocus();

protected:
    bom::LineaRecord lineaDaRecord(dao::Recordset &rs, int i) override;
    void recordDaLinea(dao::Recordset &rs, const QString &linea, int i) override;
    void Form_Load() override;
    void modalitaChiave() override;

    // A centre and a processing ID (any step may repeat another).
    bool verificaLinea(int salvo) override;
    std::optional<QString> lineaDigitata() const override;
    void mostraLinea(const QString &linea) override;
    void Azzera_campi_inserimento() override;
    QWidget *primoCampoRiga() const override;
    QList<QWidget *> campiRiga() const override;
};
