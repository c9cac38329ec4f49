#pragma once
// Warehouse causals without a window: the seventeen operation fields and the
// rule that lets only compatible ones be combined, the effect on the stock on
// hand, the transport-document kind, and the printed list of all causals.
#include "dao.h"
#include <QString>
#include <QStringList>
#include <array>
#include <bitset>

namespace warehouse {

// The operation fields in the order of the rule (and of "Causali di Magazzino").
enum Operazione {
    QCI, VGI, QC, QAC, VC, QS, QAS, VS, QFS, VFS, QI, VI, QO, VO, DUA, UCA, DUV, kOperazioni
};
struct CampoOperazione {
    const char *sigla;       // "QCI"
    const char *campo;       // "Qta Giacenza Iniziale"
    const char *controllo;   // "txtGiacenzaIniziale"
    const char *suggerimento;   // what it is: SuggerimentoOperazione adds what it takes
    bool data;               // a date or cost: only blank, "=" and "0"
};
const std::array<CampoOperazione, kOperazioni> &CampiOperazione();

using CodiciOperazione = std::array<QString, kOperazioni>;
using Operazioni = std::bitset<kOperazioni>;

// The combination rule: the first filled group (trimmed text not empty), in
// the order initial stock, QC, QAC, VC, QS, QAS, VS, fiscal loads, ordered,
// committed, last purchase, DUV, decides which fields are disabled. `nessuno`
// is true when no field is filled: then all seventeen are enabled again.
//
// An initial-stock causal (the opening movements of a year-end closing) may
// also zero ("0") the quantities and values of loads and unloads, as the
// closing needs it to: with the initial stock filled, or while the only
// fields filled are zeros among those six, the initial stock and those six
// stay enabled (the six take only "0", CodiceAmmesso) and the nine others are
// disabled, so that the opening can be typed in either order, its zeros
// first or its initial stock first. The fields an opening needs are enabled
// again (`abilitati`) when a field made it one; the rule leaves every other
// field not disabled as it stands.
struct Combinazione {
    bool nessuno = true;
    Operazioni disabilitati;
    Operazioni abilitati;
};
Combinazione RegolaCombinazione(const CodiciOperazione &codici);

// Whether a key typed into `campo` is taken, the other fields as they stand:
// blank, "=" and "0" for the dates and the cost, also "+" and "-" for the
// rest; only blank and "0" for the quantities and values of loads and
// unloads while the initial stock is filled, or while the others of them
// filled hold only zeros and nothing else is (an opening begun by its zeros).
bool CodiceAmmesso(const CodiciOperazione &codici, Operazione campo, QChar codice);
// The hint of the field: what it moves, then the codes it takes as the other
// fields stand (CodiceAmmesso), "(SPAZIO, +, -, =, 0)", "(SPAZIO, =, 0)" or,
// for loads and unloads in an opening, "(SPAZIO, 0)".
QString SuggerimentoOperazione(const CodiciOperazione &codici, Operazione campo);

// " + Incremento", " - Decremento" or empty, from the codes of initial stock,
// loads, other loads, unloads and other unloads.
QString TestoEsistenza(const QString &qci, const QString &qc, const QString &qac, const QString &qs, const QString &qas);

// "Tipo ddt": 0 not a transport document, 1 to be invoiced, 2 not to be invoiced.
int TipoDdtSuccessivo(int valore);
QString DidascaliaTipoDdt(int valore);

// The lines of one causal in the printed list, from its record: the opening
// separator, seven lines of three columns, the separator, "Esistenza ", the
// code heading and the code line.
QStringList BloccoCausale(const dao::Recordset &rs);

enum class EsitoStampaCausali { Stampata, Annullata, TabellaVuota, Errore };
// " CAUSALI DI MAGAZZINO ": the destination asked, every causal in code
// order, the legend and the owner's footer at each page change. Messages
// titled `titolo`.
EsitoStampaCausali StampaCausali(const QString &titolo);

} // namespace warehouse
