#include "FunzioniComuniPrezzi.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "LetturaRecord.h"
#include "modRete.h"
#include "prompter.h"
#include "vb.h"
#include <memory>
#include <optional>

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

// "Ultimi prezzi" kept open on the company database for the saves that
// follow (a Seek then costs one prepared statement), its fields found once.
// Fields are handles: they are kept, never assigned.
class TabellaUltimiPrezzi {
public:
    static TabellaUltimiPrezzi &aperta()
    {
        static std::unique_ptr<TabellaUltimiPrezzi> t;
        const dao::Database &db = Contesto().DbAzienda;
        if (!t || t->db_.impl() != db.impl() || !t->rs.isOpen()) {
            t.reset();
            t = std::make_unique<TabellaUltimiPrezzi>(db);
        }
        return *t;
    }

    explicit TabellaUltimiPrezzi(const dao::Database &db)
        : rs(apri(db)), tipo(rs(u"Tipo"_s)), controparte(rs(u"Codice Cliente"_s)), articolo(rs(u"Codice Articolo"_s)),
          ultimo(rs(u"Ultimo prezzo"_s)), dataUltimo(rs(u"Data ultimo prezzo"_s)), sconto1(rs(u"Sconto 1 ultimo prezzo"_s)),
          sconto2(rs(u"Sconto 2 ultimo prezzo"_s)), penultimo(rs(u"Penultimo prezzo"_s)),
          dataPenultimo(rs(u"Data penultimo prezzo"_s)), sconto1Penultimo(rs(u"Sconto 1 penultimo prezzo"_s)),
          sconto2Penultimo(rs(u"Sconto 2 penultimo prezzo"_s)), db_(db)
    {
    }

    // The date of a text as CDate reads it (Null when it is none): a save
    // dates all its rows with one text, read once.
    const Variant &data(const QString &testo)
    {
        if (!testoData_ || *testoData_ != testo) {
            const QDateTime quando = vb::CDate(testo);
            data_ = quando.isValid() ? Variant(quando.date()) : Variant::null();
            testoData_ = testo;
        }
        return data_;
    }

    dao::Recordset rs;
    dao::Field tipo, controparte, articolo, ultimo, dataUltimo, sconto1, sconto2, penultimo, dataPenultimo,
        sconto1Penultimo, sconto2Penultimo;

private:
    static dao::Recordset apri(const dao::Database &db)
    {
        dao::Recordset rs = dao::Database(db).OpenRecordset(u"Ultimi prezzi"_s, dao::dbOpenTable);
        rs.Index(u"PrimaryKey"_s);
        return rs;
    }
    std::optional<QString> testoData_;
    Variant data_;
    dao::Database db_;
};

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
                          vb::Currency prezzo, double sconto1, double sconto2, long hwnd)
{
    struct Rilascio {
        ~Rilascio() { modRete::RilasciaBlocchiDB(); }
    } rilascio;
    TabellaUltimiPrezzi &t = TabellaUltimiPrezzi::aperta();
    dao::Recordset &rs = t.rs;
    const QString chiaveTipo = tipo.toUpper().left(1);
    rs.Seek(u"="_s, {chiaveTipo, codice, articolo});
    if (rs.NoMatch()) {
        rs.AddNew();
        t.tipo = chiaveTipo;
        t.controparte = codice;
        t.articolo = articolo;
        t.penultimo = Currency();
        t.dataPenultimo = Variant::null();
        t.sconto1Penultimo = 0;
        t.sconto2Penultimo = 0;
    } else {
        const Currency ultimo = ValoreCampo(t.ultimo, 0).toCurrency();
        const double ultimoSconto1 = ValoreCampo(t.sconto1, 0).toDouble();
        const double ultimoSconto2 = ValoreCampo(t.sconto2, 0).toDouble();
        rs.Edit();
        // Only a price that changes moves the last one into the previous:
        // saving the same price again keeps the previous price it had.
        if (ultimo != prezzo || ultimoSconto1 != sconto1 || ultimoSconto2 != sconto2) {
            const QDate dataUltimo = ValoreCampo(t.dataUltimo).toDate();
            t.penultimo = ultimo;
            t.dataPenultimo = dataUltimo.isValid() ? dataUltimo : QDate(1899, 12, 30);
            t.sconto1Penultimo = ultimoSconto1;
            t.sconto2Penultimo = ultimoSconto2;
        }
    }
    t.ultimo = prezzo;
    t.dataUltimo = t.data(data);   // Null for a text that is no date
    t.sconto1 = sconto1;
    t.sconto2 = sconto2;
    modRete::MarcaRecord(rs, hwnd);
    rs.Update();
    return true;
}

double PercProvv(const QString &agente, const QString &scaglione)
{
    try {
        RecordLetto r(u"Anagrafica Agenti"_s, {agente});
        if (!r.trovato() || scaglione.size() != 1 || scaglione.at(0) < u'0' || scaglione.at(0) > u'9')
            return 0;
        return r.valore(u"Scaglione "_s + scaglione, 0).toDouble();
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
