#pragma once
// Codes one archive names of another: a document names its customer, its
// payment, its agent; a movement row its article and its VAT code. One table
// lists, for each code table, the archives and fields that refer to its key.
// It serves both ways:
// - a registry's delete asks it which archives still name a code
//   (registries/Riferimenti.h);
// - the save of a document, a movement, a maturity or a commission asks it,
//   for the archive it writes, which registry each field names, and seeks
//   there, inside its own transaction, every code new to the record
//   (CodiciNominati): what a delete removed is never named again by a save
//   that read the code before.
#include "dao.h"
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>
#include <vector>

namespace FunzioniComuni {

struct Riferimento {
    QString tabellaCodici = {};     // the code table ("Codici Iva")
    QString archivio = {};          // the table that names its codes ("Movimenti Magazzino")
    // Its fields, one for each part of the key, in the key's order (after
    // `primaParte` when there is one). A blank key part after the first is
    // the record every code of the leading parts hangs from (a bank's row,
    // a zone's): the archive names it with any value of that field.
    QStringList campi = {};
    // Only the archive's rows whose field `campoTipo` holds one of `tipi`
    // name the code (an empty text stands for an empty or Null field too);
    // every row when there is no such field.
    QString campoTipo = {};
    QStringList tipi = {};
    // The reference holds only for codes whose first key part (a record
    // type) is this one, which the archive's field does not hold.
    QString primaParte = {};
    // VAT codes: the rows of gifts name the code "0xx" as "8xx" or "9xx".
    bool variantiOmaggio = false;
    // The first part of the key is a counterparty kind: a customer ("C") is
    // also named by an empty kind.
    bool tipoCliFor = false;
    // The leading parts of the key are a record of their own, whose last
    // part is blank (a bank's row, a zone's): a field of the last part left
    // empty names that record.
    bool rigaDiTesta = false;
    // Values of the field that name no record of the table: the special
    // article codes ("-D" a descriptive row, "-M" an article kept out of the
    // warehouse, "-F" a lump sum), which posting files itself.
    QStringList nonCodici = {};
};

const QVector<Riferimento> &Riferimenti();

// A save would write a code new to its record that its registry no longer
// holds: `campo` is the archive's field that names it. Thrown inside the
// save's transaction, which it rolls back; the save's caller tells the
// message its window gives for an unknown code in that field.
struct CodiceNonInArchivio {
    QString campo;
    QString codice = {};   // the code not on file
    int riga = -1;         // the row of a document or movement that names it (from 0); -1 for its header
};
// What a refusal for a row's code adds to the message of its field: the row
// and the code ("Rigo 3: VT0435TC"), after a line break; nothing for a
// header's code.
QString RigoDelCodice(const CodiceNonInArchivio &c);

// The codes the records of one archive name, as one save writes them. Only
// the references whose code field (the last of their fields) is among
// `campi` are followed: those whose window checks them on leaving. A code is
// new to the record when the record as stored (Memorizzato, every row of a
// document or movement) did not name it; a new one is sought in its registry
// with a Seek on its primary key (each registry opened once, each code
// sought once), and one not there stops the save (Verifica). A code that is
// empty or all zeros names nothing. Made for one run of a save, in its
// transaction: what it found holds for that transaction only.
class CodiciNominati {
public:
    CodiciNominati(const QString &archivio, const QStringList &campi);
    ~CodiciNominati();
    CodiciNominati(const CodiciNominati &) = delete;
    CodiciNominati &operator=(const CodiciNominati &) = delete;

    // The codes the record `rs` stands on names as stored: never new to the
    // record being saved. The record may be another archive's that the one
    // saved copies from (a generated invoice's transport documents, its
    // contract): a field it lacks names nothing.
    void Memorizzato(const dao::Recordset &rs);
    // The record being written (`rs` in AddNew or Edit, its fields set):
    // throws CodiceNonInArchivio for the first code new to the record that is
    // not on file. `comeLetti`: fields whose code is stored as the record
    // names it, sought in no registry.
    void Verifica(const dao::Recordset &rs, const QStringList &comeLetti = {});
    // Verifica for row `riga` (from 0) of a document or movement: a code not
    // on file is refused with the row and the code as the row holds it. With
    // `nonCodificata` the row is a terminal's reading of an article code the
    // registry did not hold: its article code is stored as read.
    void VerificaRiga(const dao::Recordset &rs, int riga, bool nonCodificata);

private:
    struct Seguito;
    struct Legame;
    // The record `rs` stands on read: in `chiavi_`, the key each reference
    // followed names (its parts apart by a separator), empty for none. With
    // `soloPresenti`, a field the recordset lacks reads empty.
    void leggi(const dao::Recordset &rs, bool soloPresenti = false);
    // The field to name for a key not on file.
    QString campoMancante(const Riferimento &r, const QStringList &chiave);
    bool esiste(const QString &tabella, const QStringList &chiave);

    std::vector<Seguito> seguiti_;
    QStringList campi_;                    // every field the references followed read
    std::vector<Legame> legami_;
    std::vector<QString> valori_;          // the record's, in the order of `campi_`
    std::vector<QString> chiavi_;          // the record's, in the order of `seguiti_`
    // For each registry, the keys the stored record names or found on file.
    std::vector<QSet<QString>> conosciuti_;
    QHash<QString, dao::Recordset> registri_;
};

} // namespace FunzioniComuni
