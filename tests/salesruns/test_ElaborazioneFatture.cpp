// The transfer run without its window: party codes and their prefix, the VAT
// summary, the four-document company against the golden files, the lines
// of each kind of registration, and the runs that must keep nothing.
#include "CalcoloDocumento.h"
#include "CoppiaFileContabili.h"
#include "FunzioniComuniAzienda.h"
#include "FunzioniComuniFormattazione.h"
#include "GestioneAziende.h"
#include "FunzioniComuniLettori.h"
#include "OpzioniDocumento.h"
#include "RigaDocumento.h"
#include "documenti.h"
#include "TrasferimentiContabilita.h"
#include "sistema.h"
#include "support/Attributi.h"
#include "support/BarraDiStato.h"
#include "support/Processo.h"
#include "support/PuntiDiArresto.h"
#include "support/SalvataggioAltrove.h"
#include <QDir>
#include <algorithm>
#include <cmath>
#include <cerrno>
#include <csignal>
#include <tuple>
#include <sys/stat.h>

namespace ef = ElaborazioneFatture;
using namespace Qt::Literals::StringLiterals;

namespace {

// Column `n` (from 1) of each line of a file.
QStringList colonna(const QStringList &righe, int n)
{
    QStringList c;
    for (const QString &r : righe)
        c << r.split(u'|').value(n - 1);
    return c;
}

QByteArray golden(const char *nome)
{
    QFile f(QStringLiteral(KN_GOLDEN_DIR "/") + QLatin1String(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing golden>");
}

// The registration, side, account, party and amount of each journal line.
// The debit and the credit of each registration of a journal, by number.
QMap<int, QPair<vb::Currency, vb::Currency>> saldi(const QStringList &righe)
{
    QMap<int, QPair<vb::Currency, vb::Currency>> s;
    for (const QString &r : righe) {
        const QStringList c = r.split(u'|');
        const vb::Currency importo(c[17].trimmed().toDouble());
        auto &saldo = s[c[1].trimmed().toInt()];
        (c[2] == u"0"_s ? saldo.first : saldo.second) += importo;
    }
    return s;
}

// A row of a document computed as the sales window computes it.
struct RigaCalcolata {
    QString contropartita, codiceIva;
    double importo;
};

QStringList sintesi(const QStringList &righe)
{
    QStringList s;
    for (const QString &r : righe) {
        const QStringList c = r.split(u'|');
        s << (c[1].trimmed() + u' ' + c[2] + u' ' + c[3] + u' ' + c[4] + u'/' + c[5].trimmed() + u' ' + c[17].trimmed()
              + u' ' + c[41].trimmed());
    }
    return s;
}

// A journal line's account and amount, a VAT line's (on the account
// `ivaVendite`) with " on " its taxable " at " its code.
QString contoEImporto(const QStringList &c, const QString &ivaVendite)
{
    return c[3] + u' ' + c[17].trimmed() + (c[3] == ivaVendite ? u" on "_s + c[18].trimmed() + u" at "_s + c[19].trimmed() : QString());
}

} // namespace

TEST(RemakeCodiceCliente, ThePrefixShiftsTheCodesValue)
{
    struct Caso {
        const char *codice, *prefisso, *atteso;
    };
    const Caso casi[] = {
        {"", "", ""},          {"", "1", ""},              {"000000", "1", "000000"}, {"ABC", "1", "ABC"},
        {"000045", "", "45"},  {"000045", "1", "100045"},  {"000045", "12", "120045"}, {"000045", "123", "123045"},
        {"000123", " ", "123"}, {"999999", "9", "1899999"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(ef::RemakeCodiceCliente(QString::fromLatin1(c.codice), QString::fromLatin1(c.prefisso)),
                  QString::fromLatin1(c.atteso))
            << c.codice << " with " << c.prefisso;
}

TEST(TabellaIvaRiepilogata, RowsShareTheirKeyAndKeyZeroIsAKey)
{
    EXPECT_EQ(ef::TabellaIvaRiepilogata::ChiaveRiepilogo(820), 20);
    EXPECT_EQ(ef::TabellaIvaRiepilogata::ChiaveRiepilogo(20), 20);
    EXPECT_EQ(ef::TabellaIvaRiepilogata::ChiaveRiepilogo(904), 4);
    EXPECT_EQ(ef::TabellaIvaRiepilogata::ChiaveRiepilogo(800), 0);
    EXPECT_EQ(ef::TabellaIvaRiepilogata::ChiaveRiepilogo(4), 4);

    ef::TabellaIvaRiepilogata t;
    t.CompilaTabellaIvaRiepilogata(20, 20, 500, 100, 5);
    t.CompilaTabellaIvaRiepilogata(0, 0, 70, 0, 1);         // code 800
    t.CompilaTabellaIvaRiepilogata(20, 21, 100, 20, 2);     // code 820: the first rate stays
    t.CompilaTabellaIvaRiepilogata(0, 0, 30, 0, 0);         // code 900
    t.CompilaTabellaIvaRiepilogata(4, 4, 50, 2, 0);
    ASSERT_EQ(t.Righe().size(), 3);
    const auto &r = t.Righe();
    EXPECT_EQ(r[0].chiave, 20);
    EXPECT_DOUBLE_EQ(r[0].aliquota, 20);
    EXPECT_DOUBLE_EQ(r[0].imponibile, 600);
    EXPECT_DOUBLE_EQ(r[0].imposta, 120);
    EXPECT_DOUBLE_EQ(r[0].quota, 7);
    EXPECT_EQ(r[1].chiave, 0);
    EXPECT_DOUBLE_EQ(r[1].imponibile, 100);
    EXPECT_DOUBLE_EQ(r[1].quota, 1);
    EXPECT_EQ(r[2].chiave, 4);
}

TEST(LeggiTabellaIva, GroupsReadWithEitherSeparator)
{
    FunzioniComuni::TabellaIvaDocumento t;
    ef::LeggiTabellaIva(u"0000000022,0000000001000,5000000000022,000"_s + u"0000000820.0000000000100.0000000000020.000"_s
                            + u"00000000XX,0000000abc,0000000000012x4,5000"_s,
                        t);
    EXPECT_DOUBLE_EQ(t(1, 1), 22);
    EXPECT_DOUBLE_EQ(t(1, 3), 1000.5);
    EXPECT_DOUBLE_EQ(t(1, 4), 22);
    EXPECT_DOUBLE_EQ(t(2, 1), 820);
    EXPECT_DOUBLE_EQ(t(2, 3), 100);
    EXPECT_DOUBLE_EQ(t(2, 4), 20);
    // A number that does not read gives its leading number.
    EXPECT_DOUBLE_EQ(t(3, 1), 0);
    EXPECT_DOUBLE_EQ(t(3, 4), 12);
    EXPECT_DOUBLE_EQ(t(4, 1), 0);                        // groups missing: zeros
    FunzioniComuni::TabellaIvaDocumento vuota;
    ef::LeggiTabellaIva(QString(), vuota);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 7; ++c)
            EXPECT_EQ(vuota(r, c), 0);
}

class Trasferimento : public AziendaVendite {
protected:
    Trasferimento() : p(parametriProva(cartella)) {}

    // Two counter-accounts, a VAT-inclusive row, carriage and an amount on account.
    static Fattura fatturaRossi()
    {
        Fattura f;
        f.numero = 1;
        f.iva = {{22, 1000, 22}};
        f.totaleRighe = 1000;
        f.speseTrasporto = 10;
        f.totaleDocumento = 1232.2;
        f.acconto = 200;
        f.righe = {{u"6001002"_s, 600, u"022"_s}, {QString(), 244, u"022"_s, true}, {u"6001002"_s, 200, u"022"_s},
                   {QString(), 0, QString()}};
        return f;
    }
    // The four documents: the invoice above, a credit note of blank series
    // (its party not in the registry), gifts under 820 beside 020, a
    // supplier's invoice.
    void quattroDocumenti()
    {
        scriviSoggetto(u"C"_s, u"000045"_s, u"ROSSI SPA"_s,
                       {{u"Indirizzo"_s, u"VIA ROMA 1"_s}, {u"CAP"_s, u"00100"_s}, {u"Località"_s, u"ROMA"_s},
                        {u"Provincia"_s, u"RM"_s}, {u"Partita Iva"_s, u"01234567890"_s}, {u"Codice Nazione"_s, u"IT"_s},
                        {u"Telefono"_s, u"06 1234567"_s}, {u"Codice Iva"_s, u"022"_s}, {u"Codice Banca"_s, u"01234"_s}});
        scriviSoggetto(u"F"_s, u"000007"_s, u"VERDI SNC"_s,
                       {{u"Indirizzo"_s, u"CORSO ITALIA 7"_s}, {u"Località"_s, u"MILANO"_s}, {u"Cognome"_s, u"VERDI"_s},
                        {u"Nome"_s, u"LUIGI"_s}, {u"Cellulare"_s, u"333 1234567"_s}});
        scriviFattura(fatturaRossi());
        Fattura nc;
        nc.numero = 2;
        nc.serie = QString();
        nc.data = QDate(2025, 3, 10);
        nc.tipoDocumento = u"NOTA CREDITO"_s;
        nc.codiceCliente = u"000046"_s;
        nc.ragioneSociale = u"BIANCHI SRL"_s;
        nc.iva = {{10, 100, 10}};
        nc.totaleRighe = 100;
        nc.totaleDocumento = 110;
        nc.righe = {{QString(), 100, u"010"_s}};
        scriviFattura(nc);
        Fattura omaggi;
        omaggi.numero = 3;
        omaggi.data = QDate(2025, 3, 15);
        omaggi.iva = {{20, 500, 20}, {820, 100, 20}};
        omaggi.totaleRighe = 600;
        omaggi.totaleDocumento = 720;
        omaggi.righe = {{QString(), 500, u"020"_s}, {QString(), 100, u"820"_s}};
        scriviFattura(omaggi);
        Fattura fornitore;
        fornitore.numero = 4;
        fornitore.serie = u"B"_s;
        fornitore.data = QDate(2025, 3, 20);
        fornitore.tipoCliFor = u"F"_s;
        fornitore.codiceCliente = u"000007"_s;
        fornitore.ragioneSociale = u"VERDI SNC"_s;
        fornitore.iva = {{4, 300, 4}};
        fornitore.totaleRighe = 300;
        fornitore.totaleDocumento = 312;
        fornitore.righe = {{u"6001005"_s, 300, u"004"_s}};
        scriviFattura(fornitore);
    }

    // What the closing computation gave: the VAT table and the totals.
    struct Calcolo {
        FunzioniComuni::TabellaIvaDocumento tabella;
        documents::Totali totali;
    };
    // A document whose totals come from the sales window's own closing
    // computation, written with its rows; stamps `prepara` gives the
    // document (`f.bolli`) are its own, added to its total.
    static Fattura calcolata(qint64 numero, const QVector<RigaCalcolata> &righe,
                             const std::function<void(documents::DatiChiusura &, Fattura &)> &prepara,
                             Calcolo *calcolo = nullptr)
    {
        DocumentiVendita::StatoDocumento stato;
        DocumentiVendita::LeggiOpzioni(QString(), stato);
        Fattura f;
        f.numero = numero;
        documents::DatiChiusura dati;
        prepara(dati, f);
        QStringList linee;
        for (const RigaCalcolata &r : righe) {
            documents::RigaDocumento riga;
            if (r.codiceIva.isEmpty()) {
                // A description row: neither an amount nor a VAT code.
                riga[documents::Colonna::Codice] = u"-D"_s;
                riga[documents::Colonna::Descrizione] = u"CONSEGNA AL PIANO"_s;
                linee << riga.Linea();
                f.righe.append({QString(), 0, QString(), dati.scorporo});
                continue;
            }
            riga[documents::Colonna::Codice] = u"-M"_s;
            riga[documents::Colonna::Quantita] = u"1,000"_s;
            riga[documents::Colonna::CodiceIva] = r.codiceIva;
            riga[documents::Colonna::Importo] =
                QString::number(r.importo, 'f', FunzioniComuni::DecimaliValuta(dati.codiceValuta)).replace(u'.', u',');
            linee << riga.Linea();
            f.righe.append({r.contropartita, r.importo, r.codiceIva, dati.scorporo});
        }
        documents::CodiciIvaRighe iva;
        FunzioniComuni::TabellaIvaDocumento t;
        EXPECT_TRUE(documents::CalcolaTabellaIva(linee, dati.scorporo, t, iva, QString()));
        const documents::Totali tot = documents::CalcolaTotali(linee, t, dati, stato, iva);
        for (int r = 1; r <= FunzioniComuni::TabellaIvaDocumento::Righe; ++r)
            if (t(r, 1) != 0)
                f.iva.append({t(r, 1), t(r, 3), t(r, 4)});
        f.totaleRighe = tot.totaleImponibile.toDouble();
        // The total as the window's box holds it, in the currency's units.
        f.totaleDocumento = FunzioniComuni::ArrotondaDecimali(tot.totaleDocumento.toDouble(),
                                                              FunzioniComuni::DecimaliValuta(dati.codiceValuta));
        f.omaggi = tot.omaggi.toDouble();
        f.totaleDocumento += f.bolli;
        f.bolli += tot.bolli.toDouble();
        f.speseTrasporto = dati.speseTrasporto;
        f.speseIncasso = dati.speseIncasso;
        f.speseAccessorie = dati.speseAccessorie;
        f.speseVarie = dati.speseVarie;
        f.acconto = dati.acconto;
        f.sconto1 = dati.sconto1;
        f.sconto2 = dati.sconto2;
        f.scontoPagamento = dati.scontoPagamento;
        f.codiceValuta = dati.codiceValuta;
        scriviFattura(f);
        if (calcolo)
            *calcolo = {t, tot};
        return f;
    }

    // Files of an earlier run in place of the journal and the customers file.
    void filePrecedenti()
    {
        for (const auto &[file, testo] : {std::pair{p.fileGenerato, "previous journal\r\n"}, std::pair{p.fileClienti, "previous customers\r\n"}}) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(testo);
        }
    }

    // A step of a run's file operations, as the fault hook sees it.
    struct PassoCoppia {
        sistema::Passo passo;
        QString file;   // its name
    };
    // The steps of an uninterrupted run.
    QVector<PassoCoppia> passiDellaCorsa()
    {
        QVector<PassoCoppia> passi;
        sistema::ImpostaGuasto([&](sistema::Passo passo, const QString &f, qint64) {
            passi.append({passo, QFileInfo(f).fileName()});
            return 0;
        });
        const bool eseguita = ef::Esegui(p).eseguita;
        sistema::ImpostaGuasto({});
        EXPECT_TRUE(eseguita);
        return passi;
    }
    // The four documents transferred by an uninterrupted run over an earlier
    // run's files: the files it gives and its last step before the commit.
    struct CorsaIntera {
        QByteArray giornale, clienti;
        int commit = -1;
    };
    CorsaIntera corsaIntera()
    {
        quattroDocumenti();
        filePrecedenti();
        const QVector<PassoCoppia> passi = passiDellaCorsa();
        return {contenuto(p.fileGenerato), contenuto(p.fileClienti), passoDelRegistro(passi)};
    }
    // The next run undoes the pair a stopped run left before its commit,
    // then transfers the documents: the files of an uninterrupted run.
    void annullataPoiTrasferita(const CorsaIntera &attesa)
    {
        prompter.clear();
        EXPECT_TRUE(ef::Esegui(p).eseguita);
        ASSERT_EQ(prompter.shown.size(), 2);
        EXPECT_EQ(prompter.shown[0].prompt, kCoppiaAnnullata);
        EXPECT_EQ(contenuto(p.fileGenerato), attesa.giornale);
        EXPECT_EQ(contenuto(p.fileClienti), attesa.clienti);
        EXPECT_EQ(marche(), kTutteMarcate);
        EXPECT_EQ(avanziDellaCoppia(), QStringList());
    }
    // The step that puts the record of the pair in place: the last one
    // before the marks are committed; -1 when there is none.
    static int passoDelRegistro(const QVector<PassoCoppia> &passi)
    {
        int k = -1;
        for (int i = 0; i < passi.size(); ++i)
            if (passi[i].passo == sistema::Passo::Rinominato && passi[i].file.endsWith(u"~elaborazione"_s))
                k = i;
        return k;
    }
    // A run in a process of its own, killed at its step `k` (from 0) as a
    // power cut would: 128 + SIGKILL.
    int fermataAlPasso(int k)
    {
        FunzioniComuni::Contesto().DbAzienda.Close();
        const int fine = inAltroProcesso([&] {
            FunzioniComuni::Contesto().DbAzienda =
                FunzioniComuni::Contesto().WsAzienda.OpenDatabase(FunzioniComuni::Contesto().FileArchivioAzienda);
            int n = 0;
            sistema::ImpostaGuasto([&](sistema::Passo, const QString &, qint64) {
                if (n++ == k)
                    finisceQui();
                return 0;
            });
            ef::Esegui(p);
            return 0;
        });
        FunzioniComuni::Contesto().DbAzienda =
            FunzioniComuni::Contesto().WsAzienda.OpenDatabase(FunzioniComuni::Contesto().FileArchivioAzienda);
        return fine;
    }
    // What the company's folder holds of a pair (its record, its lock).
    static QStringList avanziDellaCoppia()
    {
        return QDir(FunzioniComuni::Contesto().PercorsoArchiviAzienda).entryList({u"*~elaborazione*"_s}, QDir::Files);
    }
    QString coppiaCompletata() const
    {
        return u"L'elaborazione precedente si era interrotta dopo aver contrassegnato le fatture: i file "_s + p.fileGenerato
               + u" e "_s + p.fileClienti + u" sono stati completati.\rImportare questi file nel programma di contabilità "
                                            "prima di eseguire una nuova elaborazione, che li sostituirà."_s;
    }
    const QString kCoppiaAnnullata = u"L'elaborazione precedente si era interrotta prima di contrassegnare le fatture: è "
                                     "stata annullata e i file precedenti sono rimasti invariati."_s;
    const QMap<qint64, bool> kNessunaMarcata{{1, false}, {2, false}, {3, false}, {4, false}};
    const QMap<qint64, bool> kTutteMarcate{{1, true}, {2, true}, {3, true}, {4, true}};

    TempDir cartella;
    ef::Parametri p;
};

TEST_F(Trasferimento, FourDocumentsGiveTheGoldenFilesAndAreMarked)
{
    quattroDocumenti();
    p.prefissoCodiceCliente = u"1"_s;
    const ef::Esito e = ef::Esegui(p);
    EXPECT_TRUE(e.eseguita);
    EXPECT_EQ(e.registrazioni, 6);
    EXPECT_EQ(e.documenti, 4);
    EXPECT_EQ(contenuto(p.fileGenerato), golden("primanota.txt"));
    EXPECT_EQ(contenuto(p.fileClienti), golden("clienti.txt"));
    EXPECT_EQ(colonna(righeFile(p.fileGenerato), 2),
              QStringList({u"    1"_s, u"    1"_s, u"    1"_s, u"    1"_s, u"    1"_s, u"    2"_s, u"    2"_s, u"    3"_s,
                           u"    3"_s, u"    3"_s, u"    4"_s, u"    4"_s, u"    4"_s, u"    5"_s, u"    5"_s, u"    5"_s,
                           u"    6"_s, u"    6"_s, u"    6"_s}));
    EXPECT_EQ(marche(), (QMap<qint64, bool>{{1, true}, {2, true}, {3, true}, {4, true}}));
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, u"Create 6 registrazioni di prima nota nel file ascii "_s + p.fileGenerato + u"."_s
                                            + u"\rCreato il file clienti "_s + p.fileClienti
                                            + u" per aggiornamento archivio clienti."_s);
    EXPECT_EQ(prompter.shown[0].style, forms::vbExclamation);
    EXPECT_EQ(prompter.shown[0].title, u"Elaborazione fatture"_s);
    EXPECT_EQ(aperti, QStringList{p.fileGenerato});
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList({u"CLIENTI.TXT"_s, u"PRIMANOTA.TXT"_s}));

