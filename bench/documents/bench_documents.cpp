// The counterparty of a sales document on a large company: 50,000 customers,
// 5,000 destinations and addresses, 200,000 maturities. In an accompanying
// invoice, offscreen, the customer code is left 1,000 times with a new
// customer: the record is copied, the first destination and address are
// proposed and read (once: the read that finds them gives what is shown of
// them), the payment, agent and sub-agent are read, the price
// list's currency, the credit limit, the open balance and the notes. The same
// reads run as prepared statements of the engine on the same file, the reads
// of one leave in one transaction, in the same run, three rounds each,
// alternated; the window also with the events each leave leaves (its header
// laid out and painted again) run before the next. Prints the best and median
// times of each side, the ratios window/raw of both (the best held to the
// target; the one with the events a figure beside it), the milliseconds of
// one leave, and whether both sides read the same name, destination and
// balance of the last customer.
//   build/bench/documents/bench_documents [leaves] [customers]
#include "Contesto.h"
#include "Documenti.h"
#include "ModFormattazioneCampi.h"
#include "Shell.h"
#include "dao.h"
#include "forms.h"
#include "frmDocumentiVendita.h"
#include "prompter.h"
#include "sqlfunctions.h"
#include "support/Confronto.h"
#include "support/Dimostrativa.h"
#include "support/FinestraDocumento.h"
#include "support/Obiettivi.h"
#include "support/Ripetizioni.h"
#include "BoxNumerico.h"
#include "FunzioniComuniFormattazione.h"
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

namespace {

using namespace Qt::Literals::StringLiterals;

int kClienti = 50000;
int kDestinazioni = 5000;
int kScadenze = 200000;

QString codice(int i) { return u"%1"_s.arg(i, 6, 10, QLatin1Char('0')); }

// The demonstration company with the customers, destinations and maturities
// of a large one.
void generaAzienda(dao::Database &db)
{
    dao::Workspace ws = dao::DBEngine::Workspaces(0);
    ws.BeginTrans();
    db.Execute(u"DELETE FROM [Anagrafica Clienti]"_s);
    db.Execute(u"DELETE FROM Destinazioni"_s);
    db.Execute(u"DELETE FROM Scadenziario"_s);
    const char *pagamenti[] = {"003", "004", "007", "008", "013"};
    dao::Recordset c = db.OpenRecordset(u"Anagrafica Clienti"_s, dao::dbOpenTable);
    for (int i = 1; i <= kClienti; ++i) {
        c.AddNew();
        c(u"Codice Cliente"_s) = codice(i);
        c(u"Ragione Sociale"_s) = u"Cliente %1 S.r.l."_s.arg(i);
        c(u"Indirizzo"_s) = u"Via Roma, %1"_s.arg(i % 300);
        c(u"CAP"_s) = u"20100"_s;
        c(u"Località"_s) = u"Milano"_s;
        c(u"Provincia"_s) = u"MI"_s;
        c(u"Partita Iva"_s) = u"%1"_s.arg(i, 11, 10, QLatin1Char('0'));
        c(u"Codice Pagamento"_s) = QString::fromLatin1(pagamenti[i % 5]);
        c(u"Codice Banca"_s) = u"03069"_s;
        c(u"Descrizione Banca"_s) = u"Intesa Sanpaolo"_s;
        c(u"Codice Agenzia"_s) = u"01600"_s;
        c(u"Descrizione Agenzia"_s) = u"Milano Sede"_s;
        c(u"Codice Zona"_s) = u"01"_s;
        c(u"Codice SottoZona"_s) = u"001"_s;
        c(u"Numero Listino"_s) = u"02"_s;
        c(u"Sconto %"_s) = double(i % 10);
        c(u"Fido"_s) = vb::Currency(qint64(1000 * (i % 50)));
        c(u"Cod Agente"_s) = codice(i % 3 + 1);
        c(u"Cod SubAgente"_s) = codice(3);
        c(u"Scaglione provvigioni"_s) = u"2"_s;
        c(u"Addebito spese incasso"_s) = 1;
        c(u"Cod Aspetto Beni"_s) = u"01"_s;
        c(u"Cod Porto"_s) = u"01"_s;
        c(u"Cod Mezzo"_s) = u"03"_s;
        c(u"Cod Vettore"_s) = u"000008"_s;
        c.Update();
    }
    c.Close();
    // Destinations and addresses of one customer in twenty.
    dao::Recordset d = db.OpenRecordset(u"Destinazioni"_s, dao::dbOpenTable);
    for (int i = 0; i < kDestinazioni; ++i) {
        d.AddNew();
        d(u"Tipo clifor"_s) = u"C"_s;
        d(u"Codice anagrafico"_s) = codice((i / 2) * 20 + 1);
        d(u"Codice destinazione"_s) = u"%1"_s.arg(i % 2 + 1, 2, 10, QLatin1Char('0'));
        d(u"Tipo record"_s) = i % 2 ? u"S"_s : u"D"_s;
        d(u"Indirizzo"_s) = u"Via Verdi, %1"_s.arg(i);
        d(u"Località"_s) = u"Monza"_s;
        d(u"CAP"_s) = u"20900"_s;
        d(u"Provincia"_s) = u"MB"_s;
        d.Update();
    }
    d.Close();
    // Four maturities for every customer.
    dao::Recordset s = db.OpenRecordset(u"Scadenziario"_s, dao::dbOpenTable);
    for (int i = 0; i < kScadenze; ++i) {
        s.AddNew();
        s(u"Numero progressivo"_s) = i + 1;
        s(u"Tipo"_s) = u"CL"_s;
        s(u"Codice Cliente"_s) = codice(i % kClienti + 1);
        s(u"Numero Documento"_s) = i / 4 + 1;
        s(u"Data Documento"_s) = QDate(2025, 1, 1).addDays(i % 365);
        s(u"Data Scadenza"_s) = QDate(2025, 2, 1).addDays(i % 365);
        s(u"Tipo di Effetto"_s) = u"RB"_s;
        s(u"Importo Scadenza"_s) = vb::Currency(100.0 + i % 900);
        s(u"Importo Pagato"_s) = vb::Currency(i % 3 ? 0.0 : 50.0);
        s(u"Cambio"_s) = 1.0;
        s(u"Flag Unificata"_s) = 0;
        s.Update();
    }
    s.Close();
    ws.CommitTrans();
}

// The same reads as prepared statements on a connection of the engine.
class Grezzo {
public:
    explicit Grezzo(const QString &file) : db_(apri(file))
    {
        cliente_.emplace(db_, u"SELECT * FROM \"Anagrafica Clienti\" WHERE \"Codice Cliente\" = ?1"_s);
        // The first destination and address read with what the window shows of them.
        sedi_.emplace(db_, u"SELECT \"Codice destinazione\", \"Tipo clifor\", \"Tipo record\", Indirizzo, \"Località\", "
                           "CAP, Provincia FROM Destinazioni WHERE \"Codice anagrafico\" = ?1 "
                           "ORDER BY \"Codice anagrafico\", \"Tipo clifor\", \"Codice destinazione\""_s);
        pagamento_.emplace(db_, u"SELECT * FROM Pagamenti WHERE \"Codice Pagamento\" = ?1"_s);
        agente_.emplace(db_, u"SELECT * FROM \"Anagrafica Agenti\" WHERE \"Codice Agente\" = ?1"_s);
        listino_.emplace(db_, u"SELECT \"Codice valuta\" FROM \"Anagrafica Listini\" WHERE \"Numero Listino\" = ?1"_s);
        saldo_.emplace(db_, u"SELECT \"Importo Scadenza\", \"Importo Pagato\", Cambio FROM Scadenziario "
                            "WHERE \"Flag Unificata\" <> 2 AND Tipo = 'CL' AND \"Codice Cliente\" = ?1"_s);
    }
    ~Grezzo()
    {
        for (auto *s : {&cliente_, &sedi_, &pagamento_, &agente_, &listino_, &saldo_})
            s->reset();
        sqlite3_close(db_);
    }

