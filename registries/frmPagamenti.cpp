/*
 * Edits payment terms on top of the generic registry window, adding five groups of option buttons
 * for the values stored as two-letter codes. Each group works over a hidden text box that is an
 * ordinary field of the record, so the base can load and save the choice like any other text. Two
 * rules tie the fields together: the fixed day is open only for the start "GF", and a term of one
 * instalment has only the normal first instalment. They are applied while editing and looked at
 * again on saving. The listing turns the codes back into words, two lines a term.
 */
#include "frmPagamenti.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "prompter.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

using FunzioniComuni::Campi;
using FunzioniComuni::Campo;
using FunzioniComuni::CampoFisso;
using FunzioniComuni::TipoCampo;
using namespace registries;
namespace mfc = ModFormattazioneCampi;

namespace registries {

// The table is built on the first call, so it can be used even while other files' statics are
// being set up, and the reference stays valid for the rest of the run. Each code has two texts,
// one for the option and one for the listing, which differ for "RB" and "RI".
const QVector<TipoPagamento> &TipiPagamento()
{
    static const QVector<TipoPagamento> tipi = {
        {"RD", "Rimessa diretta", "Rimessa diretta", "optRimessaDiretta"},
        {"CO", "Contanti", "Contanti", "optContanti"},
        {"RB", "Ric. bancaria", "Ricevuta bancaria", "optRicevutaBancaria"},
        {"TR", "Tratta", "Tratta", "optTratta"},
        {"AB", "Avviso bancario", "Avviso bancario", "optAvvisoBancario"},
        {"CE", "Cessioni", "Cessioni", "optCessioni"},
        {"BO", "Bonifico", "Bonifico", "optBonifico"},
        {"AC", "Assegno circolare", "Assegno circolare", "optAssegnoCircolare"},
        {"CT", "Contrassegno", "Contrassegno", "optContrassegno"},
        {"RI", "R.I.D.", "R.i.d.", "optRid"},
    };
    return tipi;
}

} // namespace registries

