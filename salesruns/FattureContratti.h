#pragma once
// The selection of contract invoicing: which instalments of the periodic
// contracts fall due in a period, one invoice number per customer, one plan
// line per instalment. Reads the archive only.
#include "PianiGenerazione.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace FattureContratti {

// One instalment due.
struct Rata {
    QString CodiceContratto;
    QString CodiceCliente;
    QDate DataContratto;
    QDate DataScadenzaContratto;   // this instalment's due date
    long NumeroFattura = 0;
    QString SerieFattura;          // not used: the series is the dialog's
};

// The next due date after `data` for a periodicity ("Scadenza contratto"
// 0 weekly .. 7 yearly): calendar steps, a day missing in the target month
// becoming its last. Invalid for a periodicity outside 0-7.
QDate PassoSuccessivo(const QDate &data, int periodicita);
// The due dates of a contract within [da, a], walked from its activation:
// "Tipo rate" 0 (in advance) from the activation date, 1 (in arrears) from the
// day before it, one step at a time. Empty for a periodicity outside 0-7 or
// another "Tipo rate".
QVector<QDate> Scadenze(const QDate &attivazione, int tipoRate, int periodicita, const QDate &da, const QDate &a);

struct Selezione {
    long daCliente = 0, aCliente = 999999;
    QString daContratto = QStringLiteral("0000000000");   // compared by character code
    QString aContratto = QStringLiteral("ZZZZZZZZZZ");
    QDate daData, aData;                                    // the period
    bool soloNonFatturati = true;                           // skip those last invoiced within the period
    long numero = 1;                                        // first invoice number proposed
    QString serie = QStringLiteral(" ");
};

struct Risultato {
    bool archivioVuoto = false;
    bool numeroTroppoGrande = false;   // a number would need more than six digits: no instalment given
    QVector<Rata> rate;                // in customer order, numbered
    int fatture = 0;
    long primoNumero = 0;
    // Contracts left out for a periodicity outside 0-7 or a "Tipo rate" other
    // than 0 and 1: "code (customer)".
    QStringList scartati;
};

Risultato Pianifica(const Selezione &s, const std::function<void(const QString &)> &avanzamento = {});

// The plan lines of the instalments, in order.
struct DatiPiano {
    QString serie, data, causale, descrizioneCausale, pagamento, dataRiferimento;
};
QVector<FunzioniComuni::RigaFatturaContratto> RighePiano(const QVector<Rata> &rate, const DatiPiano &dati);

} // namespace FattureContratti
