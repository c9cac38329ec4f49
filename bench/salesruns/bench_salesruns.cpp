// The transfer of invoices to the accounting program through the run of the
// sales follow-up against the same work done with raw SQL, on two copies of
// one company file, in one run:
//   10,000 invoices and credit notes of 5 rows each (two VAT codes and two
//   counter-accounts, one row in five VAT-inclusive), 10% with an amount on
//   account, 5% with a gift row; 2,000 parties (a tenth of them suppliers).
// The library side is ElaborazioneFatture::Esegui, as the window runs it. The
// raw side runs prepared statements for the same reads (the selection, the
// parties in their registries, the rows of each document summed by
// counter-account, the rates read once) in one transaction, balances each
// registration by the same rule (revenue net of the discounts and rounded,
// the VAT lines' tax rounded in the document's currency, the cents left on
// the largest revenue line) and makes the same mark in one transaction; both
// sides build their lines with the same line builder and write the two files
// aside before putting them in place.
// Prints both times, the ratio library/raw, the library's lines per second,
// and checks that both runs wrote the same files.
//   build/bench/salesruns/bench_salesruns [documents]
#include "CalcoloDocumento.h"
#include "Contesto.h"
#include "ElaborazioneFatture.h"
#include "FunzioniComuniFormattazione.h"
#include "TrasferimentiContabilita.h"
#include "prompter.h"
#include "sistema.h"
#include "sqlfunctions.h"
#include "support/Confronto.h"
#include "support/Obiettivi.h"
#include <QHash>
#include <algorithm>
#include <cmath>
#include <map>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUrl>
#include <cstdio>
#include <set>
#include <random>
#include <sqlcipher/sqlite3.h>
#include <sys/resource.h>

