#pragma once
// What the tests of the sales documents share: the demonstration company as
// the active one, the program's main window with its menus, the sales-document
// window opened as the menu opens it, a fake lookup server, scripted message
// boxes, and the keys and focus moves of a user.
#include "BoxNumerico.h"
#include "Contesto.h"
#include "Documenti.h"
#include "ModFormattazioneCampi.h"
#include "Shell.h"
#include "VariabiliGlobali.h"
#include "forms.h"
#include "frmDocumentiVendita.h"
#include "frmKestro.h"
#include "prompter.h"
#include "support/Application.h"
#include "support/Company.h"
#include "support/RicercaFinta.h"
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace MFC = ModFormattazioneCampi;

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '[' << l.join(u'|').toStdString() << ']'; }

// The message box shown `n`-th (from 0) had this text, icon and title.
inline testing::AssertionResult Messaggio(const forms::ScriptedPrompter &p, int n, const QString &testo, int stile,
                                          const QString &titolo)
{
    if (n >= p.shown.size())
        return testing::AssertionFailure() << "only " << p.shown.size() << " message boxes shown";
    const auto &m = p.shown[n];
    if (m.prompt != testo || m.style != stile || m.title != titolo)
        return testing::AssertionFailure() << "shown \"" << m.prompt.toStdString() << "\" (" << m.style << ") titled \""
                                           << m.title.toStdString() << "\"";
    return testing::AssertionSuccess();
}

class DocumentiTest : public testing::Test {
protected:
    DocumentiTest()
    {
        assicuraApplicazione();
        shell::Inizializza();
        documents::Inizializza();
        company.layProgramFolder();
        db = company.openDemo();
        auto &c = FunzioniComuni::Contesto();
        salvati_ = {c.DecimaliImporti, c.DecimaliPrezzi, c.DecimaliQuantita, c.DecimaliCambi};
        c.DecimaliImporti = 2;
        c.DecimaliPrezzi = 3;
        c.DecimaliQuantita = 2;
        c.DecimaliCambi = 6;
        c.NomeStazione = QStringLiteral("STAZIONE1");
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
        auto &c = FunzioniComuni::Contesto();
        c.DecimaliImporti = salvati_[0];
        c.DecimaliPrezzi = salvati_[1];
        c.DecimaliQuantita = salvati_[2];
        c.DecimaliCambi = salvati_[3];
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
    frmDocumentiVendita *daMenu(const QString &voce)
    {
        const QList<forms::Form *> prima = forms::Forms();
        kestro().Voce(voce)->trigger();
        QApplication::processEvents();
        for (forms::Form *f : forms::Forms())
            if (!prima.contains(f))
                if (auto *d = dynamic_cast<frmDocumentiVendita *>(f))
                    return d;
        return nullptr;
    }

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
    // Types into a field as the user does: into it, all selected, the keys, out of it.
    static void digita(QLineEdit *campo, const QString &testo, QWidget *poi)
    {
        entra(campo);
        campo->selectAll();
        if (testo.isEmpty())
            QTest::keyClick(campo, Qt::Key_Delete);
        else
            QTest::keyClicks(campo, testo);
        entra(poi);
    }

    QString pannello() const { return principale ? principale->Pannello(1) : QString(); }
    QString programmaAttivo() const { return principale ? principale->lblProgrammaAttivo->text() : QString(); }

    TestCompany company;
    dao::Database db;
    forms::ScriptedPrompter prompter;
    RicercaFinta *ricerca = nullptr;
    std::unique_ptr<frmKestro> principale;

private:
    std::array<int, 4> salvati_{};
};
