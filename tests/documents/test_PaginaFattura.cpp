// Invoices typed into their window as the clerk types them, printed, and
// opened again by their number or by "next": the printed page adds up box by
// box; the document, its maturities and its commission lines stored are the
// figures printed; an invoice opened again shows and prints the figures it
// was issued with, whatever the focus passes through and whatever decimals
// the company uses since.
#include "ArchiviAzienda.h"
#include "ElaborazioneFatture.h"
#include "GestioneAziende.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniProvvigioni.h"
#include "FunzioniComuniScadenze.h"
#include "Maturities.h"
#include "frmScadenzeDocumento.h"
#include "modConversioneArchivi.h"
#include "sistema.h"
#include "support/TempDir.h"
#include "Utf8.h"
#include "clsTiplex.h"
#include "fixture.h"
#include "Registri.h"
#include "frmCodiciIva.h"
#include "frmPagamenti.h"
#include "frmParAzienda.h"
#include "shell/dialoghi.h"
#include "support/StampanteRegistrata.h"
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

using vb::Currency;

// Named: the unity build joins this file with others.
namespace paginafattura {

double valore(const QString &sql)
{
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(sql);
    return rs.Eof() || rs.Fields(0).Value().isNull() ? 0 : rs.Fields(0).Value().toDouble();
}

double cifra(const QString &testo) { return MFC::ConvertiNumero(testo.trimmed()); }

// The invoice `numero` as the file holds it, record by record and field by
// field: its header (but the stamp of the window that last held it), its
// rows, its maturities and its commission lines.
QStringList archivio(int numero)
{
    const QStringList timbro{s("hwnd"), s("HWnd"), s("ClientName")};
    QStringList righe;
    auto leggi = [&](const char *sql) {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(s(sql).arg(numero));
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList campi;
            for (int i = 0; i < rs.Fields().Count(); ++i) {
                if (timbro.contains(rs.FieldName(i)))
                    continue;
                const vb::Variant v = rs.Fields(i).Value();
                campi << rs.FieldName(i) + s("=")
                             + (v.isNull() ? s("Null") : v.isNumeric() ? QString::number(v.toDouble(), 'g', 17) : v.toString());
            }
            righe << campi.join(u'|');
        }
    };
    leggi("SELECT * FROM Fatture WHERE Numero = %1");
    leggi("SELECT * FROM [Movimenti Magazzino] WHERE Numero = %1 AND [Tipo documento] = 'F' ORDER BY [Numero Riga]");
    leggi("SELECT * FROM Scadenziario WHERE [Numero Documento] = %1 ORDER BY [Numero progressivo]");
    leggi("SELECT R.* FROM [Provvigioni Righe] AS R, [Provvigioni Testate] AS T WHERE R.[Numero Provvigione] = "
          "T.[Numero Provvigione] AND T.[Numero Doc] = %1 ORDER BY R.[Numero Provvigione], R.[Numero Riga]");
    return righe;
}

// The figures of an invoice's last page on plain paper, read where the clerk
// reads them: the totals band, the declaration of intent, the VAT summary,
// the final totals band and the maturities, each as printed.
struct Pagina {
    QString merce, nettoMerce, trasporto, accessorie, incasso;
    QString dichiarazione;
    struct RigaIva {
        QString codice, spese, imponibile, imposta;
    };
    QVector<RigaIva> iva;
    QString imponibile, imposta, varie, bolli, totale, omaggi, acconto, daPagare;
    QStringList scadenze;   // the amounts, the down payment's first

    static Pagina Di(const printer::Document &d)
    {
        Pagina p;
        if (d.pages.empty()) {
            ADD_FAILURE() << "nothing printed";
            return p;
        }
        const printer::Page &pagina = d.pages.back();
        // The frame's caption of the final band gives the print origin.
        double ox = 0, oy = 0;
        for (const printer::TextItem *t : pagina.texts())
            if (t->text == s("Totale Impon.")) {
                ox = t->x - 4;
                oy = t->y - 254;
            }
        // The trimmed text drawn on line `y` within the columns [da, a).
        auto a = [&](double y, double da, double fino) {
            QString testo;
            for (const printer::TextItem *t : pagina.texts())
                if (std::abs(t->y - (y + oy)) < 0.01 && t->x >= da + ox && t->x < fino + ox && !t->font.italic)
                    testo += t->text.trimmed();
            return testo;
        };
        p.merce = a(219, 3, 36);
        p.nettoMerce = a(219, 66, 110);
        p.trasporto = a(219, 110, 139);
        p.accessorie = a(219, 139, 168);
        p.incasso = a(219, 168, 200);
        p.dichiarazione = a(229, 3, 91);
        for (double y = 229; y < 254; y += 4) {
            RigaIva r{a(y, 91, 102), a(y, 102, 121), a(y, 121, 147), a(y, 172, 200)};
            if (!r.codice.isEmpty())
                p.iva << r;
        }
        p.imponibile = a(257, 3, 30);
        p.imposta = a(257, 30, 50);
        p.varie = a(257, 50, 78);
        p.bolli = a(257, 78, 100);
        p.totale = a(257, 100, 127);
        p.omaggi = a(257, 127, 149);
        p.acconto = a(257, 149, 172);
        p.daPagare = a(257, 172, 200);
        // "RB al 28/02/03" and its amount 3 mm below.
        for (const printer::TextItem *t : pagina.texts())
            if (QRegularExpression(s("^[A-Z ]{2} al \\d\\d/\\d\\d/\\d\\d$")).match(t->text).hasMatch())
                p.scadenze << a(t->y - oy + 3, t->x - ox - 0.5, t->x - ox + 0.5);
        return p;
    }

    // Every sum a reader of the page can make, figure by figure as printed.
    void AddUp() const
    {
        auto c = [](const QString &testo) { return Currency(cifra(testo)); };
        auto t = [](Currency v) { return QString::number(v.toDouble(), 'f', 4).toStdString(); };
        Currency imponibili, imposte;
        for (const RigaIva &r : iva) {
            imponibili += c(r.imponibile);
            imposte += c(r.imposta);
        }
        EXPECT_EQ(t(imponibili), t(c(imponibile))) << "the VAT lines' taxables (the stamps' too)";
        EXPECT_EQ(t(imposte), t(c(imposta))) << "the VAT lines' VAT";
        EXPECT_EQ(t(c(imponibile) + c(imposta)), t(c(totale))) << "taxable and VAT";
        EXPECT_EQ(t(c(totale) - c(omaggi) - c(acconto)), t(c(daPagare))) << "total less gifts and down payment";
        EXPECT_EQ(t(c(nettoMerce) + c(trasporto) + c(accessorie) + c(incasso) + c(varie)), t(c(imponibile) - c(bolli)))
            << "the goods and the charges beside them";
        Currency rate;
        for (const QString &r : scadenze)
            rate += c(r);
        EXPECT_EQ(t(rate), t(c(daPagare) + c(acconto))) << "the maturities";
    }
};

bool operator==(const Pagina::RigaIva &a, const Pagina::RigaIva &b)
{
    return a.codice == b.codice && a.spese == b.spese && a.imponibile == b.imponibile && a.imposta == b.imposta;
}
void PrintTo(const Pagina::RigaIva &r, std::ostream *os)
{
    *os << (QStringList{r.codice, r.spese, r.imponibile, r.imposta}.join(s(" / "))).toStdString();
}

class PaginaFattura : public DocumentiTest {
protected:
    void SetUp() override
    {
        DocumentiTest::SetUp();
        maturities::Inizializza();
        db.Execute(s("UPDATE [Tabella Azienda] SET [Tipo foglio stampa fatture] = 'B', [Gestione provvigioni] = True, "
                     "[Disabilita fatture stampate] = True"));
    }

    // A new invoice typed into its window on 31/01/2003 (or `data`) for
    // `cliente`: its payment as the customer proposes it, no customer
    // discounts.
    frmDocumentiVendita *nuova(int numero, const QString &cliente = s("000001"), const QString &data = s("31012003"))
    {
        frmDocumentiVendita *f = finestra();
        f->AvvisaInesistenza = false;
        chiave(f, {}, QString::number(numero));
        digita(f->txtDataDoc, data, f->txtCodiceCausale);
        digita(f->txtCodiceCliente, cliente, f->txtCodiceCausale);
        digita(f->txtScontoCliente, {}, f->txtCodiceCausale);
        digita(f->txtScontoCliente2, {}, f->txtCodiceCausale);
        return f;
    }
    // A row of the entry fields added: quantity 1 at `prezzo`, 10% commission.
    static void riga(frmDocumentiVendita *f, const char *prezzo, const char *iva, const char *sconto1 = "",
                     const char *sconto2 = "")
    {
        entra(f->txtDescrizioneArticolo);
        f->txtCodiceArticolo->setText(s("-M"));
        f->txtDescrizioneArticolo->setText(s("Fornitura"));
        f->txtCodiceIva->setText(s(iva));
        f->txtQuantita->setText(s("1"));
        f->txtPrezzoUnitario->setText(s(prezzo));
        f->txt1Sconto->setText(s(sconto1));
        f->txt2Sconto->setText(s(sconto2));
        f->txtPercProv->setText(s("10"));
        QTest::mouseClick(f->cmdIns, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Rows added one by one: each a price and a VAT code, or a note (no code).
    static void righe(frmDocumentiVendita *f, const std::vector<std::pair<const char *, const char *>> &righe)
    {
        for (const auto &[prezzo, iva] : righe) {
            if (iva) {
                riga(f, prezzo, iva);
                continue;
            }
            entra(f->txtDescrizioneArticolo);
            f->txtCodiceArticolo->setText(s("-D"));
            f->txtDescrizioneArticolo->setText(s("Verificare fido prima di"));
            QTest::mouseClick(f->cmdIns, Qt::LeftButton);
            QApplication::processEvents();
        }
    }
    // The invoice of 913,04 at 022 and 584,77 at 010 with 21,82 of
    // transport, in three bank receipts, without collection charges or
    // stamps, typed.
    frmDocumentiVendita *dueRigheConTrasporto(int numero)
    {
        frmDocumentiVendita *f = nuova(numero);
        digita(f->txtCodicePagamento, s("007"), f->txtCodiceCausale);
        digita(f->txtSpeseDiIncasso->txtValuta(), s("0"), f->txtCodiceCausale);
        if (f->chkAddebitoBolli->isChecked())
            QTest::mouseClick(f->chkAddebitoBolli, Qt::LeftButton);
        digita(f->txtSpeseDiTrasporto->txtValuta(), s("21,82"), f->txtCodiceCausale);
        riga(f, "913,04", "022");
        riga(f, "584,77", "010");
        return f;
    }
    // The print button, the printer chosen, the maturities window of a first
    // print closed as the clerk closes it: the page printed.
    printer::Document stampa(frmDocumentiVendita *f)
    {
        const qsizetype prima = stampante.stampe.size();
        forms::QuandoModale(s("frmScadenzeDocumento"), [this](forms::Form *w) {
            if (auto *scadenze = dynamic_cast<frmScadenzeDocumento *>(w))
                ivaScadenze = scadenze->txtImportoIva->Text();
            w->Unload();
        });
        nelDialogo([](QDialog *d) {
            d->findChild<QRadioButton *>(s("optTipoStampa(0)"))->click();
            QTest::mouseClick(d->findChild<QPushButton *>(s("cmdOk")), Qt::LeftButton);
        });
        QTest::mouseClick(f->cmdStampa, Qt::LeftButton);
        QApplication::processEvents();
        forms::AnnullaQuandoModale();
        prompter.clear();   // the commission lines written
        EXPECT_EQ(stampante.stampe.size(), prima + 1);
        return stampante.stampe.isEmpty() ? printer::Document() : stampante.stampe.back();
    }
    // The print of the batch ("Elaborazioni"), which reprints a read-only invoice.
    static printer::Document ristampa(frmDocumentiVendita *f)
    {
        clsTiplex lavoro;
        f->NoPrompt = true;
        f->StampaDocumento(s("Stampa_Fatture_Standard"), &lavoro);
        f->NoPrompt = false;
        return lavoro.Documento();
    }
    // The document in `f` as the window shows and reprints it: its total,
    // and line by line the page first printed, adding up.
    static Pagina ComeLaPrima(frmDocumentiVendita *f, const Pagina &prima)
    {
        EXPECT_EQ(f->txtTotaleDocumento->Text(), prima.totale) << "the window";
        const Pagina p = Pagina::Di(ristampa(f));
        p.AddUp();
        EXPECT_EQ(p.iva, prima.iva) << "the reprint";
        EXPECT_EQ(p.dichiarazione, prima.dichiarazione);
        EXPECT_EQ(p.imponibile, prima.imponibile);
        EXPECT_EQ(p.imposta, prima.imposta);
        EXPECT_EQ(p.totale, prima.totale);
        EXPECT_EQ(p.scadenze, prima.scadenze);
        return p;
    }
    // The document `numero` as stored before the rule, the company's codes
    // and the exemption flags of its figures were recorded.
    static void senzaRecord(int numero)
    {
        FunzioniComuni::Contesto().DbAzienda.Execute(
            s("UPDATE Fatture SET [Regola totali] = Null, [Decimali totali] = Null, [Iva standard totali] = Null, "
              "[Iva art 15 totali] = Null, [Iva spese incasso totali] = Null, [Esenzioni iva totali] = Null "
              "WHERE Numero = %1")
                .arg(numero));
    }
    void salva(frmDocumentiVendita *f)
    {
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Every document window closed, as the clerk closes them, and a new
    // window of the type opened.
    frmDocumentiVendita *finestra(const QString &docVe = s("FATTURA"))
    {
        for (forms::Form *w : forms::Forms())
            if (auto *d = dynamic_cast<frmDocumentiVendita *>(w)) {
                d->setModificato(false);
                d->Unload();
            }
        QApplication::processEvents();
        // The main window in front again (a dialog closed leaves none).
        kestro().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&kestro()));
        return apri(docVe);
    }
    // The invoice `numero` in a new window: its number keyed, or "next"
    // pressed on the empty window (the invoice is the last one).
    frmDocumentiVendita *riapri(int numero, bool successivo)
    {
        frmDocumentiVendita *f = finestra();
        if (successivo) {
            entra(f->txtSerie);
            QTest::mouseClick(f->cmdSuc, Qt::LeftButton);
            QApplication::processEvents();
        } else {
            chiave(f, {}, QString::number(numero));
        }
        EXPECT_EQ(f->txtNumeroDoc->text(), QString::number(numero));
        EXPECT_EQ(f->lblNuovo->text(), QString()) << prompter.prompts().join(s(" | ")).toStdString();
        return f;
    }

    // A field of the invoice's header as text ("Null" for Null).
    static QString testata(int numero, const char *campo)
    {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            s("SELECT [%1] FROM Fatture WHERE Numero = %2").arg(QLatin1String(campo)).arg(numero));
        const vb::Variant v = rs.Fields(0).Value();
        return v.isNull() ? s("Null") : v.toString();
    }
    // "Parametri azienda" opened, each field typed, saved and closed.
    void parametriAzienda(const std::function<QVector<std::pair<QLineEdit *, const char *>>(frmParAzienda *)> &campi)
    {
        auto *parametri = new frmParAzienda;
        parametri->Show();
        QApplication::processEvents();
        for (const auto &[campo, testo] : campi(parametri))
            digita(campo, s(testo), parametri->txtAnnoCorrente);
        QTest::mouseClick(parametri->cmdSalva, Qt::LeftButton);
        QApplication::processEvents();
        parametri->Unload();
        QApplication::processEvents();
    }

