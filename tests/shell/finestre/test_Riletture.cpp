// Every grid or list of the program that shows a number and reads it back
// (into the record saved, or into the field a click fills) reads the very
// number it stands for: one case per grid, driven as the clerk drives it.
#include "BoxNumerico.h"
#include "FinestreDemo.h"
#include "ModFormattazioneCampi.h"
#include "frmAnagraficaArticoli.h"
#include "frmMovimentiMagazzino.h"
#include "frmStoricoCambi.h"
#include <QListWidget>
#include <QTableWidget>
#include <functional>

namespace {

using namespace Qt::Literals::StringLiterals;
using ModFormattazioneCampi::ConvertiNumero;

// What a case gives: the number the grid stands for and the one read back.
struct Letti {
    double atteso, riletto;
};

class Riletture : public FinestreDemo {
public:
    template <class F> F *apri(const char *nome) { return FinestreDemo::apri<F>(QString::fromLatin1(nome)); }
    static void esegui(const QString &sql) { FunzioniComuni::Contesto().DbAzienda.Execute(sql); }
    static double numero(const QString &sql)
    {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(sql, dao::dbOpenSnapshot);
        const double v = rs.Eof() ? -1 : rs.Fields(0).Value().toDouble();
        rs.Close();
        return v;
    }
    // Types into a field, then puts the focus on the next one: the first is left.
    static void scrivi(QWidget *campo, const QString &testo, QWidget *poi)
    {
        digita(campo, testo);
        poi->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // The rate of currency 03 on 31/01/2025 stored, loaded, saved again as shown.
    Letti storicoCambi(double v)
    {
        esegui(u"DELETE FROM [Storico cambi] WHERE [Codice valuta] = '03'"_s);
        esegui(u"INSERT INTO [Storico cambi] ([Data di cambio], [Codice valuta], [Cambio]) VALUES (#01/31/2025#, '03', %1)"_s
                   .arg(v, 0, 'g', 17));
        auto *f = apri<frmStoricoCambi>("frmStoricoCambi");
        scrivi(f->txtData, u"31012025"_s, f->grdTabella);
        f->setModificato(true);
        clicca(f->cmdNuovo);
        return Letti{v, numero(u"SELECT Cambio FROM [Storico cambi] WHERE [Codice valuta] = '03'"_s)};
    }
};

struct Caso {
    const char *griglia;
    double valore;
    std::function<Letti(Riletture &, double)> rileggi;
};

} // namespace

TEST_F(Riletture, EveryGridReadsBackTheNumberItShows)
{
    const Caso casi[] = {
        // The rate of a date saved again as shown.
        {"Storico cambi", 1.085, [](Riletture &t, double v) { return t.storicoCambi(v); }},
        {"Storico cambi", 1085.5, [](Riletture &t, double v) { return t.storicoCambi(v); }},
        // An article's price of more decimals than its list shows, the article saved again.
        {"Anagrafica articoli, prezzi", 1.23456,
         [](Riletture &t, double v) {
             t.esegui(u"UPDATE [Prezzi Di Listino] SET Prezzo = %1 WHERE [Codice Articolo] = 'VT0435TC'"_s.arg(v, 0, 'g', 17));
             auto *f = t.apri<frmAnagraficaArticoli>("frmAnagraficaArticoli");
             scrivi(f->txtCodiceArticolo, u"VT0435TC"_s, f->txtDescrizioneArticolo);
             f->setModificato(true);
             clicca(f->cmdNuovo);
             return Letti{v, numero(u"SELECT MIN(Prezzo) FROM [Prezzi Di Listino] WHERE [Codice Articolo] = 'VT0435TC'"_s)};
         }},
        // The price of an article's second unit, clicked into the movement's price box.
        {"Movimenti di magazzino, unità di misura", 1234.5,
         [](Riletture &t, double v) {
             t.esegui(u"UPDATE [Anagrafica Articoli] SET [Unità di Misura 2] = 'NR', Moltiplicatore = 12 WHERE [Codice Articolo] = 'VT0435TC'"_s);
             t.esegui(u"DELETE FROM [Prezzi Di Listino] WHERE [Codice Articolo] = 'VT0435TC'"_s);
             t.esegui(u"INSERT INTO [Prezzi Di Listino] ([Codice Articolo], [Numero Listino], [Prezzo]) VALUES ('VT0435TC', '02', %1)"_s
                          .arg(v, 0, 'g', 17));
             auto *f = t.apri<frmMovimentiMagazzino>("frmMovimentiMagazzino");
             scrivi(f->txtNumReg, f->txtNumReg->text(), f->txtDataRegistrazione);
             scrivi(f->txtCodiceCausale, u"12"_s, f->txtNumeroDocumento);
             scrivi(f->txtNumeroListino, u"2"_s, f->txtCodiceArticolo);
             scrivi(f->txtCodiceArticolo, u"VT0435TC"_s, f->txtQuantita->txtValuta());
             if (f->lstUnitaMisura->count() != 2)
                 return Letti{v, -1};
             const QString mostrato = f->lstUnitaMisura->item(1)->text().mid(17, 13);
             f->lstUnitaMisura->setCurrentRow(1);
             f->setModificato(false);
             return Letti{ConvertiNumero(mostrato.trimmed()), ConvertiNumero(f->txtPrezzoUnitario->Text())};
         }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.griglia);
        const Letti l = c.rileggi(*this, c.valore);
        EXPECT_DOUBLE_EQ(l.riletto, l.atteso) << c.griglia << " " << c.valore;
        EXPECT_GT(l.atteso, 0) << c.griglia;
        for (forms::Form *f : forms::Forms()) {
            if (auto *r = dynamic_cast<forms::Registrabile *>(f))
                r->setModificato(false);
            f->Unload();
        }
        QApplication::processEvents();
    }
}