namespace {

// These two must stay equal to the codes in kInizio and kPrimaRata: they are compared with the
// group's choice and written to the record.
const QString kGiornoFisso = QStringLiteral("GF");
const QString kNormale = QStringLiteral("NO");

// Makes the collection charge a ValutaBox, the type the constructor looks it up by.
QWidget *valutaPagamenti(QWidget *g) { return new ValutaBox(g); }

// Fields made with SpecchioNascosto are the hidden boxes behind the option groups. Their defaults,
// RD, DF, NO, DF and AU, are the codes that dopoAzzeramento selects, so the two places must change
// together. The position of the fields matters too: the discount has to stay at index 10, where
// its focus handler takes the hint from.
constexpr CampoFisso kCampiPagamentiFissi[] = {
    {.controllo = "txtCodicePagamento", .campo = "Codice Pagamento", .lunghezza = 3, .etichetta = "Codice",
     .suggerimento = " Digitare il Codice di Pagamento da inserire o da visualizzare.   (F4 = Lista) (F5 = Esegue programma)",
     .chiave = true},
    {.controllo = "txtDescrizionePagamento", .campo = "Descrizione Pagamento", .lunghezza = 40, .etichetta = "Descrizione",
     .suggerimento = " Digitare la Descrizione del Pagamento", .obbligatorio = "La DESCRIZIONE PAGAMENTO e' un campo obbligatorio!"},
    {.controllo = "txtFlagPagamento", .campo = "Tipo Pagamento", .tipo = TipoCampo::TestoRifilato,
     .obbligatorio = "Il TIPO DI PAGAMENTO e' un campo obbligatorio!", .predefinito = "RD", .crea = SpecchioNascosto},
    {.controllo = "txtNumeroRate", .campo = "Numero Rate", .tipo = TipoCampo::Numero, .lunghezza = 4, .etichetta = "Numero rate",
     .suggerimento = "Indicare il Numero di Rate del pagamento", .cornice = "Frame2"},
    {.controllo = "txtNumeroGgInizioScadenza", .campo = "Numero Giorni Inizio Scadenza", .tipo = TipoCampo::Numero, .lunghezza = 3,
     .etichetta = "Giorni inizio scad.", .suggerimento = "Indicare i Giorni Valuta", .cornice = "Frame2"},
    {.controllo = "txtPeriodicità", .campo = "Periodicità", .tipo = TipoCampo::Numero, .lunghezza = 3, .etichetta = "Periodicità",
     .suggerimento = "Indicare i giorni che intercorrono tra una rata e l'altra", .cornice = "Frame2"},
    {.controllo = "txtFlagInizioScadenza", .campo = "Flag Inizio Scadenza", .tipo = TipoCampo::TestoRifilato, .predefinito = "DF",
     .crea = SpecchioNascosto},
    {.controllo = "txtGiornoFisso", .campo = "Giorno Fisso", .tipo = TipoCampo::Numero, .lunghezza = 2, .etichetta = "Giorno fisso",
     .suggerimento = "Indicare il giorno del mese in cui l'effetto scadrà", .cornice = "Frame2"},
    {.controllo = "txtPrimaRata", .campo = "Flag prima rata", .tipo = TipoCampo::TestoRifilato, .predefinito = "NO",
     .crea = SpecchioNascosto},
    {.controllo = "txtSpeseDiIncasso", .campo = "Spese incasso", .tipo = TipoCampo::Numero, .etichetta = "Spese incasso",
     .suggerimento = " Digitare le spese d'incasso sostenute (somma delle spese di tutte le rate)", .cornice = "Frame2",
     .crea = valutaPagamenti},
    {.controllo = "txtScontoPagamento", .campo = "Sconto pagamento", .tipo = TipoCampo::Numero, .lunghezza = 6,
     .etichetta = "Sconto pagamento", .suggerimento = "Digitare lo sconto pagamento", .cornice = "Frame2"},
    {.controllo = "chkDisattivaStampa", .campo = "Disattiva stampa scadenze", .tipo = TipoCampo::Flag01,
     .etichetta = "Disattiva stampa scadenze", .suggerimento = "Disattiva la stampa delle scadenze nei documenti di vendita",
     .cornice = "Frame2"},
    {.controllo = "txtFlagCalcoloProvv", .campo = "Flag calcolo provvigioni", .tipo = TipoCampo::TestoRifilato, .predefinito = "DF",
     .crea = SpecchioNascosto},
    {.controllo = "txtFlagMaturazioneProvv", .campo = "Flag maturazione provvigioni", .tipo = TipoCampo::TestoRifilato,
     .predefinito = "AU", .crea = SpecchioNascosto},
};
const QVector<Campo> kCampiPagamenti = Campi(kCampiPagamentiFissi);

// Each entry is control name, caption and stored code. The code is what existing records contain,
// so a caption may be reworded freely but a changed code would no longer match them.
const QVector<Opzione> kInizio = {{"optDataFattura", "Data fattura", "DF"},
                                  {"optFineMese", "Fine mese", "FM"},
                                  {"optDataDiversa", "Data diversa", "DD"},
                                  {"optGiornoFisso", "Giorno fisso", "GF"}};
const QVector<Opzione> kPrimaRata = {{"optNormale", "Normale", "NO"},       {"optConIva", "Con Iva", "CI"},
                                     {"optSoloIva", "Solo Iva", "IV"},      {"optConSpese", "Con Spese", "SP"},
                                     {"optSpeseIva", "Con Spese + Iva", "SI"}, {"optSoloIvaSpese", "Solo Iva + Spese", "SS"}};
// "DF" is used here as well as in kInizio, with another caption, so a code can be read only with
// the table of its own field.
const QVector<Opzione> kCalcolo = {{"optAllaDataFattura", "Alla data fattura", "DF"}, {"optAllaScadenza", "Alla scadenza", "DS"}};
const QVector<Opzione> kMaturazione = {{"optAutomatica", "Automatica", "AU"}, {"optManuale", "Manuale", "MA"}};

// The text of a code in a listing's slot: the table's text, else the value
// as stored (right-aligned where `destra`).
QString testoCodice(const QVector<Opzione> &opzioni, const QString &codice)
{
    // The match is exact, and a code not in the table gives an empty string; the callers test for
    // that and print the stored code instead.
    for (const Opzione &o : opzioni)
        if (o.codice == codice)
            return o.caption;
    return {};
}

} // namespace

