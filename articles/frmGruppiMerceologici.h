#pragma once
// The merchandise groups and their sub-groups, in one table: a group is the
// record (group, empty sub-group), always sought as (group, " "), which the
// engine's comparison of text makes the same key. A sub-group is added only
// under a saved group; a group with sub-groups cannot be deleted. The print
// opens each group with an empty line and its own line in bold.
#include "FinestraRecord.h"
#include "Listato.h"
#include "RecordRegistro.h"
#include "Riferimenti.h"
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

class frmGruppiMerceologici : public FinestraRecord {
public:
    frmGruppiMerceologici();

    bool Verifica_campi_obbligatori() override;
    bool Salva_Record() override;
    void Localizza_Gruppo();
    void Localizza_Sottogruppo();
    void SetCampiGruppo();
    void Azzera_Campi();

    void cmdNuovo_Click();
    void cmdCancella_Click();
    void cmdRipristina_Click();
    void cmdStampa_Click();
    static registries::Listato ListatoGruppi(const QString &caption);

    QLineEdit *txtCodiceGruppo, *txtDescrizioneGruppo, *txtCodiceSottogruppo, *txtDescrizioneSottogruppo, *txtNote1, *txtNote2;
    QLabel *lblCod, *lblSottogruppo;
    QPushButton *cmdRipristina, *cmdNuovo, *cmdCancella, *cmdStampa;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    bool chiediAllaChiusura() const override;

private:
    void txtCodiceGruppo_GotFocus();
    void txtDescrizioneGruppo_GotFocus();
    void txtCodiceSottogruppo_GotFocus();
    void txtDescrizioneSottogruppo_GotFocus();
    QString gruppo() const;
    QString sottogruppo() const;
    void tornaAlGruppo(bool seleziona);
    // A group with sub-groups may not be deleted (only reads, tells nothing).
    registries::Impedimento impedimentoCancellazione(const QString &gruppo, const QString &sottogruppo);

    std::unique_ptr<registries::RecordRegistro> servizio_;
    QString sottogruppoDaLista_;
};
