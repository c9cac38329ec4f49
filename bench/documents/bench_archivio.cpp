// The stored sales document on a large company (20,000 articles with stock
// records, 50,000 customers, 200,000 movement rows, 100,000 invoices).
// (a) Salva_Record of a new 50-row invoice, 200 times, against the same
//     inserts and stock updates as raw SQL, one transaction a document, on a
//     copy of the file; the raw side's commit timed apart (the disk's share).
// (b) The re-save of each with every row changed: rows taken back and
//     deleted, written and posted anew, header updated.
// (c) Carica_Record of each (stored without the record of the rule of its
//     figures, as by an earlier version), against the header and the row columns the
//     load reads, what it shows of other tables (the causal, the customer's
//     credit limit and open balance, each VAT code of the rows) and the
//     header's stamp, in one transaction as the best raw code does it (the
//     stamp's commit is the disk's share of a load): the
//     ratio held to the target. The same reads without the stamp, in one read
//     transaction, give a second ratio to watch, with no target: that raw
//     side leaves out the write every load must make. Three rounds of each,
//     in turn; the best and median times are printed.
// (d) A step of the next button over the invoices.
// (e) Genera_Scadenziario of 12 instalments with commissions per maturity.
// The two files must end with the same invoices, rows and stock, every
// document loaded must show the rows read raw, and the steps must reach the
// invoice a raw read reaches.
//   build/bench/documents/bench_archivio [invoices] [documents]
// A smaller company (the articles, customers and movement rows in proportion
// to the invoices) and fewer documents serve a profile.
#include "BoxNumerico.h"
#include "Contesto.h"
#include "Documenti.h"
#include "FunzioniComuniMagazzino.h"
#include "RigaDocumento.h"
#include "Shell.h"
#include "dao.h"
#include "forms.h"
#include "frmDocumentiVendita.h"
#include "modRete.h"
#include "prompter.h"
#include "support/Confronto.h"
#include "support/Obiettivi.h"
#include "support/Ripetizioni.h"
#include "support/Dimostrativa.h"
#include "support/FinestraDocumento.h"
#include "support/GeneraAzienda.h"
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace Qt::Literals::StringLiterals;
using documents::Colonna;
using documents::RigaDocumento;

int kFatture = 100000;
int kArticoli = kFatture / 5;
int kClienti = kFatture / 2;
int kMovimenti = kFatture * 2;
constexpr int kRighe = 50;
int kDocumenti = 200;
constexpr int kPrimo = 500000;   // the benchmark's invoices, above the generated ones

QString articolo(int i) { return bench::famiglia(i % bench::kFamiglie) + u"%1"_s.arg(i / bench::kFamiglie, 5, 10, QLatin1Char('0')); }

