#pragma once
// The header of a bill of materials (row 1) as the registry and the tree
// editor both show it: the code and its article's description, the creation
// date (the gate, today proposed), validity, additional description, work
// cycle (F4 the cycles, F5 their window, checked when left), fixed cost and
// global mark-up; the duplicate button, the delete of the whole bill in one
// transaction. A window that shows a bill derives from it beside its
// registry base.
#include "Campo.h"
#include "FinestraRegistro.h"

class QLineEdit;
class QPushButton;
class BoxNumerico;

namespace bom {

class TestataDistinta {
public:
    QLineEdit *txtCodiceDistinta, *txtDescrizioneDistinta, *txtDataCreazione, *txtDataInizioValidità, *txtDataFineValidità,
        *txtDescrizioneAggiuntiva, *txtCodiceSchedaLav, *txtDescrizioneSchedaLav, *txtPercRicaricoGlobale;
    BoxNumerico *txtCostoFisso;
    QPushButton *cmdDuplicaDistinta = nullptr;

    // The duplication dialog, then the copy loaded as a typed code is.
    void cmdDuplicaDistinta_Click();

protected:
    // The header's rows of a field table: `etichettaData` labels the
    // creation date, `obbligatorio` is the message of an empty code.
    static QVector<FunzioniComuni::Campo> CampiTestata(const char *etichettaData, const char *obbligatorio);

    // Finds the header's controls in `finestra` and wires them.
    // `cmdDuplicaDistinta` is the window's button.
    TestataDistinta(registries::FinestraRegistro &finestra, QPushButton *duplica);
    // The gate, receiving a loaded bill, proposes today as its creation
    // date. The duplicate button is the window's mode's: enabled in key
    // entry (modalitaChiave), disabled by the load of a bill.
    void impostaPorta();
    // The whole bill deleted in one transaction; on a failure the user is
    // told and the bill stays as it was (false).
    registries::Impedimento cancellaDistinta(registries::RecordRegistro &servizio, const registries::Chiave &chiave);

private:
    registries::FinestraRegistro &f_;
};

} // namespace bom
