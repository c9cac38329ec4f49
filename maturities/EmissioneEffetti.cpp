/*
 * Prints bills on paper and, as a separate step, marks the printed ones as emitted.
 * StampaEffettiCarta gathers the bill numbers, from the queue "Effetti da emettere" or, for "RD",
 * from "Scadenziario", reads each bill and has DisegnaEffetto draw it in its band of the sheet.
 * The EsitoCarta it returns holds every bill as it was drawn; SegnaEffettiEmessi must get it with
 * the same filter, and marks a bill only if a second reading still equals that copy. Options and
 * company data are read beforehand and reach the drawing inside FoglioEffetti. The counts and the
 * currency test are queries of their own over the same rows.
 */
#include "EmissioneEffetti.h"
#include "Distinte.h"
#include "Testi.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettere.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniScadenze.h"
#include "FunzioniComuniStampa.h"
#include "LetturaRecord.h"
#include "clsTiplex.h"
#include "dao.h"
#include "fonts.h"
#include "daoerror.h"
#include "modRete.h"
#include "vb.h"

namespace Scadenze {

using namespace Qt::Literals::StringLiterals;
using vb::Currency;

namespace {

// An empty text when the table has no row, so LeggiAziendaEffetti can ask for its fields without a
// test of its own.
QString testo(const FunzioniComuni::RecordLetto &r, const QString &campo)
{
    return r.trovato() ? r.valore(campo, QString()).toString() : QString();
}

// A text of the bill: Courier New at that size, bold or not, at (x, y0 + y).
struct Penna {
    clsTiplex &s;
    // Top of the bill's band on the sheet; every y given to the methods below is relative to it,
    // so one layout serves all positions.
    double y0;
    void operator()(double x, double y, const QString &t, float size, bool bold = false) const
    {
        s.setFontSize(size);
        s.setFontBold(bold);
        s.setCurrentX(float(x));
        s.setCurrentY(float(y0 + y));
        s.DrawText(t);
    }
    // A text that holds a number, kept left of `destra` (the next text or
    // the line that closes its box): whole, smaller where it needs.
    void entro(double x, double y, const QString &t, float size, double destra, bool bold = false) const
    {
        // Size and weight are set before the call because StampaAdattata measures the text with
        // the current font.
        s.setFontSize(size);
        s.setFontBold(bold);
        FunzioniComuni::StampaAdattata(s, x, y0 + y, t, destra, true);
    }
    void linea(double x1, double y1, double x2, double y2) const { s.DrawLine(x1, y0 + y1, x2, y0 + y2); }
    void riquadro(double x1, double y1, double x2, double y2) const
    {
        // With "B" the two points are opposite corners of an empty box; without it the same call
        // would draw the diagonal.
        s.DrawLine(x1, y0 + y1, x2, y0 + y2, {}, u"B"_s);
    }
    void pieno(double x1, double y1, double x2, double y2, long colore) const
    {
        // "BF" fills the box, covering what lies under it: it has to be drawn before the texts
        // that stand on it.
        s.DrawLine(x1, y0 + y1, x2, y0 + y2, colore, u"BF"_s);
    }
};

// The left edge of the acceptance box of a bill of exchange, and the room a
// text keeps from a line.
constexpr double kAccettazione = 147, kAria = 0.5;

// Number 15 with series "A" gives "15/A"; with a blank series just "15".
QString riferimento(const EffettoRiba &e)
{
    QString r = QString::number(e.numeroDocumento);
    if (!e.serie.trimmed().isEmpty())
        r += u'/' + e.serie;
    return r;
}
// An invalid date prints as nothing.
QString data(const QDate &d) { return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString(); }
QString importo(Currency v, const QString &valuta)
{
    return FunzioniComuni::FormattaImportoValuta(vb::Variant(v), valuta);
}

// Draws the frames, coloured boxes and fixed captions of one bill; the values are written over
// them afterwards.
void cornici(const Penna &p, const FoglioEffetti &f, const QString &tipo, const QString &simbolo, int posizione)
{
    // True for all kinds but "RB", so a direct remittance shares the layout of a bill of exchange,
    // with its acceptance box. The colour on the next line is chosen apart: there only "TR" takes
    // the colour of the bills of exchange.
    const bool tratta = tipo != u"RB"_s;
    const long coloreTipo = tipo == u"TR"_s ? f.opzioni.coloreTratte : f.opzioni.coloreRicevute;
    if (tratta) {
        p.pieno(61, 1, 153, 11, f.opzioni.coloreTratte);
        p(82, 1, u"Luogo e data di emissione"_s, 7, true);
        p.pieno(64, 35, 202, 40, f.opzioni.coloreTratte);
        // The thick pen is for the corner mark alone; the width goes back to 1 before the box, or
        // all that follows would come out thick.
        p.s.setDrawWidth(4);
        p.linea(63, 16, 68, 16);
        p.linea(63, 16, 63, 24);
        p.linea(63, 24, 87, 24);
        p.s.setDrawWidth(1);
        // The left edge, 147, is the value of kAccettazione, which DisegnaEffetto uses to keep the
        // invoice's text out of this box: the two must move together.
        p.riquadro(147, 43, 202, 49);
        p(10, 53, u"PAGABILE PRESSO"_s, 8);
    } else {
        p.pieno(110, 1, 153, 11, f.opzioni.coloreRicevute);
        p.linea(112, 21, 199, 21);
        p.linea(60, 26, 199, 26);
        p.linea(91, 35, 199, 35);
        p.linea(60, 39, 71, 39);
        p(61, 7, u"RICEVUTA N."_s, 9, true);
        p(111, 5, u"Data di"_s, 7);
        p(111, 8, u"pagamento"_s, 7);
        p(157, 6, simbolo, 12);
        p(60, 18, u"Riceviamo la somma di "_s + simbolo, 9);
        p(60, 32, u"versata a mezzo"_s, 9);
        p(60, 36, u"A SALDO"_s, 7);
        p(59, 39, u"IN CONTO"_s, 7);
        p(10, 53, u"INCASSATE TRAMITE"_s, 8);
        p(65, 53, u"EGR. SIG/SPETT."_s, 8, true);
    }
    p.s.setDrawWidth(4);
    p.riquadro(1, 1, 203, 50);
    p.riquadro(1, 52, 203, 82);
    p.s.setDrawWidth(1);
    p.pieno(156, 1, 199, 11, coloreTipo);
    p.linea(59, 1, 59, 50);
    p.linea(59, 52, 59, 82);
    for (double y : {60, 65, 70, 75})
        p.linea(3, y, 58, y);
    p.pieno(63, 52, 151, 80, coloreTipo);
    p.linea(153, 68, 199, 68);
    p(170, 70, u"FIRMA"_s, 8, true);
    p(165, 73, u"(bolli a tergo)"_s, 7);
    // Bands start at 0, 96 and 192, so the first two get a cut line, at 93 and 189, and the third
    // has none. The test is on the position alone, not on how many bills the page will hold.
    if (posizione < 2) {
        // The cutting mark under the band.
        p.s.setDrawStyle(1);
        // Drawn in style 1, the dashed line; style 0 is put back at once so that the strokes after
        // it are solid.
        p.linea(0, 93, 200, 93);
        p.s.setDrawStyle(0);
        // Two crossing strokes and two small circles at their ends make a pair of scissors.
        p.linea(2, 92, 12, 95);
        p.linea(2, 94, 12, 91);
        p.s.DrawCircle(1, p.y0 + 91, 1);
        p.s.DrawCircle(1, p.y0 + 95, 1);
    }
    if (tratta)
        p(65, 53, u"NOME ED INDIRIZZO DEL DEBITORE"_s, 9, true);
}

// Writes the issuer's block at the left of the band. For "TR" the name and the city are repeated
// in the body of the bill: the name after the "al/alla" that DisegnaEffetto writes on the same
// line, the city in the box for place and date.
void azienda(const Penna &p, const AziendaEffetti &a, const QString &tipo)
{
    const qsizetype n = a.ragioneSociale.size();
    // A name of 19 characters prints at 10, one of 20 to 30 at 9, a longer one at 7. The other
    // lines of the block follow the name's size, whatever their own length.
    const float size = n < 20 ? 10 : n <= 30 ? 9 : 7;
    p(2, 7, a.ragioneSociale, size, true);
    if (tipo == u"TR"_s)
        p(85, 28, a.ragioneSociale, size, true);
    p(2, 11, a.rappresentante, size);
    p(2, 14, a.indirizzo, size);
    // Gives "CAP - city (province)"; a blank CAP takes its dash away with it, and a blank province
    // its brackets.
    QString luogo = a.cap.trimmed().isEmpty() ? QString() : a.cap + u" - "_s;
    luogo += a.citta;
    if (!a.provincia.trimmed().isEmpty())
        luogo += u" ("_s + a.provincia + u")"_s;
    p(2, 17, luogo, size);
    if (tipo == u"TR"_s)
        p(65, 5, a.citta, size, true);
    if (!a.partitaIva.isEmpty())
        p(2, 20, u"P.IVA "_s + a.partitaIva, size);
    if (!a.codiceFiscale.isEmpty())
        p(2, 23, u"C.F. "_s + a.codiceFiscale, size);
    if (!a.telefono.isEmpty())
        p(2, 26, u"Tel. "_s + a.telefono, size);
    if (!a.fax.isEmpty())
        p(2, 29, u"Fax  "_s + a.fax, size);
    p.s.setFontSize(10);
}

} // namespace

// Each field is read with the current value of the option as its default, so the defaults of
// OpzioniEmissione stand when the table has no row.
OpzioniEmissione LeggiOpzioniEmissione()
{
    OpzioniEmissione o;
    FunzioniComuni::RecordLetto a(u"Tabella Azienda"_s);
    if (a.trovato()) {
        o.coloreRicevute = long(a.valore(u"Colore ricevute"_s, qlonglong(o.coloreRicevute)).toLongLong());
        o.coloreTratte = long(a.valore(u"Colore tratte"_s, qlonglong(o.coloreTratte)).toLongLong());
        o.effettiPerPagina = int(a.valore(u"Effetti per pagina"_s, o.effettiPerPagina).toLongLong());
        o.tipoFoglio = a.valore(u"Tipo foglio stampa effetti"_s, o.tipoFoglio).toString();
        o.autorizzazioneBolli = a.valore(u"Autorizzazione bolli"_s, false).toBool();
    }
    // The number of bills per page is the divisor that places a bill on the sheet, so it may not
    // be 0 or less.
    if (o.effettiPerPagina <= 0)
        o.effettiPerPagina = 1;
    modRete::RilasciaBlocchiDB();
    return o;
}

// An empty optional means that the count failed with a database error, which is not the same as an
// empty queue. Kinds other than the three tested are not counted.
std::optional<ContatoriEffetti> ContaEffettiDaEmettere()
{
    try {
        ContatoriEffetti c;
        FunzioniComuni::RecordLetto r(FunzioniComuni::RecordLetto::Istruzione{
            u"SELECT [Tipo effetto], COUNT(*) AS N FROM [Effetti da emettere] GROUP BY [Tipo effetto]"_s, {}});
        if (r.trovato())
            for (dao::Recordset &rs = r.recordset(); !rs.Eof(); rs.MoveNext()) {
                const QString tipo = rs.Fields(u"Tipo effetto"_s).Value().toString();
                const long n = long(rs.Fields(u"N"_s).Value().toLongLong());
                if (tipo == u"RB"_s)
                    c.ricevute = n;
                else if (tipo == u"TR"_s)
                    c.tratte = n;
                else if (tipo == u"AB"_s)
                    c.avvisi = n;
            }
        modRete::RilasciaBlocchiDB();
        return c;
    } catch (const dao::DaoError &) {
        modRete::RilasciaBlocchiDB();
        // The error is swallowed here, while ContaRimesseDaEmettere lets its own reach the caller.
        return std::nullopt;
    }
}

namespace {
// The direct remittances still to print: customers' not printed yet and
// still to send (neither suspended, nor cancelled by a unification, nor
// paid in full, which a remittance closed by "Insoluta" is: its replacement
// goes instead).
QString rimesseDaEmettere()
{
    // Begins at FROM so that the count and the print put their own columns before it and share one
    // condition; the print also adds its customer after it with AND. Null is tested by itself
    // because in SQL a Null compared with False does not count as true.
    return u"FROM Scadenziario WHERE [Tipo di Effetto] = 'RD' AND (Emesso = False OR Emesso IS NULL) AND "_s
           + CondizioneDaInviare();
}
} // namespace

long ContaRimesseDaEmettere()
{
    FunzioniComuni::RecordLetto r(FunzioniComuni::RecordLetto::Istruzione{u"SELECT COUNT(*) AS N "_s + rimesseDaEmettere(), {}});
    const long n = r.trovato() ? long(r.valore(u"N"_s, 0).toLongLong()) : 0;
    modRete::RilasciaBlocchiDB();
    return n;
}

namespace {
// The queued rows of a kind (and bank), in the order of index "Tipo Effetto".
FunzioniComuni::RecordLetto::Istruzione righeInCoda(const QString &tipo, const QString &banca, const QString &agenzia,
                                                    const QString &campi)
{
    // The text ends inside the WHERE, so a caller may append more conditions and the ORDER BY; the
    // columns in `campi` must carry the alias E.
    QString sql = u"SELECT "_s + campi + u" FROM [Effetti da emettere] AS E WHERE E.[Tipo effetto] = ?"_s;
    QVector<vb::Variant> p{tipo};
    // A blank bank means all banks, and then the agency is ignored too. The values are appended in
    // the order of the question marks, which are filled by position.
    if (!banca.trimmed().isEmpty()) {
        sql += u" AND E.[Codice Banca] = ? AND E.[Codice Agenzia] = ?"_s;
        p << banca << agenzia;
    }
    return {sql, p};
}
} // namespace

namespace {
// "E" stands for an account kept in euro; any other value gives the code for lire.
QString codiceValutaConto()
{
    const auto &c = FunzioniComuni::Contesto();
    return c.ValutaConto == u"E"_s ? c.CodiceValutaEuro : c.CodiceValutaLire;
}
} // namespace

// A blank code counts as the account currency. Both codes are trimmed, so padding does not make
// them differ.
bool ValutaEstera(const QString &codiceValuta)
{
    const QString codice = codiceValuta.trimmed();
    return !codice.isEmpty() && codice != codiceValutaConto().trimmed();
}

// Tells whether at least one queued bill of that kind, and of that bank if given, is in a currency
// other than the account's. The inner join leaves out queued rows whose maturity no longer exists.
bool EffettiValutaDiversa(const QString &tipo, const QString &banca, const QString &agenzia)
{
    QString sql = u"SELECT [Scadenziario].[Codice valuta] FROM [Effetti da emettere] INNER JOIN Scadenziario ON "
                  "[Scadenziario].[Numero progressivo] = [Effetti da emettere].[Numero progressivo] WHERE "
                  "[Effetti da emettere].[Tipo effetto] = ?"_s;
    QVector<vb::Variant> p{tipo};
    if (!banca.trimmed().isEmpty()) {
        sql += u" AND [Effetti da emettere].[Codice Banca] = ? AND [Effetti da emettere].[Codice Agenzia] = ?"_s;
        p << banca << agenzia;
    }
    bool si = false;
    FunzioniComuni::RecordLetto r(FunzioniComuni::RecordLetto::Istruzione{sql, p});
    // Stops at the first bill found: one is enough for the answer.
    if (r.trovato())
        for (dao::Recordset &rs = r.recordset(); !rs.Eof() && !si; rs.MoveNext())
            si = ValutaEstera(rs.Fields(u"Codice valuta"_s).Value().toString());
    modRete::RilasciaBlocchiDB();
    return si;
}

AziendaEffetti LeggiAziendaEffetti()
{
    AziendaEffetti a;
    FunzioniComuni::RecordLetto r(u"Tabella Azienda"_s);
    a.ragioneSociale = testo(r, u"Ragione Sociale"_s);
    a.rappresentante = testo(r, u"Rappresentante Azienda"_s);
    a.indirizzo = testo(r, u"Indirizzo"_s);
    a.cap = testo(r, u"CAP"_s);
    a.citta = testo(r, u"Citta"_s);
    a.provincia = testo(r, u"Provincia"_s);
    a.partitaIva = testo(r, u"Partita Iva"_s);
    a.codiceFiscale = testo(r, u"Codice Fiscale"_s);
    // Telephone and fax only when not blank.
    a.telefono = testo(r, u"Telefono"_s).trimmed().isEmpty() ? QString() : testo(r, u"Telefono"_s);
    // A fax of blanks becomes an empty text, because azienda only tests isEmpty before it prints
    // the "Fax" caption.
    a.fax = testo(r, u"Fax"_s).trimmed().isEmpty() ? QString() : testo(r, u"Fax"_s);
    modRete::RilasciaBlocchiDB();
    return a;
}

// Draws one bill in its band: the form if required, then the issuer, the part that differs by
// kind, and the amounts, bank and debtor common to all. It starts no page; the caller does that
// before position 0.
void DisegnaEffetto(clsTiplex &s, const FoglioEffetti &f, const EffettoCarta &c, int posizione)
{
    // Position 0 starts at the top of the sheet, position 1 at 96 and position 2 at 192.
    const Penna p{s, 96.0 * posizione};
    const EffettoRiba &e = c.effetto;
    const auto &contesto = FunzioniComuni::Contesto();
    const QString simbolo =
        ValutaEstera(e.codiceValuta) ? FunzioniComuni::SimboloValuta(e.codiceValuta) : contesto.SimboloValutaConto;
    s.setFontName(u"Courier New"_s);
    // Only for type "B" are the frames and captions of cornici drawn, and before the rest because
    // its filled boxes would cover the values. With another type the sheet gets just the texts
    // written from here on.
    if (f.opzioni.tipoFoglio == u"B"_s)
        cornici(p, f, c.tipo, simbolo, posizione);
    azienda(p, f.azienda, c.tipo);

    const QString lettere = FunzioniComuni::ImportoInLettere(vb::Variant(e.importo));
    if (c.tipo == u"RB"_s) {
        // The limit of 110 is where the coloured box with the payment date begins on a receipt.
        p.entro(93, 7, QString::number(e.numero), 9, 110);
        p(130, 7, data(e.scadenza), 9, true);
        p(73, 38, u"della ns. fattura n. "_s, 9);
        p(130, 38, u"del "_s, 9);
        p(155, 38, u"di "_s + simbolo, 9);
        p(60, 23, lettere, 9.5f);
        // Must end before 130, where "del" is written.
        p.entro(115, 38, riferimento(e), 9, 130);
        p(92, 32,
          e.bancaPresentazione + u"/"_s + e.agenziaPresentazione + u" "_s + c.descrizioneBancaPresentazione, 9);
        p(137, 38, data(e.dataDocumento), 8);
        p.entro(172, 38, importo(e.importoDocumento, e.codiceValuta), 8, 203);
    } else {
        p(110, 5, data(f.oggi), 9, true);
        p.entro(175, 18, u"(n. "_s + QString::number(e.numero) + u")"_s, 9, 203);
        p(65, 18,
          u"Al  "_s + data(e.scadenza)
              + (c.tipo == u"TR"_s ? u"   pagherete  per  questa  cambiale  tratta"_s
                                    : u"   pagherete  per  questa  rimessa diretta"_s),
          9);
        p(64, 28, u"al/alla"_s, 9);
        p(168, 28, u"la somma di "_s + simbolo, 9);
        p(65, 36, lettere, 9.5f, true);
        // The reference ends before the invoice's date, the date and amount
        // before the acceptance box: a reference longer than its 29 mm moves
        // the date right into the room the box leaves, and what it still
        // lacks it takes by a smaller size.
        const QString rif = u"Ns fat.n. "_s + riferimento(e) + u" del "_s;
        const QString fattura = data(e.dataDocumento) + u" di "_s + simbolo + u" "_s + importo(e.importoDocumento, e.codiceValuta);
        // Size and weight are set before the font is taken, as the widths below are valid only for
        // the font that will print both texts.
        s.setFontSize(8);
        s.setFontBold(false);
        // From here to the end of the block `f` is the font and hides the sheet passed as
        // parameter.
        const printer::Font f = s.Superficie().font();
        // With a reference 40 mm wide and an invoice text of 50, `manca` is 40 - 29 = 11 and
        // `libero` 147 - 0.5 - 92 - 50 = 4.5. The invoice text then starts at 92 + 4.5 = 96.5, and
        // the reference shrinks into the 33.5 mm from 63. A reference that fits its 29 mm leaves
        // the start at 92.
        const double manca = std::max(0.0, printer::textWidthMm(f, rif) - (92 - 63));
        const double libero = std::max(0.0, kAccettazione - kAria - 92 - printer::textWidthMm(f, fattura));
        const double xFattura = 92 + std::min(manca, libero);
        p.entro(63, 45, rif, 8, xFattura);
        p.entro(xFattura, 45, fattura, 8, kAccettazione);
        p(148, 43, u"PER"_s, 7);
        p(148, 46, u"ACCETTAZIONE"_s, 7);
    }
    p(157, 6, simbolo, 12, true);
    p.entro(170, 7, importo(e.importo, e.codiceValuta), 9, 199, true);
    // The equivalent is printed only for bills in the account currency, since the fixed rate ties
    // just lire and euro, and not with a rate of 0, by which the second case would divide. At
    // 1936.27 lire per euro, 100 in a euro account becomes 193627 lire, and 1936270 in a lire
    // account becomes 1000 euro.
    if (!ValutaEstera(e.codiceValuta) && contesto.CambioFissoLireEuro != 0) {
        const double valore = e.importo.toDouble();
        if (contesto.ValutaConto == u"E"_s)
            p(143, 12, u"Pari a LIT "_s + vb::Format(valore * contesto.CambioFissoLireEuro, u"#,###,###,###"_s), 9,
              true);
        else
            p(143, 12, u"Pari ad EUR "_s + vb::Format(valore / contesto.CambioFissoLireEuro, u"#,###,##0.00"_s), 9,
              true);
    }
    // Padding to six leaves one blank after a five-digit code, so the descriptions line up; a
    // longer code is not cut.
    p(7, 62, e.abi.leftJustified(6, u' ') + e.descrizioneBanca, 9);
    p(7, 67, e.cab.leftJustified(6, u' ') + e.descrizioneAgenzia, 9);
    p(66, 60, e.ragioneSociale, 9, true);
    p(66, 65, e.indirizzo, 9, true);
    QString luogo = e.cap + u" "_s + e.localita;
    if (!e.provincia.trimmed().isEmpty())
        luogo += u" ("_s + e.provincia + u")"_s;
    p(66, 70, luogo, 9, true);
    p(66, 75, u"P.I./C.F. "_s + e.idFiscale, 9, true);
    // Leaves the surface in plain weight after the bold lines of the debtor.
    s.setFontBold(false);
}

// Prints up to `filtro.massimo` bills and reports what became of each one it reached: printed, or
// missing its maturity. Nothing is marked as emitted here.
EsitoCarta StampaEffettiCarta(clsTiplex &s, const FiltroEffetti &filtro, const FoglioEffetti &foglio,
                              const Progresso &progresso)
{
    EsitoCarta esito;
    struct Candidato {
        long numero = 0, distinta = 0;
        QString banca, agenzia;
    };
    // The numbers are gathered in memory first, so that the query is closed and the locks released
    // before the slower drawing begins.
    QVector<Candidato> candidati;
    const bool rimesse = filtro.tipo == u"RD"_s;
    if (rimesse) {
        QString sql = u"SELECT [Numero progressivo] "_s + rimesseDaEmettere();
        QVector<vb::Variant> p;
        if (!filtro.codiceCliente.isEmpty()) {
            sql += u" AND [Codice Cliente] = ?"_s;
            p << filtro.codiceCliente;
        }
        FunzioniComuni::RecordLetto r(FunzioniComuni::RecordLetto::Istruzione{sql + u" ORDER BY [Numero progressivo]"_s, p});
        // A remittance comes from no list, hence list number 0 and no bank.
        if (r.trovato())
            for (dao::Recordset &rs = r.recordset(); !rs.Eof(); rs.MoveNext())
                candidati << Candidato{long(rs.Fields(u"Numero progressivo"_s).Value().toLongLong()), 0, {}, {}};
    } else {
        {
            FunzioniComuni::RecordLetto tutte(FunzioniComuni::RecordLetto::Istruzione{
                u"SELECT COUNT(*) AS N FROM [Effetti da emettere]"_s, {}});
            // Counts rows of every kind: it separates an empty queue from one that merely holds
            // nothing for this filter, which ends with no printed bill and `codaVuota` false.
            esito.codaVuota = !tutte.trovato() || tutte.valore(u"N"_s, 0).toLongLong() == 0;
        }
        if (esito.codaVuota) {
            modRete::RilasciaBlocchiDB();
            return esito;
        }
        auto istruzione = righeInCoda(filtro.tipo, filtro.banca, filtro.agenzia,
                                      u"E.[Numero Distinta], E.[Numero progressivo], E.[Codice Banca], E.[Codice Agenzia]"_s);
        // Continues the WHERE of righeInCoda. Rows without a number are left out, as they lead to
        // no maturity; the others print list by list, and by number within a list.
        istruzione.sql += u" AND E.[Numero progressivo] IS NOT NULL ORDER BY E.[Tipo effetto], E.[Numero Distinta], "
                          "E.[Numero progressivo]"_s;
        FunzioniComuni::RecordLetto r(istruzione);
        if (r.trovato())
            for (dao::Recordset &rs = r.recordset(); !rs.Eof(); rs.MoveNext())
                candidati << Candidato{long(rs.Fields(u"Numero progressivo"_s).Value().toLongLong()),
                                       long(rs.Fields(u"Numero Distinta"_s).Value().toLongLong()),
                                       rs.Fields(u"Codice Banca"_s).Value().toString(),
                                       rs.Fields(u"Codice Agenzia"_s).Value().toString()};
    }
    modRete::RilasciaBlocchiDB();

    const QString stato = rimesse                      ? u"Stampa Rimessa Diretta n. "_s
                          : filtro.tipo == u"RB"_s ? u"Stampa R.B. n. "_s
                                                   : u"Stampa Tratta n. "_s;
    // Guarded again for options that did not come through LeggiOpzioniEmissione, as it is the
    // divisor below.
    const int perPagina = qMax(1, foglio.opzioni.effettiPerPagina);
    // Each bill's maturity, debtor and banks read together, a block of bills at a time.
    modRete::LetturaABlocchi lettura;
    for (const Candidato &c : candidati) {
        lettura.Riga();
        // The maximum counts printed bills, not candidates, and 0 or less means no limit. With a
        // maximum of 2 and bills 5, 6, 7, 8, of which 5 has no maturity, 6 and 7 are printed, 5 is
        // reported as missing and 8 stays for another print.
        if (filtro.massimo > 0 && esito.stampati.size() >= filtro.massimo)
            break;
        EffettoCarta carta;
        carta.tipo = filtro.tipo;
        carta.effetto = LeggiEffettoRiba(c.numero);
        if (!carta.effetto.trovata) {
            // The list number is kept because SegnaEffettiEmessi needs it to take this row off the
            // queue.
            esito.mancanti << EsitoCarta::Voce{c.numero, c.distinta, {}};
            continue;
        }
        // The presenting bank is that of the queued row, put in by hand after the reading;
        // SegnaEffettiEmessi has to do the same before it compares.
        carta.effetto.bancaPresentazione = c.banca;
        carta.effetto.agenziaPresentazione = c.agenzia;
        if (filtro.tipo == u"RB"_s)
            carta.descrizioneBancaPresentazione =
                FunzioniComuni::TestoRecord(u"Banche Azienda"_s, {c.banca, c.agenzia}, u"Descrizione"_s);
        // An unknown debtor's bank only adds a warning; the bill is printed all the same.
        if (!carta.effetto.bancaDebitoreTrovata)
            esito.avvisi << AvvisoBancaDebitore(carta.effetto);
        if (progresso)
            progresso(stato + QString::number(c.numero));
        // The place follows from the bills already printed, so missing ones leave no gap. With 3
        // per page the fourth bill finds 3 printed, takes position 0 and opens a page. The page is
        // opened before a bill and never before the first, so no blank sheet comes out at either
        // end.
        const int posizione = int(esito.stampati.size() % perPagina);
        if (posizione == 0 && !esito.stampati.isEmpty())
            s.NewPage();
        DisegnaEffetto(s, foglio, carta, posizione);
        // Added after the drawing, because its size decided the position. The copy is the bill as
        // it stands on paper, and the marking compares against it.
        esito.stampati << EsitoCarta::Voce{c.numero, c.distinta, carta.effetto};
    }
    modRete::RilasciaBlocchiDB();
    return esito;
}

// Marks the printed bills as emitted and takes the queued ones off the queue, in one transaction.
// An empty text means that all were marked; otherwise it is the message to show. A changed bill is
// skipped while the others go through, but a bill already emitted or gone from the queue undoes
// everything.
QString SegnaEffettiEmessi(const FiltroEffetti &filtro, const EsitoCarta &esito)
{
    // Thrown inside the transaction to leave it with nothing written, and caught below to become
    // the message.
    struct Rifiuto {
        QString testo;
    };
    const bool inCoda = filtro.tipo != u"RD"_s;
    QStringList variati;
    try {
        modRete::InUnaTransazione([&](dao::Database &db) {
            // Declared outside the lambda, so emptied whenever its body starts.
            variati.clear();
            const bool chiudi = FunzioniComuni::ChiudiEffettiEmessi();
            auto togliDallaCoda = [&](const EsitoCarta::Voce &v) {
                db.Execute(u"DELETE FROM [Effetti da emettere] WHERE [Tipo effetto] = ? AND [Numero Distinta] = ? "
                           "AND [Numero progressivo] = ?"_s,
                           dao::dbFailOnError, {filtro.tipo, qlonglong(v.distinta), qlonglong(v.numero)});
                // No row deleted means that the bill left this list after it was printed, so the
                // whole marking is given up.
                if (db.RecordsAffected() < 1)
                    throw Rifiuto{u"Effetto n. "_s + QString::number(v.numero) + u" non più in distinta."_s};
            };
            QVector<EffettoRiba> emessi;
            for (const EsitoCarta::Voce &v : esito.stampati) {
                // Emitted in the state it was printed in: read again as it was read for the print.
                EffettoRiba ora = LeggiEffettoRiba(v.numero);
                // These three fields are levelled with the printed copy so that they cannot make
                // the comparison differ. The presenting bank came from the queue, not from this
                // reading; a bill already emitted is left to SegnaEmesso, whose refusal stops
                // everything instead of skipping one bill.
                ora.emesso = v.effetto.emesso;
                ora.bancaPresentazione = v.effetto.bancaPresentazione;
                ora.agenziaPresentazione = v.effetto.agenziaPresentazione;
                // A remittance closed since it was read ("Insoluta", paid) is not marked: its paper
                // is not to go.
                const auto chiusa = [&] {
                    const std::optional<FunzioniComuni::Scadenza> s = FunzioniComuni::CercaScadenza(v.numero);
                    return s && !DaInviare(*s);
                };
                // The second reading of the maturity is made only for a remittance that has passed
                // the comparison. A bill that differs stays unmarked and, if queued, stays in the
                // queue.
                if (ora != v.effetto || (!inCoda && chiusa())) {
                    variati << u"Effetto n. "_s + QString::number(v.numero);
                    continue;
                }
                if (!SegnaEmesso(db, v.numero, v.effetto.importo, chiudi))
                    throw Rifiuto{u"Effetto n. "_s + QString::number(v.numero) + u" già emesso."_s};
                // A remittance has no queued row to delete and is not passed on to the count of
                // stamps.
                if (inCoda) {
                    togliDallaCoda(v);
                    emessi << v.effetto;
                }
            }
            // Queued rows whose maturity was not found at print time are removed as well, or they
            // would turn up as missing at each print.
            if (inCoda)
                for (const EsitoCarta::Voce &v : esito.mancanti)
                    togliDallaCoda(v);
            // The stamps of the bank receipts and bills of exchange emitted, as the RiBa file counts them.
            RegistraBolliEmessi(emessi);
        });
    } catch (const Rifiuto &r) {
        modRete::RilasciaBlocchiDB();
        return r.testo + u"\rNessun effetto è stato aggiornato."_s;
    }
    modRete::RilasciaBlocchiDB();
    // Reached with the transaction closed: the bills named here were skipped, all the other
    // printed ones are marked.
    if (variati.isEmpty())
        return {};
    return QString::fromUtf8(Testi::kEffettiVariati) + u'\r' + variati.join(u'\r');
}

} // namespace Scadenze
