/*
 * Lets the user edit the records of the table "Anagrafica Listini" and describes its printed list.
 * A table of field descriptions drives the base window, which does the loading and saving; the
 * code here adds the currency check. That check runs from the currency field, quietly after a load
 * and once more before a save, and it also fills in the currency description shown beside the
 * code. The print turns each record into one line of fixed-width columns.
 */
#include "frmAnagraficaListini.h"
#include "Avvisi.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "Testi.h"
#include "vb.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using FunzioniComuni::Campi;
using FunzioniComuni::Campo;
using FunzioniComuni::CampoFisso;
using FunzioniComuni::TipoCampo;
using namespace registries;
namespace mfc = ModFormattazioneCampi;
namespace fc = FunzioniComuni;

namespace {

// Each entry ties a control to its database column. The order matters, because the constructor
// takes the currency hint from position 2. The currency description names no column: its text
// comes from the Valute table.
constexpr CampoFisso kCampiFissi[] = {
    {.controllo = "txtNumeroListino", .campo = "Numero Listino", .lunghezza = 2, .etichetta = "Numero listino",
     .suggerimento = " Digitare il Numero Listino da inserire o da visualizzare. (F4 = Lista)",
     .obbligatorio = articles::Testi::kNumeroListinoObbligatorio, .chiave = true},
    {.controllo = "txtDescrizioneListino", .campo = "Descrizione Listino", .lunghezza = 30, .etichetta = "Descrizione",
     .suggerimento = " Digitare la Descrizione del listino", .obbligatorio = articles::Testi::kDescrizioneListinoObbligatoria},
    {.controllo = "txtCodiceValuta", .campo = "Codice valuta", .tipo = TipoCampo::TestoRifilato, .lunghezza = 2, .etichetta = "Valuta",
     .suggerimento = " Indicare il codice valuta da associare al listino (F4 = Lista) (F5 = Esegue programma)"},
    {.controllo = "txtDescrizioneValuta", .etichetta = ""},
    // A change of the flag alone is a change of the record too.
    {.controllo = "chkPrezzoIvaInclusa", .campo = "Flag Prezzo Iva Inclusa", .tipo = TipoCampo::Flag01, .etichetta = "Prezzo IVA inclusa"},
};
const QVector<Campo> kCampi = Campi(kCampiFissi);

} // namespace

frmAnagraficaListini::frmAnagraficaListini()
    : FinestraRegistro({.nome = "frmAnagraficaListini", .caption = "Anagrafica Listini", .programma = " Anagrafica listini",
                        .tabella = "Anagrafica Listini", .campi = kCampi,
                        .ricerca = mfc::Metodo(&clsRicerca::F4Listini, QStringLiteral("L")), .voceMenuChiave = "mnuAnagraficaListini",
                        .maschera = "00",
                        .testi = {.erroreCaricamento = QString(fc::Testi::kErroreNonGestitoCodice)}})
{
    // The base constructor has already received kCampi, and the controls are looked up by the
    // names given there. Renaming one in the table without changing it here leaves a null pointer,
    // which the lines below would dereference.
    txtNumeroListino = findChild<QLineEdit *>(QStringLiteral("txtNumeroListino"));
    txtDescrizioneListino = findChild<QLineEdit *>(QStringLiteral("txtDescrizioneListino"));
    txtCodiceValuta = findChild<QLineEdit *>(QStringLiteral("txtCodiceValuta"));
    txtDescrizioneValuta = findChild<QLineEdit *>(QStringLiteral("txtDescrizioneValuta"));
    chkPrezzoIvaInclusa = findChild<QCheckBox *>(QStringLiteral("chkPrezzoIvaInclusa"));
    txtDescrizioneValuta->setEnabled(false);
    if (QLabel *l = findChild<QLabel *>(QStringLiteral("lblCodiceValuta")))
        l->setObjectName(QStringLiteral("Label1"));
    mfc::CampoCodice valuta;
    valuta.campo = txtCodiceValuta;
    valuta.ricerca = mfc::Metodo(&clsRicerca::F4Valute);
    valuta.voceMenu = QStringLiteral("mnuValute");
    valuta.suggerimento = kCampi[2].suggerimento;
    valuta.numerico = true;
    // Called without an argument, so avvisa is true and an unknown code is reported to the user.
    valuta.convalida = [this] { convalidaValuta(); };
    mfc::ImpostaCampoCodice(valuta);
}