    // The stored document, maturities and commission lines are the figures
    // the page printed.
    static void ComeStampata(int numero, const Pagina &p, const QString &cliente = s("000001"))
    {
        auto testata = [numero](const char *campo) {
            return valore(s("SELECT [%1] FROM Fatture WHERE Numero = %2").arg(QLatin1String(campo)).arg(numero));
        };
        EXPECT_EQ(testata("Totale Documento"), cifra(p.totale));
        EXPECT_EQ(testata("Totale da Pagare"), cifra(p.daPagare));
        EXPECT_EQ(testata("Spese di incasso"), cifra(p.incasso));
        EXPECT_EQ(testata("Bolli"), cifra(p.bolli));
        QStringList stored;
        const int decimali = int(p.totale.section(u',', 1).size());
        for (const FunzioniComuni::Scadenza &r :
             FunzioniComuni::ScadenzeDocumento({s("CL"), cliente, QDate(2003, 1, 31), numero, QString()}))
            stored << FunzioniComuni::FormattaValuta(r.ImportoScadenza.toDouble(), decimali);
        QStringList printed;
        for (const QString &r : p.scadenze)
            printed << r;
        EXPECT_EQ(stored, printed) << "the maturities";
        if (const auto t = FunzioniComuni::CercaProvvigione({cliente, s("F"), numero, QString(), QDate(2003, 1, 31)})) {
            Currency imponibile;
            for (const FunzioniComuni::RigaProvvigione &r : FunzioniComuni::RigheProvvigione(t->NumeroProvvigione))
                imponibile += r.Imponibile;
            EXPECT_EQ(FunzioniComuni::FormattaImportoValuta(imponibile), FunzioniComuni::FormattaImportoValuta(t->TotaleImponibile))
                << "the commission lines";
        }
    }

    // The accounting transfer of the invoices of 31/01/2003: what the run
    // answered, and the journal it wrote, each line split into its columns.
    static constexpr const char *kCausaleFatture = "01", *kCausaleNoteCredito = "02", *kClienti = "0501001", *kIvaVendite = "2001001",
                                *kRicaviStandard = "6001001", *kRicaviAccessori = "6101001";
    ElaborazioneFatture::Esito trasferisci(QVector<QStringList> &giornale)
    {
        TempDir cartella;
        sistema::ImpostaApertura([](const QUrl &) { return true; });
        ElaborazioneFatture::Parametri t;
        t.causaleIncassi = s("10");
        t.causaleFatture = s(kCausaleFatture);
        t.causaleNoteCredito = s(kCausaleNoteCredito);
        t.sottocontoClienti = s(kClienti);
        t.sottocontoCassa = s("0901001");
        t.causaleOmaggi = s("05");
        t.imponibileOmaggi = s("6001003");
        t.ivaOmaggi = s("2001003");
        t.ricaviStandard = s(kRicaviStandard);
        t.ricaviAccessori = s(kRicaviAccessori);
        t.ivaVendite = s(kIvaVendite);
        t.fileGenerato = cartella.file(s("PRIMANOTA.TXT"));
        t.fileClienti = cartella.file(s("CLIENTI.TXT"));
        t.daData = t.aData = QDate(2003, 1, 31);
        prompter.clear();
        const ElaborazioneFatture::Esito e = ElaborazioneFatture::Esegui(t);
        sistema::ImpostaApertura({});
        giornale.clear();
        QFile file(t.fileGenerato);
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray &linea : file.readAll().split('\n'))
                if (const QStringList c = QString::fromLatin1(linea).split(u'|'); c.size() >= 20)
                    giornale << c;
        return e;
    }

    // The transfer of the invoices of 31/01/2003 registers each as its first
    // page `prime` gives it: the customer its total, a VAT line for each key
    // of its summary (the stamps' "015" under key 15, with the sundry
    // charges of that key), every registration balanced, none left out.
    void TrasferitiComeLaPagina(const QMap<int, Pagina> &prime)
    {
        QVector<QStringList> giornale;
        const ElaborazioneFatture::Esito e = trasferisci(giornale);
        ASSERT_TRUE(e.eseguita) << prompter.prompts().join(s(" | ")).toStdString();
        EXPECT_EQ(e.documenti, prime.size());
        EXPECT_TRUE(e.esclusi.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
        auto scritto = [](const QString &testo) {
            return QString::number(FunzioniComuni::ArrotondaDecimali(cifra(testo), 2), 'f', 2);
        };
        QMap<int, QStringList> iva;   // the invoice's VAT lines: key, taxable, VAT
        QMap<int, QString> clienti;
        QMap<QString, std::pair<double, double>> saldi;   // by registration: debit, credit
        for (const QStringList &r : std::as_const(giornale)) {
            auto &saldo = saldi[r[1]];
            (r[2] == s("0") ? saldo.first : saldo.second) += r[17].trimmed().toDouble();
            if (r[13].trimmed() != s(kCausaleFatture) && r[13].trimmed() != s(kCausaleNoteCredito))
                continue;
            if (r[3] == s(kClienti))
                clienti[r[12].trimmed().toInt()] = scritto(r[17]);
            if (r[3] == s(kIvaVendite))
                iva[r[12].trimmed().toInt()] << r[19].trimmed() + s(" ") + scritto(r[18]) + s(" ") + scritto(r[17]);
        }
        for (const auto &[numero, p] : prime.asKeyValueRange()) {
            SCOPED_TRACE(numero);
            EXPECT_EQ(clienti.value(numero), scritto(p.totale));
            QStringList chiavi, attese;
            QMap<QString, std::pair<double, double>> perChiave;
            for (const Pagina::RigaIva &r : p.iva) {
                if (!chiavi.contains(r.codice.right(2)))
                    chiavi << r.codice.right(2);
                perChiave[r.codice.right(2)].first += cifra(r.imponibile);
                perChiave[r.codice.right(2)].second += cifra(r.imposta);
            }
            for (const QString &k : std::as_const(chiavi))
                attese << k + s(" ") + QString::number(perChiave[k].first, 'f', 2) + s(" ")
                              + QString::number(perChiave[k].second, 'f', 2);
            EXPECT_EQ(iva.value(numero), attese);
        }
        for (const auto &[registrazione, saldo] : saldi.asKeyValueRange())
            EXPECT_NEAR(saldo.first, saldo.second, 1e-9) << "registration " << registrazione.toStdString();
    }

    // Customer 000001 given VAT code 008 (of "Flag Articolo 8") and a
    // declaration of intent; a printed invoice may be saved again.
    static constexpr const char *kDichiarazione = "Dich. d'intento n. 17 del 15/01/2003";
    void clienteEsente()
    {
        registries::Inizializza();   // "Codici iva" from the main window's menu
        db.Execute(s("UPDATE [Tabella Azienda] SET [Disabilita fatture stampate] = False"));
        db.Execute(s("UPDATE [Anagrafica Clienti] SET [Codice Iva] = '008', [Numero Esenzione] = '17', "
                     "[Data Esenzione] = ? WHERE [Codice Cliente] = '000001'"),
                   0, {QDate(2003, 1, 15)});
    }
    // Its invoices: of 008, of "Flag Articolo 8", whose stamps print on a
    // "015" line of their own; of 040, of "Flag Fatture Esenti", whose stamps
    // print on its line.
    struct CasoEsente {
        int numero;
        const char *iva;
        QVector<Pagina::RigaIva> prima, dopo;   // its page before the flags change, and typed after
        const char *registrate;                 // the flags recorded
    };
    static std::vector<CasoEsente> casiEsenti()
    {
        using R = Pagina::RigaIva;
        return {
            {7171, "008",
             {R{s("008"), s("9,00"), s("509,00"), QString()}, R{s("015"), QString(), s("8,00"), QString()}},
             {R{s("008"), s("17,00"), s("517,00"), QString()}},
             "0100000000000000081"},
            {7172, "040",
             {R{s("040"), s("17,00"), s("517,00"), QString()}},
             {R{s("040"), s("9,00"), s("509,00"), QString()}, R{s("015"), QString(), s("6,00"), QString()}},
             "1000000000000000081"},
        };
    }
    // The invoice typed (payment 007, one row of 500,00 at `iva`) and
    // printed: its page, with that VAT summary and declaration.
    Pagina emettiEsente(int numero, const char *iva, const QVector<Pagina::RigaIva> &attesa, const char *dichiarazione)
    {
        frmDocumentiVendita *f = nuova(numero);
        EXPECT_EQ(f->txtCodiceIvaCliente->text(), s("008"));
        digita(f->txtCodicePagamento, s("007"), f->txtCodiceCausale);
        riga(f, "500,00", iva);
        const Pagina p = Pagina::Di(stampa(f));
        p.AddUp();
        EXPECT_EQ(p.iva, attesa);
        EXPECT_EQ(p.dichiarazione, s(dichiarazione));
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
        prompter.clear();
        return p;
    }
    // "Codici iva" gives 008 "Flag Fatture Esenti" (which takes its "Flag
    // Articolo 8") and takes it from 040, through its window.
    void scambiaFattureEsenti()
    {
        kestro().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&kestro()));
        auto *codici = FinestraDaMenu<frmCodiciIva>(kestro().Voce(s("mnuCodiciIva")));
        ASSERT_TRUE(codici);
        for (const char *codice : {"008", "040"}) {
            digita(codici->txtCodiceIva, s(codice), nullptr);
            QTest::mouseClick(codici->chkFlagFattureEsenti, Qt::LeftButton);
            QTest::mouseClick(codici->cmdNuovo, Qt::LeftButton);
            QApplication::processEvents();
        }
        codici->Unload();
        QApplication::processEvents();
        ASSERT_EQ(valore(s("SELECT Count(*) FROM [Codici Iva] WHERE [Codice Iva] = '008' AND [Flag Fatture Esenti] = 1 "
                           "AND [Flag Articolo 8] = 0")),
                  1)
            << prompter.prompts().join(s(" | ")).toStdString();
        ASSERT_EQ(valore(s("SELECT Count(*) FROM [Codici Iva] WHERE [Codice Iva] = '040' AND [Flag Fatture Esenti] = 0")), 1);
        prompter.clear();
    }
    // Each invoice opened again shows and reprints its first page, and a
    // reprint and a save without a change leave it on file as it was.
    template <class Casi>
    void comeEmesse(const Casi &casi, const QMap<int, Pagina> &prime, const QMap<int, QStringList> &comeEmessi)
    {
        for (const auto &c : casi) {
            SCOPED_TRACE(c.numero);
            ComeLaPrima(riapri(c.numero, false), prime[c.numero]);
            EXPECT_EQ(archivio(c.numero), comeEmessi[c.numero]) << "reprinted";
            salva(riapri(c.numero, false));
            EXPECT_EQ(archivio(c.numero), comeEmessi[c.numero]) << "saved again without a change";
            EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
            prompter.clear();
        }
    }
    // The four header tables.
    static QStringList tabelleTestate()
    {
        return {s("Fatture"), s("Documenti di trasporto"), s("Ordini a Fornitori"), s("Impegni da Clienti")};
    }
    // The company file realigned as the program realigns one of an earlier
    // version when it opens it: its document windows closed, the file closed,
    // brought into line with the program's prototype, opened again.
    void riallinea()
    {
        for (forms::Form *w : forms::Forms())
            if (auto *d = dynamic_cast<frmDocumentiVendita *>(w)) {
                d->setModificato(false);
                d->Unload();
            }
        QApplication::processEvents();
        auto &c = FunzioniComuni::Contesto();
        ArchiviAzienda::Chiudi();
        modConversioneArchivi::DimenticaVersioneArchivi(c.FileArchivioAzienda);
        EXPECT_TRUE(modConversioneArchivi::VerificaVersioneArchivi(GestioneAziende::Prototipo(), c.FileArchivioAzienda,
                                                                   c.PasswordDatabase));
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
        prompter.clear();
        ASSERT_TRUE(ArchiviAzienda::Riapri());
        db = c.DbAzienda;
        for (const QString &tabella : tabelleTestate())
            EXPECT_TRUE(db.TableDefs()[tabella].Fields().contains(s("Esenzioni iva totali"))) << tabella.toStdString();
    }

    StampanteRegistrata stampante;
    QString ivaScadenze;   // "Importo IVA" of the maturities window the last print opened
};

