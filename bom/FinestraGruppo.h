#pragma once
// The registry window of a record stored as a group of numbered rows (a work
// centre, a work cycle, a bill of materials): the key and the header fields
// through the registry base, the rows as fixed-width lines of an entry list.
// Loading reads the group up to its first missing number and stamps each
// row; saving replaces the whole group in one transaction (GruppoRighe);
// previous and next step over whole groups.
#include "FinestraRegistro.h"
#include "GruppoRighe.h"

class QListWidget;

namespace bom {

// The step of a registry window over a table of groups: row by row until
// the code is no longer `codice`, so previous and next land on the
// neighbouring group; nothing at either end.
std::optional<registries::Chiave> PassaGruppo(registries::RecordRegistro &record, registries::RecordRegistro::Passo passo,
                                              const QString &codice);

class FinestraGruppo : public registries::FinestraRegistro {
public:
    bool Salva_Record() override;
    // The list's lines, in order.
    QStringList Righe() const;

    QPushButton *cmdIns = nullptr, *cmdVar = nullptr, *cmdCanc = nullptr;

protected:
    // The list `lista` under its heading `intestazione`, with the row
    // buttons cmdIns, cmdVar and cmdCanc, below the fields.
    FinestraGruppo(registries::DefinizioneRegistro definizione, Gruppo gruppo, const QString &lista,
                   const QString &intestazione, const char *messaggioListaVuota);

    virtual void cmdIns_Click() = 0;
    virtual void cmdVar_Click() = 0;
    virtual void cmdCanc_Click() = 0;
    virtual void lista_DblClick() = 0;

    // The line of a stored row (`i` 0 for the header).
    virtual QString lineaDaRecord(dao::Recordset &rs, int i) = 0;
    // A row's fields from its line; `i` 0 for the header.
    virtual void recordDaLinea(dao::Recordset &rs, const QString &linea, int i) = 0;
    // The header fields go on every row, not only the first.
    virtual bool testataSuOgniRiga() const { return false; }
    // Where the focus goes when the list is empty at the check.
    virtual QWidget *campoListaVuota() const { return PrimoDato(); }
    // The code as stored.
    QString Codice() const { return ChiaveDigitata().value(0).toString(); }

    void leggiRecord(dao::Recordset &rs) override;
    void nuovoRecord() override;
    bool verificheProprie() override;
    std::optional<registries::Chiave> passa(registries::RecordRegistro::Passo passo) override;
    void Form_Load() override;

    // Places a new line: appended with no line or the last line selected,
    // else before the selected line; the new line is selected.
    void inserisciLinea(const QString &linea);

    // The selected line, -1 for none.
    int rigaSelezionata() const;

    QListWidget *lista_ = nullptr;
    std::unique_ptr<GruppoRighe> gruppo_;

private:
    Gruppo definizioneGruppo_;
    QString messaggioListaVuota_;
};

} // namespace bom
