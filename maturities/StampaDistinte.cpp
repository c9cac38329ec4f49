/*
 * Prints the slips that list bills presented to a bank, one slip for each run of neighbouring
 * bills with the same position. Each slip takes its heading from its first bill, then rereads
 * every maturity by number, prints it as one text line and adds it to the slip's total. A full
 * page is closed with a continuation mark and the same heading is drawn again, while the total
 * appears only at the end of the slip. Page numbers run on from one slip to the next.
 */
#include "StampaDistinte.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniScadenze.h"
#include "FunzioniComuniStampa.h"
#include "LetturaRecord.h"
#include "clsTiplex.h"
#include "modRete.h"

namespace Scadenze {

using namespace Qt::Literals::StringLiterals;
using vb::Currency;

namespace {

// Rows start at 43 and are 4 apart, so the 34th is drawn at 43 + 4 * 33 = 175, just above the
// closing line at 180.
constexpr int kRighePerPagina = 34;

// Cuts or pads to exactly the given number of characters, so that the pieces joined into one line
// keep their columns: "Rossi" at width 8 gains three blanks.
QString campoStampaDistinte(const QString &testoStampaDistinte, int larghezza) { return testoStampaDistinte.left(larghezza).leftJustified(larghezza, u' '); }

void testoStampaDistinte(clsTiplex &s, double x, double y, const QString &t, bool grassetto = false)
{
    // Set on every call, so bold from a heading does not carry over into the next text.
    s.setFontBold(grassetto);
    s.setCurrentX(float(x));
    s.setCurrentY(float(y));
    s.DrawText(t);
}

struct Testata {
    QString ragioneSociale, indirizzo, cap, citta, provincia;
    QString banca, abi, cab, presentazione;
};

// Collects the heading once per slip, for reuse on its continuation pages. Bank and branch
// together find the company's bank record; when either record is not found, its fields stay blank.
Testata testata(const EffettoScelto &primo)
{
    Testata t;
    FunzioniComuni::RecordLetto azienda(u"Tabella Azienda"_s);
    auto a = [&azienda](const QString &c) { return azienda.trovato() ? azienda.valore(c, QString()).toString() : QString(); };
    t.ragioneSociale = campoStampaDistinte(a(u"Ragione Sociale"_s), 40);
    t.indirizzo = campoStampaDistinte(a(u"Indirizzo"_s), 40);
    t.cap = campoStampaDistinte(a(u"CAP"_s), 5);
    t.citta = campoStampaDistinte(a(u"Citta"_s), 15);
    const QString provincia = a(u"Provincia"_s);
    // Width 4 holds a two-letter province with its brackets; an empty one prints no brackets at
    // all.
    t.provincia = provincia.isEmpty() ? QString() : campoStampaDistinte(u"("_s + provincia + u")"_s, 4);
    FunzioniComuni::RecordLetto banca(u"Banche Azienda"_s, {primo.banca, primo.agenzia});
    if (banca.trovato()) {
        t.banca = banca.valore(u"Descrizione"_s, QString()).toString();
        t.abi = banca.valore(u"Codice ABI"_s, QString()).toString();
        t.cab = banca.valore(u"Codice CAB"_s, QString()).toString();
    }
    t.presentazione = primo.presentazione;
    return t;
}

// Draws the frame and headings and leaves thin lines and size 10 set for the rows that follow.
void pagina(clsTiplex &s, const Testata &t, int numero)
{
    s.setDrawWidth(4);
    s.DrawLine(1, 5, 270, 190, {}, u"B"_s);
    s.DrawLine(1, 15, 270, 15);
    s.DrawLine(1, 35, 270, 42, {}, u"B"_s);
    s.setDrawWidth(1);
    s.setFontSize(10);
    testoStampaDistinte(s, 5, 10,
          u"DISTINTA DEGLI EFFETTI                 Azienda: "_s + t.ragioneSociale + u"           Data: "_s
              + QDate::currentDate().toString(u"dd/MM/yyyy"_s) + u"  Pag. "_s + QString::number(numero),
          true);
    testoStampaDistinte(s, 15, 20, u"    Distinta degli effetti               "_s + t.ragioneSociale, true);
    testoStampaDistinte(s, 15, 25,
          u"    Presentati al/alla:                  "_s + t.indirizzo.trimmed() + u" "_s + t.cap.trimmed() + u"  "_s
              + t.citta.trimmed() + u"  "_s + t.provincia);
    testoStampaDistinte(s, 15, 30,
          u"    "_s + campoStampaDistinte(t.banca, 36) + u" ABI:"_s + t.abi + u"          CAB: "_s + t.cab
              + u"          Tipo di presentazione: "_s + t.presentazione);
    testoStampaDistinte(s, 5, 36,
          u"N.Pr.   N.eff.  Debitore                       Banca Debitore                  Scadenza   Val.         "
          "Importo Tipo eff."_s,
          true);
}

QString tipoTesto(const QString &tipo)
{
    // Any type other than RB and TR falls to the last text. All three are nine characters long.
    return tipo == u"RB"_s ? u"Ric.Banc."_s : tipo == u"TR"_s ? u"Tratta   "_s : u"Avv.Banc."_s;
}

} // namespace

void StampaDistinte(clsTiplex &s, const QVector<EffettoScelto> &scelti)
{
    int numeroPagina = 0;
    // Each bill's maturity and currency read together, a block of bills at a time.
    modRete::LetturaABlocchi lettura;
    // The inner loop advances the index. It always takes at least the bill that set the position,
    // so the outer loop cannot stall.
    for (qsizetype i = 0; i < scelti.size();) {
        const int posizione = scelti[i].posizione;
        const Testata t = testata(scelti[i]);
        // Skipped for the first slip, which goes on the page already open.
        if (numeroPagina > 0)
            s.NewPage();
        pagina(s, t, ++numeroPagina);
        int righe = 0, numeroRiga = 0;
        Currency totale;
        // Only neighbours are grouped: positions 1, 1, 2, 1 would give three slips, so the bills
        // must arrive ordered by position.
        for (; i < scelti.size() && scelti[i].posizione == posizione; ++i) {
            lettura.Riga();
            const std::optional<FunzioniComuni::Scadenza> m = FunzioniComuni::CercaScadenza(scelti[i].numero);
            // Skipped before the row number is raised, so a maturity no longer found leaves no gap
            // in the numbering or on the page.
            if (!m)
                continue;
            // Tested before a row is drawn, not after, so exactly 34 bills stay on one page and
            // only a 35th opens another.
            if (righe == kRighePerPagina) {
                testoStampaDistinte(s, 140, 180, u"Segue---->"_s);
                s.NewPage();
                pagina(s, t, ++numeroPagina);
                // Only the place on the page restarts; the row number and the total continue
                // through the slip.
                righe = 0;
            }
            const QString banca = m->DescrizioneAgenzia.isEmpty() ? m->DescrizioneBanca
                                                                  : m->DescrizioneBanca + u"/"_s + m->DescrizioneAgenzia;
            const QString simbolo = m->CodiceValuta.isEmpty() ? FunzioniComuni::Contesto().SimboloValutaConto
                                                              : FunzioniComuni::SimboloValuta(m->CodiceValuta);
            // A missing due date prints a placeholder as long as a real date, which keeps the
            // later columns in place.
            const QString riga =
                u"    "_s + QString::number(++numeroRiga).leftJustified(5, u' ') + u" "_s
                + QString::number(m->NumeroProgressivo).leftJustified(5, u' ') + u"  "_s + campoStampaDistinte(m->RagioneSociale, 30)
                + u" "_s + campoStampaDistinte(banca, 31) + u" "_s
                + (m->DataScadenza.isValid() ? m->DataScadenza.toString(u"dd/MM/yyyy"_s) : u"dd/mm/yyyy"_s) + u" "_s
                + campoStampaDistinte(simbolo, 5) + u" "_s
                + FunzioniComuni::FormattaImportoValuta(m->ImportoScadenza.toDouble(), m->CodiceValuta)
                      .rightJustified(14, u' ')
                + u" "_s + tipoTesto(scelti[i].tipo);
            s.setFontSize(10);
            testoStampaDistinte(s, 3, 43 + 4 * righe, riga);
            ++righe;
            // In the account currency, to its decimals, as an amount of it prints.
            totale += m->ScadenzaInConto();
        }
        s.setDrawWidth(4);
        s.DrawLine(1, 180, 270, 180);
        s.setDrawWidth(1);
        s.setFontSize(12);
        testoStampaDistinte(s, 188, 182,
              u"Totale:  "_s + FunzioniComuni::FormattaImportoValuta(totale.toDouble()).rightJustified(14, u' '), true);
        s.setFontBold(false);
        s.setFontSize(10);
    }
}

} // namespace Scadenze