// Invoices as the clerk types them, printed or not, opened again by their
// number or by "next": the page adds up, the stored document, maturities and
// commission lines are what it printed, and the window opened again shows
// the invoice's own charges, discount and totals (a read-only one too, the
// focus passing through its disabled rate) and reprints its first page.
TEST_F(PaginaFattura, AnInvoiceOpenedAgainShowsAndPrintsItsOwnFigures)
{
    struct Riga {
        const char *prezzo, *iva, *sconto1 = "", *sconto2 = "";
    };
    struct Caso {
        const char *nome;
        int numero;
        const char *valuta;
        const char *incasso, *scontoPagamento;   // typed over the payment's
        std::vector<Riga> righe;
        bool scorporo = false;
        bool incassoAParte = false;   // "Codice Iva Spese Incasso" 005, at 5%
        bool stampata = true, successivo = false;
    } casi[] = {
        {"dollars, printed, by number", 7004, "03", "3,61", "3,00", {{"1000,00", "022"}}},
        {"dollars, printed, by next", 7005, "03", "3,61", "3,00", {{"1000,00", "022"}}, false, false, true, true},
        {"dollars, not printed", 7006, "03", "3,61", "3,00", {{"1000,00", "022"}}, false, false, false},
        {"no currency, printed", 7007, "", "3,61", "3,00", {{"1000,00", "022"}}},
        {"the charges' own VAT line of half a cent, VAT taken out", 7008, "", "2,10", "0",
         {{"776429,44", "004"}}, true, true},
        {"gifts with VAT and discounts, VAT taken out", 7009, "", "0", "0",
         {{"39391,61", "922"}, {"81548,73", "904", "5"}, {"150302,10", "904", "12,5", "5"}}, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        db.Execute(s("UPDATE [Tabella Azienda] SET [Codice Iva Spese Incasso] = '%1'").arg(c.incassoAParte ? s("005") : QString()));
        frmDocumentiVendita *f = nuova(c.numero);
        digita(f->txtCodicePagamento, s("007"), f->txtCodiceCausale);
        if (*c.valuta)
            digita(f->txtCodValuta, s(c.valuta), f->txtCodiceCausale);
        digita(f->txtSpeseDiIncasso->txtValuta(), s(c.incasso), f->txtCodiceCausale);
        digita(f->txtScontoPagamento, s(c.scontoPagamento), f->txtCodiceCausale);
        if (c.scorporo)
            QTest::mouseClick(f->chkScorporoIva, Qt::LeftButton);
        for (const Riga &r : c.righe)
            riga(f, r.prezzo, r.iva, r.sconto1, r.sconto2);
        const QString incasso = f->txtSpeseDiIncasso->Text(), sconto = f->txtScontoPagamento->text(),
                      totale = f->txtTotaleDocumento->Text();
        std::optional<Pagina> prima;
        if (c.stampata) {
            prima = Pagina::Di(stampa(f));
            prima->AddUp();
            EXPECT_EQ(prima->totale, totale);
            ComeStampata(c.numero, *prima);
        } else {
            salva(f);
        }
        prompter.clear();

        f = riapri(c.numero, c.successivo);
        EXPECT_EQ(f->txtSpeseDiIncasso->Text(), incasso);
        EXPECT_EQ(f->txtScontoPagamento->text(), sconto);
        EXPECT_EQ(f->txtTotaleDocumento->Text(), totale);
        if (prima) {
            const Pagina p = Pagina::Di(ristampa(f));
            EXPECT_EQ(p.totale, prima->totale);
            EXPECT_EQ(p.incasso, prima->incasso);
            EXPECT_EQ(p.iva, prima->iva);
            EXPECT_EQ(p.scadenze, prima->scadenze);
            ComeStampata(c.numero, p);
        } else {
            // Its first print, from the window opened again.
            const Pagina p = Pagina::Di(stampa(f));
            p.AddUp();
            EXPECT_EQ(p.totale, totale);
            ComeStampata(c.numero, p);
        }
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
        prompter.clear();
    }
}

// An invoice of descriptive rows alone (the customer's notes) with the
// payment's collection charges: the total the window shows as the rows go
// in is the one it stores, shows when loaded again and stores again.
TEST_F(PaginaFattura, ADocumentOfDescriptiveRowsKeepsItsTotalWhenLoaded)
{
    frmDocumentiVendita *f = nuova(7010, s("000005"));
    ASSERT_EQ(f->txtSpeseDiIncasso->Text(), s("3,00"));
    for (const char *nota : {"Verificare fido prima di", "evadere gli ordini"}) {
        entra(f->txtDescrizioneArticolo);
        f->txtCodiceArticolo->setText(s("-D"));
        f->txtDescrizioneArticolo->setText(s(nota));
        QTest::mouseClick(f->cmdIns, Qt::LeftButton);
        QApplication::processEvents();
    }
    ASSERT_EQ(f->lstRigheDoc->count(), 2);
    const QString totale = f->txtTotaleDocumento->Text();
    EXPECT_EQ(totale, s("3,66")) << "the charges bear the standard VAT";
    salva(f);
    const QString memorizzato = s("SELECT [Totale Documento] FROM Fatture WHERE Numero = 7010");
    EXPECT_EQ(valore(memorizzato), 3.66);
    for (const bool successivo : {false, true}) {
        SCOPED_TRACE(successivo ? "by next" : "by number");
        f = riapri(7010, successivo);
        EXPECT_EQ(f->txtTotaleDocumento->Text(), totale);
        EXPECT_EQ(f->txtTotaleDaPagare->Text(), totale);
        digita(f->txtRif, s("Note del cliente"), f->txtAnnota);
        salva(f);
        EXPECT_EQ(valore(memorizzato), 3.66);
    }
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();

    // Its page adds up: the charges and the VAT the total took, at the
    // standard code, though the document's VAT table stays empty.
    const Pagina p = Pagina::Di(stampa(riapri(7010, false)));
    p.AddUp();
    EXPECT_EQ(p.iva, (QVector<Pagina::RigaIva>{{s("022"), s("3,00"), s("3,00"), s("0,66")}}));
    EXPECT_EQ(p.imponibile, s("3,00"));
    EXPECT_EQ(p.totale, s("3,66"));
}

// An invoice of 25,85 in three bank receipts with the agent's commission,
// its figures of 2 decimals kept as stored after the company lowered its
// amount decimals to 0, or raised them to 3: saved again with only the
// customer's name retyped and printed the first time, or printed before and
// reprinted, its window shows and its page prints the total, the VAT and the
// schedule it holds (21,19 + 4,66 = 25,85 = 8,61 + 8,62 + 8,62), and its
// maturities and commission lines are those figures.
TEST_F(PaginaFattura, AKeptDocumentPrintsItsOwnScheduleWhateverTheDecimals)
{
    auto &azienda = FunzioniComuni::Contesto();
    const struct {
        const char *nome;
        int numero;
        bool stampataPrima;
        int decimali;   // the company's amount decimals after
    } casi[] = {
        {"lowered to 0, first printed after", 7021, false, 0},
        {"lowered to 0, printed before, reprinted", 7022, true, 0},
        {"raised to 3, printed before, reprinted", 7024, true, 3},
    };
    for (const auto &[nome, numero, stampataPrima, decimali] : casi) {
        SCOPED_TRACE(nome);
        azienda.DecimaliImporti = 2;
        frmDocumentiVendita *f = nuova(numero);
        digita(f->txtCodicePagamento, s("007"), f->txtCodiceCausale);
        digita(f->txtSpeseDiIncasso->txtValuta(), s("0"), f->txtCodiceCausale);
        if (f->chkAddebitoBolli->isChecked())
            QTest::mouseClick(f->chkAddebitoBolli, Qt::LeftButton);
        ASSERT_EQ(f->txtCodAgente->text(), s("000001"));
        for (const auto &[articolo, quantita, prezzo] : {std::tuple{"VT0435TC", "1,5", "12,457"}, {"BU0825ZN", "2", "1,25"}}) {
            digita(f->txtCodiceArticolo, s(articolo), f->txtQuantita->txtValuta());
            f->txtQuantita->setText(s(quantita));
            f->txtPrezzoUnitario->setText(s(prezzo));
            f->txtCodiceIva->setText(s("022"));
            f->txtPercProv->setText(s("10"));
            QTest::mouseClick(f->cmdIns, Qt::LeftButton);
            QApplication::processEvents();
        }
        ASSERT_EQ(f->txtTotaleDocumento->Text(), s("25,85"));
        std::optional<Pagina> prima;
        if (stampataPrima) {
            prima = Pagina::Di(stampa(f));
            ASSERT_EQ(prima->scadenze, (QStringList{s("8,61"), s("8,62"), s("8,62")}));
        } else {
            salva(f);
        }
        prompter.clear();

        azienda.DecimaliImporti = decimali;
        f = riapri(numero, false);
        QStringList mostrati;
        for (const BoxNumerico *b : {f->txtSpeseDiIncasso, f->txtBolli, f->txtTotaleDocumento, f->txtOmaggi,
                                     f->txtAcconto, f->txtTotaleDaPagare})
            mostrati << b->Text();
        EXPECT_EQ(mostrati, (QStringList{s("0,00"), s("0,00"), s("25,85"), s("0,00"), s("0,00"), s("25,85")}))
            << "the window shows the figures it holds, as the page prints them";
        printer::Document carta;
        if (stampataPrima) {
            carta = ristampa(f);
        } else {
            digita(f->txtRagioneSociale, s("Elettroforniture Lombarde S.r.l."), f->txtIndirizzo);
            carta = stampa(f);
        }
        const Pagina p = Pagina::Di(carta);
        p.AddUp();
        EXPECT_EQ(p.daPagare, s("25,85"));
        EXPECT_EQ(p.imponibile, s("21,19"));
        EXPECT_EQ(p.imposta, s("4,66"));
        EXPECT_EQ(p.scadenze, (QStringList{s("8,61"), s("8,62"), s("8,62")}));
        if (prima) {
            EXPECT_EQ(p.totale, prima->totale);
            EXPECT_EQ(p.iva, prima->iva);
            EXPECT_EQ(p.nettoMerce, prima->nettoMerce);
        }
        ComeStampata(numero, p);
        const auto t = FunzioniComuni::CercaProvvigione({s("000001"), s("F"), numero, QString(), QDate(2003, 1, 31)});
        ASSERT_TRUE(t);
        QStringList righe;
        for (const FunzioniComuni::RigaProvvigione &r : FunzioniComuni::RigheProvvigione(t->NumeroProvvigione))
            righe << QString::number(r.Imponibile.toDouble(), 'f', 2);
        EXPECT_EQ(righe, (QStringList{s("7.06"), s("7.06"), s("7.07")})) << "21,19 over 8,61, 8,62 and 8,62";
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
        prompter.clear();
    }
}


// A kept document whose figures all end in a nought (36,60 in three of
// 12,20), first printed after the amount decimals were lowered to 0: it
// prints its cents, as it was stored with them.
TEST_F(PaginaFattura, AKeptDocumentOfRoundTenthsPrintsItsCents)
{
    auto &azienda = FunzioniComuni::Contesto();
    azienda.DecimaliImporti = 2;
    frmDocumentiVendita *f = nuova(7023);
    digita(f->txtCodicePagamento, s("007"), f->txtCodiceCausale);
    digita(f->txtSpeseDiIncasso->txtValuta(), s("0"), f->txtCodiceCausale);
    if (f->chkAddebitoBolli->isChecked())
        QTest::mouseClick(f->chkAddebitoBolli, Qt::LeftButton);
    digita(f->txtCodiceArticolo, s("VT0435TC"), f->txtQuantita->txtValuta());
    f->txtQuantita->setText(s("1"));
    f->txtPrezzoUnitario->setText(s("30"));
    f->txtCodiceIva->setText(s("022"));
    QTest::mouseClick(f->cmdIns, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(f->txtTotaleDocumento->Text(), s("36,60"));
    salva(f);
    prompter.clear();

    azienda.DecimaliImporti = 0;
    f = riapri(7023, false);
    EXPECT_EQ(f->txtTotaleDocumento->Text(), s("36,60"));
    digita(f->txtRagioneSociale, s("Elettroforniture Lombarde S.r.l."), f->txtIndirizzo);
    const Pagina p = Pagina::Di(stampa(f));
    p.AddUp();
    EXPECT_EQ(p.totale, s("36,60"));
    EXPECT_EQ(p.scadenze, (QStringList{s("12,20"), s("12,20"), s("12,20")}));
    ComeStampata(7023, p);
}
// An invoice whose transport is spread over two VAT lines (913,04 at 22%
// and 584,77 at 10%, 21,82 of transport: shares of 13,30 and 8,52, VAT
// 203,79 + 59,33 = 263,12), printed at 2 decimals, then opened again and
// reprinted after the company raised its amount decimals to 3 and after it
// lowered them to 0: the window shows the total it was issued with and the
// page is the one printed, line by line. The shares are the ones it was
// issued with, not rounded to the decimals of the moment: 13,301 and 8,519
// made 263,124 of VAT (printed at 3 decimals beside a total of 1.782,75),
// 12,82 and 9 made 263,07.
TEST_F(PaginaFattura, AKeptDocumentsSharesOfTheExpensesAreTheIssuedOnes)
{
    auto &azienda = FunzioniComuni::Contesto();
    azienda.DecimaliImporti = 2;
    frmDocumentiVendita *f = dueRigheConTrasporto(7026);
    const Pagina prima = Pagina::Di(stampa(f));
    prima.AddUp();
    ASSERT_EQ(prima.imposta, s("263,12"));
    prompter.clear();

    for (const int decimali : {3, 0}) {
        SCOPED_TRACE(testing::Message() << "amount decimals " << decimali);
        azienda.DecimaliImporti = decimali;
        f = riapri(7026, false);
        EXPECT_EQ(f->txtTotaleDocumento->Text(), prima.totale);
        const Pagina p = Pagina::Di(ristampa(f));
        p.AddUp();
        EXPECT_EQ(p.iva, prima.iva);
        EXPECT_EQ(p.imponibile, prima.imponibile);
        EXPECT_EQ(p.imposta, prima.imposta);
        EXPECT_EQ(p.nettoMerce, prima.nettoMerce);
        EXPECT_EQ(p.totale, prima.totale);
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
        prompter.clear();
    }
    azienda.DecimaliImporti = 2;
}

// A kept document changed (a transport charge typed): computed anew, its
// closing amounts show the decimals of the moment again.
TEST_F(PaginaFattura, AKeptDocumentChangedShowsTheDecimalsOfTheMoment)
{
    auto &azienda = FunzioniComuni::Contesto();
    azienda.DecimaliImporti = 2;
    frmDocumentiVendita *f = nuova(7025);
    digita(f->txtCodicePagamento, s("007"), f->txtCodiceCausale);
    digita(f->txtSpeseDiIncasso->txtValuta(), s("0"), f->txtCodiceCausale);
    if (f->chkAddebitoBolli->isChecked())
        QTest::mouseClick(f->chkAddebitoBolli, Qt::LeftButton);
    riga(f, "30", "022");
    ASSERT_EQ(f->txtTotaleDocumento->Text(), s("36,60"));
    salva(f);
    prompter.clear();

    azienda.DecimaliImporti = 0;
    f = riapri(7025, false);
    EXPECT_EQ(f->txtTotaleDocumento->Text(), s("36,60"));
    EXPECT_EQ(f->txtSpeseDiTrasporto->Text(), s("0,00"));
    digita(f->txtSpeseDiTrasporto->txtValuta(), s("1"), f->txtSpeseAccessorie->txtValuta());
    EXPECT_EQ(f->txtSpeseDiTrasporto->Text(), s("1"));
    EXPECT_EQ(f->txtSpeseDiIncasso->Text(), s("0"));
    EXPECT_EQ(f->txtTotaleDocumento->Text(), s("38")) << "30 + 1 + 7 of VAT";
    EXPECT_EQ(f->txtTotaleDocumento->Decimali(), 0);
}

// The payment's collection charges (3,00 in the account currency) in a
// document of another currency, the currency typed before the payment or
// after it, the focus going from it through the rate or by Tab to the next
// field (the rate is not on the way): the charges at the currency's rate and
// decimals, shown, stored, taxed, scheduled and printed so, and shown so when
// the invoice is opened again. Charges typed over the proposal stay.
TEST_F(PaginaFattura, TheProposedCollectionChargesTakeTheDocumentsCurrency)
{
    db.Execute(s("INSERT INTO Valute ([Codice valuta], [Descrizione Valuta], [Simbolo valuta], "
                 "[Numero decimali valuta], [Flag valuta EMU], Cambio) VALUES ('07', 'Dinaro kuwaitiano', 'KWD', 3, 0, 0.3155)"));
    enum Via { PrimaDelPagamento, Tab, PerIlCambio };
    const struct {
        const char *nome;
        int numero;
        Via via;
        QStringList valute;   // typed in turn
        const char *incasso;
    } casi[] = {
        {"3 decimals, before the payment", 7031, PrimaDelPagamento, {s("07")}, "0,947"},
        {"3 decimals, after, Tab", 7032, Tab, {s("07")}, "0,947"},
        {"3 decimals, after, through the rate", 7033, PerIlCambio, {s("07")}, "0,947"},
        {"yen, before the payment", 7034, PrimaDelPagamento, {s("06")}, "484"},
        {"yen, after, Tab", 7035, Tab, {s("06")}, "484"},
        {"yen, after, through the rate", 7036, PerIlCambio, {s("06")}, "484"},
        {"yen then 3 decimals, Tab", 7037, Tab, {s("06"), s("07")}, "0,947"},
        {"yen then none, Tab", 7038, Tab, {s("06"), QString()}, "3,00"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        frmDocumentiVendita *f = nuova(c.numero);
        const auto valute = [&] {
            for (const QString &v : c.valute) {
                digita(f->txtCodValuta, v, f->txtCodValuta);
                if (c.via == PerIlCambio)
                    entra(f->txtCambio->txtValuta());
                tab(c.via == PerIlCambio ? static_cast<QWidget *>(f->txtCambio->txtValuta()) : f->txtCodValuta);
                EXPECT_NE(QApplication::focusWidget(), f->txtCodValuta);
            }
        };
        if (c.via == PrimaDelPagamento)
            valute();
        digita(f->txtCodicePagamento, s("003"), f->txtCodiceCausale);
        if (c.via != PrimaDelPagamento) {
            ASSERT_EQ(f->txtSpeseDiIncasso->Text(), s("3,00"));
            valute();
        }
        EXPECT_EQ(f->txtSpeseDiIncasso->Text(), s(c.incasso));
        riga(f, "100", "022");
        EXPECT_EQ(f->txtSpeseDiIncasso->Text(), s(c.incasso));
        const Pagina p = Pagina::Di(stampa(f));
        p.AddUp();
        EXPECT_EQ(p.incasso, s(c.incasso));
        EXPECT_EQ(p.totale.section(u',', 1).size(), s(c.incasso).section(u',', 1).size()) << "the currency's decimals";
        ComeStampata(c.numero, p);
        prompter.clear();
        f = riapri(c.numero, false);
        EXPECT_EQ(f->txtSpeseDiIncasso->Text(), s(c.incasso));
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
        prompter.clear();
    }

    // Charges typed over the proposal: a new currency leaves them.
    frmDocumentiVendita *f = nuova(7039);
    digita(f->txtCodicePagamento, s("003"), f->txtCodiceCausale);
    digita(f->txtSpeseDiIncasso->txtValuta(), s("5"), f->txtCodiceCausale);
    digita(f->txtCodValuta, s("06"), f->txtCodValuta);
    tab(f->txtCodValuta);
    EXPECT_EQ(cifra(f->txtSpeseDiIncasso->Text()), 5);
}

// Invoices whose rows give no taxable, with expenses, typed and printed as
// the clerk does (customer 000005, whose payment proposes collection
// charges): descriptive rows alone; VAT included, with transport; a gift
// without tax alone; sundry expenses in yen; a currency of three decimals.
// The window's total is the page's, the page adds up with every expense in
// its VAT summary, the stored document is what it printed, and the
// accounting transfer takes every one of them and registers its page: the
// customer the total, a VAT line for each line of the summary with its
// taxable and VAT, the registration balanced.
TEST_F(PaginaFattura, ADocumentWithoutTaxableRowsPrintsAndTransfersItsExpensesWithTheirVat)
{
    TestCompany::addRow(s("Valute"), {{s("Codice valuta"), s("07")}, {s("Descrizione Valuta"), s("Dinaro kuwaitiano")},
                                      {s("Numero decimali valuta"), 3}, {s("Cambio"), 0.3155}});
    struct Caso {
        const char *nome;
        int numero;
        const char *valuta;
        std::vector<std::pair<const char *, const char *>> righe;   // price and VAT code; no code: a note
        bool scorporo;
        const char *trasporto, *incasso, *varie;
        QVector<Pagina::RigaIva> iva;
        const char *totale;
    };
    const Caso casi[] = {
        {"descriptive rows alone", 7031, "", {{"", nullptr}, {"", nullptr}}, false, "", "3,00", "",
         {{s("022"), s("3,00"), s("3,00"), s("0,66")}}, "3,66"},
        {"descriptive rows alone, VAT included, transport", 7032, "", {{"", nullptr}}, true, "35,35", "4,70", "",
         {{s("022"), s("40,05"), s("40,05"), s("8,81")}}, "48,86"},
        {"a gift without tax alone", 7033, "", {{"10,00", "840"}}, false, "", "3,00", "",
         {{s("022"), s("3,00"), s("3,00"), s("0,66")}}, "3,66"},
        {"sundry expenses in yen", 7034, "06", {{"", nullptr}}, false, "915", "0", "200",
         {{s("022"), s("915"), s("915"), s("201")}, {s("015"), s("200"), s("200"), QString()}}, "1.316"},
        {"three decimals", 7035, "07", {{"", nullptr}}, false, "", "0,947", "",
         {{s("022"), s("0,947"), s("0,947"), s("0,208")}}, "1,155"},
    };
    QMap<int, Pagina> pagine;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        frmDocumentiVendita *f = nuova(c.numero, s("000005"));
        if (*c.valuta)
            digita(f->txtCodValuta, s(c.valuta), f->txtCodiceCausale);
        for (const auto &[box, testo] : {std::pair{f->txtSpeseDiTrasporto, c.trasporto}, std::pair{f->txtSpeseDiIncasso, c.incasso},
                                         std::pair{f->txtSpeseVarie, c.varie}})
            if (*testo)
                digita(box->txtValuta(), s(testo), f->txtCodiceCausale);
        if (c.scorporo)
            QTest::mouseClick(f->chkScorporoIva, Qt::LeftButton);
        righe(f, c.righe);
        EXPECT_EQ(f->txtTotaleDocumento->Text(), s(c.totale)) << "the window";
        const Pagina p = Pagina::Di(stampa(f));
        p.AddUp();
        EXPECT_EQ(p.iva, c.iva);
        EXPECT_EQ(p.totale, s(c.totale));
        // Stored as printed.
        auto testata = [&c](const char *campo) {
            return valore(s("SELECT [%1] FROM Fatture WHERE Numero = %2").arg(QLatin1String(campo)).arg(c.numero));
        };
        EXPECT_EQ(testata("Totale Documento"), cifra(p.totale));
        EXPECT_EQ(testata("Totale Imposta iva"), cifra(p.imposta));
        EXPECT_EQ(testata("Totale Imponibile"), cifra(p.imponibile) - cifra(p.bolli));
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
        pagine.insert(c.numero, p);
    }

    // The transfer of the month: every invoice, each registration its page.
    QVector<QStringList> giornale;
    const ElaborazioneFatture::Esito e = trasferisci(giornale);
    ASSERT_TRUE(e.eseguita);
    EXPECT_EQ(e.documenti, int(std::size(casi)));
    EXPECT_TRUE(e.esclusi.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
    // Each figure as the journal writes it: to the company's decimals.
    auto scritto = [](const QString &testo) {
        return QString::number(FunzioniComuni::ArrotondaDecimali(cifra(testo), FunzioniComuni::Contesto().DecimaliImporti), 'f', 2);
    };
    auto numeroScritto = [](const QString &testo) { return QString::number(testo.trimmed().toDouble(), 'f', 2); };
    QMap<int, QString> clienti;
    QMap<int, QStringList> righeIva;
    QMap<QString, std::pair<double, double>> saldi;   // by registration: debit, credit
    for (const QStringList &c : std::as_const(giornale)) {
        const int numero = c[12].trimmed().toInt();
        auto &saldo = saldi[c[1]];
        (c[2] == s("0") ? saldo.first : saldo.second) += c[17].trimmed().toDouble();
        if (c[13].trimmed() != s(kCausaleFatture))
            continue;
        if (c[3] == s(kClienti))
            clienti[numero] = numeroScritto(c[17]);
        if (c[3] == s(kIvaVendite))
            righeIva[numero] << c[19].trimmed() + s(" ") + numeroScritto(c[18]) + s(" ") + numeroScritto(c[17]);
    }
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const Pagina &p = pagine[c.numero];
        EXPECT_EQ(clienti.value(c.numero), scritto(p.totale));
        QStringList attese;
        for (const Pagina::RigaIva &r : p.iva)
            attese << QString::number(r.codice.right(2).toInt()).rightJustified(2, u'0') + s(" ") + scritto(r.imponibile)
                          + s(" ") + scritto(r.imposta);
        EXPECT_EQ(righeIva.value(c.numero), attese);
    }
    for (const auto &[registrazione, saldo] : saldi.asKeyValueRange())
        EXPECT_NEAR(saldo.first, saldo.second, 1e-9) << "registration " << registrazione.toStdString();
}

// An invoice issued before the expenses of a document without taxable rows
// stood in its VAT summary: customer 000005, a gift without tax of 10,00 and
// the 3,00 of collection charges its payment proposes, stored as it printed
// then ("840 0,00 / 0,00", "Totale IVA" 0,00, "Totale Fattura" 3,00, one
// maturity of 3,00). Opened again and reprinted it shows and prints those
// figures, not a line of 022 with 0,66 of VAT beside a total of 3,00; the
// accounting transfer registers them (the customer 3,00, the expenses 3,00,
// no VAT line of nothing) instead of refusing it at every run as a
// registration that does not balance.
TEST_F(PaginaFattura, AnInvoiceIssuedWithItsExpensesOutOfItsSummaryKeepsThem)
{
    frmDocumentiVendita *f = nuova(7043, s("000005"));
    ASSERT_EQ(f->txtSpeseDiIncasso->Text(), s("3,00"));
    riga(f, "10,00", "840");
    stampa(f);
    // As the document was stored when its expenses stood outside its summary.
    FunzioniComuni::TabellaIvaDocumento emessa;
    emessa(1, 1) = 840;
    db.Execute(s("UPDATE Fatture SET TabellaIva = '%1', [Totale Documento] = 3, [Totale da Pagare] = 3, "
                 "[Totale Imposta iva] = 0, [Totale Imponibile] = 0, [Regola totali] = Null, "
                 "[Decimali totali] = Null WHERE Numero = 7043")
                   .arg(FunzioniComuni::TestoTabellaIva(emessa)));
    db.Execute(s("UPDATE Scadenziario SET [Importo Scadenza] = 3, [Importo Documento] = 3 WHERE [Numero Documento] = 7043"));
    db.Execute(s("UPDATE Fatture SET Scadenze = 'RB 28/02/03 3' WHERE Numero = 7043"));

    f = riapri(7043, false);
    EXPECT_EQ(f->txtTotaleDocumento->Text(), s("3,00"));
    const Pagina p = Pagina::Di(ristampa(f));
    EXPECT_EQ(p.iva, (QVector<Pagina::RigaIva>{{s("840"), s("0,00"), s("0,00"), QString()}}));
    EXPECT_EQ(p.imposta, s("0,00"));
    EXPECT_EQ(p.incasso, s("3,00"));
    EXPECT_EQ(p.totale, s("3,00"));
    EXPECT_EQ(p.scadenze, QStringList{s("3,00")});

    QVector<QStringList> giornale;
    const ElaborazioneFatture::Esito e = trasferisci(giornale);
    ASSERT_TRUE(e.eseguita) << prompter.prompts().join(s(" | ")).toStdString();
    EXPECT_EQ(e.documenti, 1);
    EXPECT_TRUE(e.esclusi.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
    QStringList righe;   // account, amount
    for (const QStringList &c : std::as_const(giornale))
        if (c[13].trimmed() == s(kCausaleFatture))
            righe << c[3] + s(" ") + QString::number(c[17].trimmed().toDouble(), 'f', 2);
    EXPECT_EQ(righe, (QStringList{s("0501001 3.00"), s("6101001 3.00")}));

    // One issued since with sundry expenses alone, which stand on the art.
    // 15 code's line and leave the standard code none (the gift's line of
    // nothing is not printed): reprinted as printed.
    f = nuova(7044, s("000005"));
    digita(f->txtSpeseDiIncasso->txtValuta(), s("0"), f->txtCodiceCausale);
    digita(f->txtSpeseVarie->txtValuta(), s("2"), f->txtCodiceCausale);
    riga(f, "10,00", "840");
    const Pagina stampata = Pagina::Di(stampa(f));
    ASSERT_EQ(stampata.iva, (QVector<Pagina::RigaIva>{{s("015"), s("2,00"), s("2,00"), QString()}}));
    f = riapri(7044, false);
    const Pagina ristampata = Pagina::Di(ristampa(f));
    ristampata.AddUp();
    EXPECT_EQ(ristampata.iva, stampata.iva);
    EXPECT_EQ(ristampata.totale, s("2,00"));
}

// An invoice of the customer's notes alone whose proposed collection
// charges the clerk takes away: its VAT summary held the charges' line, which
// stayed there with nothing ("022 0,00 / 0,00 / 0,00") and reached the
// accounts as a VAT line of 0 on 0. Printed, reprinted through every
// invoice layout (the user-defined one too) and transferred, it has no VAT
// line: the summary holds what the document holds.
TEST_F(PaginaFattura, AnInvoiceOfNotesWhoseChargesAreTakenAwayHasNoVatLineOfNothing)
{
    frmDocumentiVendita *f = nuova(7051, s("000005"));
    ASSERT_EQ(f->txtSpeseDiIncasso->Text(), s("3,00"));
    entra(f->txtDescrizioneArticolo);
    f->txtCodiceArticolo->setText(s("-D"));
    f->txtDescrizioneArticolo->setText(s("Verificare fido prima di"));
    QTest::mouseClick(f->cmdIns, Qt::LeftButton);
    QApplication::processEvents();
    digita(f->txtSpeseDiIncasso->txtValuta(), s("0"), f->txtCodiceCausale);
    const Pagina p = Pagina::Di(stampa(f));
    p.AddUp();
    EXPECT_EQ(p.iva, QVector<Pagina::RigaIva>());
    EXPECT_EQ(p.totale, s("0,00"));
    EXPECT_EQ(valore(s("SELECT Count(*) FROM Fatture WHERE Numero = 7051 AND TabellaIva LIKE '*22,000*'")), 0);

    // Each layout prints a VAT code only on its lines: none.
    f = riapri(7051, false);
    for (const char *procedura : {"Stampa_Fatture_Standard", "Stampa_Fatture_Parametrica", "Stampa_Fatture_Master",
                                  "Stampa_Fatture_Personalizzata", "Stampa_Fatture_Bevande", "Stampa_Fatture_Trevasco",
                                  "Stampa_Fatture_Zorvel", "Stampa_Fatture_Tendaggi"}) {
        clsTiplex lavoro;
        f->NoPrompt = true;
        f->StampaDocumento(s(procedura), &lavoro);
        f->NoPrompt = false;
        const printer::Document &d = lavoro.Documento();
        ASSERT_FALSE(d.pages.empty()) << procedura;
        for (const printer::TextItem *t : d.pages.back().texts())
            EXPECT_NE(t->text.trimmed(), s("022")) << procedura << " at " << t->x << ", " << t->y;
    }

    QVector<QStringList> giornale;
    const ElaborazioneFatture::Esito e = trasferisci(giornale);
    ASSERT_TRUE(e.eseguita) << prompter.prompts().join(s(" | ")).toStdString();
    EXPECT_TRUE(e.esclusi.isEmpty());
    QStringList righe;   // account, amount
    for (const QStringList &c : std::as_const(giornale))
        if (c[13].trimmed() == s(kCausaleFatture))
            righe << c[3] + s(" ") + c[17].trimmed();
    EXPECT_EQ(righe, QStringList{s("0501001 0")});
}

// The first print's maturities window shows the VAT the invoice prints:
// 341,25 at 22% and 36,77 at 10% print 75,08 and 3,68 of VAT, 78,76 in all,
// whose sum before rounding (78,752) would show 78,75.
TEST_F(PaginaFattura, TheMaturitiesWindowOfTheFirstPrintShowsTheVatPrinted)
{
    frmDocumentiVendita *f = nuova(7041);
    digita(f->txtCodicePagamento, s("007"), f->txtCodiceCausale);
    digita(f->txtSpeseDiIncasso->txtValuta(), s("0"), f->txtCodiceCausale);
    riga(f, "341,25", "022");
    riga(f, "36,77", "010");
    ivaScadenze.clear();
    const Pagina p = Pagina::Di(stampa(f));
    p.AddUp();
    EXPECT_EQ(p.imposta, s("78,76"));
    EXPECT_EQ(ivaScadenze, p.imposta);
    EXPECT_EQ(valore(s("SELECT [Totale Imposta iva] FROM Fatture WHERE Numero = 7041")), 78.76);
}

// A yen invoice of 1.606.861 of goods at 022, 004 and 010 with 2.919 of
// transport and 1.512 of collection charges, typed and printed: the shares
// printed beside the three VAT lines add up to the 4.431 of expenses (they
// were 605 + 1.763 + 2.062), "Tot. netto merce" is "Totale Merce" (no
// discount), and "Totale Fattura" is the goods, the expenses, the VAT and
// the stamps as printed.
TEST_F(PaginaFattura, ExpensesSpreadOverVatLinesAddUpOnThePage)
{
    frmDocumentiVendita *f = nuova(7042);
    digita(f->txtCodicePagamento, s("007"), f->txtCodiceCausale);
    digita(f->txtCodValuta, s("06"), f->txtCodiceCausale);
    digita(f->txtSpeseDiTrasporto->txtValuta(), s("2919"), f->txtCodiceCausale);
    digita(f->txtSpeseDiIncasso->txtValuta(), s("1512"), f->txtCodiceCausale);
    riga(f, "219412", "022");
    riga(f, "639505", "004");
    riga(f, "747944", "010");
    const Pagina p = Pagina::Di(stampa(f));
    p.AddUp();
    Currency quote;
    for (const Pagina::RigaIva &r : p.iva)
        quote += Currency(cifra(r.spese));
    EXPECT_EQ(quote, Currency(4431)) << "the shares printed";
    EXPECT_EQ(p.merce, s("1.606.861"));
    EXPECT_EQ(p.nettoMerce, p.merce);
    EXPECT_EQ(Currency(cifra(p.totale)),
              Currency(cifra(p.merce)) + Currency(4431) + Currency(cifra(p.imposta)) + Currency(cifra(p.bolli)));
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
}
} // namespace paginafattura

namespace paginafattura {

// A kept invoice: typed, first printed by the version that shared the
// charges over the VAT lines unrounded (each line's taxable and VAT rounded
// as printed), or by the one after it, which rounded the shares but kept
// every line its summary had (those of nothing too) and put charges whose
// code the company lacked on a line without a code, and stored by it, with
// what it printed.
struct Emessa {
    const char *nome;
    int numero;
    const char *cliente;   // 000001: payment 007, three bank receipts; 000005: payment 003, one
    const char *valuta;    // "02" lire, "07" a currency of three decimals
    int decimali;          // of its amounts
    bool scorporo, bolli;  // "Scorporo IVA f.f.", "Addeb. bolli"
    std::vector<std::pair<const char *, const char *>> righe;   // price and VAT code; no code: a note
    const char *trasporto, *incasso, *accessorie, *varie;
    // What it stored and printed: its VAT summary, "Totale Imponibile" (each
    // line's share and taxable to four decimals, summed; the lines'
    // taxables as printed, summed, by the version after), its VAT, total,
    // gifts and amount to pay.
    QVector<Pagina::RigaIva> iva;
    const char *imponibile, *imposta, *totale, *omaggi, *daPagare;
    // Its "TabellaIva", when the charges stood on other lines than they
    // stand today (code, taxable, rate); none: the rows' lines.
    QVector<std::array<double, 3>> tabella = {};
    // Its page added up as read here: no charges stood outside its summary
    // or on a line without a code (whose figures the page reader skips).
    bool quadra = true;
    int decimaliDopo = 2; // the company's amount decimals when it is read again
};

// An amount as the schedule text carries it: plain digits, a decimal comma.
QString importoScadenze(Currency c)
{
    QString t = QString::number(c.toDouble(), 'f', 4);
    while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.')))
        t.chop(1);
    return t.replace(u'.', u',');
}

// The invoice as an earlier version stored it, over what today's first
// print stored: its header's figures, its schedule and its maturities at its
// issued total and VAT, no record of its rule.
void memorizzaComeEmessa(dao::Database &db, const Emessa &c)
{
    const double totale = cifra(s(c.totale)), omaggi = cifra(s(c.omaggi)), daPagare = cifra(s(c.daPagare));
    db.Execute(s("UPDATE Fatture SET [Totale Imponibile] = ?, [Totale Imposta iva] = ?, [Totale Documento] = ?, "
                 "Omaggi = ?, [Totale da Pagare] = ?, [Regola totali] = Null, [Decimali totali] = Null WHERE Numero = ?"),
               0, {cifra(s(c.imponibile)), cifra(s(c.imposta)), totale, omaggi, daPagare, c.numero});
    if (!c.tabella.isEmpty()) {
        FunzioniComuni::TabellaIvaDocumento t;
        for (int r = 0; r < c.tabella.size(); ++r)
            for (int k = 0; k < 3; ++k)
                t(r + 1, std::array{1, 3, 4}[k]) = c.tabella[r][k];
        db.Execute(s("UPDATE Fatture SET TabellaIva = ? WHERE Numero = ?"), 0,
                   {FunzioniComuni::TestoTabellaIva(t), c.numero});
    }
    // Its instalments: the amount to pay it stored, split by its payment
    // with its VAT at its decimals, on the due dates printed.
    dao::Recordset testata = db.OpenRecordset(s("SELECT * FROM Fatture WHERE Numero = %1").arg(c.numero));
    FunzioniComuni::CondizioniPagamento termine;
    ASSERT_TRUE(FunzioniComuni::LeggiCondizioniPagamento(testata(s("Codice Pagamento")).Value().toString(), termine));
    const Currency spese = Currency(testata(s("Spese di trasporto")).Value().toDouble())
                           + Currency(testata(s("Bolli")).Value().toDouble())
                           + Currency(testata(s("Spese di incasso")).Value().toDouble());
    QString scadenze = testata(s("Scadenze")).Value().toString();
    testata.Close();
    FunzioniComuni::RegoleRate regole;
    regole.Decimali = c.decimali;
    const QVector<FunzioniComuni::Rata> rate =
        FunzioniComuni::CalcolaRate(termine, {Currency(daPagare), Currency(cifra(s(c.imposta))), spese},
                                    QDate(2003, 1, 31), {}, regole)
            .Rate;
    ASSERT_EQ(scadenze.size(), 24 * rate.size()) << scadenze.toStdString();
    dao::Recordset righe = db.OpenRecordset(
        s("SELECT [Numero progressivo] FROM Scadenziario WHERE [Numero Documento] = %1 ORDER BY [Data Scadenza]").arg(c.numero));
    for (qsizetype i = 0; i < rate.size(); ++i, righe.MoveNext()) {
        scadenze.replace(i * 24 + 12, 12, importoScadenze(rate[i].Importo).leftJustified(12));
        ASSERT_FALSE(righe.Eof());
        db.Execute(s("UPDATE Scadenziario SET [Importo Scadenza] = ?, [Importo Documento] = ? WHERE [Numero progressivo] = ?"),
                   0, {rate[i].Importo, totale - omaggi, righe.Fields(0).Value()});
    }
    righe.Close();
    db.Execute(s("UPDATE Fatture SET Scadenze = ? WHERE Numero = ?"), 0, {scadenze, c.numero});
}

// Invoices kept from the version that shared the charges over the VAT lines
// unrounded, each stored with what it printed: two to five VAT lines with
// transport, accessory and sundry charges (the invoice of 1.788,76 whose
// 022 line is 926,34 / 203,80), lire, a currency of three decimals, "Scorporo
// IVA f.f.", gifts with VAT, a gift without tax alone with sundry charges,
// notes alone with transport, sundry and collection charges, one whose VAT
// is exact to the cent read again after the company raised its amount
// decimals to 3, and notes alone with transport in the currency of three
// decimals, whose registration has no revenue line to take the unit its
// roundings to the journal's cents leave. Invoices kept from the version
// after, which rounded the shares: one with a gift without tax's line of
// nothing beside its goods, a gift without tax alone whose sundry charges
// stood on the art. 15 code's line, and notes with transport and sundry
// charges issued while the company had no art. 15 code (a line without a
// code), read after the code was filled in. Opened again, each shows the
// total it was issued with; its reprint is the page it printed, line by
// line, with its maturities; the reprint and a save without a change leave
// every record of it on file as it was; and the accounting transfer
// registers its page, balanced (no VAT line of nothing, none without a
// code).
TEST_F(PaginaFattura, AKeptInvoiceShowsPrintsAndTransfersWhatItWasIssuedWithAndStaysAsStored)
{
    using R = Pagina::RigaIva;
    TestCompany::addRow(s("Valute"), {{s("Codice valuta"), s("07")}, {s("Descrizione Valuta"), s("Dinaro kuwaitiano")},
                                      {s("Numero decimali valuta"), 3}, {s("Cambio"), 0.3155}});
    // Saved again as it is, not only reprinted.
    db.Execute(s("UPDATE [Tabella Azienda] SET [Disabilita fatture stampate] = False"));
    const Emessa casi[] = {
        {"two lines, transport, stamps", 7101, "000001", "", 2, false, true, {{"913,04", "022"}, {"584,77", "010"}},
         "21,82", "0", "", "",
         {R{s("022"), s("13,30"), s("926,34"), s("203,80")}, R{s("010"), s("8,52"), s("593,29"), s("59,33")},
          R{s("015"), QString(), s("6,00"), QString()}},
         "1519,63", "263,13", "1.788,76", "0,00", "1.788,76"},
        {"five lines, transport, accessory and sundry charges", 7102, "000001", "", 2, false, false,
         {{"1204,37", "022"}, {"377,91", "010"}, {"95,13", "004"}, {"61,29", "005"}, {"18,77", "023"}}, "37,00", "0",
         "12,40", "8,33",
         {R{s("022"), s("39,56"), s("1.243,93"), s("273,66")}, R{s("010"), s("12,41"), s("390,32"), s("39,03")},
          R{s("004"), s("3,12"), s("98,25"), s("3,93")}, R{s("005"), s("2,01"), s("63,30"), s("3,17")},
          R{s("023"), s("0,62"), s("19,39"), s("4,27")}},
         "1815,2001", "324,06", "2.139,25", "0,00", "2.139,25"},
        {"lire", 7103, "000001", "02", 0, false, false, {{"5234567", "022"}, {"1765432", "010"}}, "12350", "0", "", "",
         {R{s("022"), s("9.235"), s("5.243.802"), s("1.153.637")}, R{s("010"), s("3.115"), s("1.768.547"), s("176.855")}},
         "7012349", "1.330.492", "8.342.841", "0", "8.342.841"},
        {"three decimals", 7104, "000001", "07", 3, false, false, {{"1234,567", "022"}, {"2345,678", "004"}}, "12,347",
         "0", "", "",
         {R{s("022"), s("4,258"), s("1.238,825"), s("272,541")}, R{s("004"), s("8,089"), s("2.353,767"), s("94,151")}},
         "3592,592", "366,692", "3.959,284", "0,000", "3.959,284"},
        {"VAT included", 7105, "000001", "", 2, true, false, {{"1220,00", "022"}, {"550,00", "010"}, {"333,33", "004"}},
         "15,01", "0", "7,50", "",
         {R{s("022"), s("12,36"), s("1.012,36"), s("222,72")}, R{s("010"), s("6,18"), s("506,18"), s("50,62")},
          R{s("004"), s("3,96"), s("324,47"), s("12,98")}},
         "1843,0196", "286,32", "2.129,33", "0,00", "2.129,33"},
        {"gifts with VAT", 7106, "000001", "", 2, false, false, {{"250,00", "822"}, {"731,45", "022"}}, "9,96", "0",
         "4,35", "", {R{s("822"), s("3,65"), s("253,65"), s("55,80")}, R{s("022"), s("10,66"), s("742,11"), s("163,27")}},
         "995,76", "219,07", "1.214,83", "305,00", "909,83"},
        {"a gift without tax alone, sundry charges", 7107, "000005", "", 2, false, false, {{"10,00", "840"}}, "", "0",
         "", "16,46", {R{s("840"), s("0,00"), s("0,00"), QString()}}, "0", "0,00", "16,46", "0,00", "16,46",
         {{840, 0, 0}}, false},
        {"notes alone, transport, sundry and collection charges", 7108, "000005", "", 2, false, false,
         {{"", nullptr}, {"", nullptr}}, "5,00", "3,00", "", "10,00", {R{s("022"), s("8,00"), s("8,00"), s("1,76")}},
         "8", "1,76", "19,76", "0,00", "19,76", {{22, 0, 22}}, false},
        {"a VAT exact to the cent, read at three decimals", 7109, "000001", "", 2, false, false, {{"103,00", "022"}},
         "", "0", "", "", {R{s("022"), s("0,00"), s("103,00"), s("22,66")}}, "103", "22,66", "125,66", "0,00", "125,66",
         {}, true, 3},
        {"three decimals, notes alone, transport", 7110, "000001", "07", 3, false, false, {{"", nullptr}}, "47,765", "0",
         "", "", {R{s("022"), s("47,765"), s("47,765"), s("10,508")}}, "47,765", "10,508", "58,273", "0,000", "58,273"},
        {"rounded shares, a gift without tax's line of nothing", 7113, "000001", "", 2, false, false,
         {{"913,04", "022"}, {"584,77", "010"}, {"10,00", "840"}}, "21,82", "0", "", "",
         {R{s("022"), s("13,30"), s("926,34"), s("203,79")}, R{s("010"), s("8,52"), s("593,29"), s("59,33")},
          R{s("840"), s("0,00"), s("0,00"), QString()}},
         "1519,63", "263,12", "1.782,75", "0,00", "1.782,75", {{22, 913.04, 22}, {10, 584.77, 10}, {840, 0, 0}}},
        {"rounded shares, a gift without tax alone, sundry charges on the art. 15 code's line", 7114, "000005", "", 2,
         false, false, {{"10,00", "840"}}, "", "0", "", "16,46",
         {R{s("840"), s("0,00"), s("0,00"), QString()}, R{s("015"), s("16,46"), s("16,46"), QString()}}, "16,46", "0,00",
         "16,46", "0,00", "16,46", {{840, 0, 0}, {15, 0, 0}}},
        {"rounded shares, notes, sundry charges on a line without a code", 7115, "000005", "", 2, false, false,
         {{"", nullptr}}, "10,00", "0", "", "5,00",
         {R{s("022"), s("10,00"), s("10,00"), s("2,20")}}, "15", "2,20", "17,20", "0,00", "17,20",
         {{22, 0, 22}, {FunzioniComuni::TabellaIvaDocumento::SenzaCodice, 0, 0}}, false},
    };
    auto &azienda = FunzioniComuni::Contesto();
    for (const Emessa &c : casi) {
        SCOPED_TRACE(c.nome);
        azienda.DecimaliImporti = 2;
        frmDocumentiVendita *f = nuova(c.numero, s(c.cliente));
        if (*c.valuta)
            digita(f->txtCodValuta, s(c.valuta), f->txtCodiceCausale);
        if (f->chkAddebitoBolli->isChecked() != c.bolli)
            QTest::mouseClick(f->chkAddebitoBolli, Qt::LeftButton);
        if (c.scorporo)
            QTest::mouseClick(f->chkScorporoIva, Qt::LeftButton);
        for (const auto &[box, testo] :
             {std::pair{f->txtSpeseDiTrasporto, c.trasporto}, std::pair{f->txtSpeseDiIncasso, c.incasso},
              std::pair{f->txtSpeseAccessorie, c.accessorie}, std::pair{f->txtSpeseVarie, c.varie}})
            if (*testo)
                digita(box->txtValuta(), s(testo), f->txtCodiceCausale);
        righe(f, c.righe);
        stampa(f);
        memorizzaComeEmessa(db, c);
        const QStringList comeEmessa = archivio(c.numero);
        QStringList rate;
        for (const FunzioniComuni::Scadenza &r :
             FunzioniComuni::ScadenzeDocumento({s("CL"), s(c.cliente), QDate(2003, 1, 31), c.numero, QString()}))
            rate << FunzioniComuni::FormattaValuta(r.ImportoScadenza.toDouble(), c.decimali);
        prompter.clear();

        azienda.DecimaliImporti = c.decimaliDopo;
        f = riapri(c.numero, false);
        EXPECT_EQ(f->txtTotaleDocumento->Text(), s(c.totale)) << "the window";
        EXPECT_EQ(f->txtTotaleDaPagare->Text(), s(c.daPagare));
        const Pagina p = Pagina::Di(ristampa(f));
        EXPECT_EQ(p.iva, c.iva) << "the reprint";
        EXPECT_EQ(p.imposta, s(c.imposta));
        EXPECT_EQ(p.totale, s(c.totale));
        EXPECT_EQ(p.omaggi, s(c.omaggi));
        EXPECT_EQ(p.scadenze, rate);
        if (c.quadra)
            p.AddUp();
        EXPECT_EQ(archivio(c.numero), comeEmessa) << "reprinted";
        f = riapri(c.numero, false);
        salva(f);
        EXPECT_EQ(archivio(c.numero), comeEmessa) << "saved again without a change";
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
        prompter.clear();
    }
    azienda.DecimaliImporti = 2;

    // The transfer registers each as it was issued: the customer its total,
    // a VAT line for each line of its summary, the registration balanced.
    QVector<QStringList> giornale;
    const ElaborazioneFatture::Esito e = trasferisci(giornale);
    ASSERT_TRUE(e.eseguita) << prompter.prompts().join(s(" | ")).toStdString();
    EXPECT_EQ(e.documenti, int(std::size(casi)));
    EXPECT_TRUE(e.esclusi.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
    // Each figure as the journal writes it: to the company's decimals.
    auto scritto = [](const QString &testo) {
        return QString::number(FunzioniComuni::ArrotondaDecimali(cifra(testo), 2), 'f', 2);
    };
    QMap<int, QStringList> registrazioni;   // the invoice's own lines: account, VAT code, taxable, amount
    QMap<QString, std::pair<double, double>> saldi;   // by registration: debit, credit
    for (const QStringList &r : std::as_const(giornale)) {
        auto &saldo = saldi[r[1]];
        (r[2] == s("0") ? saldo.first : saldo.second) += r[17].trimmed().toDouble();
        if (r[13].trimmed() == s(kCausaleFatture))
            registrazioni[r[12].trimmed().toInt()]
                << r[3] + s(" ") + r[19].trimmed() + s(" ") + scritto(r[18]) + s(" ") + scritto(r[17]);
    }
    for (const Emessa &c : casi) {
        SCOPED_TRACE(c.nome);
        const QStringList &righe = registrazioni[c.numero];
        EXPECT_TRUE(righe.contains(s(kClienti) + s(" 00 0.00 ") + scritto(s(c.totale)))) << righe.join(s(" | ")).toStdString();
        // The page's lines by the last two digits of their code (822 and 022
        // are one VAT line of the accounts).
        QStringList iva, attese;
        for (const QString &r : righe)
            if (r.startsWith(s(kIvaVendite)))
                iva << r;
        QMap<QString, std::pair<double, double>> perChiave;
        QStringList chiavi;
        for (const Pagina::RigaIva &r : c.iva) {
            // A line without a code has no VAT line to post to; one of
            // nothing gives none.
            if (r.codice.isEmpty() || (cifra(r.imponibile) == 0 && cifra(r.imposta) == 0))
                continue;
            if (!chiavi.contains(r.codice.right(2)))
                chiavi << r.codice.right(2);
            perChiave[r.codice.right(2)].first += cifra(r.imponibile);
            perChiave[r.codice.right(2)].second += cifra(r.imposta);
        }
        for (const QString &k : std::as_const(chiavi))
            attese << s(kIvaVendite) + s(" ") + k + s(" ") + QString::number(perChiave[k].first, 'f', 2) + s(" ")
                          + QString::number(perChiave[k].second, 'f', 2);
        EXPECT_EQ(iva, attese);
    }
    // The first, line by line: its goods as revenue, its charges and stamps,
    // and its VAT as printed.
    EXPECT_EQ(registrazioni[7101], (QStringList{s("0501001 00 0.00 1788.76"), s("6001001 00 0.00 1497.81"),
                                                s("6101001 00 0.00 27.82"), s("2001001 22 926.34 203.80"),
                                                s("2001001 10 593.29 59.33"), s("2001001 15 6.00 0.00")}));
    // Notes in the currency of three decimals: the unit the roundings to the
    // journal's cents leave goes to the charges' line.
    EXPECT_EQ(registrazioni[7110], (QStringList{s("0501001 00 0.00 58.27"), s("6101001 00 0.00 47.76"),
                                                s("2001001 22 47.77 10.51")}));
    for (const auto &[registrazione, saldo] : saldi.asKeyValueRange())
        EXPECT_NEAR(saldo.first, saldo.second, 1e-9) << "registration " << registrazione.toStdString();
}

} // namespace paginafattura

namespace paginafattura {

// An invoice of this version through its life. Saved, it records the rule
// and decimals its figures come from; opened again and saved without a
// change, it stays as it is on file. Changed after the company raised its
// amount decimals to 3 (its transport typed 22), it is computed anew by
// today's rule at 3 and records them; first printed so, it reprints that page after the decimals went back
// to 2, and to 0. An invoice kept from the version before (its charges'
// shares unrounded, no record) keeps its figures while a field is typed
// over with what it held; changed, it is issued anew by today's rule.
TEST_F(PaginaFattura, AnInvoiceRecordsItsRuleAndAChangeIssuesItAnewByTodaysRule)
{
    db.Execute(s("UPDATE [Tabella Azienda] SET [Disabilita fatture stampate] = False"));
    auto &azienda = FunzioniComuni::Contesto();
    azienda.DecimaliImporti = 2;
    frmDocumentiVendita *f = dueRigheConTrasporto(7111);
    ASSERT_EQ(f->txtTotaleDocumento->Text(), s("1.782,75"));
    salva(f);
    EXPECT_EQ(testata(7111, "Regola totali"), s("3"));
    EXPECT_EQ(testata(7111, "Decimali totali"), s("2"));
    const QStringList salvata = archivio(7111);
    salva(riapri(7111, false));
    EXPECT_EQ(archivio(7111), salvata) << "saved again without a change";

    azienda.DecimaliImporti = 3;
    f = riapri(7111, false);
    EXPECT_EQ(f->txtTotaleDocumento->Text(), s("1.782,75"));
    digita(f->txtSpeseDiTrasporto->txtValuta(), s("22"), f->txtSpeseAccessorie->txtValuta());
    EXPECT_EQ(f->txtTotaleDocumento->Text(), s("1.782,965"));
    const Pagina prima = Pagina::Di(stampa(f));
    prima.AddUp();
    EXPECT_EQ(prima.totale, s("1.782,965"));
    EXPECT_EQ(testata(7111, "Regola totali"), s("3"));
    EXPECT_EQ(testata(7111, "Decimali totali"), s("3"));
    EXPECT_EQ(cifra(testata(7111, "Totale Documento")), 1782.965);
    for (const int decimali : {2, 0}) {
        SCOPED_TRACE(testing::Message() << "amount decimals " << decimali);
        azienda.DecimaliImporti = decimali;
        const Pagina p = Pagina::Di(ristampa(riapri(7111, false)));
        EXPECT_EQ(p.iva, prima.iva);
        EXPECT_EQ(p.imposta, prima.imposta);
        EXPECT_EQ(p.totale, prima.totale);
        EXPECT_EQ(p.scadenze, prima.scadenze);
    }
    azienda.DecimaliImporti = 2;

    // Kept from the version before: 203,80 of VAT on the 022 line, 1.782,76.
    f = dueRigheConTrasporto(7112);
    stampa(f);
    memorizzaComeEmessa(db, {"kept", 7112, "000001", "", 2, false, false, {}, "", "", "", "", {}, "1519,63", "263,13",
                             "1.782,76", "0,00", "1.782,76"});
    const QStringList emessa = archivio(7112);
    f = riapri(7112, false);
    digita(f->txtSpeseDiTrasporto->txtValuta(), s("21,82"), f->txtSpeseAccessorie->txtValuta());
    EXPECT_EQ(f->txtTotaleDocumento->Text(), s("1.782,76")) << "the same figure typed over changes nothing";
    salva(f);
    EXPECT_EQ(archivio(7112), emessa);
    f = riapri(7112, false);
    digita(f->txtSpeseDiTrasporto->txtValuta(), s("21,83"), f->txtSpeseAccessorie->txtValuta());
    EXPECT_EQ(f->txtTotaleDocumento->Text(), s("1.782,77")) << "13,31 and 8,52 of shares: 203,80 and 59,33 of VAT";
    salva(f);
    EXPECT_EQ(testata(7112, "Regola totali"), s("3"));
    EXPECT_EQ(testata(7112, "Decimali totali"), s("2"));
    EXPECT_EQ(cifra(testata(7112, "Totale Imponibile")), 1519.64);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
}

} // namespace paginafattura

namespace paginafattura {

// A company file not realigned since the rule of a document's figures, the
// company's codes they read, the exemption flags its summary printed by, or
// the declaration of intent it cited, are recorded (the user said no to the
// realignment) has no field for them:
// its invoices are saved, opened again, printed and transferred all the
// same, their figures computed and kept as before.
TEST_F(PaginaFattura, AFileWithoutTheRecordOfTheRuleSavesPrintsAndTransfersItsInvoices)
{
    const struct {
        const char *nome;
        int numero;
        std::vector<const char *> campi;   // taken away, after those before
    } casi[] = {
        {"without the declaration of intent", 7119, {"Dichiarazione intento totali"}},
        {"without the exemption flags", 7120, {"Esenzioni iva totali"}},
        {"without the codes", 7121, {"Iva standard totali", "Iva art 15 totali", "Iva spese incasso totali"}},
        {"without the rule either", 7122, {"Regola totali", "Decimali totali"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        for (const char *campo : c.campi)
            db.TableDefs()[s("Fatture")].Fields().Delete(s(campo));
        frmDocumentiVendita *f = dueRigheConTrasporto(c.numero);
        salva(f);
        EXPECT_EQ(valore(s("SELECT [Totale Documento] FROM Fatture WHERE Numero = %1").arg(c.numero)), 1782.75);
        f = riapri(c.numero, false);
        EXPECT_EQ(f->txtTotaleDocumento->Text(), s("1.782,75"));
        const Pagina p = Pagina::Di(stampa(f));
        p.AddUp();
        EXPECT_EQ(p.imposta, s("263,12"));
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
        QVector<QStringList> giornale;
        const ElaborazioneFatture::Esito e = trasferisci(giornale);
        EXPECT_TRUE(e.eseguita);
        EXPECT_EQ(e.documenti, 1);
        EXPECT_TRUE(e.esclusi.isEmpty());
    }
}

} // namespace paginafattura

namespace paginafattura {

// Invoices whose charges stand on the lines of the company's codes (their
// rows give no taxable; collection charges on a code of their own, 005 at
// 5%), issued and printed, some of them as an earlier version stored them
// (no record of their rule and codes): gifts without tax with transport
// and collection charges ("022 44,02 / 9,68"), a gift without tax with
// sundry charges and stamps, notes with charges of both codes, lire, and
// goods with collection charges on a line of their code or on the line of
// goods of their rate. The company then changes its standard VAT code from
// 022 to 010 and its art. 15 code from 015 to 008 in its parameters, as
// when a rate changes, and gives its collection charges no code of their
// own. Each invoice, opened again, shows its total; its reprint is
// its first page, line by line, with its maturities; a reprint and a save
// without a change leave it on file as it was; and the accounting transfer
// registers its page, balanced. An invoice typed after the change stands
// on the new codes and records them.
TEST_F(PaginaFattura, AnInvoiceKeepsTheVatLinesOfItsChargesWhenTheCompanysCodesChange)
{
    using R = Pagina::RigaIva;
    db.Execute(s("UPDATE [Tabella Azienda] SET [Disabilita fatture stampate] = False, [Codice Iva Spese Incasso] = '005'"));
    struct Caso {
        const char *nome;
        int numero;
        const char *cliente, *valuta;
        bool bolli, registrata;   // "Addeb. bolli"; its rule and codes recorded
        std::vector<std::pair<const char *, const char *>> righe;   // price and VAT code; no code: a note
        const char *trasporto, *incasso, *varie;
        QVector<R> iva;   // its first page's VAT summary
    };
    const QVector<R> regali{R{s("022"), s("44,02"), s("44,02"), s("9,68")}};
    const QVector<R> note{R{s("022"), s("8,00"), s("8,00"), s("1,76")}, R{s("015"), s("10,00"), s("10,00"), QString()}};
    const QVector<R> lire{R{s("015"), s("4.828"), s("4.828"), QString()}};
    const QVector<R> bolli{R{s("015"), s("160,46"), s("160,46"), QString()}, R{s("015"), QString(), s("2,00"), QString()}};
    const QVector<R> incassoAParte{R{s("022"), s("0,00"), s("100,00"), s("22,00")}, R{s("005"), s("2,10"), s("2,10"), s("0,11")}};
    const QVector<R> incassoSullaRiga{R{s("022"), s("0,00"), s("100,00"), s("22,00")},
                                      R{s("005"), s("2,10"), s("102,10"), s("5,11")}};
    const std::vector<std::pair<const char *, const char *>> nota{{"", nullptr}};
    const Caso casi[] = {
        {"gifts without tax, transport and collection charges", 7131, "000001", "", false, true,
         {{"10,00", "815"}, {"20,00", "808"}}, "39,59", "4,43", "", regali},
        {"the same, stored before", 7132, "000001", "", false, false, {{"10,00", "815"}, {"20,00", "808"}}, "39,59",
         "4,43", "", regali},
        {"notes, transport, collection and sundry charges", 7133, "000005", "", false, true, nota, "5,00", "3,00",
         "10,00", note},
        {"the same, stored before", 7134, "000005", "", false, false, nota, "5,00", "3,00", "10,00", note},
        {"lire, notes, sundry charges", 7135, "000001", "02", false, true, nota, "", "0", "4828", lire},
        {"the same, stored before", 7136, "000001", "02", false, false, nota, "", "0", "4828", lire},
        {"a gift without tax, sundry charges and stamps", 7137, "000005", "", true, true, {{"10,00", "840"}}, "", "0",
         "160,46", bolli},
        {"the same, stored before", 7138, "000005", "", true, false, {{"10,00", "840"}}, "", "0", "160,46", bolli},
        {"goods, collection charges on a line of their code", 7141, "000001", "", false, true, {{"100,00", "022"}}, "",
         "2,10", "", incassoAParte},
        {"the same, stored before", 7142, "000001", "", false, false, {{"100,00", "022"}}, "", "2,10", "", incassoAParte},
        {"goods, collection charges on the line of their rate", 7143, "000001", "", false, true,
         {{"100,00", "022"}, {"100,00", "005"}}, "", "2,10", "", incassoSullaRiga},
        {"the same, stored before", 7144, "000001", "", false, false, {{"100,00", "022"}, {"100,00", "005"}}, "", "2,10", "",
         incassoSullaRiga},
    };
    QMap<int, Pagina> prime;
    QMap<int, QStringList> comeEmesse;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        frmDocumentiVendita *f = nuova(c.numero, s(c.cliente));
        if (*c.valuta)
            digita(f->txtCodValuta, s(c.valuta), f->txtCodiceCausale);
        if (f->chkAddebitoBolli->isChecked() != c.bolli)
            QTest::mouseClick(f->chkAddebitoBolli, Qt::LeftButton);
        for (const auto &[box, testo] : {std::pair{f->txtSpeseDiTrasporto, c.trasporto},
                                         std::pair{f->txtSpeseDiIncasso, c.incasso}, std::pair{f->txtSpeseVarie, c.varie}})
            if (*testo)
                digita(box->txtValuta(), s(testo), f->txtCodiceCausale);
        righe(f, c.righe);
        const Pagina p = Pagina::Di(stampa(f));
        p.AddUp();
        EXPECT_EQ(p.iva, c.iva);
        ComeStampata(c.numero, p, s(c.cliente));
        EXPECT_EQ(testata(c.numero, "Iva standard totali"), s("022"));
        EXPECT_EQ(testata(c.numero, "Iva art 15 totali"), s("015"));
        EXPECT_EQ(testata(c.numero, "Iva spese incasso totali"), s("005"));
        if (!c.registrata)
            senzaRecord(c.numero);
        prime.insert(c.numero, p);
        comeEmesse.insert(c.numero, archivio(c.numero));
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
        prompter.clear();
    }

    db.Execute(s("UPDATE [Tabella Azienda] SET [Codice Iva Standard] = '010', [Codice Iva Art 15] = '008', "
                 "[Codice Iva Spese Incasso] = ''"));
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const Pagina p = ComeLaPrima(riapri(c.numero, false), prime[c.numero]);
        ComeStampata(c.numero, p, s(c.cliente));
        EXPECT_EQ(archivio(c.numero), comeEmesse[c.numero]) << "reprinted";
        salva(riapri(c.numero, false));
        EXPECT_EQ(archivio(c.numero), comeEmesse[c.numero]) << "saved again without a change";
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
        prompter.clear();
    }

    // Typed after the change: on the new codes, at the standard one's rate.
    frmDocumentiVendita *f = nuova(7139, s("000005"));
    for (const auto &[box, testo] : {std::pair{f->txtSpeseDiTrasporto, "5,00"}, std::pair{f->txtSpeseVarie, "10,00"}})
        digita(box->txtValuta(), s(testo), f->txtCodiceCausale);
    righe(f, nota);
    const Pagina nuove = Pagina::Di(stampa(f));
    nuove.AddUp();
    EXPECT_EQ(nuove.iva, (QVector<R>{R{s("010"), s("8,00"), s("8,00"), s("0,80")}, R{s("008"), s("10,00"), s("10,00"), QString()}}));
    EXPECT_EQ(testata(7139, "Iva standard totali"), s("010"));
    EXPECT_EQ(testata(7139, "Iva art 15 totali"), s("008"));
    prime.insert(7139, nuove);

    // The transfer registers each as its page.
    TrasferitiComeLaPagina(prime);
}

} // namespace paginafattura

namespace paginafattura {

// Documents whose summary alone does not name where their charges stood,
// issued and printed, each also as stored before its rule and codes were
// recorded: a credit note of gifts without tax with transport and
// collection charges ("022 44,02 / 9,68"); an invoice of goods at 022 and
// 010 whose collection charges stood on the 022 line, the company's code for
// them being 038 at 22%; notes whose transport stood on the line a row of
// nothing at 022 brings. The company then changes its standard code to 010
// and its collection charges' code to 005 in "Parametri azienda", and raises
// 022 and 038 to 23% in "Codici Iva". Each, opened again, shows its total
// and reprints its first page; the reprint and a save without a change
// leave it on file as it was; the accounting transfer registers its page.
TEST_F(PaginaFattura, AKeptDocumentKeepsItsPageWhenTheCompanysCodesAndARateChange)
{
    using R = Pagina::RigaIva;
    db.Execute(s("UPDATE [Tabella Azienda] SET [Disabilita fatture stampate] = False, [Codice Iva Spese Incasso] = '038'"));
    struct Caso {
        const char *tipo;
        int numero;
        bool registrata;
        std::vector<std::pair<const char *, const char *>> righe;
        const char *trasporto, *incasso;
        QVector<R> iva;   // its first page's VAT summary
    };
    const QVector<R> regali{R{s("022"), s("44,02"), s("44,02"), s("9,68")}};
    const QVector<R> merci{R{s("022"), s("4,60"), s("104,60"), s("23,01")}, R{s("010"), s("2,50"), s("102,50"), s("10,25")}};
    const QVector<R> nulla{R{s("022"), s("10,00"), s("10,00"), s("2,20")}};
    const Caso casi[] = {
        {"NOTA CREDITO", 7151, true, {{"10,00", "815"}, {"20,00", "808"}}, "39,59", "4,43", regali},
        {"NOTA CREDITO", 7152, false, {{"10,00", "815"}, {"20,00", "808"}}, "39,59", "4,43", regali},
        {"FATTURA", 7153, true, {{"100,00", "022"}, {"100,00", "010"}}, "5,00", "2,10", merci},
        {"FATTURA", 7154, false, {{"100,00", "022"}, {"100,00", "010"}}, "5,00", "2,10", merci},
        {"FATTURA", 7155, false, {{"0,00", "022"}, {"", nullptr}}, "10,00", "0", nulla},
    };
    QMap<int, Pagina> prime;
    QMap<int, QStringList> comeEmessi;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.numero);
        frmDocumentiVendita *f = finestra(s(c.tipo));
        f->AvvisaInesistenza = false;
        chiave(f, {}, QString::number(c.numero));
        digita(f->txtDataDoc, s("31012003"), f->txtCodiceCausale);
        digita(f->txtCodiceCliente, s("000001"), f->txtCodiceCausale);
        digita(f->txtScontoCliente, {}, f->txtCodiceCausale);
        digita(f->txtScontoCliente2, {}, f->txtCodiceCausale);
        if (f->chkAddebitoBolli->isChecked())
            QTest::mouseClick(f->chkAddebitoBolli, Qt::LeftButton);
        digita(f->txtSpeseDiTrasporto->txtValuta(), s(c.trasporto), f->txtCodiceCausale);
        digita(f->txtSpeseDiIncasso->txtValuta(), s(c.incasso), f->txtCodiceCausale);
        righe(f, c.righe);
        const Pagina p = Pagina::Di(stampa(f));
        p.AddUp();
        EXPECT_EQ(p.iva, c.iva);
        if (!c.registrata)
            senzaRecord(c.numero);
        prime.insert(c.numero, p);
        comeEmessi.insert(c.numero, archivio(c.numero));
        prompter.clear();
    }

    parametriAzienda([](frmParAzienda *p) {
        return QVector<std::pair<QLineEdit *, const char *>>{{p->txtCodiceIvaStd, "010"}, {p->txtCodIvaSpeseInc, "005"}};
    });
    ASSERT_EQ(valore(s("SELECT Count(*) FROM [Tabella Azienda] WHERE [Codice Iva Standard] = '010' AND "
                       "[Codice Iva Spese Incasso] = '005'")),
              1);
    db.Execute(s("UPDATE [Codici Iva] SET Aliquota = 23 WHERE [Codice Iva] IN ('022', '038')"));
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.numero);
        frmDocumentiVendita *f = finestra(s(c.tipo));
        chiave(f, {}, QString::number(c.numero));
        ComeLaPrima(f, prime[c.numero]);
        EXPECT_EQ(archivio(c.numero), comeEmessi[c.numero]) << "reprinted";
        f = finestra(s(c.tipo));
        chiave(f, {}, QString::number(c.numero));
        salva(f);
        EXPECT_EQ(archivio(c.numero), comeEmessi[c.numero]) << "saved again without a change";
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
        prompter.clear();
    }

    // The transfer registers each as its page.
    TrasferitiComeLaPagina(prime);
}

