/*
 * Edits a single record of amounts, whose main part is a ladder of brackets, each a limit and an
 * amount. The constructor turns one field list into three frames of controls and ties the handlers
 * to them. After a load, Localizza_Record opens the brackets in use and closes the rest; from then
 * on typing a limit opens the next bracket, while leaving a limit at zero closes those after it.
 * Saving checks the whole ladder once more before it writes. The flag modificato_ is cleared after
 * loading, so that filling the boxes does not count as an edit.
 */
#include "frmImportiFissi.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "modRete.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using FunzioniComuni::Campo;
using FunzioniComuni::TipoCampo;
namespace mfc = ModFormattazioneCampi;

namespace {

const QString kInferiore = QStringLiteral("Valore inferiore al precedente!");

// Given to a field as its `crea`, so that the control made is a ValutaBox; the constructor later
// looks these fields up by that type.
QWidget *valutaImportiFissi(QWidget *g) { return new ValutaBox(g); }

// The index belongs to the object name: "txtFinoA" and 2 give "txtFinoA(2)". Creation and look-up
// both go through here, so the two cannot drift apart.
QString nomeIndice(const char *nome, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(nome)).arg(i); }

QVector<Campo> campiImportiFissi()
{
    // Order matters: limit and amount alternate, which the layout uses to pair them, and the
    // per-mille fields follow at positions 16 and 17, where the constructor reads their hints.
    // Control names count from 0 but columns from 1, so "txtFinoA(0)" holds "Fino a 1".
    QVector<Campo> c;
    for (int i = 0; i < frmImportiFissi::Scaglioni; ++i) {
        c << Campo{.controllo = nomeIndice("txtFinoA", i), .campo = QStringLiteral("Fino a %1").arg(i + 1), .tipo = TipoCampo::Numero,
                   .etichetta = QStringLiteral("Fino a "), .suggerimento = QStringLiteral(" Indicare il limite superiore dello scaglione "),
                   .cornice = QStringLiteral("Frame1"), .crea = valutaImportiFissi};
        c << Campo{.controllo = nomeIndice("txtImporto", i), .campo = QStringLiteral("Importo %1").arg(i + 1), .tipo = TipoCampo::Numero,
                   .etichetta = QStringLiteral("Importo"), .suggerimento = QStringLiteral(" Indicare importo del bollo relativo "),
                   .cornice = QStringLiteral("Frame1"), .crea = valutaImportiFissi};
    }
    c << Campo{.controllo = "txtPercBolliTrattaIt", .campo = "Bollo tratta italiana", .tipo = TipoCampo::Numero, .lunghezza = 6,
               .etichetta = "Bollo su tratta italiana", .suggerimento = " Per mille bollo sulle cambiali-tratte italiane",
               .cornice = "Frame2"}
      << Campo{.controllo = "txtPercBolliTrattaEs", .campo = "Bollo tratta estera", .tipo = TipoCampo::Numero, .lunghezza = 6,
               .etichetta = "Bollo su tratte estera", .suggerimento = " Per mille bollo sulle cambiali-tratte estere", .cornice = "Frame2"}
      << Campo{.controllo = "txtArrotBolliTr", .campo = "Arrotondamento bollo tratta", .tipo = TipoCampo::Numero,
               .etichetta = "Arrotondamento", .suggerimento = " Arrotondamento bollo su tratta ", .cornice = "Frame2", .crea = valutaImportiFissi}
      << Campo{.controllo = "txtValoreMinBolliTr", .campo = "Valore minimo bollo tratta", .tipo = TipoCampo::Numero,
               .etichetta = "Valore minimo", .suggerimento = " Importo minimo che il bollo può assumere ", .cornice = "Frame2",
               .crea = valutaImportiFissi}
      << Campo{.controllo = "txtBolliFattureEs", .campo = "Bollo fattura esente", .tipo = TipoCampo::Numero, .etichetta = "Importo bollo",
               .suggerimento = " Importo del bollo da applicare sulle fatture esenti", .cornice = "Frame3", .crea = valutaImportiFissi}
      << Campo{.controllo = "txtImportoMinimoFattureEs", .campo = "Importo minimo fattura", .tipo = TipoCampo::Numero,
               .etichetta = "Importo minimo fattura",
               .suggerimento = " Importo dell'esente in fattura oltre il quale viene applicato il bollo", .cornice = "Frame3",
               .crea = valutaImportiFissi};
    return c;
}

// Zero stands for "no limit" in all the ladder's checks.
double valore(const ValutaBox *b) { return mfc::ConvertiNumero(b->Text()); }

} // namespace