    // Every column of the customer read, as the window copies them; the
    // credit limit and the notes are among them. The reads of one leave
    // belong together: one transaction.
    double lascia(const QString &cod)
    {
        EseguiSql(db_, "BEGIN");
        double somma = 0;
        QString pagamento, agente, subagente, listino;
        Istruzione &c = *cliente_;
        c.testo(1, cod);
        if (c.riga()) {
            for (int i = 0; i < sqlite3_column_count(c.get()); ++i) {
                const char *nome = sqlite3_column_name(c.get(), i);
                const QString v = c.t(i);
                somma += v.size();
                if (qstrcmp(nome, "Ragione Sociale") == 0)
                    ragioneSociale = v;
                else if (qstrcmp(nome, "Codice Pagamento") == 0)
                    pagamento = v;
                else if (qstrcmp(nome, "Cod Agente") == 0)
                    agente = v;
                else if (qstrcmp(nome, "Cod SubAgente") == 0)
                    subagente = v;
                else if (qstrcmp(nome, "Numero Listino") == 0)
                    listino = v;
            }
        }
        c.reset();
        QString prime[2];
        sedi_->testo(1, cod);
        while ((prime[0].isEmpty() || prime[1].isEmpty()) && sedi_->riga())
            if (sedi_->t(1) == u"C"_s)
                for (int k = 0; k < 2; ++k)
                    if (prime[k].isEmpty() && sedi_->t(2) == (k ? u"S"_s : u"D"_s)) {
                        prime[k] = sedi_->t(0);
                        for (int i = 3; i < 7; ++i)
                            somma += sedi_->t(i).size();
                    }
        sedi_->reset();
        destinazione = prime[0];
        somma += primo(*pagamento_, {pagamento}, 1).size();
        somma += primo(*agente_, {agente}, 1).size() + primo(*agente_, {subagente}, 1).size();
        somma += primo(*listino_, {listino}, 0).size();
        saldo = 0;
        saldo_->testo(1, cod);
        while (saldo_->riga()) {
            const double cambio = saldo_->d(2);
            saldo += (saldo_->d(0) - saldo_->d(1)) / (cambio ? cambio : 1);
        }
        saldo_->reset();
        somma += saldo;
        EseguiSql(db_, "COMMIT");
        return somma;
    }
    // What the last leave read: the name, the first destination, the open balance.
    QString ragioneSociale, destinazione;
    double saldo = 0;

private:
    static sqlite3 *apri(const QString &file)
    {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        dao::sqlfunctions::registerAll(db);
        return db;
    }
    // A column of the first row.
    static QString primo(Istruzione &s, std::initializer_list<QString> valori, int colonna)
    {
        int i = 0;
        for (const QString &v : valori)
            s.testo(++i, v);
        const QString r = s.riga() ? s.t(colonna) : QString();
        s.reset();
        return r;
    }

