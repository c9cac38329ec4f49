#pragma once
// The record windows of the program over the demonstration company, inside
// the main window, as the clerk opens them; every window still open is
// closed without saving at the end.
#include "Articoli.h"
#include "Diba.h"
#include "Magazzino.h"
#include "Registri.h"
#include "SalesRuns.h"
#include "frmKestro.h"
#include "membri.h"
#include "shell/fixture.h"

// A click in the middle of a control; Tab from the control with the focus.
// The events run after each.
inline void clic(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QApplication::processEvents();
}

inline void tab()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
}

class FinestreDemo : public ShellTest {
public:
    FinestreDemo()
    {
        registries::Inizializza();
        articles::Inizializza();
        warehouse::Inizializza();
        salesruns::Inizializza();
        bom::Inizializza();
        apriDemo();
        FunzioniComuni::CaricaParametriAzienda();
        principale = new frmKestro;
        principale->show();
        QApplication::processEvents();
    }
    ~FinestreDemo() override
    {
        for (forms::Form *f : forms::Forms()) {
            if (auto *r = dynamic_cast<forms::Registrabile *>(f))
                r->setModificato(false);
            f->Unload();
        }
        QApplication::processEvents();
        delete principale;
    }
    // Opened by name and shown.
    template <class F> F *apri(const QString &nome)
    {
        auto *f = dynamic_cast<F *>(forms::CreaFinestra(nome));
        f->Show();
        QApplication::processEvents();
        return f;
    }

    frmKestro *principale = nullptr;
};
