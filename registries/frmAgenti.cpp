/*
 * Builds the record window of the agents and handles what its field table cannot express. campi()
 * describes the boxes, their fields and their frames for the base window FinestraAnagrafica; the
 * code here adds the sex and commission options, two running totals, the linked codes and the
 * company's defaults. Form_Load reads those defaults into members, and nuovoRecord puts them into
 * the boxes. leggiRecord and scriviRecord move the extra fields from and to the record, while
 * `totaliModificati_` carries the user's edits of the totals as far as the save. dopoCaricamento
 * closes a load by clearing the marks of change.
 */
#include "frmAgenti.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "modRete.h"
#include "common/Testi.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace registries {

using namespace FunzioniComuni;
namespace mfc = ModFormattazioneCampi;
using T = TipoCampo;

namespace {

using FunzioniComuni::CR;
// The two lists run in parallel: the box at position i shows the field at position i. leggiRecord
// and scriviRecord walk them with one index, so an entry added to or moved in one list must be
// added or moved in the other.
const QStringList kTotali = {QStringLiteral("txtProvvigioniMaturate"), QStringLiteral("txtImponibileProvvigioni")};
const QStringList kCampiTotali = {QStringLiteral("Provvigioni maturate"), QStringLiteral("Imponibile provvigioni")};

// Short names for the base window's makers, used in the `crea` column below. The rows of the two
// totals must keep `valuta`: the load and the save cast those controls to ValutaBox without a
// check.
constexpr auto valuta = &FinestraAnagrafica::creaValuta;
constexpr auto pulsante = &FinestraAnagrafica::creaPulsante;
constexpr auto opzione = &FinestraAnagrafica::creaOpzione;

// The order of the rows matters, because ordine() takes the layout and the Tab order from it. A
// row without `campo` names no field: the description of the nation comes from its linked record,
// and the options and totals are moved by leggiRecord and scriviRecord.
QVector<Campo> campi()
{
    // Designated initialisers must follow the order in which CampoFisso declares its members, so
    // an attribute added to a row goes in its place and not simply at the end. Rows whose names
    // are the same in every run stay in this constant table; the numbered ones are built below.
    static constexpr CampoFisso kRigheFisse[] = {
        {.controllo = "txtCodiceAgente", .campo = "Codice Agente", .lunghezza = 6, .etichetta = "Cod. agente",
         .suggerimento = " CAMPO OBBL. - Digitare il codice dell'agente da inserire o da visualizzare. (F4 = Lista) (F5=Esegue programma)",
         .obbligatorio = "Il codice e' un campo obbligatorio.", .chiave = true},
        {.controllo = "txtRagioneSociale", .campo = "Ragione Sociale", .tipo = T::TestoRifilato, .lunghezza = 40, .etichetta = "Rag. sociale",
         .suggerimento = " CAMPO OBBL. - Digitare la Ragione Sociale dell'agente", .obbligatorio = "La ragione sociale e' un campo obbligatorio."},
        {.controllo = "txtRagioneSociale2", .campo = "Ragione Sociale 2", .tipo = T::TestoRifilato, .lunghezza = 40, .etichetta = "",
         .suggerimento = " Digitare la Ragione Sociale dell'agente (secondo rigo disponibile)", .cornice = "fraChiave"},
        {.controllo = "txtCodiceNazione", .campo = "Codice Nazione", .tipo = T::Maiuscolo, .lunghezza = 3, .etichetta = "Nazione",
         .suggerimento = " Codice nazione (F4 = Lista) (F5=Esegue programma)", .obbligatorio = "La nazione e' un campo obbligatorio.",
         .cornice = "fraIndirizzo"},
        {.controllo = "txtDescrizioneNazione", .lunghezza = 20, .cornice = "fraIndirizzo", .accanto = true},
        {.controllo = "txtIndirizzo", .campo = "Indirizzo", .tipo = T::TestoRifilato, .lunghezza = 30, .etichetta = "Indirizzo",
         .suggerimento = " Digitare l'Indirizzo dell'agente", .cornice = "fraIndirizzo"},
        {.controllo = "txtCap", .campo = "CAP", .tipo = T::TestoRifilato, .lunghezza = 5, .etichetta = "C.a.p.",
         .suggerimento = " Digitare il Cap dell'agente", .cornice = "fraIndirizzo", .accanto = true},
        {.controllo = "txtLocalità", .campo = "Località", .tipo = T::TestoRifilato, .lunghezza = 30, .etichetta = "Località",
         .suggerimento = " Digitare la località dell'agente", .cornice = "fraIndirizzo"},
        {.controllo = "txtProvincia", .campo = "Provincia", .tipo = T::Maiuscolo, .lunghezza = 2, .etichetta = "Prov.",
         .suggerimento = " Digitare la sigla della Provincia dell'agente", .cornice = "fraIndirizzo", .accanto = true},
        {.controllo = "txtTelefono", .campo = "Telefono", .tipo = T::TestoRifilato, .lunghezza = 20, .etichetta = "Telefono",
         .suggerimento = " Digitare il numero telefonico dell'agente", .cornice = "fraIndirizzo"},
        {.controllo = "txtFax", .campo = "Fax", .tipo = T::TestoRifilato, .lunghezza = 20, .etichetta = "Fax",
         .suggerimento = " Digitare il numero del Fax", .cornice = "fraIndirizzo", .accanto = true},
        {.controllo = "txtCellulare", .campo = "Cellulare", .tipo = T::TestoRifilato, .lunghezza = 20, .etichetta = "Telef. Cell.",
         .suggerimento = " Digitare il numero del cellulare", .cornice = "fraIndirizzo"},
        {.controllo = "txtPI", .campo = "Partita Iva", .tipo = T::TestoRifilato, .lunghezza = 11, .etichetta = "Partita IVA",
         .suggerimento = " Digitare la Partita Iva dell'agente", .cornice = "fraChiave"},
        {.controllo = "txtCF", .campo = "Codice Fiscale", .tipo = T::TestoRifilato, .lunghezza = 16, .etichetta = "Cod. Fisc.",
         .suggerimento = " Digitare il codice fiscale dell'agente", .cornice = "fraChiave", .accanto = true},
        {.controllo = "chkPersonaFisica", .campo = "Persona Fisica", .tipo = T::FlagAssoluto, .etichetta = "Persona Fisica",
         .suggerimento = " Indica che l'agente è una Persona Fisica", .cornice = "Frame7"},
        {.controllo = "chkAutorizzazioneDati", .campo = "Autorizzazione trattamento dati", .tipo = T::FlagAssoluto,
         .etichetta = "Autorizz. tratt. dati pers.", .suggerimento = " Selezionare per l'autorizzazione al trattamento dei dati personali.",
         .cornice = "fraIndirizzo", .accanto = true},
        {.controllo = "txtCodiceSelezione", .campo = "Codice Selezione", .tipo = T::Maiuscolo, .lunghezza = 4, .etichetta = "Codice selezione",
         .suggerimento = " Codice di selezione per la stampa", .cornice = "fraIndirizzo"},
        {.controllo = "txtContatto", .campo = "Contatto", .tipo = T::TestoRifilato, .lunghezza = 35, .etichetta = "Contatto",
         .suggerimento = " Digitare il nome del contatto dell'agente", .cornice = "fraIndirizzo"},
        {.controllo = "txtEmail", .campo = "E-mail", .tipo = T::TestoRifilato, .lunghezza = 50, .etichetta = "E-mail",
         .suggerimento = " Digitare l'e-mail del cli/for", .cornice = "fraIndirizzo"},
        {.controllo = "cmdEmail", .suggerimento = "Premere per inviare un messaggio di posta elettronica all'indirizzo email specificato.",
         .cornice = "fraIndirizzo", .crea = pulsante, .accanto = true},
        {.controllo = "txtWeb", .campo = "Sito Web", .tipo = T::TestoRifilato, .lunghezza = 80, .etichetta = "Sito WEB",
         .suggerimento = " Indirizzo del sito Internet", .cornice = "fraIndirizzo"},
        {.controllo = "cmdWeb", .suggerimento = "Premere per aprire il browser all'indirizzo specificato.", .cornice = "fraIndirizzo",
         .crea = pulsante, .accanto = true},
        {.controllo = "txtCognome", .campo = "Cognome", .tipo = T::TestoRifilato, .lunghezza = 25, .etichetta = "Cognome",
         .suggerimento = " Digitare il cognome dell'anagrafico", .cornice = "Frame7"},
        {.controllo = "txtNome", .campo = "Nome", .tipo = T::TestoRifilato, .lunghezza = 25, .etichetta = "Nome",
         .suggerimento = " Digitare il nome dell'anagrafico", .cornice = "Frame7"},
        {.controllo = "txtLocalitàNascita", .campo = "Località nascita", .tipo = T::TestoRifilato, .lunghezza = 30, .etichetta = "Località",
         .suggerimento = " Digitare la Località di nascita dell'anagrafico", .cornice = "Frame7"},
        {.controllo = "txtProvinciaNascita", .campo = "Provincia nascita", .tipo = T::Maiuscolo, .lunghezza = 2, .etichetta = "Prov.",
         .suggerimento = " Digitare la sigla della Provincia di nascita dell'anagrafico", .cornice = "Frame7", .accanto = true},
        {.controllo = "txtDataNascita", .campo = "Data nascita", .tipo = T::Data, .etichetta = "Data di nascita",
         .suggerimento = " Digitare la data di nascita", .cornice = "Frame7"},
        {.controllo = "optM", .etichetta = "Sesso", .cornice = "Frame7", .crea = opzione},
        {.controllo = "optF", .cornice = "Frame7", .crea = opzione, .accanto = true},
        {.controllo = "txtCodiceZona", .campo = "Codice Zona", .tipo = T::Maiuscolo, .lunghezza = 2, .etichetta = "Zona/Sottoz.",
         .suggerimento = " Zona  - (F4 = Lista) (F5=Esegue programma)", .cornice = "fraIndirizzo"},
        {.controllo = "txtDescrizioneZona", .campo = "Descrizione Zona", .tipo = T::TestoRifilato, .cornice = "fraIndirizzo", .accanto = true},
        {.controllo = "txtCodiceSottozona", .campo = "Codice SottoZona", .tipo = T::Maiuscolo, .lunghezza = 3, .etichetta = "",
         .suggerimento = " Sottozona - (F4 = Lista) (F5=Esegue programma)", .cornice = "fraIndirizzo"},
        {.controllo = "txtDescrizioneSottozona", .campo = "Descrizione Sottozona", .tipo = T::TestoRifilato, .cornice = "fraIndirizzo", .accanto = true},
        {.controllo = "txtCodiceIva", .campo = "Codice Iva", .tipo = T::TestoRifilato, .lunghezza = 3, .etichetta = "Cod. IVA",
         .suggerimento = "CAMPO NON OBBLIGATORIO -  Digitare il Codice Iva associato al cliente/fornitore (F4 = Lista) (F5=Esegue programma)",
         .obbligatorio = "Il codice iva è un campo obbligatorio!", .cornice = "Frame3"},
        {.controllo = "txtDescrizioneIva", .campo = "Descrizione Iva", .tipo = T::TestoRifilato, .cornice = "Frame3", .accanto = true},
        {.controllo = "txtAliquota", .campo = "Aliquota", .tipo = T::Numero, .cornice = "Frame3", .accanto = true},
        {.controllo = "txtPercRitenuta", .campo = "Perc Ritenuta", .tipo = T::Numero, .lunghezza = 6, .etichetta = "Ritenuta d'acconto",
         .suggerimento = " Indicare la percentuale per il calcolo della ritenuta d'acconto", .cornice = "Frame3"},
        {.controllo = "txtPercImpRitenuta", .campo = "Perc Imponibile Ritenuta", .tipo = T::Numero, .lunghezza = 6,
         .etichetta = "calcolata sul", .suggerimento = " Indicare la percentuale di imponibile per il calcolo della ritenuta d'acconto",
         .cornice = "Frame3", .accanto = true},
        {.controllo = "txtEnasarco", .campo = "Perc Enasarco", .tipo = T::Numero, .lunghezza = 6, .etichetta = " % Enasarco",
         .suggerimento = " Indicare la percentuale di Enasarco", .cornice = "Frame3"},
        {.controllo = "txtBudget1", .campo = "Budget 1", .tipo = T::Numero, .etichetta = "Budget 1", .suggerimento = " Budget 1",
         .cornice = "Frame4", .crea = valuta},
        {.controllo = "txtBudget2", .campo = "Budget 2", .tipo = T::Numero, .etichetta = "Budget 2", .suggerimento = " Budget 2",
         .cornice = "Frame4", .crea = valuta, .accanto = true},
        // The running totals: read here, written only when changed here.
        {.controllo = "txtProvvigioniMaturate", .etichetta = "Provvigioni maturate",
         .suggerimento = " Importo provvigioni maturate all'ultima stampa definitiva", .cornice = "Frame4", .crea = valuta},
        {.controllo = "txtImponibileProvvigioni", .etichetta = "Imponibile provvigioni",
         .suggerimento = " Imponibile provvigioni maturate all'ultima stampa definitiva", .cornice = "Frame4", .crea = valuta, .accanto = true},
        {.controllo = "optPerArticolo", .suggerimento = " Provvigione calcolata per articolo",
         .cornice = "Frame5", .crea = opzione},
        {.controllo = "optPerCliente", .suggerimento = " Provvigione calcolata per cliente",
         .cornice = "Frame5", .crea = opzione, .accanto = true},
    };
    QVector<Campo> c = Campi(kRigheFisse);
    // The ten bands run from 0 to 9: i = 3 gives the box "txtScaglione(3)" on the field "Scaglione
    // 3". Their frame first appears here, so it is laid after the frames of the fixed rows.
    // percentuali() builds the same names with a loop of its own, so a change in the number of
    // bands or in the pattern must be made in both.
    for (int i = 0; i < 10; ++i)
        c.append({.controllo = QStringLiteral("txtScaglione(%1)").arg(i), .campo = QStringLiteral("Scaglione %1").arg(i),
                  .tipo = T::Numero, .lunghezza = 6, .etichetta = QStringLiteral("Scaglione %1").arg(i),
                  .suggerimento = QStringLiteral(" Percentuale di provvigione scaglione  %1").arg(i), .cornice = "Frame2"});
    c.append({.controllo = "txtNote", .campo = "Note", .tipo = T::Memo, .lunghezza = 255, .etichetta = "Note",
              .suggerimento = " Indicare eventuali note aggiuntive", .cornice = "Frame6"});
    // This row belongs to a frame that already has its place from an earlier row: coming last here
    // makes it the last of that frame's fields and does not move the frame.
    c.append({.controllo = "chkObsoleto", .campo = "Obsoleto", .tipo = T::FlagAssoluto, .etichetta = "Obsoleto",
              .suggerimento = " Indica che l'agente è obsoleto.", .cornice = "fraIndirizzo"});
    return c;
}

// The rows in the order of the field table: the frames in the order of
// their first row, Tab through the fields as they are laid.
QStringList ordine()
{
    // Derived from campi() instead of being written out, so a row added to the table takes its
    // place in the layout without a second list to keep up to date.
    QStringList nomi;
    for (const Campo &c : campi())
        nomi << c.controllo;
    return nomi;
}

// The thirteen percentage boxes: the three rates of withholding tax and Enasarco, and the ten
// bands. The constructor hands them to impostaAnagrafica as its last list.
QStringList percentuali()
{
    QStringList p = {QStringLiteral("txtPercRitenuta"), QStringLiteral("txtPercImpRitenuta"), QStringLiteral("txtEnasarco")};
    for (int i = 0; i < 10; ++i)
        p << QStringLiteral("txtScaglione(%1)").arg(i);
    return p;
}

} // namespace