    // Again: nothing left to transfer, the files as they were.
    prompter.clear();
    aperti.clear();
    EXPECT_FALSE(ef::Esegui(p).eseguita);
    EXPECT_EQ(prompter.prompts(), QStringList{u"Nessun documento da elaborare."_s});
    EXPECT_EQ(contenuto(p.fileGenerato), golden("primanota.txt"));
    EXPECT_EQ(contenuto(p.fileClienti), golden("clienti.txt"));
    EXPECT_TRUE(aperti.isEmpty());

    // Transferred again on request, the settings naming the files with "\\"
    // between the folders.
    filePrecedenti();
    p.rielabora = true;
    p.fileGenerato = cartella.path() + u"\\PRIMANOTA.TXT"_s;
    p.fileClienti = cartella.path() + u"\\CLIENTI.TXT"_s;
    EXPECT_TRUE(ef::Esegui(p).eseguita);
    EXPECT_EQ(contenuto(cartella.file(u"PRIMANOTA.TXT"_s)), golden("primanota.txt"));
    EXPECT_EQ(contenuto(cartella.file(u"CLIENTI.TXT"_s)), golden("clienti.txt"));
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList({u"CLIENTI.TXT"_s, u"PRIMANOTA.TXT"_s}));
}

// Documents whose totals come from the sales window's own closing
// computation: every registration of each kind balances to the cent.
TEST_F(Trasferimento, EveryRegistrationBalancesWhateverTheDocumentHolds)
{
    // 25,50 at 22% less 5%: 24,225 taxable, 5,33 VAT, 29,555 in all.
    calcolata(1, {{QString(), u"022"_s, 25.5}}, [](documents::DatiChiusura &d, Fattura &) { d.sconto1 = 5; });
    calcolata(2, {{u"6001002"_s, u"022"_s, 100}, {QString(), u"022"_s, 33.33}, {QString(), u"010"_s, 50}},
              [](documents::DatiChiusura &d, Fattura &) {
                  d.sconto1 = 10;
                  d.sconto2 = 5;
                  d.scontoPagamento = 2;
              });
    calcolata(3, {{QString(), u"022"_s, 80}, {u"6001002"_s, u"004"_s, 19.99}}, [](documents::DatiChiusura &d, Fattura &) {
        d.sconto1 = 3;
        d.speseTrasporto = 10.33;
        d.speseIncasso = 3;
        d.speseAccessorie = 5.17;
        d.speseVarie = 2;
        d.addebitoBolli = true;
        d.codicePagamento = u"003"_s;
    });
    calcolata(4, {{QString(), u"022"_s, 122}, {QString(), QString(), 0}, {QString(), u"010"_s, 61.01}},
              [](documents::DatiChiusura &d, Fattura &) {
                  d.scorporo = true;
                  d.sconto1 = 7;
              });
    calcolata(5, {{QString(), u"022"_s, 100}, {QString(), u"822"_s, 30.01}, {QString(), u"922"_s, 20}, {QString(), u"840"_s, 15}},
              [](documents::DatiChiusura &d, Fattura &) { d.sconto1 = 10; });
    calcolata(6, {{QString(), u"022"_s, 200.03}}, [](documents::DatiChiusura &d, Fattura &) {
        d.scontoPagamento = 2;
        d.acconto = 50;
    });
    calcolata(7, {{QString(), u"010"_s, 45.55}, {QString(), u"022"_s, 10.01}}, [](documents::DatiChiusura &d, Fattura &f) {
        f.tipoDocumento = u"NOTA CREDITO"_s;
        d.sconto1 = 5;
        d.speseTrasporto = 1.5;
    });
    // VAT included, a description row after the goods.
    calcolata(8, {{QString(), u"022"_s, 122}, {QString(), QString(), 0}},
              [](documents::DatiChiusura &d, Fattura &) { d.scorporo = true; });

    const ef::Esito e = ef::Esegui(p);
    EXPECT_TRUE(e.eseguita);
    EXPECT_EQ(e.documenti, 8);
    EXPECT_TRUE(e.esclusi.isEmpty());
    EXPECT_EQ(marche(), (QMap<qint64, bool>{{1, true}, {2, true}, {3, true}, {4, true}, {5, true}, {6, true}, {7, true},
                                           {8, true}}));
    const QStringList righe = righeFile(p.fileGenerato);
    const auto s = saldi(righe);
    // Eight documents, one amount on account, the gifts under 822 and 922
    // (840, a gift without tax, is none).
    EXPECT_EQ(s.size(), 11);
    for (auto it = s.cbegin(); it != s.cend(); ++it)
        EXPECT_EQ(it.value().first, it.value().second) << "registration " << it.key();
    // The discounted invoice: the customer 29,56, the revenue 24,23, the VAT 5,33.
    EXPECT_EQ(sintesi(righe.mid(0, 3)),
              QStringList({u"1 0 0501001 1/45 29.56 1"_s, u"1 1 6001001 0/ 24.23 2"_s, u"1 1 2001001 0/ 5.33 1"_s}));
    // 122,00 with its VAT inside: the customer 122, the revenue 100, the VAT 22.
    EXPECT_EQ(sintesi(righe.mid(righe.size() - 3)),
              QStringList({u"11 0 0501001 1/45 122 1"_s, u"11 1 6001001 0/ 100 2"_s, u"11 1 2001001 0/ 22 1"_s}));
}