void generaAzienda(dao::Database &db)
{
    bench::generaAzienda(db, kArticoli, kClienti);
    dao::Workspace ws = dao::DBEngine::Workspaces(0);
    ws.BeginTrans();
    dao::Recordset c = db.OpenRecordset(u"Contabile Articoli"_s, dao::dbOpenTable);
    for (int i = 0; i < kArticoli; ++i) {
        c.AddNew();
        c(u"Codice Articolo"_s) = articolo(i);
        c(u"Quantità Giacenza Iniziale"_s) = 1000.0;
        c.Update();
    }
    c.Close();
    dao::Recordset m = db.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
    for (int i = 0; i < kMovimenti; ++i) {
        m.AddNew();
        m(u"Numero"_s) = 1 + i / 2;
        m(u"Serie"_s) = QString();
        m(u"Numero Riga"_s) = i % 2;
        m(u"Tipo documento"_s) = u"F"_s;
        m(u"Numero Movimento"_s) = 1 + i / 2;
        m(u"Causale Magazzino"_s) = u"001"_s;
        m(u"Codice Articolo"_s) = articolo(i % kArticoli);
        m(u"Quantità"_s) = 1.0;
        m(u"Data Registrazione"_s) = QDate(2024, 1, 1).addDays(i % 365);
        m.Update();
    }
    m.Close();
    dao::Recordset f = db.OpenRecordset(u"Fatture"_s, dao::dbOpenTable);
    for (int i = 1; i <= kFatture; ++i) {
        f.AddNew();
        f(u"Tipo documento"_s) = u"FATTURA"_s;
        f(u"Numero"_s) = i;
        f(u"Serie"_s) = QString();
        f(u"Data"_s) = QDate(2024, 1, 1).addDays(i % 365);
        f(u"Causale Magazzino"_s) = u"001"_s;
        f(u"Codice Cliente"_s) = u"%1"_s.arg(i % kClienti + 1, 6, 10, QLatin1Char('0'));
        f(u"Codice Pagamento"_s) = u"001"_s;
        f.Update();
    }
    f.Close();
    // Twelve instalments, commissions per maturity; agent 000001 at bracket 1.
    db.Execute(u"INSERT INTO Pagamenti ([Codice Pagamento], [Descrizione Pagamento], [Tipo Pagamento], [Numero Rate], "
               "[Numero Giorni Inizio Scadenza], [Periodicità], [Flag Inizio Scadenza], [Flag prima rata], "
               "[Flag calcolo provvigioni]) VALUES ('099', 'Dodici rate', 'RB', 12, 30, 30, 'FM', 'NO', 'DS')"_s);
    // A history of 2024: the stock taken as opened by a closing of 2023, the
    // demonstration company's own openings with it.
    StoriaDal(db, QDate(2023, 12, 31));
    ws.CommitTrans();
}

QStringList righe(int variante)
{
    QStringList r;
    for (int i = 0; i < kRighe; ++i) {
        RigaDocumento l;
        l[Colonna::Codice] = articolo((i * 397 + variante) % kArticoli);
        l[Colonna::Descrizione] = u"Articolo %1"_s.arg(i);
        l[Colonna::UnitaMisura] = u"NR"_s;
        l[Colonna::Quantita] = u"%1,000"_s.arg(i % 7 + 1 + variante);
        l[Colonna::Prezzo] = u"%1,500"_s.arg(i % 90 + 1);
        l[Colonna::CodiceIva] = u"022"_s;
        l[Colonna::Importo] = u"%1,00"_s.arg((i % 90 + 1) * (i % 7 + 1 + variante));
        l[Colonna::Provvigione] = u"5,00"_s;
        l[Colonna::Moltiplicatore] = u"1"_s;
        l[Colonna::DataEvasione] = u"__/__/____"_s;
        r << l.Linea();
    }
    return r;
}