// The base constructor receives the field table and has finished before this body runs, so the
// controls can be looked up by name here. The order of the steps in the body counts: labels are
// renamed before the links name them, texts are set before widths are measured, and the starting
// option is chosen before its signal is connected.
frmAgenti::frmAgenti()
    : FinestraAnagrafica({.nome = "frmAgenti", .caption = "Anagrafica agenti", .programma = " Anagrafica Agenti",
                          .tabella = "Anagrafica Agenti", .campi = campi(),
                          .ricerca = RicercaCliFor(QStringLiteral("A"), true),
                          .voceMenuChiave = "mnuAgenti", .maschera = "000000", .sfondo = true, .ordine = ordine(),
                          .testi = {.erroreCaricamento = "Errore non gestito, codice: ", .erroreRipristino = "Errore non gestito"}},
                         QStringLiteral("frmStampaAgenti"))
{
    // The links set up at the end of this constructor refer to the labels by the second name of
    // each pair, so the renaming has to come first. A label that does not exist is passed over.
    for (const auto &[prima, dopo] : {std::pair{"lblCodiceNazione", "lblNazione"}, std::pair{"lblCodiceZona", "lblZonaSottozona"},
                                      std::pair{"lblCodiceIva", "lblCodIva"}})
        if (auto *l = findChild<QLabel *>(QLatin1String(prima)))
            l->setObjectName(QLatin1String(dopo));
    // These boxes show what belongs to a linked code and are filled from that code's record. They
    // are disabled so that nobody can type a description or a VAT rate that disagrees with the
    // code beside it.
    for (const char *n : {"txtDescrizioneNazione", "txtDescrizioneZona", "txtDescrizioneSottozona", "txtDescrizioneIva", "txtAliquota"})
        Controllo(QString::fromLatin1(n))->setEnabled(false);
    // The buttons beside their boxes as wide as their texts.
    cmdEmail->setText(QStringLiteral("@"));
    cmdWeb->setText(QStringLiteral("www"));
    // The width is taken from the text, so this has to follow the two setText calls above.
    for (QPushButton *b : {cmdEmail, cmdWeb})
        mfc::LargoQuantoIlTesto(*b);
    optM->setText(QStringLiteral("M"));
    optF->setText(QStringLiteral("F"));
    // The boxes as wide as what they hold (a longer text scrolls in its box),
    // the last code beside the key, rows and frames close together: the
    // frames in columns fill the view of a maximised window.
    caselleSuMisura();
    // Sized on its own after the general pass, so that the width meant for a tax code is the one
    // that stands.
    mfc::SuMisuraCodiceFiscale(*testo(QStringLiteral("txtCF")));
    ultimoCodiceAccantoAllaChiave();
    righeRavvicinate();
    suggerimentiPassi(QStringLiteral(" Visualizza i dati dell'agente precedente a quello visualizzato"),
                      QStringLiteral(" Visualizza i dati dell'agente successivo a quello visualizzato"));
    auto *perArticolo = findChild<QRadioButton *>(QStringLiteral("optPerArticolo"));
    auto *perCliente = findChild<QRadioButton *>(QStringLiteral("optPerCliente"));
    perArticolo->setText(QStringLiteral("Per articolo"));
    perCliente->setText(QStringLiteral("Per cliente"));
    // Set before the connections below: the starting choice must not mark the window as changed.
    perArticolo->setChecked(true);
    // `toggled` fires on every change of state, made by the user or by code, so showing a record
    // or starting a new one can set `modificato_` too. dopoCaricamento clears it again after a
    // load.
    for (QRadioButton *o : {perArticolo, perCliente})
        connect(o, &QRadioButton::toggled, this, [this] { modificato_ = true; });
    // The names of the edited totals are kept, not one flag for both, so that each is saved on its
    // own: after an edit of "txtProvvigioniMaturate" alone, scriviRecord leaves the field
    // "Imponibile provvigioni" of an existing record as it is stored.
    for (const QString &n : kTotali)
        AllaModificaDellUtente(*Controllo(n), this, [this, n] {
            modificato_ = true;
            totaliModificati_.insert(n);
        });

    using mfc::Metodo;
    // The zone and the subzone share this handler, because one answer of the zone list fills both
    // boxes. The widths 2 and 3 are the lengths given to the two boxes in campi() and have to
    // change together with them.
    const auto zona = [this](const QString &r) { rispostaDoppia(QStringLiteral("txtCodiceZona"), 2, QStringLiteral("txtCodiceSottozona"), 3, r); };
    // Fetches the hint by the name of the control, so that its text is written only once, in the
    // field table.
    const auto suggerimento = [this](const char *nome) { return suggerimentoDi(nome); };
    // Zones and subzones live in one table with a two-part key. The zone's own record has a single
    // blank as its second part: zone "NO" is sought as {"NO", " "}, and subzone "012" under it as
    // {"NO", "012"}. The subzone's key reads the zone box when it is asked for, so it follows the
    // zone shown at that moment. Emptying the zone empties the subzone and both descriptions,
    // since a subzone means nothing alone; a subzone that is not found is itself cleared.
    impostaAnagrafica(
        {
            {.controllo = "txtCodiceNazione", .etichetta = "lblNazione", .tabella = "Nazioni", .maiuscolo = true,
             .ricerca = Metodo(&clsRicerca::F4Nazioni), .voceMenu = "mnuNazioni", .suggerimento = suggerimento("txtCodiceNazione"),
             .riempiti = {{"txtDescrizioneNazione", "Descrizione Nazione"}}, .messaggio = "Codice nazione non in archivio!",
             .titolo = "%1 - Codice nazione", .errore = {.icona = forms::vbCritical}},
            {.controllo = "txtCodiceZona", .etichetta = "lblZonaSottozona", .tabella = "Zone Sottozone",
             .chiave = [](const QString &c) { return QVector<vb::Variant>{c, QStringLiteral(" ")}; }, .maiuscolo = true,
             .ricerca = Metodo(&clsRicerca::F4Zone), .voceMenu = "mnuZoneSottozone", .suggerimento = suggerimento("txtCodiceZona"),
             .riempiti = {{"txtDescrizioneZona", "Descrizione"}},
             .vuoti = {"txtDescrizioneZona", "txtCodiceSottozona", "txtDescrizioneSottozona"}, .messaggio = "CODICE ZONA non in archivio!",
             .titolo = "ANAGRAFICA CLIENTI - Codice zona", .errore = {.icona = forms::vbCritical, .titolo = "Attenzione!"},
             .risposta = zona},
            {.controllo = "txtCodiceSottozona", .tabella = "Zone Sottozone",
             .chiave = [this](const QString &c) { return QVector<vb::Variant>{testo(QStringLiteral("txtCodiceZona"))->text().trimmed(), c}; },
             .maiuscolo = true, .ricerca = Metodo(&clsRicerca::F4Zone), .voceMenu = "mnuZoneSottozone",
             .suggerimento = suggerimento("txtCodiceSottozona"), .riempiti = {{"txtDescrizioneSottozona", "Descrizione"}},
             .messaggio = "CODICE SOTTOZONA AGENTE non in archivio!", .svuotaSeMancante = {"txtCodiceSottozona"}, .risposta = zona},
            {.controllo = "txtCodiceIva", .etichetta = "lblCodIva", .tabella = "Codici Iva", .cifre = 3, .nonCifreRicerca = true,
             .ricerca = Metodo(&clsRicerca::F4CodIva), .voceMenu = "mnuCodiciIva", .suggerimento = suggerimento("txtCodiceIva"),
             .riempiti = {{"txtDescrizioneIva", "Descrizione Iva"}, {"txtAliquota", "Aliquota"}},
             .messaggio = "CODICE IVA non in archivio!", .titolo = "ANAGRAFICA CLIENTI/FORNITORI - Codice IVA",
             .errore = {.testo = "Errore non gestito! " + CR + CR + "Codice di errore = ", .icona = forms::vbCritical, .titolo = ""}},
        },
        {}, {"txtProvincia", "txtProvinciaNascita", "txtCodiceSelezione"}, {"txtCap"}, percentuali());
}

