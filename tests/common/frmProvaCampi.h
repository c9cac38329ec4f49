/*
 * Builds a main window and a registry form whose fields are wired through the shared
 * ModFormattazioneCampi helpers, so that tests can drive focus, keys, validation and saving on
 * real widgets. The form's constructor only creates and names the controls; Form_Load attaches the
 * behaviour. From then on the focus handlers move the form between key entry and data entry, and
 * editing the description sets the modified flag that the closing question reads. Public counters
 * and switches let a test observe or steer the outcome.
 */
#pragma once
// A small registry window that follows the field conventions, for the tests:
// a key (txtCodice with lblCod), its description, a VAT code field (txtIva
// with lblIva), an amount, a discount; and a main window to hold it, with its
// status bar and the one menu item F5 opens. The lookup server that answers
// from a queue (support/RicercaFinta.h) stands in for F4Kestro.
#include "BoxNumerico.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "forms.h"
#include "membri.h"
#include "prompter.h"
#include "support/Testo.h"
#include "support/Messaggi.h"
#include "support/RicercaFinta.h"
#include "vb.h"
#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>

namespace MFC = ModFormattazioneCampi;


// Registers itself as the application's main window while it lives, so it has to exist before code
// that asks for that window runs, and two at once would replace each other.
class PrincipaleProva : public QMainWindow, public forms::FinestraPrincipale {
public:
    PrincipaleProva()
    {
        setObjectName(QStringLiteral("frmKestro"));
        area = new QMdiArea(this);
        setCentralWidget(area);
        pannello = new QLabel(this);
        statusBar()->addWidget(pannello);
        auto *voce = new QAction(QStringLiteral("Codici &iva"), this);
        voce->setObjectName(QStringLiteral("mnuCodiciIva"));
        // Opens no window; the count is how a test sees that the item was triggered.
        QObject::connect(voce, &QAction::triggered, [this] { ++codiciIvaAperti; });
        resize(900, 700);
        forms::ImpostaFinestraPrincipale(this);
    }
    // Unregisters before the base destructors delete the child widgets, so the registered pointer
    // never outlives the window.
    ~PrincipaleProva() override { forms::ImpostaFinestraPrincipale(nullptr); }

    QMdiArea *AreaFigli() override { return area; }
    QString Caption() const override { return QStringLiteral("[kestro nova]"); }
    void ScriviPannello(int n, const QString &testo) override
    {
        // Text for panels other than 1 is dropped.
        if (n == 1)
            pannello->setText(testo);
    }
    void ScriviProgrammaAttivo(const QString &) override {}
    void GestisciScoll() override {}

    QMdiArea *area;
    QLabel *pannello;
    int codiciIvaAperti = 0;
};

class frmProvaCampi : public forms::Form, public forms::Registrabile {
public:
    frmProvaCampi() : forms::Form(QStringLiteral("frmProvaCampi"))
    {
        setCaption(QStringLiteral("Prova campi"));
        auto *layout = new QFormLayout(this);
        // Parented to the form, which deletes the control. The object name matters because
        // Form_Load passes field names as strings to ModalitaChiave and ModalitaDati.
        auto campo = [this](const char *nome) {
            auto *e = new QLineEdit(this);
            e->setObjectName(QLatin1String(nome));
            return e;
        };
        auto etichetta = [this](const char *nome, const char *testo) {
            auto *l = new QLabel(QString::fromUtf8(testo), this);
            l->setObjectName(QLatin1String(nome));
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, QColor(0, 0, 0xC0));   // a link
            l->setPalette(p);
            return l;
        };
        lblCod = etichetta("lblCod", "Codice");
        txtCodice = campo("txtCodice");
        txtDescrizione = campo("txtDescrizione");
        lblIva = etichetta("lblIva", "Codice iva");
        txtIva = campo("txtIva");
        txtImporto = new ValutaBox(this);
        txtImporto->setObjectName(QStringLiteral("txtImporto"));
        txtImporto->setMaxLength(15);
        txtSconto = campo("txtSconto");
        layout->addRow(lblCod, txtCodice);
        layout->addRow(QStringLiteral("Descrizione"), txtDescrizione);
        layout->addRow(lblIva, txtIva);
        layout->addRow(QStringLiteral("Importo"), txtImporto);
        layout->addRow(QStringLiteral("Sconto"), txtSconto);
    }

    // forms::Registrabile
    bool Modificato() const override { return modificato; }
    void setModificato(bool m) override { modificato = m; }
    // Only the description is required, and a text of spaces counts as filled.
    bool Verifica_campi_obbligatori() override { return !txtDescrizione->text().isEmpty(); }
    // Writes no record: success just clears the modified flag, while a failure forced by
    // salvataggioRiesce leaves it set, as unsaved data should.
    bool Salva_Record() override
    {
        if (!salvataggioRiesce)
            return false;
        modificato = false;
        return true;
    }

    QLabel *lblCod, *lblIva;
    QLineEdit *txtCodice, *txtDescrizione, *txtIva, *txtSconto;
    ValutaBox *txtImporto;
    bool modificato = false;
    bool salvataggioRiesce = true;
    // Counts runs of the VAT validation, including those on an empty field.
    int convalideIva = 0;