// The same work raw: prepared statements on the copy.
class Grezzo {
public:
    explicit Grezzo(const QString &file)
    {
        sqlite3_open(QFile::encodeName(file).constData(), &db_);
        dao::sqlfunctions::registerAll(db_);
        sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        testata_.emplace(db_, u"INSERT INTO Fatture (\"Tipo documento\", Numero, Serie, Data, \"Causale Magazzino\", "
                              "\"Codice Cliente\", \"Codice Pagamento\", \"Totale Documento\", hwnd, ClientName) "
                              "VALUES ('FATTURA', ?1, '', '2024-06-01', '001', '000001', '001', ?2, 1, 'B')"_s);
        aggiorna_.emplace(db_, u"UPDATE Fatture SET \"Totale Documento\" = ?2, hwnd = 1 WHERE Numero = ?1 AND Serie = ''"_s);
        riga_.emplace(db_, u"INSERT INTO \"Movimenti Magazzino\" (Numero, Serie, \"Numero Riga\", \"Tipo documento\", "
                           "\"Flag Storno\", \"Data Registrazione\", \"Causale Magazzino\", \"Numero Movimento\", "
                           "\"Codice Cliente\", \"Codice Articolo\", Quantità, \"Prezzo Unitario\", \"Codice Iva\", Importo) "
                           "VALUES (?1, '', ?2, 'F', 0, '2024-06-01', '001', ?3, '000001', ?4, ?5, ?6, '022', ?7)"_s);
        righe_.emplace(db_, u"SELECT \"Codice Articolo\", Quantità, Importo FROM \"Movimenti Magazzino\" "
                            "WHERE Numero = ?1 AND Serie = '' AND \"Tipo documento\" = 'F' ORDER BY \"Numero Riga\""_s);
        cancella_.emplace(db_, u"DELETE FROM \"Movimenti Magazzino\" WHERE Numero = ?1 AND Serie = '' AND \"Tipo documento\" = 'F'"_s);
        stock_.emplace(db_, u"UPDATE \"Contabile Articoli\" SET \"Quantità Scarichi\" = IFNULL(\"Quantità Scarichi\", 0) + ?2, "
                            "\"Valore Scarichi\" = IFNULL(\"Valore Scarichi\", 0) + ?3 WHERE \"Codice Articolo\" = ?1"_s);
        progressivo_.emplace(db_, u"UPDATE \"Numerazione Progressiva\" SET \"Numero Documento\" = ?1 "
                                  "WHERE \"Tipo di Documento\" = 'FI'"_s);
        leggiTestata_.emplace(db_, u"SELECT * FROM Fatture WHERE Numero = ?1 AND Serie = ''"_s);
        // The columns of a row that the window's load reads.
        leggiRighe_.emplace(db_, u"SELECT \"Codice valuta\", \"Codice Articolo\", \"Descrizione articolo\", "
                                 "\"Descrizione articolo 2\", \"1°sconto\", \"2°sconto\", \"Quantità Evasa\", \"Unita Misura\", "
                                 "Quantità, \"Prezzo Unitario\", \"Codice Iva\", Importo, \"Perc Provvigioni\", \"Numero Colli\", "
                                 "Moltiplicatore, \"Data Evasione\", \"Numero Orim\", \"Serie Orim\", \"Riga Orim\", Lotto, "
                                 "Contropartita, \"Numero Riga\", \"Numero Movimento\" FROM \"Movimenti Magazzino\" "
                                 "WHERE Numero = ?1 AND Serie = '' AND \"Tipo documento\" = 'F' ORDER BY \"Numero Riga\""_s);
        marca_.emplace(db_, u"UPDATE Fatture SET hwnd = 1, ClientName = 'B' WHERE Numero = ?1 AND Serie = ''"_s);
        // What the load shows of other tables: the causal and its checks, the
        // customer's credit limit and open balance, each VAT code of the rows.
        causale_.emplace(db_, u"SELECT \"Descrizione Causale\", Controparte, \"Qta  Ordinato\", \"Qta Impegnato\" "
                              "FROM \"Causali di Magazzino\" WHERE \"Codice Causale\" = ?1"_s);
        fido_.emplace(db_, u"SELECT Fido FROM \"Anagrafica Clienti\" WHERE \"Codice Cliente\" = ?1"_s);
        saldo_.emplace(db_, u"SELECT \"Importo Scadenza\", \"Importo Pagato\", Cambio FROM Scadenziario "
                            "WHERE \"Flag Unificata\" <> 2 AND Tipo = 'CL' AND \"Codice Cliente\" = ?1"_s);
        iva_.emplace(db_, u"SELECT Aliquota, \"Flag Fatture Esenti\", \"Flag Articolo 8\", \"Flag Altre Esenzioni\" "
                          "FROM \"Codici Iva\" WHERE \"Codice Iva\" = ?1"_s);
        for (int k = 0; k < sqlite3_column_count(leggiTestata_->get()); ++k) {
            const char *nome = sqlite3_column_name(leggiTestata_->get(), k);
            if (std::strcmp(nome, "Causale Magazzino") == 0)
                colonnaCausale_ = k;
            else if (std::strcmp(nome, "Codice Cliente") == 0)
                colonnaCliente_ = k;
        }
    }
    ~Grezzo()
    {
        for (auto *s : {&testata_, &aggiorna_, &riga_, &righe_, &cancella_, &stock_, &progressivo_, &leggiTestata_,
                        &leggiRighe_, &marca_, &causale_, &fido_, &saldo_, &iva_})
            s->reset();
        sqlite3_close(db_);
    }
    double commit = 0;   // ms spent committing

