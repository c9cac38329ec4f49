// The choice of the layout and the frame every invoice layout runs around its
// drawing: destination, save, paper and heading, first-print maturities,
// review window, drawing, end of the job, printed flag, reset.
#include "Layout.h"
#include "Avvisi.h"
#include "FinestraScadenzeDocumento.h"
#include "Foglio.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniStampa.h"
#include "LetturaRecord.h"
#include "VariabiliGlobali.h"
#include "modRete.h"
#include "prompter.h"
#include "vb.h"
#include <QDate>

namespace docprint {

using namespace Qt::Literals::StringLiterals;
using vb::Variant;

// ---------------------------------------------------------------- the choice

namespace {

// One stored code and the print type it stands for. GetTipoStampaDocumento compares the code
// exactly, case included, so a stored "m" is not "M" and falls to the family's standard. The print
// type is the key by which a row of the procedures' table is found later, so its text must agree
// with that row's tipoStampa to the letter.
struct CodiceLayout {
    const char *codice;
    const char *tipoStampa;
};

// Family by family, the stored codes that have a print type of their own;
// any other code, Null or a missing record is the family's standard.
const CodiceLayout kFatture[] = {
    {"B", "STAMPA FATTURE STANDARD"},       {"P", "STAMPA FATTURE STANDARD"},
    {"S", "STAMPA FATTURE PERSONALIZZATA"}, {"E", "STAMPA FATTURE STANDARD"},
    {"G", "STAMPA FATTURE ZORVEL"},         {"M", "STAMPA FATTURE MASTER"},
    {"K", "STAMPA FATTURE TREVASCO"},       {"V", "STAMPA FATTURE BEVANDE"},
    {"X", "STAMPA FATTURE PARAMETRICA"},    {"T", "STAMPA FATTURE TENDAGGI"},
};
// "S" gives a print type that ProceduraDiDocumento does not single out, so it is drawn by
// Stampa_Ddt_Standard like "B", "P" and "K".
const CodiceLayout kDdt[] = {
    {"B", "STAMPA DDT STANDARD"},    {"P", "STAMPA DDT STANDARD"},     {"S", "STAMPA DDT PERSONALIZZATA"},
    {"K", "STAMPA DDT STANDARD"},    {"X", "STAMPA DDT PARAMETRICA"},  {"5", "STAMPA DDT B5"},
};
const CodiceLayout kOrdini[] = {{"X", "STAMPA ORDINI PARAMETRICA"}};
const CodiceLayout kImpegni[] = {{"X", "STAMPA IMPEGNI PARAMETRICA"}};

// A document family: the field of "Tabella Azienda" that holds its code, the codes to search with
// their number, and the print type when none matches. `codici` points at the static arrays above
// and owns nothing.
struct Famiglia {
    QString campo;
    const CodiceLayout *codici;
    int numero;
    QString standard;
};

// The family decides both the field GetTipoStampaDocumento reads and the one leggiParametri takes
// the paper kind from. An empty document type counts as an invoice; a type not listed here, such
// as an offer's, has no family and each caller settles what that means.
std::optional<Famiglia> famigliaDi(const QString &docVe)
{
    if (docVe.isEmpty() || docVe == u"FATTURA"_s || docVe == u"FATTURA DIFFERITA"_s
        || docVe == u"FATTURA ACCOMPAGNATORIA"_s || docVe == u"NOTA CREDITO"_s)
        return Famiglia{u"Tipo foglio stampa fatture"_s, kFatture, int(std::size(kFatture)), u"STAMPA FATTURE STANDARD"_s};
    if (docVe == u"DDT"_s)
        return Famiglia{u"Tipo foglio stampa DDT"_s, kDdt, int(std::size(kDdt)), u"STAMPA DDT STANDARD"_s};
    // The 1 is the length of kOrdini written by hand (as for kImpegni below): a second row added
    // to the array is not searched until this number grows with it.
    if (docVe == u"ORDINE A FORNITORE"_s || docVe == u"ORDINE"_s)
        return Famiglia{u"Tipo foglio stampa Ordini"_s, kOrdini, 1, u"STAMPA ORDINE A FORNITORE"_s};
    if (docVe == u"IMPEGNO DA CLIENTE"_s || docVe == u"IMPEGNO"_s)
        return Famiglia{u"Tipo foglio stampa Impegni"_s, kImpegni, 1, u"STAMPA IMPEGNO DA CLIENTE"_s};
    return std::nullopt;
}

} // namespace

// Two cases give an empty string: no company record, with a warning, and a document type without a
// family, silently. ProceduraDiTipoStampa turns an empty string into the standard invoice.
// Example: "FATTURA" with "K" stored gives "STAMPA FATTURE TREVASCO"; with "Q" stored no row
// matches and the result is "STAMPA FATTURE STANDARD".
QString GetTipoStampaDocumento(const QString &docVe)
{
    QString codice;
    {
        FunzioniComuni::RecordLetto a(u"Tabella Azienda"_s);
        if (!a.trovato()) {
            FunzioniComuni::Avviso(u"Errore. Parametri azienda non impostati."_s, forms::vbExclamation,
                                   u"Funzione GetTipoStampa"_s);
            return {};
        }
        const std::optional<Famiglia> f = famigliaDi(docVe);
        if (!f)
            return {};
        codice = a.valore(f->campo, QString()).toString();
    }
    // The dereference holds because a document type without a family has already returned inside
    // the block above; keep that check before this line.
    const Famiglia f = *famigliaDi(docVe);
    for (int i = 0; i < f.numero; ++i)
        if (codice == QLatin1String(f.codici[i].codice))
            return QString::fromLatin1(f.codici[i].tipoStampa);
    return f.standard;
}

// ---------------------------------------------------------------- the table

bool TipiFattura::contiene(const QString &docVe) const
{
    // False for a type outside the four, so a transport document or an order never passes the
    // tests of first print, review window or printed flag, whatever the row says.
    return (F && docVe == u"FATTURA"_s) || (FD && docVe == u"FATTURA DIFFERITA"_s)
           || (FA && docVe == u"FATTURA ACCOMPAGNATORIA"_s) || (NC && docVe == u"NOTA CREDITO"_s);
}

namespace {

// The values follow the order of the members of TipiFattura: F, FD, FA, NC. Reordering the struct
// would silently change the meaning of these four constants.
constexpr TipiFattura kTutte{true, true, true, true};
constexpr TipiFattura kSenzaDifferite{true, false, true, true};
constexpr TipiFattura kSoloFattura{true, false, false, false};
constexpr TipiFattura kNessuna{};

void disegnoStandard(clsTiplex &t, const DocumentoInStampa &d, const StatoStampa &s, const Preparato &)
{
    DisegnaFatturaStandard(t, d, s);
}

// Builds the row of one of the forms with a drawing of its own: its own check of the mandatory
// fields, the forms' error messages, and a drawing that receives the job and the document alone.
// No page check is set here, so a form has none unless its row adds it, as Personalizzata does.
Procedura modulo(const char *nome, const char *tipo, QChar formula, bool controparte, TipiFattura prima,
                 Procedura::Avviso avviso, TipiFattura finestraPrima, TipiFattura finestraRistampa,
                 TipiFattura flag, void (*disegno)(clsTiplex &, const DocumentoInStampa &))
{
    Procedura p;
    p.nome = QString::fromLatin1(nome);
    p.tipoStampa = QString::fromLatin1(tipo);
    p.controlloProprio = true;
    p.formula = formula;
    p.flagControparte = controparte;
    p.primaStampa = prima;
    p.avviso = avviso;
    p.finestraPrima = finestraPrima;
    p.finestraRistampa = finestraRistampa;
    p.flagStampata = flag;
    p.gestore = Procedura::GestoreModuli;
    // disegnaCon wraps the two-argument function in the four-argument signature StampaProcedura
    // calls, dropping the paper state and the prepared layout.
    p.disegnaCon(disegno);
    return p;
}

// Builds the rows once for TabellaProcedure. A field not set keeps the default of Procedura, which
// means no page check, nothing written back, standard messages and a window emptied after the
// print. The standard invoice must stay the last row, because procedura() returns the last one for
// a name it does not find.
QVector<Procedura> costruisciTabella()
{
    QVector<Procedura> t;
    // Tested by the print command in this order; the standard one last.
    Procedura pers = modulo("Stampa_Fatture_Personalizzata", "STAMPA FATTURE PERSONALIZZATA", u'A', true,
                            kSoloFattura, Procedura::AvvisoSempre, kNessuna, kNessuna, kSoloFattura,
                            DisegnaFatturaPersonalizzata);
    // With these two settings a batch still stops at the destination dialog for this form and
    // still has its page checked, where the other invoice rows skip both under NoPrompt.
    pers.dialogoSempre = true;
    pers.pagina = Procedura::PaginaStandardSempre;
    pers.calcolaScadenze = true;
    t << pers;
    // Deferred invoices are left out of the maturities, the first-print window and the flag, but
    // not of the reprint window. A "FATTURA DIFFERITA" not yet printed therefore shows no window,
    // while one whose Stampato is already set does.
    t << modulo("Stampa_Fatture_Master", "STAMPA FATTURE MASTER", u'A', true, kSenzaDifferite, Procedura::AvvisoNo,
                kSenzaDifferite, kTutte, kSenzaDifferite, DisegnaFatturaMaster);
    t << modulo("Stampa_Fatture_Trevasco", "STAMPA FATTURE TREVASCO", u'B', false, kSenzaDifferite,
                Procedura::AvvisoSenzaNoPrompt, kNessuna, kNessuna, kSenzaDifferite, DisegnaFatturaTrevasco);
    t << modulo("Stampa_Fatture_Bevande", "STAMPA FATTURE BEVANDE", u'B', false, kSenzaDifferite, Procedura::AvvisoNo,
                kSenzaDifferite, kTutte, kSenzaDifferite, DisegnaFatturaBevande);

    // The user-defined invoice: PreparaFatturaParametrica fills the Preparato before any dialog,
    // and the same object then gives the page check its measures and the drawing its layout. A
    // layout that cannot be prepared ends the print before the save.
    Procedura par;
    par.nome = u"Stampa_Fatture_Parametrica"_s;
    par.tipoStampa = u"STAMPA FATTURE PARAMETRICA"_s;
    par.pagina = Procedura::PaginaLayout;
    // One assignment for four fields: each of the four invoice types has its maturities written at
    // the first print, is reviewed at first print and reprint, and is flagged as printed.
    par.primaStampa = par.finestraPrima = par.finestraRistampa = par.flagStampata = kTutte;
    par.gestore = Procedura::GestoreParametrica;
    par.soloSerie = true;
    par.prepara = PreparaFatturaParametrica;
    par.disegna = [](clsTiplex &t, const DocumentoInStampa &d, const StatoStampa &, const Preparato &p) {
        DisegnaFatturaParametrica(t, d, p);
    };
    t << par;

    Procedura zorvel = modulo("Stampa_Fatture_Zorvel", "STAMPA FATTURE ZORVEL", u'A', true, kTutte, Procedura::AvvisoNo,
                              kTutte, kTutte, kTutte, DisegnaFatturaZorvel);
    zorvel.calcolaScadenze = true;
    zorvel.annotazione = &kAnnotazioneZorvel;
    zorvel.titoloMaiuscolo = true;
    t << zorvel;
    t << modulo("Stampa_Fatture_Tendaggi", "STAMPA FATTURE TENDAGGI", u'B', false, kSenzaDifferite,
                Procedura::AvvisoSenzaNoPrompt, kNessuna, kNessuna, kSenzaDifferite, DisegnaFatturaTendaggi);

    // Transport documents, orders, commitments and offers: nothing written
    // back (no maturities, no review window, no printed flag).
    auto senzaScritture = [](const char *nome, const char *tipo, QChar formula) {
        // The TipiFattura fields are left at their defaults, all false, and that alone switches
        // off the maturities, the review window and the flag in StampaProcedura. The save before
        // the print still takes place.
        Procedura p;
        p.nome = QString::fromLatin1(nome);
        p.tipoStampa = QString::fromLatin1(tipo);
        p.formula = formula;
        p.testoControparte = u"Codice cli/for non in archivio."_s;
        return p;
    };
    Procedura ddt = senzaScritture("Stampa_Ddt_Standard", "STAMPA DDT STANDARD", u'A');
    ddt.flagControparte = true;
    ddt.pagina = Procedura::PaginaStandard;
    ddt.annotazione = &kAnnotazioneFattura;
    ddt.disegna = [](clsTiplex &t, const DocumentoInStampa &d, const StatoStampa &s, const Preparato &) {
        DisegnaDdtStandard(t, d, s);
    };
    t << ddt;
    Procedura a5 = senzaScritture("Stampa_Ddt_B5", "STAMPA DDT B5", u'C');
    a5.flagControparte = true;
    a5.annotazione = &kAnnotazioneDdtA5;
    // A5 is 14.8 cm wide: the check asks for A5 itself.
    a5.pagina = Procedura::PaginaFissa;
    // Centimetres, like the other page measures. PaginaFissa passes them to the check in a batch
    // too, whatever the paper kind in the parameters.
    a5.altezzaFissa = 20.954;
    a5.larghezzaFissa = 14.8;
    a5.disegna = [](clsTiplex &t, const DocumentoInStampa &d, const StatoStampa &s, const Preparato &) {
        DisegnaDdtA5(t, d, s);
    };
    t << a5;
    Procedura ddtPar = senzaScritture("Stampa_Ddt_Parametrica", "STAMPA DDT PARAMETRICA", u'A');
    ddtPar.pagina = Procedura::PaginaLayout;
    // The layout is looked for once the destination is confirmed, so a cancelled dialog ends the
    // print without reaching it. It still comes before the save: a layout that fails leaves the
    // document unsaved.
    ddtPar.preparaDopoDestinazione = true;
    ddtPar.soloSerie = true;
    ddtPar.prepara = PreparaDdtParametrica;
    // This drawing already has the full signature of `disegna`, so it needs no lambda; it takes
    // both the print state and the prepared layout.
    ddtPar.disegna = DisegnaDdtParametrica;
    t << ddtPar;
    Procedura ord = senzaScritture("Stampa_Ordini_Impegni_Standard", "STAMPA ORDINE A FORNITORE", u'A');
    ord.pagina = Procedura::PaginaStandard;
    ord.annotazione = &kAnnotazioneOrdine;
    ord.disegna = [](clsTiplex &t, const DocumentoInStampa &d, const StatoStampa &s, const Preparato &) {
        DisegnaOrdiniImpegniStandard(t, d, s);
    };
    t << ord;
    Procedura ordPar = senzaScritture("Stampa_Ordini_Impegni_Parametrica", "STAMPA ORDINI PARAMETRICA", u'A');
    ordPar.pagina = Procedura::PaginaLayout;
    ordPar.gestore = Procedura::GestoreParametrica;
    ordPar.soloSerie = true;
    ordPar.prepara = PreparaOrdiniImpegniParametrica;
    ordPar.disegna = [](clsTiplex &t, const DocumentoInStampa &d, const StatoStampa &, const Preparato &p) {
        DisegnaOrdiniImpegniParametrica(t, d, p);
    };
    t << ordPar;
    Procedura off = senzaScritture("Stampa_Offerte_Standard", "STAMPA OFFERTE STANDARD", u'C');
    off.pagina = Procedura::PaginaStandard;
    // An offer stays in the window after printing, even when it was saved.
    off.azzera = false;
    off.disegna = [](clsTiplex &t, const DocumentoInStampa &d, const StatoStampa &s, const Preparato &) {
        DisegnaOffertaStandard(t, d, s);
    };
    t << off;

    Procedura std;
    std.nome = u"Stampa_Fatture_Standard"_s;
    std.tipoStampa = u"STAMPA FATTURE STANDARD"_s;
    std.pagina = Procedura::PaginaStandard;
    std.primaStampa = std.finestraPrima = std.finestraRistampa = std.flagStampata = kTutte;
    std.disegna = disegnoStandard;
    std.annotazione = &kAnnotazioneFattura;
    t << std;
    return t;
}

// Finds a row by its exact name; an unknown name gives the standard invoice, the last row. The
// reference points into the static table, so it stays valid for the whole print.
const Procedura &procedura(const QString &nome)
{
    const QVector<Procedura> &t = TabellaProcedure();
    for (const Procedura &p : t)
        if (p.nome == nome)
            return p;
    return t.constLast();
}

// Tells the invoice rows by the start of their print type. The closing space is part of the test,
// and a new invoice row needs this same prefix to be found by ProcedureFatture and
// ProceduraDiTipoStampa.
bool diFattura(const Procedura &p) { return p.tipoStampa.startsWith(u"STAMPA FATTURE "_s); }

// The question asked when the save fails, in the wording the row chooses: 'B' and 'C' have their
// own, and any other letter gets the text of 'A'. The caller goes on only on Yes.
QString testoFormula(QChar formula)
{
    if (formula == u'B')
        return u"Ho avuto problemi durante il salvataggio dei dati del documento. "_s + QChar(13)
               + u"Si desidera continuare con il processo di stampa?"_s;
    if (formula == u'C')
        return u"Ho avuto problemi durante il salvataggio dei dati del documento. "_s + QChar(13)
               + u"Vuoi che continuo con il processo di stampa?"_s;
    return u"Ho avuto problemi durante il salvataggio dei dati del documento! "_s + QChar(13)
           + u"Vuoi che continuo con il processo di stampa?"_s;
}

// Paper kind (from the field of the document's family) and heading from the
// parameters: a Null field leaves the value of the last print.
void leggiParametri(StatoStampa &s, const QString &docVe)
{
    // Without a company record the values are fixed, paper "B" and heading 0, so nothing is
    // carried over from an earlier print.
    FunzioniComuni::RecordLetto a(u"Tabella Azienda"_s);
    if (!a.trovato()) {
        s.TipoFoglio = u"B"_s;
        s.StampaIntestazione = 0;
        return;
    }
    // A document type without a family takes the paper kind from the invoices' field.
    const std::optional<Famiglia> famiglia = famigliaDi(docVe);
    const Variant foglio = a.valore(famiglia ? famiglia->campo : u"Tipo foglio stampa fatture"_s);
    // The field holds layout codes as well as paper kinds, so it is reduced to two values: "P"
    // stays "P", and any other code, such as "X" or "M", becomes "B". An empty field is treated
    // like a Null one.
    if (!foglio.isNullOrEmpty())
        s.TipoFoglio = foglio.toString() == u"P"_s ? u"P"_s : u"B"_s;
    const Variant intestazione = a.valore(u"Stampare intestazione ditta"_s);
    if (!intestazione.isNullOrEmpty())
        s.StampaIntestazione = short(intestazione.toInt());
}

// Sets StampaPrezziDDT from the counterparty's record and warns when the code is not in the
// archive; the warning does not stop the print. The flag lives in the window's print state, which
// outlasts this document, so each path out of here must assign it. An empty code gives no prices
// and no warning.
void controllaControparte(FinestraStampa &f, const DocumentoInStampa &doc, const QString &testo, const QString &titolo)
{
    const QString codice = doc.Trim(u"txtCodiceCliente"_s);
    StatoStampa &s = f.Stampa();
    if (codice.isEmpty()) {
        s.StampaPrezziDDT = false;
        return;
    }
    const QString tabella = f.Stato().TipoControparte == u"F"_s ? u"Anagrafica Fornitori"_s : u"Anagrafica Clienti"_s;
    FunzioniComuni::RecordLetto r(tabella, {codice});
    if (r.trovato()) {
        s.StampaPrezziDDT = r.valore(u"Stampa prezzi in DDT"_s, 0).toDouble() != 0;
        return;
    }
    // Not found: no prices (not the flag another document's counterparty left).
    s.StampaPrezziDDT = false;
    FunzioniComuni::CursoreNormale();
    FunzioniComuni::Avviso(testo, forms::vbExclamation, titolo);
}

// Copies the header data from the document's snapshot into the form the maturities' review
// expects, then opens it. The counterparty kind changes code on the way: "F" becomes "FO",
// anything else "CL".
void rivedi(const DocumentoInStampa &doc, const QString &tipoControparte)
{
    FunzioniComuni::TestataScadenze t;
    t.TipoDocumento = doc.DocVe;
    t.TipoCliFor = tipoControparte == u"F"_s ? u"FO"_s : u"CL"_s;
    t.CodiceCliente = doc.T(u"txtCodiceCliente"_s);
    // The text must be exactly dd/MM/yyyy: "05/03/2024" is read, "5/3/2024" gives an invalid date.
    t.DataDocumento = QDate::fromString(doc.Trim(u"txtDataDoc"_s), u"dd/MM/yyyy"_s);
    t.NumeroDocumento = Variant(qlonglong(doc.N(u"txtNumeroDoc"_s)));
    t.Serie = doc.T(u"txtSerie"_s);
    t.TotaleDocumento = vb::Currency(doc.N(u"txtTotaleDocumento"_s));
    t.CodValuta = doc.T(u"txtCodValuta"_s);
    t.Cambio = doc.N(u"txtCambio"_s);
    t.CodiceBanca = doc.T(u"txtCodiceBanca"_s);
    t.CodiceAgenzia = doc.T(u"txtCodiceAgenzia"_s);
    t.CodicePagamento = doc.T(u"txtCodicePagamento"_s);
    t.Iva = doc.TotaleImpostaIva;
    t.Spese = doc.TotaleSpese;
    t.Acconto = vb::Currency(doc.N(u"txtAcconto"_s));
    t.Omaggi = vb::Currency(doc.N(u"txtOmaggi"_s));
    const QDate diversa = QDate::fromString(doc.Trim(u"txtInizioScadenza"_s), u"dd/MM/yyyy"_s);
    // DataDiversa is set only from a date that can be read; with an empty or malformed text it
    // keeps its initial value.
    if (diversa.isValid())
        t.DataDiversa = Variant(diversa);
    FunzioniComuni::RivediScadenzeDocumento(t);
}

// Shows the message for a failed print in the wording of the row's handler; the caller has already
// cleaned up the job. A print cancelled by the user is not reported. An unsupported font has its
// own text in each handler; for other errors the standard one gives the number, the user-defined
// layout's adds the description, and the forms' gives neither.
void erroreStampa(const Procedura &p, int numero, const QString &descrizione, const QString &caption)
{
    if (numero == printing::errAnnullatoDallUtente)
        return;
    switch (p.gestore) {
    case Procedura::GestoreStandard:
        if (numero == printing::errFontNonSupportato)
            FunzioniComuni::Avviso(u"Utilizzato FONT/CARATTERE non supportato dalla STAMPANTE!"_s, forms::vbCritical,
                                   caption + u" - Errore!"_s);
        else
            FunzioniComuni::ErroreNonGestito(u"Errore non gestito. Codice: "_s, numero, forms::vbCritical,
                                             caption + u" - Errore!"_s);
        break;
    case Procedura::GestoreParametrica:
        if (numero == printing::errFontNonSupportato)
            FunzioniComuni::Avviso(u"Utilizzato FONT/CARATTERE non supportato dalla stampante."_s, forms::vbCritical,
                                   caption + u" - Errore"_s);
        else
            FunzioniComuni::Avviso(u"Errore non gestito. Codice: "_s + QString::number(numero) + QChar(13) + descrizione,
                                   forms::vbCritical, caption + u" - Errore"_s);
        break;
    case Procedura::GestoreModuli:
        if (numero == printing::errFontNonSupportato)
            FunzioniComuni::Avviso(u"Utilizzato FONT/CARATTERE non supportato dalla STAMPANTE!"_s, forms::vbCritical,
                                   caption + u" - Errore!"_s);
        else
            FunzioniComuni::Avviso(u"Errore non gestito"_s, forms::vbCritical, caption + u" - Errore!"_s);
        break;
    }
}

} // namespace

const QVector<Procedura> &TabellaProcedure()
{
    // Built at the first call and kept for the life of the program, which is what lets procedura()
    // hand out references to its rows.
    static const QVector<Procedura> t = costruisciTabella();
    return t;
}

QStringList ProcedureFatture()
{
    QStringList nomi;
    for (const Procedura &p : TabellaProcedure())
        if (diFattura(p))
            nomi << p.nome;
    return nomi;
}

// Searches the invoice rows alone, so an empty type, or one of another family, gives the standard
// invoice.
QString ProceduraDiTipoStampa(const QString &tipoStampa)
{
    for (const Procedura &p : TabellaProcedure())
        if (diFattura(p) && p.tipoStampa == tipoStampa)
            return p.nome;
    return u"Stampa_Fatture_Standard"_s;
}

// How many characters of the trimmed annotation the document's layout prints in its box. Without a
// box, or with an empty text, the answer is the whole trimmed length, meaning that nothing is cut.
// The font and size passed here must match those the drawing uses, or the count would not agree
// with the paper.
qsizetype AnnotazioneStampata(const QString &docVe, const QString &testo)
{
    const QString t = testo.trimmed();
    const RiquadroAnnotazione *r = t.isEmpty() ? nullptr : procedura(ProceduraDiDocumento(docVe)).annotazione;
    if (!r)
        return t.size();
    return FunzioniComuni::CaratteriNelRiquadro(printer::Font{kCourier, r->size, true, false}, r->x, r->y, t, r->destra,
                                                r->fondo);
}

// From the document type to the name of a table row. Transport documents and orders or commitments
// are matched here by print type, since ProceduraDiTipoStampa knows the invoices alone; the two
// print types of orders and commitments share one user-defined procedure.
QString ProceduraDiDocumento(const QString &docVe)
{
    if (docVe == u"DDT"_s) {
        const QString tipo = GetTipoStampaDocumento(docVe);
        if (tipo == u"STAMPA DDT B5"_s)
            return u"Stampa_Ddt_B5"_s;
        if (tipo == u"STAMPA DDT PARAMETRICA"_s)
            return u"Stampa_Ddt_Parametrica"_s;
        return u"Stampa_Ddt_Standard"_s;
    }
    if (docVe == u"ORDINE"_s || docVe == u"IMPEGNO"_s) {
        const QString tipo = GetTipoStampaDocumento(docVe);
        if (tipo == u"STAMPA ORDINI PARAMETRICA"_s || tipo == u"STAMPA IMPEGNI PARAMETRICA"_s)
            return u"Stampa_Ordini_Impegni_Parametrica"_s;
        return u"Stampa_Ordini_Impegni_Standard"_s;
    }
    return ProceduraDiTipoStampa(GetTipoStampaDocumento(docVe));
}

Esito StampaDocumento(FinestraStampa &finestra)
{
    return StampaProcedura(ProceduraDiDocumento(finestra.DocVe()), finestra);
}

// Unlike StampaDocumento, this stays among the invoice rows: a document type of another family
// would be printed by the standard invoice.
Esito StampaFattura(FinestraStampa &finestra)
{
    return StampaProcedura(ProceduraDiTipoStampa(GetTipoStampaDocumento(finestra.DocVe())), finestra);
}

// ---------------------------------------------------------------- the frame

Esito StampaProcedura(const QString &nome, FinestraStampa &f, clsTiplex *lavoro)
{
    const Procedura &p = procedura(nome);
    // What the print reads of the company (the layout, codes, currencies,
    // descriptions of every row) is read together for the document; a save
    // or a mark of the print ends it, a dialog as well.
    dao::ReadTogether lettura(FunzioniComuni::Contesto().DbAzienda);
    DocumentiVendita::StatoDocumento &stato = f.Stato();
    const QString docVe = f.DocVe();
    const QString caption = f.Caption();

    // Before any dialog: what the procedure needs to exist (the user-defined layout).
    Preparato preparato;
    // Nothing has been asked, saved or drawn yet, so a failure here can return without undoing
    // anything.
    if (p.prepara && !p.preparaDopoDestinazione && !p.prepara(f, preparato))
        return Esito::Fallito;
    // 1. Its own mandatory-field check.
    if (p.controlloProprio && !stato.Stampato && !f.Verifica_campi_obbligatori())
        return Esito::Annullato;
    // 2. The job: the batch's, or one of its own.
    std::unique_ptr<clsTiplex> proprio;
    // With a job passed in, its owner ends it; this function may only add pages to it or take its
    // own back. A job made here is ended, killed or released here.
    if (!lavoro)
        proprio = std::make_unique<clsTiplex>();
    clsTiplex &t = lavoro ? *lavoro : *proprio;
    // Taken before anything is drawn, so that on failure a shared job goes back to where this
    // document began and keeps the pages of those before it.
    const printer::Surface::Mark segno = t.Segno();
    // 3. Destination and copies.
    if (!stato.NoPrompt || p.dialogoSempre) {
        // Proposes the number of copies confirmed in the last dialog. A stored number outside 1 to
        // 9 is not proposed, and the job keeps its own.
        if (VariabiliGlobali::CopieStampa >= 1 && VariabiliGlobali::CopieStampa <= 9)
            t.setCopies(VariabiliGlobali::CopieStampa);
        if (t.SelectPrintDestination() == 0)
            return Esito::Annullato;
        VariabiliGlobali::CopieStampa = t.Copies();
    }
    if (p.prepara && p.preparaDopoDestinazione && !p.prepara(f, preparato))
        return Esito::Fallito;
    // 4. The save. When it fails and the user goes on, the document prints
    // as shown but nothing is written for it and it stays on screen.
    const bool salvato = f.Salva_Record();
    // A Yes lets the print go on with `salvato` false, and that one value then holds back the
    // maturities, the review window, the printed flag and the emptying of the window.
    if (!salvato) {
        if (FunzioniComuni::Avviso(testoFormula(p.formula), forms::vbYesNo | forms::vbExclamation,
                                   caption + u" - Comando stampa"_s)
            != forms::vbYes)
            return Esito::Annullato;
    }
    // 5. Paper kind and heading.
    StatoStampa &stampa = f.Stampa();
    // The handlers cover from here to the printed flag. An error thrown earlier, by the dialog or
    // the save, passes to the caller.
    try {
        leggiParametri(stampa, docVe);
        modRete::RilasciaBlocchiDB();
        if (p.calcolaScadenze)
            f.Calcola_Scadenze();
        // The snapshot comes after Calcola_Scadenze, so that the drawing sees the rebuilt
        // schedule; the steps below read this copy and not the window's fields.
        const DocumentoInStampa doc = f.Istantanea();
        // 6. The counterparty.
        if (p.flagControparte)
            controllaControparte(f, doc, p.testoControparte, p.titoloMaiuscolo ? caption.toUpper() : caption);
        // 7. The page check.
        const bool controllo = p.pagina == Procedura::PaginaStandardSempre || p.pagina == Procedura::PaginaFissa
                               || (!stato.NoPrompt && (p.pagina == Procedura::PaginaStandard || p.pagina == Procedura::PaginaLayout));
        // Example: a standard invoice on plain paper is checked for 29.66 by 20.96 cm when printed
        // from the window and not at all under NoPrompt; Personalizzata is checked in both cases.
        if (controllo) {
            double altezza = 0, larghezza = 0;
            if (p.pagina == Procedura::PaginaLayout) {
                altezza = preparato.altezza;
                larghezza = preparato.larghezza;
            } else if (p.pagina == Procedura::PaginaFissa) {
                altezza = p.altezzaFissa;
                larghezza = p.larghezzaFissa;
            } else if (stampa.TipoFoglio == u"P"_s) {
                altezza = 30.46;
                larghezza = 21.46;
            } else {
                altezza = 29.66;
                larghezza = 20.96;
            }
            FunzioniComuni::TestAreaStampa(t, altezza, larghezza);
        }
        // 8.
        FunzioniComuni::CursoreAttesa();
        // Mode 6 is millimetres, the unit of the layouts' coordinates; it must be set before the
        // drawing.
        t.setScaleMode(6);
        // 9. The first print's maturities (never for a document not saved).
        const bool primaStampa = !stato.Stampato && p.primaStampa.contiene(docVe);
        // `primaStampa` was worked out before the maturities are written, and the review below
        // uses the same answer: a first print looks at finestraPrima, a reprint at
        // finestraRistampa.
        if (primaStampa && salvato) {
            if (p.avviso == Procedura::AvvisoSempre || (p.avviso == Procedura::AvvisoSenzaNoPrompt && !stato.NoPrompt))
                FunzioniComuni::Avviso(u"Genero effetti"_s, forms::vbExclamation, caption + u" - Stampa"_s);
            // Not written (the user has been told): the document is not printed.
            if (!f.Genera_Scadenziario()) {
                FunzioniComuni::CursoreNormale();
                if (lavoro)
                    t.TornaASegno(segno);
                return Esito::Fallito;
            }
        }
        // 10. The review window.
        if (!stato.NoPrompt && salvato
            && (primaStampa ? p.finestraPrima.contiene(docVe) : stato.Stampato && p.finestraRistampa.contiene(docVe)))
            rivedi(doc, stato.TipoControparte);
        // 11. The drawing.
        FunzioniComuni::CursoreAttesa();
        stato.NumeroPagina = 1;
        // The printed flag waits until the drawing, and EndDoc for a job of its own, have gone
        // through: an error in either jumps to the handlers and leaves the document unflagged.
        p.disegna(t, doc, stampa, preparato);
        // 12.
        if (!lavoro)
            t.EndDoc();
        // 13. Only a saved document is flagged.
        if (salvato && p.flagStampata.contiene(docVe))
            f.Aggiorna_Stampata();
    } catch (const printing::ErroreStampa &e) {
        FunzioniComuni::CursoreNormale();
        // A batch's job loses only this document's pages; a job of its own is dropped whole. This
        // is done before the message is shown.
        if (lavoro)
            t.TornaASegno(segno);
        else
            t.KillDoc();
        erroreStampa(p, e.Number(), e.Description(), caption);
        return Esito::Fallito;
    } catch (const vb::Errore &e) {
        FunzioniComuni::CursoreNormale();
        if (lavoro)
            t.TornaASegno(segno);
        else
            t.KillDoc();
        erroreStampa(p, e.Number(), e.Description(), caption);
        return Esito::Fallito;
    }
    // 14. Only a saved document leaves the window (the offer never does).
    if (salvato && p.azzera) {
        // The fields are emptied first, then the focus is set on the series of the new document.
        // After a print without a save this is skipped, so what the user typed stays on screen,
        // yet the result is still Stampato.
        FunzioniComuni::CursoreNormale();
        f.Azzera_Campi();
        f.FuocoSerie(p.soloSerie);
    }
    FunzioniComuni::CursoreNormale();
    return Esito::Stampato;
}

} // namespace docprint
