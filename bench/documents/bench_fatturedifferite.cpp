// Deferred invoicing on a large company: 1,000 transport documents of 5 rows
// made into 500 invoices (two DDTs each) by the sales-document window's run,
// offscreen, on a company of 200,000 movement rows, against the same inserts,
// updates and stock postings as raw SQL on a copy of the file.
//   build/bench/documents/bench_fatturedifferite
#include "Contesto.h"
#include "Documenti.h"
#include "Generazione.h"
#include "Shell.h"
#include "VariabiliGlobali.h"
#include "dao.h"
#include "forms.h"
#include "frmDocumentiVendita.h"
#include "prompter.h"
#include "support/Confronto.h"
#include "support/Obiettivi.h"
#include "support/Dimostrativa.h"
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using namespace Qt::Literals::StringLiterals;

constexpr int kMovimenti = 200000;
constexpr int kDdt = 1000;
constexpr int kRighe = 5;
constexpr int kPrimaFattura = 900000;
const QString kArticolo = u"VT0435TC"_s;

void generaAzienda(dao::Database &db)
{
    dao::Workspace ws = dao::DBEngine::Workspaces(0);
    ws.BeginTrans();
    dao::Recordset m = db.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
    auto riga = [&](int numero, int k, const QString &tipo) {
        m.AddNew();
        m(u"Numero"_s) = numero;
        m(u"Serie"_s) = QString();
        m(u"Numero Riga"_s) = k;
        m(u"Tipo documento"_s) = tipo;
        m(u"Numero Movimento"_s) = numero;
        m(u"Causale Magazzino"_s) = u"003"_s;
        m(u"Codice Articolo"_s) = kArticolo;
        m(u"Descrizione articolo"_s) = u"Articolo"_s;
        m(u"Unita Misura"_s) = u"NR"_s;
        m(u"Quantità"_s) = 1.0;
        m(u"Prezzo Unitario"_s) = 10.0;
        m(u"Codice Iva"_s) = u"022"_s;
        m(u"Moltiplicatore"_s) = 1.0;
        m(u"Data Registrazione"_s) = QDate(2024, 1, 1).addDays(numero % 365);
        m.Update();
    };
    for (int i = 0; i < kMovimenti; ++i)
        riga(1 + i / 2, i % 2, u"F"_s);
    dao::Recordset d = db.OpenRecordset(u"Documenti di trasporto"_s, dao::dbOpenTable);
    for (int n = 1; n <= kDdt; ++n) {
        d.AddNew();
        d(u"Tipo documento"_s) = u"DDT"_s;
        d(u"Numero"_s) = n;
        d(u"Serie"_s) = QString();
        d(u"Data"_s) = QDate(2024, 5, 31);
        d(u"Tipo cli/for"_s) = u"C"_s;
        d(u"Causale Magazzino"_s) = u"003"_s;
        d(u"Codice Cliente"_s) = u"000001"_s;
        d(u"Ragione Sociale"_s) = u"Elettroforniture Lombarde S.p.A."_s;
        d(u"Codice Pagamento"_s) = u"001"_s;
        d(u"Spese di trasporto"_s) = 5.0;
        d(u"Emessa fattura"_s) = 0;
        d.Update();
        for (int k = 0; k < kRighe; ++k)
            riga(n, k, u"D"_s);
    }
    d.Close();
    m.Close();
    ws.CommitTrans();
}

QVector<documents::LineaPiano> piano()
{
    QVector<documents::LineaPiano> linee;
    for (int n = 1; n <= kDdt; ++n) {
        documents::LineaPiano l;
        l.numero = QString::number(kPrimaFattura + (n - 1) / 2);
        l.serie = u" "_s;
        l.data = u"31/05/2024"_s;
        l.numeroOrigine = QString::number(n);
        l.serieOrigine = u" "_s;
        l.dataOrigine = u"31/05/2024"_s;
        l.causale = u"001"_s;
        l.descrizioneCausale = u"VENDITA"_s;
        linee << l;
    }
    return linee;
}