    sqlite3 *db_;
    std::optional<Istruzione> cliente_, sedi_, pagamento_, agente_, listino_, saldo_;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int uscite = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    if (argc > 2) {
        // A smaller company, for profiling.
        kClienti = std::max(100, std::atoi(argv[2]));
        kDestinazioni = kClienti / 10;
        kScadenze = kClienti * 4;
    }

    QTemporaryDir dir;
    const QString file = AziendaDimostrativa(dir, 2);
    if (file.isEmpty())
        return 1;
    auto &c = FunzioniComuni::Contesto();
    QElapsedTimer t;
    t.start();
    generaAzienda(c.DbAzienda);
    std::printf("Company of %d customers, %d destinations and %d maturities made in %.1f s\n\n", kClienti, kDestinazioni,
                kScadenze, t.elapsed() / 1000.0);

    forms::ScriptedPrompter prompter;
    frmDocumentiVendita *f = FinestraDocumento(u"FATTURA ACCOMPAGNATORIA"_s);
    EntraNellaChiave(f);

    // One customer in twenty has a destination and an address; every leave a new customer.
    auto cliente = [](int i) { return codice((i * 20) % kClienti + 1 + (i % 2) * 7); };
    Grezzo grezzo(file);
    double controllo = 0;
    grezzo.lascia(cliente(0));
    f->txtCodiceCliente->setText(cliente(0));
    f->txtCodiceCliente_LostFocus();

    // Three rounds each, alternated; the best of each side counts (the
    // machine may be busy with other work), the median beside it. The window
    // is timed twice: its handler alone, and the handler with the events it
    // leaves (the header laid out and painted again) run before the next
    // leave, so that work moved from the handler to the paint shows.
    const auto [finestre, grezze, conEventi] = bench::Alterna(
        [&] {
            for (int i = 1; i <= uscite; ++i) {
                f->txtCodiceCliente->setText(cliente(i));
                f->txtCodiceCliente_LostFocus();
            }
        },
        [&] {
            for (int i = 1; i <= uscite; ++i)
                controllo += grezzo.lascia(cliente(i));
        },
        [&] {
            for (int i = 1; i <= uscite; ++i) {
                f->txtCodiceCliente->setText(cliente(i));
                f->txtCodiceCliente_LostFocus();
                QApplication::processEvents();
            }
        });
    const Cronometro::Tempi finestra = finestre.migliore(), raw = grezze.migliore();
    std::printf("counterparty left with a new customer, %d times a round (ms a leave: window %.3f, raw %.3f)\n", uscite,
                finestra.wall / uscite, raw.wall / uscite);
    bench::StampaSerie("window (offscreen)", finestre);
    bench::StampaSerie("raw SQL, prepared, one transaction a leave", grezze);
    bench::StampaRapporto("counterparty left, window/raw", finestre, grezze, 3.0);
    bench::StampaSerie("window with the events of each leave", conEventi);
    const Cronometro::Tempi eventi = conEventi.migliore();
    std::printf("%-48s best ratio wall %6.2f, cpu %6.2f; %.3f ms a leave (a figure to watch, no target)\n",
                "counterparty left with its events, window/raw", eventi.wall / raw.wall, eventi.cpu / raw.cpu, eventi.wall / uscite);
    bench::StampaLimite("one leave through the window", finestra.wall / uscite, "ms", 30);
    std::printf("%d leaves, messages shown: %lld\n", uscite, static_cast<long long>(prompter.shown.size()));
    bench::Esiti esiti;
    esiti.Confronta("the last customer's name", f->txtRagioneSociale->text() == grezzo.ragioneSociale);
    esiti.Confronta("its first destination", f->txtCodDest->text() == grezzo.destinazione);
    esiti.Confronta("its open balance", f->txtSaldo->text() == FunzioniComuni::FormattaImportoValuta(vb::Currency(grezzo.saldo)));
    f->setModificato(false);
    f->Unload();
    c.DbAzienda.Close();
    return controllo < 0 ? 1 : esiti.Uscita();
}
