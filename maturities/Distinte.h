#pragma once
// Presentation lists ("distinte") without their windows: the planning line
// of one list (138 characters, read back by the same columns), the residues
// of the bills still free to be listed, the base of the queue's list
// numbers, and which customer bills may still go out at all (the lists and
// the print of direct remittances choose by it).
#include "FunzioniComuniScadenze.h"
#include "currency.h"
#include <QString>
#include <QDate>
#include <QList>
#include <QStringList>
#include <QVector>
#include <functional>

namespace Scadenze {

// One planned list as the planning window's fields hold it.
struct PianoDistinta {
    QString numero;                 // "00001", blank for a list not yet placed
    QString banca, agenzia, descrizione;
    QString massimo[3];             // as typed, for "RB", "TR", "AB"
    QString dataLimite[3];          // "dd/mm/yyyy" or "__/__/____"
    int presentazione = 2;          // 0 "Sconto", 1 "Incasso", 2 "S.B.F."
};
// The three kinds of bill of a list, in their order.
inline const char *const kTipiEffetto[3] = {"RB", "TR", "AB"};

// The planning line, 138 characters, and back. Each maximum amount stands in
// its 14 columns, without the points between its thousands when longer
// (FunzioniComuni::NumeroEntro); one longer still would be read back as
// another amount: the window refuses it first (MassimoAmmesso), and the line
// leaves its columns blank.
QString RigaPiano(const PianoDistinta &p);
PianoDistinta LeggiRigaPiano(const QString &riga);
// Whether a maximum amount as typed fits its columns of the planning line.
bool MassimoAmmesso(const QString &massimo);
// The lines numbered 00001, 00002, ... in their order.
QStringList RinumeraPiano(const QStringList &righe);

// For each kind, the customer bills still free to be listed (in the
// account currency) less the maxima of the planned lines, never below 0.
struct ResiduiDistinta {
    vb::Currency residuo[3];
};
ResiduiDistinta CalcolaResidui(const QStringList &righe);

// The base of the queue's list numbers: the highest "Numero Distinta" still
// queued in "Effetti da emettere", 0 when the queue is empty.
long BaseNumeroDistinta();

// --- Choosing the bills of a list

// One bill offered to a list: its line of 88 characters (the number whole
// when it is wider than its five columns) and what the line shows.
struct EffettoSelezionabile {
    long numero = 0;
    vb::Currency importoConto;      // in the account currency, as the line shows it
    QString riga;
};
// A bill whose whole amount is collected (paid by hand, or closed as
// unpaid by the ledger's "Insoluta"): nothing of it is left to present.
bool PagataPerIntero(const FunzioniComuni::Scadenza &s);
// A customer's bill that may still go out, to the bank through a list or to
// the customer as a printed direct remittance: not suspended, not cancelled
// by a unification, not paid in full. The same rule as the condition of a
// statement on "Scadenziario" (Null flags and amounts as the record reads
// them), for the readers that count or choose in the statement.
bool DaInviare(const FunzioniComuni::Scadenza &s);
QString CondizioneDaInviare();
// The customer bills of that kind free to be listed (DaInviare, not in a
// list), due by `limite` (a null date: no bound), not already chosen; by
// kind and due date. A bill of 0 or less (as the bank file would carry it)
// is left out, into `esclusi` when given, with its line.
QVector<EffettoSelezionabile> EffettiSelezionabili(const QString &tipo, const QDate &limite,
                                                    const QList<long> &giaScelti,
                                                    QVector<EffettoSelezionabile> *esclusi = nullptr);
// The message that names the bills left out of a list for their amount.
QString AvvisoEffettiEsclusi(const QVector<EffettoSelezionabile> &esclusi);

// One bill chosen into a list, with its exact number.
struct EffettoScelto {
    long numero = 0;
    QString banca, agenzia;         // of the list
    int posizione = 0;              // of the list in the planning window, from 1
    QString tipo;                   // "RB", "TR", "AB"
    QString presentazione;          // "2 - S.B.F.", padded to 15
};
// The 37-character entry (the number whole when wider than five).
QString VoceScelta(const EffettoScelto &e);
// "SC", "IN" or "SB" for a presentation text.
QString SiglaPresentazione(const QString &presentazione);

// The definitive confirmation, in one transaction: each maturity read
// again and refused when gone, already listed, no longer to send (a
// supplier's, suspended, cancelled by a unification, paid in full: DaInviare)
// or of an amount of 0 or less; the lists'
// sequence numbers and the queue's base taken inside. A refusal or an error
// reaches the caller with nothing written.
struct RifiutoConferma {
    long numero;
};
// For the tests: called after each maturity is written.
inline std::function<void()> DopoOgniEffettoConfermato;
void ConfermaDistinte(const QVector<EffettoScelto> &scelti, const QDate &dataPresentazione,
                      const QDate &oggi = QDate::currentDate());

} // namespace Scadenze
