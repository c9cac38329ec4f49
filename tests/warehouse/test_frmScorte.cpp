// The stock layer table driven as a user: an article without layers shows
// zero rows, a save writes both 250-character texts, a code that is no
// article is refused, a number too long is refused, a delete empties the
// texts and keeps the article; the closing window's defaults.
#include "FunzioniComuniScorte.h"
#include "fixture.h"
#include "frmChiusuraMagazzino.h"
#include "frmScorte.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Contesto;

namespace {

class Scorte : public MagazzinoTest {
protected:
    static QString strati(const QString &campo, const QString &articolo)
    {
        const QStringList r = TabellaTesto(u"SELECT "_s + campo + u" FROM [Anagrafica Articoli] WHERE [Codice Articolo] = '"_s + articolo + u"'"_s);
        return r.isEmpty() ? u"<nessuno>"_s : r.first();
    }
    frmScorte *apriScorte(const QString &codice)
    {
        auto *f = apri<frmScorte>(u"frmScorte"_s);
        digita(f->txtCodiceArticolo, codice);
        esci(f->txtCodiceArticolo);
        return f;
    }
};

TEST_F(Scorte, LoadSaveAndDelete)
{
    auto *f = apriScorte(u"VT0435TC"_s);
    // Fiscal year 2025: rows 2024 down to 2015, every one "0,000" with no amount.
    EXPECT_EQ(f->lblAnno[0]->text(), u"2024"_s);
    EXPECT_EQ(f->lblAnno[9]->text(), u"2015"_s);
    EXPECT_EQ(f->txtGiacenzaFinale[3]->text(), u"0,000"_s);
    EXPECT_EQ(f->txtValore[3]->text(), QString());
    f->txtGiacenzaFinale[0]->setText(u"1234567,5678"_s);
    f->txtValore[0]->setText(u"100,5"_s);
    f->txtPrezzoMedio[1]->setText(u"2,25"_s);
    f->setModificato(true);
    clicca(f->cmdNuovo);
    const QString lifo = strati(u"Lifo"_s, u"VT0435TC"_s), fifo = strati(u"Fifo"_s, u"VT0435TC"_s);
    ASSERT_EQ(lifo.size(), 250);
    ASSERT_EQ(fifo.size(), 250);
    // Rounded, never cut; the zero rows as the comma alone and blank amounts.
    EXPECT_EQ(lifo.left(50), u"20241234567,57100,5      2023,                    "_s);
    EXPECT_EQ(fifo.mid(25, 25), u"2023,         2,25       "_s);
    // Read back into the window.
    digita(f->txtCodiceArticolo, u"VT0435TC"_s);
    esci(f->txtCodiceArticolo);
    EXPECT_EQ(f->txtGiacenzaFinale[0]->text(), u"1.234.567,570"_s);
    EXPECT_EQ(f->txtValore[0]->text(), u"100,50"_s);
    // The delete empties both texts; the article stays.
    prompter.answer(forms::vbYes);
    clicca(f->cmdCancella);
    EXPECT_EQ(strati(u"Lifo"_s, u"VT0435TC"_s), QString());
    EXPECT_EQ(strati(u"Fifo"_s, u"VT0435TC"_s), QString());
    EXPECT_NE(strati(u"[Codice Articolo]"_s, u"VT0435TC"_s), u"<nessuno>"_s);
}

// Layers stored with more decimals than the company shows now (quantity and
// amount decimals lowered to 0 since): saved with another row typed, each
// figure left as shown stays as stored; a figure typed over one is stored
// as typed.
TEST_F(Scorte, AFigureLeftAsShownStaysAsStored)
{
    const auto testo = [](int anno, double quantita, double importo) {
        QVector<FunzioniComuni::RecordStrato> r{*FunzioniComuni::ComponiRecordStrato(anno, quantita, importo)};
        return FunzioniComuni::ScriviStrati(r);
    };
    Contesto().DbAzienda.Execute(u"UPDATE [Anagrafica Articoli] SET Lifo = ?, Fifo = ? WHERE [Codice Articolo] = 'VT0435TC'"_s,
                                 dao::dbFailOnError, {testo(2024, 12.5, 100.125), testo(2024, 3.25, 2.375)});
    Contesto().DecimaliQuantita = 0;
    Contesto().DecimaliImporti = 0;
    // Year, quantity and amount of the first record of each text.
    const auto primi = [] {
        QStringList r;
        for (const QString &campo : {u"Lifo"_s, u"Fifo"_s}) {
            const FunzioniComuni::RecordStrato s = FunzioniComuni::LeggiStrati(strati(campo, u"VT0435TC"_s)).first();
            r << QStringLiteral("%1 %2 %3").arg(s.numeroAnno()).arg(s.numeroQuantita()).arg(s.numeroImporto());
        }
        return r;
    };
    const struct {
        std::array<QLineEdit *, 10> frmScorte::*box;   // the first row's box typed "20", or none
        QStringList attesi;
    } casi[] = {{nullptr, {u"2024 12.5 100.125"_s, u"2024 3.25 2.375"_s}},
                {&frmScorte::txtGiacenzaFinale, {u"2024 20 100.125"_s, u"2024 3.25 2.375"_s}}};
    for (const auto &c : casi) {
        auto *f = apriScorte(u"VT0435TC"_s);
        EXPECT_EQ(f->txtGiacenzaFinale[0]->text(), u"13"_s);
        EXPECT_EQ(f->txtValore[0]->text(), u"100"_s);
        if (c.box)
            digita((f->*c.box)[0], u"20"_s);
        f->txtPrezzoMedio[3]->setText(u"9"_s);
        f->setModificato(true);
        clicca(f->cmdNuovo);
        EXPECT_EQ(primi(), c.attesi);
        EXPECT_EQ(FunzioniComuni::LeggiStrati(strati(u"Fifo"_s, u"VT0435TC"_s)).at(3).numeroImporto(), 9);
        f->Unload();
    }
}

TEST_F(Scorte, RefusalsBeforeWriting)
{
    const QString prima = strati(u"Lifo"_s, u"VT0435TC"_s);
    // A code that is no article.
    auto *f = apriScorte(u"NONESISTE"_s);
    f->setModificato(true);
    clicca(f->cmdNuovo);
    EXPECT_TRUE(prompter.prompts().contains(u"Articolo non trovato o Archivio vuoto."_s));
    EXPECT_EQ(strati(u"[Codice Articolo]"_s, u"NONESISTE"_s), u"<nessuno>"_s);
    // A quantity whose integer part does not fit its ten characters.
    prompter.clear();
    digita(f->txtCodiceArticolo, u"VT0435TC"_s);
    esci(f->txtCodiceArticolo);
    f->txtGiacenzaFinale[2]->setText(u"12345678901"_s);
    f->setModificato(true);
    clicca(f->cmdNuovo);
    EXPECT_TRUE(prompter.prompts().contains(u"Errore di OVERFLOW!"_s));
    EXPECT_EQ(strati(u"Lifo"_s, u"VT0435TC"_s), prima);
}

TEST_F(Scorte, TheClosingWindowsDefaults)
{
    auto *f = dynamic_cast<frmChiusuraMagazzino *>(forms::CreaFinestra(u"frmChiusuraMagazzino"_s));
    ASSERT_TRUE(f);
    f->Show();
    QApplication::processEvents();
    EXPECT_EQ(f->Caption(), u"Cambio esercizio magazzino"_s);
    EXPECT_EQ(f->txtDataCambioEsercizio->text(), u"31/12/2025"_s);
    EXPECT_EQ(f->txtFlagValorizzazione->text(), u"PP"_s);
    EXPECT_EQ(f->txtCodCambioComag->text(), u"007"_s);
    EXPECT_EQ(f->txtDesCambioComag->text(), u"GIACENZA INIZIALE"_s);
    f->opzioni[4]->click();
    EXPECT_EQ(f->txtFlagValorizzazione->text(), u"LI"_s);
    f->opzioni[6]->click();
    EXPECT_EQ(f->txtFlagValorizzazione->text(), u"NO"_s);
    // The confirmation declined: nothing runs.
    prompter.answer(forms::vbNo);
    clicca(f->cmdOk);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(prompter.shown[0].prompt.endsWith(u"Si desidera continuare?"_s));
    // A refusal of the checks, titled with its suffix.
    prompter.answer(forms::vbYes);
    clicca(f->cmdOk);
    EXPECT_TRUE(Messaggio(prompter, 2, u"Campo obbligatorio"_s, forms::vbExclamation,
                          u"Cambio esercizio magazzino - Data di registrazione"_s));
    f->Unload();
}

TEST_F(Scorte, TheWarehouseMenuReachesTheYearEndWindows)
{
    for (const char *voce : {"mnuTabellaScorte", "mnuInventario", "mnuSchedeArticoli", "mnuChiusuraComag"})
        EXPECT_TRUE(principale->Voce(QString::fromLatin1(voce))->isEnabled()) << voce;
    // The stock table opens a new window at every use.
    principale->Voce(u"mnuTabellaScorte"_s)->trigger();
    principale->Voce(u"mnuTabellaScorte"_s)->trigger();
    QApplication::processEvents();
    int aperte = 0;
    for (forms::Form *f : forms::Forms())
        aperte += f->Name() == u"frmScorte"_s;
    EXPECT_EQ(aperte, 2);
    // With windows open the inventory and the closing refuse.
    for (const char *voce : {"mnuInventario", "mnuChiusuraComag"}) {
        prompter.clear();
        principale->Voce(QString::fromLatin1(voce))->trigger();
        EXPECT_TRUE(Messaggio(prompter, 0, u"Chiudere i programmi attivi su [kestro nova]"_s, forms::vbExclamation, u"Inventario"_s))
            << voce;
    }
}

} // namespace
