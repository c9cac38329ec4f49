/*
 * Shows and edits one article's stock record: opening stock, loads, unloads, orders and
 * commitments, with the figures derived from them. campi() describes the boxes to the
 * FinestraRegistro base, and the constructor finds them again by name. verificaChiave() resolves
 * the code and keeps the article's own data in articolo_, which dopoCaricamento() puts on screen
 * beside the record read by leggiRecord(). Leaving a progressive's box recalculates the figures
 * from the boxes, while scriviRecord() recalculates them from the recordset before storing.
 * caricate_ keeps the loaded numbers whole behind their formatted text.
 */
#include "frmContabileArticoli.h"

#include "Avvisi.h"
#include "BoxNumerico.h"
#include "ContabileArticoli.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniServizi.h"
#include "ModFormattazioneCampi.h"
#include "clsRicerca.h"
#include "dao.h"
#include "forms.h"
#include "modRete.h"
#include "prompter.h"
#include "vb.h"
#include <QLineEdit>
#include <QPushButton>

using FunzioniComuni::Campo;
using FunzioniComuni::TipoCampo;
namespace mfc = ModFormattazioneCampi;
namespace fc = FunzioniComuni;

namespace {

// Plain functions because Campo::crea takes a maker for the box: quantities and amounts need
// different widgets, though both are later found as BoxNumerico.
QWidget *quantitaContabileArticoli(QWidget *g) { return new QuantitaBox(g); }
QWidget *valoreContabileArticoli(QWidget *g) { return new ValutaBox(g); }

// Describes a quantity bound to a column of the stock table. The frame defaults to the
// progressives; the opening stock passes an empty one.
Campo q(const char *controllo, const char *campo, const char *etichetta, const char *suggerimento, const char *cornice = "fraProgressivi")
{
    return {.controllo = controllo, .campo = campo, .tipo = TipoCampo::Numero, .etichetta = etichetta, .suggerimento = suggerimento,
            .cornice = cornice, .crea = quantitaContabileArticoli};
}
// The same for an amount: only the widget maker differs, and the frame is fixed.
Campo v(const char *controllo, const char *campo, const char *etichetta, const char *suggerimento)
{
    return {.controllo = controllo, .campo = campo, .tipo = TipoCampo::Numero, .etichetta = etichetta, .suggerimento = suggerimento,
            .cornice = "fraProgressivi", .crea = valoreContabileArticoli};
}
// A box that only shows a value, as wide as the longest one (`lunghezza` characters).
Campo mostrato(const char *controllo, const char *etichetta, const char *cornice, int lunghezza = 15)
{
    // No column is named here, so the text has to come from this class: dopoCaricamento(),
    // mostraFigure() or, for the fiscal year start, Carica_parametri_predefiniti().
    return {.controllo = controllo, .lunghezza = lunghezza, .etichetta = etichetta, .cornice = cornice};
}

// The control names are the keys the constructor searches by, so a rename must be made in both
// places. The three reorder boxes name no column because their data belong to the article:
// dopoCaricamento() fills them and scriviRecord() saves them through ScriviRiordino(). Designated
// initialisers must keep the order in which Campo declares its members; those left out take their
// defaults.
QVector<Campo> campi()
{
    return {
        {.controllo = "txtCodiceArticolo", .campo = "Codice Articolo", .tipo = TipoCampo::Maiuscolo, .lunghezza = 25, .etichetta = "Articolo",
         .suggerimento = " Inserire il codice articolo di cui visualizzare i dati (F4 = Lista) (F5 = Esegue programma)",
         .obbligatorio = "Il CODICE ARTICOLO e' un campo obbligatorio.", .chiave = true},
        q("txtQuantitàGiacenzaIniziale", "Quantità Giacenza Iniziale", "Giacenza iniziale", " Quantità giacenza ad inizio esercizio", ""),
        mostrato("txtDescrizioneArticolo", "Descrizione", "fraArticolo", 30),
        mostrato("txtUnitaMisura", "u.m.", "fraArticolo", 2),
        mostrato("txtQuantitàEsistenza", "Esistenza", "fraArticolo"),
        mostrato("txtQuantitàDisponibilità", "Disponibilità", "fraArticolo"),
        {.controllo = "txtLottoMinimoRiordino", .etichetta = "Lotto di riordino", .suggerimento = " Lotto di riordino", .cornice = "fraRiordino",
         .crea = quantitaContabileArticoli},
        {.controllo = "txtScortaMinima", .etichetta = "Scorta minima", .suggerimento = " Scorta minima", .cornice = "fraRiordino", .crea = quantitaContabileArticoli},
        {.controllo = "txtScortaMassima", .etichetta = "Scorta massima", .suggerimento = " Scorta massima", .cornice = "fraRiordino",
         .crea = quantitaContabileArticoli},
        mostrato("txtPrzMedioCarico", "Prz medio carico", "fraStatistici"),
        mostrato("txtPrzMedioVendita", "Prz medio vendita", "fraStatistici"),
        mostrato("txtRicaricoMedio", "Ricarico medio", "fraStatistici"),
        mostrato("txtPercRicaricoMedio", "% Ricarico", "fraStatistici"),
        mostrato("txtPercMarContrib", "Margine contr.", "fraStatistici"),
        mostrato("txtValMedioOrd", "Val. medio ordin.", "fraStatistici"),
        mostrato("txtValMedioImp", "Val. medio impegn.", "fraStatistici"),
        mostrato("txtValorePrezzoMedio", "Val. a prz medio", "fraStatistici"),
        mostrato("txtGiacenzaMedia", "Giacenza media", "fraStatistici"),
        v("txtValoreGiacenzaIniziale", "Valore Giacenza Iniziale", "Valore giac. iniz.", " Valore giacenza ad inizio esercizio"),
        q("txtQuantitàCarichi", "Quantità Carichi", "Carichi fornitore", " Quantità carichi acquisti o carichi interni"),
        q("txtAltriCarichi", "Quantità altri Carichi", "Altri carichi", " Quantità  altri carichi"),
        v("txtValoreCarichi", "Valore Carichi", "Valore carichi", " Valore totale dei carichi"),
        mostrato("txtDataUltimoAcquisto", "Data ultima acq.", "fraProgressivi", 10),
        q("txtQuantitàScarichi", "Quantità Scarichi", "Scarichi vend.", " Quantità scarichi per vendite o altri scarichi"),
        q("txtAltriScarichi", "Quantità altri Scarichi", "Altri scarichi", " Quantità altri scarichi"),
        v("txtValoreScarichi", "Valore Scarichi", "Valore venduto", " Valore totale degli scarichi"),
        {.controllo = "txtDataUltimaVendita", .campo = "Data Ultima Vendita", .tipo = TipoCampo::Data, .etichetta = "Data ultima vend.",
         .suggerimento = " Data ultima vendita", .cornice = "fraProgressivi"},
        q("txtQuantitàOrdinato", "Quantità Ordinato", "Quantità ordinato", " Quantità ordinato a fornitori"),
        v("txtValoreOrdinato", "Valore Ordinato", "Valore ordinato", " Valore totale dell'ordinato"),
        mostrato("txtInizioAnnoFiscale", "Inizio anno fisc.", "fraProgressivi", 10),
        q("txtQuantitàImpegnato", "Quantità Impegnato", "Quantità impegn.", " Quantità impegnata da clienti"),
        v("txtValoreImpegnato", "Valore Impegnato", "Valore impegnato", " Valore totale dell'impegnato"),
    };
}

const QString kTitoloArticolo = QStringLiteral("CONTABILE ARTICOLI - Codice articolo");
// The empty date mask, used both to show a missing fiscal year start and to recognise it in
// Form_Load().
const QString kVuota = QStringLiteral("__/__/____");

} // namespace

