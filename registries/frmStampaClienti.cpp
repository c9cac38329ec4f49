/*
 * Prints customer or supplier cards and holds the dialog that selects them. cmdStampa_Click
 * gathers the controls into a SelezioneSchede for StampaSchede, which walks the table in the
 * chosen index order and skips records outside the code range or the zone filters. For a record it
 * keeps, leggiScheda turns the row into texts and scheda draws them in the chosen layout, while
 * the matching entry of kFormati gives the step down the page and the moment to start a new one.
 * All drawing shares one clsTiplex. In the dialog, collega ties the code fields to their lookups
 * and runs again when the registry changes.
 */
#include "frmStampaClienti.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "ErroreStampa.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniStampa.h"
#include "Listato.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Testi.h"
#include "clsRicerca.h"
#include "clsTiplex.h"
#include "fonts.h"
#include "modRete.h"
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace registries {

using namespace FunzioniComuni;
namespace mfc = ModFormattazioneCampi;

namespace {

// A layout: its title, card height (mm), units a card takes and the units
// beyond which a page is full.
struct Formato {
    const char *codice, *titolo;
    double altezza;
    // The units are only a counter for page breaks and are independent of the height in
    // millimetres. A page is closed once the count is greater than `limite`, so the card that
    // crosses the limit is still drawn on it.
    int unita, limite;
};
// Cards to a page: "ss" 14 (14 x 4 = 56 > 55), "sa" 5 (40 > 39), "rt" 22 (44 > 42), "sc" 14 (56 >
// 53). In "ss" the 14th card starts at T = 13 x 19 = 247 and its box ends at 285 mm, so a change
// to a height or a limit must be checked against the foot of the page. The first entry also serves
// a layout code that matches none.
constexpr Formato kFormati[] = {
    {"ss", " STAMPA SINTETICA - ", 19, 4, 55},
    {"sa", " STAMPA ANALITICA - ", 51, 8, 39},
    {"rt", " RUBRICA TELEFONICA - ", 12, 2, 42},
    {"sc", " STAMPA COD. FATT. CLIENTI - ", 19, 4, 53},
};

// The card's values, each in its slot.
struct Scheda {
    // Texts ready to print, already sized by leggiScheda. Trailing blanks may be part of them,
    // which matters wherever a text is measured or joined to another.
    QString codice, nome, nome2, indirizzo, email, web, cap, localita, provincia, telefono, fax, contatto, piva, cf, zona, sottozona,
        iva, esenzione, dataEsenzione, pagamento, desPagamento, banca, desBanca, agenzia, desAgenzia, listino, desListino, sconto,
        sconto2, agente;
    QString testoZona() const { return zona + QLatin1Char('/') + sottozona; }
    QString testoLocalita() const { return cap + QLatin1Char(' ') + localita + QStringLiteral(" (") + provincia + QLatin1Char(')'); }
};

// Reads all the columns whatever the layout, so both registries must have them under these names;
// the supplier table too is read through "Codice Cliente".
Scheda leggiScheda(dao::Recordset &rs)
{
    // Two ways to read a column: `c` hands the field itself to Colonna, while `v` first takes the
    // plain value as text, with null as an empty text. The e-mail and the web site go through `v`.
    const auto c = [&rs](const char *campoStampaClienti, int larghezza) { return Colonna(rs(QString::fromUtf8(campoStampaClienti)), larghezza); };
    const auto v = [&rs](const char *campoStampaClienti, int larghezza) {
        const vb::Variant x = rs(QString::fromUtf8(campoStampaClienti)).Value();
        return Colonna(x.isNull() ? QString() : x.toString(), larghezza);
    };
    Scheda s;
    s.codice = c("Codice Cliente", 6);
    s.nome = c("Ragione Sociale", 40);
    s.nome2 = c("Ragione Sociale 2", 40);
    s.indirizzo = c("Indirizzo", 30);
    s.email = v("E-mail", 40);
    s.web = v("Sito Web", 40);
    s.cap = c("CAP", 5);
    s.localita = c("Località", 30);
    s.provincia = c("Provincia", 2);
    s.telefono = c("Telefono", 20);
    s.fax = c("Fax", 20);
    s.contatto = c("Contatto", 20);
    s.piva = c("Partita Iva", 11);
    s.cf = c("Codice Fiscale", 16);
    s.zona = c("Codice Zona", 2);
    s.sottozona = c("Codice SottoZona", 3);
    s.iva = c("Descrizione Iva", 20);
    // A number longer than its slot (thousands separators) keeps every digit.
    const QString esenzione = c("Numero Esenzione", 16).trimmed();
    // Short numbers are filled to 8 characters so that the " Data " printed after them stays in
    // place: "123" gets five blanks. "1.234.567" has 9 characters and is kept whole; testoEntro
    // then shrinks the line if it must.
    s.esenzione = esenzione.size() > 8 ? esenzione : esenzione.leftJustified(8);
    s.dataEsenzione = c("Data Esenzione", 10);
    s.pagamento = c("Codice Pagamento", 3);
    s.desPagamento = c("Descrizione Pagamento", 40);
    s.banca = c("Codice Banca", 5);
    s.desBanca = c("Descrizione Banca", 15);
    s.agenzia = c("Codice Agenzia", 5);
    s.desAgenzia = c("Descrizione Agenzia", 15);
    s.listino = c("Numero Listino", 2);
    s.desListino = c("Descrizione Listino", 30);
    s.sconto = c("Sconto %", 6);
    s.sconto2 = c("Sconto2 %", 6);
    s.agente = c("Cod Agente", 6);
    return s;
}

// Thin layer over the document, with positions in millimetres. The font is state of the document
// and outlasts a call, so each text method sets weight and size before it writes and callers need
// not restore anything between texts. It only refers to the document, which must outlive it.
class Disegno {
public:
    explicit Disegno(clsTiplex &t) : t_(t) {}
    // A text at (x, y), at `dimensione`, bold or not.
    void testo(double x, double y, const QString &s, bool grassetto = false, float dimensione = 10)
    {
        t_.setFontBold(grassetto);
        t_.setFontSize(dimensione);
        t_.setCurrentX(float(x));
        t_.setCurrentY(float(y));
        t_.DrawText(s);
    }
    // A text at (x, y) in `dimensione` (6 points), regular, cut where it
    // would reach `fine`, the rule that closes its box.
    void testoFino(double x, double y, const QString &s, double fine, float dimensione)
    {
        t_.setFontBold(false);
        t_.setFontSize(dimensione);
        StampaAdattata(t_, x, y, s, fine);
    }
    // A text at (x, y), regular, kept left of `fine`, the rule or edge that
    // closes its column: in size 10 when it fits, else smaller; never cut.
    void testoEntro(double x, double y, const QString &s, double fine)
    {
        t_.setFontBold(false);
        t_.setFontSize(10);
        StampaAdattata(t_, x, y, s, fine, true);
    }
    // Where a text at `x` ends, in the listing's font at `dimensione`.
    double fine(double x, const QString &s, bool grassetto, float dimensione) const
    {
        // Works on a copy of the font, so measuring leaves the document's current weight and size
        // alone.
        printer::Font f = t_.Superficie().font();
        f.bold = grassetto;
        f.size = dimensione;
        QString visibile = s;
        // Padding is not visible: without this a short name filled up to 40 characters would
        // measure as a full one and push what follows it to the right.
        while (visibile.endsWith(QLatin1Char(' ')))
            visibile.chop(1);
        return x + printer::textWidthMm(f, visibile);
    }
    // The "B" option turns the line between two corners into a rectangle; linea leaves it out.
    void box(double x1, double y1, double x2, double y2) { t_.DrawLine(x1, y1, x2, y2, {}, QStringLiteral("B")); }
    void linea(double x1, double y1, double x2, double y2) { t_.DrawLine(x1, y1, x2, y2); }

private:
    clsTiplex &t_;
};

// Draws the heading of the current page, so it must follow NewPage for Page() to give the right
// number. The thick pen is only for the frame and goes back to 1 before the cards draw their
// boxes. The date is the day of printing, and the page number is set right in 4 characters, page 3
// as "   3".
void cornice(clsTiplex &t, const QString &titolo)
{
    t.setDrawWidth(4);
    t.DrawLine(5, 7, 202, 16, {}, QStringLiteral("B"));
    t.setDrawWidth(1);
    Disegno d(t);
    d.testo(5, 10, titolo, true, 16);
    d.testo(142, 11, QStringLiteral("Data: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  Pag. ")
                         + QString::number(t.Page()).rightJustified(4, QLatin1Char(' ')),
            true, 10);
    t.setFontBold(false);
}

// Draws one card. `T` is how far it lies below the first card of the page, so its heights are
// written as T plus a constant: 0 for the first card, then one `altezza` more for each. `layout`
// is a code out of kFormati, and the last branch takes the one not tested by name, "sc".
void scheda(clsTiplex &t, const QString &layout, const Scheda &s, double T)
{
    Disegno d(t);
    if (layout == QLatin1String("ss")) {
        d.box(5, T + 20, 202, T + 38);
        d.box(20, T + 20, 130, T + 38);
        d.testo(6, T + 22, s.codice, true);
        d.testo(21, T + 22, s.nome, true);
        d.testo(21, T + 26, s.nome2, true);
        // The web site and the e-mail beside the second name and the address
        // (after them when those are long), cut at the rule at 130.
        d.testoFino(std::max(86.0, d.fine(21, s.nome2, true, 10) + 1), T + 27, s.web, 130, 6);
        d.testo(6, T + 30, s.testoZona());
        d.testo(21, T + 30, s.indirizzo);
        // Starts at 86 or 1 mm after the address, whichever is further right: an address ending at
        // 60 gives 86, one ending at 95 gives 96. The address is measured regular because it was
        // printed regular; the second name above is measured bold for the same reason.
        d.testoFino(std::max(86.0, d.fine(21, s.indirizzo, false, 10) + 1), T + 31, s.email, 130, 6);
        d.testo(21, T + 34, s.testoLocalita());
        d.testo(131, T + 22, QStringLiteral("Tel. ") + s.telefono);
        d.testo(131, T + 26, QStringLiteral("Fax  ") + s.fax);
        d.testo(131, T + 30, QStringLiteral("PI   ") + s.piva);
        d.testo(131, T + 34, QStringLiteral("CF   ") + s.cf);
        // Both heights are equal, so the box flattens into a rule along the card's lower edge.
        d.box(5, T + 38, 202, T + 38);
    } else if (layout == QLatin1String("sa")) {
        // The outer box is the card. The inner one leaves a narrow column on the left for code and
        // zone and a strip below T + 57; the short line at T + 57 further down carries that rule
        // through to the left edge. The rule at 117 separates the counterparty's details from VAT,
        // bank, price list and discount.
        d.box(5, T + 20, 202, T + 65);
        d.box(19, T + 20, 202, T + 57);
        d.linea(117, T + 20, 117, T + 65);
        d.testo(6, T + 22, s.codice, true);
        d.testo(6, T + 32, s.testoZona());
        d.testo(20, T + 22, s.nome, true);
        d.testo(20, T + 25, s.nome2, true);
        d.box(19, T + 30, 202, T + 40);
        d.testo(20, T + 32, s.indirizzo);
        d.testo(20, T + 35, s.testoLocalita());
        d.testo(20, T + 42, QStringLiteral("PI ") + s.piva);
        // 60 is the rule drawn next, between this column and the telephone numbers; moving one
        // means moving the other.
        d.testoEntro(20, T + 45, QStringLiteral("CF ") + s.cf, 60);
        d.linea(60, T + 40, 60, T + 50);
        d.testo(61, T + 42, QStringLiteral("Tel. ") + s.telefono);
        d.testo(61, T + 45, QStringLiteral("Fax  ") + s.fax);
        d.linea(19, T + 50, 202, T + 50);
        d.testo(20, T + 52, s.pagamento + QLatin1Char(' ') + s.desPagamento);
        d.linea(5, T + 57, 19, T + 57);
        d.testo(118, T + 22, s.iva);
        d.testoEntro(118, T + 25, QStringLiteral("Esen. N. ") + s.esenzione + QStringLiteral(" Data ") + s.dataEsenzione, 202);
        d.testo(118, T + 32, s.banca + QLatin1Char('/') + s.agenzia);
        d.testo(118, T + 35, s.desBanca + QLatin1Char(' ') + s.desAgenzia);
        d.testoEntro(118, T + 42, QStringLiteral("Listino ") + s.listino + QLatin1Char(' ') + s.desListino, 202);
        d.testo(118, T + 52, QStringLiteral("Sconto ") + s.sconto);
    } else if (layout == QLatin1String("rt")) {
        // At a fixed height, not relative to T: each card writes the column titles again on the
        // same spot, which puts them on every page without cornice having to know the layout.
        d.testo(136, 16, QStringLiteral("Telefono      Fax"));
        d.box(5, T + 20, 202, T + 30);
        d.box(20, T + 20, 135, T + 30);
        d.testo(6, T + 22, s.codice, true);
        d.testo(22, T + 22, s.nome, true);
        // The address ends before the town at 85, smaller when it is long.
        d.testoEntro(22, T + 26, s.indirizzo, 85);
        // Twenty characters take a five-character CAP, a blank and the first 14 of the town.
        d.testo(85, T + 26, s.testoLocalita().left(20));
        // Each number within its column: the fax's begins at 165, the card
        // ends at 202.
        d.testoEntro(136, T + 22, s.telefono, 165);
        d.testoEntro(165, T + 22, s.fax, 202);
        d.testo(136, T + 26, s.contatto);
        d.box(5, T + 30, 202, T + 30);
    } else {
        // These two title rows also stand at fixed heights and are repeated by each card. They
        // reach lower than in the other layouts, which is why the boxes here begin at T + 25 and
        // not at T + 20.
        d.testo(6, 17, QStringLiteral("Codice      Rag. Soc 1"), true);
        d.testo(6, 21, QStringLiteral("Zona/SZona  Codice pagamento Cod. Banca     Cod Agente   Cod Listino  Sconti clienti"), true);
        d.box(5, T + 25, 202, T + 40);
        d.box(25, T + 25, 135, T + 40);
        d.testo(6, T + 26, s.codice, true);
        d.testo(32, T + 26, s.nome, true);
        d.testo(32, T + 30, s.nome2, true);
        d.testo(6, T + 36, s.testoZona());
        d.testo(31, T + 36, s.pagamento);
        d.testo(67, T + 36, s.banca + QLatin1Char('/'));
        d.testo(79, T + 36, s.agenzia);
        d.testo(98, T + 36, s.agente);
        d.testo(127, T + 36, s.listino);
        d.testo(155, T + 36, s.sconto + QLatin1Char('%'));
        d.testo(175, T + 36, s.sconto2 + QLatin1Char('%'));
    }
    t.setFontBold(false);
    t.setFontSize(10);
}

} // namespace

// Runs from the destination dialog to the end of the document. `esito` starts as Stampato and is
// changed only when no card passes or an error is caught; a cancelled dialog and an empty table
// return early instead, and the latter does its own clean-up first.
EsitoSchede StampaSchede(const SelezioneSchede &sel, const QString &titolo, const std::function<void(const QString &)> &avanzamento)
{
    const auto mostra = [&avanzamento](const QString &s) {
        if (avanzamento)
            avanzamento(s);
    };
    const Formato *f = &kFormati[0];
    for (const Formato &x : kFormati)
        if (sel.layout == QLatin1String(x.codice))
            f = &x;
    const double da = mfc::ConvertiNumero(sel.daCodice), a = mfc::ConvertiNumero(sel.aCodice);
    clsTiplex t;
    dao::Recordset rs;
    EsitoSchede esito = EsitoSchede::Stampato;
    // Shared by both catch clauses. The cursor returns to normal before a message can open, and
    // the document is dropped. A cancellation by the user is told apart by its number and ends
    // without a message, as the user already knows.
    const auto errore = [&](int numero) {
        CursoreNormale();
        t.KillDoc();
        if (numero != printing::errAnnullatoDallUtente)
            Avviso(QString(Testi::kErroreStampante), forms::vbExclamation, titolo);
        esito = numero == printing::errAnnullatoDallUtente ? EsitoSchede::Annullato : EsitoSchede::Errore;
    };
    try {
        // Asked before the wait cursor, the document and the table come into play, so a refusal
        // can return at once with nothing to undo.
        if (t.SelectPrintDestination() == clsTiplex::DestinazioneNessuna)
            return EsitoSchede::Annullato;
        TestAreaStampa(t, 29.66, 20.96);
        CursoreAttesa();
        IniziaStampa(t);
        t.setOffsetX(1);
        t.setOffsetY(0);
        // Opened as a table because in DAO only that type of recordset accepts an index, which
        // sets the print order below.
        rs = Contesto().DbAzienda.OpenRecordset(sel.fornitori ? QStringLiteral("Anagrafica Fornitori") : QStringLiteral("Anagrafica Clienti"),
                                                dao::dbOpenTable);
        // Must come before MoveFirst, which in DAO fails on an empty table. The document has been
        // started by now, so it is killed here, and the table is closed by hand because the return
        // skips the clean-up at the end.
        if (rs.Eof()) {
            CursoreNormale();
            Avviso(QString(Testi::kNessunDatoTabellaVuota), forms::vbExclamation, titolo);
            t.KillDoc();
            rs.Close();
            modRete::RilasciaBlocchiDB();
            return EsitoSchede::TabellaVuota;
        }
        // The index is chosen first and the move made after it, so that reading begins at the
        // first record in the new order.
        rs.Index(sel.perNome ? QStringLiteral("Key Ragione Sociale") : QStringLiteral("PrimaryKey"));
        rs.MoveFirst();
        const QString testata = QString::fromUtf8(f->titolo) + (sel.fornitori ? QStringLiteral("FORNITORI") : QStringLiteral("CLIENTI"));
        cornice(t, testata);
        double T = 0;
        int unita = 0, schede = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString codice = FormattaCampo(rs(QStringLiteral("Codice Cliente"))).toString();
            const double n = mfc::ConvertiNumero(codice);
            // A bound of 0 is no bound, and both ends are included. Records beyond the last code
            // are skipped rather than ending the loop, because in name order a code within the
            // range may still follow.
            if ((da != 0 && da > n) || (a != 0 && a < n))
                continue;
            // Compared as exact text with the blanks removed from the field only, so the selection
            // has to arrive trimmed and in the case the table uses. An empty filter lets every
            // zone through.
            if (!sel.zona.isEmpty() && sel.zona != FormattaCampo(rs(QStringLiteral("Codice Zona"))).toString().trimmed())
                continue;
            if (!sel.sottozona.isEmpty() && sel.sottozona != FormattaCampo(rs(QStringLiteral("Codice SottoZona"))).toString().trimmed())
                continue;
            mostra(QStringLiteral("Codice elaborato ") + codice);
            const Scheda s = leggiScheda(rs);
            // Tested before drawing and not after, so a page is started only when there is a card
            // to put on it. In "sa" five cards bring the count to 40, over 39: a sixth opens page
            // two at T = 0, while a run of exactly five ends without a blank page.
            if (unita > f->limite) {
                t.NewPage();
                cornice(t, testata);
                T = 0;
                unita = 0;
            }
            scheda(t, QString::fromUtf8(f->codice), s, T);
            T += f->altezza;
            unita += f->unita;
            ++schede;
        }
        // Clears the progress text before a message may appear. The same call after the catch
        // clauses serves the runs that an error takes away from here.
        mostra(QString());
        CursoreNormale();
        if (schede == 0) {
            // Nothing passed the selection: no frame-only page is delivered.
            Avviso(QString(Testi::kNessunDatoStampato), forms::vbExclamation, titolo);
            t.KillDoc();
            esito = EsitoSchede::NessunaScheda;
        } else {
            t.EndDoc();
        }
    } catch (const printing::ErroreStampa &e) {
        errore(e.Number());
    } catch (const dao::DaoError &e) {
        errore(e.Number());
    }
    mostra(QString());
    // `rs` is declared outside the try so that it can be closed here after an error too. The test
    // is for errors raised before the table was opened.
    if (rs.isOpen())
        rs.Close();
    modRete::RilasciaBlocchiDB();
    return esito;
}