// An invoice of 122,00 with its VAT inside at 22%, transferred after the
// rate of its code went to 23% in "Codici Iva": its revenue is the 100 it
// was issued with (122 less the VAT at its summary's rate), the
// registration balanced, not 99,19 and refused.
TEST_F(Trasferimento, AVatInclusiveInvoiceKeepsItsRevenueWhenItsRateChanges)
{
    calcolata(1, {{QString(), u"022"_s, 122}}, [](documents::DatiChiusura &d, Fattura &) { d.scorporo = true; });
    db.Execute(u"UPDATE [Codici Iva] SET Aliquota = 23 WHERE [Codice Iva] = '022'"_s);
    const ef::Esito e = ef::Esegui(p);
    ASSERT_TRUE(e.eseguita);
    EXPECT_TRUE(e.esclusi.isEmpty()) << prompter.prompts().join(u" | "_s);
    EXPECT_EQ(sintesi(righeFile(p.fileGenerato)),
              QStringList({u"1 0 0501001 1/45 122 1"_s, u"1 1 6001001 0/ 100 2"_s, u"1 1 2001001 0/ 22 1"_s}));
}

// A currency without decimals: the document rounds each VAT line's tax to
// its units, and the registration carries the document's own figures.
TEST_F(Trasferimento, InvoicesInLireAndYenCarryTheTaxTheDocumentHas)
{
    // 1 x 1.001 at 22%: 220,22 of VAT, 220 in yen and in lire.
    for (const auto &[numero, valuta, cambio] : {std::tuple{1, u"06"_s, 161.36}, std::tuple{2, u"02"_s, 1936.27}})
        EXPECT_EQ(calcolata(numero, {{QString(), u"022"_s, 1001}}, [&](documents::DatiChiusura &d, Fattura &) {
                      d.codiceValuta = valuta;
                      d.cambio = cambio;
                  }).totaleDocumento,
                  1221);
    // Two rates, discounts, charges and a gift with its VAT; a credit note.
    calcolata(3, {{QString(), u"022"_s, 12345}, {u"6001002"_s, u"010"_s, 777}, {QString(), u"822"_s, 333}},
              [](documents::DatiChiusura &d, Fattura &) {
                  d.codiceValuta = u"06"_s;
                  d.sconto1 = 3;
                  d.scontoPagamento = 2;
                  d.speseTrasporto = 155;
                  d.speseIncasso = 7;
              });
    calcolata(4, {{QString(), u"022"_s, 4567}, {QString(), u"004"_s, 89}}, [](documents::DatiChiusura &d, Fattura &f) {
        f.tipoDocumento = u"NOTA CREDITO"_s;
        d.codiceValuta = u"02"_s;
        d.sconto1 = 5;
    });

    const ef::Esito e = ef::Esegui(p);
    EXPECT_TRUE(e.eseguita);
    EXPECT_TRUE(e.esclusi.isEmpty());
    EXPECT_EQ(e.documenti, 4);
    EXPECT_EQ(marche(), (QMap<qint64, bool>{{1, true}, {2, true}, {3, true}, {4, true}}));
    const QStringList righe = righeFile(p.fileGenerato);
    // The customer 1.221 = the revenue 1.001 + the VAT 220, in yen and in lire.
    EXPECT_EQ(sintesi(righe.mid(0, 6)),
              QStringList({u"1 0 0501001 1/45 1221 1"_s, u"1 1 6001001 0/ 1001 2"_s, u"1 1 2001001 0/ 220 1"_s,
                           u"2 0 0501001 1/45 1221 1"_s, u"2 1 6001001 0/ 1001 2"_s, u"2 1 2001001 0/ 220 1"_s}));
    const auto s = saldi(righe);
    EXPECT_EQ(s.size(), 5);   // four documents and the gift
    for (auto it = s.cbegin(); it != s.cend(); ++it)
        EXPECT_EQ(it.value().first, it.value().second) << "registration " << it.key();
    // No tax with cents in a currency without them.
    for (const QString &r : righe) {
        const QStringList c = r.split(u'|');
        if (c[3] == p.ivaVendite || c[3] == p.ivaOmaggi) {
            EXPECT_EQ(std::fmod(c[17].trimmed().toDouble(), 1.0), 0.0) << r;
        }
    }
}

// The gifts of a document in lire or yen: each gift registration whole
// (taxable, tax and the customer's line their sum), and together the
// document's "Omaggi", the sum of its lines as the VAT summary prints them.
TEST_F(Trasferimento, GiftRegistrationsInLireAndYenAreWholeAndTheDocumentsOmaggi)
{
    struct Caso {
        const char *nome;
        QString valuta;
        QVector<RigaCalcolata> righe;
        double sconto1, sconto2, scontoPagamento;
        QStringList omaggi;   // the gift registrations: customer = taxable + tax
    };
    const Caso casi[] = {
        // 1,5 x 1.001 in yen less 5%: 1.426,9 taxable, 314 of VAT, "Omaggi" 1.741.
        {"a gift with VAT in yen", u"06"_s, {{QString(), u"022"_s, 1001}, {QString(), u"822"_s, 1502}}, 5, 0, 0,
         {u"1741 = 1427 + 314"_s}},
        {"a gift without VAT in lire", u"02"_s, {{QString(), u"022"_s, 1001}, {QString(), u"922"_s, 1502}}, 5, 0, 0,
         {u"1427 = 1427"_s}},
        // Each code's VAT rounded as the document rounds it (95 and 419), the
        // taxables 950 and 1.902,85: "Omaggi" 3.366,85, as shown 3.367, what
        // each code rounded gives.
        {"two gift codes in yen", u"06"_s, {{QString(), u"810"_s, 1000}, {QString(), u"822"_s, 2003}}, 5, 0, 0,
         {u"1045 = 950 + 95"_s, u"2322 = 1903 + 419"_s}},
        // Taxables of 989,4 each, printed 989: "Omaggi" 2.077, what the
        // printed lines add up to, not 2.077,8 rounded once.
        {"two gift codes in yen whose taxables round down", u"06"_s, {{QString(), u"810"_s, 1020}, {QString(), u"922"_s, 1020}},
         3, 0, 0, {u"1088 = 989 + 99"_s, u"989 = 989"_s}},
        {"three discounts and large amounts in lire", u"02"_s,
         {{QString(), u"022"_s, 98765432}, {QString(), u"810"_s, 12345677}, {QString(), u"822"_s, 190039517}, {QString(), u"904"_s, 333333}},
         3, 2.5, 1.5, {u"12650864 = 11500785 + 1150079"_s, u"215981389 = 177033925 + 38947464"_s, u"310521 = 310521"_s}},
    };
    QMap<qint64, double> omaggi;
    qint64 numero = 0;
    for (const Caso &c : casi) {
        const Fattura f = calcolata(++numero, c.righe, [&](documents::DatiChiusura &d, Fattura &) {
            d.codiceValuta = c.valuta;
            d.cambio = c.valuta == u"06"_s ? 161.36 : 1936.27;
            d.sconto1 = c.sconto1;
            d.sconto2 = c.sconto2;
            d.scontoPagamento = c.scontoPagamento;
        });
        omaggi[numero] = f.omaggi;
    }
    const ef::Esito e = ef::Esegui(p);
    ASSERT_TRUE(e.eseguita);
    EXPECT_TRUE(e.esclusi.isEmpty());
    const QStringList righe = righeFile(p.fileGenerato);
    // Each document's gift registrations as "customer = taxable + tax", in order.
    QMap<qint64, QStringList> registrazioni;
    QMap<qint64, double> clienti;
    for (const QString &r : righe) {
        const QStringList c = r.split(u'|');
        const double importo = c[17].trimmed().toDouble();
        EXPECT_EQ(std::fmod(importo, 1.0), 0.0) << r.toStdString();   // every amount whole
        if (c[13].trimmed() != p.causaleOmaggi)
            continue;
        QStringList &g = registrazioni[c[12].trimmed().toLongLong()];
        if (c[3] == p.sottocontoClienti) {
            g << QString::number(importo, 'f', 0) + u" ="_s;
            clienti[c[12].trimmed().toLongLong()] += importo;
        } else {
            g.last() += (g.last().endsWith(u'=') ? u" "_s : u" + "_s) + QString::number(importo, 'f', 0);
        }
    }
    numero = 0;
    for (const Caso &c : casi) {
        ++numero;
        EXPECT_EQ(registrazioni.value(numero), c.omaggi) << c.nome;
        EXPECT_EQ(clienti.value(numero), omaggi.value(numero)) << c.nome;
    }
    for (const auto &[registrazione, saldo] : saldi(righe).asKeyValueRange())
        EXPECT_EQ(saldo.first, saldo.second) << "registration " << registrazione;
}

// A gift row beside a row of the same rate, gift code 822 (its VAT charged)
// or 922, with and without "Scorporo IVA f.f.", in euro and in lire: the
// gifts are the gift's value net of the VAT its amount holds plus the VAT
// its code charges, so "Omaggi" is what the gift registration takes from the
// customer (taxable and tax as the VAT table has them), and the customer's
// balance in the journal is the document's amount to pay.
TEST_F(Trasferimento, GiftsOfAVatInclusiveInvoiceAreTheGiftRegistrationAndTheRestIsToPay)
{
    struct Caso {
        const char *nome;
        QString valuta, codice;
        bool scorporo;
        double importo;                // of each of the two rows
        double omaggi, daPagare;       // as the window's boxes show them
        QString registrazione;         // customer = taxable + tax
    };
    const Caso casi[] = {
        {"822 VAT included, euro", {}, u"822"_s, true, 122, 122, 122, u"122 = 100 + 22"_s},
        {"922 VAT included, euro", {}, u"922"_s, true, 122, 100, 144, u"100 = 100"_s},
        {"822 VAT added, euro", {}, u"822"_s, false, 122, 148.84, 148.84, u"148.84 = 122 + 26.84"_s},
        {"922 VAT added, euro", {}, u"922"_s, false, 122, 122, 175.68, u"122 = 122"_s},
        // 1.001 lire hold 820,49 and 180,51 of VAT: each line prints 820 of
        // taxable and 181 of VAT, the document's total 2.002, what its rows
        // hold.
        {"822 VAT included, lire", u"02"_s, u"822"_s, true, 1001, 1001, 1001, u"1001 = 820 + 181"_s},
        {"922 VAT included, lire", u"02"_s, u"922"_s, true, 1001, 820, 1182, u"820 = 820"_s},
        {"822 VAT added, lire", u"02"_s, u"822"_s, false, 1001, 1221, 1221, u"1221 = 1001 + 220"_s},
        {"922 VAT added, lire", u"02"_s, u"922"_s, false, 1001, 1001, 1441, u"1001 = 1001"_s},
    };
    QMap<qint64, Calcolo> calcoli;
    QMap<qint64, Fattura> fatture;
    qint64 numero = 0;
    for (const Caso &c : casi) {
        Calcolo calcolo;
        const Fattura f = calcolata(++numero, {{QString(), u"022"_s, c.importo}, {QString(), c.codice, c.importo}},
                                    [&](documents::DatiChiusura &d, Fattura &) {
                                        d.codiceValuta = c.valuta;
                                        d.cambio = c.valuta.isEmpty() ? 1 : 1936.27;
                                        d.scorporo = c.scorporo;
                                    },
                                    &calcolo);
        calcoli[numero] = calcolo;
        fatture[numero] = f;
    }
    const ef::Esito e = ef::Esegui(p);
    ASSERT_TRUE(e.eseguita);
    EXPECT_TRUE(e.esclusi.isEmpty());
    const QStringList righe = righeFile(p.fileGenerato);
    // By document: the gift registration as "customer = taxable + tax" and
    // its amounts; the customer's balance over every registration.
    QMap<qint64, QString> registrazioni;
    QMap<qint64, QVector<double>> importiOmaggio;
    QMap<qint64, double> saldoCliente;
    for (const QString &r : righe) {
        const QStringList c = r.split(u'|');
        const qint64 documento = c[12].trimmed().toLongLong();
        const double importo = c[17].trimmed().toDouble();
        if (c[3] == p.sottocontoClienti)
            saldoCliente[documento] += c[2] == u"0"_s ? importo : -importo;
        if (c[13].trimmed() != p.causaleOmaggi)
            continue;
        QString &g = registrazioni[documento];
        g += (g.isEmpty() ? QString() : g.endsWith(u'=') ? u" "_s : u" + "_s) + QString::number(importo, 'g', 12)
             + (c[3] == p.sottocontoClienti ? u" ="_s : QString());
        importiOmaggio[documento] << importo;
    }
    numero = 0;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ++numero;
        const Calcolo &k = calcoli[numero];
        const int decimali = FunzioniComuni::DecimaliValuta(c.valuta);
        const auto nelBox = [decimali](vb::Currency v) { return FunzioniComuni::ArrotondaDecimali(v.toDouble(), decimali); };
        EXPECT_DOUBLE_EQ(nelBox(k.totali.omaggi), c.omaggi);
        EXPECT_DOUBLE_EQ(nelBox(k.totali.totaleDaPagare), c.daPagare);
        EXPECT_EQ(registrazioni.value(numero), c.registrazione);
        // The registration against the VAT table's gift line (line 2): its
        // taxable, and the tax when the code charges it.
        const QVector<double> o = importiOmaggio.value(numero);
        ASSERT_EQ(o.size(), c.codice.startsWith(u'8') ? 3 : 2);
        EXPECT_DOUBLE_EQ(o[1], FunzioniComuni::ArrotondaDecimali(k.tabella(2, 7), decimali));
        if (o.size() == 3) {
            EXPECT_DOUBLE_EQ(o[2], FunzioniComuni::ArrotondaDecimali(k.tabella(2, 5), decimali));
        }
        EXPECT_DOUBLE_EQ(o[0], fatture[numero].omaggi) << "the customer's gift line is the document's \"Omaggi\"";
        EXPECT_DOUBLE_EQ(saldoCliente.value(numero), c.daPagare) << "the journal's customer balance is the amount to pay";
    }
    for (const auto &[registrazione, saldo] : saldi(righe).asKeyValueRange())
        EXPECT_EQ(saldo.first, saldo.second) << "registration " << registrazione;
}

