/*
 * Sets up the generic registry window for the table "Nazioni" and describes its listing. The area
 * is held as a number: the combo box offers the texts in the order of that number, and AreaListato
 * turns it back into words for the printed line. The code and description columns are cut by two
 * small functions which the rows and the progress message share.
 */
#include "frmNazioni.h"
#include "ModFormattazioneCampi.h"
#include "Testi.h"
#include <QComboBox>
#include <QLineEdit>

using FunzioniComuni::Campi;
using FunzioniComuni::Campo;
using FunzioniComuni::CampoFisso;
using FunzioniComuni::TipoCampo;
using namespace registries;

namespace {

// The order of the combo's entries is the meaning of the stored index: 0 Italian, 1 Community, 2
// outside it. AreaListato relies on the same numbers, so entries must not be reordered on one side
// only.
constexpr CampoFisso kCampiNazioniFissi[] = {
    {.controllo = "txtCodiceNazione", .campo = "Codice Nazione", .tipo = TipoCampo::Maiuscolo, .lunghezza = 3,
     .etichetta = "Codice nazione", .suggerimento = " Digitare il Codice Nazione da inserire o da visualizzare. (F4 = Lista)",
     .obbligatorio = "Il codice nazione e' un campo obbligatorio!", .chiave = true},
    {.controllo = "txtDescrizioneNazione", .campo = "Descrizione Nazione", .lunghezza = 20, .etichetta = "Descrizione",
     .suggerimento = " Digitare la descrizione della nazione", .obbligatorio = "La Descrizione Nazione e' un campo obbligatorio."},
    {.controllo = "txtCodiceISO", .campo = "Codice ISO", .tipo = TipoCampo::TestoRifilato, .lunghezza = 3, .etichetta = "Codice ISO",
     .suggerimento = " Indicare il Codice ISO"},
    {.controllo = "cmbArea", .campo = "Area Nazione", .tipo = TipoCampo::IndiceCombo, .etichetta = "Area nazione",
     .voci = {registries::Testi::kAreaItaliana, registries::Testi::kAreaComunitaria, registries::Testi::kAreaExtraComunitaria}},
};
const QVector<Campo> kCampiNazioni = Campi(kCampiNazioniFissi);

} // namespace

frmNazioni::frmNazioni()
    : FinestraRegistro({.nome = "frmNazioni", .caption = "Nazioni", .programma = " Anagrafica nazioni", .tabella = "Nazioni",
                        .campi = kCampiNazioni, .ricerca = ModFormattazioneCampi::Metodo(&clsRicerca::F4Nazioni)})
{
    txtCodiceNazione = findChild<QLineEdit *>(QStringLiteral("txtCodiceNazione"));
    txtDescrizioneNazione = findChild<QLineEdit *>(QStringLiteral("txtDescrizioneNazione"));
    txtCodiceISO = findChild<QLineEdit *>(QStringLiteral("txtCodiceISO"));
    cmbArea = findChild<QComboBox *>(QStringLiteral("cmbArea"));
}

// Puts the loaded ISO code through the routine for a field being left, though the user has not
// been in it.
void frmNazioni::dopoCaricamento() { ModFormattazioneCampi::LostFocus_Campo(*txtCodiceISO); }

QString frmNazioni::AreaListato(const vb::Variant &area)
{
    // A null area counts as 0, and a number other than 1 or 2, such as 7, also prints as Italian.
    switch (area.isNull() ? 0 : area.toInt()) {
    case 1:
        return QString(registries::Testi::kAreaComunitaria);
    case 2:
        return QString(registries::Testi::kAreaExtracomunitariaListato);
    default:
        return QString(registries::Testi::kAreaItaliana);
    }
}

std::optional<Listato> frmNazioni::listato()
{
    Listato l = listatoBase();
    l.cornice.Titolo = QStringLiteral(" NAZIONI ");
    // The heading is spaced by hand to fit the widths below: 4 + 1 + 21 + 1 puts the ISO code at
    // column 27, counted from 0, and 8 + 1 more puts the area at 36. Change a width and the
    // heading together.
    l.cornice.Intestazioni = {QStringLiteral("Cod. Descrizione Nazione   Cod.ISO  Area Nazione   ")};
    const auto codice = [](dao::Recordset &rs) { return Colonna(rs(QStringLiteral("Codice Nazione")), 4); };
    const auto descrizione = [](dao::Recordset &rs) { return Colonna(rs(QStringLiteral("Descrizione Nazione")), 21); };
    // The helpers are captured by value because the listing is used after this method has
    // returned.
    l.righe = [codice, descrizione](dao::Recordset &rs) {
        const QString riga = codice(rs) + QLatin1Char(' ') + descrizione(rs) + QLatin1Char(' ')
                             + Colonna(rs(QStringLiteral("Codice ISO")), 8) + QLatin1Char(' ')
                             + Colonna(AreaListato(rs(QStringLiteral("Area Nazione")).Value()), 20);
        return QVector<GruppoListato>{GruppoListato{.righe = {FunzioniComuni::RigaReport{riga}}}};
    };
    l.avanzamento = [codice, descrizione](dao::Recordset &rs) {
        return QStringLiteral("Elaborazione Nazioni") + codice(rs) + QLatin1Char(' ') + descrizione(rs);
    };
    return l;
}