namespace {

using namespace Qt::Literals::StringLiterals;
namespace ef = ElaborazioneFatture;
namespace tc = TrasferimentiContabilità;

constexpr int kSoggetti = 2000;
// Suppliers are part of kSoggetti, which leaves 1,800 customers.
constexpr int kFornitori = 200;
// The generator uses row 2 as the VAT-inclusive one and the last row as the possible gift.
constexpr int kRighe = 5;

// Customers and suppliers both count from 1, so the same code can stand for two parties; a code
// identifies a party only together with its kind.
QString codice(int i) { return u"%1"_s.arg(i, 6, 10, QLatin1Char('0')); }

// --- The company file

void preparaArchivio(const QString &file, int documenti)
{
    dao::Database db = CopiaPrototipo(file);
    dao::Workspace ws = dao::DBEngine::Workspaces(0);
    // One transaction holds the whole preparation, which spares a commit for each record.
    ws.BeginTrans();
    dao::Recordset rs = db.OpenRecordset(u"Codici Iva"_s, dao::dbOpenTable);
    // The gift code 822 is not inserted here. Its rate is found under 022, as codiceBase does on
    // the raw side.
    for (const auto &[c, a] : {std::pair(u"022"_s, 22.0), std::pair(u"010"_s, 10.0)}) {
        rs.AddNew();
        rs(u"Codice Iva"_s) = c;
        rs(u"Aliquota"_s) = a;
        rs.Update();
    }
    // Pass 0 fills the customers and pass 1 the suppliers; both registries name their key "Codice
    // Cliente".
    for (int tipo = 0; tipo < 2; ++tipo) {
        rs = db.OpenRecordset(tipo ? u"Anagrafica Fornitori"_s : u"Anagrafica Clienti"_s, dao::dbOpenTable);
        for (int i = 1; i <= (tipo ? kFornitori : kSoggetti - kFornitori); ++i) {
            rs.AddNew();
            rs(u"Codice Cliente"_s) = codice(i);
            rs(u"Ragione Sociale"_s) = (tipo ? u"FORNITORE %1 SRL"_s : u"CLIENTE %1 SPA"_s).arg(i);
            rs(u"Indirizzo"_s) = u"VIA ROMA %1"_s.arg(i);
            rs(u"CAP"_s) = u"00100"_s;
            rs(u"Località"_s) = u"ROMA"_s;
            rs(u"Provincia"_s) = u"RM"_s;
            rs(u"Partita Iva"_s) = u"%1"_s.arg(i, 11, 10, QLatin1Char('0'));
            rs(u"Codice Banca"_s) = u"01234"_s;
            rs.Update();
        }
    }
    // The fixed seed repeats the same sequence of draws. Adding, removing or moving a draw changes
    // the documents generated after it.
    std::mt19937 caso(20250314);
    std::uniform_int_distribution<int> cliente(1, kSoggetti - kFornitori), fornitore(1, kFornitori), giorno(0, 364),
        centesimi(1000, 100000), cento(0, 99);
    dao::Recordset testate = db.OpenRecordset(u"Fatture"_s, dao::dbOpenTable);
    dao::Recordset righe = db.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
    for (int n = 1; n <= documenti; ++n) {
        // Four separate draws, so the traits combine freely: a supplier's credit note may also
        // have an amount on account and a gift row.
        const bool nota = cento(caso) < 10, daFornitore = cento(caso) < 10, acconto = cento(caso) < 10,
                   omaggio = cento(caso) < 5;
        const QDate data = QDate(2025, 1, 1).addDays(giorno(caso));
        // Index 0 gathers the 22% rows and index 1 the 10% rows. Gifts are kept apart because they
        // get a VAT line of their own.
        double imponibile[2] = {0, 0}, omaggi = 0, totaleRighe = 0;
        for (int r = 0; r < kRighe; ++r) {
            const bool regalo = omaggio && r == kRighe - 1;
            const int iva = r % 2;                          // 022, 010
            const bool scorporo = r == 2;
            const double lordo = centesimi(caso) / 100.0;
            const double aliquota = iva ? 10 : 22;
            // A VAT-inclusive amount is divided back: 122.00 at 22% gives 100.00. The row itself
            // stores the gross amount with its flag, so both runs have to take the VAT out again.
            const double netto = scorporo ? lordo / (1 + aliquota / 100) : lordo;
            righe.AddNew();
            righe(u"Numero"_s) = qint64(n);
            righe(u"Serie"_s) = u"A"_s;
            righe(u"Numero Riga"_s) = r;
            righe(u"Tipo documento"_s) = u"F"_s;
            righe(u"Data Documento"_s) = data;
            // Even rows leave the counter-account empty, which exercises the fallback to the
            // standard revenue account.
            righe(u"Contropartita"_s) = r % 2 ? u"6001002"_s : QString();
            righe(u"Importo"_s) = vb::Currency(lordo);
            righe(u"Codice Iva"_s) = regalo ? u"822"_s : iva ? u"010"_s : u"022"_s;
            righe(u"Scorporo iva"_s) = scorporo;
            righe.Update();
            (regalo ? omaggi : imponibile[iva]) += vb::Currency(netto).toDouble();
            // Gift rows count here too, as they do in the document total below.
            totaleRighe += vb::Currency(netto).toDouble();
        }
        QString tabella;
        // Each line holds code, taxable and rate. Without a gift the third line is all zeros, and
        // the total below skips it by its zero code.
        const double gruppi[3][3] = {{22, imponibile[0], 22}, {10, imponibile[1], 10}, {omaggio ? 822.0 : 0, omaggi, omaggio ? 22.0 : 0}};
        // Serialises five lines of three fields, 14 characters each, 210 in all, with a decimal
        // comma: 22 becomes 0000000022,000. Lines beyond the third are filled with zeros.
        for (int g = 0; g < 5; ++g)
            for (int k = 0; k < 3; ++k)
                tabella += QString::number(g < 3 ? gruppi[g][k] : 0, 'f', 3).rightJustified(14, u'0').replace(u'.', u',');
        // The total as the document computed and stored it: each VAT line's
        // taxable and VAT to the cent.
        double totale = 0;
        for (const auto &g : gruppi)
            if (g[0] != 0)
                totale += FunzioniComuni::ArrotondaDecimali(g[1], 2) + FunzioniComuni::ArrotondaDecimali(g[1] * g[2] / 100, 2);
        testate.AddNew();
        testate(u"Tipo documento"_s) = nota ? u"NOTA CREDITO"_s : u"FATTURA"_s;
        testate(u"Numero"_s) = qint64(n);
        testate(u"Serie"_s) = u"A"_s;
        testate(u"Data"_s) = data;
        testate(u"Tipo cli/for"_s) = daFornitore ? u"F"_s : u"C"_s;
        // One number is drawn, from the range of the chosen kind, so the code exists in the
        // registry that the document points to.
        testate(u"Codice Cliente"_s) = codice(daFornitore ? fornitore(caso) : cliente(caso));
        testate(u"Ragione Sociale"_s) = u"RAGIONE SOCIALE %1"_s.arg(n);
        testate(u"TabellaIva"_s) = tabella;
        testate(u"Totale Righe"_s) = vb::Currency(totaleRighe);
        testate(u"Totale Documento"_s) = vb::Currency(FunzioniComuni::ArrotondaDecimali(totale, 2));
        testate(u"Acconto"_s) = vb::Currency(acconto ? 100.0 : 0.0);
        // Unmarked documents are the ones the raw selection picks up.
        testate(u"Elaborata"_s) = false;
        testate.Update();
    }
    testate.Close();
    righe.Close();
    rs.Close();
    ws.CommitTrans();
    db.Close();
}

// Both runs get identical accounts and reasons and differ only in the output folder, so their
// files can be compared byte for byte. The period is the whole of 2025, which covers every date
// the generator can draw.
ef::Parametri parametri(const QString &cartella)
{
    ef::Parametri p;
    p.causaleIncassi = u"10"_s;
    p.causaleFatture = u"01"_s;
    p.causaleNoteCredito = u"02"_s;
    p.sottocontoClienti = u"0501001"_s;
    p.sottocontoCassa = u"0901001"_s;
    p.causaleOmaggi = u"05"_s;
    p.imponibileOmaggi = u"6001003"_s;
    p.ivaOmaggi = u"2001003"_s;
    p.ricaviStandard = u"6001001"_s;
    p.ricaviAccessori = u"6101001"_s;
    p.ivaVendite = u"2001001"_s;
    p.prefissoCodiceCliente = u"1"_s;
    p.fileGenerato = cartella + u"/PRIMANOTA.TXT"_s;
    p.fileClienti = cartella + u"/CLIENTI.TXT"_s;
    p.daData = QDate(2025, 1, 1);
    p.aData = QDate(2025, 12, 31);
    return p;
}

// --- The library

Cronometro::Tempi conLibreria(const QString &file, const ef::Parametri &p, long &righe)
{
    // The run takes its database and settings from the shared context, so these are put in place
    // before the timer starts; opening the file is not timed.
    auto &c = FunzioniComuni::Contesto();
    c.WsAzienda = dao::DBEngine::Workspaces(0);
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);
    c.DecimaliImporti = 2;
    forms::ScriptedPrompter messaggi;
    // The handler just reports success, so a URL opened during the run starts no program.
    sistema::ImpostaApertura([](const QUrl &) { return true; });
    Cronometro t;
    const ef::Esito e = ef::Esegui(p);
    const Cronometro::Tempi ms = t.tempi();
    // An excluded document also ends the benchmark, since a run that skipped work would not give a
    // comparable time. The prompts gathered so far are printed as the explanation.
    if (!e.eseguita || !e.esclusi.isEmpty()) {
        std::fprintf(stderr, "the run did not complete: %s\n", qPrintable(messaggi.prompts().join(u" / "_s)));
        std::exit(1);
    }
    // Lines are counted after the time has been read, so reading the file back does not weigh on
    // it.
    righe = 0;
    QFile f(p.fileGenerato);
    if (f.open(QIODevice::ReadOnly))
        righe = long(f.readAll().count('\n'));
    c.DbAzienda.Close();
    // Assigning through the reference replaces the shared context itself, so nothing set for this
    // run carries over to the raw one, which sets its decimals again.
    c = FunzioniComuni::ContestoAzienda();
    return ms;
}