frmPagamenti::frmPagamenti()
    : FinestraRegistro({.nome = "frmPagamenti", .caption = "Pagamenti", .programma = " Pagamenti", .tabella = "Pagamenti",
                        .campi = kCampiPagamenti, .ricerca = mfc::Metodo(&clsRicerca::F4Pagamenti), .voceMenuChiave = "mnuPagamenti",
                        .maschera = "000", .sfondo = true})
{
    // Only for names within Latin-1 read byte by byte, which plain ASCII names are.
    const auto testo = [this](const char *nome) { return findChild<QLineEdit *>(QLatin1String(nome)); };
    txtCodicePagamento = testo("txtCodicePagamento");
    txtDescrizionePagamento = testo("txtDescrizionePagamento");
    txtNumeroRate = testo("txtNumeroRate");
    txtNumeroGgInizioScadenza = testo("txtNumeroGgInizioScadenza");
    // Looked up with a Unicode literal, not through `testo`: the accented letter takes two bytes
    // in UTF-8, and QLatin1String would read them as two characters and find nothing.
    txtPeriodicita = findChild<QLineEdit *>(QStringLiteral("txtPeriodicità"));
    txtGiornoFisso = testo("txtGiornoFisso");
    txtScontoPagamento = testo("txtScontoPagamento");
    txtFlagPagamento = testo("txtFlagPagamento");
    txtFlagInizioScadenza = testo("txtFlagInizioScadenza");
    txtPrimaRata = testo("txtPrimaRata");
    txtFlagCalcoloProvv = testo("txtFlagCalcoloProvv");
    txtFlagMaturazioneProvv = testo("txtFlagMaturazioneProvv");
    txtSpeseDiIncasso = findChild<ValutaBox *>(QStringLiteral("txtSpeseDiIncasso"));
    chkDisattivaStampa = findChild<QCheckBox *>(QStringLiteral("chkDisattivaStampa"));

    // The option groups, each over its hidden box; every click marks the record.
    const auto click = [this] { modificato_ = true; };
    // The types come from the shared table, so a type added there gets its button here and its
    // text in the listing.
    QVector<Opzione> tipi;
    for (const TipoPagamento &t : TipiPagamento())
        tipi << Opzione{QLatin1String(t.nome), QLatin1String(t.opzione), QLatin1String(t.codice)};
    // The group is handed the hidden box it works over, so the look-ups above must come first.
    // `click` marks the record as changed; the null is the place of the extra action that only the
    // start group needs.
    optTipoPagamento = std::make_unique<GruppoOpzioni>(sfondo(), QStringLiteral("fraTipoPagamento"), QStringLiteral("Tipo di pagamento"),
                                                       tipi, txtFlagPagamento, nullptr, click);
    optInizioScadenza = std::make_unique<GruppoOpzioni>(
        sfondo(), QStringLiteral("fraInizioScadenza"), QStringLiteral("Data inizio scadenza"), kInizio, txtFlagInizioScadenza,
        [this](const QString &codice) {
            // The day is kept when another start is chosen, only locked.
            if (codice == kGiornoFisso)
                FunzioniComuni::AbilitaControllo(*txtGiornoFisso);
            else
                FunzioniComuni::DisabilitaControllo(*txtGiornoFisso);
        },
        click);
    optPrimaRata = std::make_unique<GruppoOpzioni>(sfondo(), QStringLiteral("fraPrimaRata"), QStringLiteral("Tipo di prima rata"),
                                                   kPrimaRata, txtPrimaRata, nullptr, click);
    optCalcoloProvv = std::make_unique<GruppoOpzioni>(sfondo(), QStringLiteral("fraCalcoloProvv"), QStringLiteral("Calcolate"), kCalcolo,
                                                      txtFlagCalcoloProvv, nullptr, click);
    optMaturazioneProvv = std::make_unique<GruppoOpzioni>(sfondo(), QStringLiteral("fraMaturazioneProvv"), QStringLiteral("Maturazione"),
                                                          kMaturazione, txtFlagMaturazioneProvv, nullptr, click);
    // The frames are added in the order of this list, which is therefore the order to change when
    // a group has to move.
    for (GruppoOpzioni *g : {optTipoPagamento.get(), optInizioScadenza.get(), optPrimaRata.get(), optCalcoloProvv.get(),
                             optMaturazioneProvv.get()})
        aggiungi(g->Cornice());

    // The digits-only filter replaces the KeyPress handler of these boxes; the discount is left
    // out because it has percentage handlers of its own below.
    for (QLineEdit *e : {txtCodicePagamento, txtNumeroRate, txtNumeroGgInizioScadenza, txtPeriodicita, txtGiornoFisso})
        forms::eventi(e).KeyPress = [e](int &k) { mfc::KeyPress_Numeri(*e, k); };
    // The gate also sets the first instalment's rule, each time.
    forms::eventi(txtDescrizionePagamento).GotFocus = [this] {
        // Runs before the tag is read, since the tag is tested for the state this call leaves
        // behind. With a tag other than "DATI" the instalments' rule is not applied.
        primoDato_GotFocus();
        if (Tag() == QLatin1String("DATI"))
            regolaRate();
    };
    forms::eventi(txtNumeroRate).LostFocus = [this] {
        // The usual treatment of a field being left comes first, so the rule reads the count in
        // its final form.
        mfc::LostFocus_Campo(*txtNumeroRate);
        regolaRate();
    };
    forms::eventi(txtPeriodicita).LostFocus = [this] {
        mfc::LostFocus_Campo(*txtPeriodicita);
        FunzioniComuni::MessaggioStato(QStringLiteral(" "));
    };
    forms::eventi(txtGiornoFisso).LostFocus = [this] { txtGiornoFisso_LostFocus(); };
    forms::Eventi &sconto = forms::eventi(txtScontoPagamento);
    sconto.GotFocus = [this] {
        // Index 10 is the discount in kCampiPagamentiFissi, counting from 0. A field inserted
        // before it would show the wrong hint.
        FunzioniComuni::MessaggioStato(kCampiPagamenti[10].suggerimento);
        mfc::GotFocus_Percentuale(*txtScontoPagamento);
    };
    sconto.KeyDown = [this](int &k, int) { mfc::KeyDown_Percentuale(*txtScontoPagamento, k); };
    sconto.KeyPress = [this](int &k) { mfc::KeyPress_Percentuale(*txtScontoPagamento, k); };
    sconto.LostFocus = [this] { txtScontoPagamento_LostFocus(); };

    // Has to be last, as it uses all five groups. The base constructor could not have done it:
    // during its run a virtual call does not reach this class.
    dopoAzzeramento();
}

