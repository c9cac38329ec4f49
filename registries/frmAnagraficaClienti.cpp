/*
 * Edits one customer or supplier record, with the same controls for both; tipo_ tells the two
 * apart and picks the table, captions and proposed account when the window loads. The constructor
 * builds the window from two tables, one of fields and one of codes linked to other archives, then
 * adds handlers for rules that span several controls. Loading has three steps that need their
 * order: leggiCampi reads the fields and sets some texts aside in rinviati_, leggiRecord reads sex
 * and balances and raises trovato_, and dopoCaricamento uses both to look up descriptions and work
 * out totals. For a new record nuovoRecord lowers trovato_ and puts in the company's defaults. The
 * window's own checks are in verificheProprie, and scriviRecord writes what the field table does
 * not.
 */
#include "frmAnagraficaClienti.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "CifreASchermo.h"
#include "Contesto.h"
#include "FunzioniComuniControlli.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "forms.h"
#include "modRete.h"
#include "common/Testi.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <cmath>

namespace registries {

using namespace FunzioniComuni;
namespace mfc = ModFormattazioneCampi;
using T = TipoCampo;

namespace {

using FunzioniComuni::CR;
// Second line of each refusal in cmdCalcolaBBAN_Click, which puts the particular reason in front
// of it.
const QString kImpossibile = QStringLiteral("Impossibile calcolare i codici.");

// Addresses of the base class's control makers, held as constants so that the constexpr field
// table can name them in .crea. A local list in the price list's step below reuses the name of
// this one and hides it there.
constexpr auto valutaAnagraficaClienti = &FinestraAnagrafica::creaValuta;
constexpr auto pulsanteAnagraficaClienti = &FinestraAnagrafica::creaPulsante;
constexpr auto opzioneAnagraficaClienti = &FinestraAnagrafica::creaOpzione;

// The names of the balance boxes ("txtImporto(i)") and of their debit/credit
// marks ("txtDA(i)"), 0 to 7, made once.
std::array<QString, 8> nomiIndicizzati(QStringView base)
{
    std::array<QString, 8> nomi;
    // With the base "txtDA" and i = 3 the name is "txtDA(3)". The same spelling is written out by
    // hand in kSoloLettura, so a change of format here must be made there too, or those boxes
    // would no longer be found and disabled.
    for (int i = 0; i < 8; ++i)
        nomi[size_t(i)] = base.toString() + u'(' + QString::number(i) + u')';
    return nomi;
}

// The array is built at the first call and lives until the program ends, so the returned reference
// stays valid. The index is not checked: callers must stay within 0 to 7, as the loops in this
// file do.
const QString &nomeImporto(int i)
{
    static const std::array<QString, 8> nomi = nomiIndicizzati(u"txtImporto");
    return nomi[size_t(i)];
}

// Works like nomeImporto, with the same 0 to 7 precondition. Box i and mark i belong to the same
// balance, so the two indexes must be kept in step.
const QString &nomeDA(int i)
{
    static const std::array<QString, 8> nomi = nomiIndicizzati(u"txtDA");
    return nomi[size_t(i)];
}

// A month as its box shows it: two digits, nothing outside 1-12.
QString testoMese(const QString &testo)
{
    // The conversion to int drops decimals before the range test. "3" becomes "03", while "13" and
    // a text worth 0 become empty, so a month stored as 0 shows as a blank box and not as "00".
    const int mese = int(mfc::ConvertiNumero(testo));
    return mese >= 1 && mese <= 12 ? QStringLiteral("%1").arg(mese, 2, 10, QLatin1Char('0')) : QString();
}

// Months count from 1 and the array from 0, hence the index mese - 1: 3 gives "Marzo". The range
// test guards the array, and a number outside 1 to 12 gives an empty string, not an error.
QString nomeMese(int mese)
{
    static const char *nomi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                 "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
    return mese >= 1 && mese <= 12 ? QString::fromLatin1(nomi[mese - 1]) : QString();
}

// The widest text box, in characters (a longer text scrolls in it).
constexpr int kCaratteriCaselle = 30;

// The caption over the BBAN: what the code is made of.
QWidget *didascaliaBBAN(QWidget *genitore) { return new QLabel(QStringLiteral("CIN + ABI + CAB + Conto Corrente"), genitore); }

// The fields of the record in the order of saving, with the controls the
// window shows beside them; hints and tooltips as the user reads them.
QVector<Campo> campiAnagraficaClienti()
{
    // One row for each control, with the column it is bound to in .campo. Rows without .campo,
    // such as txtDescrizioneNazione, txtAbi or the buttons, have no column of their own; what they
    // show comes from a lookup, a calculation or their own maker. The constructor relies on that
    // difference when it chooses which texts a load sets aside. The initialisers are designated,
    // so their order inside a row must follow the order of CampoFisso's members or the table will
    // not compile.
    static constexpr CampoFisso kCampiAnagraficaClienti[] = {
        {.controllo = "txtCodiceCliente", .campo = "Codice Cliente", .lunghezza = 6, .etichetta = "Cod. cliente",
         .suggerimento = " CAMPO OBBL. - Digitare il Codice del cliente/fornitore da inserire o da visualizzare. (F4 = Lista) (F5=Esegue programma)",
         .obbligatorio = "Il CODICE e' un campo obbligatorio.", .chiave = true,
         .tooltip = "Inserire il codice cliente (Premere F4 per la lista, F5 per avere una ulteriore pagina)"},
        {.controllo = "txtRagioneSociale", .campo = "Ragione Sociale", .tipo = T::TestoRifilato, .lunghezza = 40, .etichetta = "Rag. sociale",
         .suggerimento = " CAMPO OBBL. - Digitare la Ragione Sociale del cliente/fornitore",
         .obbligatorio = "La RAGIONE SOCIALE e' un campo obbligatorio.", .tooltip = "Inserire la Ragione sociale del cliente/fornitore"},
        {.controllo = "txtRagioneSociale2", .campo = "Ragione Sociale 2", .tipo = T::TestoRifilato, .lunghezza = 40, .etichetta = "",
         .suggerimento = " Digitare l'attività esercitata dal cliente/fornitore", .cornice = "fraChiave",
         .tooltip = "Inserire l'attività esercitata dal cliente/fornitore"},
        {.controllo = "txtIndirizzo", .campo = "Indirizzo", .tipo = T::TestoRifilato, .lunghezza = 30, .etichetta = "Indirizzo",
         .suggerimento = " Digitare l'Indirizzo del cliente/fornitore", .cornice = "fraIndirizzo",
         .tooltip = "Inserire l'indirizzo del cliente/fornitore"},
        {.controllo = "txtCap", .campo = "CAP", .tipo = T::TestoRifilato, .lunghezza = 5, .etichetta = "C.a.p.",
         .suggerimento = " Digitare il Cap del cliente/fornitore", .cornice = "fraIndirizzo", .tooltip = "Inserire il cap del cliente/fornitore"},
        {.controllo = "txtLocalità", .campo = "Località", .tipo = T::TestoRifilato, .lunghezza = 30, .etichetta = "Località",
         .suggerimento = " Digitare la Località del cliente/fornitore", .cornice = "fraIndirizzo", .tooltip = "Inserire la località del cliente"},
        {.controllo = "txtProvincia", .campo = "Provincia", .tipo = T::Maiuscolo, .lunghezza = 2, .etichetta = "Prov.",
         .suggerimento = " Digitare la sigla della Provincia del cliente/fornitore", .cornice = "fraIndirizzo",
         .tooltip = "Inserire la provincia dove risiede il cliente/fornitore", .accanto = true},
        {.controllo = "txtTelefono", .campo = "Telefono", .tipo = T::TestoRifilato, .lunghezza = 20, .etichetta = "Telefono",
         .suggerimento = " Digitare il numero Telefonico del cliente/fornitore", .cornice = "fraIndirizzo",
         .tooltip = "Inserire il numero di un telefono del cliente/fornitore"},
        {.controllo = "txtFax", .campo = "Fax", .tipo = T::TestoRifilato, .lunghezza = 20, .etichetta = "Fax",
         .suggerimento = " Digitare il numero del Fax", .cornice = "fraIndirizzo", .tooltip = "Inserire il numero di fax del cliente/fornitore"},
        {.controllo = "txtCellulare", .campo = "Cellulare", .tipo = T::TestoRifilato, .lunghezza = 20, .etichetta = "Telef. Cell.",
         .suggerimento = " Digitare il numero del cellulare", .cornice = "fraIndirizzo",
         .tooltip = "Inserire il numero di cellulare del cliente/fornitore"},
        {.controllo = "txtPI", .campo = "Partita Iva", .tipo = T::TestoRifilato, .lunghezza = 11, .etichetta = "Partita IVA",
         .suggerimento = " Digitare la Partita Iva del Cliente/Fornitore", .cornice = "fraChiave",
         .tooltip = "Inserire la Partita Iva del cliente/fornitore"},
        {.controllo = "txtCodiceNazione", .campo = "Codice Nazione", .tipo = T::Maiuscolo, .lunghezza = 3, .etichetta = "Nazione",
         .suggerimento = " Codice nazione - (F4 = Lista) (F5 = Esegue programma)", .obbligatorio = "La nazione e' un campo obbligatorio.",
         .cornice = "fraIndirizzo",
         .tooltip = "Inserire il Codice della nazione del cliente/fornitore (Premere F4 per vedere la Lista; F5 per inserire una nuova nazione)"},
        {.controllo = "txtDescrizioneNazione", .lunghezza = 20, .cornice = "fraIndirizzo", .accanto = true},
        {.controllo = "txtCF", .campo = "Codice Fiscale", .tipo = T::TestoRifilato, .lunghezza = 16, .etichetta = "Cod. Fisc.",
         .suggerimento = " Digitare il Codice Fiscale del Cliente/Fornitore", .cornice = "fraChiave",
         .tooltip = "Inserire il Codice Fiscale del cliente/fornitore", .accanto = true},
        {.controllo = "chkPersonaFisica", .campo = "Persona Fisica", .tipo = T::FlagAssoluto, .etichetta = "Persona Fisica",
         .suggerimento = " Indica che il cliente/fornitore è una Persona Fisica", .cornice = "Frame7",
         .tooltip = "Spuntarlo solo se non è una azienda ma per es. un professionista o privato"},
        {.controllo = "chkAutorizzazioneDati", .campo = "Autorizzazione trattamento dati", .tipo = T::FlagAssoluto,
         .etichetta = "Autorizz. trattam. dati pers.", .suggerimento = " Selezionare per l'autorizzazione al trattamento dei dati personali.",
         .cornice = "fraIndirizzo", .tooltip = "Spuntarlo solo se non è una azienda ma per es. un professionista o privato", .accanto = true},
        {.controllo = "txtCodiceSelezione", .campo = "Codice Selezione", .tipo = T::Maiuscolo, .lunghezza = 4, .etichetta = "Codice selezione",
         .suggerimento = " Codice di selezione per la stampa", .cornice = "fraIndirizzo",
         .tooltip = "Inserire un codice alfanumerico da attribuire al cliente/fornitore (si usa per le statistiche)", .accanto = true},
        {.controllo = "txtContatto", .campo = "Contatto", .tipo = T::TestoRifilato, .lunghezza = 35, .etichetta = "Contatto",
         .suggerimento = " Digitare il nome del contatto del cli/for", .cornice = "fraIndirizzo",
         .tooltip = "Digitare la persona di riferimento all'interno dell'azienda"},
        {.controllo = "txtEmail", .campo = "E-mail", .tipo = T::TestoRifilato, .lunghezza = 50, .etichetta = "E-mail",
         .suggerimento = " Digitare l'e-mail del cli/for", .cornice = "fraIndirizzo", .tooltip = "Inserire l'indirizzo e-mail del cliente/fornitore"},
        {.controllo = "cmdEmail", .suggerimento = "Premere per inviare un messaggio di posta elettronica all'indirizzo email specificato.",
         .cornice = "fraIndirizzo", .crea = pulsanteAnagraficaClienti, .accanto = true},
        {.controllo = "txtWeb", .campo = "Sito Web", .tipo = T::TestoRifilato, .lunghezza = 80, .etichetta = "Sito WEB",
         .suggerimento = " Indirizzo del sito Internet", .cornice = "fraIndirizzo",
         .tooltip = "Inserire l'indirizzo del sito internet del cliente/fornitore"},
        {.controllo = "cmdWeb", .suggerimento = "Premere per aprire il browser all'indirizzo specificato.", .cornice = "fraIndirizzo",
         .crea = pulsanteAnagraficaClienti, .accanto = true},
        {.controllo = "txtCognome", .campo = "Cognome", .tipo = T::TestoRifilato, .lunghezza = 25, .etichetta = "Cognome",
         .suggerimento = " Digitare il cognome dell'anagrafico", .cornice = "Frame7", .tooltip = "Inserire il cognome della persona fisica"},
        {.controllo = "txtNome", .campo = "Nome", .tipo = T::TestoRifilato, .lunghezza = 25, .etichetta = "Nome",
         .suggerimento = " Digitare il nome dell'anagrafico", .cornice = "Frame7", .tooltip = "Inserire il nome della persona fisica"},
        {.controllo = "txtLocalitàNascita", .campo = "Località nascita", .tipo = T::TestoRifilato, .lunghezza = 30, .etichetta = "Località",
         .suggerimento = " Digitare la Località di nascita dell'anagrafico", .cornice = "Frame7",
         .tooltip = "Inserire la località di residenza della persona fisica"},
        {.controllo = "txtProvinciaNascita", .campo = "Provincia nascita", .tipo = T::Maiuscolo, .lunghezza = 2, .etichetta = "Prov.",
         .suggerimento = " Digitare la sigla della Provincia di nascita dell'anagrafico", .cornice = "Frame7",
         .tooltip = "Inserire la provincia della persona fisica", .accanto = true},
        {.controllo = "txtDataNascita", .campo = "Data nascita", .tipo = T::Data, .etichetta = "Data di nascita",
         .suggerimento = " Digitare la data di nascita", .cornice = "Frame7"},
        {.controllo = "optM", .etichetta = "Sesso", .cornice = "Frame7", .crea = opzioneAnagraficaClienti,
         .tooltip = "Scegliere il sesso della persona fisica (M)", .accanto = true},
        {.controllo = "optF", .cornice = "Frame7", .crea = opzioneAnagraficaClienti, .tooltip = "Scegliere il sesso della persona fisica (F)", .accanto = true},
        {.controllo = "txtCodiceZona", .campo = "Codice Zona", .tipo = T::Maiuscolo, .lunghezza = 2, .etichetta = "Zona/Sottoz.",
         .suggerimento = " Zona  - (F4 = Lista) (F5 = Esegue programma)", .cornice = "Frame3",
         .tooltip = "Indicare la Zona (Premere F4 per la lista dei paesi/regioni; F5 per inserire un nuova Zona)"},
        {.controllo = "txtDescrizioneZona", .campo = "Descrizione Zona", .tipo = T::TestoRifilato, .lunghezza = 20, .cornice = "Frame3", .accanto = true},
        {.controllo = "txtCodiceSottozona", .campo = "Codice SottoZona", .tipo = T::Maiuscolo, .lunghezza = 3, .etichetta = "",
         .suggerimento = " Sottozona - (F4 = Lista) (F5=Esegue programma)", .cornice = "Frame3",
         .tooltip = "Indicare la Sottozona (Premere F4 per la lista dei paesi/regioni; F5 per inserire un nuovo paese e/o regione)"},
        {.controllo = "txtDescrizioneSottozona", .campo = "Descrizione Sottozona", .tipo = T::TestoRifilato, .lunghezza = 20, .cornice = "Frame3", .accanto = true},
        {.controllo = "txtCodGruppoCliFor", .campo = "Codice Gruppo", .tipo = T::TestoRifilato, .lunghezza = 6, .etichetta = "Gruppo",
         .suggerimento = " Codice del gruppo a cui appartiene il cli/for (F4 = Lista) (F5 = Esegue programma)", .cornice = "Frame3",
         .tooltip = "Indicare Il codice gruppo (Premere F4 per la lista;  F5 per inserire un nuovo Gruppo)"},
        {.controllo = "txtDesGruppoCliFor", .lunghezza = 30, .cornice = "Frame3", .accanto = true},
        {.controllo = "txtCodiceIva", .campo = "Codice Iva", .tipo = T::TestoRifilato, .lunghezza = 3, .etichetta = "Cod. IVA",
         .suggerimento = "CAMPO NON OBBLIGATORIO -  Digitare il Codice Iva associato al cliente/fornitore (F4 = Lista) (F5=Esegue programma)",
         .cornice = "Frame2", .tooltip = "Indicare il codice iva (Premere F4 per la lista; F5 per inserire un nuovo codice iva)"},
        {.controllo = "txtDescrizioneIva", .campo = "Descrizione Iva", .tipo = T::TestoRifilato, .lunghezza = 20, .cornice = "Frame2", .accanto = true},
        {.controllo = "txtAliquota", .campo = "Aliquota", .tipo = T::Numero, .lunghezza = 5, .etichetta = "Aliquota", .cornice = "Frame2", .accanto = true},
        {.controllo = "txtNumeroEsenzione", .campo = "Numero Esenzione", .tipo = T::NumeroFacoltativo, .lunghezza = 8, .etichetta = "Num. esenzione",
         .suggerimento = " Digitare il numero di autorizzazione di esenzione IVA", .cornice = "Frame2",
         .tooltip = "Se il cliente è esente da I.V.A. inserire il numero di autorizzazione"},
        {.controllo = "txtDataEsenzione", .campo = "Data Esenzione", .tipo = T::Data, .etichetta = "Data esenzione",
         .suggerimento = " Digitare la Data di autorizzazione di esenzione IVA", .cornice = "Frame2", .accanto = true},
        {.controllo = "txtProtocolloEsenzione", .campo = "Protocollo Esenzione", .lunghezza = 8, .etichetta = "Protocollo",
         .suggerimento = " Digitare il protocollo di esenzione IVA attribuito", .cornice = "Frame2",
         .tooltip = "Se il cliente è esente da I.V.A. inserire il protocollo di autorizzazione"},
        {.controllo = "txtCodicePagamento", .campo = "Codice Pagamento", .tipo = T::TestoRifilato, .lunghezza = 3, .etichetta = "Pagamento",
         .suggerimento = " CAMPO OBBL. - Digitare il codice corrispondente al Tipo di pagamento del cliente/fornitore. (F4 = Lista) (F5=Esegue programma)",
         .obbligatorio = "Il codice pagamento e' un campo obbligatorio.", .cornice = "Frame4",
         .tooltip = "OBBLIGATORIO - Digitare il codice del Tipo di pagamento del cliente/fornitore. (Premere F4 per la Lista; F5 per inserire un nuovo tipo di pagamento)"},
        {.controllo = "txtDesPagamento", .campo = "Descrizione Pagamento", .tipo = T::TestoRifilato, .lunghezza = 40, .cornice = "Frame4"},
        {.controllo = "txt1MeseEs", .campo = "1 Mese Escluso", .tipo = T::Numero, .lunghezza = 2, .etichetta = "1° Mese escluso",
         .suggerimento = " 1° Mese escluso nei pagamenti", .cornice = "Frame4"},
        {.controllo = "txtDes1MeseEs", .lunghezza = 10, .cornice = "Frame4", .accanto = true},
        {.controllo = "txt2MeseEs", .campo = "2 Mese Escluso", .tipo = T::Numero, .lunghezza = 2, .etichetta = "2° Mese escluso",
         .suggerimento = " 2° Mese escluso nei pagamenti", .cornice = "Frame4"},
        {.controllo = "txtDes2MeseEs", .lunghezza = 10, .cornice = "Frame4", .accanto = true},
        {.controllo = "txtGiornoAl", .campo = "Scadenza al", .tipo = T::Numero, .lunghezza = 2, .etichetta = "Scadenze post. al",
         .suggerimento = " Giorno del mese successivo in cui scade l'effetto", .cornice = "Frame4", .accanto = true},
        {.controllo = "txtCodiceBanca", .campo = "Codice Banca", .tipo = T::TestoRifilato, .lunghezza = 5, .etichetta = "Banca d'appoggio",
         .suggerimento = " Codice Banca (F4 = Lista) (F5 = Esegue programma)", .cornice = "Frame4"},
        {.controllo = "txtDescrizioneBanca", .campo = "Descrizione Banca", .tipo = T::TestoRifilato, .lunghezza = 15, .cornice = "Frame4", .accanto = true},
        {.controllo = "txtAbi", .lunghezza = 5, .etichetta = "ABI", .cornice = "Frame4", .accanto = true},
        {.controllo = "txtCodiceAgenzia", .campo = "Codice Agenzia", .tipo = T::TestoRifilato, .lunghezza = 5, .etichetta = "Agenzia",
         .suggerimento = " Codice agenzia", .cornice = "Frame4"},
        {.controllo = "txtDescrizioneAgenzia", .campo = "Descrizione Agenzia", .tipo = T::TestoRifilato, .lunghezza = 15, .cornice = "Frame4", .accanto = true},
        {.controllo = "txtCab", .lunghezza = 5, .etichetta = "CAB", .cornice = "Frame4", .accanto = true},
        {.controllo = "txtNumeroCC", .campo = "Numero C/C", .tipo = T::TestoRifilato, .lunghezza = 20, .etichetta = "C/C",
         .suggerimento = " Numero di Conto Corrente sulla banca abituale", .cornice = "Frame4"},
        {.controllo = "txtIban", .campo = "IBAN", .tipo = T::TestoRifilato, .lunghezza = 4, .etichetta = "IBAN",
         .suggerimento = "Codice IBAN formato da Codice ISO Nazione (2 car.)+check digit(2 car.)+BBAN", .cornice = "Frame4", .accanto = true},
        {.controllo = "Label18", .cornice = "Frame4", .crea = didascaliaBBAN},
        {.controllo = "txtBban", .campo = "BBan", .tipo = T::TestoRifilato, .lunghezza = 30, .etichetta = "+ BBAN",
         .suggerimento = "Codice BBAN formato da CIN(1 car.)+ABI(5 car.)+CAB(5 car.)+C/C(12 car.)", .cornice = "Frame4"},
        {.controllo = "cmdCalcolaBBAN", .cornice = "Frame4", .crea = pulsanteAnagraficaClienti, .accanto = true},
        {.controllo = "txtNumeroListino", .campo = "Numero Listino", .tipo = T::TestoRifilato, .lunghezza = 2, .etichetta = "Listino",
         .suggerimento = " Numero del listino associato al cliente/fornitore - (F4 = Lista) (F5 = Esegue programma)", .cornice = "Frame4"},
        {.controllo = "txtDescrizioneListino", .campo = "Descrizione Listino", .tipo = T::TestoRifilato, .lunghezza = 30, .cornice = "Frame4", .accanto = true},
        {.controllo = "txtCodiceValuta", .campo = "Codice valuta", .tipo = T::TestoRifilato, .lunghezza = 2, .etichetta = "Valuta",
         .suggerimento = " Indicare il codice valuta associato al cliente/fornitore (F4 = Lista) (F5 = Esegue programma)", .cornice = "Frame4",
         .tooltip = "Indicare il codice valuta associato al cliente/fornitore, se è Euro non mettere nulla (premi F4 per la Lista; premi F5 per una nuova Valuta)"},
        {.controllo = "txtDescrizioneValuta", .lunghezza = 20, .cornice = "Frame4", .accanto = true},
        {.controllo = "txtSconto", .campo = "Sconto %", .tipo = T::Numero, .lunghezza = 6, .etichetta = "Sconto cliente",
         .suggerimento = " Indicare lo Sconto previsto per il cliente/dal fornitore", .cornice = "Frame4"},
        {.controllo = "txtSconto2", .campo = "Sconto2 %", .tipo = T::Numero, .lunghezza = 6, .etichetta = "",
         .suggerimento = " Indicare il secondo sconto previsto per il cliente/dal fornitore", .cornice = "Frame4", .accanto = true},
        // Shown from the maturities at each load, written into "Saldo" on save.
        {.controllo = "txtSaldo", .lunghezza = 15, .etichetta = "Saldo scadenze",
         .suggerimento = " Visualizza il Saldo dei movimenti effettuati dal cliente/fornitore", .cornice = "Frame4"},
        {.controllo = "txtFido", .campo = "Fido", .tipo = T::Numero, .etichetta = "Fido", .suggerimento = " Indicare l'importo del fido.",
         .cornice = "Frame4", .crea = valutaAnagraficaClienti, .accanto = true},
        {.controllo = "txtScaglioneProvvigioni", .campo = "Scaglione provvigioni", .tipo = T::TestoRifilato, .lunghezza = 1,
         .etichetta = "Scaglione provv.", .suggerimento = " Digitare lo scaglione di provvigione per l'agente (Valori ammessi 0-9,N)",
         .cornice = "Frame4", .accanto = true},
        {.controllo = "txtRagAgente", .campo = "Rag agente", .tipo = T::TestoRifilato, .lunghezza = 40, .cornice = "Frame4"},
        {.controllo = "txtScaglioneSubagente", .campo = "Scaglione provvigioni subagente", .tipo = T::TestoRifilato, .lunghezza = 1,
         .etichetta = "Scaglione subag.",
         .suggerimento = " Digitare lo scaglione di provvigione da assegnare al subagente (Valori ammessi 0-9,N)", .cornice = "Frame4", .accanto = true},
        {.controllo = "txtRagSubagente", .campo = "Rag Subagente", .tipo = T::TestoRifilato, .lunghezza = 40, .cornice = "Frame4"},
        {.controllo = "chkProvvigioniRicavo", .campo = "Provvigioni su ricavo", .tipo = T::FlagAssoluto, .etichetta = "Calcolo provv. sul ricavo",
         .suggerimento = " Provvigioni calcolate sulla differenza tra prezzo di vendita e costo di acquisto.", .cornice = "Frame4"},
        {.controllo = "chkGesUltimiPrezzi", .campo = "Gestione ultimi prezzi", .tipo = T::FlagAssoluto,
         .etichetta = "Gestione ultimi prezzi di vendita",
         .suggerimento = " Se selezionato abilita la gestione degli ultimi prezzi di vendita.", .cornice = "Frame4"},
        {.controllo = "chkProUltimiPrezzi", .campo = "Proposta ultimi prezzi", .tipo = T::FlagAssoluto,
         .etichetta = "Proposta ultimi prezzi di vendita",
         .suggerimento = " Se selezionato abilita la visualizzazione degli ultimi prezzi di vendita.", .cornice = "Frame4"},
        {.controllo = "txtCodAgente", .campo = "Cod Agente", .tipo = T::TestoRifilato, .lunghezza = 6, .etichetta = "Agente",
         .suggerimento = " Digitare il codice dell'agente abituale(F4 = Lista) (F5=Esegue programma)", .cornice = "Frame4"},
        {.controllo = "txtCodSubagente", .campo = "Cod SubAgente", .tipo = T::TestoRifilato, .lunghezza = 6, .etichetta = "Subagente",
         .suggerimento = " Digitare il codice del subagente collegato all'agente. (F4 = Lista) (F5=Esegue programma)", .cornice = "Frame4"},
        {.controllo = "txtCodAspettoBeni", .campo = "Cod Aspetto Beni", .tipo = T::TestoRifilato, .lunghezza = 2, .etichetta = "Aspetto beni",
         .suggerimento = " Digitare il codice dell'aspetto esteriore dei beni abituale(F4 = Lista) (F5=Esegue programma)", .cornice = "Frame5"},
        {.controllo = "txtDesAspettoBeni", .campo = "Des Aspetto Beni", .tipo = T::TestoRifilato, .lunghezza = 20, .cornice = "Frame5", .accanto = true},
        {.controllo = "txtCodPorto", .campo = "Cod Porto", .tipo = T::TestoRifilato, .lunghezza = 2, .etichetta = "Porto",
         .suggerimento = " Digitare il codice del tipo di porto abituale (F4 = Lista) (F5=Esegue programma)", .cornice = "Frame5"},
        {.controllo = "txtDesPorto", .campo = "Des Porto", .tipo = T::TestoRifilato, .lunghezza = 20, .cornice = "Frame5", .accanto = true},
        {.controllo = "txtCodMezzo", .campo = "Cod Mezzo", .tipo = T::TestoRifilato, .lunghezza = 2, .etichetta = "Mezzo trasporto",
         .suggerimento = " Digitare il codice del mezzo di trasporto abituale (F4 = Lista) (F5=Esegue programma)", .cornice = "Frame5"},
        {.controllo = "txtDesMezzo", .campo = "Des Mezzo", .tipo = T::TestoRifilato, .lunghezza = 20, .cornice = "Frame5", .accanto = true},
        {.controllo = "txtFlagMezzo", .campo = "Mezzo di trasporto", .tipo = T::Numero, .lunghezza = 2, .cornice = "Frame5", .accanto = true},
        {.controllo = "txtCodVettore", .campo = "Cod Vettore", .tipo = T::TestoRifilato, .lunghezza = 6, .etichetta = "Vettore",
         .suggerimento = " Digitare il codice del vettore abituale(F4 = Lista) (F5=Esegue programma)", .cornice = "Frame5"},
        {.controllo = "txtRagVettore", .campo = "Rag Vettore", .tipo = T::TestoRifilato, .lunghezza = 40, .cornice = "Frame5"},
        {.controllo = "chkAddebitoSpese", .campo = "Addebito spese incasso", .tipo = T::Flag01, .etichetta = "Addeb. spese d'incasso",
         .suggerimento = " Indicare se addebito spese di incasso in fattura", .cornice = "Frame4", .accanto = true},
        {.controllo = "chkAddebitoBolli", .campo = "Addebito bolli in fattura", .tipo = T::Flag01, .etichetta = "Addeb. bolli in fattura",
         .suggerimento = " Indicare se addebito bolli in fattura", .cornice = "Frame4"},
        {.controllo = "chkScorporoIva", .campo = "Scorporo iva", .tipo = T::FlagAssoluto, .etichetta = "Scorporo IVA fine fatt.",
         .suggerimento = " Indicare se si vuole lo scoporo IVA prima del calcolo del totale documento.", .cornice = "Frame4"},
        {.controllo = "chkFattRiepilogativa", .campo = "Fattura riepilogativa", .tipo = T::Flag01, .etichetta = "Fatturazione riepilog.",
         .suggerimento = " Indica se si desidera la fatturazione riepilogativa dai D.D.T.", .cornice = "Frame5",
         .tooltip = "Se spuntato fa si che le bolle vengano fatturate e riepilogate in un unica fattura"},
        {.controllo = "chkPrezziDDT", .campo = "Stampa prezzi in DDT", .tipo = T::FlagAssoluto, .etichetta = "Stampa prezzi in D.d.T.",
         .suggerimento = " Indica se si desidera la stampa dei prezzi nei D.d.T. (valore proposto impostato in parametri azienda)",
         .cornice = "Frame5"},
        {.controllo = "txtNoteDocVen", .campo = "Note su documenti vendita", .lunghezza = 50, .etichetta = "Note su doc.vend.",
         .suggerimento = " Indicare eventuali note da riportare sui documenti di vendita nel campo annotazioni.", .cornice = "Frame6",
         .tooltip = "Indicare eventuali note da riportare sui documenti di vendita nel campo annotazioni"},
        {.controllo = "txtNote", .campo = "Note", .tipo = T::Memo, .lunghezza = 255, .etichetta = "Note per operat.",
         .suggerimento = " Indicare eventuali note da mostrare in fase di creazione dei documenti di vendita.", .cornice = "Frame6",
         .tooltip = "Indicare eventuali note da mostrare all'operatore in fase di creazione dei documenti di vendita"},
        {.controllo = "txtNote2", .campo = "Note2", .tipo = T::Memo, .lunghezza = 255, .etichetta = "Note interne",
         .suggerimento = " Indicare eventuali note da non mostrare in fase di creazione dei documenti di vendita.", .cornice = "Frame6",
         .tooltip = "Indicare eventuali note da non mostrare nei documenti di vendita"},
        {.controllo = "chkObsoleto", .campo = "Obsoleto", .tipo = T::FlagAssoluto, .etichetta = "Obsoleto",
         .suggerimento = " Indica che il cliente/fornitore è obsoleto.", .cornice = "fraIndirizzo", .accanto = true},
        {.controllo = "txtSottoconto(0)", .campo = "SottocontoApparten", .lunghezza = 7, .etichetta = "S/Conto COGE",
         .suggerimento = "Sottoconto di appartenenza in contabilità (F4=Lista)", .cornice = "Frame3"},
        {.controllo = "txtDesSottoconto(0)", .lunghezza = 30, .cornice = "Frame3", .accanto = true},
        {.controllo = "txtSottoconto(1)", .campo = "ContrCostoRic", .lunghezza = 7, .etichetta = "C/ricavi",
         .suggerimento = "Contropartita ricavo. (F4=Lista)", .cornice = "Frame3"},
        {.controllo = "txtDesSottoconto(1)", .lunghezza = 30, .cornice = "Frame3", .accanto = true},
    };
    // The fixed rows are turned into a vector so that the sixteen balance rows, whose names are
    // built at run time, can be added after them.
    QVector<Campo> c = Campi(kCampiAnagraficaClienti);
    // The balances: period and progressive, initial and current.
    static const char *voci[] = {"PERIODO", "", "", "PROGRESSIVO", "", "", "SALDO INIZIALE", "SALDO ATTUALE"};
    // The period's and progressive's marks are fixed; the balances' follow their sign.
    static const char *marcatori[] = {"I", "D", "A", "I", "D", "A", nullptr, nullptr};
    // Indexes 0 to 5 are initial, debit and credit, first of the period and then of the
    // progressive; 6 and 7 are the totals that RefreshSaldi computes. leggiRecord and RefreshSaldi
    // depend on this order. For i = 4 the box has no caption and its mark is "D": the
    // progressive's debit.
    for (int i = 0; i < 8; ++i) {
        c.append({.controllo = nomeImporto(i), .lunghezza = 16, .etichetta = QString::fromLatin1(voci[i]), .cornice = "Frame8"});
        // For 6 and 7 the marker is a null pointer, which QString::fromLatin1 turns into a null
        // string, so these two marks get no default text and wait for RefreshSaldi to write "D",
        // "A" or nothing.
        c.append({.controllo = nomeDA(i), .lunghezza = 1, .predefinito = QString::fromLatin1(marcatori[i]), .cornice = "Frame8",
                  .accanto = true});
    }
    return c;
}

// Controls that only show what the window copies or computes.
const QStringList kSoloLettura = {
    "txtDescrizioneNazione", "txtDescrizioneZona", "txtDescrizioneSottozona", "txtDesGruppoCliFor", "txtDesSottoconto(0)",
    "txtDesSottoconto(1)", "txtDescrizioneIva", "txtAliquota", "txtDesPagamento", "txtDes1MeseEs", "txtDes2MeseEs",
    "txtDescrizioneBanca", "txtDescrizioneAgenzia", "txtAbi", "txtCab", "txtDescrizioneListino", "txtDescrizioneValuta",
    "txtRagAgente", "txtRagSubagente", "txtDesAspettoBeni", "txtDesPorto", "txtDesMezzo", "txtFlagMezzo", "txtRagVettore",
    "txtSaldo", "txtImporto(0)", "txtImporto(1)", "txtImporto(2)", "txtImporto(3)", "txtImporto(4)", "txtImporto(5)",
    "txtImporto(6)", "txtImporto(7)", "txtDA(0)", "txtDA(1)", "txtDA(2)", "txtDA(3)", "txtDA(4)", "txtDA(5)", "txtDA(6)", "txtDA(7)",
};
// Both months go through the set-aside mechanism: the constructor lists them in rinviabili_, and
// leggiCampi takes them out again and writes them in two digits.
const QString kMesiEsclusi[] = {QStringLiteral("txt1MeseEs"), QStringLiteral("txt2MeseEs")};
// The sub-agent's boxes and labels, switched on and off as one group. The label names are the ones
// given by kEtichette, so the group can be used in the constructor once the labels have been
// renamed.
const QStringList kSubagente = {"txtCodSubagente", "lblSubAgente", "txtScaglioneSubagente", "lblScaglioneSubAgente"};
// The codes a load checks, whose descriptions it shows as their tables hold them.
const QStringList kCodiciCaricati = {"txtSottoconto(0)", "txtSottoconto(1)", "txtCodiceNazione", "txtCodiceValuta", "txtNumeroListino",
                                     "txtCodiceBanca", "txtCodiceAgenzia", "txtCodGruppoCliFor", "txtCodAgente", "txtCodSubagente"};

// Used twice by the constructor: in the description handed to the base class and in the call to
// impostaAnagrafica. Names must match the field table, except for the two step buttons at the end,
// which have no row there.
const QStringList kOrdineTab = {
    "txtCodiceCliente", "txtRagioneSociale", "txtRagioneSociale2", "txtPI", "txtCF", "txtCodiceNazione", "chkObsoleto",
    "txtIndirizzo", "txtLocalità", "txtCap", "txtProvincia", "txtTelefono", "chkAutorizzazioneDati", "txtFax",
    "txtCodiceSelezione", "txtCellulare", "txtContatto", "txtEmail", "cmdEmail", "txtWeb", "cmdWeb", "chkPersonaFisica",
    "txtCognome", "txtNome", "txtLocalitàNascita", "txtProvinciaNascita", "txtDataNascita", "optM", "optF",
    "txtSottoconto(0)", "txtSottoconto(1)", "txtCodiceZona", "txtCodiceSottozona", "txtCodGruppoCliFor", "txtCodiceIva",
    "txtNumeroEsenzione", "txtDataEsenzione", "txtProtocolloEsenzione", "txtCodicePagamento", "txt1MeseEs", "txt2MeseEs",
    "txtGiornoAl", "txtCodiceBanca", "txtCodiceAgenzia", "txtNumeroCC", "txtIban", "txtBban", "txtSaldo", "txtFido",
    "txtNumeroListino", "chkScorporoIva", "txtCodiceValuta", "chkAddebitoBolli", "txtSconto", "txtSconto2",
    "chkAddebitoSpese", "txtCodAgente", "txtScaglioneProvvigioni", "txtCodSubagente", "txtScaglioneSubagente",
    "chkProvvigioniRicavo", "chkGesUltimiPrezzi", "chkProUltimiPrezzi", "txtCodVettore", "txtCodAspettoBeni", "txtCodPorto",
    "txtCodMezzo", "chkFattRiepilogativa", "chkPrezziDDT", "txtNoteDocVen", "txtNote", "txtNote2", "cmdPre", "cmdSuc",
};

// Labels named as the window's code knows them (the layout names the others after their field).
const QVector<QPair<QString, QString>> kEtichette = {
    {"lblCodiceNazione", "lblNazione"}, {"lblCodiceValuta", "lblValuta"}, {"lblNumeroListino", "lblNumListino"},
    {"lblCodiceBanca", "lblBancadappoggio"}, {"lblCodGruppoCliFor", "lblCodiceGruppo"}, {"lblCodiceIva", "lblCodIva"},
    {"lblCodicePagamento", "lblCodicePagamento"}, {"lblCodAgente", "lblCodAgente"}, {"lblCodSubagente", "lblSubAgente"},
    {"lblCodiceZona", "lblZonaSottozona"}, {"lblCodAspettoBeni", "lblAspettoBeni"}, {"lblCodPorto", "lblPorto"},
    {"lblCodMezzo", "lblMezzoTrasporto"}, {"lblCodVettore", "lblCodiceCliente"}, {"lblScaglioneSubagente", "lblScaglioneSubAgente"},
    {"lbl2MeseEs", "lbl2MeseEs"}, {"lblGiornoAl", "lblGiornoAl"},
};

// Starts an error description with the critical icon and leaves the other members at their
// defaults. Without an argument the title is the bare "%1" pattern, the same placeholder that
// titles such as "%1 - Codice zona" contain.
ErroreCollegato erroreCritico(const QString &titolo = QStringLiteral("%1"))
{
    return {.icona = forms::vbCritical, .titolo = titolo};
}

} // namespace

// Builds the window in an order that matters: labels are renamed before code looks them up by
// their new names, the linked codes are set up before their handlers are wrapped, and the list of
// texts to set aside is drawn up last, from both tables. The window starts with the customer
// wording; Form_Load replaces it for suppliers, because the kind may be set after construction.
frmAnagraficaClienti::frmAnagraficaClienti()
    : FinestraAnagrafica(
          {.nome = "frmAnagraficaClienti", .caption = "Anagrafica clienti", .programma = " Anagrafica Clienti",
           .tabella = "Anagrafica Clienti", .campi = campiAnagraficaClienti(),
           .ricerca = [this](clsRicerca &server, const QString &testo, const QString &db) {
               // tipo_ is read when a search runs, not when the lambda is made, so one description
               // serves both kinds. The lambda is created while the base class is still being
               // constructed and tipo_ does not exist yet; it must therefore not be called from
               // the base constructor.
               return RicercaCliFor(tipo_, true)(server, testo, db);
           },
           .maschera = "000000", .sfondo = true, .ordine = kOrdineTab,
           .testi = {.erroreCaricamento = "Errore non gestito, codice: ",
                     .erroreSalvataggio = "Errore durante la scrittura del record. Codice: "}},
          QStringLiteral("frmStampaClienti"))
{
    // Must come before any use of the new names: kSubagente, the nation tooltip and the linked
    // codes below all refer to labels as renamed here. A label that is not found is skipped.
    for (const auto &[prima, dopo] : kEtichette)
        if (auto *l = findChild<QLabel *>(prima))
            l->setObjectName(dopo);
    // Disabled boxes cannot be typed in, but the code can still write to them, which is how
    // descriptions, bank codes and balances get there. A name without a control is passed over.
    for (const QString &n : kSoloLettura)
        if (QWidget *w = Controllo(n))
            w->setEnabled(false);
    // A sub-agent makes sense under an agent, and a blank window has none. The group is opened by
    // the agent's KeyUp handler or by regolaSubagente.
    abilita(kSubagente, false);
    // The buttons beside their boxes as wide as their texts.
    const auto accanto = [this](const char *nome, const char *testo) {
        // The name must be that of a push button made by the field table, since the pointer is
        // used directly. It is returned so that the caller can attach a click handler in the same
        // statement.
        auto *b = findChild<QPushButton *>(QLatin1String(nome));
        // The text goes in first because the width on the next line is taken from it.
        b->setText(QLatin1String(testo));
        mfc::LargoQuantoIlTesto(*b);
        return b;
    };
    accanto("cmdEmail", "@");
    accanto("cmdWeb", "www");
    // The calculation is the one button action attached here; the other two buttons get just their
    // text and width in this constructor.
    forms::eventi(accanto("cmdCalcolaBBAN", "Calcola")).Click = [this] { cmdCalcolaBBAN_Click(); };
    optM->setText(QStringLiteral("M"));
    optF->setText(QStringLiteral("F"));
    // The boxes as wide as what they hold.
    caselleSuMisura(kCaratteriCaselle);
    // A person's tax code is nine capitals and seven digits.
    mfc::SuMisuraCodiceFiscale(*testo(QStringLiteral("txtCF")));
    // The notes three lines tall; a longer note scrolls in its box.
    for (const char *nome : {"txtNote", "txtNote2"})
        if (auto *nota = findChild<QPlainTextEdit *>(QLatin1String(nome)))
                mfc::AltaRighe(*nota);
    ultimoCodiceAccantoAllaChiave();
    // Three columns of frames fill the view of a maximised window.
    righeRavvicinate();
    suggerimentiPassi(QStringLiteral(" Visualizza i dati del cliente Precedente a quello visualizzato"),
                      QStringLiteral(" Visualizza i dati del cliente Successivo a quello visualizzato"));
    // This label is created as lblCodiceNazione and answers to lblNazione after the renaming loop
    // above.
    if (auto *l = findChild<QLabel *>(QStringLiteral("lblNazione")))
        l->setToolTip(QStringLiteral("Cliccare per lista nazioni (per una visualizzazione completa pulire il campo codice)"));
    campi_.Predefiniti();   // the fixed marks
    // Summary invoicing is ticked from the start, the same state that statoVuoto restores for a
    // blank or new record.
    if (auto *chk = findChild<QCheckBox *>(QStringLiteral("chkFattRiepilogativa")))
        chk->setChecked(true);
    // The toggled signal also fires when code changes the tick, not just on a user's click, so
    // loading a record can trigger the rule too. It does not fire when the state stays the same,
    // which is why the load and reset paths call the handler themselves as well.
    if (auto *chk = findChild<QCheckBox *>(QStringLiteral("chkGesUltimiPrezzi")))
        connect(chk, &QCheckBox::toggled, this, [this] { chkGesUltimiPrezzi_Click(); });

    using mfc::Metodo;
    // Bank and agency are two parts of one key in "Banche Clienti" and use the same search. Both
    // entries get this one answer handler, which knows the two boxes, so the answer is treated
    // alike whichever box the search was opened from.
    const auto banca = [this](const QString &r) { rispostaDoppia(QStringLiteral("txtCodiceBanca"), 5, QStringLiteral("txtCodiceAgenzia"), 6, r); };
    // Same arrangement for zone and sub-zone, the two parts of the key of "Zone Sottozone".
    const auto zona = [this](const QString &r) { rispostaDoppia(QStringLiteral("txtCodiceZona"), 2, QStringLiteral("txtCodiceSottozona"), 3, r); };
    // "Spedizioni" holds three kinds of code in one table, with the kind as the first part of the
    // key. spedizione("P") makes a function that turns the code "02" into the key {"P", "02"}. The
    // kind is captured as a QString copy, so the closure does not depend on the caller's pointer.
    const auto spedizione = [](const char *tipo) {
        return [t = QString::fromLatin1(tipo)](const QString &codice) { return QVector<vb::Variant>{t, codice}; };
    };
    const ErroreCollegato diErrore = {.testo = "Errore non gestito. Codice di errore: "};
    const ErroreCollegato diErroreStato = {.testo = "Errore non gestito. Codice di errore: ", .statoVuoto = true};
    const ErroreCollegato spedizioni = erroreCritico(QStringLiteral("%1 - Attenzione!"));
    const auto suggerimento = [this](const char *nome) { return suggerimentoDi(nome); };
    // One entry for each code box that refers to another table. In .riempiti each pair is the box
    // to fill and the column it comes from. Where the key has two parts, .chiave builds it: a bank
    // or a zone on its own is looked up with a single blank as second part, while agency and
    // sub-zone read the first part from the box of their parent code. Adding a code box therefore
    // needs a row in the field table and an entry here.
    QVector<CodiceCollegato> collegati = {
        {.controllo = "txtCodiceNazione", .etichetta = "lblNazione", .tabella = "Nazioni", .maiuscolo = true,
         .ricerca = Metodo(&clsRicerca::F4Nazioni), .voceMenu = "mnuNazioni", .suggerimento = suggerimento("txtCodiceNazione"),
         .riempiti = {{"txtDescrizioneNazione", "Descrizione Nazione"}}, .messaggio = "Codice nazione non in archivio!",
         .titolo = "%1 - Codice nazione", .errore = erroreCritico()},
        {.controllo = "txtCodiceValuta", .etichetta = "lblValuta", .tabella = "Valute", .cifre = 2, .nonCifreRicerca = true,
         .ricerca = Metodo(&clsRicerca::F4Valute), .voceMenu = "mnuValute", .suggerimento = suggerimento("txtCodiceValuta"),
         .riempiti = {{"txtDescrizioneValuta", "Descrizione Valuta"}}, .messaggio = "Codice valuta non in archivio.",
         .errore = diErrore},
        {.controllo = "txtNumeroListino", .etichetta = "lblNumListino", .tabella = "Anagrafica Listini", .cifre = 2,
         .nonCifreRicerca = true, .ricerca = Metodo(&clsRicerca::F4Listini, QStringLiteral("L")), .voceMenu = "mnuAnagraficaListini",
         .suggerimento = suggerimento("txtNumeroListino"), .riempiti = {{"txtDescrizioneListino", "Descrizione Listino"}},
         .messaggio = "Codice listino non in archivio.", .errore = erroreCritico(),
         .dopo =
             [this](const RecordLetto *r) {
                 // The counterparty's currency is its list's.
                 QLineEdit *codice = testo(QStringLiteral("txtCodiceValuta"));
                 // The box and its label, locked or opened together below. This local list hides
                 // the constant of the same name declared at the top of the file.
                 const QStringList valutaAnagraficaClienti = {QStringLiteral("txtCodiceValuta"), QStringLiteral("lblValuta")};
                 // The list code was looked up and does not exist: the currency and its lock stay
                 // as they were.
                 if (r && !r->trovato())
                     return;
                 // With a null r there is no list to take a currency from, so v stays empty and
                 // the branches below lead to the last line. A currency of blanks is trimmed and
                 // counts as none.
                 const QString v = r ? r->valore(QStringLiteral("Codice valuta"), QString()).toString().trimmed() : QString();
                 // The list has a currency: it replaces what was typed, and the box is locked so
                 // that the record cannot disagree with its price list.
                 if (r && !v.isEmpty()) {
                     codice->setText(v);
                     testo(QStringLiteral("txtDescrizioneValuta"))->setText(DescrizioneValuta(v));
                     abilita(valutaAnagraficaClienti, false);
                     return;
                 }
                 // The list exists but names no currency, so one left by an earlier list is
                 // removed. When r is null this is skipped: the currency in the box is kept and
                 // merely becomes editable again.
                 if (r) {
                     codice->clear();
                     testo(QStringLiteral("txtDescrizioneValuta"))->clear();
                 }
                 // Reached when no list decides the currency, so the user may choose it. This also
                 // undoes the lock set by a previous list.
                 abilita(valutaAnagraficaClienti, true);
             }},
        {.controllo = "txtCodiceBanca", .etichetta = "lblBancadappoggio", .tabella = "Banche Clienti",
         .chiave = [](const QString &c) { return QVector<vb::Variant>{c, QStringLiteral(" ")}; }, .cifre = 5,
         .ricerca = Metodo(&clsRicerca::F4Banche), .voceMenu = "mnuBancheClienti", .suggerimento = suggerimento("txtCodiceBanca"),
         .riempiti = {{"txtDescrizioneBanca", "Descrizione"}, {"txtAbi", "Codice ABI"}},
         .vuoti = {"txtDescrizioneBanca", "txtCodiceAgenzia", "txtDescrizioneAgenzia", "txtAbi", "txtCab"},
         .messaggio = "CODICE BANCA non in archivio!", .titolo = "ANAGRAFICA CLIENTI/FORN. - Codice banca", .risposta = banca},
        {.controllo = "txtCodiceAgenzia", .tabella = "Banche Clienti",
         .chiave = [this](const QString &c) { return QVector<vb::Variant>{testo(QStringLiteral("txtCodiceBanca"))->text().trimmed(), c}; },
         .cifre = 5, .ricerca = Metodo(&clsRicerca::F4Banche), .voceMenu = "mnuBancheClienti",
         .suggerimento = suggerimento("txtCodiceAgenzia"), .riempiti = {{"txtDescrizioneAgenzia", "Descrizione"}, {"txtCab", "Codice CAB"}},
         .messaggio = "CODICE AGENZIA non in archivio!", .titolo = "ANAGRAFICA CLIENTI/FORN. - Codice agenzia",
         .svuotaSeMancante = {"txtCodiceAgenzia", "txtCab"}, .risposta = banca},
        {.controllo = "txtCodGruppoCliFor", .etichetta = "lblCodiceGruppo", .tabella = "Gruppi cli/for", .cifre = 6, .zeroVuoto = true,
         .nonCifreRicerca = true, .ricerca = Metodo(&clsRicerca::F4GruppiCliFor), .voceMenu = "mnuGruppiCliFor",
         .suggerimento = suggerimento("txtCodGruppoCliFor"), .riempiti = {{"txtDesGruppoCliFor", "Descrizione gruppo"}},
         .messaggio = "Codice gruppo cli/for non in archivio.", .errore = diErroreStato},
        {.controllo = "txtCodiceIva", .etichetta = "lblCodIva", .tabella = "Codici Iva", .cifre = 3, .nonCifreRicerca = true,
         .ricerca = Metodo(&clsRicerca::F4CodIva), .voceMenu = "mnuCodiciIva", .suggerimento = suggerimento("txtCodiceIva"),
         .riempiti = {{"txtDescrizioneIva", "Descrizione Iva"}, {"txtAliquota", "Aliquota"}}, .messaggio = "Codice non in archivio.",
         .titolo = "%1 - Codice IVA",
         .errore = {.testo = "Errore non gestito! " + CR + CR + "Codice di errore = ", .icona = forms::vbCritical, .titolo = ""}},
        {.controllo = "txtCodicePagamento", .etichetta = "lblCodicePagamento", .tabella = "Pagamenti", .cifre = 3, .zeroVuoto = true,
         .svuotaCodice = true, .nonCifreRicerca = true, .ricerca = Metodo(&clsRicerca::F4Pagamenti), .voceMenu = "mnuPagamenti",
         .suggerimento = suggerimento("txtCodicePagamento"),
         .riempiti = {{"txtCodicePagamento", "Codice Pagamento"}, {"txtDesPagamento", "Descrizione Pagamento"}},
         .messaggio = "Codice pagamento non in archivio.", .errore = {.testo = "Errore non gestito. Codice errore: "}},
        {.controllo = "txtCodAgente", .etichetta = "lblCodAgente", .tabella = "Anagrafica Agenti", .cifre = 6, .nonCifreRicerca = true,
         .ricerca = RicercaCliFor(QStringLiteral("A")), .voceMenu = "mnuAgenti",
         .suggerimento = suggerimento("txtCodAgente"), .riempiti = {{"txtRagAgente", "Ragione Sociale"}},
         .vuoti = {"txtRagAgente", "txtCodSubagente"}, .messaggio = "Codice agente non in archivio!",
         .dopo = [this](const RecordLetto *r) { regolaSubagente(r != nullptr); }},
        {.controllo = "txtCodSubagente", .etichetta = "lblSubAgente", .tabella = "Anagrafica Agenti", .cifre = 6, .nonCifreRicerca = true,
         .ricerca = RicercaCliFor(QStringLiteral("A")), .voceMenu = "mnuAgenti",
         .suggerimento = suggerimento("txtCodSubagente"), .riempiti = {{"txtRagSubagente", "Ragione Sociale"}},
         .messaggio = "Codice agente non in archivio!"},
        {.controllo = "txtCodiceZona", .etichetta = "lblZonaSottozona", .tabella = "Zone Sottozone",
         .chiave = [](const QString &c) { return QVector<vb::Variant>{c, QStringLiteral(" ")}; }, .maiuscolo = true,
         .ricerca = Metodo(&clsRicerca::F4Zone), .voceMenu = "mnuZoneSottozone", .suggerimento = suggerimento("txtCodiceZona"),
         .riempiti = {{"txtDescrizioneZona", "Descrizione"}},
         .vuoti = {"txtDescrizioneZona", "txtCodiceSottozona", "txtDescrizioneSottozona"}, .messaggio = "CODICE ZONA non in archivio!",
         .titolo = "%1 - Codice zona", .errore = erroreCritico(), .risposta = zona},
        {.controllo = "txtCodiceSottozona", .tabella = "Zone Sottozone",
         .chiave = [this](const QString &c) { return QVector<vb::Variant>{testo(QStringLiteral("txtCodiceZona"))->text().trimmed(), c}; },
         .maiuscolo = true, .ricerca = Metodo(&clsRicerca::F4Zone), .voceMenu = "mnuZoneSottozone",
         .suggerimento = suggerimento("txtCodiceSottozona"), .riempiti = {{"txtDescrizioneSottozona", "Descrizione"}},
         .messaggio = "CODICE SOTTOZONA CLIENTE non in archivio!", .titolo = "%1 - Sottozona", .svuotaSeMancante = {"txtCodiceSottozona"},
         .errore = erroreCritico(), .risposta = zona},
        {.controllo = "txtCodAspettoBeni", .etichetta = "lblAspettoBeni", .tabella = "Spedizioni", .chiave = spedizione("A"), .cifre = 2,
         .nonCifreRicerca = true, .ricerca = Metodo(&clsRicerca::F4Spedizioni, QStringLiteral("A")), .voceMenu = "mnuDatiDDT",
         .suggerimento = suggerimento("txtCodAspettoBeni"), .riempiti = {{"txtDesAspettoBeni", "Descrizione"}},
         .messaggio = "CODICE non in archivio!", .titolo = "%1 - Codice", .errore = spedizioni},
        {.controllo = "txtCodPorto", .etichetta = "lblPorto", .tabella = "Spedizioni", .chiave = spedizione("P"), .cifre = 2,
         .nonCifreRicerca = true, .ricerca = Metodo(&clsRicerca::F4Spedizioni, QStringLiteral("P")), .voceMenu = "mnuDatiDDT",
         .suggerimento = suggerimento("txtCodPorto"), .riempiti = {{"txtDesPorto", "Descrizione"}}, .messaggio = "CODICE non in archivio!",
         .titolo = "%1 - Codice", .errore = spedizioni},
        {.controllo = "txtCodMezzo", .etichetta = "lblMezzoTrasporto", .tabella = "Spedizioni", .chiave = spedizione("M"), .cifre = 2,
         .zeroVuoto = true, .zeriAncheZero = true, .nonCifreRicerca = true,
         .ricerca = Metodo(&clsRicerca::F4Spedizioni, QStringLiteral("M")), .voceMenu = "mnuDatiDDT",
         .suggerimento = suggerimento("txtCodMezzo"),
         .riempiti = {{"txtDesMezzo", "Descrizione"}, {"txtFlagMezzo", "Mezzo di trasporto"}}, .messaggio = "CODICE non in archivio!",
         .titolo = "%1 - Codice", .errore = spedizioni},
        {.controllo = "txtCodVettore", .etichetta = "lblCodiceCliente", .tabella = "Anagrafica Fornitori", .cifre = 6,
         .nonCifreRicerca = true, .ricerca = RicercaCliFor(QStringLiteral("F")), .voceMenu = "mnuFornitori",
         .suggerimento = suggerimento("txtCodVettore"), .riempiti = {{"txtRagVettore", "Ragione Sociale"}},
         .messaggio = "Codice vettore(fornitore) non in archivio!", .titolo = "SCHEDA CLIENTE - Codice cliente/fornitore",
         .erroreProprio =
             [](const dao::DaoError &e) {
                 // No current record says nothing; the others name the table.
                 if (e.Number() == 3021)
                     return;
                 // 94 is Visual Basic's "Invalid use of Null", a matter of the value read rather
                 // than of access to the table, so it has its own text and ends here before the
                 // general message.
                 if (e.Number() == 94) {
                     forms::MsgBox(QStringLiteral("Errore uso invalido di NULL") + CR + QStringLiteral("Codice errore = ")
                                       + QString::number(e.Number()),
                                   forms::vbOKOnly, QString());
                     return;
                 }
                 Avviso(QStringLiteral("Errore nell'accesso alla tabella Fornitori") + CR + QStringLiteral("Codice errore = ")
                            + QString::number(e.Number()),
                        forms::vbOKOnly, QString());
             }},
    };
    // The two ledger accounts differ just in their index, so their entries are built in a loop: n
    // is "(0)" for the account the counterparty belongs to and "(1)" for revenue or cost. Both are
    // looked up in "Contropartite".
    for (int i = 0; i < 2; ++i) {
        const QString n = QStringLiteral("(%1)").arg(i);
        collegati.append({.controllo = "txtSottoconto" + n, .etichetta = "lblSottoconto" + n, .tabella = "Contropartite",
                          .ricerca = Metodo(&clsRicerca::F4Contropartite), .voceMenu = "mnuContropartite",
                          .suggerimento = suggerimento(i == 0 ? "txtSottoconto(0)" : "txtSottoconto(1)"),
                          .riempiti = {{"txtDesSottoconto" + n, "Descrizione sottoconto"}},
                          .messaggio = "Codice contropartita non in archivio.", .trattieni = true, .errore = diErroreStato});
    }
    // Comes before the handlers below on purpose. Those that extend an event copy the handler
    // already present and pass on to it, so handlers installed after them would replace the
    // extension instead of being extended.
    impostaAnagrafica(collegati, kOrdineTab, {"txtProvincia", "txtProvinciaNascita", "txtCodiceSelezione"},
                      {"txtCap", "txtCodiceBanca", "txtCodiceAgenzia", "txt1MeseEs", "txt2MeseEs", "txtGiornoAl"},
                      {"txtSconto", "txtSconto2"});

    // The key: F5 opens another registry of the same kind.
    forms::Eventi &chiave = forms::eventi(CampoChiave(0));
    // The existing handler is copied into prima before the new one takes its place, so other keys
    // behave as before. F5 returns early and does not reach the old handler. The kind is asked at
    // the moment of the key press, because it can still change after the constructor has run.
    chiave.KeyDown = [this, prima = chiave.KeyDown](int &k, int shift) {
        if (k == forms::vbKeyF5) {
            mfc::EseguiVoceMenu(fornitori() ? QStringLiteral("mnuFornitori") : QStringLiteral("mnuClienti"));
            return;
        }
        if (prima)
            prima(k, shift);
    };
    // The revenue or cost account's hint follows the kind.
    forms::Eventi &conto = forms::eventi(Controllo(QStringLiteral("txtSottoconto(1)")));
    // The earlier handler runs first, so the text written here is the one that stays on the status
    // bar. The field table's own hint for this box speaks of revenue, which would be wrong for a
    // supplier.
    conto.GotFocus = [this, prima = conto.GotFocus] {
        if (prima)
            prima();
        MessaggioStato(fornitori() ? QStringLiteral("Contropartita di costo. (F4=Lista)") : QStringLiteral("Contropartita ricavo. (F4=Lista)"));
    };
    // Brackets: a digit, "N" (a lower-case n becomes "N") or Backspace.
    for (const char *nome : {"txtScaglioneProvvigioni", "txtScaglioneSubagente"}) {
        // k is passed by reference, so the handler can change the character before the box
        // receives it. The change to upper case has to come first, or a lower-case n would fail
        // the test below and be refused.
        forms::eventi(Controllo(QString::fromLatin1(nome))).KeyPress = [](int &k) {
            if (k == 'n')
                k = 'N';
            if (k == 8 || k == 'N' || (k >= '0' && k <= '9'))
                return;
            // A refused key gives a beep, and setting k to 0 discards it, as in a Visual Basic
            // KeyPress event.
            forms::Beep();
            k = 0;
        };
    }
    forms::Eventi &agente = forms::eventi(Controllo(QStringLiteral("txtCodAgente")));
    // Opens the sub-agent's boxes as soon as the agent's box holds a character. A disabled box
    // cannot take the focus, so waiting for the agent's code to be checked could make Tab pass
    // over it. This handler never closes the group; that is left to regolaSubagente.
    agente.KeyUp = [this](int &, int) {
        if (!testo(QStringLiteral("txtCodAgente"))->text().isEmpty())
            abilita(kSubagente, true);
    };
    forms::eventi(Controllo(QStringLiteral("txt1MeseEs"))).LostFocus = [this] { txt1MeseEs_LostFocus(); };
    forms::eventi(Controllo(QStringLiteral("txt2MeseEs"))).LostFocus = [this] { txt2MeseEs_LostFocus(); };
    // Setting cancel refuses the value. The box is disabled while no first excluded month is
    // given, and then there is nothing to check.
    forms::eventi(Controllo(QStringLiteral("txtGiornoAl"))).Validate = [this](bool &cancel) {
        QLineEdit *g = testo(QStringLiteral("txtGiornoAl"));
        if (!g->isEnabled())
            return;
        mfc::LostFocus_Campo(*g);
        const double giorno = mfc::ConvertiNumero(g->text());
        // 0 is accepted as well as 1 to 31, so the day can be left unset; 31 passes and 32 is
        // refused.
        if (giorno < 0 || giorno > 31) {
            Avviso(QStringLiteral("Valore errato!"), forms::vbExclamation);
            cancel = true;
        }
    };
    // Keeps pointers to the eight amounts and their marks, so that leggiRecord and RefreshSaldi
    // can reach them by index without searching by name at each load. The controls must not be
    // recreated afterwards.
    for (int i = 0; i < 8; ++i) {
        importi_[size_t(i)] = testo(nomeImporto(i));
        segni_[size_t(i)] = testo(nomeDA(i));
    }
    // The texts a load leaves aside: the descriptions the codes' checks look
    // up, shown once as looked up, and the excluded months, shown in two
    // digits at once.
    const QStringList riempiti = collegati_.Riempiti(kCodiciCaricati);
    // Two conditions are needed: the control has a column, and a code checked at load fills it.
    // txtDescrizioneBanca meets both and is set aside; txtAbi is filled by the bank but has no
    // column, so a load has nothing to hold back; txtDescrizioneZona has a column, but the zone is
    // not in kCodiciCaricati, so it is shown as the record stores it.
    for (const Campo &c : campi_.Campi())
        if (!c.campo.isEmpty() && riempiti.contains(c.controllo))
            rinviabili_.insert(c.controllo, QString());
    // The months join the map although no lookup fills them, because the stored number must be
    // rewritten before it is shown.
    for (const QString &m : kMesiEsclusi)
        rinviabili_.insert(m, QString());
}

// Reduces a text to one of two kinds by its first letter: "Fornitori" gives "F"; an empty text, a
// small "f" or anything else gives "C". The rest of the code can thus rely on tipo_ being "F" or
// "C" once this has run. It changes no caption or table by itself; Form_Load does that, so it has
// to be called before the window loads.
void frmAnagraficaClienti::setTipoForm(const QString &tipo)
{
    tipo_ = tipo.left(1) == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("C");
}

void frmAnagraficaClienti::Form_Load()
{
    // Whoever opens the window may pass the kind as a dynamic property. If the property was not
    // set the variant is invalid, and the kind given earlier stays.
    const QVariant p = property("TipoForm");
    if (p.isValid())
        setTipoForm(p.toString());
    // Suppliers need their own table, captions and labels. Customers need no branch, because the
    // constructor has already put theirs in place; for the same reason a window loaded as a
    // supplier is not turned back here.
    if (fornitori()) {
        setCaption(QStringLiteral("Anagrafica Fornitori"));
        impostaTabella(QStringLiteral("Anagrafica Fornitori"));
        lblCod->setText(QStringLiteral("Cod. Fornit."));
        findChild<QLabel *>(QStringLiteral("lblSconto"))->setText(QStringLiteral("Sconto "));
        findChild<QLabel *>(QStringLiteral("lblSottoconto(1)"))->setText(QStringLiteral("C/costi"));
    }
    // Runs after the branch above, so that the base class starts with the right table and caption.
    FinestraAnagrafica::Form_Load();
    // Needs the kind to be settled, since customers and suppliers take their proposed account from
    // different columns.
    Carica_parametri_predefiniti();
}

void frmAnagraficaClienti::Form_Activate()
{
    // The base class goes first and the name is written after it, because the constructor
    // registers the program under the customer name for both kinds. The main window may be
    // missing, and then nothing is written.
    FinestraAnagrafica::Form_Activate();
    if (forms::FinestraPrincipale *m = forms::finestraPrincipale())
        m->ScriviProgrammaAttivo(fornitori() ? QStringLiteral(" Anagrafica Fornitori") : QStringLiteral(" Anagrafica Clienti"));
}

// Reads the defaults that nuovoRecord puts into a new record: bracket, account and two ticks. They
// are kept in members, so a change to the company's parameters shows up here after this method has
// been called again.
void frmAnagraficaClienti::Carica_parametri_predefiniti()
{
    // Cleared before reading, so that a missing row or a failed read does not leave values from an
    // earlier call.
    scaglioneProposto_.clear();
    sottocontoProposto_.clear();
    prezziDDT_ = scorporoIva_ = false;
    try {
        RecordLetto r(QStringLiteral("Tabella Azienda"));
        if (r.trovato()) {
            const QString s = r.valore(QStringLiteral("Scaglione provvigioni prop"), QString()).toString();
            // Just the first character is kept, as the bracket boxes hold one. An empty parameter
            // becomes a single blank; without a company row the proposal stays entirely empty.
            scaglioneProposto_ = s.isEmpty() ? QStringLiteral(" ") : s.left(1);
            prezziDDT_ = r.valore(QStringLiteral("Stampa prezzi in DDT"), 0).toInt() != 0;
            scorporoIva_ = r.valore(QStringLiteral("Scorporo iva"), 0).toInt() != 0;
            sottocontoProposto_ =
                r.valore(fornitori() ? QStringLiteral("SottocontoFornitori") : QStringLiteral("SottocontoClienti"), QString()).toString();
        }
    } catch (const dao::DaoError &e) {
        // The failure is shown and not passed on, so the window still opens. Defaults read before
        // the error keep their values and the others stay cleared.
        ErroreNonGestito(QStringLiteral("Errore non gestito. Codice: "), e.Number(), forms::vbExclamation, Caption());
    }
    // Reached on success and after a reported database error alike. The record opened above is
    // already destroyed here, since it belongs to the try block.
    modRete::RilasciaBlocchiDB();
}

// ---------------------------------------------------------------- blank, new, load

void frmAnagraficaClienti::statoVuoto()
{
    // The state shared by a cleared window and a new record. It has to run before a new record's
    // own defaults, because it ticks the printing of prices on delivery notes, which nuovoRecord
    // then sets to the company's choice.
    optM->setChecked(true);
    for (const char *nome : {"chkFattRiepilogativa", "chkPrezziDDT"})
        qobject_cast<QCheckBox *>(controllo(QString::fromLatin1(nome)))->setChecked(true);
    // Both rules are called by hand because Qt sends no toggled signal when a tick keeps its
    // value, and the controls that depend on it could otherwise keep the state of the previous
    // record.
    chkPersonaFisica_Click();
    chkGesUltimiPrezzi_Click();
    // The previous record's price list may have locked the currency; a blank record has no list,
    // so the box opens again.
    testo(QStringLiteral("txtCodiceValuta"))->setEnabled(true);
}

void frmAnagraficaClienti::dopoAzzeramento()
{
    statoVuoto();
    // Nation, group and accounts checked on their empty codes: descriptions empty.
    for (const char *nome : {"txtCodiceNazione", "txtCodGruppoCliFor", "txtSottoconto(0)", "txtSottoconto(1)"})
        collegati_.Verifica(QString::fromLatin1(nome));
}

void frmAnagraficaClienti::nuovoRecord()
{
    // The blank state comes first and the company's defaults are laid over it.
    statoVuoto();
    // Agent and sub-agent start with the same proposed bracket. The sub-agent's box can be filled
    // while it is disabled, so the proposal is there when an agent is entered.
    testo(QStringLiteral("txtScaglioneProvvigioni"))->setText(scaglioneProposto_);
    testo(QStringLiteral("txtScaglioneSubagente"))->setText(scaglioneProposto_);
    qobject_cast<QCheckBox *>(controllo(QStringLiteral("chkPrezziDDT")))->setChecked(prezziDDT_);
    qobject_cast<QCheckBox *>(controllo(QStringLiteral("chkScorporoIva")))->setChecked(scorporoIva_);
    // Just the code is written here; its description is looked up later by dopoCaricamento, in the
    // branch for records that were not read.
    testo(QStringLiteral("txtSottoconto(0)"))->setText(sottocontoProposto_);
    testo(QStringLiteral("txtSaldo"))->clear();
    // Tells dopoCaricamento that no record was read, so it must not ask for maturities, balances
    // or texts set aside.
    trovato_ = false;
}

void frmAnagraficaClienti::leggiCampi(dao::Recordset &rs)
{
    // A fresh copy of the list of names with empty texts. Copying it at each load keeps the texts
    // of one record from appearing in the next; rinviabili_ itself stays unchanged after the
    // constructor.
    rinviati_ = rinviabili_;
    // Columns whose controls are named in the map have their text left there instead of being
    // shown.
    campi_.Leggi(rs, false, &rinviati_);
    // take removes the month from the map as it returns it, so just the descriptions are left for
    // dopoCaricamento. A stored "3" is shown as "03" and a stored 0 as an empty box. The box is
    // touched only if its text differs.
    for (const QString &m : kMesiEsclusi)
        ScriviSeDiverso(*testo(m), testoMese(rinviati_.take(m)));
}

void frmAnagraficaClienti::leggiRecord(dao::Recordset &rs)
{
    // Sex is shown by two option buttons that have no column in the field table, so it is read
    // separately, as scriviRecord writes it separately.
    leggiSesso(rs);
    // The order must match boxes 0 to 5: initial, debit and credit of the period, then of the
    // progressive. RefreshSaldi adds and subtracts by these positions, so swapping two names would
    // give wrong totals without any error.
    static const char *saldi[] = {"SaldoInizPeriodo", "SaldoDarePeriodo", "SaldoAverePeriodo",
                                  "SaldoInizProgress", "SaldoDareProgress", "SaldoAvereProgress"};
    for (int i = 0; i < 6; ++i) {
        const vb::Variant v = rs(QString::fromLatin1(saldi[i])).Value();
        // A Null amount is shown as an empty box rather than as a formatted zero.
        MostraCifre(*importi_[size_t(i)], v.isNull() ? QString() : FormattaImportoValuta(v));
    }
    // From here on dopoCaricamento treats the window as showing a stored record.
    trovato_ = true;
}

void frmAnagraficaClienti::scriviRecord(dao::Recordset &rs)
{
    // Writes what the field table leaves out: the sex, and on the next line the balance, whose row
    // has no column. The six balances shown by leggiRecord are not written back.
    scriviSesso(rs);
    // The number comes from the text on screen, that is from the maturities as they stood when the
    // record was loaded. For a new record nuovoRecord has emptied the box.
    rs(QStringLiteral("Saldo")) = mfc::ConvertiNumero(testo(QStringLiteral("txtSaldo"))->text());
}

void frmAnagraficaClienti::dopoCaricamento()
{
    // A stored record needs its maturities, totals and descriptions; a new one needs just the
    // lookups for the defaults it was given.
    if (trovato_) {
        // The balance is worked out anew from code and kind at each load. The value stored in the
        // record is not what the user sees.
        MostraCifre(*testo(QStringLiteral("txtSaldo")),
                    FormattaImportoValuta(SaldoScadenze(CampoChiave(0)->text(), tipo_).toDouble()));
        // Must follow leggiRecord, because it adds up the amounts as they stand in the boxes.
        RefreshSaldi();
        // Hands over the texts set aside by leggiCampi and leaves rinviati_ empty in the same
        // step, so they cannot be used twice.
        collegati_.Rinvia(std::exchange(rinviati_, {}));
        // The order in the list counts. The bank comes before the agency, whose key needs the
        // bank's code; the currency comes before the price list, whose own step may replace it;
        // the agent comes before the sub-agent.
        for (const QString &codice : kCodiciCaricati)
            collegati_.Verifica(codice);
        // Comes after all the checks, when it is settled which descriptions were found in their
        // tables, and shows the remaining texts once.
        collegati_.MostraRinviati();
    } else {
        // The proposed account needs its description. The agent is checked although a new record
        // has none, because its follow-up step sets the sub-agent's boxes to match.
        collegati_.Verifica(QStringLiteral("txtSottoconto(0)"));
        collegati_.Verifica(QStringLiteral("txtCodAgente"));
    }
    // The load may have changed ticks and months, so the rules that open, close or clear dependent
    // controls are applied once more to the final values.
    chkPersonaFisica_Click();
    chkGesUltimiPrezzi_Click();
    mesiEsclusi();
    // Must stay last: the steps above write to the boxes, and a record that has just been shown
    // must not count as changed by the user.
    modificato_ = false;
}

// ---------------------------------------------------------------- field rules

void frmAnagraficaClienti::regolaSubagente(bool abilitato)
{
    // Called after the agent's code has been handled, with false when there is no record object,
    // as for an empty code. The agent's entry lists the sub-agent's code among the boxes to empty,
    // and checking it here brings its description into line. A code that was looked up but not
    // found still passes true, so the group stays open while the user corrects it.
    if (!abilitato)
        collegati_.Verifica(QStringLiteral("txtCodSubagente"));
    abilita(kSubagente, abilitato);
}

void frmAnagraficaClienti::chkGesUltimiPrezzi_Click()
{
    auto *gestione = qobject_cast<QCheckBox *>(controllo(QStringLiteral("chkGesUltimiPrezzi")));
    auto *proposta = qobject_cast<QCheckBox *>(controllo(QStringLiteral("chkProUltimiPrezzi")));
    // The proposal depends on the management of last prices. It is unticked before it is disabled,
    // because a disabled box keeps its tick and would otherwise be saved as chosen.
    if (!gestione->isChecked())
        proposta->setChecked(false);
    proposta->setEnabled(gestione->isChecked());
}

// Applies the rules of the excluded months to a record just loaded. Unlike the two handlers below
// it moves no focus and shows no message, since the user has typed nothing.
void frmAnagraficaClienti::mesiEsclusi()
{
    QLineEdit *m1 = testo(QStringLiteral("txt1MeseEs")), *m2 = testo(QStringLiteral("txt2MeseEs"));
    QLineEdit *d1 = testo(QStringLiteral("txtDes1MeseEs")), *d2 = testo(QStringLiteral("txtDes2MeseEs"));
    const QStringList secondi = {QStringLiteral("txt2MeseEs"), QStringLiteral("txtGiornoAl"), QStringLiteral("lbl2MeseEs"),
                                 QStringLiteral("lblGiornoAl")};
    const int primo = int(mfc::ConvertiNumero(m1->text()));
    // Without a first month the second month and the day have no meaning: all five boxes are
    // emptied and the dependent ones closed.
    if (primo == 0) {
        for (QLineEdit *e : {m1, m2, d1, d2, testo(QStringLiteral("txtGiornoAl"))})
            e->clear();
        abilita(secondi, false);
        return;
    }
    abilita(secondi, true);
    // Writes the month and its name from the same checked text: "8" gives "08" and "Agosto", while
    // 0 or 15 empties both boxes. Texts that are already right are not written again.
    const auto mostra = [](QLineEdit *m, QLineEdit *d) {
        const QString mese = testoMese(m->text());
        ScriviSeDiverso(*m, mese);
        ScriviSeDiverso(*d, mese.isEmpty() ? QString() : nomeMese(mese.toInt()));
    };
    mostra(m1, d1);
    mostra(m2, d2);
}

// Checks the first month when its box is left and decides whether the second month and the day can
// be used. A month outside 1 to 12 is erased without a message.
void frmAnagraficaClienti::txt1MeseEs_LostFocus()
{
    QLineEdit *m1 = testo(QStringLiteral("txt1MeseEs"));
    mfc::LostFocus_Campo(*m1);
    const int mese = int(mfc::ConvertiNumero(m1->text()));
    // An empty box is no mistake and goes straight to the second test. Otherwise "4" becomes "04"
    // with "Aprile" beside it, and "13" is erased together with its name.
    if (!m1->text().isEmpty()) {
        if (mese < 1 || mese > 12) {
            m1->clear();
            testo(QStringLiteral("txtDes1MeseEs"))->clear();
        } else {
            m1->setText(QStringLiteral("%1").arg(mese, 2, 10, QLatin1Char('0')));
            testo(QStringLiteral("txtDes1MeseEs"))->setText(nomeMese(mese));
        }
    }
    const QStringList secondi = {QStringLiteral("txt2MeseEs"), QStringLiteral("txtGiornoAl"), QStringLiteral("lbl2MeseEs"),
                                 QStringLiteral("lblGiornoAl")};
    // The text is read again because the block above may have erased it, so a box left empty and a
    // refused month end the same way: everything that depends on the first month is emptied and
    // closed.
    if (m1->text().isEmpty()) {
        for (const char *n : {"txtDes1MeseEs", "txt2MeseEs", "txtDes2MeseEs", "txtGiornoAl"})
            testo(QString::fromLatin1(n))->clear();
        abilita(secondi, false);
        return;
    }
    abilita(secondi, true);
    // The second month may have been disabled until the line above, and Tab cannot stop on a
    // disabled box. The focus is therefore moved there by hand, after enabling it.
    testo(QStringLiteral("txt2MeseEs"))->setFocus(Qt::OtherFocusReason);
}

void frmAnagraficaClienti::txt2MeseEs_LostFocus()
{
    QLineEdit *m2 = testo(QStringLiteral("txt2MeseEs"));
    QLineEdit *d2 = testo(QStringLiteral("txtDes2MeseEs"));
    // The box is closed when there is no first month, and its text was emptied then, so there is
    // nothing to check.
    if (!m2->isEnabled())
        return;
    mfc::LostFocus_Campo(*m2);
    const int mese = int(mfc::ConvertiNumero(m2->text()));
    if (!m2->text().isEmpty()) {
        // As with the first month, a number outside 1 to 12 is erased silently, while repeating
        // the first month is reported before it is erased. The months are compared as numbers, so
        // "8" is recognised as equal to "08".
        if (mese < 1 || mese > 12) {
            m2->clear();
            d2->clear();
        } else if (mese == int(mfc::ConvertiNumero(testo(QStringLiteral("txt1MeseEs"))->text()))) {
            Avviso(QStringLiteral("Campo errato"), forms::vbExclamation);
            m2->clear();
            d2->clear();
        } else {
            m2->setText(QStringLiteral("%1").arg(mese, 2, 10, QLatin1Char('0')));
            d2->setText(nomeMese(mese));
        }
    }
    // Leaving the second month empty closes its box and label but not the day, which depends on
    // the first month alone. Going through the first month again, or loading a record that has
    // one, opens it.
    if (m2->text().isEmpty())
        abilita({QStringLiteral("txt2MeseEs"), QStringLiteral("lbl2MeseEs")}, false);
}

// ---------------------------------------------------------------- checks

bool frmAnagraficaClienti::verificheProprie()
{
    // The checks run one after another and the first that fails ends the method, so the user deals
    // with one message at a time. A sub-agent without a bracket is refused outright; for the IBAN
    // and the VAT rule the answer of correggere decides, and true lets the record through as it
    // is.
    QLineEdit *scaglione = testo(QStringLiteral("txtScaglioneSubagente"));
    if (!testo(QStringLiteral("txtCodSubagente"))->text().isEmpty() && scaglione->text().isEmpty()) {
        Avviso(QStringLiteral("Lo scaglione del subagente è un campo obbligatorio."), forms::vbExclamation, Caption());
        // The box may be disabled, and a disabled box cannot take the focus, so it is enabled
        // before the cursor is sent there.
        AbilitaPerTipo(*scaglione);
        scaglione->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!verificaDatiFiscali())
        return false;
    // A typed IBAN is checked too: an empty one passes.
    QLineEdit *iban = testo(QStringLiteral("txtIban"));
    const QString bban = testo(QStringLiteral("txtBban"))->text();
    // The two parts are joined for the test, so filling in just one of them is enough to start the
    // check. correggere is asked only when the check fails, and its true means the user may go on
    // with the code as typed.
    if (!(iban->text() + bban).trimmed().isEmpty() && !VerificaIBAN(iban->text(), bban)
        && !correggere(QStringLiteral("Codice IBAN errato."), iban))
        return false;
    // The last rule compares the price list with the VAT setting; with no list there is nothing to
    // compare.
    const QString listino = testo(QStringLiteral("txtNumeroListino"))->text();
    if (listino.isEmpty())
        return true;
    auto *scorporo = qobject_cast<QCheckBox *>(controllo(QStringLiteral("chkScorporoIva")));
    const bool ivaInclusa = ListinoIvaInclusa(listino);
    // Two combinations agree: a list with VAT included and the tick set, or a list without VAT and
    // the tick clear. The other two need opposite advice, so ivaInclusa also chooses the message.
    if (ivaInclusa == scorporo->isChecked())
        return true;
    const QString messaggio = ivaInclusa ? QStringLiteral("Con i listini IVA inclusa si deve impostare lo scorporo IVA a fine fattura.")
                                         : QStringLiteral("Con i listini IVA esclusa non si deve impostare lo scorporo IVA a fine fattura.");
    return correggere(messaggio, scorporo);
}

// ---------------------------------------------------------------- bank coordinates

void frmAnagraficaClienti::cmdCalcolaBBAN_Click()
{
    // Each refusal has the same form, the reason and then the general sentence on a line of its
    // own, and is followed by a return that leaves both codes untouched.
    const auto rifiuta = [this](const QString &motivo) { Avviso(motivo + CR + kImpossibile, forms::vbInformation, Caption()); };
    const QString nazione = testo(QStringLiteral("txtCodiceNazione"))->text();
    // The nation's ISO code is needed for the IBAN. An empty nation is not looked up and falls
    // into the same refusal as a nation without an ISO code.
    const QString iso = nazione.isEmpty() ? QString() : CodiceISONazione(nazione);
    if (iso.isEmpty()) {
        rifiuta(QStringLiteral("Non è stata specificata alcuna nazione oppure una nazione senza codice ISO."));
        return;
    }
    // ABI and CAB come from read-only boxes filled by the bank and agency codes, so the way to
    // supply them is to choose a bank and an agency.
    const QString abi = testo(QStringLiteral("txtAbi"))->text(), cab = testo(QStringLiteral("txtCab"))->text();
    const QString conto = testo(QStringLiteral("txtNumeroCC"))->text();
    if (abi.isEmpty() || cab.isEmpty() || conto.isEmpty()) {
        rifiuta(QStringLiteral("Per poter effettuare il calcolo dei codici IBAN e BBAN deveno essere specificati il codice ABI, il codice CAB "
                               "(banca/agenzia) ed il numero di conto corrente."));
        return;
    }
    // A BBAN holds five digits of ABI and CAB and twelve letters and digits of the account.
    const auto caratteri = [](const QString &t, bool lettere) {
        // Counts just the characters that matter, so separators and blanks do not use up the
        // limit. With letters allowed, "CC 0012-345678" counts 12, two letters and ten digits, and
        // is accepted although the text is longer.
        int n = 0;
        for (QChar c : t)
            if (c.isDigit() || (lettere && c.isLetter()))
                ++n;
        return n;
    };
    // These tests set upper limits only: shorter codes go on to the calculation. Letters in ABI or
    // CAB are not counted here.
    if (caratteri(abi.trimmed(), false) > 5 || caratteri(cab.trimmed(), false) > 5) {
        rifiuta(QStringLiteral("Il codice ABI e il codice CAB non possono superare le 5 cifre."));
        return;
    }
    if (caratteri(conto, true) > 12) {
        rifiuta(QStringLiteral("Il numero di conto corrente non può superare i 12 caratteri tra lettere e cifre."));
        return;
    }
    QLineEdit *bban = testo(QStringLiteral("txtBban"));
    // Codes already present are overwritten only after a Yes. The second button is the default, so
    // pressing Enter at once means No and keeps them.
    if (!bban->text().isEmpty()
        && Avviso(QStringLiteral("Attenzione, verranno sovrascritti gli attuali codici IBAN e BBAN.") + CR
                      + QStringLiteral("Vuoi continuare con il calcolo dei nuovi codici?"),
                  forms::vbInformation | forms::vbYesNo | forms::vbDefaultButton2)
               != forms::vbYes)
        return;
    // The BBAN must be written first, because the next line calculates the IBAN part from the text
    // in this box.
    bban->setText(CalcolaBBAN(abi, cab, conto));
    testo(QStringLiteral("txtIban"))->setText(CalcolaIBAN(bban->text(), iso));
}

// ---------------------------------------------------------------- balances

void frmAnagraficaClienti::RefreshSaldi()
{
    // Works from the six amounts on screen, so the totals agree with the figures the user sees.
    // Each is rounded to four decimals, 1234.56789 becoming 1234.5679, to remove floating-point
    // residue before adding.
    double v[6];
    for (int i = 0; i < 6; ++i)
        v[i] = std::round(mfc::ConvertiNumero(importi_[size_t(i)]->text()) * 10000) / 10000;
    // The initial balance joins the two opening amounts; the current one adds debits and subtracts
    // credits for period and progressive. With 100, 50, 30 and 200, 10, 40 the initial balance is
    // 300 and the current one 100 + 50 - 30 + 200 + 10 - 40 = 290.
    const double iniziale = v[0] + v[3];
    const double attuale = v[0] + v[1] - v[2] + v[3] + v[4] - v[5];
    const auto mostra = [this](int i, double saldo) {
        // The amount is shown without its sign, and the mark beside it says which side it is on:
        // -25 appears as 25 with "A", 25 with "D", and zero has no mark. Reading the box alone
        // therefore loses the direction.
        MostraCifre(*importi_[size_t(i)], FormattaImportoValuta(std::abs(saldo)), 16);
        ScriviSeDiverso(*segni_[size_t(i)],
                        saldo > 0 ? QStringLiteral("D") : saldo < 0 ? QStringLiteral("A") : QString());
    };
    mostra(6, iniziale);
    mostra(7, attuale);
}

void frmAnagraficaClienti::preparaStampa(forms::Form &dialogo)
{
    // For suppliers the print dialogue opens with their option chosen. For customers the
    // dialogue's own initial choice is left alone, and a dialogue without this option is left
    // unchanged.
    if (auto *o = dialogo.findChild<QRadioButton *>(QStringLiteral("optFornitori")); o && fornitori())
        o->setChecked(true);
}

} // namespace registries