// --- Raw SQL

struct Documento {
    // conSql fills this struct by position, so the order of the fields must match the list there.
    // Two swapped amounts would still compile and would end up in the wrong accounts.
    QString tipoCliFor, codice, tipo, ragioneSociale, serie, tabellaIva, valuta;
    qint64 numero;
    QString data;
    double totale, acconto, bolli, speseVarie, speseTrasporto, speseAccessorie, speseIncasso, sconto1, sconto2,
        scontoPagamento, totaleRighe;
};

// The first ten characters are the date; a time after them is ignored, and text that is not a date
// gives an invalid QDate.
QDate dataDi(const QString &testo) { return QDate::fromString(testo.left(10), Qt::ISODate); }

// A VAT code as "Codici Iva" keys it: three digits, the gift codes 8xx and
// 9xx those of 0xx.
QString codiceBase(QString c)
{
    // Padding comes before the test of the first digit: "22" becomes "022", and "822" also ends as
    // "022". An empty code becomes "000".
    c = c.trimmed().rightJustified(3, u'0');
    if (c.size() == 3 && (c[0] == u'8' || c[0] == u'9'))
        c[0] = u'0';
    return c;
}

// Amounts are rounded before they become Currency, so the balance is compared in fixed point and
// not on binary fractions.
vb::Currency scritto(double importo) { return vb::Currency(FunzioniComuni::ArrotondaValuta(importo)); }
vb::Currency assoluto(vb::Currency c) { return c < vb::Currency() ? -c : c; }