    void salva(int numero, const QStringList &linee, bool nuovo)
    {
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (nuovo) {
            testata_->intero(1, numero).numero(2, 100).esegui();
            testata_->reset();
        } else {
            aggiorna_->intero(1, numero).numero(2, 100).esegui();
            aggiorna_->reset();
            righe_->intero(1, numero);
            while (righe_->riga()) {
                stock_->testo(1, righe_->t(0)).numero(2, -righe_->d(1)).numero(3, -righe_->d(2)).esegui();
                stock_->reset();
            }
            righe_->reset();
            cancella_->intero(1, numero).esegui();
            cancella_->reset();
        }
        for (int j = 0; j < linee.size(); ++j) {
            const RigaDocumento r = RigaDocumento::DaLinea(linee[j]);
            riga_->intero(1, numero).intero(2, j).intero(3, numero).testo(4, r[Colonna::Codice])
                .numero(5, r.Numero(Colonna::Quantita)).numero(6, r.Numero(Colonna::Prezzo))
                .numero(7, r.Numero(Colonna::Importo)).esegui();
            riga_->reset();
            stock_->testo(1, r[Colonna::Codice]).numero(2, r.Numero(Colonna::Quantita)).numero(3, r.Numero(Colonna::Importo)).esegui();
            stock_->reset();
        }
        if (nuovo) {
            progressivo_->intero(1, numero).esegui();
            progressivo_->reset();
        }
        Cronometro c;
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        commit += c.tempi().wall;
    }
    // The header and the rows read together, in one read transaction.
    double carica(int numero)
    {
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        const double s = leggiTestata(numero) + leggiRighe(numero) + collegati();
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        return s;
    }
    // The load with its stamp: the header read and stamped, then the rows,
    // in one transaction.
    double caricaEMarca(int numero)
    {
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        double s = leggiTestata(numero);
        marca_->intero(1, numero).esegui();
        marca_->reset();
        s += leggiRighe(numero) + collegati();
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        return s;
    }

    // The rows of a document as the comparison sees them: article, quantity
    // and amount of each, in row order (not timed).
    QStringList righe(int numero)
    {
        QStringList r;
        leggiRighe_->intero(1, numero);
        while (leggiRighe_->riga())
            r << confronto(leggiRighe_->t(1), leggiRighe_->d(8), leggiRighe_->d(11));
        leggiRighe_->reset();
        return r;
    }
    static QString confronto(const QString &articolo, double quantita, double importo)
    {
        return u"%1 %2 %3"_s.arg(articolo).arg(quantita, 0, 'f', 3).arg(importo, 0, 'f', 2);
    }

private:
    double leggiTestata(int numero)
    {
        double s = 0;
        leggiTestata_->intero(1, numero);
        if (leggiTestata_->riga())
            for (int k = 0; k < sqlite3_column_count(leggiTestata_->get()); ++k) {
                const QString t = leggiTestata_->t(k);
                s += t.size();
                if (k == colonnaCausale_)
                    causaleLetta_ = t;
                else if (k == colonnaCliente_)
                    clienteLetto_ = t;
            }
        leggiTestata_->reset();
        return s;
    }
    double leggiRighe(int numero)
    {
        double s = 0;
        codiciIva_.clear();
        leggiRighe_->intero(1, numero);
        while (leggiRighe_->riga())
            for (int k = 0; k < sqlite3_column_count(leggiRighe_->get()); ++k) {
                const QString t = leggiRighe_->t(k);
                s += t.size();
                if (k == 10 && !t.trimmed().isEmpty() && !codiciIva_.contains(t))
                    codiciIva_ << t;
            }
        leggiRighe_->reset();
        return s;
    }
    // The causal, the customer's credit limit and open balance of the header
    // read, and each VAT code of the rows read once.
    double collegati()
    {
        double s = 0;
        const auto leggi = [&s](Istruzione &i) {
            if (i.riga())
                for (int k = 0; k < sqlite3_column_count(i.get()); ++k)
                    s += i.t(k).size();
            i.reset();
        };
        causale_->testo(1, causaleLetta_);
        leggi(*causale_);
        fido_->testo(1, clienteLetto_);
        leggi(*fido_);
        saldo_->testo(1, clienteLetto_);
        while (saldo_->riga()) {
            const double cambio = saldo_->d(2) != 0 ? saldo_->d(2) : 1;
            s += saldo_->d(0) / cambio - saldo_->d(1) / cambio;
        }
        saldo_->reset();
        for (const QString &codice : std::as_const(codiciIva_)) {
            iva_->testo(1, u'0' + codice.trimmed().right(2));
            leggi(*iva_);
        }
        return s;
    }