// Collection charges of a code of their own (038 at 22%) on an invoice whose
// rows bring five codes, none at 22%: the charges need a sixth VAT line. The
// window tells it and shows no total (not the one of before the charges);
// the print and the save refuse it in the same words, with the focus on the
// collection charges, and store and print nothing. With the 10% row deleted
// the charges have a line: the invoice prints a page that adds up, stored as
// printed.
TEST_F(PaginaFattura, AnInvoiceWhoseChargesNeedASixthVatLineIsNeitherSavedNorPrinted)
{
    db.Execute(s("UPDATE [Tabella Azienda] SET [Codice Iva Spese Incasso] = '038'"));
    const QString cinque = s("Impossibile gestire piu' di 5 codici iva.");
    frmDocumentiVendita *f = nuova(7201, s("000005"));
    digita(f->txtSpeseDiIncasso->txtValuta(), s("4,58"), f->txtCodiceCausale);
    righe(f, {{"100,00", "005"}, {"100,00", "004"}, {"100,00", "041"}, {"100,00", "015"}});
    ASSERT_EQ(f->txtTotaleDocumento->Text(), s("418,59"));
    prompter.clear();
    riga(f, "100,00", "010");
    ASSERT_EQ(f->lstRigheDoc->count(), 5);
    ASSERT_FALSE(prompter.shown.isEmpty());
    EXPECT_EQ(prompter.shown[0].prompt, cinque);
    for (BoxNumerico *b : {f->txtTotaleDocumento, f->txtTotaleDaPagare})
        EXPECT_EQ(b->Text().trimmed(), QString()) << b->objectName().toStdString();

    const auto rifiutata = [&](const char *come, const std::function<void()> &comando) {
        SCOPED_TRACE(come);
        prompter.clear();
        comando();
        ASSERT_FALSE(prompter.shown.isEmpty());
        EXPECT_TRUE(Messaggio(prompter, 0, cinque, forms::vbInformation, f->Caption() + s(" - Calcolo totali documento ")));
        EXPECT_EQ(QApplication::focusWidget(), f->txtSpeseDiIncasso->txtValuta());
        EXPECT_TRUE(stampante.stampe.isEmpty());
        EXPECT_EQ(valore(s("SELECT Count(*) FROM Fatture WHERE Numero = 7201")), 0);
        EXPECT_EQ(valore(s("SELECT Count(*) FROM Scadenziario WHERE [Numero Documento] = 7201")), 0);
    };
    rifiutata("print", [&] {
        QTest::mouseClick(f->cmdStampa, Qt::LeftButton);
        QApplication::processEvents();
    });
    rifiutata("save", [&] { salva(f); });
    rifiutata("the save service", [&] { EXPECT_FALSE(f->Salva_Record()); });

    f->lstRigheDoc->setCurrentRow(4);
    QTest::mouseClick(f->cmdCanc, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(f->lstRigheDoc->count(), 4);
    EXPECT_EQ(f->txtTotaleDocumento->Text(), s("418,59"));
    const Pagina p = Pagina::Di(stampa(f));
    p.AddUp();
    EXPECT_EQ(p.totale, s("418,59"));
    EXPECT_TRUE(std::any_of(p.iva.begin(), p.iva.end(), [](const Pagina::RigaIva &r) { return r.codice == s("038"); }));
    ComeStampata(7201, p, s("000005"));
}

} // namespace paginafattura

