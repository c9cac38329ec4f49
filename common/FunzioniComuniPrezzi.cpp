#include "FunzioniComuniPrezzi.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "LetturaRecord.h"
#include "modRete.h"
#include "prompter.h"
#include "vb.h"

namespace FunzioniComuni {

using namespace Qt::Literals::StringLiterals;
using vb::Currency;
using vb::Variant;

namespace {

// The last purchase amount of the article `articolo` stands on: the amount of
// the first of the four suppliers equal to the counterparty, when it is a
// supplier; otherwise the highest of the four, the lower slot on equal ones.
Currency importoUltimoAcquisto(dao::Recordset &articolo, const QString &tipo, const QString &codice)
{
    auto importo = [&](int n) {
        return ValoreCampo(articolo(u"Importo Ultimo Acquisto %1"_s.arg(n)), 0).toCurrency();
    };
    if (tipo == u"F"_s)
        for (int n = 1; n <= 4; ++n)
            if (ValoreCampo(articolo(u"Codice Fornitore %1"_s.arg(n)), QString()).toString() == codice)
                return importo(n);
    Currency massimo = importo(1);
    for (int n = 2; n <= 4; ++n)
        massimo = std::max(massimo, importo(n));
    return massimo;
}

} // namespace

double PrezzoDaListino(dao::Recordset &articoloRs, const QString &articolo, const QString &listino,
                       const QString &prezzoProposto, const QString &tipo, const QString &codice)
{
    if (PropostaUltimiPrezzi(tipo, codice)) {
        const Currency ultimo = UltimoPrezzo(tipo, codice, articolo);
        if (ultimo != Currency())
            return ultimo.toDouble();
    }
    if (prezzoProposto == u"P"_s)
        return PrezzoListino(articolo, listino);
    if (prezzoProposto == u"U"_s)
        return importoUltimoAcquisto(articoloRs, tipo, codice).toDouble();
    return 0;
}

vb::Currency UltimiAcquisti(const QString &articolo, const QString &tipo, const QString &codice)
{
    RecordLetto r(u"Anagrafica Articoli"_s, {articolo.trimmed()});
    return r.trovato() ? importoUltimoAcquisto(r.recordset(), tipo, codice) : Currency();
}

bool AggiornaUltimoPrezzo(const QString &tipo, const QString &codice, const QString &articolo, const QString &data,
                          vb::Currency prezzo, float sconto1, float sconto2, long hwnd)
{
    const QString kUltimo = u"Ultimo prezzo"_s, kDataUltimo = u"Data ultimo prezzo"_s;
    const QString kSconto1 = u"Sconto 1 ultimo prezzo"_s, kSconto2 = u"Sconto 2 ultimo prezzo"_s;
    const QString chiaveTipo = tipo.toUpper().left(1);
    RecordLetto r(u"Ultimi prezzi"_s, {chiaveTipo, codice, articolo});
    dao::Recordset &rs = r.recordset();
    if (!r.trovato()) {
        rs.AddNew();
        rs(u"Tipo"_s) = chiaveTipo;
        rs(u"Codice Cliente"_s) = codice;
        rs(u"Codice Articolo"_s) = articolo;
        rs(u"Penultimo prezzo"_s) = Currency();
        rs(u"Data penultimo prezzo"_s) = Variant::null();
        rs(u"Sconto 1 penultimo prezzo"_s) = 0;
        rs(u"Sconto 2 penultimo prezzo"_s) = 0;
    } else {
        const Currency ultimo = r.valore(kUltimo, 0).toCurrency();
        const float ultimoSconto1 = float(r.valore(kSconto1, 0).toDouble());
        const float ultimoSconto2 = float(r.valore(kSconto2, 0).toDouble());
        rs.Edit();
        // Only a price that changes moves the last one into the previous:
        // saving the same price again keeps the previous price it had.
        if (ultimo != prezzo || ultimoSconto1 != sconto1 || ultimoSconto2 != sconto2) {
            const QDate dataUltimo = r.valore(kDataUltimo).toDate();
            rs(u"Penultimo prezzo"_s) = ultimo;
            rs(u"Data penultimo prezzo"_s) = dataUltimo.isValid() ? dataUltimo : QDate(1899, 12, 30);
            rs(u"Sconto 1 penultimo prezzo"_s) = double(ultimoSconto1);
            rs(u"Sconto 2 penultimo prezzo"_s) = double(ultimoSconto2);
        }
    }
    rs(kUltimo) = prezzo;
    const QDateTime quando = vb::CDate(data);   // invalid for a text that is no date
    rs(kDataUltimo) = quando.isValid() ? Variant(quando.date()) : Variant::null();
    rs(kSconto1) = double(sconto1);
    rs(kSconto2) = double(sconto2);
    modRete::MarcaRecord(rs, hwnd);
    rs.Update();
    modRete::RilasciaBlocchiDB();
    return true;
}

float PercProvv(const QString &agente, const QString &scaglione)
{
    try {
        RecordLetto r(u"Anagrafica Agenti"_s, {agente});
        if (!r.trovato() || scaglione.size() != 1 || scaglione.at(0) < u'0' || scaglione.at(0) > u'9')
            return 0;
        return float(r.valore(u"Scaglione "_s + scaglione, 0).toDouble());
    } catch (const dao::DaoError &e) {
        forms::MsgBox(u"Errore non gestito. Codice: "_s + QString::number(e.Number()), forms::vbExclamation,
                      u"Funzione PercProvv"_s);
        return 0;
    }
}

QString PrezzoDaContratto(const QString &articolo, const QString &tipo, const QString &codice, const QDate &data)
{
    const QString tipoContratto = tipo == u"F"_s ? u"0"_s : u"1"_s;
    const QString gruppoCliFor = GruppoCliFor(tipo, codice);
    const QString gruppo = GruppoArticolo(articolo);
    const QString linea = LineaArticolo(articolo);
    const QString tutti = u" "_s;
    // Article first, then its merchandise group, the group's family (a row
    // whose code starts with the group's first two characters), its product
    // line, all articles; within each, the counterparty itself, its group,
    // all counterparties.
    struct Articoli {
        QString indicatore, codice;
        bool famiglia;
    };
    const Articoli articoli[] = {{u"A"_s, articolo, false}, {u"G"_s, gruppo, false}, {u"G"_s, gruppo.left(2), true},
                                 {u"L"_s, linea, false}, {u"T"_s, tutti, false}};
    const std::pair<QString, QString> controparti[] = {{u"1"_s, codice}, {u"2"_s, gruppoCliFor}, {u"0"_s, tutti}};
    // Keys compare as the index compares them: without letter case and
    // without trailing blanks.
    auto uguale = [](const Variant &campo, const QString &valore) {
        const QString v = campo.isNull() ? QString() : campo.toString();
        return QStringView(v).trimmed().compare(QStringView(valore).trimmed(), Qt::CaseInsensitive) == 0;
    };

    QVector<Variant> livello;
    {
        RecordLetto righe(u"Contratti Righe"_s, {u"T"_s, tutti, u"0"_s, tutti, tipoContratto}, u"Key Ricerca"_s);
        dao::Recordset &rs = righe.recordset();
        for (const Articoli &a : articoli) {
            // An article without a group has no family.
            if (a.famiglia && a.codice.trimmed().isEmpty())
                continue;
            for (const auto &[indicatoreCliFor, codiceCliFor] : controparti) {
                QVector<Variant> chiave = {a.indicatore, a.codice, indicatoreCliFor, codiceCliFor, tipoContratto};
                if (!a.famiglia) {
                    rs.Seek(u"="_s, chiave);
                    if (!rs.NoMatch())
                        livello = chiave;
                } else {
                    // The first row at or after the family's key, when it is
                    // a row of the family for this counterparty and kind.
                    rs.Seek(u">="_s, chiave);
                    if (!rs.NoMatch() && uguale(rs(u"Indicatore articolo"_s).Value(), a.indicatore)
                        && rs(u"Codice Articolo"_s).Value().toString().startsWith(a.codice, Qt::CaseInsensitive)
                        && uguale(rs(u"Indicatore clifor"_s).Value(), indicatoreCliFor)
                        && uguale(rs(u"Codice clifor gruppo"_s).Value(), codiceCliFor)
                        && uguale(rs(u"Tipo contratto"_s).Value(), tipoContratto)) {
                        chiave[1] = rs(u"Codice Articolo"_s).Value();
                        livello = chiave;
                    }
                }
                if (!livello.isEmpty())
                    break;
            }
            if (!livello.isEmpty())
                break;
        }
    }
    if (livello.isEmpty())
        return {};

    RecordLetto contratti(RecordLetto::Istruzione{
        u"SELECT DISTINCTROW [Contratti Righe].[Codice contratto], [Contratti Testate].[Data inizio validità], "
        "[Contratti Testate].[Data fine validità] FROM [Contratti Testate] INNER JOIN [Contratti Righe] ON "
        "[Contratti Testate].[Codice contratto] = [Contratti Righe].[Codice contratto] "
        "WHERE (([Contratti Righe].[Indicatore articolo]=?) AND ([Contratti Righe].[Tipo contratto]=?) AND "
        "([Contratti Righe].[Codice articolo]=?) AND ([Contratti Righe].[Indicatore clifor]=?) AND "
        "([Contratti Righe].[Codice clifor gruppo]=?)) "
        "ORDER BY [Contratti Righe].[Codice contratto] DESC , [Contratti Testate].[Data inizio validità], "
        "[Contratti Testate].[Data fine validità] DESC;"_s,
        {livello[0], livello[4], livello[1], livello[2], livello[3]}});
    QString trovato;
    for (dao::Recordset &rs = contratti.recordset(); !rs.Eof(); rs.MoveNext()) {
        const QDate inizio = rs(u"Data inizio validità"_s).Value().toDate();
        const QDate fine = rs(u"Data fine validità"_s).Value().toDate();
        if ((!inizio.isValid() || inizio <= data) && (!fine.isValid() || fine >= data))
            trovato = rs(u"Codice contratto"_s).Value().toString();
    }
    return trovato;
}

} // namespace FunzioniComuni
