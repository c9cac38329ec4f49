/*
 * Builds the invoices, parties and VAT text that a test needs in the company's tables, and reads
 * back what a run leaves there or in a file. A test fills a Fattura with its VAT groups and rows,
 * and scriviFattura turns it into one invoice record and one stock movement per row.
 * scriviSoggetto adds the party whose code the invoice carries. After the run, marche gives the
 * flags of the invoices and righeFile the lines of a written file.
 */
#pragma once
// Invoices, their rows and their parties written straight into the tables,
// and the settings of a transfer into a temporary folder.
#include "ElaborazioneFatture.h"
#include "fixture.h"
#include "support/ParametriTrasferimento.h"
#include "support/TempDir.h"

struct RigaFattura {
    QString contropartita;
    double importo = 0;
    QString codiceIva;
    bool scorporo = false;
};

// A VAT group of "TabellaIva": code, taxable, rate.
struct GruppoIva {
    double codice, imponibile, aliquota;
};

// The totals are stored as given and not worked out from righe or iva, so a test must set figures
// that agree, or disagree on purpose.
struct Fattura {
    qint64 numero = 1;
    QString serie = QStringLiteral("A");
    QDate data = QDate(2025, 3, 5);
    QString tipoDocumento = QStringLiteral("FATTURA");
    QString tipoCliFor = QStringLiteral("C");
    QString codiceCliente = QStringLiteral("000045");
    QString ragioneSociale = QStringLiteral("ROSSI SPA");
    QVector<GruppoIva> iva;
    double totaleRighe = 0, totaleDocumento = 0, acconto = 0, omaggi = 0;
    double speseTrasporto = 0, speseIncasso = 0, speseAccessorie = 0, speseVarie = 0, bolli = 0;
    double sconto1 = 0, sconto2 = 0, scontoPagamento = 0;
    QVector<RigaFattura> righe;
    // Null by default, which is stored as something other than False.
    vb::Variant elaborata = vb::Variant::null();
    QString codiceValuta;   // empty: the account currency
};

