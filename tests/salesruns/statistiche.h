/*
 * Feeds the statistics from both ends: causale, movimento and testata write the source rows that a
 * build reads, while statistica puts rows straight into the work table for tests that need no
 * build. After a build, lette returns the work table as plain structures to compare. The helpers
 * are free functions sharing the open company, so they need a fixture such as AziendaStatistiche
 * alive around them.
 */
#pragma once
// The statistics' company: causals, movement rows, their document headers,
// VAT codes and articles written straight into the tables, and the rows of
// the work table read back.
#include "fixture.h"
#include "Statistiche.h"

namespace statistiche {

using namespace Qt::Literals::StringLiterals;

// A warehouse causal: whether it generates statistics ("Genera Statistiche",
// Null when not given) and its two operation codes.
inline void causale(const QString &codice, const vb::Variant &genera, const QString &carichi, const QString &scarichi)
{
    // The description is made from the code, so causal 001 becomes "CAUSALE 001".
    TestCompany::addRow(u"Causali di Magazzino"_s, {{u"Codice Causale"_s, codice},
                                                    {u"Descrizione Causale"_s, u"CAUSALE "_s + codice},
                                                    {u"Genera Statistiche"_s, genera},
                                                    {u"Qta Carichi"_s, carichi},
                                                    {u"Qta Scarichi"_s, scarichi}});
}

// The default article ART1 and VAT code 020 are the ones AziendaStatistiche writes. The default
// causal 001 is not, so a test that needs it calls causale first.
struct Riga {
    qint64 movimento = 1;
    int riga = 0;
    QString tipo = u"M"_s;
    // Differs from the default number 1 of a Testata, so a test that wants the row and its header
    // to share a number has to set one of them.
    qint64 numero = 0;
    QString serie = u" "_s;
    QString causale = u"001"_s;
    QString articolo = u"ART1"_s;
    QString cliente = u"000001"_s;
    double quantita = 1;
    // A variant rather than a double, so that a test can also write a row with no multiplier.
    vb::Variant moltiplicatore = 1.0;
    double importo = 100;
    bool scorporo = false;
    QString iva = u"020"_s;
    double cambio = 1;
    QDate data = QDate(2025, 3, 10);
};

// Descriptions are derived from the codes: article ART1 gets "DESCRIZIONE ART1" and customer
// 000001 gets "CLIENTE 000001", so an expected text can be worked out from the row alone.
inline void movimento(const Riga &r)
{
    TestCompany::addRow(u"Movimenti Magazzino"_s,
                        {{u"Numero Movimento"_s, r.movimento}, {u"Numero Riga"_s, r.riga}, {u"Tipo documento"_s, r.tipo},
                         {u"Numero"_s, r.numero}, {u"Serie"_s, r.serie}, {u"Causale Magazzino"_s, r.causale},
                         {u"Data Registrazione"_s, r.data}, {u"Codice Articolo"_s, r.articolo},
                         {u"Descrizione articolo"_s, u"DESCRIZIONE "_s + r.articolo}, {u"Codice Cliente"_s, r.cliente},
                         {u"Ragione Sociale"_s, u"CLIENTE "_s + r.cliente}, {u"Unita Misura"_s, u"NR"_s},
                         {u"Quantità"_s, r.quantita}, {u"Moltiplicatore"_s, r.moltiplicatore},
                         {u"Importo"_s, vb::Currency(r.importo)}, {u"Scorporo iva"_s, r.scorporo},
                         {u"Codice Iva"_s, r.iva}, {u"Cambio"_s, r.cambio}});
}

// A document header with its agent, zone and discounts.
struct Testata {
    // The header goes into whichever table is named here, which must have the columns that testata
    // writes.
    QString tabella = u"Documenti di trasporto"_s;
    qint64 numero = 1;
    QString serie = u" "_s;
    QString agente, ragioneAgente, zona, sottozona;
    double sconto1 = 0, sconto2 = 0, scontoPagamento = 0;
};

// Agent, zone and subzone are written as empty strings when not given, not as nulls, unlike the
// variants of RigaStatistica.
inline void testata(const Testata &t)
{
    TestCompany::addRow(t.tabella, {{u"Numero"_s, t.numero}, {u"Serie"_s, t.serie}, {u"Cod Agente"_s, t.agente},
                                    {u"Rag agente"_s, t.ragioneAgente}, {u"Codice Zona"_s, t.zona},
                                    {u"Codice SottoZona"_s, t.sottozona}, {u"Sconto (cliente)%"_s, t.sconto1},
                                    {u"Sconto2 (cliente)%"_s, t.sconto2}, {u"Sconto Pagamento %"_s, t.scontoPagamento}});
}

// A row of the work table as read back.
struct Statistica {
    // lette fills this structure by position, so a field added or moved here needs the same change
    // in its list of values.
    qint64 movimento;
    QString articolo, cliente;
    double quantita;
    vb::Currency importo;
    QString agente, zona, sottozona, selezione;
};

// The work table, by movement number and row.
inline QVector<Statistica> lette()
{
    QVector<Statistica> v;
    // The explicit order makes positions in the result dependable: movement 1 row 0, movement 1
    // row 1, then movement 2 row 0, however the rows were inserted.
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
        u"SELECT * FROM Statistiche ORDER BY [Numero Movimento], [Numero Riga]"_s);
    for (; !rs.Eof(); rs.MoveNext())
        v.append({rs(u"Numero Movimento"_s).Value().toLongLong(), rs(u"Codice Articolo"_s).Value().toString(),
                  rs(u"Codice Cliente"_s).Value().toString(), rs(u"Quantità"_s).Value().toDouble(),
                  rs(u"Importo"_s).Value().toCurrency(), rs(u"Cod agente"_s).Value().toString(),
                  rs(u"Codice Zona"_s).Value().toString(), rs(u"Codice Sottozona"_s).Value().toString(),
                  rs(u"Codice Selezione"_s).Value().toString()});
    rs.Close();
    return v;
}