// A null or unknown type gives an empty text, so its column stays blank in the listing, whereas
// the other codes fall back to the stored value. "RB" gives the bank receipt's listing text.
QString frmPagamenti::TipoPagToDesPag(const vb::Variant &tipo)
{
    const QString codice = tipo.isNull() ? QString() : tipo.toString();
    for (const TipoPagamento &t : TipiPagamento())
        if (codice == QLatin1String(t.codice))
            return QLatin1String(t.listato);
    return {};
}

void frmPagamenti::dopoAzzeramento()
{
    // Selecting by code goes through the group, which has the buttons as well as the hidden box in
    // its care; writing to the box alone would bypass the group.
    optTipoPagamento->Scegli(QStringLiteral("RD"));
    optInizioScadenza->Scegli(QStringLiteral("DF"));
    optPrimaRata->Scegli(kNormale);
    // A cleared window shows the frame as a new one does: the instalments'
    // rule is for the record the gate loads.
    optPrimaRata->Abilita(true);
    optCalcoloProvv->Scegli(QStringLiteral("DF"));
    optMaturazioneProvv->Scegli(QStringLiteral("AU"));
}

void frmPagamenti::dopoCaricamento()
{
    // The rule may change the first instalment's choice. Clearing the flag afterwards keeps that
    // from counting as an edit by the user.
    regolaRate();
    modificato_ = false;
}