// "TabellaIva" as the sales-document window writes it: five groups of three
// numbers "0000000000,000", zeros after the document's codes.
inline QString testoTabellaIva(const QVector<GruppoIva> &gruppi)
{
    QString t;
    // The text has five groups whatever the input, 5 x 3 x 14 = 210 characters. Groups after the
    // fifth are left out.
    for (int g = 0; g < 5; ++g) {
        const GruppoIva v = g < gruppi.size() ? gruppi[g] : GruppoIva{0, 0, 0};
        // 1234.5 becomes "1234.500", is filled to "0000001234.500" and ends as "0000001234,500".
        // Filling does not cut, so a number with more than ten integer digits would shift
        // everything after it.
        for (double n : {v.codice, v.imponibile, v.aliquota})
            t += QString::number(n, 'f', 3).rightJustified(14, QLatin1Char('0')).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    return t;
}

inline void scriviFattura(const Fattura &f)
{
    TestCompany::addRow(QStringLiteral("Fatture"),
                        {{QStringLiteral("Tipo documento"), f.tipoDocumento}, {QStringLiteral("Numero"), f.numero},
                         {QStringLiteral("Serie"), f.serie}, {QStringLiteral("Data"), f.data},
                         {QStringLiteral("Tipo cli/for"), f.tipoCliFor}, {QStringLiteral("Codice Cliente"), f.codiceCliente},
                         {QStringLiteral("Ragione Sociale"), f.ragioneSociale},
                         {QStringLiteral("TabellaIva"), f.iva.isEmpty() ? QString() : testoTabellaIva(f.iva)},
                         {QStringLiteral("Totale Righe"), vb::Currency(f.totaleRighe)},
                         {QStringLiteral("Totale Documento"), vb::Currency(f.totaleDocumento)},
                         {QStringLiteral("Acconto"), vb::Currency(f.acconto)}, {QStringLiteral("Omaggi"), vb::Currency(f.omaggi)},
                         {QStringLiteral("Spese di trasporto"), vb::Currency(f.speseTrasporto)},
                         {QStringLiteral("Spese di incasso"), vb::Currency(f.speseIncasso)},
                         {QStringLiteral("Spese accessorie"), vb::Currency(f.speseAccessorie)},
                         {QStringLiteral("Spese varie"), vb::Currency(f.speseVarie)},
                         {QStringLiteral("Bolli"), vb::Currency(f.bolli)}, {QStringLiteral("Elaborata"), f.elaborata},
                         {QStringLiteral("Sconto (cliente)%"), f.sconto1}, {QStringLiteral("Sconto2 (cliente)%"), f.sconto2},
                         {QStringLiteral("Sconto Pagamento %"), f.scontoPagamento},
                         {QStringLiteral("Codice valuta"), f.codiceValuta.isEmpty() ? vb::Variant::null() : vb::Variant(f.codiceValuta)},
                         {QStringLiteral("Stampata"), QStringLiteral("1")}});
    // Rows are numbered from 0 in the order of righe and are tied to their invoice by number,
    // series and document type "F".
    for (int i = 0; i < f.righe.size(); ++i) {
        const RigaFattura &r = f.righe[i];
        // An empty series is stored as one blank in the movements, while the invoice record keeps
        // it empty.
        TestCompany::addRow(QStringLiteral("Movimenti Magazzino"),
                            {{QStringLiteral("Numero"), f.numero}, {QStringLiteral("Serie"), f.serie.isEmpty() ? QStringLiteral(" ") : f.serie},
                             {QStringLiteral("Numero Riga"), i}, {QStringLiteral("Tipo documento"), QStringLiteral("F")},
                             {QStringLiteral("Data Documento"), f.data}, {QStringLiteral("Codice Cliente"), f.codiceCliente},
                             {QStringLiteral("Contropartita"), r.contropartita}, {QStringLiteral("Importo"), vb::Currency(r.importo)},
                             {QStringLiteral("Codice Iva"), r.codiceIva}, {QStringLiteral("Scorporo iva"), r.scorporo}});
    }
}

// A customer ("C") or supplier ("F") in its registry.
inline void scriviSoggetto(const QString &tipo, const QString &codice, const QString &ragioneSociale,
                           const QVector<QPair<QString, vb::Variant>> &altri = {})
{
    QVector<QPair<QString, vb::Variant>> campi = {{QStringLiteral("Codice Cliente"), codice},
                                                  {QStringLiteral("Ragione Sociale"), ragioneSociale}};
    campi += altri;
    // Any type other than "F" goes to the customers. Both registries name their key "Codice
    // Cliente", so the same fields serve for either.
    TestCompany::addRow(tipo == QLatin1String("F") ? QStringLiteral("Anagrafica Fornitori") : QStringLiteral("Anagrafica Clienti"),
                        campi);
}

// The "Elaborata" flags of the invoices, by number.
inline QMap<qint64, bool> marche()
{
    // The key is the number without the series: invoices 1/A and 1/B would share one entry, and
    // the one read last would win.
    QMap<qint64, bool> m;
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(QStringLiteral("SELECT Numero, Elaborata FROM Fatture"));
    for (; !rs.Eof(); rs.MoveNext())
        m.insert(rs(QStringLiteral("Numero")).Value().toLongLong(), rs(QStringLiteral("Elaborata")).Value().toBool());
    rs.Close();
    return m;
}

// The lines of a file, without CR LF.
inline QStringList righeFile(const QString &percorso)
{
    QFile f(percorso);
    // A file that cannot be opened gives the same empty list as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Latin-1 makes one character of each byte, so positions in a line match those in the file.
    QStringList righe = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    // A closing CR LF leaves an empty piece after the split, and "a", "b" and "" become two lines.
    // Only one piece is removed, so a blank line at the end of the file still shows.
    if (!righe.isEmpty() && righe.last().isEmpty())
        righe.removeLast();
    return righe;
}