// The defaults are read once, after the base window has loaded. They stay as they are until
// Carica_parametri_predefiniti runs again, so a change to the company's table made in the meantime
// does not reach the new agents entered here.
void frmAgenti::Form_Load()
{
    FinestraAnagrafica::Form_Load();
    Carica_parametri_predefiniti();
}

void frmAgenti::Carica_parametri_predefiniti()
{
    // Emptied first, so that a missing company record or a failed read leaves blanks and not the
    // values of an earlier call. When the read fails half way, the values already taken are kept.
    ivaProposta_.clear();
    ritenuta_.clear();
    imponibileRitenuta_.clear();
    enasarco_.clear();
    try {
        // The reader lives inside the try block and is destroyed at its end, before the locks are
        // released below.
        RecordLetto r(QStringLiteral("Tabella Azienda"));
        if (r.trovato()) {
            ivaProposta_ = r.valore(QStringLiteral("Codice Iva Standard"), QString()).toString();
            ritenuta_ = r.testo(QStringLiteral("Perc Ritenuta"));
            imponibileRitenuta_ = r.testo(QStringLiteral("Perc Imponibile Ritenuta"));
            enasarco_ = r.testo(QStringLiteral("Perc Enasarco"));
        }
    } catch (const dao::DaoError &e) {
        // The engine's error is told and goes no further: the window stays usable, and a new agent
        // simply starts without the defaults that could not be read.
        ErroreNonGestito(QStringLiteral("Errore non gestito. Codice: "), e.Number(), forms::vbExclamation, Caption());
    }
    modRete::RilasciaBlocchiDB();
}