frmImportiFissi::frmImportiFissi()
    : FinestraRecordUnico(QStringLiteral("frmImportiFissi"), QStringLiteral("Importi Fissi"), QStringLiteral(" Importi Fissi"),
                          QStringLiteral(" Pronto"), QStringLiteral("Importi Fissi"))
{
    const QVector<Campo> righe = campiImportiFissi();
    // The three frames, each a grid of its rows; the brackets two to a row.
    auto *colonna = new QVBoxLayout(sfondo());
    const QList<std::pair<QString, QString>> cornici = {{QStringLiteral("Frame1"), QStringLiteral("Bolli su ricevute")},
                                                        {QStringLiteral("Frame2"), QStringLiteral("Bolli su tratte")},
                                                        {QStringLiteral("Frame3"), QStringLiteral("Bolli su fatture esenti")}};
    for (const auto &[nome, titolo] : cornici) {
        auto *f = new QGroupBox(titolo, sfondo());
        f->setObjectName(nome);
        auto *g = new QGridLayout(f);
        int n = 0;
        for (const Campo &c : righe) {
            // Fields of other frames are skipped before n is counted, so n is the position within
            // this frame.
            if (c.cornice != nome)
                continue;
            QWidget *w = FunzioniComuni::CreaControllo(f, c);
            auto *l = new QLabel(c.etichetta, f);
            // In Frame1 the even positions are limits and the odd ones amounts of the same
            // bracket. Position 5 is the third bracket's amount: row 5 / 2 = 2, label in column 2
            // and box in column 3. The other frames take one row a field.
            const bool importo = nome == QLatin1String("Frame1") && n % 2 == 1;
            const int riga = nome == QLatin1String("Frame1") ? n / 2 : n;
            g->addWidget(l, riga, importo ? 2 : 0);
            g->addWidget(w, riga, importo ? 3 : 1);
            ++n;
        }
        colonna->addWidget(f);
    }
    colonna->addStretch();
    ImpostaCampi(righe);

    for (int i = 0; i < Scaglioni; ++i) {
        // findChild needs both the name and the type to match and gives null otherwise, and the
        // next lines use the pointer at once.
        txtFinoA[i] = findChild<ValutaBox *>(nomeIndice("txtFinoA", i));
        txtImporto[i] = findChild<ValutaBox *>(nomeIndice("txtImporto", i));
        // The index is captured by value, since the loop variable is gone by the time the handler
        // runs.
        connect(txtFinoA[i], &BoxNumerico::Change, this, [this, i] { txtFinoA_Change(i); });
        forms::eventi(txtFinoA[i]).LostFocus = [this, i] { txtFinoA_LostFocus(i); };
    }
    txtPercBolliTrattaIt = findChild<QLineEdit *>(QStringLiteral("txtPercBolliTrattaIt"));
    txtPercBolliTrattaEs = findChild<QLineEdit *>(QStringLiteral("txtPercBolliTrattaEs"));
    txtArrotBolliTr = findChild<ValutaBox *>(QStringLiteral("txtArrotBolliTr"));
    txtValoreMinBolliTr = findChild<ValutaBox *>(QStringLiteral("txtValoreMinBolliTr"));
    txtBolliFattureEs = findChild<ValutaBox *>(QStringLiteral("txtBolliFattureEs"));
    txtImportoMinimoFattureEs = findChild<ValutaBox *>(QStringLiteral("txtImportoMinimoFattureEs"));
    for (QLineEdit *e : {txtPercBolliTrattaIt, txtPercBolliTrattaEs}) {
        forms::Eventi &ev = forms::eventi(e);
        // Eight brackets of two fields fill positions 0 to 15, so 16 and 17 are the Italian and
        // the foreign per-mille. A change to Scaglioni or to the field order must be carried over
        // here.
        const QString hint = e == txtPercBolliTrattaIt ? righe[16].suggerimento : righe[17].suggerimento;
        // The hint is copied into the handler because `righe` is local to the constructor.
        ev.GotFocus = [e, hint] {
            FunzioniComuni::MessaggioStato(hint);
            mfc::GotFocus_Percentuale(*e);
        };
        ev.KeyDown = [e](int &k, int) { mfc::KeyDown_Percentuale(*e, k); };
        ev.KeyPress = [e](int &k) { mfc::KeyPress_Percentuale(*e, k); };
        ev.LostFocus = [this, e] { perMille_LostFocus(*e); };
    }
}