// Reads the documents, writes the parties, then balances and writes each registration, and last
// marks the documents and puts the files in place. Each document is handled completely before the
// next, so registration numbers follow the order of the selection.
Cronometro::Tempi conSql(const QString &file, const ef::Parametri &p)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    dao::sqlfunctions::registerAll(db);
    FunzioniComuni::Contesto().DecimaliImporti = 2;

    // As on the library side, the timer starts once the database is open.
    Cronometro t;
    // The reads of the run in one transaction.
    EseguiSql(db, "BEGIN");
    // The sort fixes the numbering of the registrations, and with it the bytes of the journal. A
    // null mark counts as not yet transferred.
    Istruzione selezione(db, "SELECT \"Tipo cli/for\", \"Codice Cliente\", \"Tipo documento\", \"Ragione Sociale\", "
                             "\"Serie\", \"TabellaIva\", \"Numero\", \"Data\", \"Totale Documento\", \"Acconto\", Bolli, "
                             "\"Spese varie\", \"Spese di trasporto\", \"Spese accessorie\", \"Spese di incasso\", "
                             "\"Sconto (cliente)%\", \"Sconto2 (cliente)%\", \"Sconto Pagamento %\", \"Totale Righe\", "
                             "\"Codice valuta\" FROM \"Fatture\" WHERE \"Data\" BETWEEN ?1 AND ?2 AND NOT coalesce(\"Elaborata\", 0) "
                             "ORDER BY \"Data\", \"Numero\", \"Serie\"");
    selezione.testo(1, p.daData.toString(Qt::ISODate)).testo(2, p.aData.toString(Qt::ISODate));
    std::vector<Documento> documenti;
    // The currency is column 19 of the statement but the seventh field of the struct, hence its
    // place out of sequence.
    while (selezione.riga())
        documenti.push_back({selezione.t(0), selezione.t(1), selezione.t(2), selezione.t(3), selezione.t(4).trimmed(),
                             selezione.t(5), selezione.t(19).trimmed(), selezione.i(6), selezione.t(7), selezione.d(8), selezione.d(9),
                             selezione.d(10), selezione.d(11), selezione.d(12), selezione.d(13), selezione.d(14),
                             selezione.d(15), selezione.d(16), selezione.d(17), selezione.d(18)});
    selezione.reset();

    // The temporary files are made beside their targets, so the final rename stays within one
    // folder and needs no copying.
    QTemporaryFile giornale(p.fileGenerato + u".XXXXXX"_s), clienti(p.fileClienti + u".XXXXXX"_s);
    giornale.open();
    clienti.open();
    auto spostato = [&p](const QString &c) { return ef::RemakeCodiceCliente(c, p.prefissoCodiceCliente); };

    // The parties.
    std::set<std::pair<QString, QString>> coppie;   // (code, kind)
    // The set drops repeated parties and sorts by code, then by kind, so a party gives at most one
    // line and the file has a stable order.
    for (const Documento &d : documenti)
        coppie.emplace(d.codice, d.tipoCliFor);
    QStringList colonne;
    // The column list and the loop that later stores the values walk the same field table with the
    // same filter. Changing one filter alone would shift values into the wrong members.
    for (const ef::CampoAnagrafica &c : ef::CampiAnagrafica())
        if (!c.fatturazione)
            colonne << u"\""_s + QString::fromUtf8(c.campo) + u"\""_s;
    const QString anagrafica = u"SELECT "_s + colonne.join(u", "_s) + u" FROM \"%1\" WHERE \"Codice Cliente\" = ?1"_s;
    Istruzione clientiSql(db, anagrafica.arg(u"Anagrafica Clienti"_s));
    Istruzione fornitoriSql(db, anagrafica.arg(u"Anagrafica Fornitori"_s));
    // A party missing from its registry writes no line, and the run goes on.
    for (const auto &coppia : coppie) {
        Istruzione &s = coppia.second == u"F"_s ? fornitoriSql : clientiSql;
        s.testo(1, coppia.first.trimmed());
        if (s.riga()) {
            tc::DatiCliente c;
            QString codiceDestra = spostato(coppia.first);
            c.codice = FunzioniComuni::AllineaDestra(codiceDestra, 6);
            c.classe = coppia.second == u"F"_s ? u"1"_s : u"0"_s;
            int colonna = 0;
            // The column index advances only on fields that were selected, which keeps it in step
            // with the statement.
            for (const ef::CampoAnagrafica &campo : ef::CampiAnagrafica())
                if (!campo.fatturazione)
                    c.*campo.membro = s.t(colonna++);
            c.contoClienti = p.sottocontoClienti;
            clienti.write(tc::RigaSuFile(tc::RigaCliente(c)));
        }
        s.reset();
    }

    // The rates, and the company's VAT codes of collection charges and stamps.
    QHash<QString, double> aliquote;
    {
        // Rates are stored under the normalised code, so lookups must pass through codiceBase as
        // well. A code that is not found yields a rate of 0.
        Istruzione s(db, "SELECT \"Codice Iva\", Aliquota FROM \"Codici Iva\"");
        while (s.riga())
            aliquote.insert(codiceBase(s.t(0)), s.d(1));
    }
    // The decimals of the currencies; a document without one, or in one
    // the table lacks, has the company's.
    QHash<QString, int> decimaliValute;
    {
        Istruzione s(db, "SELECT \"Codice valuta\", \"Numero decimali valuta\" FROM \"Valute\"");
        while (s.riga())
            decimaliValute.insert(s.t(0).trimmed(), int(s.i(1)));
    }
    // The company's VAT codes of the expenses, as the document window has them.
    DocumentiVendita::StatoDocumento stato;
    {
        Istruzione s(db, "SELECT \"Codice Iva Standard\", \"Codice Iva Spese Incasso\", \"Codice Iva Art 15\" "
                         "FROM \"Tabella Azienda\"");
        if (s.riga()) {
            stato.CodiceIvaStandard = s.t(0);
            stato.CodiceIvaSpeseIncasso = s.t(1);
            stato.CodiceIvaArt15 = s.t(2);
        }
        // The rates are filled in after the codes they depend on, from the table read above.
        stato.AliquotaIvaStandard = QString::number(aliquote.value(codiceBase(stato.CodiceIvaStandard)));
        stato.AliquotaIvaSpeseIncasso = aliquote.value(codiceBase(stato.CodiceIvaSpeseIncasso));
    }
    // The rows' codes are never read: the tables are stored and no stamp is worked out.
    documents::CodiciIvaRighe codici;

    // The journal: each document's registration balanced as the run does it.
    // The revenue by counter-account (a VAT-inclusive row net of its VAT, a
    // gift row of a rate-0 code left out), net of the document's discounts
    // and rounded; the charges; the VAT lines with their tax rounded in the
    // document's currency; the cents the roundings leave on the largest
    // revenue line.
    Istruzione ricavi(db, "SELECT Contropartita, Importo, \"Scorporo iva\", \"Codice Iva\" FROM \"Movimenti Magazzino\" "
                          "WHERE Numero = ?1 AND Serie = ?2 AND \"Tipo documento\" = 'F'");
    // Holds pointers into documenti, so that vector must not grow or be reordered from here on.
    std::vector<const Documento *> elaborati;
    // Counts registrations, not documents. A document that is left out is dropped before its first
    // number is taken, so it leaves no gap.
    long numero = 0;
    for (const Documento &d : documenti) {
        FunzioniComuni::TabellaIvaDocumento iva;
        ef::LeggiTabellaIva(d.tabellaIva, iva);
        // An ordered map, so revenue lines come out by account; the empty account sorts first and
        // later becomes the standard one.
        std::map<QString, double> gruppi;
        QHash<long, double> imponibili;   // the taxable of each VAT code, as the rows sum it
        documents::RigheCalcolo righeCalcolo;
        ricavi.intero(1, d.numero).testo(2, d.serie);
        while (ricavi.riga()) {
            const QString codice = ricavi.t(3).trimmed();
            // The row goes to the totals with its original amount, before the tests below can
            // leave it out of the revenue.
            righeCalcolo.append({codice, ricavi.d(1), ricavi.i(2) != 0});
            const QString tre = codice.rightJustified(3, u'0');
            // A gift row stays in the revenue unless its rate is 0. The rate comes from the codes
            // table, but a line of the document's own VAT table with the same code takes
            // precedence. Code 822 resolves to 022 and 22%, so the row is kept.
            if (tre[0] == u'8' || tre[0] == u'9') {
                double aliquota = aliquote.value(codiceBase(tre));
                for (int r = 1; r <= FunzioniComuni::TabellaIvaDocumento::Righe; ++r)
                    if (iva(r, 1) == tre.toDouble()) {
                        aliquota = iva(r, 4);
                        break;
                    }
                if (aliquota == 0)
                    continue;
            }
            double importo = ricavi.d(1);
            if (ricavi.i(2))
                importo /= 1 + aliquote.value(codiceBase(codice)) / 100;
            gruppi[ricavi.t(0).trimmed()] += importo;
            // The key is the number of the code, so "022" is stored under 22, while a gift 822
            // keeps its own entry.
            if (!codice.isEmpty())
                imponibili[long(codice.toDouble())] += importo;
        }
        ricavi.reset();
        // The VAT of each code as the document computed and printed it.
        FunzioniComuni::PrecisaImponibili(iva, imponibili);
        documents::DatiChiusura dati;
        dati.speseTrasporto = d.speseTrasporto;
        dati.speseIncasso = d.speseIncasso;
        dati.speseAccessorie = d.speseAccessorie;
        dati.speseVarie = d.speseVarie;
        dati.acconto = d.acconto;
        dati.sconto1 = d.sconto1;
        dati.sconto2 = d.sconto2;
        dati.scontoPagamento = d.scontoPagamento;
        dati.codiceValuta = d.valuta;
        // A document whose totals stay incomplete gets no registration. It also misses the list of
        // processed ones, so it remains unmarked.
        if (!documents::CalcolaTotali(righeCalcolo, iva, dati, stato, codici).completo)
            continue;
        // The discounts apply one after the other and are not added up: 10% and then 5% leave 0.9
        // * 0.95 = 0.855 of the amount.
        const double sconti = (1 - d.sconto1 / 100) * (1 - d.sconto2 / 100) * (1 - d.scontoPagamento / 100);
        std::vector<std::pair<QString, vb::Currency>> ricaviScontati;
        // The discount is applied to the sum of each account and rounded once, not row by row. An
        // account whose rows cancel out gives no line.
        for (const auto &[conto, somma] : gruppi)
            if (somma != 0)
                ricaviScontati.emplace_back(conto.isEmpty() ? p.ricaviStandard : conto, scritto(somma * sconti));
        const vb::Currency spese = scritto(d.bolli + d.speseVarie + d.speseTrasporto + d.speseAccessorie + d.speseIncasso);
        const int decimali = decimaliValute.value(d.valuta, FunzioniComuni::Contesto().DecimaliImporti);
        const ef::TabellaIvaRiepilogata riepilogo = ef::TabellaIvaRiepilogata::DaTabella(iva, d.bolli, d.valuta, decimali,
                                                                                               stato.CodiceIvaArt15);
        // The two sides of the registration: the document total against charges, revenue and VAT.
        // Every amount is rounded exactly as it will be written, otherwise the lines in the file
        // could miss the balance found here.
        const vb::Currency dare = scritto(d.totale);
        vb::Currency avere = spese;
        for (const auto &r : ricaviScontati)
            avere += r.second;
        for (const auto &r : riepilogo.Righe())
            avere += scritto(r.imposta);
        // Accepts a difference of one unit for each revenue and VAT line plus two. With two
        // decimals, two revenue lines and two VAT lines, the limit is 0.01 * 6 = 0.06. The unit is
        // not finer than a cent, even for currencies with more decimals.
        if (dare != avere) {
            const vb::Currency scarto = dare - avere;
            if (ricaviScontati.empty()
                || assoluto(scarto) > vb::Currency(std::pow(10.0, -std::min(decimali, 2)))
                                           * double(ricaviScontati.size() + riepilogo.Righe().size() + 2))
                continue;   // left out and not marked, as the run does
            // The check above guarantees at least one revenue line, so the result can be
            // dereferenced. Size is compared without sign, and on a tie the first line takes the
            // cents.
            std::max_element(ricaviScontati.begin(), ricaviScontati.end(), [](const auto &a, const auto &b) {
                return assoluto(a.second) < assoluto(b.second);
            })->second += scarto;
        }

        // A credit note writes the same lines with the two sides exchanged; the code below chooses
        // between lato and opposto and needs no second branch.
        const bool nota = d.tipo == u"NOTA CREDITO"_s;
        const QString lato = nota ? u"A"_s : u"D"_s, opposto = nota ? u"D"_s : u"A"_s;
        const QString tipoSoggetto = d.tipoCliFor == u"F"_s ? u"2"_s : u"1"_s, soggetto = spostato(d.codice);
        const QDate data = dataDi(d.data);
        // Every call takes a new number and so opens a new registration. Further lines of the same
        // registration must copy the returned record and not call this again.
        auto testata = [&](const QString &causale, const QString &tipoDoc) {
            tc::DatiPrimaNota r;
            r.numeroRegistrazione = qint64(++numero);
            r.dataRegistrazione = data;
            r.causale = causale;
            r.tipoSoggetto = u"0"_s;
            r.codiceSoggetto = QString();
            r.contrassegnoIva = u"0"_s;
            r.descrizione = d.ragioneSociale;
            r.numeroDocumento = d.numero;
            r.serieDocumento = d.serie;
            r.dataDocumento = data;
            r.tipoDocumento = tipoDoc;
            r.imponibile = 0.0;
            r.tipoSoggettoIva = u"0"_s;
            r.codiceSoggettoIva = u"0"_s;
            return r;
        };
        // The record is taken by value, so the party and amounts set for one line do not leak into
        // the next.
        auto scrivi = [&](tc::DatiPrimaNota r, const QString &segno, const QString &conto, bool conSoggetto, double importo,
                          int tipoRiga) {
            r.segno = segno;
            r.conto = conto;
            if (conSoggetto) {
                r.tipoSoggetto = tipoSoggetto;
                r.codiceSoggetto = soggetto;
            }
            r.importo = importo;
            r.tipoRiga = tipoRiga;
            giornale.write(tc::RigaSuFile(tc::RigaPrimaNota(r)));
        };
        const tc::DatiPrimaNota fattura = testata(nota ? p.causaleNoteCredito : p.causaleFatture, nota ? u"2"_s : u"1"_s);
        // The party's line is written with an empty description; the revenue and VAT lines keep
        // the name of the party.
        tc::DatiPrimaNota cliente = fattura;
        cliente.descrizione.clear();
        scrivi(cliente, lato, p.sottocontoClienti, true, dare.toDouble(), 1);
        for (const auto &[conto, importo] : ricaviScontati)
            scrivi(fattura, opposto, conto, false, importo.toDouble(), 2);
        // Without charges the line is left out, and the numbering of the line kinds does not close
        // up.
        if (spese != vb::Currency())
            scrivi(fattura, opposto, p.ricaviAccessori, false, spese.toDouble(), 3);
        for (const auto &r : riepilogo.Righe()) {
            // Each VAT line starts from a fresh copy, so its VAT fields stay out of the other
            // lines. The tax is rounded by the same call as in the balance.
            tc::DatiPrimaNota v = fattura;
            v.contrassegnoIva = u"1"_s;
            v.imponibile = r.imponibile + r.quota;
            v.codiceIva = QString::number(r.chiave).rightJustified(3, u'0');
            v.totaleDocumento = d.totale;
            v.tipoSoggettoIva = tipoSoggetto;
            v.codiceSoggettoIva = soggetto;
            scrivi(v, opposto, p.ivaVendite, false, scritto(r.imposta).toDouble(), 1);
        }
        // The amount on account is a registration of its own, with its own number. For an invoice
        // with 100 on account, the customer gets 100 on side A and the cash account 100 on side D.
        if (d.acconto != 0) {
            tc::DatiPrimaNota cassa = testata(p.causaleIncassi, u"0"_s);
            cassa.descrizione = u"Contanti al "_s + data.toString(u"dd/MM/yyyy"_s);
            scrivi(cassa, opposto, p.sottocontoClienti, true, d.acconto, 1);
            scrivi(cassa, lato, p.sottocontoCassa, false, d.acconto, 2);
        }
        // Each gift line of the VAT table gets a separate registration that takes the gift back
        // off the party's account. Codes from 8 carry VAT and those from 9 do not. A gift of 50.00
        // at 22% writes 61.00 for the party, then 50.00 and 11.00 on the two gift accounts.
        for (int r = 1; r <= FunzioniComuni::TabellaIvaDocumento::Righe; ++r) {
            const QString c = QString::number(long(iva(r, 1))).rightJustified(3, u'0');
            const bool conIva = c.startsWith(u'8');
            if (!conIva && !c.startsWith(u'9'))
                continue;
            const vb::Currency imponibile = scritto(iva(r, 7));
            const vb::Currency imposta =
                conIva ? scritto(FunzioniComuni::ArrotondaDecimali(iva(r, 7) * iva(r, 4) / 100, decimali)) : vb::Currency();
            // The number is taken after the test on the code, so ordinary VAT lines use none.
            const tc::DatiPrimaNota omaggio = testata(p.causaleOmaggi, u"0"_s);
            // The party's amount is the sum of the two amounts already rounded, so the
            // registration balances without a correction.
            scrivi(omaggio, opposto, p.sottocontoClienti, true, (imponibile + imposta).toDouble(), 1);
            scrivi(omaggio, lato, p.imponibileOmaggi, false, imponibile.toDouble(), 2);
            if (conIva)
                scrivi(omaggio, lato, p.ivaOmaggi, false, imposta.toDouble(), 3);
        }
        // Reached only when the whole document has been written, so this list is exactly what gets
        // marked.
        elaborati.push_back(&d);
    }
    EseguiSql(db, "COMMIT");
    // Closing writes out what is still buffered, which must happen before the files are renamed.
    giornale.close();
    clienti.close();

    // The marks and the files together.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    Istruzione marca(db, "UPDATE \"Fatture\" SET \"Elaborata\" = -1 WHERE \"Numero\" = ?1 AND \"Serie\" = ?2");
    for (const Documento *d : elaborati) {
        // The series was trimmed when it was read, so an empty one is turned back into a single
        // blank for the match.
        marca.intero(1, d->numero).testo(2, d->serie.isEmpty() ? u" "_s : d->serie);
        // Stepping the statement performs the update; the reset lets it be bound again for the
        // next document.
        marca.riga();
        marca.reset();
    }
    // The files now have to outlive the objects that created them.
    giornale.setAutoRemove(false);
    clienti.setAutoRemove(false);
    // The files go into place while the marks are still uncommitted, so the marks become permanent
    // last.
    std::rename(QFile::encodeName(giornale.fileName()).constData(), QFile::encodeName(p.fileGenerato).constData());
    std::rename(QFile::encodeName(clienti.fileName()).constData(), QFile::encodeName(p.fileClienti).constData());
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const Cronometro::Tempi ms = t.tempi();
    sqlite3_close(db);
    return ms;
}