// Option buttons have no blank state, so after the boxes are cleared each pair is put back on its
// first choice, the same that nuovoRecord sets.
void frmAgenti::dopoAzzeramento()
{
    optM->setChecked(true);
    findChild<QRadioButton *>(QStringLiteral("optPerArticolo"))->setChecked(true);
    // Called directly, because clearing a check box that was already clear emits no signal, and
    // what depends on it would not be brought into line.
    chkPersonaFisica_Click();
    // The code box has changed, so the link is checked again to keep the nation's description from
    // outliving its code.
    collegati_.Verifica(QStringLiteral("txtCodiceNazione"));
}

void frmAgenti::nuovoRecord()
{
    // A new agent starts blank, with the company's VAT code and rates.
    optM->setChecked(true);
    findChild<QRadioButton *>(QStringLiteral("optPerArticolo"))->setChecked(true);
    // The defaults go in as text, in the form in which they were read. They are proposals only:
    // the user can change them before the record is saved.
    testo(QStringLiteral("txtPercRitenuta"))->setText(ritenuta_);
    testo(QStringLiteral("txtPercImpRitenuta"))->setText(imponibileRitenuta_);
    testo(QStringLiteral("txtCodiceIva"))->setText(ivaProposta_);
    testo(QStringLiteral("txtEnasarco"))->setText(enasarco_);
    // Has to follow the setText of the code: the check is given only the control's name and works
    // from what the box holds. It fills the VAT description and rate, which the user cannot type.
    collegati_.Verifica(QStringLiteral("txtCodiceIva"));
}