// A VAT-inclusive credit note (and the same invoice) with rows at 838
// (40.218,19) and 823 (6.087,84) and collection charges of 6,67: the document
// computes 7.253,73 and 1.098,00 of VAT from taxable amounts the stored table
// keeps to three decimals (32.965,7295 as 32.965,730, which would give
// 7.253,74); each VAT line of the registration is the document's VAT of its
// code, and the registration balances.
TEST_F(Trasferimento, TheVatOfEachCodeIsTheDocumentsAsItComputedAndPrintedIt)
{
    const struct {
        const char *nome;
        QString tipo;
    } casi[] = {{"credit note", u"NOTA CREDITO"_s}, {"invoice", u"FATTURA"_s}};
    QMap<qint64, QMap<QString, double>> attese;   // by document: the VAT by summary key
    qint64 numero = 0;
    for (const auto &c : casi) {
        Calcolo calcolo;
        calcolata(++numero, {{QString(), u"838"_s, 40218.19}, {QString(), u"823"_s, 6087.84}},
                  [&](documents::DatiChiusura &d, Fattura &f) {
                      f.tipoDocumento = c.tipo;
                      d.scorporo = true;
                      d.speseIncasso = 6.67;
                  },
                  &calcolo);
        for (int r = 1; r <= FunzioniComuni::TabellaIvaDocumento::Righe; ++r)
            if (calcolo.tabella(r, 1) != 0)
                attese[numero][QString::number(qint64(calcolo.tabella(r, 1)) % 100)] =
                    FunzioniComuni::ArrotondaDecimali(calcolo.tabella(r, 5), 2);
    }
    ASSERT_EQ(attese[1], (QMap<QString, double>{{u"38"_s, 7253.73}, {u"23"_s, 1098.00}}));
    const ef::Esito e = ef::Esegui(p);
    ASSERT_TRUE(e.eseguita);
    EXPECT_TRUE(e.esclusi.isEmpty());
    const QStringList righe = righeFile(p.fileGenerato);
    QMap<qint64, QMap<QString, double>> registrate;
    for (const QString &r : righe) {
        const QStringList c = r.split(u'|');
        if (c[3] == p.ivaVendite)
            registrate[c[12].trimmed().toLongLong()][c[19].trimmed()] = c[17].trimmed().toDouble();
    }
    numero = 0;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ++numero;
        EXPECT_EQ(registrate.value(numero), attese.value(numero));
    }
    for (const auto &[registrazione, saldo] : saldi(righe).asKeyValueRange())
        EXPECT_EQ(saldo.first, saldo.second) << "registration " << registrazione;
}

// Invoices whose rows give no taxable, as the sales window computed and
// stored them, and one an older version stored without a VAT table: each
// registers what it printed, the customer its total, the expenses, and the
// VAT line of the standard code with the expenses' VAT (the gift without tax
// gives no line of nothing); the sundry expenses a line of the art. 15 code
// without VAT.
TEST_F(Trasferimento, AnInvoiceWithoutTaxableRowsRegistersItsExpensesAndTheirVat)
{
    const RigaCalcolata nota{QString(), QString(), 0};
    calcolata(1, {nota, nota}, [](documents::DatiChiusura &d, Fattura &) { d.speseIncasso = 3; });
    calcolata(2, {nota}, [](documents::DatiChiusura &d, Fattura &) {
        d.scorporo = true;
        d.speseTrasporto = 35.35;
        d.speseIncasso = 4.7;
    });
    calcolata(3, {{QString(), u"840"_s, 10}}, [](documents::DatiChiusura &d, Fattura &) { d.speseIncasso = 3; });
    calcolata(4, {nota}, [](documents::DatiChiusura &d, Fattura &) {
        d.codiceValuta = u"06"_s;
        d.cambio = 161.36;
        d.speseTrasporto = 915;
        d.speseVarie = 200;
    });
    Fattura vecchia;   // no "TabellaIva": the charges' line was not stored
    vecchia.numero = 5;
    vecchia.speseIncasso = 3;
    vecchia.totaleDocumento = 3.66;
    vecchia.righe = {{QString(), 0, QString()}};
    scriviFattura(vecchia);

    const ef::Esito e = ef::Esegui(p);
    ASSERT_TRUE(e.eseguita);
    EXPECT_TRUE(e.esclusi.isEmpty()) << prompter.prompts().join(u" | "_s);
    EXPECT_EQ(e.documenti, 5);
    const QStringList righe = righeFile(p.fileGenerato);
    for (const auto &[registrazione, saldo] : saldi(righe).asKeyValueRange())
        EXPECT_EQ(saldo.first, saldo.second) << "registration " << registrazione;
    // Each invoice's own registration: customer, expenses, VAT lines (with
    // their taxable and code).
    QMap<qint64, QStringList> fatture;
    for (const QString &r : righe) {
        const QStringList c = r.split(u'|');
        if (c[13].trimmed() == p.causaleFatture)
            fatture[c[12].trimmed().toLongLong()] << contoEImporto(c, p.ivaVendite);
    }
    EXPECT_EQ(fatture.value(1), (QStringList{u"0501001 3.66"_s, u"6101001 3"_s, u"2001001 0.66 on 3 at 22"_s}));
    EXPECT_EQ(fatture.value(2), (QStringList{u"0501001 48.86"_s, u"6101001 40.05"_s, u"2001001 8.81 on 40.05 at 22"_s}));
    EXPECT_EQ(fatture.value(3), fatture.value(1));
    EXPECT_EQ(fatture.value(4), (QStringList{u"0501001 1316"_s, u"6101001 1115"_s, u"2001001 201 on 915 at 22"_s,
                                             u"2001001 0 on 200 at 15"_s}));
    EXPECT_EQ(fatture.value(5), fatture.value(1));
}

// An invoice of five VAT codes, none of them of exempt invoices, with
// stamps: its page prints six VAT lines, the stamps on a line of the art. 15
// code of their own, and its registration has each of them, the stamps'
// line too.
TEST_F(Trasferimento, AnInvoiceOfFiveVatCodesAndStampsRegistersEveryLineItPrinted)
{
    calcolata(1, {{QString(), u"022"_s, 100}, {QString(), u"010"_s, 100}, {QString(), u"004"_s, 100},
                  {QString(), u"005"_s, 100}, {QString(), u"008"_s, 100}},
              [](documents::DatiChiusura &, Fattura &f) { f.bolli = 2; });

    const ef::Esito e = ef::Esegui(p);
    ASSERT_TRUE(e.eseguita);
    EXPECT_TRUE(e.esclusi.isEmpty()) << prompter.prompts().join(u" | "_s);
    const QStringList righe = righeFile(p.fileGenerato);
    QStringList iva;
    for (const QString &r : righe)
        if (const QStringList c = r.split(u'|'); c[3] == p.ivaVendite)
            iva << contoEImporto(c, p.ivaVendite);
    EXPECT_EQ(iva, (QStringList{u"2001001 22 on 100 at 22"_s, u"2001001 10 on 100 at 10"_s, u"2001001 4 on 100 at 04"_s,
                                u"2001001 5 on 100 at 05"_s, u"2001001 0 on 100 at 08"_s, u"2001001 0 on 2 at 15"_s}));
    for (const auto &[registrazione, saldo] : saldi(righe).asKeyValueRange())
        EXPECT_EQ(saldo.first, saldo.second) << "registration " << registrazione;

    // The company's art. 15 code changed to 008 since: the stamps of the
    // invoice, which records no code, stay where they went, under key 15 as
    // its page prints them; one that records its code, 008, has them there.
    db.Execute(u"UPDATE [Tabella Azienda] SET [Codice Iva Art 15] = '008'"_s);
    FunzioniComuni::CaricaParametriAzienda();
    p.rielabora = true;
    const struct {
        const char *registrato;   // "Iva art 15 totali"; none: Null
        QStringList bolli;        // the last VAT lines
    } casi[] = {{nullptr, {u"2001001 0 on 100 at 08"_s, u"2001001 0 on 2 at 15"_s}},
                {"015", {u"2001001 0 on 100 at 08"_s, u"2001001 0 on 2 at 15"_s}},
                {"008", {u"2001001 0 on 102 at 08"_s}}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.registrato ? c.registrato : "Null");
        db.Execute(u"UPDATE Fatture SET [Iva art 15 totali] = ?"_s, 0,
                   {c.registrato ? vb::Variant(QString::fromLatin1(c.registrato)) : vb::Variant::null()});
        ASSERT_TRUE(ef::Esegui(p).eseguita) << prompter.prompts().join(u" | "_s);
        QStringList ultime;
        for (const QString &r : righeFile(p.fileGenerato))
            if (const QStringList c = r.split(u'|'); c[3] == p.ivaVendite)
                ultime << contoEImporto(c, p.ivaVendite);
        EXPECT_EQ(ultime.mid(4), c.bolli);
    }
}