frmContabileArticoli::frmContabileArticoli()
    : FinestraRegistro({.nome = "frmContabileArticoli", .caption = "Contabile Articoli", .programma = " Contabile articoli",
                        .tabella = "Contabile Articoli", .campi = campi(), .ricerca = mfc::Metodo(&clsRicerca::F4Articoli),
                        .voceMenuChiave = "mnuContabileArticoli"})
{
    // The base has already built the boxes from campi() when this body runs. findChild gives null
    // when the name or the widget type does not match, so a box asked for with the wrong helper
    // would fail only when first used.
    const auto t = [this](const char *n) { return findChild<QLineEdit *>(QString::fromUtf8(n)); };
    const auto b = [this](const char *n) { return findChild<BoxNumerico *>(QString::fromUtf8(n)); };
    txtCodiceArticolo = t("txtCodiceArticolo");
    txtDescrizioneArticolo = t("txtDescrizioneArticolo");
    txtUnitaMisura = t("txtUnitaMisura");
    txtQuantitàEsistenza = t("txtQuantitàEsistenza");
    txtQuantitàDisponibilità = t("txtQuantitàDisponibilità");
    txtDataUltimoAcquisto = t("txtDataUltimoAcquisto");
    txtDataUltimaVendita = t("txtDataUltimaVendita");
    txtInizioAnnoFiscale = t("txtInizioAnnoFiscale");
    txtPrzMedioCarico = t("txtPrzMedioCarico");
    txtPrzMedioVendita = t("txtPrzMedioVendita");
    txtRicaricoMedio = t("txtRicaricoMedio");
    txtPercRicaricoMedio = t("txtPercRicaricoMedio");
    txtPercMarContrib = t("txtPercMarContrib");
    txtValMedioOrd = t("txtValMedioOrd");
    txtValMedioImp = t("txtValMedioImp");
    txtValorePrezzoMedio = t("txtValorePrezzoMedio");
    txtGiacenzaMedia = t("txtGiacenzaMedia");
    txtQuantitàGiacenzaIniziale = b("txtQuantitàGiacenzaIniziale");
    txtValoreGiacenzaIniziale = b("txtValoreGiacenzaIniziale");
    txtQuantitàCarichi = b("txtQuantitàCarichi");
    txtAltriCarichi = b("txtAltriCarichi");
    txtValoreCarichi = b("txtValoreCarichi");
    txtQuantitàScarichi = b("txtQuantitàScarichi");
    txtAltriScarichi = b("txtAltriScarichi");
    txtValoreScarichi = b("txtValoreScarichi");
    txtQuantitàImpegnato = b("txtQuantitàImpegnato");
    txtValoreImpegnato = b("txtValoreImpegnato");
    txtQuantitàOrdinato = b("txtQuantitàOrdinato");
    txtValoreOrdinato = b("txtValoreOrdinato");
    txtLottoMinimoRiordino = b("txtLottoMinimoRiordino");
    txtScortaMinima = b("txtScortaMinima");
    txtScortaMassima = b("txtScortaMassima");

    // Computed or borrowed values: the user can neither type in them nor reach them with the
    // keyboard. They are set by code alone.
    for (QLineEdit *m : {txtDescrizioneArticolo, txtUnitaMisura, txtQuantitàEsistenza, txtQuantitàDisponibilità, txtDataUltimoAcquisto,
                         txtInizioAnnoFiscale, txtPrzMedioCarico, txtPrzMedioVendita, txtRicaricoMedio, txtPercRicaricoMedio,
                         txtPercMarContrib, txtValMedioOrd, txtValMedioImp, txtValorePrezzoMedio, txtGiacenzaMedia}) {
        m->setReadOnly(true);
        m->setFocusPolicy(Qt::NoFocus);
    }
    // The figures follow every box of the twelve when it is left.
    for (BoxNumerico *box : {txtQuantitàGiacenzaIniziale, txtValoreGiacenzaIniziale, txtQuantitàCarichi, txtAltriCarichi, txtValoreCarichi,
                             txtQuantitàScarichi, txtAltriScarichi, txtValoreScarichi, txtQuantitàImpegnato, txtValoreImpegnato,
                             txtQuantitàOrdinato, txtValoreOrdinato}) {
        // The handler already in place is copied into the new one before being overwritten, and
        // runs first, so the box finishes its own work on the text before the figures are computed
        // from it. Without the chain that earlier handling would be lost.
        forms::Eventi &ev = forms::eventi(box);
        ev.LostFocus = [this, prima = ev.LostFocus] {
            if (prima)
                prima();
            calcoli_articolo();
        };
    }
    // The reorder data are the article's: the user's change marks the record too.
    for (BoxNumerico *box : {txtLottoMinimoRiordino, txtScortaMinima, txtScortaMassima})
        fc::AllaModificaDellUtente(*box, this, [this] { modificato_ = true; });
}

