#pragma once
// The registry window of a record stored as a group of numbered rows (a work
// centre, a work cycle, a bill of materials): the key and the header fields
// through the registry base, the rows as fixed-width lines of an entry list.
// Loading reads the header and every row of the group, past a gap too, and
// stamps each row, all in one transaction; saving compares the group as
// stored with what the window loaded and replaces it whole in one
// transaction (GruppoRighe);
// previous and next step over whole groups. A stored number too long for
// its column of the line (a value its field holds) leaves the column blank:
// the record loads all the same, the user is told which record and field.
// A number the user left as the load showed it goes back as stored, however
// it was shown (fewer decimals, a blank column): a line left as loaded
// writes its row's numbers as stored (FunzioniComuni::RigaMemorizzata), a
// header field its number as stored while it shows it
// (FunzioniComuni::ScriviNumero); a line or field the user changed writes
// what it shows.
#include "FinestraRegistro.h"
#include "GruppoRighe.h"
#include "RigaInInserimento.h"
#include <QHash>
#include <QVariantMap>
#include <QVector>
#include <optional>

class QListWidget;

namespace bom {

// The step of a registry window over a table of groups: row by row until
// the code is no longer `codice`, so previous and next land on the
// neighbouring group; nothing at either end.
std::optional<registries::Chiave> PassaGruppo(registries::RecordRegistro &record, registries::RecordRegistro::Passo passo,
                                              const QString &codice);

// The line of a stored row; the fields whose values it cannot show, each a
// column left blank; the numbers of the row it shows, as stored, by field (a
// save of the line unchanged writes them back).
struct LineaRecord {
    QString linea;
    QStringList nonMostrati;
    QVariantMap memorizzati;
};

class FinestraGruppo : public registries::FinestraRegistro {
public:
    // Unsaved changes: the record's, or a row typed in the entry fields and
    // not yet in the list (the save's checks put it there first, as Ins, or
    // Var for a line brought back, would).
    bool Modificato() const override { return modificato_ || rigaInInserimento_.InSospeso(); }
    bool Salva_Record() override;
    void Localizza_Record() override;
    // The list's lines, in order.
    QStringList Righe() const;

    QPushButton *cmdIns = nullptr, *cmdVar = nullptr, *cmdCanc = nullptr;

    // The row commands: insert (before the selected line, or at the end),
    // change the selected line, delete it, and the double click that brings a
    // line back into the entry fields. Nothing selected beeps.
    virtual void cmdIns_Click();
    virtual void cmdVar_Click();
    virtual void cmdCanc_Click();
    virtual void lista_DblClick();

protected:
    // The list `lista` under its heading `intestazione`, with the row
    // buttons cmdIns, cmdVar and cmdCanc, below the fields.
    FinestraGruppo(registries::DefinizioneRegistro definizione, Gruppo gruppo, const QString &lista,
                   const QString &intestazione, const char *messaggioListaVuota);


    // The line of a stored row (`i` 0 for the header), its numbers passed
    // through numeroMostrabile.
    virtual LineaRecord lineaDaRecord(dao::Recordset &rs, int i) = 0;
    // `testo`, the text of the number of field `campo` for a column of
    // `larghezza` characters: left as it is when it fits
    // (FunzioniComuni::NumeroEntro), else emptied and the field noted among
    // the values `l` cannot show. The field's stored value, when it is one of
    // the group's row `riga` (none: read elsewhere), goes among the numbers
    // `l` keeps as stored.
    static void numeroMostrabile(QString &testo, int larghezza, LineaRecord &l, const QString &campo, dao::Recordset *riga);
    // A row's fields from its line; `i` 0 for the header.
    virtual void recordDaLinea(dao::Recordset &rs, const QString &linea, int i) = 0;
    // The entry fields of a line: their checks (the user told; `salvo` the
    // line left out of any comparison, -1 on insert), the line they make, the
    // line shown in them, emptied, and the field the focus returns to.
    virtual bool verificaLinea(int salvo)
    {
        Q_UNUSED(salvo);
        return true;
    }
    // The save's own check of a line typed or changed since the load, made
    // in the write's transaction: true refuses the save, nothing written,
    // and mostraRifiuto then tells the user about line `riga`.
    virtual bool lineaRifiutata(const QString &linea)
    {
        Q_UNUSED(linea);
        return false;
    }
    virtual void mostraRifiuto(int riga) { Q_UNUSED(riga); }
    // None when a number does not fit its column.
    virtual std::optional<QString> lineaDigitata() const { return QString(); }
    // The entry fields a row is typed in (the first, primoCampoRiga, its
    // code: empty, no row is typed).
    virtual QList<QWidget *> campiRiga() const { return {}; }
    virtual void mostraLinea(const QString &linea) { Q_UNUSED(linea); }
    virtual void Azzera_campi_inserimento() {}
    virtual QWidget *primoCampoRiga() const { return nullptr; }
    // The header fields go on every row, not only the first.
    virtual bool testataSuOgniRiga() const { return false; }
    // Where the focus goes when the list is empty at the check.
    virtual QWidget *campoListaVuota() const { return PrimoDato(); }
    // The code as stored.
    QString Codice() const { return ChiaveDigitata().value(0).toString(); }

    void leggiRecord(dao::Recordset &rs) override;
    // Every load and every clearing: no row, no header figure as stored,
    // nothing typed in the entry fields left from the record before.
    void svuotaStatoRecord() override;
    bool verificheProprie() override;
    std::optional<registries::Chiave> passa(registries::RecordRegistro::Passo passo) override;
    void Form_Load() override;

    // Places a new line: appended with no line or the last line selected,
    // else before the selected line; the new line is selected.
    void inserisciLinea(const QString &linea);

    // The selected line, -1 for none.
    int rigaSelezionata() const;
    // The list filled with every stored row of the code.
    void caricaRighe();

    QListWidget *lista_ = nullptr;
    std::unique_ptr<GruppoRighe> gruppo_;
    // What is typed in the entry fields (emptied by every row command, filled by the double click).
    FunzioniComuni::RigaInInserimento rigaInInserimento_;

private:
    Gruppo definizioneGruppo_;
    QString messaggioListaVuota_;
    // The stored rows of the last load whose values their lines cannot
    // show: the row's key and the fields, told once the load is over.
    QStringList nonMostrati_;
    // The header's numbers as the load read them or the last save wrote
    // them, by field; none for a new group.
    QHash<QString, vb::Variant> testataMemorizzata_;
};

} // namespace bom