// ---------------------------------------------------------------- the dialog

namespace {

QRadioButton *opzioneStampaClienti(QWidget *genitore, const char *nome, const char *testo)
{
    auto *o = new QRadioButton(QString::fromUtf8(testo), genitore);
    o->setObjectName(QString::fromUtf8(nome));
    return o;
}

// The object name is more than a label: collega refers to the controls by these strings, so they
// must stay equal to the ones written there. Fields created with `attivo` false show the
// description that belongs to a code and cannot be typed in.
QLineEdit *campoStampaClienti(QWidget *genitore, const char *nome, int lunghezza, bool attivo = true)
{
    auto *e = new QLineEdit(genitore);
    e->setObjectName(QString::fromUtf8(nome));
    forms::setMaxLength(*e, lunghezza);
    e->setEnabled(attivo);
    return e;
}

QLabel *etichettaStampaClienti(QWidget *genitore, const char *nome, const char *testo)
{
    auto *l = new QLabel(QString::fromUtf8(testo), genitore);
    l->setObjectName(QString::fromUtf8(nome));
    return l;
}

} // namespace

frmStampaClienti::frmStampaClienti() : Form(QStringLiteral("frmStampaClienti"))
{
    setCaption(QStringLiteral("Stampa clienti"));
    // Radio buttons with the same parent exclude one another, so each of the three choices needs a
    // group box of its own.
    auto *frame4 = new QGroupBox(QStringLiteral("Selezione tipo di stampa"), this);
    frame4->setObjectName(QStringLiteral("Frame4"));
    optStampaSintetica = opzioneStampaClienti(frame4, "optStampaSintetica", "Stampa sintetica");
    optStampaAnalitica = opzioneStampaClienti(frame4, "optStampaAnalitica", "Stampa analitica");
    optRubricaTelefonica = opzioneStampaClienti(frame4, "optRubricaTelefonica", "Stampa rubrica telefonica");
    optStampaSaldi = opzioneStampaClienti(frame4, "optStampaSaldi", "Stampa saldi");
    optStampaCodFattCli = opzioneStampaClienti(frame4, "optStampaCodFattCli", "Stampa Cod. Fatt. Clienti");
    optStampaSintetica->setChecked(true);
    optStampaSaldi->setEnabled(false);
    auto *l4 = new QVBoxLayout(frame4);
    for (QRadioButton *o : {optStampaSintetica, optStampaAnalitica, optRubricaTelefonica, optStampaSaldi, optStampaCodFattCli})
        l4->addWidget(o);
    auto *frame2 = new QGroupBox(QStringLiteral("Tipo di stampa"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    optClienti = opzioneStampaClienti(frame2, "optClienti", "Clienti");
    optFornitori = opzioneStampaClienti(frame2, "optFornitori", "Fornitori");
    optClienti->setChecked(true);
    auto *l2 = new QVBoxLayout(frame2);
    l2->addWidget(optClienti);
    l2->addWidget(optFornitori);
    auto *frame3 = new QGroupBox(QStringLiteral("Tipo di ordinamento"), this);
    frame3->setObjectName(QStringLiteral("Frame3"));
    optCodice = opzioneStampaClienti(frame3, "optCodice", "Codice");
    optRagioneSociale = opzioneStampaClienti(frame3, "optRagioneSociale", "Ragione sociale");
    optCodice->setChecked(true);
    auto *l3 = new QVBoxLayout(frame3);
    l3->addWidget(optCodice);
    l3->addWidget(optRagioneSociale);
    auto *frame1 = new QGroupBox(QStringLiteral("Selezione"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    txtdaCodice = campoStampaClienti(frame1, "txtdaCodice", 6);
    txtdaRagSoc = campoStampaClienti(frame1, "txtdaRagSoc", 30, false);
    txtaCodice = campoStampaClienti(frame1, "txtaCodice", 6);
    txtaRagSoc = campoStampaClienti(frame1, "txtaRagSoc", 30, false);
    txtCodZona = campoStampaClienti(frame1, "txtCodZona", 2);
    txtCodSottozona = campoStampaClienti(frame1, "txtCodSottozona", 3);
    txtZona = campoStampaClienti(frame1, "txtZona", 20, false);
    txtSottozona = campoStampaClienti(frame1, "txtSottozona", 20, false);
    auto *l1 = new QGridLayout(frame1);
    l1->addWidget(etichettaStampaClienti(frame1, "lbldaCodice", "Da codice"), 0, 0);
    l1->addWidget(txtdaCodice, 0, 1);
    l1->addWidget(txtdaRagSoc, 0, 2, 1, 2);
    l1->addWidget(etichettaStampaClienti(frame1, "lblaCodice", "A codice"), 1, 0);
    l1->addWidget(txtaCodice, 1, 1);
    l1->addWidget(txtaRagSoc, 1, 2, 1, 2);
    l1->addWidget(etichettaStampaClienti(frame1, "lblCodZona", "Zona/Sottozona"), 2, 0);
    l1->addWidget(txtCodZona, 2, 1);
    l1->addWidget(txtZona, 2, 2);
    l1->addWidget(txtCodSottozona, 3, 1);
    l1->addWidget(txtSottozona, 3, 2);
    cmdStampa = new QPushButton(QStringLiteral("&Stampa"), this);
    cmdStampa->setObjectName(QStringLiteral("cmdStampa"));
    cmdEsci = new QPushButton(QStringLiteral("&Esci"), this);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    ImpostaPulsanteCancel(cmdEsci);
    stbStato = new QLabel(this);
    stbStato->setObjectName(QStringLiteral("stbStato"));
    auto *g = new QGridLayout(this);
    g->addWidget(frame4, 0, 0, 2, 1);
    g->addWidget(frame2, 0, 1);
    g->addWidget(frame3, 1, 1);
    g->addWidget(frame1, 2, 0, 1, 2);
    g->addWidget(cmdStampa, 3, 0);
    g->addWidget(cmdEsci, 3, 1);
    g->addWidget(stbStato, 4, 0, 1, 2);

    // On a switch both buttons emit toggled, one off and one on; testing `si` makes tipoArchivio
    // run once. The connection comes after the initial setChecked and after the text fields exist,
    // so tipoArchivio, which clears those fields, cannot run during construction. The first
    // binding is made by the direct call to collega at the end.
    for (QRadioButton *o : {optClienti, optFornitori})
        connect(o, &QRadioButton::toggled, this, [this, o](bool si) {
            if (si)
                tipoArchivio();
        });
    connect(cmdStampa, &QPushButton::clicked, this, [this] { cmdStampa_Click(); });
    connect(cmdEsci, &QPushButton::clicked, this, [this] { cmdEsci_Click(); });
    collega();
}

// Builds the whole set of linked codes anew, because the table and the search of the two code
// fields depend on the registry chosen. It finds the controls by name, so they must exist before
// it is called.
void frmStampaClienti::collega()
{
    const QString tabella = optFornitori->isChecked() ? QStringLiteral("Anagrafica Fornitori") : QStringLiteral("Anagrafica Clienti");
    const auto ricerca = RicercaCliFor(optFornitori->isChecked() ? QStringLiteral("F") : QStringLiteral("C"));
    // Takes a search result apart by position: two characters of zone, one separator, three of
    // sub-zone, so "01/002" gives "01" and "002", while "01" alone clears the sub-zone. The zone
    // must be set first, because the key used to check the sub-zone reads it from txtCodZona.
    const auto zona = [this](const QString &r) {
        txtCodZona->setText(r.left(2).trimmed());
        collegati_.Verifica(QStringLiteral("txtCodZona"));
        SelezionaTesto(*txtCodZona);
        const QString sotto = r.mid(3, 3).trimmed();
        if (sotto.isEmpty()) {
            txtCodSottozona->clear();
            txtSottozona->clear();
        } else {
            txtCodSottozona->setText(sotto);
            collegati_.Verifica(QStringLiteral("txtCodSottozona"));
        }
    };
    const ErroreCollegato critico = {.icona = forms::vbCritical};
    // Zones and sub-zones share one table with a two-part key. A zone's own row has a single blank
    // as second part: zone "01" is looked up as ("01", " ") and its sub-zone "002" as ("01",
    // "002"). Both entries answer a search with `zona`, so a choice made from either field fills
    // the two of them.
    collegati_ = CodiciCollegati(
        *this,
        {
            {.controllo = "txtdaCodice", .etichetta = "lbldaCodice", .tabella = tabella, .cifre = 6, .zeroVuoto = true, .svuotaCodice = true,
             .nonCifreRicerca = true, .ricerca = ricerca, .suggerimento = " Digitare il codice di partenza",
             .riempiti = {{"txtdaRagSoc", "Ragione Sociale"}}, .messaggio = "CODICE non in archivio!"},
            {.controllo = "txtaCodice", .etichetta = "lblaCodice", .tabella = tabella, .cifre = 6, .zeroVuoto = true, .svuotaCodice = true,
             .nonCifreRicerca = true, .ricerca = ricerca, .suggerimento = " Digitare il Codice finale",
             .riempiti = {{"txtaRagSoc", "Ragione Sociale"}}, .messaggio = "CODICE non in archivio!",
             .errore = {.testo = "Errore non gestito, codice: "}},
            {.controllo = "txtCodZona", .etichetta = "lblCodZona", .tabella = "Zone Sottozone",
             .chiave = [](const QString &c) { return QVector<vb::Variant>{c, QStringLiteral(" ")}; }, .maiuscolo = true,
             .ricerca = mfc::Metodo(&clsRicerca::F4Zone), .suggerimento = " Filtro sulla zona  - F4 = Lista",
             .riempiti = {{"txtZona", "Descrizione"}}, .vuoti = {"txtZona", "txtCodSottozona", "txtSottozona"},
             .messaggio = "CODICE ZONA non in archivio!", .titolo = "STAMPA CLI/FOR - Codice zona",
             .errore = {.icona = forms::vbCritical, .titolo = "Attenzione!"}, .risposta = zona},
            {.controllo = "txtCodSottozona", .tabella = "Zone Sottozone",
             .chiave = [this](const QString &c) { return QVector<vb::Variant>{txtCodZona->text().trimmed(), c}; }, .maiuscolo = true,
             .ricerca = mfc::Metodo(&clsRicerca::F4Zone), .suggerimento = " Filtro sulla sottozona - F4 = Lista",
             .riempiti = {{"txtSottozona", "Descrizione"}}, .messaggio = "CODICE SOTTOZONA CLIENTE non in archivio!",
             .titolo = "ANAGRAFICA CLIENTI/FORN. - Sottozona", .svuotaSeMancante = {"txtCodSottozona"}, .errore = critico,
             .risposta = zona},
        });
}

// The codes and names typed so far belong to the other registry, so they are cleared before the
// fields are bound to the new table. The zone filters stay, since both registries use the same
// zone table.
void frmStampaClienti::tipoArchivio()
{
    setCaption(optFornitori->isChecked() ? QStringLiteral("Stampa fornitori") : QStringLiteral("Stampa clienti"));
    for (QLineEdit *e : {txtdaCodice, txtaCodice, txtdaRagSoc, txtaRagSoc})
        e->clear();
    collega();
}

void frmStampaClienti::Form_Load()
{
    CentraForm(*this);
    mfc::InizializzaForm(*this, height());
}

void frmStampaClienti::Form_Unload(bool &cancel)
{
    Q_UNUSED(cancel);
    MessaggioStato(QStringLiteral("Pronto"));
}

void frmStampaClienti::cmdStampa_Click()
{
    // StampaSchede compares the zone filters as exact text, so a stray blank would leave out every
    // record; a field of blanks only becomes empty, that is, no filter.
    for (QLineEdit *e : {txtdaCodice, txtaCodice, txtCodZona, txtCodSottozona})
        e->setText(e->text().trimmed());
    // Checked only when both ends are filled in, because an empty one means no bound. Focus
    // returns to the final code and nothing is printed.
    if (!txtdaCodice->text().isEmpty() && !txtaCodice->text().isEmpty() && txtaCodice->text() < txtdaCodice->text()) {
        Avviso(QStringLiteral("Valore inferiore al precedente!"), forms::vbExclamation, Caption());
        txtaCodice->setFocus(Qt::OtherFocusReason);
        return;
    }
    SelezioneSchede s;
    s.layout = optStampaAnalitica->isChecked()     ? QStringLiteral("sa")
               : optRubricaTelefonica->isChecked() ? QStringLiteral("rt")
               : optStampaCodFattCli->isChecked()  ? QStringLiteral("sc")
                                                   : QStringLiteral("ss");
    s.fornitori = optFornitori->isChecked();
    s.perNome = optRagioneSociale->isChecked();
    s.daCodice = txtdaCodice->text();
    s.aCodice = txtaCodice->text();
    // Upper case here matches the `maiuscolo` setting of the two zone entries in collega.
    s.zona = txtCodZona->text().toUpper();
    s.sottozona = txtCodSottozona->text().toUpper();
    StampaSchede(s, Caption(), [this](const QString &t) { stbStato->setText(t); });
}

} // namespace registries
