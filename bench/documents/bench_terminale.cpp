// The rows read from the data terminal: a received file of 20,000 readings
// (or the number given) of the demonstration company's articles imported
// through the two windows that take them, each reading as typed, against the
// same work raw:
// - into an invoice of customer 000001 through the sales-document window (its
//   code normalised, its article, its price, the row added with the sixth VAT
//   code refused; the VAT table and the totals once at the end);
// - into a warehouse movement of causal 012 ("VENDITA") for the same customer
//   through the movement window (its code normalised, its article, its
//   proposed price, its value, the row added and the totals kept row by row;
//   the header discounts left empty).
// The raw side cuts the file's lines into code and quantity and makes, for
// each reading, the same reads as prepared statements (additional code,
// article, the customer's last-price flag, last price, list price), read a
// block at a time as the windows read them, then the window's row line, and
// sums the rows' amounts once. A tenth of the readings is imported through
// each window too, to show that a reading costs the same however many came
// before it.
// Three rounds each, alternated; the best of each side counts. Each ratio
// and time is printed against its target; the program fails only when the
// two sides' rows or amounts differ.
//   build/bench/documents/bench_terminale [readings]
#include "BoxNumerico.h"
#include "Contesto.h"
#include "Documenti.h"
#include "RigaDocumento.h"
#include "Shell.h"
#include "dao.h"
#include "forms.h"
#include "modRete.h"
#include "Magazzino.h"
#include "ModFormattazioneCampi.h"
#include "RigaMovimento.h"
#include "frmDocumentiVendita.h"
#include "frmMovimentiMagazzino.h"
#include "prompter.h"
#include "sqlfunctions.h"
#include "support/Confronto.h"
#include "support/Dimostrativa.h"
#include "support/FinestraDocumento.h"
#include "support/Obiettivi.h"
#include "support/Ripetizioni.h"
#include "cp1252.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

using namespace Qt::Literals::StringLiterals;
using documents::Colonna;
using documents::RigaDocumento;

int kLetture = 20000;
const QString kCliente = u"000001"_s;
const QString kListino = u"02"_s;
const QString kCausaleMovimento = u"012"_s;

// The articles of the demonstration company, in code order.
QStringList articoli(sqlite3 *db)
{
    QStringList codici;
    Istruzione s(db, u"SELECT \"Codice Articolo\" FROM \"Anagrafica Articoli\" ORDER BY \"Codice Articolo\""_s);
    while (s.riga())
        codici << s.t(0);
    return codici;
}

// The received file: `letture` readings, the articles in turn, quantities 1
// to 999, in the terminal's layout (code in 1-30, quantity in 48-50).
void scriviFile(const QString &file, const QStringList &codici, int letture)
{
    QByteArray testo;
    for (int i = 0; i < letture; ++i)
        testo += codici[i % codici.size()].toLatin1().leftJustified(47, ' ')
                 + QByteArray::number(i % 999 + 1).rightJustified(3, ' ') + "\r\n";
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(testo);
}

// What both sides give: the rows and the sum of their amounts, in cents.
struct Documento {
    int righe = 0;
    qint64 centesimi = 0;
};

qint64 centesimi(double importo) { return std::llround(importo * 100); }

// One reading as the raw side reads it: the article's fields (those of a
// code not in the registry as the windows give them) and the proposed price.
struct Lettura {
    QString codice, descrizione, unita, codiceIva, moltiplicatore;
    double moltiplicatoreNumero = 1;
    double quantita = 0, prezzo = 0;
};

// The import raw: the readings read, each made into its row line by
// `riga`, which gives the line and its amount.
class ImportazioneGrezza {
public:
    explicit ImportazioneGrezza(sqlite3 *db) : db_(db)
    {
        aggiuntivo_.emplace(db, u"SELECT \"Codice Articolo\" FROM \"Codici Aggiuntivi\" WHERE \"Codice Aggiuntivo\" = ?1"_s);
        articolo_.emplace(db, u"SELECT * FROM \"Anagrafica Articoli\" WHERE \"Codice Articolo\" = ?1"_s);
        proposta_.emplace(db, u"SELECT \"Proposta ultimi prezzi\" FROM \"Anagrafica Clienti\" WHERE \"Codice Cliente\" = ?1"_s);
        ultimo_.emplace(db, u"SELECT \"Ultimo prezzo\" FROM \"Ultimi prezzi\" WHERE Tipo = 'C' AND \"Codice Cliente\" = ?1 "
                            "AND \"Codice Articolo\" = ?2"_s);
        listino_.emplace(db, u"SELECT Prezzo FROM \"Prezzi Di Listino\" WHERE \"Codice Articolo\" = ?1 AND \"Numero Listino\" = ?2"_s);
    }