// The base loads first, then the print button is shown and the fiscal year start is read. A
// missing date and a start later than today each give a warning, but the window stays usable; a
// start of today gives none.
void frmContabileArticoli::Form_Load()
{
    FinestraRegistro::Form_Load();
    cmdStampa->setVisible(true);
    Carica_parametri_predefiniti();
    if (txtInizioAnnoFiscale->text() == kVuota) {
        fc::Avviso(QStringLiteral("Dato mancante! Devi inserire l'inizio anno fiscale in parametri azienda"), forms::vbExclamation, Caption());
    } else {
        const QDate inizio = QDate::fromString(txtInizioAnnoFiscale->text(), QStringLiteral("dd/MM/yyyy"));
        if (inizio.isValid() && inizio > QDate::currentDate())
            fc::Avviso(QStringLiteral("Attenzione: la data corrente e' inferiore a quella di inizio anno fiscale impostata in PARAMETRI AZIENDA"),
                       forms::vbExclamation, Caption());
    }
}

void frmContabileArticoli::Carica_parametri_predefiniti()
{
    try {
        dao::Recordset rs = fc::Contesto().DbAzienda.OpenRecordset(QStringLiteral("Tabella Azienda"), dao::dbOpenTable);
        if (!rs.Eof()) {
            const vb::Variant inizio = rs(QStringLiteral("Inizio anno fiscale")).Value();
            // A Null date is written as the empty mask, the very text Form_Load() compares with to
            // warn the user.
            txtInizioAnnoFiscale->setText(inizio.isNull() ? kVuota : inizio.toDate().toString(QStringLiteral("dd/MM/yyyy")));
        }
        rs.Close();
    } catch (const dao::DaoError &) {
        // the company table unreadable: the field stays as it was
    }
    // Placed after the try block so the locks are released whether the table was read or failed.
    modRete::RilasciaBlocchiDB();
}

