/*
 * Builds a test company holding no orders, with the main window on screen and a fake lookup server
 * installed, then gives tests short helpers to write rows, open a window and move between its
 * fields. A test usually writes its rows with riga and giacenza first, opens the window with apri,
 * and types and leaves fields with esci. Windows opened this way stay open until the destructor,
 * which answers their questions and unloads them.
 */
#pragma once
// What the tests of the order follow-up share: the main window shown, no
// evasion causal, order and commitment rows written straight into the
// tables, and the lookup server answering from a queue.
#include "fixture.h"
#include "ModFormattazioneCampiCodici.h"
#include "frmKestro.h"
#include "support/RicercaFinta.h"
#include <QApplication>

using namespace Qt::Literals::StringLiterals;

class Ordini : public AziendaVendite {
protected:
    // The base constructor has already opened the company and emptied the movement table, so only
    // the further tables are cleared here.
    Ordini()
    {
        for (const char *t : {"Causali Evasione", "Ordini a Fornitori", "Impegni da Clienti", "Contabile Articoli", "Anagrafica Articoli"})
            TestCompany::clearTable(QString::fromUtf8(t));
        FunzioniComuni::Contesto().DecimaliQuantita = 2;
        ricerca = &InstallaRicercaFinta();
        principale.show();
    }
    ~Ordini() override
    {
        // Queued before the unloading, so that a window asking a question as it closes gets No
        // instead of waiting for an answer.
        for (int i = 0; i < 8; ++i)
            prompter.answer(forms::vbNo);
        for (forms::Form *f : forms::Forms())
            f->Unload();
        // Lets work queued by the unloading run while the main window and the lookup server still
        // exist.
        QApplication::processEvents();
        ModFormattazioneCampi::ServerRicerca.reset();
    }

    // F has to be the class created under this name, because the result of the cast is used
    // unchecked.
    template <class F> F *apri(const QString &nome)
    {
        auto *f = dynamic_cast<F *>(forms::CreaFinestra(nome));
        f->Show();
        QApplication::processEvents();
        return f;
    }
    // Leaves the field with Tab, as checks made on losing the focus need, and runs queued events
    // before the test looks at the result.
    static void esci(QWidget *w)
    {
        QTest::keyClick(w, Qt::Key_Tab);
        QApplication::processEvents();
    }

    // One order ("O") or commitment ("I") row of "Movimenti Magazzino".
    struct Riga {
        QString tipo = u"O"_s;
        qint64 numero = 1;
        QString serie = u" "_s;
        int riga = 0;
        QString articolo = u"VITE"_s;
        QString cliFor = u"F"_s;
        QString cliente = u"000010"_s;
        QString ragione = u"FERRAMENTA BIANCHI"_s;
        double quantita = 10;
        double evasa = 0;
        // The two dates are variants, so a test can also write a row without a date.
        vb::Variant evasione = QDate(2025, 5, 10);
        vb::Variant documento = QDate(2025, 5, 1);
        double prezzo = 2;
        double sconto1 = 0;
        QString descrizione = u"VITE INOX"_s;
        QString unita = u"NR"_s;
    };
    // The second discount is fixed at 0 and the VAT code at 022; the other columns written come
    // from the Riga.
    static void riga(const Riga &r)
    {
        TestCompany::addRow(u"Movimenti Magazzino"_s,
                            {{u"Numero"_s, r.numero}, {u"Serie"_s, r.serie}, {u"Numero Riga"_s, r.riga}, {u"Tipo documento"_s, r.tipo},
                             {u"Codice Articolo"_s, r.articolo}, {u"Descrizione articolo"_s, r.descrizione}, {u"Unita Misura"_s, r.unita},
                             {u"Tipo cli/for"_s, r.cliFor}, {u"Codice Cliente"_s, r.cliente}, {u"Ragione Sociale"_s, r.ragione},
                             {u"Quantità"_s, r.quantita}, {u"Quantità Evasa"_s, r.evasa}, {u"Data Evasione"_s, r.evasione},
                             {u"Data Documento"_s, r.documento}, {u"Prezzo Unitario"_s, vb::Currency(r.prezzo)},
                             {u"1°sconto"_s, r.sconto1}, {u"2°sconto"_s, 0.0}, {u"Codice Iva"_s, u"022"_s}});
    }
    static void giacenza(const QString &articolo, double quantita)
    {
        TestCompany::addRow(u"Contabile Articoli"_s, {{u"Codice Articolo"_s, articolo}, {u"Quantità Giacenza Iniziale"_s, quantita}});
    }

    RicercaFinta *ricerca = nullptr;
    frmKestro principale;
};
