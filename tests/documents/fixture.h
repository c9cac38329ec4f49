#pragma once
// What the tests of the sales documents share: the demonstration company as
// the active one, the program's main window with its menus, the sales-document
// window opened as the menu opens it, a fake lookup server, scripted message
// boxes, and the keys and focus moves of a user.
#include "BoxNumerico.h"
#include "Contesto.h"
#include "Documenti.h"
#include "FunzioniComuniMagazzino.h"
#include "ModFormattazioneCampi.h"
#include "Shell.h"
#include "VariabiliGlobali.h"
#include "common/fixture.h"
#include "forms.h"
#include "frmDocumentiVendita.h"
#include "frmKestro.h"
#include "prompter.h"
#include "support/RicercaFinta.h"
#include "support/FinestraDaMenu.h"
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace MFC = ModFormattazioneCampi;

// What a load says of a quantity of row `riga` that no text of the row
// line's 14 characters shows at 9 decimals.
inline QString QuantitaNonMostrabile(int riga, const char *quantita)
{
    return QStringLiteral("Il documento non può essere caricato: la quantità del rigo %1 (%2) non sta nei 14 caratteri "
                          "della sua colonna con 9 decimali.\rRidurre i \"Decimali per quantità\" nei parametri "
                          "dell'azienda.")
        .arg(riga)
        .arg(QLatin1String(quantita));
}

// With the company decimals of the common library's tests (amounts 2,
// prices 3, quantities 3, exchange rates 7).
class DocumentiTest : public DecimaliAzienda {
protected:
    DocumentiTest()
    {
        assicuraApplicazione();
        shell::Inizializza();
        documents::Inizializza();
        company.layProgramFolder();
        db = company.openDemo();
        // The documents of these tests are of 2003 onwards: the stock taken
        // as opened by a closing of 2002, its opening movements those of the
        // demonstration company (of 2025, which close their articles' earlier
        // years).
        db.Execute(QStringLiteral("UPDATE [Movimenti Magazzino] SET [Data Registrazione] = #12/31/2002#, "
                                  "[Data Documento] = #12/31/2002# WHERE [Numero Movimento] = 1"));
        FunzioniComuni::ImpostaDataSaldiIniziali(QDate(2002, 12, 31));
        FunzioniComuni::Contesto().NomeStazione = QStringLiteral("STAZIONE1");
        ricerca = &InstallaRicercaFinta();
    }
    ~DocumentiTest() override
    {
        forms::AnnullaQuandoModale();
        for (forms::Form *f : forms::Forms()) {
            if (auto *r = dynamic_cast<forms::Registrabile *>(f))
                r->setModificato(false);
            f->Unload();
        }
        QApplication::processEvents();
        principale.reset();
        MFC::ServerRicerca.reset();
        MFC::RicercaInCorso = false;
        VariabiliGlobali::ModalitaGenerazione.clear();
    }

    // The main window, shown and active.
    frmKestro &kestro()
    {
        if (!principale) {
            principale = std::make_unique<frmKestro>();
            principale->show();
            [&] { ASSERT_TRUE(QTest::qWaitForWindowActive(principale.get())); }();
        }
        return *principale;
    }

    // Opens a document window through its menu item, as the user does.
    frmDocumentiVendita *daMenu(const QString &voce) { return FinestraDaMenu<frmDocumentiVendita>(kestro().Voce(voce)); }

    // A window of that type opened as the menu opens one.
    frmDocumentiVendita *apri(const QString &docVe)
    {
        kestro();
        auto *f = static_cast<frmDocumentiVendita *>(forms::CreaFinestra(QStringLiteral("frmDocumentiVendita")));
        f->setProperty("DocVe", docVe);
        f->Show();
        QApplication::processEvents();
        return f;
    }

    // The key typed in the key fields, and the date field entered: the
    // document is loaded (or a new one begun) and the window is in data entry.
    static void chiave(frmDocumentiVendita *f, const QString &serie, const QString &numero)
    {
        entra(f->txtSerie);
        f->txtSerie->selectAll();
        if (serie.isEmpty())
            QTest::keyClick(f->txtSerie, Qt::Key_Delete);
        else
            QTest::keyClicks(f->txtSerie, serie);
        tab(f->txtSerie);
        f->txtNumeroDoc->selectAll();
        QTest::keyClicks(f->txtNumeroDoc, numero);
        tab(f->txtNumeroDoc);
    }

    static void entra(QWidget *w)
    {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    static void tab(QWidget *da)
    {
        QTest::keyClick(da, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // Types into a field as the user does: into it, all selected, the keys,
    // out of it into `poi`, or with Tab when there is none.
    static void digita(QLineEdit *campo, const QString &testo, QWidget *poi)
    {
        entra(campo);
        campo->selectAll();
        if (testo.isEmpty())
            QTest::keyClick(campo, Qt::Key_Delete);
        else
            QTest::keyClicks(campo, testo);
        if (poi)
            entra(poi);
        else
            tab(campo);
    }

    QString pannello() const { return principale ? principale->Pannello(1) : QString(); }
    QString programmaAttivo() const { return principale ? principale->lblProgrammaAttivo->text() : QString(); }

    TestCompany company;
    dao::Database db;
    forms::ScriptedPrompter prompter;
    RicercaFinta *ricerca = nullptr;
    std::unique_ptr<frmKestro> principale;
};
