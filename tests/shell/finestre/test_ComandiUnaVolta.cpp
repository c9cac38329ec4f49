// Every command that writes in one press (a run, a load, an emission, a
// transfer, a closing), driven on the demonstration company as the clerk
// drives it, pressed once and pressed twice in quick succession: the second
// press (its key again, or a second click) reaches the window while the first
// one's question or completion message is shown, as a message box's loop
// delivers it. Pressed twice, each command leaves the company's tables, the
// files it writes, the prints and the messages exactly as one press leaves
// them, and one press changes something (the case does run the command).
#include "BoxNumerico.h"
#include "FinestreDemo.h"
#include "Documenti.h"
#include "ElaborazioneListini.h"
#include "FunzioniComuniArchivi.h"
#include "LetturaRecord.h"
#include "Maturities.h"
#include "Printing.h"
#include "FunzioniComuniMagazzino.h"
#include "FunzioniComuniServizi.h"
#include "sistema.h"
#include <QComboBox>
#include "frmAzzeraListini.h"
#include "frmCaricoProduzione.h"
#include "frmDocumentiVendita.h"
#include "frmChiusuraMagazzino.h"
#include "frmDatiEtichette.h"
#include "frmDistintaEffetti.h"
#include "frmDistinteBasi.h"
#include "frmGestioneScadenze.h"
#include "frmSchedeArticoli.h"
#include "frmSelezioneEffetti.h"
#include "frmElaborazioneFatture.h"
#include "frmEmissioneEffetti.h"
#include "frmFabbisogno.h"
#include "frmFatturaDifferita.h"
#include "frmInventario.h"
#include "frmFattureContratti.h"
#include "frmGenerazioneListini.h"
#include "frmMovimentiMagazzino.h"
#include "frmNazioni.h"
#include "frmPagamenti.h"
#include "frmRIBA.h"
#include "frmSql.h"
#include "frmVariazioneListini.h"
#include "support/PressioniNelTempo.h"
#include "support/RigheDocumento.h"
#include "support/PrompterConAzione.h"
#include "support/StampanteRegistrata.h"
#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <deque>

namespace comandi_una_volta {

using namespace Qt::Literals::StringLiterals;

enum class Pressione { Una, DueTasti, DueClic };

// The tables of the company, every column but the record stamps (the handle
// of the window that wrote, a number of the run), as one fingerprint per
// table; the files of the program folder that are no database and no work
// file of the process; the pages printed; the messages shown.
QStringList impronta(const QString &cartella, const StampanteRegistrata &stampante, const forms::ScriptedPrompter &p)
{
    QStringList r;
    // The fixture's own folder, which messages and stored paths name, as one word.
    const auto senzaCartella = [&cartella](QString t) { return t.replace(cartella, u"<cartella>"_s); };
    dao::Database db = FunzioniComuni::Contesto().DbAzienda;
    dao::TableDefs tabelle = db.TableDefs();
    tabelle.Refresh();
    for (int i = 0; i < tabelle.Count(); ++i) {
        const dao::TableDef t = tabelle[i];
        if (t.Attributes() & 0x80000002 || t.Name().startsWith(u"MSys"_s))
            continue;
        QStringList righe;
        dao::Recordset rs = db.OpenRecordset(u"SELECT * FROM ["_s + t.Name() + u"]"_s, dao::dbOpenSnapshot);
        const dao::Fields campi = rs.Fields();
        for (; !rs.Eof(); rs.MoveNext()) {
            QString riga;
            for (int c = 0; c < campi.Count(); ++c) {
                const QString nome = rs.FieldName(c);
                if (nome.compare(u"hwnd"_s, Qt::CaseInsensitive) == 0 || nome.compare(u"ClientName"_s, Qt::CaseInsensitive) == 0)
                    continue;
                riga += rs(nome).Value().toString() + u'\u0001';
            }
            righe << senzaCartella(riga);
        }
        rs.Close();
        righe.sort();
        r << t.Name() + u": "_s + QString::number(righe.size()) + u" "_s
                 + QString::fromLatin1(QCryptographicHash::hash(righe.join(u'\n').toUtf8(), QCryptographicHash::Md5).toHex());
    }
    QDirIterator it(cartella, QDir::Files, QDirIterator::Subdirectories);
    QStringList file;
    while (it.hasNext()) {
        const QString f = it.next();
        // The user's cache holds the private copies and work folders, named for the process.
        // KestroNova.ini names the fixture's own folders.
        const QString relativo = QDir(cartella).relativeFilePath(f);
        if (relativo.startsWith(u"cache/"_s) || relativo == u"KestroNova.ini"_s || f.endsWith(u".mdb"_s, Qt::CaseInsensitive) || f.endsWith(u".ldb"_s, Qt::CaseInsensitive)
            || f.endsWith(u".laccdb"_s, Qt::CaseInsensitive))
            continue;
        QFile x(f);
        x.open(QIODevice::ReadOnly);
        file << relativo + u" "_s
                    + QString::fromLatin1(QCryptographicHash::hash(x.readAll(), QCryptographicHash::Md5).toHex());
    }
    file.sort();
    r << file;
    for (const printer::Document &d : stampante.stampe)
        r << u"stampa di "_s + QString::number(d.pageCount()) + u" pagine"_s;
    for (const forms::ScriptedPrompter::Shown &s : p.shown)
        r << u"messaggio: "_s + s.title + u" | "_s + senzaCartella(s.prompt);
    return r;
}

class Banco : public FinestreDemo {
public:
    explicit Banco(Pressione modo) : modo_(modo)
    {
        // The files a run opens with the desktop's program are only noted.
        sistema::ImpostaApertura([](const QUrl &) { return true; });
        printing::Inizializza();
        documents::Inizializza();
        maturities::Inizializza();
        FunzioniComuni::NomiArchiviTemporanei();
        principale->AggiornaVoci();
        domande.allaDomanda = [this] { ancora(); };
        qApp->installEventFilter(&dialoghi_);
        dialoghi_.banco = this;
    }
    ~Banco() override
    {
        sistema::ImpostaApertura({});
        qApp->removeEventFilter(&dialoghi_);
        forms::AnnullaQuandoModale();
    }
    void TestBody() override {}

