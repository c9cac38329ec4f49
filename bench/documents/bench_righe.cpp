// The rows of a sales document on a large company (200,000 articles with list
// prices, stock records and last prices).
// (a) A document of 1,500 rows over five VAT codes: the VAT table and the
//     totals as the window computes them, against one raw read of the five
//     rates and plain arithmetic on the parsed row numbers (the document's
//     discounts applied to each VAT line, its tax rounded); then the 1,500th
//     row added through the window, which recalculates.
// (b) The article code left 1,000 times in the window (article, list price,
//     last price, stock), against the same reads as prepared statements,
//     the four of one leave in one transaction.
// Three rounds each, alternated; the best of each side counts. Each ratio is
// printed against its target; the program fails only when the two sides'
// totals or the last article's description differ.
//   build/bench/documents/bench_righe [articles]
#include "CalcoloDocumento.h"
#include "Contesto.h"
#include "Documenti.h"
#include "RigaDocumento.h"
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
#include "ModFormattazioneCampi.h"
#include "BoxNumerico.h"
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

namespace {

using namespace Qt::Literals::StringLiterals;
using documents::Colonna;
using documents::RigaDocumento;

int kArticoli = 200000;
constexpr int kRighe = 1500;
const char *kCodiciIva[] = {"022", "010", "004", "005", "822"};

QString articolo(int i) { return u"ART%1"_s.arg(i, 7, 10, QLatin1Char('0')); }

void generaAzienda(dao::Database &db)
{
    dao::Workspace ws = dao::DBEngine::Workspaces(0);
    ws.BeginTrans();
    dao::Recordset a = db.OpenRecordset(u"Anagrafica Articoli"_s, dao::dbOpenTable);
    dao::Recordset p = db.OpenRecordset(u"Prezzi Di Listino"_s, dao::dbOpenTable);
    dao::Recordset c = db.OpenRecordset(u"Contabile Articoli"_s, dao::dbOpenTable);
    dao::Recordset u = db.OpenRecordset(u"Ultimi prezzi"_s, dao::dbOpenTable);
    for (int i = 1; i <= kArticoli; ++i) {
        a.AddNew();
        a(u"Codice Articolo"_s) = articolo(i);
        a(u"Descrizione articolo"_s) = u"Articolo %1"_s.arg(i);
        a(u"Unità di Misura"_s) = u"NR"_s;
        a(u"Peso Netto"_s) = 0.1 * (i % 10);
        a(u"Peso Lordo"_s) = 0.12 * (i % 10);
        a(u"Codice Iva"_s) = QString::fromLatin1(kCodiciIva[i % 4]);
        a(u"Moltiplicatore"_s) = 1.0;
        a(u"Scaglione provvigioni"_s) = u"2"_s;
        a(u"Contropartita ricavo"_s) = u"6001001"_s;
        a.Update();
        p.AddNew();
        p(u"Codice Articolo"_s) = articolo(i);
        p(u"Numero Listino"_s) = u"02"_s;
        p(u"Prezzo"_s) = 1.0 + i % 97;
        p(u"Sconto 1"_s) = double(i % 5);
        p.Update();
        c.AddNew();
        c(u"Codice Articolo"_s) = articolo(i);
        c(u"Quantità Giacenza Iniziale"_s) = double(i % 50);
        c(u"Quantità Carichi"_s) = 10.0;
        c.Update();
        if (i % 4 == 0) {
            u.AddNew();
            u(u"Tipo"_s) = u"C"_s;
            u(u"Codice Cliente"_s) = u"000001"_s;
            u(u"Codice Articolo"_s) = articolo(i);
            u(u"Ultimo prezzo"_s) = vb::Currency(2.5);
            u.Update();
        }
    }
    ws.CommitTrans();
    db.Execute(u"UPDATE [Anagrafica Clienti] SET [Proposta ultimi prezzi] = True WHERE [Codice Cliente] = '000001'"_s);
}

QStringList righeDocumento()
{
    QStringList righe;
    for (int i = 0; i < kRighe; ++i) {
        RigaDocumento r;
        r[Colonna::Codice] = articolo(i + 1);
        r[Colonna::Quantita] = u"%1,000"_s.arg(i % 7 + 1);
        r[Colonna::Prezzo] = u"%1,500"_s.arg(i % 90 + 1);
        r[Colonna::CodiceIva] = QString::fromLatin1(kCodiciIva[i % 5]);
        r[Colonna::Importo] = u"%1,25"_s.arg((i % 90 + 1) * (i % 7 + 1));
        righe << r.Linea();
    }
    return righe;
}

sqlite3 *apri(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    dao::sqlfunctions::registerAll(db);
    return db;
}

// The document's discounts, as its header has them.
struct Sconti {
    double cliente1 = 0, cliente2 = 0, pagamento = 0;
};

// The totals raw: the five rates in one read, the row numbers parsed, the
// same sums: each VAT line's taxable net of the document's discounts, its
// tax rounded to the cent. The taxable and the total with the tax.
struct TotaliGrezzi {
    double imponibile = 0, totale = 0;
};
TotaliGrezzi totaliGrezzi(sqlite3 *db, const QStringList &righe, const Sconti &sconti)
{
    QHash<QString, double> aliquote;
    {
        Istruzione s(db, u"SELECT \"Codice Iva\", Aliquota FROM \"Codici Iva\" WHERE \"Codice Iva\" IN ('022','010','004','005')"_s);
        while (s.riga())
            aliquote.insert(s.t(0), s.d(1));
    }
    QHash<QString, double> imponibile;
    for (const QString &l : righe) {
        const QString codice = l.mid(77, 5).trimmed();
        QString importo = l.mid(83, 15).trimmed();
        importo.remove(u'.').replace(u',', u'.');
        imponibile[codice] += importo.toDouble();
    }
    TotaliGrezzi t;
    for (auto it = imponibile.cbegin(); it != imponibile.cend(); ++it) {
        const double aliquota = aliquote.value(u"0"_s + it.key().right(2));
        double netto = it.value() - it.value() / 100 * sconti.cliente1;
        netto -= netto / 100 * sconti.cliente2;
        netto -= netto / 100 * sconti.pagamento;
        t.imponibile += vb::Currency(netto).toDouble();
        t.totale += vb::Currency(netto).toDouble() + std::round(netto * aliquota) / 100;
    }
    return t;
}

// The article code left raw: the four reads of one leave in one transaction.
class ArticoliGrezzi {
public:
    explicit ArticoliGrezzi(sqlite3 *db) : db_(db)
    {
        articolo_.emplace(db, u"SELECT * FROM \"Anagrafica Articoli\" WHERE \"Codice Articolo\" = ?1"_s);
        listino_.emplace(db, u"SELECT Prezzo, \"Sconto 1\", \"Sconto 2\" FROM \"Prezzi Di Listino\" "
                             "WHERE \"Codice Articolo\" = ?1 AND \"Numero Listino\" = '02'"_s);
        ultimo_.emplace(db, u"SELECT \"Ultimo prezzo\", \"Sconto 1 ultimo prezzo\", \"Sconto 2 ultimo prezzo\" "
                            "FROM \"Ultimi prezzi\" WHERE Tipo = 'C' AND \"Codice Cliente\" = '000001' "
                            "AND \"Codice Articolo\" = ?1"_s);
        stock_.emplace(db, u"SELECT * FROM \"Contabile Articoli\" WHERE \"Codice Articolo\" = ?1"_s);
    }
    double lascia(const QString &codice)
    {
        EseguiSql(db_, "BEGIN");
        double somma = 0;
        for (auto *s : {&articolo_, &listino_, &ultimo_, &stock_}) {
            Istruzione &i = **s;
            i.testo(1, codice);
            if (i.riga())
                for (int k = 0; k < sqlite3_column_count(i.get()); ++k) {
                    const QString v = i.t(k);
                    somma += v.size();
                    if (s == &articolo_ && qstrcmp(sqlite3_column_name(i.get(), k), "Descrizione articolo") == 0)
                        descrizione = v;
                }
            i.reset();
        }
        EseguiSql(db_, "COMMIT");
        return somma;
    }
    QString descrizione;   // of the article of the last leave

private:
    sqlite3 *db_;
    std::optional<Istruzione> articolo_, listino_, ultimo_, stock_;
};

// Both sides' best and median times, and the best window time of one operation.
void riga(const char *nome, const bench::Serie &w, const bench::Serie &r, int volte)
{
    std::printf("%s: %.3f ms each through the window\n", nome, w.migliore().wall / volte);
    bench::StampaSerie("      window", w);
    bench::StampaSerie("      raw", r);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1)
        kArticoli = std::max(kRighe, std::atoi(argv[1]));