// Accepts the key only if the article exists in the article archive; whether it has a stock record
// is not looked at here. On success articolo_ holds what dopoCaricamento() will show, so this must
// run before it.
bool frmContabileArticoli::verificaChiave()
{
    // An additional code is first turned into its article's code, then trimmed and raised to upper
    // case. The box is rewritten when the result differs, so the rest of the window works with the
    // real code.
    const QString codice = fc::ArticoloDaCodiceAggiuntivo(txtCodiceArticolo->text()).trimmed().toUpper();
    if (codice != txtCodiceArticolo->text())
        txtCodiceArticolo->setText(codice);
    bool trovato = false;
    try {
        dao::Recordset rs = fc::Contesto().DbAzienda.OpenRecordset(QStringLiteral("Anagrafica Articoli"), dao::dbOpenTable);
        rs.Index(QStringLiteral("PrimaryKey"));
        rs.Seek(QStringLiteral("="), {vb::Variant(codice)});
        if (!rs.NoMatch()) {
            trovato = true;
            // A Null text column becomes an empty string.
            const auto testo = [&rs](const char *n) {
                const vb::Variant x = rs(QString::fromUtf8(n)).Value();
                return x.isNull() ? QString() : x.toString();
            };
            const auto cifra = [&rs](const char *n) { return fc::ValoreCampo(rs(QString::fromUtf8(n)), 0.0).toDouble(); };
            // Copied while the recordset stands on the article found, since it is closed right
            // after; the last purchase is likewise worked out from this same record.
            articolo_ = {.descrizione = testo("Descrizione articolo"), .unita = testo("Unità di Misura"), .lotto = cifra("Lotto Riordino"),
                         .minima = cifra("Scorta Minima"), .massima = cifra("Scorta Massima"),
                         .ultimoAcquisto = warehouse::UltimoAcquisto(rs)};
        }
        rs.Close();
    } catch (const dao::DaoError &e) {
        // The locks are released before the message, so they are not held while the user reads it.
        // Returning false refuses the key without clearing the boxes.
        modRete::RilasciaBlocchiDB();
        fc::ErroreNonGestito(QString(fc::Testi::kErroreNonGestitoCodice), e.Number(), forms::vbCritical, QStringLiteral("Attenzione!"));
        return false;
    }
    modRete::RilasciaBlocchiDB();
    if (trovato)
        return true;
    // The fields are emptied first and the code put back after, then enabled and selected, so the
    // user sees what was not found and can type over it.
    Azzera_Campi();
    txtCodiceArticolo->setText(codice);
    fc::Avviso(QStringLiteral("Articolo non trovato o Archivio vuoto."), forms::vbInformation, kTitoloArticolo);
    txtCodiceArticolo->setEnabled(true);
    txtCodiceArticolo->selectAll();
    return false;
}