protected:
    void Form_Load() override
    {
        FunzioniComuni::PosizionaForm(*this);
        MFC::ImpostaControlliForm(*this, std::nullopt, FunzioniComuni::Contesto().DecimaliImporti);

        MFC::CampoCodice chiave;
        chiave.campo = txtCodice;
        chiave.etichetta = lblCod;
        chiave.ricerca = [](clsRicerca &s, const QString &t, const QString &db) {
            // Passed by address, so it is a named local that lasts until the lookup call returns.
            vb::Variant filtri = true;
            return s.F4CliFor(t, db, QStringLiteral("C"), &filtri);
        };
        chiave.voceMenu = QStringLiteral("mnuClienti");
        chiave.suggerimento = QStringLiteral(" CAMPO OBBL. - Digitare il codice del cliente. (F4 = Lista)");
        chiave.numerico = true;
        chiave.chiave = true;
        // Pads the key to six digits, "42" becoming "000042". An empty field stays empty rather
        // than turning into a code of zeros.
        chiave.convalida = [this] {
            if (!txtCodice->text().isEmpty())
                txtCodice->setText(vb::Format(txtCodice->text(), QStringLiteral("000000")));
        };
        MFC::ImpostaCampoCodice(chiave);
        // Entering the key is key entry.
        forms::Eventi &codice = forms::eventi(txtCodice);
        // Wraps the handler already in place: the capture copies the old one before the assignment
        // replaces it, then runs it after switching to key mode. This must stay after
        // ImpostaCampoCodice, or there would be no field handler to call.
        codice.GotFocus = [this, entra = codice.GotFocus] {
            MFC::ModalitaChiave(QStringLiteral("txtCodice"), QStringLiteral("txtDescrizione"), *this);
            entra();
        };

        MFC::CampoCodice iva;
        iva.campo = txtIva;
        iva.etichetta = lblIva;
        iva.ricerca = MFC::Metodo(&clsRicerca::F4CodIva);
        iva.voceMenu = QStringLiteral("mnuCodiciIva");
        iva.suggerimento = QStringLiteral(" Codice iva (F4 = Lista) (F5 = Esegue programma)");
        iva.numerico = true;
        // The count rises before the empty check, so a test can tell that validation ran even when
        // the text didn't change. A code is padded to three digits: "4" becomes "004".
        iva.convalida = [this] {
            ++convalideIva;
            if (!txtIva->text().isEmpty())
                txtIva->setText(vb::Format(txtIva->text(), QStringLiteral("000")));
        };
        MFC::ImpostaCampoCodice(iva);

        forms::Eventi &descrizione = forms::eventi(txtDescrizione);
        // The first data field: data entry, once there is a key.
        descrizione.GotFocus = [this] {
            // A key that converts to 0 sends the user back to txtCodice, and the early return
            // keeps the form out of data mode with the status text untouched.
            if (MFC::ConvertiNumero(txtCodice->text()) == 0) {
                forms::Beep();
                FunzioniComuni::SelezionaTesto(*txtCodice);
                return;
            }
            // Coming back to the description while the Tag already reads DATI doesn't start data
            // mode a second time.
            if (Tag() != QLatin1String("DATI"))
                MFC::ModalitaDati(QStringLiteral("txtCodice"), QStringLiteral("txtDescrizione"), *this);
            FunzioniComuni::MessaggioStato(QStringLiteral(" Descrizione del cliente"));
            MFC::GotFocus_Campo(*txtDescrizione);
        };
        descrizione.LostFocus = [this] { MFC::LostFocus_Campo(*txtDescrizione); };
        // Among the handlers assigned here this alone marks the record as modified; those of the
        // amount and the discount don't touch the flag.
        descrizione.Change = [this] { modificato = true; };

        forms::eventi(txtImporto).GotFocus = [] { FunzioniComuni::MessaggioStato(QStringLiteral(" Importo")); };

        forms::Eventi &sconto = forms::eventi(txtSconto);
        sconto.GotFocus = [this] { MFC::GotFocus_Percentuale(*txtSconto); };
        // The key code is taken by reference and handed on, so that a change made by the
        // percentage helper reaches the caller. The second argument isn't used.
        sconto.KeyDown = [this](int &k, int) { MFC::KeyDown_Percentuale(*txtSconto, k); };
        sconto.KeyPress = [this](int &k) { MFC::KeyPress_Percentuale(*txtSconto, k); };
        sconto.LostFocus = [this] { MFC::LostFocus_Percentuale(*txtSconto); };
    }

    // The answer is inverted: ChiediSalvataggio returning false sets cancel and keeps the form
    // open, true lets it close.
    void Form_QueryUnload(bool &cancel) override { cancel = !FunzioniComuni::ChiediSalvataggio(modificato, *this); }
};