void frmPagamenti::regolaRate()
{
    // Zero and negative counts are treated like one. With 1 the choice returns to "Normale" and
    // the group is locked; with 3 it is unlocked and the current choice is kept, so going from 1
    // to 3 starts from "Normale".
    const bool una = mfc::ConvertiNumero(txtNumeroRate->text()) <= 1;
    if (una)
        optPrimaRata->Scegli(kNormale);
    optPrimaRata->Abilita(!una);
}

// Repeats the test of regolaRate on the record being written, so that the stored code does not
// depend on the count box having lost the focus after its last change. With two or more
// instalments it writes nothing, and the flag is left alone.
void frmPagamenti::scriviRecord(dao::Recordset &rs)
{
    // A term of one instalment is "Normale" whatever was chosen before.
    if (mfc::ConvertiNumero(txtNumeroRate->text()) <= 1)
        rs(QStringLiteral("Flag prima rata")) = kNormale;
}

// The first failed check shows its message, moves the focus to the field and returns false, so the
// user gets one warning at a time.
bool frmPagamenti::verificheProprie()
{
    // The day is required only for the start "GF", and a box holding just spaces counts as empty.
    // Its range is the concern of txtGiornoFisso_LostFocus.
    if (optInizioScadenza->Codice() == kGiornoFisso && txtGiornoFisso->text().trimmed().isEmpty()) {
        FunzioniComuni::Avviso(QStringLiteral("Devi specificare il GIORNO FISSO!"), forms::vbExclamation, Caption());
        // A disabled box would not accept the focus, so it is enabled first.
        FunzioniComuni::AbilitaControllo(*txtGiornoFisso);
        txtGiornoFisso->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The count is tested as a number, so a typed 0 is refused like a missing one.
    if (mfc::ConvertiNumero(txtNumeroRate->text()) <= 0) {
        FunzioniComuni::Avviso(QStringLiteral("Il NUMERO RATE e' un campo obbligatorio!"), forms::vbExclamation, Caption());
        txtNumeroRate->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void frmPagamenti::txtGiornoFisso_LostFocus()
{
    mfc::LostFocus_Campo(*txtGiornoFisso);
    // An empty day is asked for when the term is saved.
    if (txtGiornoFisso->text().isEmpty())
        return;
    const double giorno = mfc::ConvertiNumero(txtGiornoFisso->text());
    // Days 1 to 31 pass, whatever the length of a given month; 0 and 32 are refused and the text
    // is selected for retyping.
    if (giorno <= 0 || giorno > 31) {
        FunzioniComuni::Avviso(QStringLiteral("Campo errato!"), forms::vbOKOnly);
        FunzioniComuni::SelezionaTesto(*txtGiornoFisso);
    }
}

void frmPagamenti::txtScontoPagamento_LostFocus()
{
    const double sconto = mfc::ConvertiNumero(txtScontoPagamento->text());
    // From 0 to 100, both included. Unlike the per-mille fields of the fixed amounts, a negative
    // value is refused. The early return skips the formatting, so the user sees the value just as
    // it was typed.
    if (sconto > 100 || sconto < 0) {
        FunzioniComuni::Avviso(QStringLiteral("VALORE ERRATO!"), forms::vbExclamation, QStringLiteral("FATTURAZIONE - Sconto pagamento"));
        FunzioniComuni::SelezionaTesto(*txtScontoPagamento);
        return;
    }
    mfc::LostFocus_Percentuale(*txtScontoPagamento);
}

// Starts from the base's listing and replaces the headings, the rows and the progress text. Two
// heading lines match the two lines printed for a term. The functions stored in the result run
// after this method has ended, so they capture `testo` by copy and nothing by reference.
std::optional<Listato> frmPagamenti::listato()
{
    Listato l = listatoBase();
    l.cornice.Titolo = QStringLiteral(" STAMPA PAGAMENTI");
    l.cornice.Intestazioni = {
        QStringLiteral("Cod. Descrizione       Tipo Pag         N. Rate   Gior.Iniz.Scad.   Periodicità   Data In Scad. "),
        QStringLiteral("Tipo Prima Rata        Spese Incasso   Sconto Pag.   Stampa Scad.   Calc. Prov.   Matur. Provv.")};
    const auto testo = [](dao::Recordset &rs, const char *campo) {
        // Column names are decoded as UTF-8 because "Periodicità" has an accented letter; as
        // Latin-1 it would name a column that does not exist.
        return FunzioniComuni::FormattaCampo(rs(QString::fromUtf8(campo))).toString();
    };
    // Gives three groups for a term: its two lines and an empty one that is marked as not counted.
    // For the start, the first instalment and the maturing of commission, both the code and its
    // text are kept, so that an unlisted code can still be printed.
    l.righe = [testo](dao::Recordset &rs) {
        const QString inizio = testo(rs, "Flag Inizio Scadenza");
        const QString inizioTesto = testoCodice(kInizio, inizio);
        const QString prima = testo(rs, "Flag prima rata");
        const QString primaTesto = testoCodice(kPrimaRata, prima);
        const QString calcolo = testo(rs, "Flag calcolo provvigioni");
        const QString maturazione = testo(rs, "Flag maturazione provvigioni");
        const QString sp = QStringLiteral(" ");
        // The numbers and amounts whole, in their columns or smaller over them.
        using FunzioniComuni::Cifre;
        // The type is taken from the raw value, since TipoPagToDesPag deals with null itself. The
        // items are joined by `sp`, so each width here is followed by one more space: 4 + 1 + 17 +
        // 1 puts the type at column 23, counted from 0, as in the heading.
        const FunzioniComuni::RigaReport riga1 = FunzioniComuni::ComponiRiga(
            {Colonna(testo(rs, "Codice Pagamento"), 4), Colonna(testo(rs, "Descrizione Pagamento"), 17),
             Colonna(TipoPagToDesPag(rs(QStringLiteral("Tipo Pagamento")).Value()), 17), Cifre(testo(rs, "Numero Rate"), 3),
             QString(4, QLatin1Char(' ')), Cifre(testo(rs, "Numero Giorni Inizio Scadenza"), 14), Cifre(testo(rs, "Periodicità"), 16),
             Colonna(inizioTesto.isEmpty() ? inizio : inizioTesto, 18)},
            sp);
        // Has its own wording instead of the captions of kCalcolo: "Alla data fattura" is 17
        // characters and the column 13, which "Data Scadenza" fills exactly. An unlisted code is
        // printed as stored, right-aligned.
        const QString calcoloTesto = calcolo == QLatin1String("DF")   ? QStringLiteral("Data Fattura")
                                     : calcolo == QLatin1String("DS") ? QStringLiteral("Data Scadenza")
                                                                      : ColonnaDestra(calcolo, 13);
        const QString maturazioneTesto = testoCodice(kMaturazione, maturazione);
        // An unlisted first instalment code is right-aligned in its 15 characters, while a known
        // text is left-aligned; an unlisted maturing code stays on the left.
        const FunzioniComuni::RigaReport riga2 = FunzioniComuni::ComponiRiga(
            {primaTesto.isEmpty() ? ColonnaDestra(prima, 15) : Colonna(primaTesto, 15), Cifre(testo(rs, "Spese incasso"), 20),
             Cifre(testo(rs, "Sconto pagamento"), 10), Cifre(testo(rs, "Disattiva stampa scadenze"), 16), QString(2, QLatin1Char(' ')),
             Colonna(calcoloTesto, 13), Colonna(maturazioneTesto.isEmpty() ? maturazione : maturazioneTesto, 20)},
            sp);
        // Each line is checked against the page: a term may open a page with its second line.
        return QVector<GruppoListato>{
            GruppoListato{.righe = {riga1}},
            GruppoListato{.righe = {riga2}},
            GruppoListato{.righe = {FunzioniComuni::RigaReport{.Testo = QString(), .Contata = false}}},
        };
    };
    // The code and description use widths 4 and 17, the same as in the printed line, so the
    // message shows them as they will appear on paper.
    l.avanzamento = [testo](dao::Recordset &rs) {
        return QStringLiteral("Elaborazione pagamento ") + Colonna(testo(rs, "Codice Pagamento"), 4) + QLatin1Char(' ')
               + Colonna(testo(rs, "Descrizione Pagamento"), 17);
    };
    return l;
}
