/*
 * Reads the stock movements of one article, or of all, in a single forward pass, hands each kept
 * row to the caller as display cells and adds up the totals. Each row goes through the filters,
 * then ClassiCausali turns its causal and reversal flag into a class, ValoreRigaMovimento works
 * out its value, and SaldoMovimenti adds quantity and value to the current article's balance. When
 * the article code changes, the finished balance joins the grand totals and a new one starts. The
 * rows must therefore come grouped by article and in registration order, because an opening
 * movement wipes what was counted before it.
 */
#include "MovimentiArticolo.h"

#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniMagazzino.h"
#include "FunzioniComuniTotali.h"
#include "GiacenzaEsatta.h"
#include "ModFormattazioneCampi.h"
#include "ScontiDocumento.h"
#include "dao.h"
#include "modRete.h"
#include "vb.h"
#include <QDateTime>

namespace warehouse {

using namespace Qt::Literals::StringLiterals;

double ValoreRigaMovimento(double importo, const QString &codiceIva, bool scorporo, double cambio, double sconto1, double sconto2,
                           double sconto3)
{
    double v = FunzioniComuni::ScorporoIva(importo, codiceIva, scorporo);
    // Each discount is taken from what the one before it left: 100 with 10, 5 and 0 gives 90 and
    // then 85.5, not 85.
    for (double s : {sconto1, sconto2, sconto3})
        v -= v * s / 100;
    // Rounding happens once, after the discounts and the conversion, so no intermediate rounding
    // error is carried along and totals add exactly the figures shown.
    return FunzioniComuni::ArrotondaValuta(v / (cambio == 0 ? 1 : cambio));
}

QString ClassiCausali::Classe(const QString &causale, bool storno)
{
    // The map holds the effect without the reversal, which is applied further down, so one entry
    // serves both plain and reversed rows of a causal.
    auto trovato = effetti_.constFind(causale);
    QString effetto;
    if (trovato != effetti_.constEnd()) {
        effetto = *trovato;
    } else {
        // Only an effect is kept: a causal missing from the archive is
        // reported at every row of it, as the stock service reports it.
        effetto = FunzioniComuni::EffettoGiacenza(causale, false, segnala_);
        // With reporting off an empty effect is kept as well: there is no message to repeat, so
        // one lookup is enough.
        if (!effetto.isEmpty() || !segnala_)
            effetti_.insert(causale, effetto);
    }
    if (effetto.isEmpty())
        return {};
    // The reversal does not change this class; SaldoMovimenti::Aggiungi deals with it by negating
    // the quantity and the value.
    if (effetto == u"IMPOSTA"_s)
        return u"="_s;
    // The inequality works as an exclusive or: CARICO gives "C" and its reversal "S". Whatever
    // other effect reaches this line counts as an unload, so its reversal gives "C".
    const bool carico = (effetto == u"CARICO"_s) != storno;
    return carico ? u"C"_s : u"S"_s;
}

// Opening plus loads less unloads: 10, 5 and 3 give 12.
double TotaliMovimentiArticolo::QtaSaldo() const { return FunzioniComuni::SommaQuantita({qtaIniziale, qtaCarichi}, {qtaScarichi}); }

// Joins the totals of different articles, so openings are summed here, while within one article a
// later opening replaces the earlier one.
TotaliMovimentiArticolo &TotaliMovimentiArticolo::operator+=(const TotaliMovimentiArticolo &t)
{
    qtaCarichi = FunzioniComuni::SommaQuantita({qtaCarichi, t.qtaCarichi});
    qtaScarichi = FunzioniComuni::SommaQuantita({qtaScarichi, t.qtaScarichi});
    valCarichi += t.valCarichi;
    valScarichi += t.valScarichi;
    qtaIniziale = FunzioniComuni::SommaQuantita({qtaIniziale, t.qtaIniziale});
    valIniziale += t.valIniziale;
    return *this;
}

bool SaldoMovimenti::Aggiungi(const QString &classe, bool storno, double quantita, double valore)
{
    if (classe == u"="_s) {
        // Everything counted so far is dropped before the opening is set. After loads of 8, an
        // opening of 5 leaves a balance of 5, and a further load of 2 makes it 7.
        t_ = {};
        t_.qtaIniziale = storno ? -quantita : quantita;
        t_.valIniziale = storno ? -valore : valore;
        return true;
    }
    if (classe.isEmpty())
        return false;
    if (classe == u"C"_s) {
        t_.qtaCarichi = FunzioniComuni::SommaQuantita({t_.qtaCarichi, quantita});
        t_.valCarichi += valore;
    } else {
        t_.qtaScarichi = FunzioniComuni::SommaQuantita({t_.qtaScarichi, quantita});
        t_.valScarichi += valore;
    }
    return true;
}

QString ClassiCausali::Controparte(const QString &causale)
{
    auto trovato = controparti_.constFind(causale);
    if (trovato != controparti_.constEnd())
        return *trovato;
    // An empty answer is not stored, so such a causal is looked up again at its next row.
    const QString c = FunzioniComuni::ControparteCausale(causale);
    if (!c.isEmpty())
        controparti_.insert(causale, c);
    return c;
}

bool CercaMovimentiArticolo(const SelezioneMovimentiArticolo &sel, TotaliMovimentiArticolo &totali,
                            const std::function<void(const QStringList &celle)> &riga)
{
    // Cleared before the first exit, so the caller finds zeros even when the answer is false.
    totali = {};
    dao::Database &db = FunzioniComuni::Contesto().DbAzienda;
    {
        // One row is enough to tell an empty table, which returns false, from filters that keep
        // nothing, which return true with zero totals.
        dao::Recordset uno = db.OpenRecordset(u"SELECT TOP 1 [Numero Movimento] FROM [Movimenti Magazzino]"_s, dao::dbOpenSnapshot);
        const bool vuota = uno.Eof();
        uno.Close();
        if (vuota) {
            modRete::RilasciaBlocchiDB();
            return false;
        }
    }
    // The article's rows from the first one the key "Key Articolo" (the
    // article, the zero date, blanks and zeros) reaches, every article's
    // without an article, each article's in the order of registration, as the
    // stock counts them: read by one statement, so that when the events run
    // meanwhile the rows not yet read are read at once and kept, where a walk
    // of the table would seek its place again at every turn (a turn every
    // tenth of a second, more of them on a busy machine, each longer than the
    // one before).
    const QString articolo = sel.articolo.trimmed();
    const QString colonne =
        u"SELECT [Numero Movimento], [Data Registrazione], [Numero], [Serie], [Data Documento], [Causale Magazzino], "
        "[Flag Storno], [Descrizione Causale], [Codice Cliente], [Tipo cli/for], [Ragione Sociale], [Descrizione articolo], "
        "[Unita Misura], [Quantità], [Moltiplicatore], [Importo], [Codice Iva], [Scorporo iva], [Cambio], [Lotto], "
        "[Tipo documento], [Numero Riga], [Codice Articolo] FROM [Movimenti Magazzino] "_s;
    const QString ordine = FunzioniComuni::OrdineRegistrazione();
    const auto apri = [&] {
        // The article leads the sort because the loop closes a balance whenever the code changes;
        // an article split in two runs would be counted as two.
        if (articolo.isEmpty())
            return db.OpenRecordset(colonne + u"ORDER BY [Codice Articolo], "_s + ordine, dao::dbOpenForwardOnly);
        const vb::Variant zero(QDate(1899, 12, 30));
        // The nested conditions compare the key column by column: a later column matters only when
        // all those before it equal their starting value. A row dated after the zero date passes
        // at the first test; one on the zero date with a blank series and number 5 passes at the
        // number.
        return db.OpenRecordset(
            colonne
                + u"WHERE [Codice Articolo] = ? AND ([Data Registrazione] > ? OR ([Data Registrazione] = ? AND ([Serie] > ' ' "
                  "OR ([Serie] = ' ' AND ([Numero] > 0 OR ([Numero] = 0 AND ([Tipo documento] > ' ' OR ([Tipo documento] = ' ' "
                  "AND ([Numero Riga] > 0 OR ([Numero Riga] = 0 AND [Tipo cli/for] >= ' ')))))))))) ORDER BY "_s
                + ordine,
            dao::dbOpenForwardOnly, 0, {articolo, zero, zero});
    };
    dao::Recordset rs = apri();
    ClassiCausali classi;
    ScontiDocumento::Lettore sconti;
    QHash<QString, double> aliquote;
    SaldoMovimenti saldo;
    QString articoloSaldo;
    // The fields are looked up by name once and then read the current row as the recordset moves.
    // A column used here must also be in the SELECT list above.
    const dao::Field fNumMov = rs(u"Numero Movimento"_s), fDataReg = rs(u"Data Registrazione"_s), fNumero = rs(u"Numero"_s),
                     fSerie = rs(u"Serie"_s), fDataDoc = rs(u"Data Documento"_s), fCausale = rs(u"Causale Magazzino"_s),
                     fStorno = rs(u"Flag Storno"_s), fDesCau = rs(u"Descrizione Causale"_s), fCliente = rs(u"Codice Cliente"_s),
                     fTipoCF = rs(u"Tipo cli/for"_s), fRagSoc = rs(u"Ragione Sociale"_s), fDesArt = rs(u"Descrizione articolo"_s),
                     fUM = rs(u"Unita Misura"_s), fQta = rs(u"Quantità"_s), fMolt = rs(u"Moltiplicatore"_s), fImporto = rs(u"Importo"_s),
                     fIva = rs(u"Codice Iva"_s), fScorporo = rs(u"Scorporo iva"_s), fCambio = rs(u"Cambio"_s), fLotto = rs(u"Lotto"_s),
                     fTipoDoc = rs(u"Tipo documento"_s), fRiga = rs(u"Numero Riga"_s);
    // Each cell as FormattaCampo shows its field, by the field's type found
    // once; the text of a day made once (a day has many rows).
    const QHash<const dao::Field *, int> tipi = [&] {
        QHash<const dao::Field *, int> t;
        // The key is the address of these variables, so the lambdas below take the field by
        // reference: a copy would not be found and would be formatted as type 0.
        for (const dao::Field *f : {&fNumMov, &fDataReg, &fNumero, &fDataDoc, &fCausale, &fDesCau, &fCliente, &fTipoCF,
                                    &fRagSoc, &fDesArt, &fUM, &fQta, &fLotto})
            t.insert(f, f->Type());
        return t;
    }();
    const auto testoValore = [&](const dao::Field &f, const vb::Variant &v) {
        return FunzioniComuni::FormattaCampo(v, tipi.value(&f)).toString();
    };
    const auto testo = [&](const dao::Field &f) { return testoValore(f, f.Value()); };
    QHash<qint64, QString> giorni;
    const auto testoGiorno = [&](const dao::Field &f, const vb::Variant &v) {
        const QDate d = v.isNull() ? QDate() : v.toDate();
        // A value with a time of day bypasses the day cache, or its text would be handed to other
        // rows of the same day.
        if (!d.isValid() || v.toDateTime().time() != QTime(0, 0))
            return testoValore(f, v);
        auto g = giorni.constFind(d.toJulianDay());
        if (g == giorni.constEnd())
            g = giorni.insert(d.toJulianDay(), testoValore(f, v));
        return *g;
    };
    // A null reads as 0: a null rate then counts as 1 in ValoreRigaMovimento, while a null
    // multiplier makes the quantity 0.
    const auto numero = [](const dao::Field &f) {
        const vb::Variant v = f.Value();
        return v.isNull() ? 0.0 : v.toDouble();
    };
    const dao::Field fArticolo = rs(u"Codice Articolo"_s);
    for (; !rs.NoMatch() && !rs.Eof(); rs.MoveNext()) {
        if (!articolo.isEmpty() && fArticolo.Value().toString().compare(articolo, Qt::CaseInsensitive) != 0)
            break;
        const vb::Variant dataReg = fDataReg.Value();
        // A row without a registration date fails a lower limit but passes the upper one.
        if (sel.da.isValid() && (dataReg.isNull() || dataReg.toDate() < sel.da))
            continue;
        if (sel.a.isValid() && !dataReg.isNull() && dataReg.toDate() > sel.a)
            continue;
        const QString causale = fCausale.Value().toString();
        // The customer or supplier code is looked at only when a counterparty kind is chosen; on
        // its own it filters nothing.
        if (!sel.controparte.isEmpty()) {
            if (classi.Controparte(causale) != sel.controparte)
                continue;
            if (!sel.codiceCliFor.trimmed().isEmpty() && fCliente.Value().toString().trimmed() != sel.codiceCliFor.trimmed())
                continue;
        }
        const bool storno = fStorno.Value().toBool();
        const QString classe = classi.Classe(causale, storno);
        // Openings and rows without a class drop out of both the loads and the unloads view. With
        // type 0 they stay, and a row without a class is listed though it counts in no total.
        if ((sel.tipoMovimento == 1 && classe != u"C"_s) || (sel.tipoMovimento == 2 && classe != u"S"_s))
            continue;
        if (!sel.lotto.isEmpty() && fLotto.Value().toString() != sel.lotto)
            continue;
        ScontiDocumento::Sconti s;
        if (sel.nettoSconti && fTipoDoc.Value().toString() != u"M"_s)
            s = sconti.DelDocumento(fTipoDoc.Value().toString(), qint64(numero(fNumero)), fSerie.Value().toString());
        // The amount net of the VAT it includes, each code's rate read once.
        double importo = numero(fImporto);
        if (fScorporo.Value().toBool()) {
            const QString codiceIva = fIva.Value().toString();
            auto a = aliquote.constFind(codiceIva);
            if (a == aliquote.constEnd()) {
                QString c = codiceIva;
                a = aliquote.insert(codiceIva, FunzioniComuni::AliquotaIva(c));
            }
            // The rate is a percentage: 122 at 22 becomes 122 / 1.22 = 100.
            importo /= 1 + *a / 100;
        }
        // The VAT is already out of the amount, hence the empty code and false: passing the row's
        // own flag would take it off twice.
        const double valore = ValoreRigaMovimento(importo, QString(), false, numero(fCambio), s.cliente, s.cliente2, s.pagamento);
        // The balance counts quantity times multiplier, 3 by 12 being 36, while the cell below
        // shows the quantity as entered.
        const double quantita = numero(fQta) * numero(fMolt);
        // Each article's balance on its own: an opening sets that one only.
        const QString codice = fArticolo.Value().toString().trimmed();
        if (codice.compare(articoloSaldo, Qt::CaseInsensitive) != 0) {
            // At the first article this adds an empty balance, which changes nothing.
            totali += saldo.Totali();
            saldo = {};
            articoloSaldo = codice;
        }
        saldo.Aggiungi(classe, storno, quantita, valore);
        // The callback may be empty when only the totals are wanted. The cells are positional, so
        // their order is part of the contract with the receiver.
        if (riga)
            riga({testo(fNumMov), testoGiorno(fDataReg, dataReg), testo(fNumero) + fSerie.Value().toString(),
                  testoGiorno(fDataDoc, fDataDoc.Value()), testo(fCausale),
                  storno ? u"1"_s : u"0"_s, testo(fDesCau), testo(fCliente), testo(fTipoCF), testo(fRagSoc), testo(fDesArt), testo(fUM),
                  testo(fQta), FunzioniComuni::FormattaImportoValuta(valore), classe, testo(fLotto)});
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
    // The loop closes a balance only when another article follows, so the last one is added here.
    totali += saldo.Totali();
    return true;
}

QStringList TestiTotali(const TotaliMovimentiArticolo &t)
{
    // Padding only widens: a figure longer than 17 characters stays whole and breaks the
    // alignment.
    const auto q = [](double v) { return FunzioniComuni::FormattaQuantita(v).rightJustified(17); };
    const auto v = [](double x) { return FunzioniComuni::FormattaImportoValuta(x).rightJustified(17); };
    return {q(t.qtaCarichi), q(t.qtaScarichi), q(t.QtaSaldo()), v(t.valCarichi), v(t.valScarichi), v(t.ValSaldo())};
}

} // namespace warehouse