    Documento importa(const QString &file, const std::function<std::pair<QString, double>(const Lettura &)> &riga)
    {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        const QByteArray testo = f.readAll();
        QStringList righe;
        QVector<double> importi;
        // The reads a block at a time, as the window reads them.
        QElapsedTimer blocco;
        blocco.start();
        EseguiSql(db_, "BEGIN");
        for (const QByteArray &l : testo.split('\n')) {
            if (blocco.hasExpired(modRete::LetturaABlocchi::kDurataBlocco)) {
                EseguiSql(db_, "COMMIT");
                EseguiSql(db_, "BEGIN");
                blocco.start();
            }
            const QString linea = vb::DecodificaCp1252(l.endsWith('\r') ? l.chopped(1) : l);
            const QString letto = linea.left(30).trimmed().left(25);
            if (letto.isEmpty())
                continue;
            const auto [fatta, importo] = riga(leggi(letto, linea.mid(47, 3).trimmed().toDouble()));
            righe << fatta;
            importi << importo;
        }
        EseguiSql(db_, "COMMIT");
        // The rows' amounts, once.
        Documento d;
        d.righe = int(righe.size());
        for (double importo : importi)
            d.centesimi += centesimi(importo);
        return d;
    }

private:
    Lettura leggi(const QString &letto, double quantita)
    {
        Lettura r;
        r.quantita = quantita;
        QString codice = letto.toUpper();
        aggiuntivo_->testo(1, codice);
        codice = aggiuntivo_->riga() ? aggiuntivo_->t(0) : codice.left(13).trimmed();
        aggiuntivo_->reset();
        r.codice = codice;
        articolo_->testo(1, codice);
        if (articolo_->riga()) {
            sqlite3_stmt *s = articolo_->get();
            for (int k = 0; k < sqlite3_column_count(s); ++k) {
                const char *nome = sqlite3_column_name(s, k);
                if (qstrcmp(nome, "Descrizione articolo") == 0)
                    r.descrizione = articolo_->t(k);
                else if (qstrcmp(nome, "Unità di Misura") == 0)
                    r.unita = articolo_->t(k);
                else if (qstrcmp(nome, "Codice Iva") == 0)
                    r.codiceIva = articolo_->t(k);
                else if (qstrcmp(nome, "Moltiplicatore") == 0) {
                    r.moltiplicatoreNumero = articolo_->d(k) == 0 ? 1 : articolo_->d(k);
                    r.moltiplicatore = articolo_->d(k) == 0 ? u"1"_s : QString::number(articolo_->d(k));
                }
            }
            proposta_->testo(1, kCliente);
            const bool ultimi = proposta_->riga() && proposta_->i(0) != 0;
            proposta_->reset();
            if (ultimi) {
                ultimo_->testo(1, kCliente).testo(2, codice);
                if (ultimo_->riga())
                    r.prezzo = ultimo_->d(0);
                ultimo_->reset();
            }
            if (r.prezzo == 0) {
                listino_->testo(1, codice).testo(2, kListino);
                if (listino_->riga())
                    r.prezzo = listino_->d(0);
                listino_->reset();
            }
        } else {
            r.descrizione = u"Articolo non codificato."_s;
            r.unita = u"NR"_s;
            r.moltiplicatore = u"1"_s;
        }
        articolo_->reset();
        return r;
    }

    sqlite3 *db_;
    std::optional<Istruzione> aggiuntivo_, articolo_, proposta_, ultimo_, listino_;
};