// Normalises the currency code, looks it up in Valute and shows its description. An empty code is
// valid and just clears the description. With avvisa false an unknown code still returns false,
// but without a message or a focus change; a database error is shown in both cases.
bool frmAnagraficaListini::convalidaValuta(bool avvisa)
{
    QString c = txtCodiceValuta->text().trimmed();
    if (c.isEmpty()) {
        txtDescrizioneValuta->clear();
        return true;
    }
    // The lookup uses the two-digit form: "5" becomes "05".
    c = vb::Format(qint64(mfc::ConvertiNumero(c)), QStringLiteral("00"));
    // The comparison is with the untrimmed text, so a code typed with spaces around it is
    // rewritten as well.
    if (c != txtCodiceValuta->text())
        txtCodiceValuta->setText(c);
    try {
        fc::RecordLetto r(QStringLiteral("Valute"), {c});
        if (r.trovato()) {
            txtDescrizioneValuta->setText(r.testo(QStringLiteral("Descrizione Valuta")));
            return true;
        }
    } catch (const dao::DaoError &e) {
        // A failed read counts as not valid, so a save stops here too. The description keeps its
        // previous text, since nothing was learned about the code.
        forms::MsgBox(QStringLiteral("Errore non gestito. Codice di errore: ") + QString::number(e.Number()), forms::vbExclamation, Caption());
        fc::MessaggioStato(QStringLiteral(" "));
        return false;
    }
    // Cleared before avvisa is looked at, so the description of an earlier currency never stays
    // beside an unknown code.
    txtDescrizioneValuta->clear();
    if (avvisa) {
        fc::CursoreNormale();
        fc::Avviso(QString(articles::Testi::kValutaNonInArchivio), forms::vbExclamation, Caption() + QStringLiteral(" - Codice valuta"));
        // Qt gives no focus to a disabled widget, so the field is enabled first.
        txtCodiceValuta->setEnabled(true);
        txtCodiceValuta->setFocus(Qt::OtherFocusReason);
        fc::SelezionaTesto(*txtCodiceValuta);
    }
    return false;
}

void frmAnagraficaListini::dopoCaricamento()
{
    // The check may rewrite the code and the description. The flag is put back afterwards so that
    // merely opening a record does not count as a user's change.
    const bool m = modificato_;
    convalidaValuta(false);
    modificato_ = m;
    cmdStampa->setEnabled(false);
}

// Repeats the check at the save, with messages on, and hands over to the base class only when it
// passes. An empty currency does not block the save.
bool frmAnagraficaListini::Salva_Record()
{
    // A currency the registry does not hold is not stored.
    if (!convalidaValuta())
        return false;
    return FinestraRegistro::Salva_Record();
}

// Starts from the base listing and adds the title, the headings and the function that formats a
// record.
std::optional<Listato> frmAnagraficaListini::listato()
{
    Listato l = listatoBase();
    l.cornice.Titolo = QStringLiteral(" STAMPA ANAGRAFICA LISTINI");
    // The spacing follows the column widths used below: Valuta starts after 2+1+30+1 = 34
    // characters, Sim. after 34+20+1 = 55 and Iva after 55+5+1 = 61. Change a width and this text
    // must change with it.
    l.cornice.Intestazioni = {QStringLiteral("Listino                           Valuta               Sim.  Iva")};
    l.cornice.YIntestazioni = 19;
    l.righe = [](dao::Recordset &rs) {
        // Trimmed so that a blank code counts as empty; the description and symbol lookups are
        // then skipped and their columns stay blank.
        const QString valuta = rs(QStringLiteral("Codice valuta")).Value().toString().trimmed();
        const QString riga = Colonna(rs(QStringLiteral("Numero Listino")).Value().toString(), 2) + QLatin1Char(' ')
                             + Colonna(rs(QStringLiteral("Descrizione Listino")).Value().toString(), 30) + QLatin1Char(' ')
                             + Colonna(valuta + QLatin1Char(' ') + (valuta.isEmpty() ? QString() : fc::DescrizioneValuta(valuta)), 20)
                             + QLatin1Char(' ') + Colonna(valuta.isEmpty() ? QString() : fc::SimboloValuta(valuta), 5) + QLatin1Char(' ')
                             + (rs(QStringLiteral("Flag Prezzo Iva Inclusa")).Value().toInt() == 0 ? QStringLiteral("No")
                                                                                                  : QStringLiteral("Si"));
        // One group holding one line for each record.
        return QVector<GruppoListato>{GruppoListato{.righe = {fc::RigaReport{riga}}}};
    };
    return l;
}