// Documents whose figures have more decimals than the journal's amounts (a
// currency of three decimals in a company of two, a euro invoice in a
// company of lire) and documents in lire: the journal writes each amount to
// the company's decimals, and the unit the roundings leave goes to one line,
// the largest revenue line or, without revenue lines, the expenses' line, so
// that every registration balances: the customer the total printed, the VAT
// lines the summary printed, but for those that come to nothing in the
// journal's decimals. A credit note of descriptive rows with
// 47,765 of transport prints 022 47,765 / 10,508, total 58,273: the
// customer 58,27 and the VAT 10,51 leave 47,76 to the expenses, where each
// rounded alone (47,77) gave a registration that did not balance.
TEST_F(Trasferimento, DocumentsOfMoreDecimalsThanTheJournalBalanceAsPrinted)
{
    aggiungi(u"Valute"_s, {{u"Codice valuta"_s, u"07"_s}, {u"Descrizione Valuta"_s, u"Dinaro kuwaitiano"_s},
                           {u"Numero decimali valuta"_s, 3}, {u"Cambio"_s, 0.4123}});
    const RigaCalcolata nota{QString(), QString(), 0};
    struct Caso {
        const char *nome;
        int decimaliAzienda;
        QString valuta, tipo;
        QVector<RigaCalcolata> righe;
        double trasporto, incasso, accessorie, varie, bolli, sconto;
        bool tenuta;          // stored as the earlier rule stored it: the gift's line in its summary
        QStringList attese;   // the registration: account and amount, the VAT lines "on" taxable "at" key
    };
    const Caso casi[] = {
        {"3 decimals: a credit note of descriptive rows, transport", 2, u"07"_s, u"NOTA CREDITO"_s, {nota}, 47.765, 0, 0, 0, 0, 0,
         false, {u"0501001 58.27"_s, u"6101001 47.76"_s, u"2001001 10.51 on 47.77 at 22"_s}},
        // 72,124 at 22%: 15,867; with the stamps 89,103.
        {"3 decimals: a gift without tax, transport, accessory and stamps", 2, u"07"_s, u"FATTURA"_s,
         {{QString(), u"840"_s, 10}, nota}, 37.173, 0, 34.951, 0, 1.112, 0, false,
         {u"0501001 89.1"_s, u"6101001 73.23"_s, u"2001001 15.87 on 72.12 at 22"_s, u"2001001 0 on 1.11 at 15"_s}},
        // Its stamps printed on the gift's exempt line (Esente art.10).
        {"3 decimals: the same kept with its gift's line in its summary", 2, u"07"_s, u"FATTURA"_s,
         {{QString(), u"840"_s, 10}, nota}, 37.173, 0, 34.951, 0, 1.112, 0, true,
         {u"0501001 89.1"_s, u"6101001 73.23"_s, u"2001001 0 on 1.11 at 40"_s, u"2001001 15.87 on 72.12 at 22"_s}},
        {"3 decimals: sundry and collection charges", 2, u"07"_s, u"FATTURA"_s, {nota}, 0, 1.111, 0, 5.555, 0, 0, false,
         {u"0501001 6.91"_s, u"6101001 6.67"_s, u"2001001 0.24 on 1.11 at 22"_s, u"2001001 0 on 5.56 at 15"_s}},
        // 0,004 of transport and of sundry charges: lines 022 0,004 / 0,001
        // and 015 0,004, which are nothing in the journal's cents.
        {"3 decimals: transport and sundry charges below half a cent", 2, u"07"_s, u"FATTURA"_s, {nota}, 0.004, 0, 0,
         0.004, 0, 0, false, {u"0501001 0.01"_s, u"6101001 0.01"_s}},
        // The revenue 11,975 and 7,544 less 3% (11,98 and 7,54), the
        // expenses 3,33, the VAT 3,08 and 0,88: 26,81 against 26,82.
        {"3 decimals: a credit note of rows at two rates, discount and transport", 2, u"07"_s, u"NOTA CREDITO"_s,
         {{QString(), u"022"_s, 12.345}, {u"6001002"_s, u"010"_s, 7.777}}, 3.333, 0, 0, 0, 0, 3, false,
         {u"0501001 26.82"_s, u"6001001 11.99"_s, u"6001002 7.54"_s, u"6101001 3.33"_s, u"2001001 3.08 on 14.02 at 22"_s,
          u"2001001 0.88 on 8.83 at 10"_s}},
        {"lire: a credit note of descriptive rows, transport", 2, u"02"_s, u"NOTA CREDITO"_s, {nota}, 47765, 0, 0, 0, 0, 0, false,
         {u"0501001 58273"_s, u"6101001 47765"_s, u"2001001 10508 on 47765 at 22"_s}},
        // A company of lire: 47,77 of transport and 10,51 of VAT, 58,28 in
        // all, are 48 and 11 against 58.
        {"a company of lire: a dollar invoice of descriptive rows, transport", 0, u"03"_s, u"FATTURA"_s, {nota}, 47.77, 0, 0,
         0, 0, 0, false, {u"0501001 58"_s, u"6101001 47"_s, u"2001001 11 on 48 at 22"_s}},
        // 13,344 of revenue (13), 0,456 of accessory charges (0), 2,809 and
        // 0,041 of VAT (3 and 0): 16 against the customer's 17.
        {"a company of lire: a 3-decimal invoice of rows, accessory charges", 0, u"07"_s, u"FATTURA"_s,
         {{QString(), u"022"_s, 12.345}, {QString(), u"004"_s, 0.999}}, 0, 0, 0.456, 0, 0, 0, false,
         {u"0501001 17"_s, u"6001001 14"_s, u"2001001 3 on 13 at 22"_s, u"2001001 0 on 1 at 04"_s}},
    };
    for (const int decimaliAzienda : {2, 0}) {
        TestCompany::clearTable(u"Fatture"_s);
        TestCompany::clearTable(u"Movimenti Magazzino"_s);
        FunzioniComuni::Contesto().DecimaliImporti = decimaliAzienda;
        QMap<qint64, const Caso *> documenti;
        qint64 numero = 0;
        for (const Caso &c : casi) {
            if (c.decimaliAzienda != decimaliAzienda)
                continue;
            Fattura f = calcolata(++numero, c.righe, [&](documents::DatiChiusura &d, Fattura &f) {
                f.tipoDocumento = c.tipo;
                d.codiceValuta = c.valuta;
                d.cambio = FunzioniComuni::CambioValuta(c.valuta);
                d.speseTrasporto = c.trasporto;
                d.speseIncasso = c.incasso;
                d.speseAccessorie = c.accessorie;
                d.speseVarie = c.varie;
                d.sconto1 = c.sconto;
                f.bolli = c.bolli;
            });
            documenti[numero] = &c;
            if (c.tenuta) {
                // Its summary as the earlier rule stored it: the gift's line
                // first.
                f.iva.prepend({840, 0, 0});
                db.Execute(u"UPDATE Fatture SET TabellaIva = '%1' WHERE Numero = %2"_s.arg(testoTabellaIva(f.iva)).arg(numero));
            }
        }
        prompter.clear();
        const ef::Esito e = ef::Esegui(p);
        ASSERT_TRUE(e.eseguita) << prompter.prompts().join(u" | "_s);
        EXPECT_TRUE(e.esclusi.isEmpty()) << prompter.prompts().join(u" | "_s);
        EXPECT_EQ(e.documenti, documenti.size());
        const QStringList righe = righeFile(p.fileGenerato);
        for (const auto &[registrazione, saldo] : saldi(righe).asKeyValueRange())
            EXPECT_EQ(saldo.first, saldo.second) << "registration " << registrazione;
        QMap<qint64, QStringList> registrate;
        for (const QString &r : righe) {
            const QStringList c = r.split(u'|');
            registrate[c[12].trimmed().toLongLong()] << contoEImporto(c, p.ivaVendite);
        }
        for (const auto &[n, c] : documenti.asKeyValueRange())
            EXPECT_EQ(registrate.value(n), c->attese) << c->nome;
    }
}

TEST_F(Trasferimento, OnlyTheRangeIsTakenWhateverTheCentury)
{
    Fattura f = fatturaRossi();
    f.data = QDate(2031, 1, 15);
    scriviFattura(f);
    f.numero = 2;
    f.data = QDate(1931, 1, 15);
    scriviFattura(f);
    f.numero = 3;
    f.data = QDate(2031, 1, 16);
    scriviFattura(f);
    p.daData = QDate(2031, 1, 1);
    p.aData = QDate(2031, 1, 15);
    const ef::Esito e = ef::Esegui(p);
    EXPECT_EQ(e.documenti, 1);
    EXPECT_EQ(marche(), (QMap<qint64, bool>{{1, true}, {2, false}, {3, false}}));
    EXPECT_EQ(colonna(righeFile(p.fileGenerato), 11).first(), u"20310115"_s);
}

TEST_F(Trasferimento, EachKindOfDocumentGivesItsLines)
{
    struct Caso {
        const char *nome;
        std::function<void(Fattura &, ef::Parametri &)> prepara;
        QStringList righe;   // registration, side, account, kind/party, amount, line kind
    };
    const Caso casi[] = {
        {"rows without counter-account: one revenue line on the standard account",
         [](Fattura &f, ef::Parametri &) {
             f.iva = {{22, 300, 22}};
             f.totaleDocumento = 366;
             f.righe = {{QString(), 100, u"022"_s}, {QString(), 200, u"022"_s}};
         },
         {u"1 0 0501001 1/45 366 1"_s, u"1 1 6001001 0/ 300 2"_s, u"1 1 2001001 0/ 66 1"_s}},
        {"a credit note: every side reversed, the cash too",
         [](Fattura &f, ef::Parametri &) {
             f.tipoDocumento = u"NOTA CREDITO"_s;
             // The sundry expenses bear VAT with the rows: (100 + 5) x 22%.
             f.iva = {{22, 100, 22}};
             f.totaleRighe = 100;
             f.totaleDocumento = 128.1;
             f.acconto = 122;
             f.speseVarie = 5;
             f.righe = {{u"6001002"_s, 100, u"022"_s}};
         },
         {u"1 1 0501001 1/45 128.1 1"_s, u"1 0 6001002 0/ 100 2"_s, u"1 0 6101001 0/ 5 3"_s, u"1 0 2001001 0/ 23.1 1"_s,
          u"2 0 0501001 1/45 122 1"_s, u"2 1 0901001 0/ 122 2"_s}},
        {"three VAT keys, three VAT lines",
         [](Fattura &f, ef::Parametri &) {
             f.iva = {{22, 100, 22}, {10, 100, 10}, {4, 100, 4}};
             f.totaleRighe = 300;
             f.totaleDocumento = 336;
             f.righe = {{QString(), 300, u"022"_s}};
         },
         {u"1 0 0501001 1/45 336 1"_s, u"1 1 6001001 0/ 300 2"_s, u"1 1 2001001 0/ 22 1"_s, u"1 1 2001001 0/ 10 1"_s,
          u"1 1 2001001 0/ 4 1"_s}},
        {"a gift code 9: two lines without VAT",
         [](Fattura &f, ef::Parametri &) {
             f.iva = {{904, 50, 4}};
             f.totaleRighe = 50;
             f.totaleDocumento = 52;
             f.righe = {{QString(), 50, u"904"_s}};
         },
         {u"1 0 0501001 1/45 52 1"_s, u"1 1 6001001 0/ 50 2"_s, u"1 1 2001001 0/ 2 1"_s, u"2 1 0501001 1/45 50 1"_s,
          u"2 0 6001003 0/ 50 2"_s}},
        {"an amount on account and a gift: three registrations in order",
         [](Fattura &f, ef::Parametri &) {
             f.iva = {{820, 10, 20}};
             f.totaleRighe = 10;
             f.totaleDocumento = 12;
             f.acconto = 2;
             f.righe = {{QString(), 10, u"820"_s}};
         },
         {u"1 0 0501001 1/45 12 1"_s, u"1 1 6001001 0/ 10 2"_s, u"1 1 2001001 0/ 2 1"_s, u"2 1 0501001 1/45 2 1"_s,
          u"2 0 0901001 0/ 2 2"_s, u"3 1 0501001 1/45 12 1"_s, u"3 0 6001003 0/ 10 2"_s, u"3 0 2001003 0/ 2 3"_s}},
        // Gift rows of rate 0 are neither taxable nor in the total: no revenue.
        {"codes 800 and 900 share key 0 and have their VAT line",
         [](Fattura &f, ef::Parametri &) {
             f.iva = {{800, 10, 0}, {900, 20, 0}};
             f.righe = {{QString(), 30, u"800"_s}};
         },
         {u"1 0 0501001 1/45 0 1"_s, u"1 1 2001001 0/ 0 1"_s, u"2 1 0501001 1/45 10 1"_s,
          u"2 0 6001003 0/ 10 2"_s, u"2 0 2001003 0/ 0 3"_s, u"3 1 0501001 1/45 20 1"_s, u"3 0 6001003 0/ 20 2"_s}},
        {"a supplier with a prefix",
         [](Fattura &f, ef::Parametri &p) {
             f.tipoCliFor = u"F"_s;
             f.codiceCliente = u"000007"_s;
             f.iva = {{22, 10, 22}};
             f.righe = {{QString(), 10, u"022"_s}};
             f.totaleDocumento = 12.2;
             p.prefissoCodiceCliente = u"12"_s;
         },
         {u"1 0 0501001 2/120007 12.2 1"_s, u"1 1 6001001 0/ 10 2"_s, u"1 1 2001001 0/ 2.2 1"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        TestCompany::clearTable(u"Fatture"_s);
        TestCompany::clearTable(u"Movimenti Magazzino"_s);
        Fattura f;
        ef::Parametri q = p;
        c.prepara(f, q);
        scriviFattura(f);
        prompter.clear();
        EXPECT_TRUE(ef::Esegui(q).eseguita);
        EXPECT_EQ(sintesi(righeFile(q.fileGenerato)), c.righe);
    }
}

TEST_F(Trasferimento, VatLinesCarryTheTaxableTheTotalAndTheParty)
{
    scriviSoggetto(u"C"_s, u"000045"_s, u"ROSSI SPA"_s);
    scriviFattura(fatturaRossi());
    p.dataContabilizzazione = QDate(2025, 3, 31);
    ef::Esegui(p);
    const QStringList righe = righeFile(p.fileGenerato);
    ASSERT_EQ(righe.size(), 7);
    const QStringList iva = righe[4].split(u'|');
    EXPECT_EQ(iva[3], u"2001001"_s);
    EXPECT_EQ(iva[7], u"1"_s);                          // VAT mark
    EXPECT_EQ(iva[8], u" 1"_s);
    EXPECT_EQ(iva[17].trimmed(), u"222.2"_s);            // (1000 + 10 of carriage) x 22%
    EXPECT_EQ(iva[18].trimmed(), u"1010"_s);             // taxable = column 7 + column 2
    EXPECT_EQ(iva[19], u"22 "_s);
    EXPECT_EQ(iva[22] + iva[23], u"1    45"_s);
    EXPECT_EQ(iva[24].trimmed(), u"1232.2"_s);
    EXPECT_EQ(iva[40], u"1"_s);
    for (const QString &r : righe) {
        const QStringList c = r.split(u'|');
        EXPECT_EQ(c[0] + c[6] + c[42], u"202503312025033120250331"_s);   // the registration date asked for
        EXPECT_EQ(c[10], u"20250305"_s);                                 // the document's own
    }
    // The cash lines: "Contanti al " and the date cut to 20 characters.
    EXPECT_EQ(righe[5].split(u'|')[16], u"Contanti al 05/03/20     "_s);
    EXPECT_EQ(righe[5].split(u'|')[14], u"0"_s);
    EXPECT_EQ(righe[5].split(u'|')[13], u"10 "_s);
}

TEST_F(Trasferimento, ThePrefixWarningComesWhenTheCodesReachItsRange)
{
    p.prefissoCodiceCliente = u"2"_s;
    const QString avviso =
        u"Attenzione sono stati riscontrati codici clienti incompatibili con il prefisso codice cliente impostato. "
        "Codice cliente massimo riscontrato: 200001\rSi consiglia di modificare il prefisso cliente opzionale impostato e "
        "rieseguire la procedura di export forzando l'esportazione dei documenti già contabilizzati."_s;
    Fattura f = fatturaRossi();
    f.codiceCliente = u"200000"_s;
    scriviFattura(f);
    ef::Esegui(p);
    EXPECT_EQ(prompter.shown.size(), 1);                 // the final message only
    EXPECT_EQ(colonna(righeFile(p.fileGenerato), 6).first(), u"400000"_s);

    f.numero = 2;
    f.codiceCliente = u"200001"_s;
    scriviFattura(f);
    prompter.clear();
    p.rielabora = true;
    const ef::Esito e = ef::Esegui(p);
    ASSERT_GE(prompter.shown.size(), 2);
    EXPECT_EQ(prompter.shown[0].prompt, avviso);
    EXPECT_EQ(prompter.shown[0].style, forms::vbExclamation);
    EXPECT_EQ(prompter.shown[0].title, u"Elaborazione fatture"_s);
    EXPECT_EQ(e.documenti, 2);                           // and the run goes on
    EXPECT_TRUE(colonna(righeFile(p.fileGenerato), 6).contains(u"400001"_s));
}

TEST_F(Trasferimento, ACodeThatDoesNotFitStopsTheRunBeforeAnythingIsKept)
{
    QFile vuoto(p.fileGenerato);                         // the previous journal, empty
    ASSERT_TRUE(vuoto.open(QIODevice::WriteOnly));
    vuoto.close();
    Fattura f = fatturaRossi();
    scriviFattura(f);
    f.numero = 2;
    f.codiceCliente = u"900000"_s;
    scriviFattura(f);
    p.prefissoCodiceCliente = u"2"_s;                  // 900000 + 200000
    const ef::Esito e = ef::Esegui(p);
    EXPECT_FALSE(e.eseguita);
    ASSERT_EQ(prompter.shown.size(), 2);                 // the prefix warning, then the stop
    EXPECT_TRUE(prompter.shown[1].prompt.contains(u"1100000"_s)) << prompter.shown[1].prompt;
    EXPECT_EQ(marche(), (QMap<qint64, bool>{{1, false}, {2, false}}));
    EXPECT_EQ(contenuto(p.fileGenerato), QByteArray());
    EXPECT_FALSE(QFile::exists(p.fileClienti));
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList{u"PRIMANOTA.TXT"_s});
    EXPECT_TRUE(aperti.isEmpty());
}

TEST_F(Trasferimento, AFileThatCannotBeReplacedLeavesThePreviousFilesAndNoMark)
{
    quattroDocumenti();
    QFile vecchio(p.fileGenerato);
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("previous journal\r\n");
    vecchio.close();
    // The customers file's path names a folder, or a pipe: it fails after
    // the journal is written, before anything is put in place.
    const std::function<bool(const QString &)> nonFile[] = {
        [](const QString &f) { return QDir().mkpath(f); },
        [](const QString &f) { return ::mkfifo(QFile::encodeName(f).constData(), 0644) == 0; },
    };
    for (const auto &crea : nonFile) {
        prompter.clear();
        p.fileClienti = cartella.file(u"CLIENTI"_s);
        QDir(p.fileClienti).removeRecursively();
        QFile::remove(p.fileClienti);
        ASSERT_TRUE(crea(p.fileClienti));
        const ef::Esito e = ef::Esegui(p);
        EXPECT_FALSE(e.eseguita);
        EXPECT_EQ(contenuto(p.fileGenerato), QByteArray("previous journal\r\n"));
        EXPECT_EQ(marche(), (QMap<qint64, bool>{{1, false}, {2, false}, {3, false}, {4, false}}));
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_TRUE(prompter.shown[0].prompt.startsWith(u"Impossibile scrivere il file "_s + p.fileClienti + u"."_s))
            << prompter.shown[0].prompt;
        EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList{u"PRIMANOTA.TXT"_s});
        EXPECT_TRUE(aperti.isEmpty());
    }
}