    // Presses `pulsante` as the case asks: with `tasto` (its access key, or
    // Enter) sent to the control of its window that has the focus, or with a
    // click; twice, the second while the first press's next question, message
    // or dialog is shown.
    void premi(QAbstractButton *pulsante, QKeyCombination tasto)
    {
        QPointer<QAbstractButton> b = pulsante;
        const auto conTasto = [b, tasto] {
            if (!b)
                return;
            if (tasto.key() == Qt::Key_Space) {   // a button without a key of its own: the space bar on it
                b->setFocus();
                QTest::keyClick(b, Qt::Key_Space);
                return;
            }
            QWidget *finestra = forms::finestraDi(b);
            QWidget *fuoco = QApplication::focusWidget();
            if (!fuoco || !(fuoco == finestra || finestra->isAncestorOf(fuoco)))
                fuoco = finestra->focusWidget();
            QTest::keyClick(fuoco ? fuoco : b.data(), tasto.key(), tasto.keyboardModifiers());
        };
        const auto conClic = [b] {
            if (b)
                QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        };
        switch (modo_) {
        case Pressione::Una:
            conTasto();
            break;
        case Pressione::DueTasti:
            seconda_ = conTasto;
            conTasto();
            break;
        case Pressione::DueClic:
            seconda_ = conClic;
            conClic();
            break;
        }
        EXPECT_FALSE(seconda_) << "the second press came while the first one was running";
        seconda_ = nullptr;
        QApplication::processEvents();
    }
    // The second press, at the first question, message or dialog after the first.
    void ancora()
    {
        if (seconda_)
            std::exchange(seconda_, nullptr)();
    }

    // The modal windows of that name, the second press given first (a
    // second run's own window answered the same way, so that it ends too).
    void modale(const QString &nome, std::function<void(forms::Form *)> azione)
    {
        for (int volte = 0; volte < 3; ++volte)
            forms::QuandoModale(nome, [this, azione](forms::Form *f) {
                ancora();
                azione(f);
            });
    }
    // The next dialog of the toolkit (a print destination), the second press given first.
    void dialogo(std::function<void(QDialog *)> azione) { dialoghi_.azioni.push_back(std::move(azione)); }
    // Every print destination dialog answered with the printer.
    void allaStampante() { dialoghi_.stampante = true; }

    // The window a menu item opens.
    template <class F> F *daMenu(const QString &voce)
    {
        principale->Voce(voce)->trigger();
        QApplication::processEvents();
        return dynamic_cast<F *>(QApplication::focusWidget() ? forms::finestraDi(QApplication::focusWidget()) : nullptr);
    }

    // Every window closed as it is, nothing saved.
    void chiudiTutte()
    {
        for (forms::Form *f : forms::Forms()) {
            if (auto *r = dynamic_cast<forms::Registrabile *>(f))
                r->setModificato(false);
            f->Unload();
        }
        QApplication::processEvents();
    }

    QStringList impronta() const { return comandi_una_volta::impronta(company.dir.path(), stampante, domande); }
    QString cartella(const QString &nome) const { return company.dir.file(nome); }

    PrompterConAzione domande;
    StampanteRegistrata stampante;

private:
    // The toolkit's dialogs as they show, each given the next action (none
    // left: it is cancelled).
    struct Dialoghi : QObject {
        Banco *banco = nullptr;
        std::deque<std::function<void(QDialog *)>> azioni;
        bool stampante = false;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            auto *d = qobject_cast<QDialog *>(o);
            if (!d || e->type() != QEvent::Show || !d->isModal())
                return false;
            std::function<void(QDialog *)> azione;
            if (stampante && d->findChild<QRadioButton *>(u"optTipoStampa(0)"_s)) {
                azione = [](QDialog *w) {
                    w->findChild<QRadioButton *>(u"optTipoStampa(0)"_s)->click();
                    QTest::mouseClick(w->findChild<QPushButton *>(u"cmdOk"_s), Qt::LeftButton);
                };
            } else if (!azioni.empty()) {
                azione = std::move(azioni.front());
                azioni.pop_front();
            }
            QPointer<QDialog> w = d;
            QTimer::singleShot(0, d, [this, w, azione] {
                banco->ancora();
                if (w && azione)
                    azione(w);
                else if (w)
                    w->reject();
            });
            return false;
        }
    } dialoghi_;
    Pressione modo_;
    std::function<void()> seconda_;
};

struct Comando {
    const char *nome;
    std::function<void(Banco &)> esegui;   // opens the window, fills it and presses the command (Banco::premi)
};

// ---------------------------------------------------------------- the commands

// A modal window active, as the window system makes it when it shows.
void attiva(forms::Form *d)
{
    d->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(d));
}