// Reads the whole file; one that cannot be opened gives an empty array.
QByteArray contenuto(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Prepares one company file and gives each run its own copy. A transfer marks its documents as
// processed, so a second run on the same file would find nothing to select.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int documenti = argc > 1 ? std::atoi(argv[1]) : 10000;
    QTemporaryDir cartella;
    const QString base = cartella.filePath(u"base.mdb"_s), libreria = cartella.filePath(u"libreria.mdb"_s),
                  grezzo = cartella.filePath(u"grezzo.mdb"_s);
    // The output folders must exist first, because the raw side creates its temporary files inside
    // them.
    QDir().mkpath(cartella.filePath(u"libreria"_s));
    QDir().mkpath(cartella.filePath(u"grezzo"_s));
    std::printf("preparing %d documents over %d parties...\n", documenti, kSoggetti);
    preparaArchivio(base, documenti);
    // The copies are made after the preparation has committed and closed the file.
    QFile::copy(base, libreria);
    QFile::copy(base, grezzo);

    const ef::Parametri pLibreria = parametri(cartella.filePath(u"libreria"_s));
    const ef::Parametri pGrezzo = parametri(cartella.filePath(u"grezzo"_s));
    long righe = 0;
    const Cronometro::Tempi l = conLibreria(libreria, pLibreria, righe);
    const Cronometro::Tempi r = conSql(grezzo, pGrezzo);

    // Compares bytes, so a different order of lines or numbering counts as a failure just like a
    // different amount.
    const bool uguali = contenuto(pLibreria.fileGenerato) == contenuto(pGrezzo.fileGenerato)
                        && contenuto(pLibreria.fileClienti) == contenuto(pGrezzo.fileClienti);
    std::printf("transfer of %d documents (%ld journal lines)\n", documenti, righe);
    // The times are in milliseconds, hence the division. Both rates use the line count of the
    // library's journal.
    std::printf("  library: %8.3f s  (cpu %8.3f s)  %.0f lines/s\n", l.wall / 1000, l.cpu / 1000, righe / (l.wall / 1000));
    std::printf("  raw SQL: %8.3f s  (cpu %8.3f s)  %.0f lines/s\n", r.wall / 1000, r.cpu / 1000, righe / (r.wall / 1000));
    bench::StampaRapporto("  transfer, library/raw", l, r, 3.0);
    bench::Esiti esiti;
    esiti.Confronta("  the journal and the customers file", uguali);
    // The comparison of the files decides the outcome returned to the shell.
    return esiti.Uscita();
}