// A reading as an invoice row: the price as the row shows it (the amount
// decimals), the amount of that price.
std::pair<QString, double> rigaFattura(const Lettura &l)
{
    RigaDocumento r;
    r[Colonna::Codice] = l.codice;
    r[Colonna::Descrizione] = l.descrizione;
    r[Colonna::UnitaMisura] = l.unita;
    r[Colonna::CodiceIva] = l.codiceIva;
    r[Colonna::Moltiplicatore] = l.moltiplicatore;
    const double prezzo = std::round(l.prezzo * 100) / 100;
    const double importo = std::round(prezzo * l.quantita * 100) / 100;
    r[Colonna::Quantita] = QString::number(l.quantita, 'f', 3);
    r[Colonna::Prezzo] = QString::number(prezzo, 'f', 2);
    r[Colonna::Importo] = QString::number(importo, 'f', 2);
    r[Colonna::DataEvasione] = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
    return {r.Linea(), importo};
}

// A reading as a movement row: the price as the entry shows it (the price
// decimals), the value of that price.
std::pair<QString, double> rigaMovimento(const Lettura &l)
{
    warehouse::RigaMovimento r;
    r.articolo = l.codice;
    r.descrizione = l.descrizione;
    r.unita = l.unita;
    r.quantita = l.quantita;
    const double prezzo = std::round(l.prezzo * 1000) / 1000;
    const double valore = std::round(prezzo * l.quantita * 100) / 100;
    r.valore = vb::Currency(valore);
    r.moltiplicatore = l.moltiplicatoreNumero;
    return {warehouse::ComponiRiga(r).value_or(QString()), valore};
}

// The document the window holds: its rows and their amounts.
Documento documento(const frmDocumentiVendita *f)
{
    Documento d;
    const QStringList righe = f->RigheDocumento();
    d.righe = int(righe.size());
    for (const QString &l : righe)
        d.centesimi += centesimi(RigaDocumento::Valore(l, Colonna::Importo));
    return d;
}

// The movement the window holds: its rows and their values.
Documento movimento(const frmMovimentiMagazzino *m)
{
    Documento d;
    d.righe = m->lstMovimenti->count();
    for (int i = 0; i < d.righe; ++i)
        d.centesimi += centesimi(warehouse::LeggiRiga(m->lstMovimenti->item(i)->text()).valore.toDouble());
    return d;
}

// A new movement of the sales causal for the customer, the list's prices
// proposed, no header discount.
frmMovimentiMagazzino *finestraMovimento()
{
    warehouse::Inizializza();
    auto *m = static_cast<frmMovimentiMagazzino *>(forms::CreaFinestra(u"frmMovimentiMagazzino"_s));
    m->Show();
    QApplication::processEvents();
    m->txtNumReg_GotFocus();
    m->txtDataRegistrazione_GotFocus();
    m->txtCodiceCausale_GotFocus();
    m->txtCodiceCausale->setText(kCausaleMovimento);
    m->txtCodiceCausale_LostFocus();
    m->txtCodiceCliente->setText(kCliente);
    m->txtCodiceCliente_LostFocus();
    m->txtNumeroListino->setText(kListino);
    for (QLineEdit *e : {m->txtScontoCliente, m->txtScontoCliente2, m->txtScontoPagamento})
        e->clear();
    return m;
}