void caricoProduzione(Banco &b)
{
    auto *f = b.daMenu<bom::frmCaricoProduzione>(u"mnuCaricoProduzione"_s);
    ASSERT_TRUE(f);
    digita(f->txtCodiceArticolo, u"QE-MONO-01"_s);
    tab();
    f->txtQuantità->setText(u"1"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
    ASSERT_EQ(f->lstRighi->count(), 1);
    b.premi(f->cmdOk, Qt::AltModifier | Qt::Key_O);
}

void fabbisogno(Banco &b)
{
    auto *f = b.daMenu<bom::frmFabbisogno>(u"mnuFabbisogno"_s);
    ASSERT_TRUE(f);
    digita(f->txtCodiceArticolo, u"QE-MONO-01"_s);
    tab();
    f->txtQuantità->setText(u"2"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
    ASSERT_EQ(f->lstRighi->count(), 1);
    b.allaStampante();
    b.premi(f->cmdOk, Qt::AltModifier | Qt::Key_O);
}

// A price-list run opened from its menu item, filled by `prepara`, pressed
// with Enter (its OK is the window's default button).
template <class F> std::function<void(Banco &)> listino(const char *voce, const char *nome, std::function<void(F *)> prepara)
{
    return [=](Banco &b) {
        forms::QuandoModale(QString::fromLatin1(nome), [&b, prepara](forms::Form *d) {
            auto *f = static_cast<F *>(d);
            attiva(d);
            prepara(f);
            b.premi(f->cmdOk, QKeyCombination(Qt::Key_Return));
            if (f->isLoaded())
                f->Unload();
        });
        b.principale->Voce(QString::fromLatin1(voce))->trigger();
        QApplication::processEvents();
    };
}

// Transport documents of two customers and a commitment, saved as the
// window saves them, each with rows of 213,75 and 60,00.
void documenti()
{
    const QStringList righe = {RigaArticolo(u"VT0435TC"_s, 1, 213.75).Linea(), RigaArticolo(u"VT0550TC"_s, 2, 30).Linea()};
    const struct {
        const char *tipo, *causale, *controparte;
        int numero;
    } elenco[] = {{"DDT", "003", "000001", 1}, {"DDT", "003", "000002", 2}, {"IMPEGNO", "006", "000001", 1}};
    for (const auto &d : elenco) {
        auto *f = static_cast<frmDocumentiVendita *>(forms::CreaFinestra(u"frmDocumentiVendita"_s));
        f->setProperty("DocVe", QLatin1String(d.tipo));
        f->Show();
        QApplication::processEvents();
        f->txtSerie->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        f->txtSerie->selectAll();
        QTest::keyClick(f->txtSerie, Qt::Key_Delete);
        QTest::keyClick(f->txtSerie, Qt::Key_Tab);
        QApplication::processEvents();
        f->txtNumeroDoc->selectAll();
        QTest::keyClicks(f->txtNumeroDoc, QString::number(d.numero));
        QTest::keyClick(f->txtNumeroDoc, Qt::Key_Tab);
        QApplication::processEvents();
        f->txtDataDoc->setText(u"10/01/2025"_s);
        f->txtCodiceCausale->setText(QLatin1String(d.causale));
        f->RefreshCampiCollegatiAllaCausale();
        f->txtCodiceCliente->setText(QLatin1String(d.controparte));
        f->txtRagioneSociale->setText(u"Elettroforniture Lombarde S.p.A."_s);
        f->txtCodicePagamento->setText(u"007"_s);
        f->txtCodCausale->setText(u"01"_s);
        f->txtCodMezzo->setText(u"01"_s);
        if (f->txtDataDDT->isVisible())
            f->txtDataDDT->setText(u"28/02/2025"_s);
        f->setRigheDocumento(righe);
        f->Calcola_Tabella_Iva();
        f->Calcola_Totali_Doc();
        EXPECT_TRUE(f->Verifica_campi_obbligatori() && f->Salva_Record()) << d.tipo << ' ' << d.numero;
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
    }
}

// The deferred invoicing of the transport documents: its dialog's OK pressed
// by `premi` (by the case's presses, or once by a click).
void differite(Banco &b, const std::function<void(QAbstractButton *)> &premi)
{
    documenti();
    forms::QuandoModale(u"frmFatturaDifferita"_s, [premi](forms::Form *d) {
        auto *f = static_cast<frmFatturaDifferita *>(d);
        attiva(d);
        f->txtDaDataDDT->setText(u"01/01/2025"_s);
        f->optDefinitiva->setChecked(true);
        f->txtDaNumDDT->setFocus();
        premi(f->cmdOk);
        if (f->isLoaded())
            f->Unload();
    });
    b.principale->Voce(u"mnuFatturaDiff"_s)->trigger();
    QApplication::processEvents();
    QApplication::processEvents();
    b.chiudiTutte();
}

void fattureDifferite(Banco &b)
{
    differite(b, [&b](QAbstractButton *ok) { b.premi(ok, QKeyCombination(Qt::Key_Return)); });
}

// The invoices of a deferred run transferred to the accounting files.
void trasferimento(Banco &b)
{
    differite(b, [](QAbstractButton *ok) { QTest::mouseClick(ok, Qt::LeftButton); });
    FunzioniComuni::ScriviRiferimento(u"File prima nota generato"_s, b.cartella(u"PN.TXT"_s));
    FunzioniComuni::ScriviRiferimento(u"File clienti generato"_s, b.cartella(u"CLI.TXT"_s));
    b.domande.clear();
    forms::QuandoModale(u"frmElaborazioneFatture"_s, [&b](forms::Form *d) {
        auto *f = static_cast<frmElaborazioneFatture *>(d);
        attiva(d);
        f->txtDaData->setText(u"01/01/2000"_s);
        f->txtAData->setText(u"31/12/2099"_s);
        f->txtDaData->setFocus();
        b.premi(f->cmdOk, QKeyCombination(Qt::Key_Return));
        if (f->isLoaded())
            f->Unload();
    });
    b.principale->Voce(u"mnuElaborazioneFatture"_s)->trigger();
    QApplication::processEvents();
}

void inventario(Banco &b)
{
    forms::QuandoModale(u"frmInventario"_s, [&b](forms::Form *d) {
        auto *f = static_cast<frmInventario *>(d);
        attiva(d);
        f->txtDataInventario->setText(u"31/12/2025"_s);
        f->txtDataInventario->setFocus();
        b.allaStampante();
        b.premi(f->cmdStampa, Qt::AltModifier | Qt::Key_S);

        if (f->isLoaded())
            f->Unload();
    });
    b.principale->Voce(u"mnuInventario"_s)->trigger();
    QApplication::processEvents();
}

void chiusura(Banco &b)
{
    forms::QuandoModale(u"frmChiusuraMagazzino"_s, [&b](forms::Form *d) {
        auto *f = static_cast<frmChiusuraMagazzino *>(d);
        attiva(d);
        f->txtNumDocMov->setText(u"1"_s);
        f->txtDataDocMov->setText(u"01/01/2026"_s);
        f->txtDataRegMov->setText(u"01/01/2026"_s);
        f->txtNumDocMov->setFocus();
        b.premi(f->cmdOk, Qt::AltModifier | Qt::Key_O);
        if (f->isLoaded())
            f->Unload();
    });
    b.principale->Voce(u"mnuChiusuraComag"_s)->trigger();
    QApplication::processEvents();
}

// The contracts' invoicing: the button of "Contratti periodici" opens its
// dialog, whose OK plans the invoices that the invoice window then makes.
void contratti(Banco &b, bool dialogo)
{
    auto *f = b.daMenu<forms::Form>(u"mnuContrattiPeriodici"_s);
    ASSERT_TRUE(f);
    auto *fatture = f->findChild<QPushButton *>(u"cmdFattureDaContratti"_s);
    ASSERT_TRUE(fatture && fatture->isEnabled());
    const auto compila = [&b, dialogo](forms::Form *d) {
        auto *c = static_cast<frmFattureContratti *>(d);
        attiva(d);
        c->dati.txtCodiceCausale->setText(u"002"_s);
        c->dati.ControllaCausale();
        c->txtDaData->setFocus();
        QApplication::processEvents();
        if (dialogo)
            b.premi(c->cmdOk, Qt::AltModifier | Qt::Key_O);
        else
            QTest::mouseClick(c->cmdOk, Qt::LeftButton);
        if (d->isLoaded())
            d->Unload();
    };
    if (dialogo) {
        forms::QuandoModale(u"frmFattureContratti"_s, compila);
        QTest::mouseClick(fatture, Qt::LeftButton);
    } else {
        b.modale(u"frmFattureContratti"_s, compila);
        b.premi(fatture, Qt::AltModifier | Qt::Key_F);
    }
    QApplication::processEvents();
}

void emissioneRiba(Banco &b)
{
    const QString a = b.cartella(u"A"_s);
    QDir().mkpath(a);
    QFile ini(b.cartella(u"KestroNova.ini"_s));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("CartellaRibaA=" + a.toUtf8() + "\nCartellaRibaB=" + b.cartella(u"B"_s).toUtf8() + "\n");
    ini.close();
    forms::QuandoModale(u"frmEmissioneEffetti"_s, [&b](forms::Form *d) {
        auto *f = static_cast<frmEmissioneEffetti *>(d);
        attiva(d);
        f->optStampaRiba->click();
        f->txtDataEmissione->setText(u"01/06/2025"_s);
        f->cmbTipoStampa->setCurrentIndex(1);
        // The diskette dialog: drive "A:".
        b.modale(u"frmRIBA"_s, [](forms::Form *r) { static_cast<frmRIBA *>(r)->cmdOk_Click(); });
        b.premi(f->cmdStampa, QKeyCombination(Qt::Key_Space));
        forms::AnnullaQuandoModale();
        f->Unload();
    });
    b.principale->Voce(u"mnuEmissioneEffetti"_s)->trigger();
    QApplication::processEvents();
}

void istruzioniSql(Banco &b)
{
    auto *f = b.daMenu<frmSql>(u"mnuSql"_s);
    ASSERT_TRUE(f);
    f->txtSql->setPlainText(u"UPDATE [Anagrafica Articoli] SET [Costo Standard] = [Costo Standard] + 1 "
                            "WHERE [Codice Articolo] = 'VT0435TC'"_s);
    b.premi(f->cmdEsegui, QKeyCombination(Qt::Key_Space));
}

// The article cards printed for good up to the end of 2025, which marks the
// movements printed; with `sblocca`, then made printable again from 2025.
void schedeArticoli(Banco &b, bool sblocca)
{
    forms::QuandoModale(u"frmSchedeArticoli"_s, [&b, sblocca](forms::Form *d) {
        auto *f = static_cast<frmSchedeArticoli *>(d);
        attiva(d);
        f->optTipo[1]->click();
        f->txtAData->setText(u"31/12/2025"_s);
        f->txtAData->setFocus();
        b.allaStampante();
        if (!sblocca) {
            b.premi(f->cmdStampa, Qt::AltModifier | Qt::Key_S);
        } else {
            QTest::mouseClick(f->cmdStampa, Qt::LeftButton);
            QApplication::processEvents();
            f->optTipo[0]->click();
            f->txtDaData->setText(u"01/01/2025"_s);
            b.premi(f->cmdSblocca, QKeyCombination(Qt::Key_Space));
        }
        if (f->isLoaded())
            f->Unload();
    });
    b.principale->Voce(u"mnuSchedeArticoli"_s)->trigger();
    QApplication::processEvents();
}

// The bank receipts and bills up to 5.000 of bank 03069, presented for good:
// the selection's OK prints the list and writes it.
void distintaEffetti(Banco &b)
{
    forms::QuandoModale(u"frmDistintaEffetti"_s, [&b](forms::Form *d) {
        auto *f = static_cast<frmDistintaEffetti *>(d);
        attiva(d);
        digita(f->txtCodiceBanca, u"03069"_s);
        tab();
        digita(f->txtCodiceAgenzia, u"01600"_s);
        tab();
        for (ValutaBox *massimo : {f->txtMaxRicevute, f->txtMaxTratte})
            massimo->setText(u"5000"_s);
        for (QLineEdit *data : {f->txtDataRicevute, f->txtDataTratte})
            data->setText(u"31/12/2025"_s);
        f->cmbTipoStampa->setCurrentIndex(f->cmbTipoStampa->findText(u"Definitiva"_s));
        forms::QuandoModale(u"frmSelezioneEffetti"_s, [&b](forms::Form *w) {
            auto *s = static_cast<frmSelezioneEffetti *>(w);
            attiva(w);
            for (int passo = 0; passo < 6 && !s->cmdOk->isEnabled(); ++passo) {
                s->cmdSelezionaTutto->click();
                s->cmdProssimaDistinta->click();
            }
            ASSERT_TRUE(s->cmdOk->isEnabled());
            s->lstEffetti->setFocus();
            b.allaStampante();
            b.premi(s->cmdOk, Qt::AltModifier | Qt::Key_O);
            if (s->isLoaded())
                s->Unload();
        });
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        QApplication::processEvents();
        if (f->isLoaded())
            f->Unload();
    });
    b.principale->Voce(u"mnuDistintaEffetti"_s)->trigger();
    QApplication::processEvents();
}

// The labels of movement 1's rows written to their table, and their program
// started (one the folder does not hold: its message).
void etichette(Banco &b)
{
    auto *m = b.daMenu<frmMovimentiMagazzino>(u"mnuMovimentiMagazzino"_s);
    ASSERT_TRUE(m);
    digita(m->txtNumReg, u"1"_s);
    tab();
    ASSERT_GT(m->lstMovimenti->count(), 0);
    forms::QuandoModale(u"frmDatiEtichette"_s, [&b](forms::Form *d) {
        auto *f = static_cast<frmDatiEtichette *>(d);
        attiva(d);
        f->txtComando->setText(b.cartella(u"etichette.sh"_s));
        b.premi(f->cmdStampa, QKeyCombination(Qt::Key_Space));
        if (f->isLoaded())
            f->Unload();
    });
    QTest::mouseClick(m->cmdDatiEti, Qt::LeftButton);
    QApplication::processEvents();
    b.chiudiTutte();
}

// The last maturity of the ledger deleted.
void eliminaScadenza(Banco &b)
{
    auto *f = b.daMenu<frmGestioneScadenze>(u"mnuScadenzario"_s);
    ASSERT_TRUE(f);
    ASSERT_GT(f->vsScadenze->model()->rowCount(), 0);
    f->vsScadenze->selectRow(f->vsScadenze->model()->rowCount() - 1);
    b.premi(f->cmdCanc, QKeyCombination(Qt::Key_Space));
}

// Transport document 1 (documenti), loaded in its window.
frmDocumentiVendita *ddtUno()
{
    auto *f = static_cast<frmDocumentiVendita *>(forms::CreaFinestra(u"frmDocumentiVendita"_s));
    f->setProperty("DocVe", u"DDT"_s);
    f->Show();
    QApplication::processEvents();
    digita(f->txtSerie, QString());
    tab();
    digita(f->txtNumeroDoc, u"1"_s);
    tab();
    EXPECT_GT(f->lstRigheDoc->count(), 0) << "DDT 1 loaded";
    return f;
}

// A transport document of the run's, loaded in its window.
frmDocumentiVendita *ddtCaricato(Banco &b)
{
    documenti();
    b.domande.clear();
    return ddtUno();
}

void stampaDdt(Banco &b)
{
    frmDocumentiVendita *f = ddtCaricato(b);
    b.allaStampante();
    b.premi(f->cmdStampa, QKeyCombination(Qt::Key_Space));
}

void cancellaDdt(Banco &b) { b.premi(ddtCaricato(b)->cmdCancella, QKeyCombination(Qt::Key_Space)); }

// The last movement loaded and deleted.
void cancellaMovimento(Banco &b)
{
    auto *f = b.daMenu<frmMovimentiMagazzino>(u"mnuMovimentiMagazzino"_s);
    ASSERT_TRUE(f);
    digita(f->txtNumReg, QString::number(FunzioniComuni::NumeroMovimentoProposto() - 1));
    tab();
    ASSERT_GT(f->lstMovimenti->count(), 0);
    b.premi(f->cmdCancella, Qt::AltModifier | Qt::Key_C);
}

// The bill of KIT-LUCE-GI deleted with its rows.
void cancellaDistinta(Banco &b)
{
    auto *f = b.daMenu<frmDistinteBasi>(u"mnuDistinteBasi"_s);
    ASSERT_TRUE(f);
    digita(f->txtCodiceDistinta, u"KIT-LUCE-GI"_s);
    tab();
    ASSERT_TRUE(f->cmdCancella->isEnabled());
    b.premi(f->cmdCancella, Qt::AltModifier | Qt::Key_C);
}

const Comando kComandiUnaVolta[] = {
    {"Carico da produzione", caricoProduzione},
    {"Fabbisogno/prelievo", fabbisogno},
    {"Variazione listini", listino<frmVariazioneListini>("mnuVariazioneListini", "frmVariazioneListini",
                                                         [](frmVariazioneListini *f) {
                                                             f->txtDaListino->setText(u"01"_s);
                                                             f->txtVarPrezzo->setText(u"10"_s);
                                                             f->cmbAuDiPr->setCurrentIndex(articles::AumentoPercentuale);
                                                             f->txtVarPrezzo->setFocus();
                                                         })},
    {"Generazione listini", listino<frmGenerazioneListini>("mnuGenerazioneListini", "frmGenerazioneListini",
                                                           [](frmGenerazioneListini *f) {
                                                               f->optCostoStandard->click();
                                                               f->txtListinoGen->setText(u"03"_s);
                                                               f->chkSovrascriviPrezzi->setChecked(true);
                                                               f->txtListinoGen->setFocus();
                                                           })},
    {"Azzeramento listini", listino<frmAzzeraListini>("mnuAzzeraListini", "frmAzzeraListini",
                                                      [](frmAzzeraListini *f) {
                                                          f->optAzSconto2->click();
                                                          f->txtListino->setText(u"01"_s);
                                                          f->txtListino->setFocus();
                                                      })},
    {"Fatture differite", fattureDifferite},
    {"Fatture da contratti (Contratti periodici)", [](Banco &b) { contratti(b, false); }},
    {"Fatture da contratti (OK)", [](Banco &b) { contratti(b, true); }},
    {"Emissione effetti (RiBa)", emissioneRiba},
    {"Esecuzione istruzioni SQL", istruzioniSql},
    {"Elaborazione fatture (trasferimento)", trasferimento},
    {"Inventario", inventario},
    {"Chiusura cont. magazzino", chiusura},
    {"Schede articoli (definitiva)", [](Banco &b) { schedeArticoli(b, false); }},
    {"Schede articoli (Sblocca)", [](Banco &b) { schedeArticoli(b, true); }},
    {"Distinta effetti (definitiva)", distintaEffetti},
    {"Dati etichette", etichette},
    {"Scadenzario (Elimina)", eliminaScadenza},
    {"D.d.T. (Stampa)", stampaDdt},
    {"D.d.T. (Cancella)", cancellaDdt},
    {"Movimenti di magazzino (Cancella)", cancellaMovimento},
    {"Distinte basi (Cancella)", cancellaDistinta},
};

class ComandiUnaVolta : public testing::TestWithParam<Comando> {};

// What one fingerprint holds more times than the other, each marked with
// its side ("-" the expected one's, "+" the one seen).
QStringList differenze(const QStringList &attesa, const QStringList &vista)
{
    QStringList r;
    for (const QString &x : attesa)
        if (attesa.count(x) > vista.count(x) && !r.contains(u"- "_s + x))
            r << u"- "_s + x;
    for (const QString &x : vista)
        if (vista.count(x) > attesa.count(x) && !r.contains(u"+ "_s + x))
            r << u"+ "_s + x;
    return r;
}

void PrintTo(const Comando &c, std::ostream *os) { *os << c.nome; }

QStringList esegui(const Comando &c, Pressione modo, QStringList *prima = nullptr)
{
    Banco b(modo);
    if (prima)
        *prima = b.impronta();
    c.esegui(b);
    return b.impronta();
}

} // namespace comandi_una_volta

using comandi_una_volta::ComandiUnaVolta;
using comandi_una_volta::Comando;
using comandi_una_volta::Pressione;
using comandi_una_volta::differenze;

TEST_P(ComandiUnaVolta, PressedTwiceRunsOnce)
{
    const Comando &c = GetParam();
    QStringList iniziale;
    const QStringList una = comandi_una_volta::esegui(c, Pressione::Una, &iniziale);
    ASSERT_NE(una, iniziale) << "one press changes something";
    EXPECT_EQ(differenze(una, comandi_una_volta::esegui(c, Pressione::DueTasti)), QStringList()) << "its key pressed twice";
    EXPECT_EQ(differenze(una, comandi_una_volta::esegui(c, Pressione::DueClic)), QStringList()) << "clicked twice";
}

INSTANTIATE_TEST_SUITE_P(Comandi, ComandiUnaVolta, testing::ValuesIn(comandi_una_volta::kComandiUnaVolta),
                         [](const testing::TestParamInfo<Comando> &i) {
                             QString n = QString::fromUtf8(i.param.nome);
                             n.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
                             return n.toStdString();
                         });

// ---------------------------------------------------------------- a quick clerk

namespace risposte_rapide {

using namespace Qt::Literals::StringLiterals;

// The commands above pressed by a clerk who types on before reading what the
// press opens, every key with the window system's time, into the toolkit's
// own questions and dialogs: the repeat of the press, then the keys that move
// to another answer and confirm it.
class Impiegato : public FinestreDemo {
public:
    Impiegato() : prima_(forms::setPrompter(nullptr))
    {
        printing::Inizializza();
        documents::Inizializza();
        maturities::Inizializza();
        FunzioniComuni::NomiArchiviTemporanei();
        principale->AggiornaVoci();
    }
    ~Impiegato() override { forms::setPrompter(prima_); }
    void TestBody() override {}

    template <class F> F *daMenu(const QString &voce)
    {
        principale->Voce(voce)->trigger();
        QApplication::processEvents();
        return dynamic_cast<F *>(QApplication::focusWidget() ? forms::finestraDi(QApplication::focusWidget()) : nullptr);
    }

    StampanteRegistrata stampante;
    int righe = 0;                        // a count the case took before the press

private:
    forms::Prompter *prima_;
};

bool trovato(const QString &tabella, const QVector<vb::Variant> &chiave)
{
    return FunzioniComuni::RecordLetto(tabella, chiave).trovato();
}

int conta(const QString &sql)
{
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(sql, dao::dbOpenSnapshot);
    return rs.Fields(0).Value().toInt();
}

struct Caso {
    const char *nome;
    // Opens the window and fills it; the control the press goes to.
    std::function<QWidget *(Impiegato &)> prepara;
    TastoRapido pressione;                // no key: a click on the control
    QList<TastoRapido> dopo;              // the times after the press
    // The answer the keys chose, as the company or the print shows it.
    std::function<void(Impiegato &, const TastiAllaModale &)> verifica;
};

TastoRapido tasto(int key, ulong dopo = 0, Qt::KeyboardModifiers m = {}) { return {key, m, dopo}; }
TastoRapido alt(int key, ulong dopo = 0) { return {key, Qt::AltModifier, dopo}; }

frmNazioni *nazioneCaricata(Impiegato &b)
{
    auto *f = b.daMenu<frmNazioni>(u"mnuNazioni"_s);
    EXPECT_TRUE(f);
    digita(f->txtCodiceNazione, u"NL"_s);
    tab();
    return f;
}

const Caso kCasi[] = {
    // "Vuoi cancellare?", "No" the default: Left then Enter is "Sì".
    {"Nazioni (Cancella): Alt+C, Left, Enter after the interval",
     [](Impiegato &b) -> QWidget * { return nazioneCaricata(b) ? QApplication::focusWidget() : nullptr; },
     alt(Qt::Key_C), {tasto(Qt::Key_Left, 100), tasto(Qt::Key_Return, 700)},
     [](Impiegato &, const TastiAllaModale &) { EXPECT_FALSE(trovato(u"Nazioni"_s, {u"NL"_s})); }},
    // "Sì" by its letter, the repeat of "Cancella" held back before it.
    {"Nazioni (Cancella): Alt+C, Alt+C, S",
     [](Impiegato &b) -> QWidget * { return nazioneCaricata(b) ? QApplication::focusWidget() : nullptr; },
     alt(Qt::Key_C), {alt(Qt::Key_C, 60), tasto(Qt::Key_S, 120)},
     [](Impiegato &, const TastiAllaModale &) { EXPECT_FALSE(trovato(u"Nazioni"_s, {u"NL"_s})); }},
    // Escape presses the window's "Cancella": its repeat would close the question.
    {"Nazioni (Cancella): Escape, Escape, Left, Enter",
     [](Impiegato &b) -> QWidget * { return nazioneCaricata(b) ? QApplication::focusWidget() : nullptr; },
     tasto(Qt::Key_Escape), {tasto(Qt::Key_Escape, 60), tasto(Qt::Key_Left, 120), tasto(Qt::Key_Return, 200)},
     [](Impiegato &, const TastiAllaModale &) { EXPECT_FALSE(trovato(u"Nazioni"_s, {u"NL"_s})); }},
    // A payment the transport documents name: the refusal, closed by Enter,
    // not by the repeat; nothing after it.
    {"Pagamenti (Cancella refused): Escape, Escape, Enter",
     [](Impiegato &b) -> QWidget * {
         comandi_una_volta::documenti();
         auto *f = b.daMenu<frmPagamenti>(u"mnuPagamenti"_s);
         if (!f)
             return nullptr;
         digita(f->txtCodicePagamento, u"007"_s);
         tab();
         return QApplication::focusWidget();
     },
     tasto(Qt::Key_Escape), {tasto(Qt::Key_Escape, 60), tasto(Qt::Key_Return, 150)},
     [](Impiegato &, const TastiAllaModale &k) {
         EXPECT_TRUE(trovato(u"Pagamenti"_s, {u"007"_s}));
         EXPECT_EQ(k.viste, QStringList{u"Non e' possibile cancellare il codice: e' utilizzato nell'archivio Documenti di trasporto!"_s});
         EXPECT_EQ(k.chiuse, QStringList());
     }},
    // The destination dialog opens on "Stampante": Right is "Video".
    {"Fabbisogno/prelievo (Ok): Alt+O, Right, Enter",
     [](Impiegato &b) -> QWidget * {
         auto *f = b.daMenu<bom::frmFabbisogno>(u"mnuFabbisogno"_s);
         if (!f)
             return nullptr;
         digita(f->txtCodiceArticolo, u"QE-MONO-01"_s);
         tab();
         f->txtQuantità->setText(u"1"_s);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
         EXPECT_EQ(f->lstRighi->count(), 1);
         return QApplication::focusWidget();
     },
     alt(Qt::Key_O), {tasto(Qt::Key_Right, 150), tasto(Qt::Key_Return, 250)},
     [](Impiegato &b, const TastiAllaModale &k) {
         EXPECT_TRUE(b.stampante.stampe.isEmpty()) << "printed";
         EXPECT_TRUE(k.chiuse.contains(u"Anteprima di stampa"_s)) << k.chiuse.join(u", "_s).toStdString();
     }},
    // "No" the default: Left then Enter is "Sì", and the space bar again would be "No".
    {"Movimenti di magazzino (Cancella): space, space, Left, Enter",
     [](Impiegato &b) -> QWidget * {
         auto *f = b.daMenu<frmMovimentiMagazzino>(u"mnuMovimentiMagazzino"_s);
         if (!f)
             return nullptr;
         b.righe = int(FunzioniComuni::NumeroMovimentoProposto() - 1);
         digita(f->txtNumReg, QString::number(b.righe));
         tab();
         EXPECT_GT(f->lstMovimenti->count(), 0);
         f->cmdCancella->setFocus();
         return f->cmdCancella;
     },
     tasto(Qt::Key_Space), {tasto(Qt::Key_Space, 60), tasto(Qt::Key_Left, 120), tasto(Qt::Key_Return, 200)},
     [](Impiegato &b, const TastiAllaModale &k) {
         EXPECT_EQ(conta(u"SELECT COUNT(*) FROM [Movimenti Magazzino] WHERE [Numero Movimento] = "_s + QString::number(b.righe)), 0)
             << k.chiuse.join(u", "_s);
     }},
    {"D.d.T. (Cancella): space, space, Tab, space",
     [](Impiegato &) -> QWidget * {
         comandi_una_volta::documenti();
         frmDocumentiVendita *f = comandi_una_volta::ddtUno();
         f->cmdCancella->setFocus();
         return f->cmdCancella;
     },
     tasto(Qt::Key_Space), {tasto(Qt::Key_Space, 60), tasto(Qt::Key_Tab, 120), tasto(Qt::Key_Space, 200)},
     [](Impiegato &, const TastiAllaModale &) {
         EXPECT_FALSE(trovato(u"Documenti di trasporto"_s, {1, u" "_s}));
     }},
    // A double click on "Elimina": the second click would land on the answer that has the focus.
    {"Scadenzario (Elimina): double click, Left, Enter",
     [](Impiegato &b) -> QWidget * {
         auto *f = b.daMenu<frmGestioneScadenze>(u"mnuScadenzario"_s);
         if (!f || f->vsScadenze->model()->rowCount() == 0)
             return nullptr;
         f->vsScadenze->selectRow(f->vsScadenze->model()->rowCount() - 1);
         b.righe = conta(u"SELECT COUNT(*) FROM Scadenziario"_s);
         return f->cmdCanc;
     },
     tasto(0), {tasto(0, 90), tasto(Qt::Key_Left, 160), tasto(Qt::Key_Return, 240)},
     [](Impiegato &b, const TastiAllaModale &) { EXPECT_EQ(conta(u"SELECT COUNT(*) FROM Scadenziario"_s), b.righe - 1); }},
};

class RisposteRapide : public testing::TestWithParam<Caso> {};

void PrintTo(const Caso &c, std::ostream *os) { *os << c.nome; }

} // namespace risposte_rapide

using risposte_rapide::RisposteRapide;

// The repeat of the press within the double-click interval reaches nothing;
// every other key reaches the question or dialog in the order typed, and
// the answer is the one the keys moved to.
TEST_P(RisposteRapide, TheKeysTypedOnAnswerWhatThePressOpened)
{
    const risposte_rapide::Caso &c = GetParam();
    risposte_rapide::Impiegato b;
    QWidget *dove = c.prepara(b);
    ASSERT_TRUE(dove);
    static ulong t = 20000000;
    t += 100000;
    QList<TastoRapido> dopo = c.dopo;
    for (TastoRapido &k : dopo)
        k.tempo += t;
    TastiAllaModale impiegato(dopo);
    if (c.pressione.key == 0)
        ClicAlTempo(dove, t);
    else
        TastoAlTempo(c.pressione.key, c.pressione.modificatori, t, dove);
    QApplication::processEvents();
    EXPECT_TRUE(impiegato.finiti()) << "nothing came up for the keys";
    EXPECT_FALSE(impiegato.rimastaAperta) << "keys held back from what the press opened";
    SCOPED_TRACE("closed afterwards: " + impiegato.chiuse.join(u", "_s).toStdString());
    c.verifica(b, impiegato);
}

INSTANTIATE_TEST_SUITE_P(Comandi, RisposteRapide, testing::ValuesIn(risposte_rapide::kCasi),
                         [](const testing::TestParamInfo<risposte_rapide::Caso> &i) {
                             QString n = QString::fromUtf8(i.param.nome).section(u':', 0, 0);
                             n.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
                             return n.toStdString() + std::to_string(i.index);
                         });

// ---------------------------------------------------------------- after the answer

namespace dopo_la_risposta {

using namespace Qt::Literals::StringLiterals;
using risposte_rapide::Impiegato;

// A question of "Nazioni" answered by its letter, "s" or Alt+S, and the keys
// typed on once it has closed: the delete's "Vuoi cancellare?" (Alt+C on the
// record "NL"), after which the focus is in the emptied code field, or the
// save question of Ctrl+F4 on the record changed, after which the window
// behind (another "Nazioni", its code field empty) has the focus. The times
// are after the answer's.
struct Caso {
    const char *nome;
    bool chiusura;                 // Ctrl+F4's save question, else the delete's question
    TastoRapido risposta;
    QList<TastoRapido> dopo;
    QString codice;                // what the code field with the focus then holds
    QString menu;                  // the menu of the main window the keys opened
};

TastoRapido s(ulong dopo = 0) { return {Qt::Key_S, {}, dopo}; }
TastoRapido altS(ulong dopo = 0) { return {Qt::Key_S, Qt::AltModifier, dopo}; }

const Caso kCasi[] = {
    {"Alt+C, S, S at once", false, s(), {s(40)}, u""_s, u""_s},
    {"Alt+C, Alt+S, Alt+S at once", false, altS(), {altS(40)}, u""_s, u""_s},
    {"Alt+C, Alt+S, Alt+S and Alt+S again at once", false, altS(), {altS(40), altS(80)}, u""_s, u""_s},
    {"Alt+C, S, S after the interval", false, s(), {s(600)}, u"s"_s, u""_s},
    {"Alt+C, Alt+S, Alt+S after the interval", false, altS(), {altS(600)}, u""_s, u"&Statistiche"_s},
    {"Alt+C, S, I at once", false, s(), {{Qt::Key_I, {}, 40}}, u"i"_s, u""_s},
    {"Alt+C, S, I, S at once", false, s(), {{Qt::Key_I, {}, 40}, s(80)}, u"is"_s, u""_s},
    {"Ctrl+F4, S, S at once", true, s(), {s(40)}, u""_s, u""_s},
    {"Ctrl+F4, Alt+S, Alt+S at once", true, altS(), {altS(40)}, u""_s, u""_s},
    {"Ctrl+F4, S, I at once", true, s(), {{Qt::Key_I, {}, 40}}, u"i"_s, u""_s},
    {"Ctrl+F4, Alt+S, Alt+S after the interval", true, altS(), {altS(600)}, u""_s, u"&Statistiche"_s},
    // The same letter typed on at an ordinary pace goes into the field; a
    // bounce of the key before it, too fast to be meant, does not.
    {"Alt+C, S, S typed at 150", false, s(), {s(150)}, u"s"_s, u""_s},
    {"Alt+C, S, S typed at 250", false, s(), {s(250)}, u"s"_s, u""_s},
    {"Alt+C, S, S typed at 350", false, s(), {s(350)}, u"s"_s, u""_s},
    {"Alt+C, S, S at 60, S typed at 200", false, s(), {s(60), s(200)}, u"s"_s, u""_s},
    {"Alt+C, S, S at 80, S typed at 250", false, s(), {s(80), s(250)}, u"s"_s, u""_s},
    {"Ctrl+F4, S, S typed at 250", true, s(), {s(250)}, u"s"_s, u""_s},
    // Alt and the letter would open a menu unseen: held back within the interval.
    {"Alt+C, Alt+S, Alt+S at 250", false, altS(), {altS(250)}, u""_s, u""_s},
    {"Ctrl+F4, Alt+S, Alt+S at 350", true, altS(), {altS(350)}, u""_s, u""_s},
};

class DopoLaRisposta : public testing::TestWithParam<Caso> {};

void PrintTo(const Caso &c, std::ostream *os) { *os << c.nome; }

} // namespace dopo_la_risposta

using dopo_la_risposta::DopoLaRisposta;

// The repeat of the answer's key that cannot be meant reaches nothing,
// wherever the focus has gone: not the field the answer emptied (the key
// bounced, sooner than anyone types), not the window behind, not the main
// window's menu bar (Alt and the letter within the double-click interval).
// The same key after the interval, the same letter typed at an ordinary pace
// into the field, and any other key at once, go on as typed. The keys come
// as on a screen: to the window first.
TEST_P(DopoLaRisposta, TheRepeatOfTheAnswersKeyReachesNothing)
{
    const dopo_la_risposta::Caso &c = GetParam();
    risposte_rapide::Impiegato b;
    frmNazioni *dietro = c.chiusura ? b.daMenu<frmNazioni>(u"mnuNazioni"_s) : nullptr;
    frmNazioni *f = risposte_rapide::nazioneCaricata(b);
    ASSERT_TRUE(f && (!c.chiusura || dietro));
    if (c.chiusura)
        digita(f->txtDescrizioneNazione, u"PAESI BASSI OLANDA"_s);
    static ulong t = 40000000;
    t += 100000;
    const ulong risposta = t + 300;
    TastiAllaModale impiegato({{c.risposta.key, c.risposta.modificatori, risposta}}, true);
    TastoAllaFinestra(c.chiusura ? Qt::Key_F4 : Qt::Key_C, c.chiusura ? Qt::ControlModifier : Qt::AltModifier, t);
    QApplication::processEvents();
    ASSERT_TRUE(impiegato.finiti()) << "the question never came";
    ASSERT_EQ(impiegato.viste.size(), 1);
    EXPECT_TRUE(impiegato.viste.first().endsWith(c.chiusura ? u"Vuoi salvare?"_s : u"Vuoi cancellare?"_s))
        << impiegato.viste.first();
    // The window system gives the main window back its focus as the question closes.
    if (!QApplication::activeWindow()) {
        b.principale->activateWindow();
        QApplication::processEvents();
    }
    QLineEdit *codice = c.chiusura ? dietro->txtCodiceNazione : f->txtCodiceNazione;
    ASSERT_EQ(QApplication::focusWidget(), codice);
    ASSERT_EQ(codice->text().trimmed(), QString());
    for (const TastoRapido &k : c.dopo) {
        TastoAllaFinestra(k.key, k.modificatori, risposta + k.tempo);
        QApplication::processEvents();
    }
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    EXPECT_EQ(menu ? menu->title() : QString(), c.menu);
    if (menu)
        menu->close();
    EXPECT_EQ(codice->text().trimmed(), c.codice);
    if (c.chiusura) {
        EXPECT_FALSE(forms::Forms().contains(f));
        EXPECT_EQ(FunzioniComuni::RecordLetto(u"Nazioni"_s, {u"NL"_s}).valore(u"Descrizione Nazione"_s).toString(), u"PAESI BASSI OLANDA"_s);
    } else {
        EXPECT_FALSE(risposte_rapide::trovato(u"Nazioni"_s, {u"NL"_s}));
    }
    codice->clear();
}

INSTANTIATE_TEST_SUITE_P(Nazioni, DopoLaRisposta, testing::ValuesIn(dopo_la_risposta::kCasi),
                         [](const testing::TestParamInfo<dopo_la_risposta::Caso> &i) {
                             QString n = QString::fromUtf8(i.param.nome);
                             n.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
                             return n.toStdString();
                         });

// The clerk who deletes a nation and types the next one at once: "s" answers
// "Vuoi cancellare?", then the code "sv" at an ordinary pace (its "s" 150 to
// 350 ms after the answer, a bounce of the answer's key before it or not),
// Tab, its description, Alt+S. The nation is stored as typed.
class CodiceDopoLaRisposta : public testing::TestWithParam<QList<ulong>> {};

TEST_P(CodiceDopoLaRisposta, TheNextCodeTypedAfterTheAnswerIsStoredAsTyped)
{
    const QList<ulong> &sv = GetParam();             // the times of the keys after the answer
    risposte_rapide::Impiegato b;
    frmNazioni *f = risposte_rapide::nazioneCaricata(b);
    ASSERT_TRUE(f);
    static ulong t = 60000000;
    t += 100000;
    const ulong risposta = t + 300;
    TastiAllaModale impiegato({{Qt::Key_S, {}, risposta}}, true);
    TastoAllaFinestra(Qt::Key_C, Qt::AltModifier, t);
    QApplication::processEvents();
    ASSERT_TRUE(impiegato.finiti()) << "the question never came";
    if (!QApplication::activeWindow()) {
        b.principale->activateWindow();
        QApplication::processEvents();
    }
    ASSERT_EQ(QApplication::focusWidget(), f->txtCodiceNazione);
    ASSERT_FALSE(risposte_rapide::trovato(u"Nazioni"_s, {u"NL"_s}));
    // The bounce, when there is one, is the same "s" as the answer; then "s" and "v".
    for (int i = 0; i < sv.size(); ++i) {
        TastoAllaFinestra(i == sv.size() - 1 ? Qt::Key_V : Qt::Key_S, {}, risposta + sv[i]);
        QApplication::processEvents();
    }
    ulong dopo = risposta + sv.last() + 150;
    TastoAllaFinestra(Qt::Key_Tab, {}, dopo);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), f->txtDescrizioneNazione);
    for (const QChar c : u"salvador"_s) {
        dopo += 150;
        TastoAllaFinestra(Qt::Key_A + (c.unicode() - 'a'), {}, dopo);
    }
    TastoAllaFinestra(Qt::Key_S, Qt::AltModifier, dopo + 600);
    QApplication::processEvents();
    EXPECT_TRUE(risposte_rapide::trovato(u"Nazioni"_s, {u"SV"_s}));
    EXPECT_FALSE(risposte_rapide::trovato(u"Nazioni"_s, {u"V"_s})) << "the code's first letter was lost";
    EXPECT_FALSE(risposte_rapide::trovato(u"Nazioni"_s, {u"SS"_s})) << "the bounce went in";
}

INSTANTIATE_TEST_SUITE_P(Nazioni, CodiceDopoLaRisposta,
                         testing::Values(QList<ulong>{150, 270}, QList<ulong>{250, 370}, QList<ulong>{350, 470},
                                         QList<ulong>{40, 150, 270}, QList<ulong>{80, 350, 470}),
                         [](const testing::TestParamInfo<QList<ulong>> &i) {
                             std::string n = "s";
                             for (const ulong ms : i.param)
                                 n += std::to_string(ms) + "ms";
                             return n;
                         });
