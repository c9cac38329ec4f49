/*
 * Builds the window on the table "Anagrafiche Comuni" and the printed listing of that table. One
 * constant table ties each control to its column, type, length, label, hint and frame; the
 * constructor hands it to FinestraAnagrafica, which creates the controls, and then sets up the
 * nation lookup on them. From there the base class drives the window through the overridden hooks,
 * which set the sex buttons, the personal data of a natural person and the nation's description
 * after a clear or a load. The listing goes back as a description whose callbacks turn the current
 * row of a recordset into three printed lines.
 */
#include "frmAnagraficheComuni.h"
#include "FunzioniComuniFormattazione.h"
#include "ModFormattazioneCampi.h"
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>

namespace registries {

using namespace FunzioniComuni;
namespace mfc = ModFormattazioneCampi;
using T = TipoCampo;

namespace {

// The two creators go into the "crea" slot of a row, for controls that are a button or a radio
// button. They are constexpr because kCampiFissi is, and a constexpr table accepts constant
// initialisers alone.
constexpr auto pulsanteAnagraficheComuni = &FinestraAnagrafica::creaPulsante;
constexpr auto opzioneAnagraficheComuni = &FinestraAnagrafica::creaOpzione;

// In save order, the key first and the name (the gate) after it.
constexpr CampoFisso kCampiFissi[] = {
    {.controllo = "txtCodiceAnagrafico", .campo = "Codice anagrafico", .lunghezza = 6, .etichetta = "Codice",
     .suggerimento = " CAMPO OBBL. - Digitare il Codice dell'anagrafico da inserire o da visualizzare. (F4 = Lista) (F5 = Esegue programma)",
     .obbligatorio = "Il codice e' un campo obbligatorio.", .chiave = true},
    {.controllo = "txtRagioneSociale", .campo = "Ragione Sociale", .tipo = T::TestoRifilato, .lunghezza = 40, .etichetta = "Rag. sociale",
     .suggerimento = " CAMPO OBBL. - Digitare la Ragione Sociale dell'anagrafico", .obbligatorio = "La ragione sociale e' un campo obbligatorio."},
    {.controllo = "txtRagioneSociale2", .campo = "Ragione Sociale 2", .tipo = T::TestoRifilato, .lunghezza = 40, .etichetta = "",
     .suggerimento = " Digitare l'attività esercitata dal cliente/fornitore", .cornice = "fraChiave"},
    {.controllo = "txtIndirizzo", .campo = "Indirizzo", .tipo = T::TestoRifilato, .lunghezza = 30, .etichetta = "Indirizzo",
     .suggerimento = " Digitare l'Indirizzo dell'anagrafico", .cornice = "fraIndirizzo"},
    {.controllo = "txtCap", .campo = "CAP", .tipo = T::TestoRifilato, .lunghezza = 5, .etichetta = "C.a.p.",
     .suggerimento = " Digitare il CAP dell'anagrafico", .cornice = "fraIndirizzo"},
    {.controllo = "txtLocalità", .campo = "Località", .tipo = T::TestoRifilato, .lunghezza = 30, .etichetta = "Località",
     .suggerimento = " Digitare la Località dell'anagrafico", .cornice = "fraIndirizzo"},
    {.controllo = "txtProvincia", .campo = "Provincia", .tipo = T::Maiuscolo, .lunghezza = 2, .etichetta = "Prov.",
     .suggerimento = " Digitare la sigla della Provincia dell'anagrafico", .cornice = "fraIndirizzo"},
    {.controllo = "txtTelefono", .campo = "Telefono", .tipo = T::TestoRifilato, .lunghezza = 20, .etichetta = "Telefono",
     .suggerimento = " Digitare il numero Telefonico dell'anagrafico", .cornice = "fraIndirizzo"},
    {.controllo = "txtFax", .campo = "Fax", .tipo = T::TestoRifilato, .lunghezza = 20, .etichetta = "Fax",
     .suggerimento = " Digitare il numero del Fax", .cornice = "fraIndirizzo"},
    {.controllo = "txtCellulare", .campo = "Cellulare", .tipo = T::TestoRifilato, .lunghezza = 20, .etichetta = "Telef. Cell.",
     .suggerimento = " Digitare il numero del cellulare", .cornice = "fraIndirizzo"},
    {.controllo = "txtPI", .campo = "Partita Iva", .tipo = T::TestoRifilato, .lunghezza = 11, .etichetta = "Partita IVA",
     .suggerimento = " Digitare la Partita Iva dell'anagrafico", .cornice = "fraChiave"},
    {.controllo = "txtCodiceNazione", .campo = "Codice Nazione", .tipo = T::Maiuscolo, .lunghezza = 3, .etichetta = "Nazione",
     .suggerimento = " Codice nazione (F4 = Lista) (F5 = Esegue programma)", .obbligatorio = "La nazione e' un campo obbligatorio.",
     .cornice = "fraIndirizzo"},
    {.controllo = "txtDescrizioneNazione", .lunghezza = 20, .cornice = "fraIndirizzo"},
    {.controllo = "txtCF", .campo = "Codice Fiscale", .tipo = T::TestoRifilato, .lunghezza = 16, .etichetta = "Cod. Fisc.",
     .suggerimento = " Digitare il Codice Fiscale dell'anagrafico", .cornice = "fraChiave"},
    {.controllo = "chkPersonaFisica", .campo = "Persona Fisica", .tipo = T::FlagAssoluto, .etichetta = "Persona Fisica",
     .suggerimento = " Indica se la controparte è una persona fisica", .cornice = "Frame2"},
    {.controllo = "chkAutorizzazioneDati", .campo = "Autorizzazione trattamento dati", .tipo = T::FlagAssoluto,
     .etichetta = "Autorizz. tratt. dati pers.", .suggerimento = " Selezionare per l'autorizzazione al trattamento dei dati personali.",
     .cornice = "fraIndirizzo"},
    {.controllo = "txtCodiceSelezione", .campo = "Codice Selezione", .tipo = T::Maiuscolo, .lunghezza = 4, .etichetta = "Codice selezione",
     .suggerimento = " Codice di selezione per la stampa", .cornice = "fraIndirizzo"},
    {.controllo = "txtContatto", .campo = "Contatto", .tipo = T::TestoRifilato, .lunghezza = 35, .etichetta = "Contatto",
     .suggerimento = " Digitare il nome del contatto del cli/for", .cornice = "fraIndirizzo"},
    {.controllo = "txtEmail", .campo = "E-mail", .tipo = T::TestoRifilato, .lunghezza = 50, .etichetta = "E-mail",
     .suggerimento = " Digitare l'e-mail del cli/for", .cornice = "fraIndirizzo"},
    {.controllo = "cmdEmail", .suggerimento = "Premere per inviare un messaggio di posta elettronica all'indirizzo email specificato.",
     .cornice = "fraIndirizzo", .crea = pulsanteAnagraficheComuni},
    {.controllo = "txtWeb", .campo = "Sito Web", .tipo = T::TestoRifilato, .lunghezza = 80, .etichetta = "Sito WEB",
     .suggerimento = " Indirizzo del sito Internet", .cornice = "fraIndirizzo"},
    {.controllo = "cmdWeb", .suggerimento = "Premere per aprire il browser all'indirizzo specificato.", .cornice = "fraIndirizzo", .crea = pulsanteAnagraficheComuni},
    {.controllo = "txtCognome", .campo = "Cognome", .tipo = T::TestoRifilato, .lunghezza = 25, .etichetta = "Cognome",
     .suggerimento = " Digitare il cognome dell'anagrafico", .cornice = "Frame2"},
    {.controllo = "txtNome", .campo = "Nome", .tipo = T::TestoRifilato, .lunghezza = 25, .etichetta = "Nome",
     .suggerimento = " Digitare il nome dell'anagrafico", .cornice = "Frame2"},
    {.controllo = "txtLocalitàNascita", .campo = "Località nascita", .tipo = T::TestoRifilato, .lunghezza = 30, .etichetta = "Località",
     .suggerimento = " Digitare la Località di nascita dell'anagrafico", .cornice = "Frame2"},
    {.controllo = "txtProvinciaNascita", .campo = "Provincia nascita", .tipo = T::Maiuscolo, .lunghezza = 2, .etichetta = "Prov.",
     .suggerimento = " Digitare la sigla della Provincia di nascita dell'anagrafico", .cornice = "Frame2"},
    {.controllo = "txtDataNascita", .campo = "Data nascita", .tipo = T::Data, .etichetta = "Data di nascita",
     .suggerimento = " Digitare la data di nascita", .cornice = "Frame2"},
    {.controllo = "optM", .etichetta = "Sesso", .cornice = "Frame2", .crea = opzioneAnagraficheComuni},
    {.controllo = "optF", .cornice = "Frame2", .crea = opzioneAnagraficheComuni},
    {.controllo = "txtNote", .campo = "Note", .tipo = T::Memo, .lunghezza = 255, .etichetta = "Note",
     .suggerimento = " Indicare eventuali note aggiuntive", .cornice = "Frame6"},
    {.controllo = "chkObsoleto", .campo = "Obsoleto", .tipo = T::FlagAssoluto, .etichetta = "Obsoleto",
     .suggerimento = " Indica che l'anagrafica comune è obsoleta.", .cornice = "fraIndirizzo"},
};
// Filled at program start, before main, in an order that C++ leaves open between source files: a
// window of this class must not be built by a static object of another file, or it could find this
// list still empty.
const QVector<Campo> kCampi = Campi(kCampiFissi);

// The tab order names the controls by the same strings as kCampiFissi, so a control renamed there
// must be renamed here. It differs from the save order: "txtLocalità" comes before "txtCap" here
// and after it in the table. The nation's description is left out, being a disabled box.
const QStringList kOrdineTabAnagraficheComuni = {
    "txtCodiceAnagrafico", "txtRagioneSociale", "txtRagioneSociale2", "txtPI", "txtCF",
    "txtCodiceNazione", "chkObsoleto", "txtIndirizzo", "txtLocalità", "txtCap", "txtProvincia", "txtTelefono",
    "chkAutorizzazioneDati", "txtFax", "txtCodiceSelezione", "txtCellulare", "txtContatto", "txtEmail", "cmdEmail",
    "txtWeb", "cmdWeb", "chkPersonaFisica", "txtCognome", "txtNome", "txtLocalitàNascita", "txtProvinciaNascita",
    "txtDataNascita", "optM", "optF", "txtNote"};

// Gives a date as day, month and year for the listing: 1 March 1970 becomes 01/03/1970, ten
// characters in a column of twelve. A contact without a birth date gives an empty text.
QString dataListato(const dao::Field &f)
{
    // The value is read once and tested for Null before the conversion, since the column may have
    // been left empty.
    const vb::Variant v = f.Value();
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// The base constructor receives the whole description and creates the controls, so the body can
// already use them. The buttons and options named below are inherited members, not declared by
// this class. The mask has six zeros because the key field is six characters long: the two must
// change together.
frmAnagraficheComuni::frmAnagraficheComuni()
    : FinestraAnagrafica({.nome = "frmAnagraficheComuni", .caption = "Anagrafiche comuni", .programma = " Anagrafiche Comuni",
                          .tabella = "Anagrafiche Comuni", .campi = kCampi, .ricerca = RicercaCliFor(QString(), true),
                          .voceMenuChiave = "mnuAnagraficheComuni", .maschera = "000000", .sfondo = true,
                          .testi = {.erroreCaricamento = "Errore non gestito, codice: ", .erroreRipristino = "Errore non gestito. Codice: "}},
                         QString())
{
    // The description has no column in the table of fields: it shows what the lookup in "Nazioni"
    // finds for the code, so the user cannot type in it.
    Controllo(QStringLiteral("txtDescrizioneNazione"))->setEnabled(false);
    // The table gives the two buttons no label, and the label "Sesso" stands for both radio
    // buttons, so the four captions are set by hand.
    cmdEmail->setText(QStringLiteral("@"));
    cmdWeb->setText(QStringLiteral("www"));
    optM->setText(QStringLiteral("M"));
    optF->setText(QStringLiteral("F"));
    suggerimentiPassi(QStringLiteral(" Visualizza i dati del cliente Precedente a quello visualizzato"),
                      QStringLiteral(" Visualizza i dati dell'anagrafico successivo a quello visualizzato"));
    // The label made for the nation code gets the name that the lookup below asks for in
    // "etichetta". The renaming must come before impostaAnagrafica, and from here on a search for
    // "lblCodiceNazione" finds nothing.
    if (auto *l = findChild<QLabel *>(QStringLiteral("lblCodiceNazione")))
        l->setObjectName(QStringLiteral("Label6"));
    // Ties the nation code to its table, its list, its menu entry and the description box it
    // fills. The hint is taken from the table of fields, so it is written once. The three controls
    // listed after the tab order are the other fields of type Maiuscolo; the nation code has its
    // own "maiuscolo" mark in the entry. A new field of that type belongs in this list too.
    impostaAnagrafica(
        {
            {.controllo = "txtCodiceNazione", .etichetta = "Label6", .tabella = "Nazioni", .maiuscolo = true,
             .ricerca = mfc::Metodo(&clsRicerca::F4Nazioni), .voceMenu = "mnuNazioni", .suggerimento = suggerimentoDi("txtCodiceNazione"),
             .riempiti = {{"txtDescrizioneNazione", "Descrizione Nazione"}}, .messaggio = "Codice nazione non in archivio!",
             .titolo = "%1 - Codice nazione", .errore = {.icona = forms::vbCritical}},
        },
        kOrdineTabAnagraficheComuni, {"txtProvincia", "txtProvinciaNascita", "txtCodiceSelezione"}, {"txtCap"}, {});
}

// A new contact starts with M selected, so that one of the two buttons is on before the user
// chooses.
void frmAnagraficheComuni::nuovoRecord() { optM->setChecked(true); }

// Brings the window to its empty state once the base class has cleared the fields: what depends on
// another control has to be worked out again here.
void frmAnagraficheComuni::dopoAzzeramento()
{
    // Selecting M also takes the mark off F if the previous contact had it, as the two are
    // alternatives of one choice.
    optM->setChecked(true);
    // Called directly, so that the personal data follow the emptied box even if clearing it from
    // code raised no click.
    chkPersonaFisica_Click();
    // Runs after the clear, so that the check sees the emptied code and not that of the previous
    // contact.
    collegati_.Verifica(QStringLiteral("txtCodiceNazione"));
}

// Completes a load: the base class has filled the fields from the record, and what hangs on them
// is worked out here.
void frmAnagraficheComuni::dopoCaricamento()
{
    // The nation is looked up while the delete button is enabled; with the button disabled its
    // description is not touched here.
    if (cmdCancella->isEnabled())
        collegati_.Verifica(QStringLiteral("txtCodiceNazione"));
    // Whatever the previous contact showed.
    chkPersonaFisica_Click();
    // Must stay the last step. The lookup and the click handler act on controls of the window, and
    // a change they leave marked would make an untouched contact look edited.
    modificato_ = false;
}

// Describes the listing and prints nothing itself: the layout is set now, while the two callbacks
// run later, once for the record they are given.
std::optional<Listato> frmAnagraficheComuni::listato()
{
    Listato l = listatoBase();
    l.cornice.Titolo = QStringLiteral(" ANAGRAFICHE COMUNI ");
    l.cornice.Larghezza = 190;
    // The headings take the band from 17 to 27 and the body starts at 28, just under it. A fourth
    // heading line would need all three values moved.
    l.cornice.YIntestazioni = 17;
    l.cornice.FondoIntestazioni = 27;
    l.cornice.YCorpo = 28;
    // 71 counted lines and the blank line of each record: a smaller body.
    l.cornice.DimensioneCorpo = 7;
    // Three counted lines a record make 71 lines reach into a 24th record (23 records take 69).
    // With one uncounted blank line for each of the 24 the page holds 71 + 24 = 95 physical lines,
    // so this number depends on the lines built below.
    l.cornice.RigheFisiche = 95;
    // One heading for each of the three lines of a record, in the same order as the groups
    // returned below.
    l.cornice.Intestazioni = {
        QStringLiteral("Cod.   RagSoc1                  Partita Iva Cod.Nazione Cod.Fiscale     Pers.Fisica"),
        QStringLiteral("Indirizzo                       Cap   Località            Pr. Telefono       Fax"),
        QStringLiteral("E-Mail               Sel. Cognome    Nome         Loc.Nascita Pr. Data Nascita Ses Note")};
    // Joins the columns with one space, so a line is as wide as its columns plus one for each gap.
    // The first line has 6 + 24 + 13 + 9 + 21 + 1 = 74 characters and five gaps, 79 in all.
    const auto riga = [](std::initializer_list<QString> slot) { return QStringList(slot).join(QLatin1Char(' ')); };
    // The callback outlives this method, so it holds its own copy of "riga"; a reference would
    // point to a local variable already gone.
    l.righe = [riga](dao::Recordset &rs) {
        // Reads a column of the current record at a given width. The names go through fromUtf8
        // because some hold accented letters, as "Località". It may refer to the recordset, since
        // it lives no longer than the call.
        const auto c = [&rs](const char *campo, int larghezza) { return Colonna(rs(QString::fromUtf8(campo)), larghezza); };
        using R = RigaReport;
        // The page is checked before the blank line and line 1, before line 2 and before line 3.
        return QVector<GruppoListato>{
            {.righe = {R{QString(), false, false},
                       R{riga({c("Codice anagrafico", 6), c("Ragione Sociale", 24), c("Partita Iva", 13), c("Codice Nazione", 9),
                               c("Codice Fiscale", 21), c("Persona Fisica", 1)})}}},
            {.righe = {R{riga({c("Indirizzo", 31), c("CAP", 5), c("Località", 19), c("Provincia", 5), c("Telefono", 15), c("Fax", 15)})}}},
            {.righe = {R{riga({c("E-mail", 20), c("Codice Selezione", 4), c("Cognome", 11), c("Nome", 11), c("Località nascita", 11),
                               c("Provincia nascita", 3), Colonna(dataListato(rs(QStringLiteral("Data nascita"))), 12), c("Sesso", 3),
                               c("Note", 18)})}}},
        };
    };
    // The progress text uses the code and the name at the widths of the first printed line, 6 and
    // 24, so its length stays steady from one record to the next.
    l.avanzamento = [](dao::Recordset &rs) {
        return QStringLiteral("Elaborazione anagrafiche comuni") + Colonna(rs(QStringLiteral("Codice anagrafico")), 6) + QLatin1Char(' ')
               + Colonna(rs(QStringLiteral("Ragione Sociale")), 24);
    };
    return l;
}

} // namespace registries