namespace paginafattura {

// Invoices issued and printed on a company without a VAT code for the
// collection charges, which are spread over the lines: goods at 022 and 010,
// goods at 022 and 005 (no line of 10%), exempt goods with stamps; each also
// as stored before its rule and codes were recorded. Then two ordinary
// changes together: "Codice Iva spese incasso" set to 010 in "Parametri
// azienda" and the payment edited in "Pagamenti" (one more instalment, a
// 60-day period); then three more (the standard code to 010, the art. 15
// code to 008, and 010 raised to 12%). Each, opened again, shows and
// reprints its first page, a reprint and a save without a change leave it
// on file as it was, and the transfer registers its page (its stamps under
// key 15, as its page prints them).
TEST_F(PaginaFattura, AKeptDocumentKeepsItsPageWhenThePaymentsAndTheCompanysCodesChangeTogether)
{
    using R = Pagina::RigaIva;
    registries::Inizializza();   // "Pagamenti" and "Codici iva" from the main window's menu
    db.Execute(s("UPDATE [Tabella Azienda] SET [Disabilita fatture stampate] = False"));
    ASSERT_EQ(valore(s("SELECT Count(*) FROM [Tabella Azienda] WHERE Trim(Nz([Codice Iva Spese Incasso])) = ''")), 1);
    struct Caso {
        const char *nome;
        int numero;
        bool registrata;
        std::vector<std::pair<const char *, const char *>> righe;
        QVector<R> iva;   // its first page's VAT summary: the collection charges spread
    };
    const R bolli{s("015"), QString(), s("6,00"), QString()};
    const QVector<R> dieci{R{s("022"), s("5,49"), s("918,53"), s("202,08")}, R{s("010"), s("3,51"), s("588,28"), s("58,83")}, bolli};
    const QVector<R> cinque{R{s("005"), s("8,75"), s("35.033,27"), s("1.751,66")},
                            R{s("022"), s("0,25"), s("1.000,25"), s("220,06")}, bolli};
    const QVector<R> esenti{R{s("008"), s("9,00"), s("509,00"), QString()}, R{s("015"), QString(), s("8,00"), QString()}};
    const Caso casi[] = {
        {"goods at 022 and 010", 7161, true, {{"913,04", "022"}, {"584,77", "010"}}, dieci},
        {"the same, stored before", 7162, false, {{"913,04", "022"}, {"584,77", "010"}}, dieci},
        {"goods at 005 and 022", 7163, true, {{"35.024,52", "005"}, {"1.000,00", "022"}}, cinque},
        {"the same, stored before", 7164, false, {{"35.024,52", "005"}, {"1.000,00", "022"}}, cinque},
        {"exempt goods with stamps", 7165, true, {{"500,00", "008"}}, esenti},
        {"the same, stored before", 7166, false, {{"500,00", "008"}}, esenti},
    };
    QMap<int, Pagina> prime;
    QMap<int, QStringList> comeEmessi;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        frmDocumentiVendita *f = nuova(c.numero);
        digita(f->txtCodicePagamento, s("007"), f->txtCodiceCausale);
        righe(f, c.righe);
        const Pagina p = Pagina::Di(stampa(f));
        p.AddUp();
        EXPECT_EQ(p.iva, c.iva);
        EXPECT_EQ(testata(c.numero, "Iva spese incasso totali"), QString()) << "recorded: the company has none";
        if (!c.registrata)
            senzaRecord(c.numero);
        prime.insert(c.numero, p);
        comeEmessi.insert(c.numero, archivio(c.numero));
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
        prompter.clear();
    }