// Files named by links: the links stay and the files they lead to are
// replaced, an older one as a missing one, with no work file left in either
// folder; two names that lead to one file are refused before anything is read.
TEST_F(Trasferimento, FilesNamedByLinksAreReplacedWhereTheLinksLead)
{
    quattroDocumenti();
    p.prefissoCodiceCliente = u"1"_s;
    const QString contabilita = cartella.file(u"contabilita"_s);
    ASSERT_TRUE(QDir().mkpath(contabilita));
    QFile vecchio(contabilita + u"/PRIMANOTA.TXT"_s);
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("previous journal\r\n");
    vecchio.close();
    ASSERT_TRUE(QFile::link(u"contabilita/PRIMANOTA.TXT"_s, p.fileGenerato));
    ASSERT_TRUE(QFile::link(contabilita + u"/CLIENTI.TXT"_s, p.fileClienti));
    EXPECT_TRUE(ef::Esegui(p).eseguita);
    EXPECT_EQ(QFileInfo(p.fileGenerato).symLinkTarget(), contabilita + u"/PRIMANOTA.TXT"_s);
    EXPECT_EQ(QFileInfo(p.fileClienti).symLinkTarget(), contabilita + u"/CLIENTI.TXT"_s);
    EXPECT_EQ(contenuto(contabilita + u"/PRIMANOTA.TXT"_s), golden("primanota.txt"));
    EXPECT_EQ(contenuto(contabilita + u"/CLIENTI.TXT"_s), golden("clienti.txt"));
    EXPECT_EQ(QDir(contabilita).entryList(QDir::Files), QStringList({u"CLIENTI.TXT"_s, u"PRIMANOTA.TXT"_s}));
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::System), QStringList({u"CLIENTI.TXT"_s, u"PRIMANOTA.TXT"_s}));

    p.rielabora = true;
    prompter.clear();
    QFile::remove(p.fileClienti);
    ASSERT_TRUE(QFile::link(u"contabilita/PRIMANOTA.TXT"_s, p.fileClienti));
    EXPECT_FALSE(ef::Esegui(p).eseguita);
    EXPECT_TRUE(prompter.shown.value(0).prompt.startsWith(u"Il file clienti deve essere diverso dal file di prima nota."_s))
        << prompter.shown.value(0).prompt;
    EXPECT_EQ(contenuto(contabilita + u"/PRIMANOTA.TXT"_s), golden("primanota.txt"));
    EXPECT_EQ(QDir(contabilita).entryList(QDir::Files), QStringList({u"CLIENTI.TXT"_s, u"PRIMANOTA.TXT"_s}));
}

// The journal, the customers file and the documents' marks change as one
// unit. A run is stopped (its process killed, as a power cut would) at every
// step: the first, middle and last write of each work file, before and after
// each rename. Stopped before the marks are committed, the previous files
// and no mark are left, and the next run undoes the pair and transfers the
// documents anew; stopped after, the marks are there and the next run puts
// the files in place. Either way the next run ends with the files of an
// uninterrupted run, every document marked and no work file left.
TEST_F(Trasferimento, TheTwoFilesAndTheMarksChangeTogetherWhereverTheRunStops)
{
    quattroDocumenti();
    const auto prepara = [&] {
        FunzioniComuni::Contesto().DbAzienda.Execute(u"UPDATE Fatture SET Elaborata = False"_s);
        filePrecedenti();
    };

    // The steps of an uninterrupted run, and the files it gives.
    prepara();
    const QVector<PassoCoppia> passi = passiDellaCorsa();
    const QByteArray giornale = contenuto(p.fileGenerato), clienti = contenuto(p.fileClienti);
    const int commit = passoDelRegistro(passi);   // the last step before the marks are committed
    ASSERT_GE(commit, 0);
    const QVector<int> punti = puntiDiArresto(passi);
    // After the commit come the four steps of the two renames over the targets.
    ASSERT_EQ(std::count_if(punti.begin(), punti.end(), [&](int k) { return k > commit; }), 4);
    ASSERT_GE(punti.size(), 12);
    for (int k : punti) {
        SCOPED_TRACE(testing::Message() << "stopped at step " << k << " ("
                                        << (passi[k].passo == sistema::Passo::Scrittura ? "write to " : passi[k].passo == sistema::Passo::Rinomina ? "before renaming " : "after renaming to ")
                                        << passi[k].file.toStdString() << ")");
        prepara();
        ASSERT_EQ(fermataAlPasso(k), 128 + SIGKILL);
        const bool contrassegnate = k > commit;
        // What the stop left.
        EXPECT_EQ(marche(), contrassegnate ? kTutteMarcate : kNessunaMarcata);
        if (!contrassegnate) {
            EXPECT_EQ(contenuto(p.fileGenerato), QByteArray("previous journal\r\n"));
            EXPECT_EQ(contenuto(p.fileClienti), QByteArray("previous customers\r\n"));
        }
        // The next run finishes or undoes the pair, then transfers what is left.
        prompter.clear();
        const ef::Esito e = ef::Esegui(p);
        ASSERT_FALSE(prompter.shown.isEmpty());
        if (contrassegnate) {
            // The pair finished, the run stops there.
            EXPECT_EQ(prompter.prompts(), QStringList{coppiaCompletata()});
            EXPECT_FALSE(e.eseguita);
        } else {
            // Stopped with the record of the pair in place: the pair is undone first.
            EXPECT_EQ(prompter.shown.size(), k == commit ? 2 : 1);
            if (k == commit) {
                EXPECT_EQ(prompter.shown[0].prompt, kCoppiaAnnullata);
            }
            EXPECT_TRUE(e.eseguita);
            EXPECT_TRUE(prompter.shown.last().prompt.startsWith(u"Create 6 registrazioni"_s)) << prompter.shown.last().prompt.toStdString();
        }
        EXPECT_EQ(contenuto(p.fileGenerato), giornale);
        EXPECT_EQ(contenuto(p.fileClienti), clienti);
        EXPECT_EQ(marche(), kTutteMarcate);
        EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList({u"CLIENTI.TXT"_s, u"PRIMANOTA.TXT"_s}));
        EXPECT_EQ(avanziDellaCoppia(), QStringList());
    }
}

// The next run, stopped while it finishes a pair (before and after its first
// rename), leaves it for the run after, which completes it. A pair that set
// no mark, its documents all transferred before, is undone wherever it
// stopped, the marks being the same whether its commit happened or not.
TEST_F(Trasferimento, APairIsFinishedThoughItsFinishingStopsAndUndoneWhenItSetNoMark)
{
    const auto [giornale, clienti, commit] = corsaIntera();
    ASSERT_GE(commit, 0);
    for (int passoRipresa : {0, 1}) {
        SCOPED_TRACE(passoRipresa == 0 ? "finishing stopped before renaming the journal" : "finishing stopped after renaming the journal");
        FunzioniComuni::Contesto().DbAzienda.Execute(u"UPDATE Fatture SET Elaborata = False"_s);
        filePrecedenti();
        ASSERT_EQ(fermataAlPasso(commit + 1), 128 + SIGKILL);   // marks committed, no file in place
        ASSERT_EQ(marche(), kTutteMarcate);
        ASSERT_EQ(fermataAlPasso(passoRipresa), 128 + SIGKILL);
        EXPECT_EQ(contenuto(p.fileGenerato), passoRipresa == 0 ? QByteArray("previous journal\r\n") : giornale);
        EXPECT_EQ(contenuto(p.fileClienti), QByteArray("previous customers\r\n"));
        prompter.clear();
        EXPECT_FALSE(ef::Esegui(p).eseguita);
        EXPECT_EQ(prompter.prompts(), QStringList{coppiaCompletata()});
        EXPECT_EQ(contenuto(p.fileGenerato), giornale);
        EXPECT_EQ(contenuto(p.fileClienti), clienti);
        EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList({u"CLIENTI.TXT"_s, u"PRIMANOTA.TXT"_s}));
        EXPECT_EQ(avanziDellaCoppia(), QStringList());
    }

    // Transferred again: stopped with the record in place, before or after
    // the commit.
    p.rielabora = true;
    const QVector<PassoCoppia> passiDiNuovo = passiDellaCorsa();
    const int commitDiNuovo = passoDelRegistro(passiDiNuovo);
    ASSERT_GE(commitDiNuovo, 0);
    for (int k : {commitDiNuovo, commitDiNuovo + 1}) {
        SCOPED_TRACE(k == commitDiNuovo ? "stopped before the commit" : "stopped after the commit");
        filePrecedenti();
        ASSERT_EQ(fermataAlPasso(k), 128 + SIGKILL);
        annullataPoiTrasferita({giornale, clienti});
    }
}

