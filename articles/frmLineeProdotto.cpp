/*
 * Describes the product line registry to the shared window class instead of coding the window by
 * hand. The constructor hands FinestraRegistro the table, its two fields, the F4 search and the
 * error texts, and listato() adjusts the base listing for the print.
 */
#include "frmLineeProdotto.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "Testi.h"
#include <QPushButton>

using FunzioniComuni::Campi;
using FunzioniComuni::Campo;
using FunzioniComuni::CampoFisso;
using FunzioniComuni::TipoCampo;
using namespace registries;

namespace {

// The lengths 13 and 30 are used again as print column widths in listato(), so a change here must
// be carried over there.
constexpr CampoFisso kCampiLineeProdottoFissi[] = {
    {.controllo = "txtCodice", .campo = "Codice linea", .tipo = TipoCampo::Maiuscolo, .lunghezza = 13, .etichetta = "Codice linea",
     .suggerimento = " Digitare il codice della linea prodotti (F4 = Lista)", .obbligatorio = articles::Testi::kCodiceLineaObbligatorio,
     .chiave = true},
    {.controllo = "txtDescrizione", .campo = "Descrizione linea", .tipo = TipoCampo::TestoRifilato, .lunghezza = 30,
     .etichetta = "Descrizione", .suggerimento = " Digitare la descrizione della linea prodotti.",
     .obbligatorio = articles::Testi::kDescrizioneLineaObbligatoria},
};
const QVector<Campo> kCampiLineeProdotto = Campi(kCampiLineeProdottoFissi);

} // namespace

frmLineeProdotto::frmLineeProdotto()
    : FinestraRegistro({.nome = "frmLineeProdotto", .caption = "Linee prodotto", .programma = " Linee prodotto", .tabella = "Linee prodotti",
                        .campi = kCampiLineeProdotto, .ricerca = ModFormattazioneCampi::Metodo(&clsRicerca::F4Linee), .voceMenuChiave = "mnuLineeProdotto",
                        .testi = {.erroreCaricamento = QString(FunzioniComuni::Testi::kErroreNonGestitoCodice),
                                  .erroreRipristino = QString(registries::Testi::kErroreNonGestito)}})
{
    cmdRipristina->setStatusTip(QStringLiteral(" Cancellare le variazioni appena effettuate."));
    // The status tip shows on mouse hover; this handler shows the same text when the button is
    // reached by keyboard.
    forms::eventi(cmdRipristina).GotFocus = [] {
        FunzioniComuni::MessaggioStato(QStringLiteral(" Cancellare le variazioni appena effettuate."));
    };
}

void frmLineeProdotto::dopoCaricamento() { cmdStampa->setEnabled(false); }

std::optional<Listato> frmLineeProdotto::listato()
{
    Listato l = listatoBase();
    l.cornice.Titolo = QStringLiteral(" STAMPA LINEE PRODOTTI");
    // The description starts at offset 14, that is 13 characters of code plus one space, and the
    // heading is spaced to match: "Codice" (6) and 8 blanks.
    l.cornice.Intestazioni = {QStringLiteral("Codice        Descrizione")};
    l.cornice.YIntestazioni = 19;
    l.righe = [](dao::Recordset &rs) {
        const QString riga = Colonna(rs(QStringLiteral("Codice linea")).Value().toString(), 13) + QLatin1Char(' ')
                             + Colonna(rs(QStringLiteral("Descrizione linea")).Value().toString(), 30);
        // Each record gives one group holding a single printed line.
        return QVector<GruppoListato>{GruppoListato{.righe = {FunzioniComuni::RigaReport{riga}}}};
    };
    return l;
}