void frmImportiFissi::Form_Load()
{
    mfc::PosizionaSfondo(*this);
    FunzioniComuni::PosizionaForm(*this, true);
    mfc::InizializzaForm(*this, 315, FunzioniComuni::Contesto().DecimaliImporti);
    Localizza_Record();
    modRete::LasciaCorrereEventi();
    // Cleared again after the pending events have run, in case one of them marked the record.
    modificato_ = false;
}

void frmImportiFissi::Localizza_Record()
{
    // The base comes first: the limits must be in their boxes before they are examined.
    FinestraRecordUnico::Localizza_Record();
    // The brackets in use: up to the first empty limit, which stays open.
    for (int i = 0; i < Scaglioni; ++i) {
        // With limits 100, 200 and 0 the first two brackets are enabled, the third is left as it
        // is and those from the fourth on are closed. If no limit is zero, nothing is closed.
        if (valore(txtFinoA[i]) == 0) {
            chiudiScaglioni(i + 1);
            break;
        }
        FunzioniComuni::AbilitaControllo(*txtFinoA[i]);
        FunzioniComuni::AbilitaControllo(*txtImporto[i]);
    }
    modificato_ = false;
}

// A start equal to Scaglioni is allowed and does nothing, so callers may pass i + 1 for the last
// bracket too.
void frmImportiFissi::chiudiScaglioni(int da)
{
    for (int i = da; i < Scaglioni; ++i)
        for (ValutaBox *b : {txtFinoA[i], txtImporto[i]}) {
            FunzioniComuni::DisabilitaControllo(*b);
            // Should emptying a limit raise Change, its handler ignores a zero value and the next
            // bracket stays closed.
            b->setText(QString());
        }
}

void frmImportiFissi::txtFinoA_Change(int i)
{
    // Only opens, never closes: a limit being retyped may be empty for a moment, and closing here
    // would wipe the brackets after it. The last bracket has no next one to open.
    if (i + 1 < Scaglioni && valore(txtFinoA[i]) != 0) {
        FunzioniComuni::AbilitaControllo(*txtFinoA[i + 1]);
        FunzioniComuni::AbilitaControllo(*txtImporto[i + 1]);
    }
}

void frmImportiFissi::txtFinoA_LostFocus(int i)
{
    const double limite = valore(txtFinoA[i]);
    // A bracket without a limit keeps no amount, and no bracket may follow it. Its own limit box
    // stays enabled, so the ladder can be extended again from here.
    if (limite == 0) {
        txtImporto[i]->setText(QString());
        chiudiScaglioni(i + 1);
        return;
    }
    // Equal limits pass; after 200, a limit of 150 warns and gets the focus back.
    if (i > 0 && valore(txtFinoA[i - 1]) > limite) {
        FunzioniComuni::Avviso(kInferiore, forms::vbExclamation, Caption());
        txtFinoA[i]->setFocus(Qt::OtherFocusReason);
    }
}

void frmImportiFissi::perMille_LostFocus(QLineEdit &campo)
{
    const double v = mfc::ConvertiNumero(campo.text());
    // Both ends, -100 and 100, are accepted. A value beyond them stays as typed and selected,
    // without the percentage formatting, so that it can be corrected.
    if (v > 100 || v < -100) {
        FunzioniComuni::Avviso(QStringLiteral("VALORE ERRATO!"), forms::vbExclamation, Caption());
        FunzioniComuni::SelezionaTesto(campo);
        return;
    }
    mfc::LostFocus_Percentuale(campo);
}

int frmImportiFissi::GradinoDiscendente() const
{
    // Each limit is compared with its direct neighbour, and zero limits are passed over. Limits
    // 100, 300, 200 give 2, the index of the 200.
    for (int i = 1; i < Scaglioni; ++i) {
        const double limite = valore(txtFinoA[i]);
        if (limite != 0 && valore(txtFinoA[i - 1]) > limite)
            return i;
    }
    return -1;
}

bool frmImportiFissi::salva()
{
    // A limit raised after the next one was typed breaks the ladder too: checked again here.
    if (const int i = GradinoDiscendente(); i >= 0) {
        FunzioniComuni::Avviso(kInferiore, forms::vbExclamation, Caption());
        // Enabled before the focus is set, because a disabled widget cannot take it.
        FunzioniComuni::AbilitaControllo(*txtFinoA[i]);
        txtFinoA[i]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A failed write returns false and leaves the status line alone; "Pronto" appears only once
    // the record is written.
    if (!scrivi([this](dao::Recordset &rs) { campi_.Scrivi(rs); }, QStringLiteral("Errore non gestito, Codice: "), forms::vbExclamation))
        return false;
    FunzioniComuni::MessaggioStato(QStringLiteral(" Pronto"));
    return true;
}