// A target refused after the marks are committed: the user is told, the
// record of the pair stays, and the next run puts the file in place.
TEST_F(Trasferimento, AFileRefusedAfterTheMarksIsPutInPlaceByTheNextRun)
{
    quattroDocumenti();
    p.prefissoCodiceCliente = u"1"_s;   // as the golden files have it
    QFile vecchio(p.fileClienti);
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("previous customers\r\n");
    vecchio.close();
    sistema::ImpostaGuasto([](sistema::Passo passo, const QString &f, qint64) {
        return passo == sistema::Passo::Rinomina && f.endsWith(u"CLIENTI.TXT~nuovo"_s) ? EIO : 0;
    });
    EXPECT_FALSE(ef::Esegui(p).eseguita);
    sistema::ImpostaGuasto({});
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(prompter.shown[0].prompt.startsWith(u"Le fatture sono state contrassegnate come contabilizzate, ma il file "_s
                                                    + p.fileClienti + u" non può essere sostituito."_s))
        << prompter.shown[0].prompt.toStdString();
    EXPECT_EQ(marche(), (QMap<qint64, bool>{{1, true}, {2, true}, {3, true}, {4, true}}));
    EXPECT_EQ(contenuto(p.fileGenerato), golden("primanota.txt"));
    EXPECT_EQ(contenuto(p.fileClienti), QByteArray("previous customers\r\n"));
    EXPECT_TRUE(QFile::exists(ef::FileRegistroCoppia()));
    EXPECT_TRUE(aperti.isEmpty());

    prompter.clear();
    EXPECT_FALSE(ef::Esegui(p).eseguita);
    EXPECT_EQ(prompter.prompts(), QStringList{coppiaCompletata()});
    EXPECT_EQ(contenuto(p.fileClienti), golden("clienti.txt"));
    EXPECT_FALSE(QFile::exists(ef::FileRegistroCoppia()));
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList({u"CLIENTI.TXT"_s, u"PRIMANOTA.TXT"_s}));
}

// One run at a time on a company, judged by a lock that goes with its
// holder: another station's run, a process of its own, stops a second run
// while it lives; killed (a power cut on its computer) it stops nobody, and
// the next run undoes what it left. A lock file left by a run on another
// computer that died after its commit, naming that computer, stops nobody
// either: the next run finishes the pair.
TEST_F(Trasferimento, ALockWhoseHolderIsGoneStopsNobodyALivingOneStopsTheRun)
{
    const auto [giornale, clienti, commit] = corsaIntera();
    ASSERT_GE(commit, 0);
    const QString blocco = ef::FileRegistroCoppia() + u".lock"_s;
    const QString inCorso = u"Un'altra elaborazione fatture di questa azienda è in corso. Impossibile continuare."_s;
    FunzioniComuni::Contesto().DbAzienda.Execute(u"UPDATE Fatture SET Elaborata = False"_s);
    filePrecedenti();
    // The company file shared by a group.
    ASSERT_EQ(::chmod(QFile::encodeName(FunzioniComuni::Contesto().FileArchivioAzienda).constData(), 0660), 0);
    if (const gid_t gruppo = altroGruppo(); gruppo != gid_t(-1)) {
        ASSERT_EQ(::chown(QFile::encodeName(FunzioniComuni::Contesto().FileArchivioAzienda).constData(), uid_t(-1), gruppo), 0);
    }

    // The other station's run, held once its pair is recorded.
    int pronto[2], vai[2];
    ASSERT_EQ(::pipe(pronto), 0);
    ASSERT_EQ(::pipe(vai), 0);
    auto &c = FunzioniComuni::Contesto();
    c.DbAzienda.Close();
    const pid_t altra = processo::figlio([&] {
        dao::DBEngine::setUserName(u"STAZIONE2"_s);
        c.NomeStazione = u"STAZIONE2"_s;
        c.DbAzienda = c.WsAzienda.OpenDatabase(c.FileArchivioAzienda);
        ef::PrimaDelControllo = [&] {
            char k = 1;
            (void)!::write(pronto[1], &k, 1);
            (void)!::read(vai[0], &k, 1);
        };
        return ef::Esegui(p).eseguita ? 0 : 1;
    });
    c.DbAzienda = c.WsAzienda.OpenDatabase(c.FileArchivioAzienda);
    char k = 0;
    ASSERT_EQ(::read(pronto[0], &k, 1), 1);
    EXPECT_TRUE(contenuto(blocco).startsWith("STAZIONE2\t"));
    // The record of the pair and the lock, with the company file's mode and
    // group: the next run may be another user's.
    for (const QString &f : {ef::FileRegistroCoppia(), blocco}) {
        EXPECT_EQ(attributi(f).st_mode & 0777, attributi(c.FileArchivioAzienda).st_mode & 0777) << f.toStdString();
        EXPECT_EQ(attributi(f).st_gid, attributi(c.FileArchivioAzienda).st_gid) << f.toStdString();
    }
    prompter.clear();
    EXPECT_FALSE(ef::Esegui(p).eseguita);
    EXPECT_EQ(prompter.prompts(), QStringList{inCorso});
    EXPECT_EQ(marche(), kNessunaMarcata);
    EXPECT_EQ(contenuto(p.fileGenerato), QByteArray("previous journal\r\n"));

    ::kill(altra, SIGKILL);
    EXPECT_EQ(processo::esito(altra), 128 + SIGKILL);
    for (int fd : {pronto[0], pronto[1], vai[0], vai[1]})
        ::close(fd);
    ASSERT_TRUE(QFile::exists(blocco));
    annullataPoiTrasferita({giornale, clienti});

    // Stopped after its commit on another computer, whose lock file says so.
    FunzioniComuni::Contesto().DbAzienda.Execute(u"UPDATE Fatture SET Elaborata = False"_s);
    filePrecedenti();
    ASSERT_EQ(fermataAlPasso(commit + 1), 128 + SIGKILL);
    {
        QFile f(blocco);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("4242\nKestroNova\nUFFICIO-PC2\n");
    }
    prompter.clear();
    EXPECT_FALSE(ef::Esegui(p).eseguita);
    EXPECT_EQ(prompter.prompts(), QStringList{coppiaCompletata()});
    EXPECT_EQ(contenuto(p.fileGenerato), giornale);
    EXPECT_EQ(contenuto(p.fileClienti), clienti);
    EXPECT_EQ(avanziDellaCoppia(), QStringList());
}

// A run killed once its marks are committed, wherever it stops among its
// renames, while new invoices have come into the range: the next run
// finishes the dead run's pair and stops there. The files it leaves are
// those the dead run would have given alone, each invoice it marked in
// them; the new invoices stay unmarked for the run after, whose files hold
// them alone. No invoice marked transferred is in no file.
TEST_F(Trasferimento, ARunThatFinishesADeadRunsPairStopsThereForItsFilesToBeImported)
{
    const auto [giornale, clienti, commit] = corsaIntera();
    ASSERT_GE(commit, 0);
    // The documents each journal holds, by number.
    const auto documentiNelGiornale = [&] {
        QStringList n = colonna(righeFile(p.fileGenerato), 13);
        for (QString &d : n)
            d = d.trimmed();
        n.removeDuplicates();
        n.sort();
        return n;
    };
    for (int k : {commit + 1, commit + 2, commit + 4}) {
        SCOPED_TRACE(testing::Message() << "killed " << k - commit << " steps after the commit");
        FunzioniComuni::Contesto().DbAzienda.Execute(u"DELETE FROM Fatture WHERE Numero >= 5"_s);
        FunzioniComuni::Contesto().DbAzienda.Execute(u"DELETE FROM [Movimenti Magazzino] WHERE Numero >= 5"_s);
        FunzioniComuni::Contesto().DbAzienda.Execute(u"UPDATE Fatture SET Elaborata = False"_s);
        filePrecedenti();
        ASSERT_EQ(fermataAlPasso(k), 128 + SIGKILL);
        ASSERT_EQ(marche(), kTutteMarcate);
        for (qint64 numero : {5, 6}) {
            Fattura nuova = fatturaRossi();
            nuova.numero = numero;
            nuova.acconto = 0;
            scriviFattura(nuova);
        }

        prompter.clear();
        EXPECT_FALSE(ef::Esegui(p).eseguita);
        EXPECT_EQ(prompter.prompts(), QStringList{coppiaCompletata()});
        EXPECT_EQ(contenuto(p.fileGenerato), giornale);
        EXPECT_EQ(contenuto(p.fileClienti), clienti);
        EXPECT_EQ(documentiNelGiornale(), QStringList({u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
        QMap<qint64, bool> attese = kTutteMarcate;
        attese.insert(5, false);
        attese.insert(6, false);
        EXPECT_EQ(marche(), attese);
        EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList({u"CLIENTI.TXT"_s, u"PRIMANOTA.TXT"_s}));
        EXPECT_EQ(avanziDellaCoppia(), QStringList());

        prompter.clear();
        EXPECT_TRUE(ef::Esegui(p).eseguita);
        EXPECT_EQ(documentiNelGiornale(), QStringList({u"5"_s, u"6"_s}));
        attese.insert(5, true);
        attese.insert(6, true);
        EXPECT_EQ(marche(), attese);
        EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList({u"CLIENTI.TXT"_s, u"PRIMANOTA.TXT"_s}));
        EXPECT_EQ(avanziDellaCoppia(), QStringList());
    }
}

// A company whose run stopped halfway (its journal in place, its customers
// file waiting beside the target, the record of the pair and the lock left)
// stays whole while another station has it open; deleted, it takes its
// record, its lock and the work files of dead runs with it, and leaves its
// copies of the data. Made again under the same code, its runs write their
// own files only: nothing of the old company's pair is finished.
TEST_F(Trasferimento, ACompanyDeletedAndMadeAgainUnderItsCodeFindsNothingOfTheOldRun)
{
    const auto [giornale, clienti, commit] = corsaIntera();
    ASSERT_GE(commit, 0);
    auto &c = FunzioniComuni::Contesto();
    const QString demo = c.FileArchivioAzienda, archivi = c.PercorsoArchiviAzienda;
    const QString file = archivi + u"/ALTARCHI.MDB"_s;
    // ALT made from the demonstration company's file, made the active one.
    const auto creaAlt = [&] {
        c.DbAzienda.Close();
        ASSERT_TRUE(company.copyBuilt(u"DIMARCHI.MDB"_s, u"ARCHIVI/ALTARCHI.MDB"_s));
        ASSERT_TRUE(FunzioniComuni::ScriviParametriAzienda(u"ALT"_s, QString(), archivi, u"STAZIONE1"_s, u"0"_s, u"admin"_s, QString()));
        c.CodiceAziendaAttiva = u"ALT"_s;
        c.FileArchivioAzienda = file;
        c.DbAzienda = c.WsAzienda.OpenDatabase(file);
        for (const char *t : {"Fatture", "Movimenti Magazzino", "Anagrafica Clienti", "Anagrafica Fornitori"})
            TestCompany::clearTable(QString::fromUtf8(t));
    };
    const auto attivaDemo = [&] {
        c.DbAzienda.Close();
        c.CodiceAziendaAttiva = u"DIM"_s;
        c.FileArchivioAzienda = demo;
        c.DbAzienda = c.WsAzienda.OpenDatabase(demo);
    };

    creaAlt();
    quattroDocumenti();
    filePrecedenti();
    ASSERT_EQ(fermataAlPasso(commit + 2), 128 + SIGKILL);   // the journal renamed, the customers file not
    ASSERT_EQ(contenuto(p.fileGenerato), giornale);
    ASSERT_TRUE(QFile::exists(ef::FileNuovoDi(p.fileClienti)));
    const QStringList lasciati{u"ALTARCHI.MDB~elaborazione"_s, u"ALTARCHI.MDB~elaborazione.lock"_s};
    ASSERT_EQ(avanziDellaCoppia(), lasciati);
    attivaDemo();

    // Open on another station: nothing goes.
    dao::Database suo;
    AltraStazione altra([&] {
        if (suo.isOpen()) {
            suo.Close();
            return 0;
        }
        suo = dao::DBEngine::OpenDatabase(file);
        return 0;
    });
    ASSERT_EQ(altra.esegui(), 0);
    prompter.clear();
    EXPECT_FALSE(GestioneAziende::EliminaAzienda(u"ALT"_s));
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(prompter.shown[0].prompt.contains(file)) << prompter.shown[0].prompt.toStdString();
    EXPECT_EQ(avanziDellaCoppia(), lasciati);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(QFile::exists(GestioneAziende::FileParametri(u"ALT"_s)));
    ASSERT_EQ(altra.esegui(), 0);

    // Closed, it goes with the work files dead runs left beside it; its
    // safety copy and its prints' database stay.
    for (const QString &f : {u"ALTARCHI.MDB~tmp"_s, u"ALTARCHI.MDB~old"_s, u"ALTARCHI~.MDB"_s, u"ALTARCHI.TMP"_s,
                             u"ALTARCHI.TMP-journal"_s, u"ALTARCHI.MDB~elaborazione~tmp"_s, u"ALTARCHI.BAK"_s, u"ALTSTAM.MDB"_s})
        ASSERT_TRUE(QFile(archivi + u'/' + f).open(QIODevice::WriteOnly)) << f.toStdString();
    prompter.clear();
    EXPECT_TRUE(GestioneAziende::EliminaAzienda(u"ALT"_s));
    EXPECT_EQ(prompter.prompts(), QStringList());
    EXPECT_EQ(QDir(archivi).entryList({u"ALT*"_s}, QDir::Files | QDir::Hidden), (QStringList{u"ALTARCHI.BAK"_s, u"ALTSTAM.MDB"_s}));
    EXPECT_FALSE(QFile::exists(GestioneAziende::FileParametri(u"ALT"_s)));

    // Made again: a run with nothing to transfer leaves the files as they are,
    // a run of its own documents writes them.
    creaAlt();
    filePrecedenti();
    prompter.clear();
    EXPECT_FALSE(ef::Esegui(p).eseguita);
    EXPECT_EQ(prompter.prompts(), QStringList{u"Nessun documento da elaborare."_s});
    EXPECT_EQ(contenuto(p.fileGenerato), QByteArray("previous journal\r\n"));
    EXPECT_EQ(contenuto(p.fileClienti), QByteArray("previous customers\r\n"));
    quattroDocumenti();
    prompter.clear();
    EXPECT_TRUE(ef::Esegui(p).eseguita);
    EXPECT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(contenuto(p.fileGenerato), giornale);
    EXPECT_EQ(contenuto(p.fileClienti), clienti);
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList({u"CLIENTI.TXT"_s, u"PRIMANOTA.TXT"_s}));
    EXPECT_EQ(avanziDellaCoppia(), QStringList());
    attivaDemo();
}

