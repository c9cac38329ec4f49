#pragma once
// The bill-of-materials registry: the bill of an article with its header
// (dates, additional description, work cycle, fixed cost, global mark-up) on
// row 1 and its component rows as 76-character lines of lstDiba; stored as
// the rows 1, 2, 3 ... of "Distinte basi", the whole bill replaced by a save.
#include "CampiComponente.h"
#include "FinestraGruppo.h"
#include "TestataDistinta.h"
#include <memory>

class QLineEdit;
class BoxNumerico;

class frmDistinteBasi : public bom::FinestraGruppo, public bom::TestataDistinta {
public:
    frmDistinteBasi();
    ~frmDistinteBasi() override;

    std::unique_ptr<bom::CampiComponente> componente;

    void Init_Combo();
    void cmdIns_Click() override;
    void cmdVar_Click() override;
    void cmdCanc_Click() override;
    void lista_DblClick() override;

protected:
    bom::LineaRecord lineaDaRecord(dao::Recordset &rs, int i) override;
    void recordDaLinea(dao::Recordset &rs, const QString &linea, int i) override;
    // A row whose component would make a loop through the bill (FormaCiclo).
    bool lineaRifiutata(const QString &linea) override;
    void mostraRifiuto(int riga) override;
    QWidget *campoListaVuota() const override;
    std::optional<QString> lineaDigitata() const override;
    QList<QWidget *> campiRiga() const override;
    void Azzera_campi_inserimento() override;
    QWidget *primoCampoRiga() const override;
    bool verificaChiave() override;
    void dopoCaricamento() override;
    registries::Impedimento cancellaRecord(const registries::Chiave &chiave) override;
    void Form_Load() override;
    void modalitaChiave() override;

private:
    QPushButton *pulsanteDuplica();
    void dopoRiga();
};