// The figures as loaded belong to the stock record shown.
void frmContabileArticoli::svuotaStatoRecord() { caricate_.Svuota(); }

void frmContabileArticoli::nuovoRecord()
{
    // A new stock record starts from zeros, never from what was shown before.
    for (BoxNumerico *box : {txtQuantitàGiacenzaIniziale, txtQuantitàCarichi, txtAltriCarichi, txtQuantitàScarichi, txtAltriScarichi,
                             txtQuantitàImpegnato, txtQuantitàOrdinato})
        box->setText(fc::FormattaQuantita(0.0));
    // Amounts take the currency format, quantities above take their own; the text of each box has
    // to suit its widget.
    for (BoxNumerico *box : {txtValoreGiacenzaIniziale, txtValoreCarichi, txtValoreScarichi, txtValoreImpegnato, txtValoreOrdinato})
        box->setText(fc::FormattaImportoValuta(0.0));
    txtDataUltimaVendita->clear();
}

void frmContabileArticoli::leggiRecord(dao::Recordset &rs)
{
    // The twelve as stored: a box left as shown holds its figure whole.
    const warehouse::ProgressiviArticolo p = warehouse::ProgressiviContabile(rs);
    // The first entry spells out std::pair because the list's type is deduced from it; the bare
    // braces that follow are converted to that type. For this reason the five amounts are turned
    // into double, like the seven quantities.
    for (const auto &[box, valore] : {std::pair{txtQuantitàGiacenzaIniziale, p.qgi}, {txtValoreGiacenzaIniziale, p.vgi.toDouble()},
                                      {txtQuantitàCarichi, p.qc}, {txtAltriCarichi, p.qac}, {txtValoreCarichi, p.vc.toDouble()},
                                      {txtQuantitàScarichi, p.qs}, {txtAltriScarichi, p.qas}, {txtValoreScarichi, p.vs.toDouble()},
                                      {txtQuantitàImpegnato, p.qi}, {txtValoreImpegnato, p.vi.toDouble()}, {txtQuantitàOrdinato, p.qo},
                                      {txtValoreOrdinato, p.vo.toDouble()}})
        caricate_.Tieni(box, valore);
    // Rewrites the seven quantities in the quantity format, with Null shown as zero. The five
    // amounts are not touched here: for them this method only keeps the number in caricate_.
    const auto qta = [&rs](BoxNumerico *box, const char *campo) {
        const vb::Variant x = rs(QString::fromUtf8(campo)).Value();
        box->setText(fc::FormattaQuantita(x.isNull() ? vb::Variant(0.0) : x));
    };
    qta(txtQuantitàGiacenzaIniziale, "Quantità Giacenza Iniziale");
    qta(txtQuantitàCarichi, "Quantità Carichi");
    qta(txtAltriCarichi, "Quantità altri Carichi");
    qta(txtQuantitàScarichi, "Quantità Scarichi");
    qta(txtAltriScarichi, "Quantità altri Scarichi");
    qta(txtQuantitàImpegnato, "Quantità Impegnato");
    qta(txtQuantitàOrdinato, "Quantità Ordinato");
}