    const auto comeEmessiOvunque = [&] {
        comeEmesse(casi, prime, comeEmessi);
        TrasferitiComeLaPagina(prime);
        // Marked transferred: the mark taken off for the next run.
        db.Execute(s("UPDATE Fatture SET Elaborata = False"));
        for (const Caso &c : casi)
            comeEmessi[c.numero] = archivio(c.numero);
    };

    // The collection charges' code and the payment, through their windows.
    parametriAzienda(
        [](frmParAzienda *p) { return QVector<std::pair<QLineEdit *, const char *>>{{p->txtCodIvaSpeseInc, "010"}}; });
    ASSERT_EQ(valore(s("SELECT Count(*) FROM [Tabella Azienda] WHERE [Codice Iva Spese Incasso] = '010'")), 1);
    kestro().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&kestro()));
    auto *pagamenti = FinestraDaMenu<frmPagamenti>(kestro().Voce(s("mnuPagamenti")));
    ASSERT_TRUE(pagamenti) << prompter.prompts().join(s(" | ")).toStdString();
    digita(pagamenti->txtCodicePagamento, s("007"), nullptr);
    ASSERT_EQ(pagamenti->txtNumeroRate->text(), s("3"));
    digita(pagamenti->txtNumeroRate, s("4"), nullptr);
    digita(pagamenti->txtPeriodicita, s("60"), nullptr);
    QTest::mouseClick(pagamenti->cmdNuovo, Qt::LeftButton);
    QApplication::processEvents();
    pagamenti->Unload();
    QApplication::processEvents();
    ASSERT_EQ(valore(s("SELECT Count(*) FROM Pagamenti WHERE [Codice Pagamento] = '007' AND [Numero Rate] = 4 AND "
                       "[Periodicità] = 60")),
              1)
        << prompter.prompts().join(s(" | ")).toStdString();
    prompter.clear();
    {
        SCOPED_TRACE("collection code and payment");
        comeEmessiOvunque();
    }

    // And the standard and art. 15 codes, and a rate.
    parametriAzienda([](frmParAzienda *p) {
        return QVector<std::pair<QLineEdit *, const char *>>{{p->txtCodiceIvaStd, "010"}, {p->txtCodIvaArt15, "008"}};
    });
    ASSERT_EQ(valore(s("SELECT Count(*) FROM [Tabella Azienda] WHERE [Codice Iva Standard] = '010' AND "
                       "[Codice Iva Art 15] = '008'")),
              1);
    kestro().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&kestro()));
    auto *codici = FinestraDaMenu<frmCodiciIva>(kestro().Voce(s("mnuCodiciIva")));
    ASSERT_TRUE(codici);
    digita(codici->txtCodiceIva, s("010"), nullptr);
    ASSERT_EQ(codici->txtAliquota->text(), s("10,00"));
    digita(codici->txtAliquota, s("12"), nullptr);
    QTest::mouseClick(codici->cmdNuovo, Qt::LeftButton);
    QApplication::processEvents();
    codici->Unload();
    QApplication::processEvents();
    ASSERT_EQ(valore(s("SELECT Aliquota FROM [Codici Iva] WHERE [Codice Iva] = '010'")), 12)
        << prompter.prompts().join(s(" | ")).toStdString();
    prompter.clear();
    {
        SCOPED_TRACE("and the standard and art. 15 codes and a rate");
        comeEmessiOvunque();
    }
}

} // namespace paginafattura