    QTemporaryDir dir;
    const QString file = AziendaDimostrativa(dir, 3);
    if (file.isEmpty())
        return 1;
    auto &c = FunzioniComuni::Contesto();
    QElapsedTimer t;
    t.start();
    generaAzienda(c.DbAzienda);
    std::printf("Company of %d articles with list prices and stock made in %.1f s\n\n", kArticoli, t.elapsed() / 1000.0);

    forms::ScriptedPrompter prompter;
    frmDocumentiVendita *f = FinestraDocumento(u"FATTURA"_s);
    EntraNellaChiave(f);
    f->txtCodiceCliente->setText(u"000001"_s);
    f->txtCodiceCliente_LostFocus();
    f->txtNumeroListino->setText(u"02"_s);
    f->PrezzoProposto = u"P"_s;
    f->AvvisaInesistenza = false;

    sqlite3 *db = apri(file);
    const QStringList righe = righeDocumento();
    f->setRigheDocumento(righe);
    double controllo = 0;
    TotaliGrezzi totaleGrezzo;
    const auto sconto = [](const QLineEdit *e) { return ModFormattazioneCampi::ConvertiNumero(e->text()); };
    const Sconti sconti{sconto(f->txtScontoCliente), sconto(f->txtScontoCliente2), sconto(f->txtScontoPagamento)};