// Completes the screen with what the stock record does not supply. It relies on articolo_ as left
// by verificaChiave() and computes the figures last, once the boxes they depend on are filled.
void frmContabileArticoli::dopoCaricamento()
{
    txtDescrizioneArticolo->setText(articolo_.descrizione);
    txtUnitaMisura->setText(articolo_.unita);
    // Text and number go in together: the box shows the formatted quantity, while caricate_ keeps
    // the figure as read, for scriviRecord() to save.
    for (const auto &[box, valore] : {std::pair{txtLottoMinimoRiordino, articolo_.lotto}, {txtScortaMinima, articolo_.minima},
                                      {txtScortaMassima, articolo_.massima}}) {
        box->setText(fc::FormattaQuantita(valore));
        caricate_.Tieni(box, valore);
    }
    // A Null last purchase leaves the box empty instead of showing an invalid date.
    txtDataUltimoAcquisto->setText(articolo_.ultimoAcquisto.isNull() ? QString()
                                                                      : articolo_.ultimoAcquisto.toDate().toString(QStringLiteral("dd/MM/yyyy")));
    cmdRipristina->setEnabled(true);
    calcoli_articolo();
    // Cleared at the very end, so that filling the boxes above does not count as a change to be
    // saved.
    modificato_ = false;
}

// Empties what describes the article. The fiscal year start is left out on purpose of the list
// used in the constructor: it belongs to the company and is read only in Form_Load(), so clearing
// it would lose it while the window stays open.
void frmContabileArticoli::dopoAzzeramento()
{
    for (QLineEdit *m : {txtDescrizioneArticolo, txtUnitaMisura, txtQuantitàEsistenza, txtQuantitàDisponibilità, txtDataUltimoAcquisto,
                         txtPrzMedioCarico, txtPrzMedioVendita, txtRicaricoMedio, txtPercRicaricoMedio, txtPercMarContrib, txtValMedioOrd,
                         txtValMedioImp, txtValorePrezzoMedio, txtGiacenzaMedia})
        m->clear();
    for (BoxNumerico *box : {txtLottoMinimoRiordino, txtScortaMinima, txtScortaMassima})
        box->setText(QString());
}

// Works from the recordset and not from the boxes, so the stored existence and availability agree
// with the progressives in the same record. Only after this are the article's reorder data
// written.
void frmContabileArticoli::scriviRecord(dao::Recordset &rs)
{
    // Existence and availability of the progressives as this save writes them.
    const warehouse::FigureArticolo f =
        warehouse::calcoli_articolo(warehouse::ProgressiviContabile(rs), warehouse::kDecimaliFigure);
    // The screen gets the same figures that are stored just below, so the two cannot differ after
    // a save.
    mostraFigure(f);
    // The stock table keeps its own copy of the description; the box holds the one
    // dopoCaricamento() took from the article.
    rs(QStringLiteral("Descrizione articolo")) = vb::Variant(txtDescrizioneArticolo->text());
    rs(QStringLiteral("Quantità Esistenza")) = vb::Variant(f.esistenza);
    rs(QStringLiteral("Quantità Disponibilità")) = vb::Variant(f.disponibilita);
    // The article's reorder data in the same transaction as the stock record.
    warehouse::ScriviRiordino(TestiChiave().value(0).toString(),
                              {caricate_.Numero(txtLottoMinimoRiordino), caricate_.Numero(txtScortaMinima),
                               caricate_.Numero(txtScortaMassima)});
}

