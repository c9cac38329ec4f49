#pragma once
// The agents' commissions: one header per agent and document ("Provvigioni
// Testate") and its lines ("Provvigioni Righe") numbered 0, 1, 2 ...; a
// reader takes every line in number order, past a gap in the numbers too,
// and whatever number the first one has (a statement or an older file may
// leave a line below 0).
// Credit notes ("Tipo documento" "N") are stored with positive amounts.
//
// The documents (the first print of an invoice), the commission editor and
// the statement reach the records only through the services below. A
// document's commission is found by "Key Dati"; an empty series is sought as
// one blank and stored trimmed (an empty text), and series compare without
// trailing blanks.
#include "currency.h"
#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace dao { class Recordset; }
namespace modRete { class ScritturaMarcata; }

namespace FunzioniComuni {

class GruppoRighe;

// The parts of "Key Dati".
struct ChiaveProvvigione {
    QString CodiceAgente;             // six digits
    QString TipoDocumento;            // "F" invoice, "N" credit note
    long NumeroDoc = 0;
    QString SerieDoc;
    QDate DataDocumento;
    bool operator==(const ChiaveProvvigione &) const = default;
};

struct TestataProvvigione {
    long NumeroProvvigione = 0;
    ChiaveProvvigione Chiave;
    QString CodiceCliente;
    vb::Currency TotaleDocumento, TotaleImponibile, TotaleProvvigione;
    bool operator==(const TestataProvvigione &) const = default;
};

struct RigaProvvigione {
    QDate DataScadenza;               // not valid: Null
    vb::Currency Imponibile;          // "imponibile"
    vb::Currency Provvigione;
    QString TipoPagamento;            // "Tipo di Pagamento"
    long NumeroEffetto = 0;           // the maturity's "Numero progressivo", 0 for none
    bool Maturata = false;
    bool MaturataNulla = false;       // "Maturata" stored Null (the statement counts it as yes)
    bool Stampata = false;            // settled by a definitive statement
    QString Descrizione;
    bool operator==(const RigaProvvigione &) const = default;
};

// The letter of a document type: "F" for the three invoices, "N" for
// "NOTA CREDITO", empty for any other.
QString TipoDocumentoProvvigione(const QString &tipoDocumento);

// The first header under the key, if there is one.
std::optional<TestataProvvigione> CercaProvvigione(const ChiaveProvvigione &chiave);
// The header of that number.
std::optional<TestataProvvigione> TestataDiNumero(long numeroProvvigione);
TestataProvvigione LeggiTestataProvvigione(const dao::Recordset &rs);

// Every stored line of the number in the order of their numbers, a gap in
// the numbers included, at most `massimo` (none: all of them). A Null flag
// reads as No, a Null number as 0.
QVector<RigaProvvigione> RigheProvvigione(long numeroProvvigione, int massimo = -1);
// The same through a group of rows already open on "Provvigioni Righe"
// (GruppoProvvigioni), for a reader of many commissions; `numeri`, when
// given, receives each line's stored "Numero Riga".
QVector<RigaProvvigione> RigheProvvigione(GruppoRighe &righe, long numeroProvvigione, int massimo = -1,
                                          QVector<int> *numeri = nullptr);
RigaProvvigione LeggiRigaProvvigione(const dao::Recordset &rs);
void ScriviRigaProvvigione(dao::Recordset &rs, const RigaProvvigione &riga);

// The record stamp of the header of that number: the window's handle and
// the station, written.
void MarcaProvvigione(long numeroProvvigione, long hwnd);

// What the editor loaded of a stored commission: the header, and the lines
// it read with the "Numero Riga" each is stored under.
struct ProvvigioneCaricata {
    TestataProvvigione testata;
    QVector<int> numeri;
    QVector<RigaProvvigione> righe;
};
// The editor's load, in one transaction: the first header under the key,
// stamped with `hwnd`, and its lines in number order (at most `massimo`;
// none: all of them). Nothing when the key has no header.
std::optional<ProvvigioneCaricata> CaricaProvvigione(const ChiaveProvvigione &chiave, long hwnd, int massimo = -1);

// The editor's save, in one transaction (a level of the caller's): the
// header stored under the key (the first one found; none: a new header,
// its number taken now, the one shown may have been taken meanwhile) gets
// the fields of `testata` and, when `hwnd` is not 0, the stamp; its lines
// become `righe`, numbered from 0, followed by the stored lines the editor
// did not load (`caricata`, when it is that header: the numbers it read;
// else every stored line), in the order of their numbers, so nothing is
// dropped and the numbers have no gap. Once another editor's save numbered
// the lines anew, a line read is found by its fields, and a stored line
// within the numbers read that is none of them is written over: no line is
// stored twice. `origini` gives, for each of `righe`,
// the number of the stored line it was loaded from (none: typed anew): a
// line the statement settled since it was loaded is saved settled, whatever
// the editor's copy says (written back into `righe`). The number stored is
// written back into `testata`. With `marca` (the editor's stamped write,
// whose transaction this one is a level of), a stored header that another
// window or station stamped, a line loaded that is no longer stored as it
// was read, or the header loaded (`caricata`) no longer stored under the
// key, stops the save before it writes: false (the editor's write then
// asks). An agent or customer the header as stored did not name, no longer
// on file, throws CodiceNonInArchivio (RiferimentiCodici.h). Errors roll
// back and reach the caller.
bool SalvaProvvigione(TestataProvvigione &testata, QVector<RigaProvvigione> &righe, const QVector<std::optional<int>> &origini,
                      const ProvvigioneCaricata *caricata, long hwnd, modRete::ScritturaMarcata *marca = nullptr);

// Every header under the key with its lines, in one transaction; how many
// headers there were.
int CancellaProvvigione(const ChiaveProvvigione &chiave);

// What an invoice's first print writes for one agent: the document's header
// (found by the key, else added with the next number and the three totals)
// and `riga` appended after its highest line. In one transaction of the
// caller's (a level of it); errors reach the caller. The header's number.
long AggiungiRigaProvvigione(const TestataProvvigione &testata, const RigaProvvigione &riga);

} // namespace FunzioniComuni