TEST_F(Trasferimento, DocumentsTheRunCannotTransferRightAreLeftOutAndListed)
{
    scriviFattura(fatturaRossi());
    Fattura ignoto = fatturaRossi();
    ignoto.numero = 2;
    ignoto.righe = {{QString(), 122, u"099"_s, true}};   // VAT-inclusive, code not in "Codici Iva"
    scriviFattura(ignoto);
    Fattura sbagliata = fatturaRossi();                    // a total its lines do not make
    sbagliata.numero = 4;
    sbagliata.totaleDocumento = 1000;
    scriviFattura(sbagliata);
    // Collection charges of a code of their own, 022, whose rate no line has:
    // they need a sixth line. (The document records the code: one that
    // records none, whose summary holds no line of the code nor of its rate,
    // had its charges spread.)
    db.Execute(u"UPDATE [Tabella Azienda] SET [Codice Iva Spese Incasso] = '022'"_s);
    Fattura seiCodici = fatturaRossi();
    seiCodici.numero = 3;
    seiCodici.serie = u"C"_s;
    seiCodici.iva = {{10, 100, 10}, {4, 100, 4}, {5, 100, 5}, {40, 100, 0}, {8, 100, 0}};
    seiCodici.speseIncasso = 2;
    scriviFattura(seiCodici);
    db.Execute(u"UPDATE Fatture SET [Iva spese incasso totali] = '022' WHERE Numero = 3"_s);
    const ef::Esito e = ef::Esegui(p);
    EXPECT_TRUE(e.eseguita);
    EXPECT_EQ(e.documenti, 1);
    EXPECT_EQ(e.registrazioni, 2);
    EXPECT_EQ(marche(), (QMap<qint64, bool>{{1, true}, {2, false}, {3, false}, {4, false}}));
    const QStringList numeri = colonna(righeFile(p.fileGenerato), 13);
    EXPECT_EQ(QSet<QString>(numeri.begin(), numeri.end()), QSet<QString>{u"1           "_s});
    ASSERT_EQ(prompter.shown.size(), 3);
    EXPECT_EQ(prompter.shown[0].prompt, u"Impossibile gestire piu' di 5 codici iva."_s);
    EXPECT_TRUE(prompter.shown[1].prompt.startsWith(u"Create 2 registrazioni"_s));
    EXPECT_EQ(prompter.shown[2].prompt,
              u"Documenti non elaborati e non contrassegnati come contabilizzati:\r"
              "Fattura n. 2A del 05/03/2025: codice iva 099 inesistente su una riga con iva compresa\r"
              "Fattura n. 3C del 05/03/2025: spese senza una riga iva libera (piu' di 5 codici iva)\r"
              "Fattura n. 4A del 05/03/2025: la registrazione non quadra (dare 1.000,00, avere 1.232,20)"_s);
}

// Another station, a process of its own, saves invoice 2 again (its row of
// 100 raised to 1.100, its totals with it) while the run reads the
// documents, at the moment the test chooses: as the run begins the group of
// documents that holds it, or once it has read them. In the first case the
// invoice is read whole in its new state, transferred at 1.342,00 and
// marked; in the second it is left
// out of the journal, unmarked and listed, and the documents after it are
// numbered on. Another document deleted while the pair is made again is left
// out too. Every registration balances and every mark stands on the figures
// the journal holds.
TEST_F(Trasferimento, AnInvoiceSavedElsewhereDuringTheRunIsMarkedOnlyInTheStateTheJournalHolds)
{
    const auto fattura = [](qint64 numero, double imponibile) {
        Fattura f;
        f.numero = numero;
        f.iva = {{22, imponibile, 22}};
        f.totaleRighe = imponibile;
        f.totaleDocumento = imponibile * 1.22;
        f.righe = {{QString(), imponibile, u"022"_s}};
        return f;
    };
    SalvataggioAltrove salva({u"UPDATE [Movimenti Magazzino] SET Importo = 1100 WHERE Numero = 2 AND [Tipo documento] = 'F'"_s,
                              u"UPDATE Fatture SET [Totale Righe] = 1100, [Totale Documento] = 1342, TabellaIva = '"_s
                                  + testoTabellaIva({{22, 1100, 22}}) + u"' WHERE Numero = 2"_s});
    SalvataggioAltrove cancella(
        {u"DELETE FROM [Movimenti Magazzino] WHERE Numero = 3 AND [Tipo documento] = 'F'"_s, u"DELETE FROM Fatture WHERE Numero = 3"_s});

    const struct {
        const char *quando;        // the progress text at which the other station saves
        bool cancellaRifacendo;    // invoice 3 deleted as the pair is made again
        QMap<qint64, bool> marche;
        QStringList documenti;     // the journal's documents, by registration
        QStringList esclusi;
    } casi[] = {
        {"Elaborazione fattura n. 1 A", false, {{1, true}, {2, true}, {3, true}, {4, true}},
         {u"1"_s, u"2"_s, u"3"_s, u"4"_s}, {}},
        {"Elaborazione fattura n. 3 A", false, {{1, true}, {2, false}, {3, true}, {4, true}},
         {u"1"_s, u"3"_s, u"4"_s}, {u"Fattura n. 2A del 05/03/2025: variata o cancellata da un'altra stazione durante l'elaborazione"_s}},
        {"Elaborazione fattura n. 4 A", true, {{1, true}, {2, false}, {4, true}}, {u"1"_s, u"4"_s},
         {u"Fattura n. 2A del 05/03/2025: variata o cancellata da un'altra stazione durante l'elaborazione"_s,
          u"Fattura n. 3A del 05/03/2025: variata o cancellata da un'altra stazione durante l'elaborazione"_s}},
    };
    for (const auto &caso : casi) {
        SCOPED_TRACE(caso.quando);
        for (const char *t : {"Fatture", "Movimenti Magazzino"})
            TestCompany::clearTable(QString::fromUtf8(t));
        for (qint64 n = 1; n <= 4; ++n)
            scriviFattura(fattura(n, 100));
        prompter.clear();
        int salvata = -2, cancellata = -2, controlli = 0;
        BarraDiStatoOsservata barra([&](const QString &testo) {
            // The run's read of the file let go, as a repaint with its events would.
            if (testo.startsWith(QString::fromUtf8(caso.quando))) {
                dao::DBEngine::releaseBeforeEvents();
                salvata = salva.esegui();
            }
        });
        // The pair made again without invoice 2: invoice 3 goes before its documents are checked.
        ef::PrimaDelControllo = [&] {
            if (++controlli == 2 && caso.cancellaRifacendo)
                cancellata = cancella.esegui();
        };
        const ef::Esito e = ef::Esegui(p);
        ef::PrimaDelControllo = nullptr;
        ASSERT_GE(salvata, 0) << "the other station's save was refused";
        EXPECT_EQ(controlli, 1 + int(caso.esclusi.size()));
        EXPECT_EQ(cancellata >= 0, caso.cancellaRifacendo);
        EXPECT_TRUE(e.eseguita);
        EXPECT_EQ(marche(), caso.marche);
        const QStringList righe = righeFile(p.fileGenerato);
        QStringList documenti;
        for (const QString &r : righe)
            if (const QString d = r.split(u'|').value(12).trimmed(); documenti.isEmpty() || documenti.last() != d)
                documenti << d;
        EXPECT_EQ(documenti, caso.documenti);
        EXPECT_EQ(saldi(righe).keys(), QList<int>({1, 2, 3, 4}).mid(0, caso.documenti.size()));
        for (const auto &[dare, avere] : saldi(righe))
            EXPECT_EQ(dare, avere);
        if (caso.documenti.contains(u"2"_s)) {
            EXPECT_TRUE(righe.filter(u"|A|2           |"_s).first().contains(u"|              1342|"_s)) << righe.join(u'\n');
        }
        QStringList attesi{u"Create %1 registrazioni"_s.arg(caso.documenti.size())};
        if (!caso.esclusi.isEmpty())
            attesi << u"Documenti non elaborati e non contrassegnati come contabilizzati:\r"_s + caso.esclusi.join(u'\r');
        ASSERT_EQ(prompter.shown.size(), attesi.size());
        EXPECT_TRUE(prompter.shown[0].prompt.startsWith(attesi[0])) << prompter.shown[0].prompt;
        if (attesi.size() > 1) {
            EXPECT_EQ(prompter.shown[1].prompt, attesi[1]);
        }
    }
}

// Control characters the registry and the documents hold (a TAB, an address
// on two lines) become blanks: every line of both files is whole and of its
// layout.
TEST_F(Trasferimento, ControlCharactersNeverBreakALineOfEitherFile)
{
    scriviSoggetto(u"C"_s, u"000045"_s, u"ROSSI\tSPA"_s,
                   {{u"Indirizzo"_s, u"VIA ROMA 1\r\nSCALA B"_s}, {u"Località"_s, u"ROMA\n"_s}});
    Fattura f = fatturaRossi();
    f.ragioneSociale = u"ROSSI\tSPA\r\n"_s;
    scriviFattura(f);
    ASSERT_TRUE(ef::Esegui(p).eseguita);
    for (const auto &[file, tracciato] : {std::pair{p.fileGenerato, TrasferimentiContabilità::TracciatoPrimaNota()},
                                          std::pair{p.fileClienti, TrasferimentiContabilità::TracciatoCliente()}}) {
        const QByteArray byte = contenuto(file);
        ASSERT_FALSE(byte.isEmpty());
        for (const QByteArray &riga : byte.split('\n')) {
            if (riga.isEmpty())
                continue;
            EXPECT_EQ(TrasferimentiContabilità::VerificaRiga(tracciato, riga + '\n'), QString()) << riga.constData();
        }
    }
    const QStringList clienti = righeFile(p.fileClienti);
    ASSERT_EQ(clienti.size(), 1);
    EXPECT_EQ(clienti[0].split(u'|')[2], u"ROSSI SPA"_s.leftJustified(40));
    EXPECT_EQ(clienti[0].split(u'|')[7], u"VIA ROMA 1  SCALA B"_s.leftJustified(35));
    EXPECT_EQ(colonna(righeFile(p.fileGenerato), 17)[1], u"ROSSI SPA"_s.leftJustified(25));
}

TEST_F(Trasferimento, TheCustomersFileCarriesTheBillingDataOnRequest)
{
    scriviSoggetto(u"C"_s, u"000045"_s, u"ROSSI SPA"_s,
                   {{u"Codice Iva"_s, u"022"_s}, {u"Codice Pagamento"_s, u"RB6"_s}, {u"Codice Banca"_s, u"01234"_s},
                    {u"Codice Agenzia"_s, u"00567"_s}, {u"Cod Agente"_s, u"000003"_s}, {u"Numero Listino"_s, u"2"_s},
                    {u"Località"_s, u"ROMA | CENTRO"_s}});
    scriviFattura(fatturaRossi());
    ef::Esegui(p);
    QStringList c = righeFile(p.fileClienti).value(0).split(u'|');
    ASSERT_EQ(c.size(), 143);
    EXPECT_EQ(c[74] + c[78] + c[79] + c[80] + c[81] + c[88], u"   "_s + u"      "_s + u"   "_s + u"    0"_s + u"    0"_s + u"  "_s);
    EXPECT_EQ(c[9], u"ROMA   CENTRO"_s.leftJustified(25));

    p.datiFatturazione = true;
    p.rielabora = true;
    ef::Esegui(p);
    c = righeFile(p.fileClienti).value(0).split(u'|');
    EXPECT_EQ(c[74] + c[78] + c[79] + c[80] + c[81] + c[88], u"022000003RB6 1234  5672 "_s);
    EXPECT_EQ(c[0] + c[1] + c[61], u"    450"_s + u"0501001"_s);
}