    sqlite3 *db_ = nullptr;
    std::optional<Istruzione> testata_, aggiorna_, riga_, righe_, cancella_, stock_, progressivo_, leggiTestata_, leggiRighe_,
        marca_, causale_, fido_, saldo_, iva_;
    int colonnaCausale_ = -1, colonnaCliente_ = -1;
    QString causaleLetta_, clienteLetto_;   // of the header last read
    QStringList codiciIva_;                 // the VAT codes of the rows last read
};

void stampa(const char *nome, Cronometro::Tempi w, Cronometro::Tempi r, int volte, double obiettivo)
{
    std::printf("%-40s window %9.1f ms cpu %9.1f | raw %8.1f ms cpu %8.1f | %.2f ms each\n", nome, w.wall, w.cpu, r.wall,
                r.cpu, w.wall / volte);
    bench::StampaRapporto("      window/raw", w, r, obiettivo);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1) {
        kFatture = std::clamp(std::atoi(argv[1]), 1000, kPrimo / 2);
        kArticoli = kFatture / 5;
        kClienti = kFatture / 2;
        kMovimenti = kFatture * 2;
    }
    if (argc > 2)
        kDocumenti = std::max(1, std::atoi(argv[2]));
    QTemporaryDir dir;
    const QString file = AziendaDimostrativa(dir, 3);
    if (file.isEmpty())
        return 1;
    auto &c = FunzioniComuni::Contesto();
    QElapsedTimer t;
    t.start();
    generaAzienda(c.DbAzienda);
    c.DbAzienda.Close();
    const QString copia = dir.filePath(u"COPIA.MDB"_s);
    QFile::copy(file, copia);
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);
    c.NomeStazione = u"BENCH"_s;
    std::printf("Company of %d articles, %d customers, %d movement rows, %d invoices made in %.1f s\n\n", kArticoli,
                kClienti, kMovimenti, kFatture, t.elapsed() / 1000.0);

    forms::ScriptedPrompter prompter;
    frmDocumentiVendita *f = FinestraDocumento(u"FATTURA"_s);
    f->NoPrompt = true;
    auto documento = [&](int numero, bool nuovo, int variante) {
        f->txtNumeroDoc->setText(QString::number(numero));
        f->txtSerie->clear();
        f->txtDataDoc->setText(u"01/06/2024"_s);
        f->txtCodiceCausale->setText(u"001"_s);
        f->txtCodiceCliente->setText(u"000001"_s);
        f->txtCodicePagamento->setText(u"001"_s);
        f->Nuovo = nuovo;
        f->setRigheDocumento(righe(variante));
        f->Calcola_Tabella_Iva();
        f->Calcola_Totali_Doc();
    };
    Grezzo grezzo(copia);
    int falliti = 0;

    // (a) new invoices
    const auto wa = bench::Misura([&] {
        for (int i = 0; i < kDocumenti; ++i) {
            documento(kPrimo + i, true, 0);
            falliti += !f->Salva_Record();
        }
    });
    const auto ra = bench::Misura([&] {
        for (int i = 0; i < kDocumenti; ++i)
            grezzo.salva(kPrimo + i, righe(0), true);
    });
    const double commitA = grezzo.commit;
    std::printf("(a) %d new invoices of %d rows\n", kDocumenti, kRighe);
    stampa("    Salva_Record, new", wa, ra, kDocumenti, 3.0);
    std::printf("    raw commit: %.2f ms a save (%.0f%% of the raw save)\n", commitA / kDocumenti, 100 * commitA / ra.wall);

    // (b) every row changed
    grezzo.commit = 0;
    const auto wb = bench::Misura([&] {
        for (int i = 0; i < kDocumenti; ++i) {
            documento(kPrimo + i, false, 1);
            falliti += !f->Salva_Record();
        }
    });
    const auto rb = bench::Misura([&] {
        for (int i = 0; i < kDocumenti; ++i)
            grezzo.salva(kPrimo + i, righe(1), false);
    });
    std::printf("(b) the same re-saved with every row changed\n");
    stampa("    Salva_Record, re-save", wb, rb, kDocumenti, 3.0);
    std::printf("    raw commit: %.2f ms a save\n", grezzo.commit / kDocumenti);
    bench::Esiti esiti;
    const auto salvati = [](const QString &file) {
        return RiepilogoFile(file, {"SELECT count(*) FROM Fatture WHERE Numero >= 500000",
                                    "SELECT count(*), total(\"Numero Riga\"), total(Quantità), total(Importo), "
                                    "group_concat(\"Codice Articolo\", '') FROM \"Movimenti Magazzino\" "
                                    "WHERE Numero >= 500000 AND \"Tipo documento\" = 'F'",
                                    "SELECT total(\"Quantità Scarichi\"), total(\"Valore Scarichi\") FROM \"Contabile Articoli\"",
                                    "SELECT \"Numero Documento\" FROM \"Numerazione Progressiva\" WHERE \"Tipo di Documento\" = 'FI'"});
    };
    const QString salvatiFinestra = salvati(file);
    std::printf("    saved: %s\n", qPrintable(salvatiFinestra.left(60)));
    esiti.Confronta("the invoices saved, their rows and the stock", !salvatiFinestra.isEmpty() && salvatiFinestra == salvati(copia));

    // (c) loads: three rounds of each side, in turn, of the documents as an
    // earlier version stored them, without the record of the rule,
    // decimals, codes, exemption flags and declaration of intent of their
    // figures: each load finds them again.
    c.DbAzienda.Execute(u"UPDATE Fatture SET [Regola totali] = Null, [Decimali totali] = Null, "
                        "[Iva standard totali] = Null, [Iva art 15 totali] = Null, [Iva spese incasso totali] = Null, "
                        "[Esenzioni iva totali] = Null, [Dichiarazione intento totali] = Null "
                        "WHERE Numero >= %1"_s.arg(kPrimo));
    double controllo = 0;
    const auto [caricate, lette, letteMarcate] = bench::Alterna(
        [&] {
            for (int i = 0; i < kDocumenti; ++i) {
                f->txtNumeroDoc->setText(QString::number(kPrimo + i));
                f->txtSerie->clear();
                f->Carica_Record();
            }
        },
        [&] {
            for (int i = 0; i < kDocumenti; ++i)
                controllo += grezzo.carica(kPrimo + i);
        },
        [&] {
            for (int i = 0; i < kDocumenti; ++i)
                controllo += grezzo.caricaEMarca(kPrimo + i);
        });
    std::printf("(c) the same loaded (%lld rows shown), %d rounds\n", static_cast<long long>(f->RigheDocumento().size()),
                caricate.giri());
    bench::StampaSerie("    Carica_Record", caricate);
    bench::StampaSerie("    raw read", lette);
    bench::StampaSerie("    raw read and stamp", letteMarcate);
    std::printf("    %.2f ms a load through the window (best)\n", caricate.migliore().wall / kDocumenti);
    // The load stamps the header, a write with its commit, which the bare
    // read leaves out: the ratio held to the target is the one to the same
    // reads with the stamp; the other is a figure to watch.
    bench::StampaRapportoDaSeguire("      window/raw read (no stamp)", caricate, lette);
    bench::StampaRapporto("      window/raw read and stamp", caricate, letteMarcate, 3.0);
    const Cronometro::Tempi rc = lette.migliore(), rcm = letteMarcate.migliore();
    std::printf("    the raw stamp's commit: %.2f ms a load (cpu %.2f ms)\n", (rcm.wall - rc.wall) / kDocumenti,
                (rcm.cpu - rc.cpu) / kDocumenti);
    // Every document loaded once more, its rows shown against those read raw.
    int diverse = 0;
    for (int i = 0; i < kDocumenti; ++i) {
        f->txtNumeroDoc->setText(QString::number(kPrimo + i));
        f->txtSerie->clear();
        f->Carica_Record();
        QStringList mostrate;
        for (const QString &l : f->RigheDocumento()) {
            const RigaDocumento r = RigaDocumento::DaLinea(l);
            mostrate << Grezzo::confronto(r[Colonna::Codice], r.Numero(Colonna::Quantita), r.Numero(Colonna::Importo));
        }
        diverse += mostrate.isEmpty() || mostrate != grezzo.righe(kPrimo + i);
    }
    esiti.Confronta("the rows of every document loaded", diverse == 0);

    // (d) the next button from the middle invoice
    f->setModificato(false);
    f->Azzera_Campi();
    f->txtNumeroDoc->setText(QString::number(kFatture / 2));
    f->setTag(QString());
    f->txtDataDoc_GotFocus();
    constexpr int kPassi = 100;
    const auto wd = bench::Misura([&] {
        for (int i = 0; i < kPassi; ++i) {
            f->setModificato(false);
            f->cmdSuc_Click();
        }
    });
    std::printf("(d) next button over %d invoices: %.2f ms a step, cpu %.2f ms, at %s\n", kFatture, wd.wall / kPassi,
                wd.cpu / kPassi, qPrintable(f->txtNumeroDoc->text()));
    bench::StampaLimite("    one step", wd.wall / kPassi, "ms", 30);
    const QByteArray dopoMeta = "SELECT Numero FROM Fatture WHERE \"Tipo documento\" = 'FATTURA' AND Numero > "
                                + QByteArray::number(kFatture / 2) + " ORDER BY Numero LIMIT 1 OFFSET 99";
    const QString centesima = RiepilogoFile(copia, {dopoMeta.constData()});
    esiti.Confronta("the invoice the steps reach", f->txtNumeroDoc->text() + u' ' == centesima);

    // (e) twelve instalments with commissions per maturity
    constexpr int kGenerazioni = 50;
    documento(kPrimo, false, 1);
    f->txtCodicePagamento->setText(u"099"_s);
    f->GestioneProvvigioni = true;
    f->txtCodAgente->setText(u"000001"_s);
    f->txtTotaleDaPagare->setText(u"1200,00"_s);
    f->txtTotaleDocumento->setText(u"1200,00"_s);
    Cronometro::Tempi we{0, 0};
    for (int i = 0; i < kGenerazioni; ++i) {
        c.DbAzienda.Execute(u"UPDATE Fatture SET Stampata = Null WHERE Numero = %1"_s.arg(kPrimo));
        const auto w = bench::Misura([&] { falliti += !f->Genera_Scadenziario(); });
        we = {we.wall + w.wall, we.cpu + w.cpu};
    }
    std::printf("(e) Genera_Scadenziario, 12 instalments, \"DS\": %.2f ms each, %d maturity rows\n", we.wall / kGenerazioni,
                f->ScadenzeAgg);
    bench::StampaLimite("    one generation", we.wall / kGenerazioni, "ms", 20);
    esiti.Confronta("the twelve maturities of the document",
                    RiepilogoFile(file, {"SELECT count(*) FROM Scadenziario WHERE \"Numero Documento\" = 500000"}) == u"12 "_s);
    std::printf("\nsaves or first prints failed: %d, messages: %lld\n", falliti, static_cast<long long>(prompter.shown.size()));

    f->setModificato(false);
    f->Unload();
    c.DbAzienda.Close();
    return controllo < 0 ? 1 : esiti.Uscita();
}