// Recalculates from the boxes as they stand, with nothing written to the archive. The name is
// shared with the warehouse function that does the arithmetic, so the call below needs its
// namespace. Both this method and scriviRecord() pass kDecimaliFigure, which keeps the figures
// seen while editing in line with the saved ones.
void frmContabileArticoli::calcoli_articolo()
{
    // Numbers are asked of caricate_ and not parsed from the text, so a box left as loaded
    // contributes its full stored figure and not the rounded one on display.
    const auto n = [this](BoxNumerico *b) { return caricate_.Numero(b); };
    // A value as an amount; beyond the amount's range (its box told the user
    // so) the number typed.
    const auto v = [&n](BoxNumerico *b) {
        const double d = n(b);
        return EditorNumerico::ImportoRappresentabile(d) ? vb::Variant(vb::Currency(d)) : vb::Variant(d);
    };
    // Quantities go in as plain numbers and amounts as variants. The designators must follow the
    // order in which the struct declares its members.
    mostraFigure(warehouse::calcoli_articolo(
        {.qgi = n(txtQuantitàGiacenzaIniziale), .vgi = v(txtValoreGiacenzaIniziale), .qc = n(txtQuantitàCarichi), .qac = n(txtAltriCarichi),
         .vc = v(txtValoreCarichi), .qs = n(txtQuantitàScarichi), .qas = n(txtAltriScarichi), .vs = v(txtValoreScarichi),
         .qi = n(txtQuantitàImpegnato), .vi = v(txtValoreImpegnato), .qo = n(txtQuantitàOrdinato), .vo = v(txtValoreOrdinato)},
        warehouse::kDecimaliFigure));
}

// The single place where derived figures reach the screen, called while editing by
// calcoli_articolo() and on saving by scriviRecord(). Prices and values go through TestoFigura(),
// the two ratios through TestoPercentuale().
void frmContabileArticoli::mostraFigure(const warehouse::FigureArticolo &f)
{
    // Plain numbers, no grouping and no fixed decimals.
    txtQuantitàEsistenza->setText(vb::Format(f.esistenza));
    txtQuantitàDisponibilità->setText(vb::Format(f.disponibilita));
    txtPrzMedioCarico->setText(warehouse::TestoFigura(f.prezzoMedioCarico));
    txtPrzMedioVendita->setText(warehouse::TestoFigura(f.prezzoMedioVendita));
    txtRicaricoMedio->setText(warehouse::TestoFigura(f.ricarico));
    txtPercRicaricoMedio->setText(warehouse::TestoPercentuale(f.percRicarico));
    txtPercMarContrib->setText(warehouse::TestoPercentuale(f.percMargine));
    txtValMedioOrd->setText(warehouse::TestoFigura(f.valMedioOrdinato));
    txtValMedioImp->setText(warehouse::TestoFigura(f.valMedioImpegnato));
    txtValorePrezzoMedio->setText(warehouse::TestoFigura(f.valorePrezzoMedio));
    txtGiacenzaMedia->clear();
}

void frmContabileArticoli::cmdStampa_Click()
{
    // The print window is created by name, so this file needs no header for it; if none comes
    // back, the button does nothing. ShowModal() holds this window until the dialog is closed.
    forms::Form *dialogo = forms::CreaFinestra(QStringLiteral("frmStampaContabile"));
    if (dialogo)
        dialogo->ShowModal();
}