// The same work raw: per invoice its header, the DDTs marked, their rows read
// and written as the invoice's rows with their stock posting, one transaction.
Cronometro::Tempi grezzo(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    dao::sqlfunctions::registerAll(db);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    Istruzione testata(db, u"INSERT INTO Fatture (\"Tipo documento\", Numero, Serie, Data, \"Causale Magazzino\", "
                           "\"Codice Cliente\", \"Codice Pagamento\", \"Spese di trasporto\", hwnd, ClientName) "
                           "VALUES ('FATTURA DIFFERITA', ?1, '', '2024-05-31', '001', '000001', '001', 10, 1, 'B')"_s);
    Istruzione marca(db, u"UPDATE \"Documenti di trasporto\" SET \"Emessa fattura\" = 1 WHERE Numero = ?1 AND Serie = ''"_s);
    Istruzione leggi(db, u"SELECT \"Codice Articolo\", Quantità, \"Prezzo Unitario\" FROM \"Movimenti Magazzino\" "
                         "WHERE Numero = ?1 AND Serie = '' AND \"Tipo documento\" = 'D' ORDER BY \"Numero Riga\""_s);
    Istruzione riga(db, u"INSERT INTO \"Movimenti Magazzino\" (Numero, Serie, \"Numero Riga\", \"Tipo documento\", "
                        "\"Data Registrazione\", \"Causale Magazzino\", \"Numero Movimento\", \"Codice Cliente\", "
                        "\"Codice Articolo\", Quantità, \"Prezzo Unitario\", \"Codice Iva\", Importo) "
                        "VALUES (?1, '', ?2, 'F', '2024-05-31', '001', ?3, '000001', ?4, ?5, ?6, '022', ?7)"_s);
    Istruzione scarico(db, u"UPDATE \"Contabile Articoli\" SET \"Quantità Scarichi\" = \"Quantità Scarichi\" + ?2 "
                           "WHERE \"Codice Articolo\" = ?1"_s);
    Cronometro c;
    for (int f = 0; f < kDdt / 2; ++f) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        testata.intero(1, kPrimaFattura + f).esegui();
        testata.reset();
        int k = 0;
        for (int n = 1 + 2 * f; n <= 2 + 2 * f; ++n) {
            marca.intero(1, n).esegui();
            marca.reset();
            leggi.intero(1, n);
            while (leggi.riga()) {
                riga.intero(1, kPrimaFattura + f).intero(2, k++).intero(3, 1000000 + f).testo(4, leggi.t(0));
                riga.numero(5, leggi.d(1)).numero(6, leggi.d(2)).numero(7, leggi.d(1) * leggi.d(2)).esegui();
                riga.reset();
                scarico.testo(1, leggi.t(0)).numero(2, leggi.d(1)).esegui();
                scarico.reset();
            }
            leggi.reset();
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    const Cronometro::Tempi ms = c.tempi();
    sqlite3_close(db);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = AziendaDimostrativa(dir, 3);
    if (file.isEmpty())
        return 1;
    auto &c = FunzioniComuni::Contesto();
    generaAzienda(c.DbAzienda);
    c.DbAzienda.Close();
    const QString copia = dir.filePath(u"COPIA.MDB"_s);
    QFile::copy(file, copia);
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);
    c.NomeStazione = u"BENCH"_s;
    std::printf("Company with %d movement rows and %d DDTs of %d rows\n", kMovimenti, kDdt, kRighe);

    forms::ScriptedPrompter prompter;
    shell::Inizializza();
    documents::Inizializza();
    const auto linee = piano();
    frmDocumentiVendita::LetturaPiano = [&](documents::TipoPiano) { return std::optional(linee); };
    forms::RegistraFinestra(u"frmFatturaDifferita"_s, [] { return new forms::Form(u"frmFatturaDifferita"_s); });
    forms::QuandoModale(u"frmFatturaDifferita"_s, [](forms::Form *d) {
        VariabiliGlobali::RisultatoGenerazione = 1;
        d->Unload();
    });
    VariabiliGlobali::ModalitaGenerazione = u"FATTURA DIFFERITA"_s;
    auto *f = static_cast<frmDocumentiVendita *>(forms::CreaFinestra(u"frmDocumentiVendita"_s));
    f->setDocVe(u"FATTURA DIFFERITA"_s);
    Cronometro cf;
    f->Show();
    const Cronometro::Tempi finestra = cf.tempi();
    QString esito = prompter.shown.isEmpty() ? QString() : prompter.shown.first().prompt;
    esito.replace(u'\r', u' ');
    std::printf("window: %s\n", qPrintable(esito));
    const Cronometro::Tempi raw = grezzo(copia);
    std::printf("deferred run of %d DDTs into %d invoices: window %.2f s (cpu %.2f s), raw %.2f s (cpu %.2f s)\n", kDdt,
                kDdt / 2, finestra.wall / 1000, finestra.cpu / 1000, raw.wall / 1000, raw.cpu / 1000);
    bench::StampaRapporto("  window/raw", finestra, raw, 4.0);
    bench::StampaLimite("  the run through the window", finestra.wall / 1000, "s", 5);
    return 0;
}
