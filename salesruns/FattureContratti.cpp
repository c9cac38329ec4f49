/*
 * Works out which instalments of the periodic contracts fall due in a period and gives them
 * invoice numbers. Pianifica filters the contracts, gets each one's due dates from Scadenze, and
 * then numbers the instalments in a second pass, one invoice for each customer. RighePiano turns
 * the numbered instalments into plan lines. The contracts must be read by customer code, because
 * the numbering notices a new customer only by a change from the instalment before.
 */
#include "FattureContratti.h"
#include "Contesto.h"
#include "FattureDifferite.h"
#include "dao.h"
#include "modRete.h"
#include "vb.h"

using namespace Qt::Literals::StringLiterals;

namespace FattureContratti {

// Where the target month is too short, the date becomes that month's last day, and the next step
// starts from there: 31 January, 28 February, 28 March. An unknown periodicity gives an invalid
// date.
QDate PassoSuccessivo(const QDate &dataFattureContratti, int periodicita)
{
    switch (periodicita) {
    case 0: return dataFattureContratti.addDays(7);
    case 1: return dataFattureContratti.addDays(14);
    case 2: return dataFattureContratti.addMonths(1);
    case 3: return dataFattureContratti.addMonths(2);
    case 4: return dataFattureContratti.addMonths(3);
    case 5: return dataFattureContratti.addMonths(4);
    case 6: return dataFattureContratti.addMonths(6);
    case 7: return dataFattureContratti.addYears(1);
    default: return {};
    }
}

QVector<QDate> Scadenze(const QDate &attivazione, int tipoRate, int periodicita, const QDate &da, const QDate &a)
{
    QVector<QDate> scadenze;
    // The loop below ends only because each step moves the date forward, so a periodicity without
    // a step must be turned away here.
    if (periodicita < 0 || periodicita > 7 || (tipoRate != 0 && tipoRate != 1) || !attivazione.isValid())
        return scadenze;
    auto nelPeriodo = [&](const QDate &d) { return d >= da && d <= a; };
    // Rates in advance (0) fall on the first day of each period, those in arrears (1) on its last.
    // Active from 1 January 2024 and monthly, the first kind gives 1 January and 1 February; the
    // second starts at 31 December, steps before it tests, and gives 31 January and 29 February.
    QDate d = tipoRate == 0 ? attivazione : attivazione.addDays(-1);
    while (d <= a) {
        if (tipoRate == 1)
            d = PassoSuccessivo(d, periodicita);
        if (nelPeriodo(d))
            scadenze.push_back(d);
        if (tipoRate == 0)
            d = PassoSuccessivo(d, periodicita);
    }
    return scadenze;
}

namespace {

// Null or empty reads as 0, so a contract with these fields blank is taken as not cancelled,
// weekly and paid in advance.
int intero(const dao::Recordset &rs, const QString &campo)
{
    const vb::Variant v = rs.Fields(campo).Value();
    return v.isNullOrEmpty() ? 0 : int(v.toDouble());
}

// A Null date reads as day zero.
QDate dataFattureContratti(const dao::Recordset &rs, const QString &campo)
{
    const QDate d = rs.Fields(campo).Value().toDate();
    return d.isValid() ? d : QDate(1899, 12, 30);
}

} // namespace

Risultato Pianifica(const Selezione &s, const std::function<void(const QString &)> &avanzamento)
{
    Risultato r;
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"Contratti periodici"_s, dao::dbOpenTable);
    if (rs.Eof() && rs.Bof()) {
        rs.Close();
        r.archivioVuoto = true;
        return r;
    }
    rs.Index(u"Key Codice Cliente"_s);
    rs.MoveFirst();
    for (; !rs.Eof(); rs.MoveNext()) {
        if (intero(rs, u"Disdetto"_s) != 0)
            continue;
        const QString codice = rs.Fields(u"Codice contratto"_s).Value().toString();
        if (avanzamento)
            avanzamento(u"Elaborazione contratto "_s + codice);
        const QString cliente = rs.Fields(u"Codice Cliente"_s).Value().toString();
        // The customer range is compared by number, so "000045" counts as 45.
        const long numeroCliente = long(vb::Val(cliente));
        if (numeroCliente < s.daCliente || numeroCliente > s.aCliente)
            continue;
        // By character code, not by the engine's case-blind collation.
        const QString c = codice.trimmed();
        if (QString::compare(c, s.daContratto) < 0 || QString::compare(c, s.aContratto) > 0)
            continue;
        if (s.soloNonFatturati) {
            // A contract never invoiced reads as 30 December 1899, before any ordinary period, and
            // so is kept.
            const QDate ultima = dataFattureContratti(rs, u"Data ultima fatturazione"_s);
            if (ultima >= s.daData && ultima <= s.aData)
                continue;
        }
        const int periodicita = intero(rs, u"Scadenza contratto"_s);
        const int tipoRate = intero(rs, u"Tipo rate"_s);
        // Scadenze would return no dates for such a contract without a word; testing here puts it
        // in the list of discarded ones. It comes after the filters, so contracts outside the
        // selection are not listed.
        if (periodicita < 0 || periodicita > 7 || (tipoRate != 0 && tipoRate != 1)) {
            r.scartati << c + u" ("_s + cliente + u')';
            continue;
        }
        const QDate dataContratto = rs.Fields(u"Data contratto"_s).Value().toDate();
        // The number 0 is provisional: the numbering pass below replaces it.
        for (const QDate &d : Scadenze(dataFattureContratti(rs, u"Data attivazione"_s), tipoRate, periodicita, s.daData, s.aData))
            r.rate.push_back({codice, cliente, dataContratto, d, 0, QString()});
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();

    if (r.rate.isEmpty())
        return r;
    FattureDifferite::NumeriFatture numeri(s.serie);
    long numero = numeri.Libero(s.numero);
    r.primoNumero = numero;
    QString corrente = r.rate.front().CodiceCliente;
    r.fatture = 1;
    // Instalments of customers A, A, B give two invoices: both of A's share the first number, and
    // B's gets one sought from the next number on.
    for (Rata &rata : r.rate) {
        if (rata.CodiceCliente != corrente) {
            corrente = rata.CodiceCliente;
            numero = numeri.Libero(numero + 1);
            ++r.fatture;
        }
        // One number that does not fit the plan discards all the instalments, so that the caller
        // never gets a plan numbered in part.
        if (!FunzioniComuni::NumeroAdattoAlPiano(numero)) {
            r.numeroTroppoGrande = true;
            r.rate.clear();
            r.fatture = 0;
            return r;
        }
        rata.NumeroFattura = numero;
    }
    return r;
}

QVector<FunzioniComuni::RigaFatturaContratto> RighePiano(const QVector<Rata> &rate, const DatiPiano &d)
{
    QVector<FunzioniComuni::RigaFatturaContratto> righe;
    righe.reserve(rate.size());
    // One line for each instalment, so lines of the same customer repeat the invoice number. An
    // empty series is written as a blank, and a missing contract date as an empty text.
    for (const Rata &r : rate)
        righe.push_back({QString::number(r.NumeroFattura), d.serie.isEmpty() ? u" "_s : d.serie, d.data, r.CodiceContratto,
                         r.DataContratto.isValid() ? r.DataContratto.toString(u"dd/MM/yyyy"_s) : QString(), d.causale,
                         d.descrizioneCausale.left(20), r.CodiceCliente, d.pagamento, d.dataRiferimento});
    return righe;
}

} // namespace FattureContratti
