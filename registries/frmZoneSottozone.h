#pragma once
// The zones and their sub-zones of table "Zone Sottozone", both levels in
// one screen: a zone row has a blank sub-zone, each sub-zone row carries its
// zone's code and its own. A sub-zone is entered only under a stored zone;
// a zone with sub-zones is not deleted. The listing prints each zone's row
// in bold after a blank line, its sub-zones below it.
#include "FinestraRegistro.h"

class QLineEdit;

class frmZoneSottozone : public registries::FinestraRegistro {
public:
    frmZoneSottozone();

    QLineEdit *txtCodiceZona, *txtDescrizioneZona, *txtCodiceSottozona, *txtDescrizioneSottozona, *txtNote1, *txtNote2;
    QLineEdit *txtLibero[2];

    // The zone row of the zone typed: the zone's fields, the sub-zone code
    // open when the zone is stored.
    void Localizza_Zona();
    // The sub-zone row typed; a new one keeps the typed description.
    void Localizza_Sottozona();
    // With a blank sub-zone the screen edits the zone row.
    void SetCampiZona();

    void Localizza_Record() override { Localizza_Zona(); }
    registries::Chiave ChiaveDigitata() const override;
    void cmdRipristina_Click();

protected:
    void dopoAzzeramento() override;
    void scriviRecord(dao::Recordset &rs) override;
    registries::Impedimento impedimentoCancellazione(const registries::Chiave &chiave) override;
    std::optional<registries::Listato> listato() override;

private:
    bool sottozonaVuota() const;
    // The row of `chiave` loaded and stamped, its description into
    // `descrizione`: whether it was found; nothing after an error (told,
    // and the window back in key mode).
    std::optional<bool> caricaRiga(const registries::Chiave &chiave, QLineEdit *descrizione);
    void txtCodiceZona_F4();
    void txtDescrizioneSottozona_GotFocus();
    // The zone and sub-zone of the row on screen (empty: none loaded).
    QString caricata_;
};