namespace paginafattura {

// Exempt invoices with stamps typed and printed on the demonstration company
// for a customer of VAT code 008 with a declaration of intent (payment 007,
// one row of 500,00): at 008, of "Flag Articolo 8", whose stamps print on a
// "015" line of their own; at 040, of "Flag Fatture Esenti", whose stamps
// print on its line; both print the declaration, as 008 has "Flag Articolo
// 8". Then "Codici iva" gives 008 "Flag Fatture Esenti" (which takes its
// "Flag Articolo 8") and takes it from 040. Each, opened again, shows and
// reprints its first page, declaration included, a reprint and a save
// without a change leave it on file as it was, and the transfer registers
// its page: 008 under key 08 and its stamps under key 15, 040 with its
// stamps. Invoices typed after the change follow the flags: no declaration;
// 008 takes the stamps on its line; 040, exempt no longer, has no exempt
// invoice's stamp and its others on a line of their own.
TEST_F(PaginaFattura, AKeptInvoiceKeepsWhereItsStampsStoodWhenTheExemptionFlagsChange)
{
    clienteEsente();
    const auto casi = casiEsenti();
    QMap<int, Pagina> prime;
    QMap<int, QStringList> comeEmessi;
    for (const CasoEsente &c : casi) {
        SCOPED_TRACE(c.numero);
        prime.insert(c.numero, emettiEsente(c.numero, c.iva, c.prima, kDichiarazione));
        EXPECT_EQ(testata(c.numero, "Esenzioni iva totali"), s(c.registrate));
        comeEmessi.insert(c.numero, archivio(c.numero));
    }

    scambiaFattureEsenti();
    comeEmesse(casi, prime, comeEmessi);
    for (const CasoEsente &c : casi) {
        SCOPED_TRACE(c.numero + 10);
        prime.insert(c.numero + 10, emettiEsente(c.numero + 10, c.iva, c.dopo, ""));
    }
    TrasferitiComeLaPagina(prime);
}

// The declaration of intent a reprint cites. Two invoices of 15/04/2025
// (payment 007, one row of 500,00 at 008) for the customer of VAT code 008
// whose declaration is n. 12 of 10/01/2025, typed and printed: each page
// cites it, and each records it. Then the registry renews it: n. 3 of
// 10/01/2026. The first, opened again, shows and reprints its first page,
// the declaration included, by the batch and by the print button; a reprint
// and a save without a change leave it on file as it was. Stored before the
// declaration was recorded (with the flags recorded, or neither), it cites
// the registry's, as before. The second, given 10,00 of transport and
// saved, records the registry's of that save and cites it, and keeps
// citing it after the registry renews it again.
TEST_F(PaginaFattura, AReprintCitesTheDeclarationOfIntentTheInvoiceWasPrintedWith)
{
    clienteEsente();
    const auto dichiara = [&](long numero, const QDate &data) {
        db.Execute(s("UPDATE [Anagrafica Clienti] SET [Numero Esenzione] = ?, [Data Esenzione] = ? "
                     "WHERE [Codice Cliente] = '000001'"),
                   0, {qint64(numero), data});
    };
    const QString prima = s("Dich. d'intento n. 12 del 10/01/2025"), rinnovata = s("Dich. d'intento n. 3 del 10/01/2026");
    dichiara(12, QDate(2025, 1, 10));
    QMap<int, Pagina> prime;
    QMap<int, QStringList> comeEmessi;
    for (const int numero : {7180, 7181}) {
        SCOPED_TRACE(numero);
        frmDocumentiVendita *f = nuova(numero, s("000001"), s("15042025"));
        digita(f->txtCodicePagamento, s("007"), f->txtCodiceCausale);
        riga(f, "500,00", "008");
        const Pagina p = Pagina::Di(stampa(f));
        p.AddUp();
        EXPECT_EQ(p.dichiarazione, prima);
        EXPECT_EQ(testata(numero, "Dichiarazione intento totali"), s("0000012025011012"));
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
        prompter.clear();
        prime.insert(numero, p);
        comeEmessi.insert(numero, archivio(numero));
    }

    dichiara(3, QDate(2026, 1, 10));
    comeEmesse(std::vector<CasoEsente>{{7180, "008", {}, {}, ""}}, prime, comeEmessi);
    EXPECT_EQ(Pagina::Di(stampa(riapri(7180, false))).dichiarazione, prima) << "by the print button";
    EXPECT_EQ(archivio(7180), comeEmessi[7180]) << "reprinted by the print button";
    prompter.clear();

    db.Execute(s("UPDATE Fatture SET [Dichiarazione intento totali] = Null WHERE Numero = 7180"));
    EXPECT_EQ(Pagina::Di(ristampa(riapri(7180, false))).dichiarazione, rinnovata) << "stored before it was recorded";
    senzaRecord(7180);
    EXPECT_EQ(Pagina::Di(ristampa(riapri(7180, false))).dichiarazione, rinnovata) << "and before the flags were";

    frmDocumentiVendita *f = riapri(7181, false);
    digita(f->txtSpeseDiTrasporto->txtValuta(), s("10,00"), f->txtSpeseAccessorie->txtValuta());
    salva(f);
    EXPECT_EQ(testata(7181, "Dichiarazione intento totali"), s("000001202601103"));
    EXPECT_EQ(Pagina::Di(ristampa(riapri(7181, false))).dichiarazione, rinnovata) << "changed";
    dichiara(5, QDate(2026, 3, 2));
    EXPECT_EQ(Pagina::Di(ristampa(riapri(7181, false))).dichiarazione, rinnovata) << "changed, renewed again";
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
}

// A company file of the previous version, whose header tables have no
// record of the exemption flags, holding the exempt invoices with stamps
// above, typed and printed there: at 008 the stamps on a "015" line of their
// own, at 040 on its line. This version opens it and realigns it as it
// realigns such a file, and each invoice records the flags it printed by.
// Then "Codici iva" gives 008 "Flag Fatture Esenti" and takes it from 040:
// each, opened again, shows and reprints its first page, a reprint and a
// save without a change leave it on file as it was, and the transfer
// registers its page (008 "08 509,00" and "15 8,00").
TEST_F(PaginaFattura, AnInvoiceOfThePreviousVersionKeepsWhereItsStampsStoodAfterTheRealignment)
{
    clienteEsente();
    for (const QString &tabella : tabelleTestate())
        db.TableDefs()[tabella].Fields().Delete(s("Esenzioni iva totali"));
    const auto casi = casiEsenti();
    QMap<int, Pagina> prime;
    for (const CasoEsente &c : casi) {
        SCOPED_TRACE(c.numero);
        prime.insert(c.numero, emettiEsente(c.numero, c.iva, c.prima, kDichiarazione));
    }

    riallinea();
    QMap<int, QStringList> comeEmessi;
    for (const CasoEsente &c : casi) {
        EXPECT_EQ(testata(c.numero, "Esenzioni iva totali"), s(c.registrate)) << c.numero;
        comeEmessi.insert(c.numero, archivio(c.numero));
    }
    scambiaFattureEsenti();
    comeEmesse(casi, prime, comeEmessi);
    TrasferitiComeLaPagina(prime);
}

// A company file of the previous version, whose header tables have no
// record of the declaration of intent (and, of the version before, none of
// the exemption flags either), holding two invoices at 008 for the customer
// of VAT code 008, typed and printed there: one of 05/01/2025, when the
// registry held n. 40 of 10/01/2024; one of 15/04/2025, after the registry
// renewed it to n. 12 of 10/01/2025. This version realigns it: the second
// records the registry's declaration, the one it cited; the first, older
// than that declaration, records none. Then the registry renews the
// declaration (n. 3 of 10/01/2026): the second reprints its page, a reprint
// and a save without a change leave it on file as it was; the first cites
// the registry's, as it did before the realignment.
TEST_F(PaginaFattura, AnInvoiceOfThePreviousVersionCitesItsDeclarationAfterTheRealignment)
{
    clienteEsente();
    const auto dichiara = [&](long numero, const QDate &data) {
        db.Execute(s("UPDATE [Anagrafica Clienti] SET [Numero Esenzione] = ?, [Data Esenzione] = ? "
                     "WHERE [Codice Cliente] = '000001'"),
                   0, {qint64(numero), data});
    };
    const struct {
        const char *nome;
        int numero;
        std::vector<const char *> campi;   // the fields the previous version lacks
    } versioni[] = {
        {"the previous version", 7190, {"Dichiarazione intento totali"}},
        {"the version before", 7192, {"Esenzioni iva totali", "Dichiarazione intento totali"}},
    };
    for (const auto &v : versioni) {
        SCOPED_TRACE(v.nome);
        for (const QString &tabella : tabelleTestate())
            for (const char *campo : v.campi)
                db.TableDefs()[tabella].Fields().Delete(s(campo));
        const int vecchia = v.numero, nuova = v.numero + 1;
        QMap<int, Pagina> prime;
        const struct {
            int numero;
            const char *data;
            long dichiarazione;
            QDate del;
        } emesse[] = {{vecchia, "05012025", 40, QDate(2024, 1, 10)}, {nuova, "15042025", 12, QDate(2025, 1, 10)}};
        for (const auto &e : emesse) {
            dichiara(e.dichiarazione, e.del);
            frmDocumentiVendita *f = this->nuova(e.numero, s("000001"), s(e.data));
            digita(f->txtCodicePagamento, s("007"), f->txtCodiceCausale);
            riga(f, "500,00", "008");
            prime.insert(e.numero, Pagina::Di(stampa(f)));
            EXPECT_EQ(prime[e.numero].dichiarazione, s("Dich. d'intento n. %1 del %2")
                                                         .arg(e.dichiarazione)
                                                         .arg(e.del.toString(s("dd/MM/yyyy"))));
        }

        riallinea();
        EXPECT_EQ(testata(nuova, "Dichiarazione intento totali"), s("0000012025011012"));
        EXPECT_EQ(testata(vecchia, "Dichiarazione intento totali"), s("Null"));
        const QMap<int, QStringList> comeEmessi{{nuova, archivio(nuova)}};
        dichiara(3, QDate(2026, 1, 10));
        comeEmesse(std::vector<CasoEsente>{{nuova, "008", {}, {}, ""}}, prime, comeEmessi);
        EXPECT_EQ(Pagina::Di(ristampa(riapri(vecchia, false))).dichiarazione, s("Dich. d'intento n. 3 del 10/01/2026"));
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
        prompter.clear();
    }
}

// The realignment that gives a header table the record of the declaration
// of intent fills it, after the record of the flags, where the document
// cites a declaration by its flags (its customer's VAT code of "Flag
// Articolo 8", recorded or, without a record, as "Codici Iva" holds it)
// and the registry holds one that may be it: dated, and not after the
// document. A document of a customer's code of no such flag, of a
// customer the registry lacks, whose customer's declaration has no date,
// or is dated after it, without a date of its own, or whose flags record
// another customer's VAT code than its own, stays without one. A table
// that had the field keeps its records, and every table does at a second
// realignment, after the registry renewed the declaration.
TEST_F(PaginaFattura, TheRealignmentRecordsTheDeclarationWhereItMayBeTheOneCited)
{
    FunzioniComuni::TabellaIvaDocumento t;
    t(1, 1) = 8;
    t(1, 3) = 500;
    const QString tabellaIva = FunzioniComuni::TestoTabellaIva(t);
    db.Execute(s("UPDATE [Anagrafica Clienti] SET [Numero Esenzione] = 12, [Data Esenzione] = ? WHERE [Codice Cliente] = '000001'"),
               0, {QDate(2025, 1, 10)});
    db.Execute(s("UPDATE [Anagrafica Clienti] SET [Numero Esenzione] = 7, [Data Esenzione] = Null WHERE [Codice Cliente] = '000002'"));
    const vb::Variant nulla = vb::Variant::null();
    const QDate aprile(2025, 4, 15);
    const struct {
        const char *nome, *tabella;
        int numero;
        const char *cliente, *ivaCliente;
        vb::Variant data, esenzioni;   // as stored (the flags where the table has them)
        const char *dopo;              // the declaration after the realignment
    } casi[] = {
        {"art. 8, flags filled first", "Fatture", 1, "000001", "008", aprile, nulla, "0000012025011012"},
        {"its declaration's own day", "Fatture", 2, "000001", "008", QDate(2025, 1, 10), nulla, "0000012025011012"},
        {"older than the declaration", "Fatture", 3, "000001", "008", QDate(2024, 4, 15), nulla, "Null"},
        {"a code of no art. 8", "Fatture", 4, "000001", "022", aprile, nulla, "Null"},
        {"a customer the registry lacks", "Fatture", 5, "999999", "008", aprile, nulla, "Null"},
        {"a declaration without a date", "Fatture", 6, "000002", "008", aprile, nulla, "Null"},
        {"no date of its own", "Fatture", 7, "000001", "008", nulla, nulla, "Null"},
        {"art. 8 recorded", "Ordini a Fornitori", 1, "000001", "008", aprile, s("0100000000000000081"),
         "0000012025011012"},
        {"art. 8 recorded for another code", "Ordini a Fornitori", 2, "000001", "008", aprile,
         s("0100000000000000401"), "Null"},
        {"no flags recorded", "Ordini a Fornitori", 3, "000001", "008", aprile, nulla, "Null"},
        {"a table that has the field", "Documenti di trasporto", 1, "000001", "008", aprile,
         s("0100000000000000081"), "Null"},
    };
    db.TableDefs()[s("Fatture")].Fields().Delete(s("Esenzioni iva totali"));
    for (const char *tabella : {"Fatture", "Ordini a Fornitori"})
        db.TableDefs()[s(tabella)].Fields().Delete(s("Dichiarazione intento totali"));
    for (const auto &c : casi) {
        const bool flag = s(c.tabella) != s("Fatture");
        db.Execute(s("INSERT INTO [%1] (Numero, Serie, Data, [Codice Cliente], TabellaIva, [Codice Iva Cliente]%2) "
                     "VALUES (?, '', ?, ?, ?, ?%3)")
                       .arg(s(c.tabella), flag ? s(", [Esenzioni iva totali]") : QString(), flag ? s(", ?") : QString()),
                   dao::dbFailOnError,
                   flag ? QVector<vb::Variant>{c.numero, c.data, s(c.cliente), tabellaIva, s(c.ivaCliente), c.esenzioni}
                        : QVector<vb::Variant>{c.numero, c.data, s(c.cliente), tabellaIva, s(c.ivaCliente)});
    }
    const auto registrate = [&] {
        QStringList r;
        for (const auto &c : casi) {
            dao::Recordset rs = db.OpenRecordset(s("SELECT [Dichiarazione intento totali] FROM [%1] WHERE Numero = %2")
                                                     .arg(s(c.tabella))
                                                     .arg(c.numero));
            const vb::Variant v = rs.Fields(0).Value();
            r << s(c.nome) + s(": ") + (v.isNull() ? s("Null") : v.toString());
        }
        return r;
    };
    const auto compilati = [&] {
        return FunzioniComuni::LeggiRighe(company.dir.file(s("CONVGEST.TXT"))).filter(s("compilato"));
    };
    QStringList attese;
    for (const auto &c : casi)
        attese << s(c.nome) + s(": ") + s(c.dopo);

    riallinea();
    EXPECT_EQ(registrate(), attese);
    EXPECT_EQ(compilati(),
              (QStringList{s("Tabella Fatture - compilato il campo Esenzioni iva totali in 7 record"),
                           s("Tabella Fatture - compilato il campo Dichiarazione intento totali in 2 record"),
                           s("Tabella Ordini a Fornitori - compilato il campo Dichiarazione intento totali in 1 record")}));
    db.Execute(s("UPDATE [Anagrafica Clienti] SET [Numero Esenzione] = 3, [Data Esenzione] = ? WHERE [Codice Cliente] = '000001'"),
               0, {QDate(2026, 1, 10)});
    riallinea();
    EXPECT_EQ(registrate(), attese) << "realigned again";
    EXPECT_EQ(compilati(), QStringList());
}

// The realignment fills the record only in the header tables it gives the
// field to, and there only for documents with a VAT summary: by the flags
// "Codici Iva" holds as it runs, as a save writes it (a line at 008 of
// "Flag Articolo 8" with a customer of 008, a line at 040 of "Flag Fatture
// Esenti" without a customer's code); a document whose "TabellaIva" is
// Null or empty stays without one. Tables that had the field keep their
// records, a Null one too, and so does every table at a second
// realignment, after "Codici Iva" changed the flags.
TEST_F(PaginaFattura, TheRealignmentFillsTheRecordOnlyWhereItAddsTheField)
{
    const auto tabellaIva = [](long codice, double aliquota) {
        FunzioniComuni::TabellaIvaDocumento t;
        t(1, 1) = double(codice);
        t(1, 3) = 500;
        t(1, 4) = aliquota;
        t(2, 1) = 22;
        t(2, 3) = 100;
        t(2, 4) = 22;
        return FunzioniComuni::TestoTabellaIva(t);
    };
    const vb::Variant nulla = vb::Variant::null();
    const struct {
        const char *tabella;
        int numero;
        vb::Variant tabellaIva, ivaCliente, registrate;   // as stored
        const char *dopo;                                   // after the realignment
    } casi[] = {
        {"Fatture", 1, tabellaIva(8, 0), s("008"), nulla, "0100000000000000081"},
        {"Fatture", 2, tabellaIva(40, 0), nulla, nulla, "100000000000000   0"},
        {"Fatture", 3, nulla, s("008"), nulla, "Null"},
        {"Fatture", 4, QStringLiteral(""), s("008"), nulla, "Null"},
        {"Ordini a Fornitori", 1, tabellaIva(8, 0), s("040"), nulla, "0100000000000000400"},
        {"Documenti di trasporto", 1, tabellaIva(8, 0), s("008"), s("0010000000000000080"), "0010000000000000080"},
        {"Documenti di trasporto", 2, tabellaIva(8, 0), s("008"), nulla, "Null"},
    };
    for (const char *tabella : {"Fatture", "Ordini a Fornitori"})
        db.TableDefs()[s(tabella)].Fields().Delete(s("Esenzioni iva totali"));
    for (const auto &c : casi) {
        const bool conRecord = !c.registrate.isNull() || s(c.tabella) == s("Documenti di trasporto");
        db.Execute(s("INSERT INTO [%1] (Numero, Serie, TabellaIva, [Codice Iva Cliente]%2) VALUES (?, '', ?, ?%3)")
                       .arg(s(c.tabella), conRecord ? s(", [Esenzioni iva totali]") : QString(), conRecord ? s(", ?") : QString()),
                   dao::dbFailOnError,
                   conRecord ? QVector<vb::Variant>{c.numero, c.tabellaIva, c.ivaCliente, c.registrate}
                             : QVector<vb::Variant>{c.numero, c.tabellaIva, c.ivaCliente});
    }
    const auto registrate = [&] {
        QStringList r;
        for (const auto &c : casi) {
            dao::Recordset rs = db.OpenRecordset(
                s("SELECT [Esenzioni iva totali] FROM [%1] WHERE Numero = %2").arg(s(c.tabella)).arg(c.numero));
            const vb::Variant v = rs.Fields(0).Value();
            r << s(c.tabella) + s(" ") + QString::number(c.numero) + s(": ") + (v.isNull() ? s("Null") : v.toString());
        }
        return r;
    };
    const auto compilati = [&] {
        return FunzioniComuni::LeggiRighe(company.dir.file(s("CONVGEST.TXT"))).filter(s("compilato"));
    };
    QStringList attese;
    for (const auto &c : casi)
        attese << s(c.tabella) + s(" ") + QString::number(c.numero) + s(": ") + s(c.dopo);

    riallinea();
    EXPECT_EQ(registrate(), attese);
    EXPECT_EQ(compilati(), (QStringList{s("Tabella Fatture - compilato il campo Esenzioni iva totali in 2 record"),
                                        s("Tabella Ordini a Fornitori - compilato il campo Esenzioni iva totali in 1 record")}));
    db.Execute(s("UPDATE [Codici Iva] SET [Flag Articolo 8] = 0, [Flag Fatture Esenti] = 1 WHERE [Codice Iva] = '008'"));
    db.Execute(s("UPDATE [Codici Iva] SET [Flag Fatture Esenti] = 0 WHERE [Codice Iva] = '040'"));
    riallinea();
    EXPECT_EQ(registrate(), attese) << "realigned again";
    EXPECT_EQ(compilati(), QStringList());
}

} // namespace paginafattura