// Reads what the field table leaves out: the sex, the way commission is calculated and the two
// totals.
void frmAgenti::leggiRecord(dao::Recordset &rs)
{
    leggiSesso(rs);
    // Only "A" selects the calculation by article. Any other stored value, a blank one included,
    // shows as by customer, although a new agent starts by article.
    const bool perArticolo = rs(QStringLiteral("Calcolo provvigione")).Value().toString() == QLatin1String("A");
    findChild<QRadioButton *>(perArticolo ? QStringLiteral("optPerArticolo") : QStringLiteral("optPerCliente"))->setChecked(true);
    // The stored totals as they are at this load. They may be out of date by the time of the save,
    // which is why scriviRecord does not write them back as a matter of course.
    for (int i = 0; i < kTotali.size(); ++i)
        static_cast<ValutaBox *>(Controllo(kTotali[i]))->setText(FormattaCampo(rs.Fields(kCampiTotali[i])).toString());
}

// The counterpart of leggiRecord. The record must already be in add or edit mode: the fields are
// assigned here directly, and the mode is read below to tell a new agent from an existing one.
void frmAgenti::scriviRecord(dao::Recordset &rs)
{
    scriviSesso(rs);
    // Exactly one of "C" and "A" is written, so a record that held some other value has one of the
    // two after a save.
    rs(QStringLiteral("Calcolo provvigione")) =
        findChild<QRadioButton *>(QStringLiteral("optPerCliente"))->isChecked() ? QStringLiteral("C") : QStringLiteral("A");
    // The statement raises the totals without stamping the record: a total the
    // user did not touch keeps what is stored now.
    const bool nuovo = rs.EditMode() == dao::dbEditAdd;
    // An example: the window opens with a total of 1.000, a statement raises it to 1.200, and the
    // user then corrects only the telephone number. Writing the box back would undo the statement;
    // skipping it keeps 1.200. If the user typed a new total, the typed one is written.
    for (int i = 0; i < kTotali.size(); ++i)
        if (nuovo || totaliModificati_.contains(kTotali[i]))
            rs(kCampiTotali[i]) = mfc::ConvertiNumero(static_cast<ValutaBox *>(Controllo(kTotali[i]))->Text());
}

// Runs when the boxes hold the record. The checks come first and the marks of change are cleared
// last; the other way round, a change made by the checks could leave a record just loaded marked
// as modified.
void frmAgenti::dopoCaricamento()
{
    // The nation is checked only while the delete button is enabled; after a clearing,
    // dopoAzzeramento makes the same check without this condition.
    if (cmdCancella->isEnabled())
        collegati_.Verifica(QStringLiteral("txtCodiceNazione"));
    chkPersonaFisica_Click();
    // A name left over from the previous record would make scriviRecord overwrite a total of this
    // one that the user never touched.
    totaliModificati_.clear();
    // Choosing the commission option in leggiRecord can fire `toggled` and set this flag, so it is
    // reset once everything is shown; from here on it stands for changes made after the load.
    modificato_ = false;
}

} // namespace registries