// The statistics fixture: the tables the build reads emptied, VAT code 020 at
// 20 %, article ART1 with the statistical code "ST1".
class AziendaStatistiche : public AziendaVendite {
protected:
    // Runs after the base constructor, which has already emptied the movement, invoice, customer
    // and supplier tables.
    AziendaStatistiche()
    {
        for (const char *t : {"Causali di Magazzino", "Documenti di trasporto", "Impegni da Clienti", "Ordini a Fornitori",
                              "Codici Iva", "Anagrafica Articoli", "Statistiche", "Zone Sottozone"})
            TestCompany::clearTable(QString::fromUtf8(t));
        // Added after the clearing, which would otherwise remove it. At 20 % an amount of 120 with
        // VAT included holds 100 of net value.
        TestCompany::addRow(u"Codici Iva"_s, {{u"Codice Iva"_s, u"020"_s}, {u"Aliquota"_s, 20.0}});
        TestCompany::addRow(u"Anagrafica Articoli"_s, {{u"Codice Articolo"_s, u"ART1"_s}, {u"Codice statistico"_s, u"ST1"_s}});
    }
};

} // namespace statistiche

namespace statistiche {

// A row written straight into the work table.
struct RigaStatistica {
    QString articolo = u"ART1"_s;
    QString descrizione = u"VITE"_s;
    QString cliente = u"000001"_s;
    QString ragioneSociale = u"ROSSI SPA"_s;
    QDate data = QDate(2025, 3, 10);
    double quantita = 1;
    // Multiplier and exchange rate are variants, so a row can be written with either one missing.
    vb::Variant moltiplicatore = 1.0;
    double importo = 10;
    vb::Variant cambio = 1.0;
    // Left unset unless a test gives a value, which lets it tell a row without agent or zone from
    // one with an empty code.
    vb::Variant agente = {}, ragioneAgente = {}, zona = {}, sottozona = {}, selezione = {};
};

// The movement and row numbers are not written, so rows added here have no values of their own in
// the two columns lette sorts by.
inline void statistica(const RigaStatistica &r)
{
    TestCompany::addRow(u"Statistiche"_s,
                        {{u"Codice Articolo"_s, r.articolo}, {u"Descrizione Articolo"_s, r.descrizione},
                         {u"Codice Cliente"_s, r.cliente}, {u"Ragione Sociale"_s, r.ragioneSociale}, {u"Data"_s, r.data},
                         {u"Quantità"_s, r.quantita}, {u"Moltiplicatore"_s, r.moltiplicatore},
                         {u"Importo"_s, vb::Currency(r.importo)}, {u"Cambio"_s, r.cambio}, {u"Cod agente"_s, r.agente},
                         {u"Rag agente"_s, r.ragioneAgente}, {u"Codice Zona"_s, r.zona},
                         {u"Codice Sottozona"_s, r.sottozona}, {u"Codice Selezione"_s, r.selezione}});
}

} // namespace statistiche