    // (a) totals of 1,500 rows, 20 times a round.
    constexpr int kVolte = 20;
    const auto [totaliFinestra, totaliRaw] = bench::Alterna(
        [&] {
            for (int i = 0; i < kVolte; ++i) {
                f->Calcola_Tabella_Iva();
                f->Calcola_Totali_Doc();
            }
        },
        [&] {
            for (int i = 0; i < kVolte; ++i)
                totaleGrezzo = totaliGrezzi(db, righe, sconti);
        });
    std::printf("(a) VAT table and totals of %d rows, %d times\n", kRighe, kVolte);
    riga("    Calcola_Tabella_Iva + Calcola_Totali_Doc", totaliFinestra, totaliRaw, kVolte);
    bench::StampaRapporto("    VAT table and totals, window/raw", totaliFinestra, totaliRaw, 5.0);
    std::printf("    document total %s, %d VAT lines\n", qPrintable(f->txtTotaleDocumento->Text()),
                int(f->TabellaIvaDocumento(5, 1) != 0) + 4);
    bench::Esiti esiti;
    std::printf("    taxable %.2f, raw %.2f (the window's total adds the charges and stamps)\n", f->TotaleImponibile.toDouble(),
                totaleGrezzo.imponibile);
    esiti.Confronta("    the document's taxable", std::abs(f->TotaleImponibile.toDouble() - totaleGrezzo.imponibile) < 0.005);

    // The 1,500th row added through the window, three times.
    const auto [aggiunte] = bench::Alterna([&] {
        f->setRigheDocumento(righe.mid(0, kRighe - 1));
        QApplication::processEvents();
        f->txtCodiceArticolo->setText(u"-M"_s);
        f->txtCodiceIva->setText(u"022"_s);
        f->txtQuantita->setText(u"2"_s);
        f->txtPrezzoUnitario->setText(u"3"_s);
        return bench::Misura([&] { f->cmdIns_Click(); });
    });
    const Cronometro::Tempi aggiunta = aggiunte.migliore();
    std::printf("    rows after the addition: %d\n", f->lstRigheDoc->count());
    bench::StampaLimite("    the 1500th row added (recalculating)", aggiunta.wall, "ms", 30);
    std::printf("\n");

    // (b) the article code left 1,000 times.
    constexpr int kUscite = 1000;
    ArticoliGrezzi grezzi(db);
    const auto [uscite, usciteRaw] = bench::Alterna(
        [&] {
            for (int i = 1; i <= kUscite; ++i) {
                f->txtCodiceArticolo->setText(articolo(i * 197 % kArticoli + 1));
                f->txtCodiceArticolo_LostFocus();
            }
        },
        [&] {
            for (int i = 1; i <= kUscite; ++i)
                controllo += grezzi.lascia(articolo(i * 197 % kArticoli + 1));
        });
    std::printf("(b) article code left %d times; raw: the same four reads, one transaction a leave\n", kUscite);
    riga("    leaving txtCodiceArticolo", uscite, usciteRaw, kUscite);
    bench::StampaRapporto("    article code left, window/raw", uscite, usciteRaw, 3.0);
    bench::StampaLimite("    one leave through the window", uscite.migliore().wall / kUscite, "ms", 20);
    std::printf("    last: %s %s price %s, messages shown: %lld\n", qPrintable(f->txtCodiceArticolo->text()),
                qPrintable(f->txtDescrizioneArticolo->text()), qPrintable(f->txtPrezzoUnitario->Text()),
                static_cast<long long>(prompter.shown.size()));
    esiti.Confronta("    the last article's description", f->txtDescrizioneArticolo->text() == grezzi.descrizione);

    sqlite3_close(db);
    f->setModificato(false);
    f->Unload();
    c.DbAzienda.Close();
    return controllo < 0 ? 1 : esiti.Uscita();
}