// The import of the whole file and of a tenth through a window, against the
// raw side, printed; the two sides' rows and amounts compared.
template <class Finestra, class Svuota, class Leggi>
void confronta(const char *titolo, const QString &tutte, const QString &decimo, Finestra *f, Svuota svuota, Leggi leggi,
               const std::function<Documento()> &grezza, forms::ScriptedPrompter &prompter, bench::Esiti &esiti)
{
    Documento finestra, grezzo, finestraDecimo;
    const auto importa = [&](const QString &letture, Documento &esito) {
        return [&, letture] {
            svuota();
            QApplication::processEvents();
            const Cronometro::Tempi t = bench::Misura([&] { f->CaricaDaFileAscii(letture); });
            esito = leggi(f);
            return t;
        };
    };
    prompter.clear();
    const auto [tutteFinestra, tutteGrezze, decimoFinestra] =
        bench::Alterna(importa(tutte, finestra), [&] { grezzo = grezza(); }, importa(decimo, finestraDecimo));

    std::printf("%s %d readings: each read, normalised, priced and added as a row\n", titolo, kLetture);
    bench::StampaSerie("    through the window", tutteFinestra);
    bench::StampaSerie("    raw", tutteGrezze);
    bench::StampaRapporto("    the import, window/raw", tutteFinestra, tutteGrezze, 6.0);
    bench::StampaLimite("    the import through the window", tutteFinestra.migliore().wall / 1000, "s", 5);
    // A reading costs the same with 20,000 before it as with 2,000.
    const int inUnDecimo = kLetture / 10;
    const double unaTutte = tutteFinestra.migliore().wall / kLetture, unaDecimo = decimoFinestra.migliore().wall / inUnDecimo;
    std::printf("    one reading: %.3f ms of %d, %.3f ms of %d\n", unaTutte, kLetture, unaDecimo, inUnDecimo);
    bench::StampaLimite("    a reading of the whole file / of a tenth", unaDecimo > 0 ? unaTutte / unaDecimo : 0, "times", 1.5);
    std::printf("    messages shown: %lld\n", static_cast<long long>(prompter.shown.size()));
    std::printf("    rows: window %d, raw %d; amounts: window %.2f, raw %.2f\n", finestra.righe, grezzo.righe,
                finestra.centesimi / 100.0, grezzo.centesimi / 100.0);
    esiti.Confronta("    the rows", finestra.righe == grezzo.righe && finestra.righe == kLetture);
    esiti.Confronta("    the rows' amounts", finestra.centesimi == grezzo.centesimi);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1)
        kLetture = std::max(10, std::atoi(argv[1]));
    const int kDecimo = kLetture / 10;

    QTemporaryDir dir;
    const QString file = AziendaDimostrativa(dir, 3);
    if (file.isEmpty())
        return 1;
    auto &c = FunzioniComuni::Contesto();

    forms::ScriptedPrompter prompter;
    frmDocumentiVendita *f = FinestraDocumento(u"FATTURA"_s);
    EntraNellaChiave(f);
    f->txtNumeroDoc->setText(u"70"_s);
    f->txtCodiceCliente->setText(kCliente);
    f->txtCodiceCliente_LostFocus();
    f->txtNumeroListino->setText(kListino);
    f->PrezzoProposto = u"P"_s;
    f->txtCodiceIvaCliente->clear();

    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    dao::sqlfunctions::registerAll(db);
    const QStringList codici = articoli(db);
    const QString tutte = dir.filePath(u"Unitermi.txt"_s), decimo = dir.filePath(u"Unitermi10.txt"_s);
    scriviFile(tutte, codici, kLetture);
    scriviFile(decimo, codici, kDecimo);
    std::printf("%d readings of the %lld articles of the demonstration company, into invoice 70 and into a movement of causal %s, "
                "customer %s\n\n",
                kLetture, static_cast<long long>(codici.size()), qPrintable(kCausaleMovimento), qPrintable(kCliente));

    ImportazioneGrezza grezza(db);
    bench::Esiti esiti;
    confronta(
        "The import into an invoice of", tutte, decimo, f, [f] { f->setRigheDocumento({}); }, documento,
        [&] { return grezza.importa(tutte, rigaFattura); }, prompter, esiti);
    std::printf("    total shown %s\n\n", qPrintable(f->txtTotaleDocumento->Text()));

    frmMovimentiMagazzino *m = finestraMovimento();
    confronta(
        "The import into a warehouse movement of", tutte, decimo, m,
        [m] {
            // The rows taken out, and their quantities and values from the totals.
            double quantita = 0;
            vb::Currency valore;
            for (int i = 0; i < m->lstMovimenti->count(); ++i) {
                const warehouse::RigaMovimento r = warehouse::LeggiRiga(m->lstMovimenti->item(i)->text());
                quantita += r.quantita;
                valore += r.valore;
            }
            m->AggiornaTotali(u"-"_s, quantita, valore);
            m->lstMovimenti->clear();
        },
        movimento, [&] { return grezza.importa(tutte, rigaMovimento); }, prompter, esiti);
    std::printf("    total shown %s\n", qPrintable(m->txtValoreTotale->text()));
    esiti.Confronta("    the total shown and the rows' values",
                    centesimi(ModFormattazioneCampi::ConvertiNumero(m->txtValoreTotale->text())) == movimento(m).centesimi);

    sqlite3_close(db);
    f->setModificato(false);
    f->Unload();
    m->setModificato(false);
    m->Unload();
    c.DbAzienda.Close();
    return esiti.Uscita();
}
