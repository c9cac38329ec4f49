/*
 * Lists the customer commitments not yet fully evaded, checks whether several of them can go into
 * one document, and prepares that document's number and plan lines. Modo decides the numbering
 * code and the evasion mode. A commitment is identified throughout by number and series, with a
 * blank standing for an empty series. The functions share no state: those that open a recordset
 * close it before they return.
 */
#include "EvasioneImpegni.h"
#include "ChiaveRiepilogo.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniMagazzino.h"
#include "FunzioniComuniServizi.h"
#include "dao.h"
#include "modRete.h"
#include "vb.h"
#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::ValoreCampo;

namespace salesruns::EvasioneImpegni {

namespace {

constexpr int kColonneNumero = 5;

QString aDestraEvasioneImpegni(QString t, int n) { return FunzioniComuni::AllineaDestra(t, n); }
// The last argument also cuts a longer text, which keeps the row at its fixed width.
QString aSinistraEvasioneImpegni(const QString &t, int n) { return t.leftJustified(n, u' ', true); }
QString dataTestoEvasioneImpegni(const dao::Field &f)
{
    const vb::Variant v = f.Value();
    return v.isNull() || !vb::IsDate(v) ? QString() : vb::CDate(v).date().toString(u"dd/MM/yyyy"_s);
}

} // namespace

QVector<Impegno> Cerca(Ricerca ricerca, const QString &testo)
{
    // Both conditions are fixed texts with a single "?", so one bound value serves either search.
    // Only the search by customer is limited to type 'C'.
    const QString condizione = ricerca == Ricerca::PerCliente ? u"[Tipo cli/for] = 'C' AND [Codice Cliente] = ?"_s
                                                              : u"[Numero doc controp] = ?"_s;
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
        u"SELECT [Codice Cliente], [Ragione Sociale], Numero, Serie, Data, [Data DDT] AS DataEvasione, [Numero doc controp] "
        "FROM [Impegni da Clienti] WHERE "_s + condizione + u" ORDER BY Numero"_s,
        dao::dbOpenDynaset, dao::dbReadOnly, {testo});
    QVector<Impegno> r;
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 numero = ValoreCampo(rs(u"Numero"_s), 0).toLongLong();
        QString serie = ValoreCampo(rs(u"Serie"_s), QString()).toString();
        // QuantitaEvasa gets a copy, so that serie is still the value read from the record when
        // the row is built.
        QString serieStato = serie;
        const QString stato = FunzioniComuni::QuantitaEvasa(numero, serieStato, u"I"_s);
        if (stato == u"E"_s)
            continue;
        // The blank keeps the column filled, and it is also the form in which PrimoDiverso looks
        // an empty series up.
        const QString s1 = serie.isEmpty() ? u" "_s : serie.left(1);
        Impegno i{numero, s1, dataTestoEvasioneImpegni(rs(u"Data"_s)), {}};
        // A number of more than five digits takes its columns from the end
        // of the name, a blank still between them: cut, it would be another
        // commitment.
        const QString n = QString::number(numero);
        // For 1234567 oltre is 2: the name gets 18 columns and the number 7, together the same 25
        // as a name of 20 and a number of 5.
        const int oltre = std::max(0, int(n.size()) - kColonneNumero);
        i.riga = aDestraEvasioneImpegni(ValoreCampo(rs(u"Codice Cliente"_s), QString()).toString(), 6) + u' '
                 + aSinistraEvasioneImpegni(ValoreCampo(rs(u"Ragione Sociale"_s), QString()).toString(), 20 - oltre) + u' '
                 + n.rightJustified(kColonneNumero) + s1 + u' ' + aSinistraEvasioneImpegni(i.data, 10) + u' '
                 + aSinistraEvasioneImpegni(stato == u"I"_s ? u"Inevaso"_s : u"Parz.Ev."_s, 9) + u' '
                 + aSinistraEvasioneImpegni(dataTestoEvasioneImpegni(rs(u"DataEvasione"_s)), 10) + u' ';
        r << i;
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return r;
}

qint64 NumeroProposto(const Modo &modo, const QString &serie)
{
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"Numerazione Progressiva"_s, dao::dbOpenTable);
    rs.Index(u"Key Numero Documento"_s);
    rs.Seek(u"="_s, {modo.Numerazione(), serie});
    // An empty counter reads as 0 and so also proposes 1. Nothing is written back: the number is a
    // proposal, not a reservation.
    const qint64 n = rs.NoMatch() ? 1 : ValoreCampo(rs(u"Numero Documento"_s), 0).toLongLong() + 1;
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return n;
}

std::optional<int> PrimoDiverso(const QVector<std::pair<qint64, QString>> &impegni)
{
    // One commitment alone, or none, has nothing to differ from, so the table is not opened.
    if (impegni.size() < 2)
        return std::nullopt;
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"Impegni da Clienti"_s, dao::dbOpenTable);
    rs.Index(u"PrimaryKey"_s);
    // Gives no value for a commitment that is not found, which the loop below treats as a
    // difference.
    const auto leggi = [&rs](const std::pair<qint64, QString> &i) -> std::optional<FunzioniComuni::ChiaveRiepilogo> {
        rs.Seek(u"="_s, {i.first, i.second.isEmpty() ? u" "_s : i.second});
        if (rs.NoMatch())
            return std::nullopt;
        return FunzioniComuni::LeggiChiaveRiepilogo(rs);
    };
    std::optional<int> diverso;
    const auto riferimento = leggi(impegni.first());
    // Stops at the first difference. If the first commitment itself cannot be read, the answer is
    // 1, since no other can be shown to match it.
    for (int k = 1; k < impegni.size() && !diverso; ++k) {
        const auto chiave = leggi(impegni[k]);
        if (!riferimento || !chiave || chiave->PrimaDifferenza(*riferimento) != 0)
            diverso = k;
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return diverso;
}

FunzioniComuni::RigaFatturaImpegno RigaPiano(const Modo &modo, const QString &numeroNuovo, const QString &serieNuova,
                                             const QString &dataNuova, qint64 numero, const QString &serie,
                                             const QString &data, bool riferimentiControparte)
{
    QString s = serie;
    // The causal is found in two steps: the commitment's own one first, then the one that the mode
    // evades it with. The call gets the copy s, and the plan line keeps the series as it was
    // passed in.
    const QString causaleImpegno = FunzioniComuni::CausaleOrdineImpegno(u"IMPEGNO"_s, numero, s);
    const QString causale = FunzioniComuni::CausaliDaEvasione(modo.Modalita(), causaleImpegno);
    // A blank causal is not looked up: its description stays empty.
    return {numeroNuovo.trimmed(), serieNuova, dataNuova, QString::number(numero), serie, data, causale,
            causale.trimmed().isEmpty() ? QString() : FunzioniComuni::DescrizioneCausale(causale),
            riferimentiControparte ? u"RIFERIMENTI CONTROPARTE"_s : u"RIFERIMENTI INTERNI"_s};
}

} // namespace salesruns::EvasioneImpegni
