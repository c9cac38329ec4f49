/*
 * Describes the table "Gruppi cli/for" to the generic registry window and leaves loading and
 * saving to it. The field table goes to the base constructor, which has to create the boxes before
 * findChild can look them up by name. The overrides then adjust two moments of the base's work:
 * after a load the print button is locked, and for a listing each group becomes one line of code
 * and description.
 */
#include "frmGruppiCliFor.h"
#include "ModFormattazioneCampi.h"
#include "TestiBanche.h"
#include <QLineEdit>
#include <QPushButton>

using FunzioniComuni::Campi;
using FunzioniComuni::Campo;
using FunzioniComuni::CampoFisso;
using namespace registries;

namespace {

constexpr CampoFisso kCampiGruppiCliForFissi[] = {
    {.controllo = "txtCodice", .campo = "Codice Gruppo", .lunghezza = 6, .etichetta = "Codice gruppo",
     .suggerimento = " Digitare il codice del gruppo clienti fornitori (F4 = Lista)",
     .obbligatorio = "Il codice gruppo e' un campo obbligatorio.", .chiave = true},
    {.controllo = "txtDescrizione", .campo = "Descrizione gruppo", .lunghezza = 30, .etichetta = "Descrizione",
     .suggerimento = " Digitare la descrizione del gruppo cli/for", .obbligatorio = "La descrizione gruppo e' un campo obbligatorio."},
};
// Filled at start-up from the constant table above, so a window built by another file's static
// initialiser could still find it empty.
const QVector<Campo> kCampiGruppiCliFor = Campi(kCampiGruppiCliForFissi);

} // namespace

frmGruppiCliFor::frmGruppiCliFor()
    : FinestraRegistro({.nome = "frmGruppiCliFor", .caption = "Gruppi cli/for", .programma = " Gruppi clienti/fornitori",
                        .tabella = "Gruppi cli/for", .campi = kCampiGruppiCliFor,
                        .ricerca = ModFormattazioneCampi::Metodo(&clsRicerca::F4GruppiCliFor), .voceMenuChiave = "mnuGruppiCliFor",
                        .maschera = "000000", .chiediConChiaveVuota = true, .chiaveDopoListato = true,
                        .testi = {.erroreCaricamento = QString(FunzioniComuni::Testi::kErroreNonGestitoCodice)}})
{
    txtCodice = findChild<QLineEdit *>(QStringLiteral("txtCodice"));
    txtDescrizione = findChild<QLineEdit *>(QStringLiteral("txtDescrizione"));
    // Going back to the code forgets the edits left unsaved.
    forms::Eventi &ev = forms::eventi(txtCodice);
    // The handler already installed is copied into the lambda before it is replaced, and runs
    // first; without the copy its work on focus would be lost.
    ev.GotFocus = [this, prima = ev.GotFocus] {
        if (prima)
            prima();
        modificato_ = false;
    };
}

// A loaded group is not listed: the listing comes back with the code's focus.
void frmGruppiCliFor::dopoCaricamento() { cmdStampa->setEnabled(false); }

std::optional<Listato> frmGruppiCliFor::listato()
{
    Listato l = listatoBase();
    l.cornice.Titolo = QStringLiteral(" STAMPA GRUPPI CLI/FOR");
    l.cornice.YIntestazioni = 19;
    l.cornice.Intestazioni = {QStringLiteral("Codice Descrizione")};
    // A code of 6 and one space put the description at column 7, counted from 0, which is where it
    // starts in the heading "Codice Descrizione".
    l.righe = [](dao::Recordset &rs) {
        const QString riga = Colonna(rs(QStringLiteral("Codice Gruppo")), 6) + QLatin1Char(' ')
                             + Colonna(rs(QStringLiteral("Descrizione gruppo")), 30);
        return QVector<GruppoListato>{GruppoListato{.righe = {FunzioniComuni::RigaReport{riga}}}};
    };
    l.titoloErrore = Caption();
    l.testoErrore = [](int numero, const QString &) { return QString(registries::Testi::kErroreStampanteCodice) + QString::number(numero); };
    return l;
}
