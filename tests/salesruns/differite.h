/*
 * Fills the tables that a deferred invoicing run starts from and reads back the flags it leaves. A
 * test changes the fields of a Ddt that matter to it, stores it with scriviDdt, and after the run
 * compares statiDdt with the flags it expects.
 */
#pragma once
// Transport documents written straight into the table, as the deferred
// invoicing reads them.
#include "fixture.h"

struct Ddt {
    qint64 numero = 1;
    QString serie = QStringLiteral("A");
    QString cliente = QStringLiteral("000001");
    int riepilogativa = 0;
    QString pagamento = QStringLiteral("RB1");
    QDate data = QDate(2025, 1, 10);
    int emessa = 0;
    QString tipo = QStringLiteral("C");
};

inline void scriviDdt(const Ddt &d)
{
    TestCompany::addRow(QStringLiteral("Documenti di trasporto"),
                        {{QStringLiteral("Numero"), d.numero}, {QStringLiteral("Serie"), d.serie},
                         {QStringLiteral("Tipo cli/for"), d.tipo}, {QStringLiteral("Codice Cliente"), d.cliente},
                         {QStringLiteral("Ragione Sociale"), QStringLiteral("Cliente ") + d.cliente},
                         {QStringLiteral("Codice Pagamento"), d.pagamento}, {QStringLiteral("Data"), d.data},
                         {QStringLiteral("Emessa fattura"), qint64(d.emessa)},
                         {QStringLiteral("Fattura riepilogativa"), qint64(d.riepilogativa)},
                         {QStringLiteral("Cambio"), 1.0}});
}

// Takes up an invoice number in a series. Number, series and date are all it stores, so the row is
// no complete invoice.
inline void scriviFatturaUsata(qint64 numero, const QString &serie)
{
    TestCompany::addRow(QStringLiteral("Fatture"), {{QStringLiteral("Numero"), numero}, {QStringLiteral("Serie"), serie},
                                                    {QStringLiteral("Data"), QDate(2025, 1, 2)}});
}

// "Emessa fattura" of every transport document, by "number/series".
inline QMap<QString, int> statiDdt()
{
    // Document 1 of series A has the key "1/A". Two rows with the same number and series would
    // share one entry, and the one read last would win.
    QMap<QString, int> m;
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(QStringLiteral("Documenti di trasporto"));
    for (; !rs.Eof(); rs.MoveNext())
        m.insert(rs(QStringLiteral("Numero")).Value().toString() + u'/' + rs(QStringLiteral("Serie")).Value().toString(),
                 int(rs(QStringLiteral("Emessa fattura")).Value().toDouble()));
    rs.Close();
    return m;
}
