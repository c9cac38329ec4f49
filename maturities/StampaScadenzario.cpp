/*
 * Prints the maturities that pass a filter, by date or grouped by counterparty. Stampa reads the
 * rows in the order it needs, asks Tiene about each and hands the kept ones to
 * PagineStampaScadenzario, which puts a heading where the age class changes and breaks the pages.
 * Amounts are signed throughout: positive ones go in the ATTIVO column, negative ones in PASSIVO
 * without their sign. A line shows the maturity's own currency, while the totals add the amounts
 * converted to the account currency.
 */
#include "StampaScadenzario.h"
#include "Contesto.h"
#include "StampaModale.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniStampa.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "clsTiplex.h"
#include "dao.h"
#include "forms.h"
#include "modRete.h"
#include "prompter.h"
#include <QHash>

namespace Scadenzario {

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::RigaReport;
using FunzioniComuni::Scadenza;
using vb::Currency;

namespace {

const QString kTitoloStampaScadenzario = u"Stampa scadenzario"_s;

// An amount of the account currency right-aligned in 15 columns, whole.
void conto(RigaReport &r, Currency c) { FunzioniComuni::AggiungiCifre(r, FunzioniComuni::FormattaImportoValuta(c), 15); }

// Each text is 9 characters long and an unknown type gives 9 blanks, so the date that follows in
// riga starts in the same column.
QString testoTipo(const QString &t)
{
    static const QHash<QString, QString> testi = {
        {u"TR"_s, u"Tratta   "_s}, {u"RB"_s, u"Ric.Ban. "_s}, {u"AB"_s, u"Avv.Ban. "_s},
        {u"RD"_s, u"Rim.Dir. "_s}, {u"CE"_s, u"Cessione "_s}, {u"BO"_s, u"Bonifico "_s},
        {u"CT"_s, u"Contrass."_s}, {u"AC"_s, u"Ass.Circ."_s}, {u"RI"_s, u"RID      "_s}};
    return testi.value(t.trimmed(), Scadenze::Spazi(9));
}

QString simboloConto() { return Scadenze::Sinistra(FunzioniComuni::Contesto().SimboloValutaConto, 5); }

// The pages: heading, the counter against each item's limit, the footer.
class PagineStampaScadenzario {
public:
    PagineStampaScadenzario(clsTiplex &t, const Filtro &f) : t_(t), f_(f) {}
    void intestazione()
    {
        t_.setDrawWidth(4);
        t_.DrawLine(0, 7, 270, 16, {}, u"B"_s);
        t_.setDrawWidth(2);
        t_.DrawLine(0, 16, 270, 25, {}, u"B"_s);
        t_.setFontBold(true);
        t_.setFontSize(14);
        t_.setCurrentX(3);
        t_.setCurrentY(9);
        t_.DrawText(f_.Tutte ? u" STAMPA SCADENZARIO - Tutte le scadenze del periodo selezionato"_s
                             : u" STAMPA SCADENZARIO - Scadenze non pagate o parzialmente pagate"_s);
        t_.setFontBold(false);
        t_.setFontSize(10);
        t_.setCurrentX(224);
        t_.setCurrentY(11);
        t_.DrawText(QDate::currentDate().toString(u"dd/MM/yyyy"_s) + u"  Pag. "_s + QString::number(t_.Page()).rightJustified(4));
        // A code worth 0 is no limit. Tiene makes the same test, so the heading says "Primo" or
        // "Ultimo" exactly where nothing is filtered.
        auto codice = [](const QString &c, const QString &mancante) {
            return ModFormattazioneCampi::ConvertiNumero(c) == 0 ? mancante : c;
        };
        auto data = [](const QDate &d, const QString &mancante) {
            return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : mancante;
        };
        t_.setCurrentX(0);
        t_.setCurrentY(17);
        // The period is looked up by its enumerator's value, so VociTipoPeriodo has to keep the
        // order of Periodo. An index outside a list gives an empty text.
        t_.DrawText(u"Tipo Pres.:"_s + VociTipoPresentazione().value(f_.TipoPresentazione) + u"  Tipo Pag.:"_s
                    + VociTipoPagamento().value(f_.TipoPagamento).left(6) + u"  Periodo:"_s
                    + VociTipoPeriodo().value(int(f_.TipoPeriodo)).left(5) + u"  Da data:"_s + data(f_.DaData, u"Iniziale"_s)
                    + u"  A data:"_s + data(f_.AData, u"Finale"_s) + u"  Da codice:"_s + codice(f_.DaCodice, u"Primo"_s)
                    + u"  A codice:"_s + codice(f_.ACodice, u"Ultimo"_s));
        t_.DrawText(u"Ti. Cod. Ragione Sociale           Descrizione              Doc/Prot  Data Doc.    Cambio Val.    "
                    "       ATTIVO         PASSIVO"_s);
        t_.setCurrentY(26.5f);
        // 44 body lines and the footer's two on a landscape A4.
        FunzioniComuni::AccostaRighe(t_, 46);
    }
    void nuovaPagina(bool piede)
    {
        if (piede) {
            t_.setFontBold(false);
            t_.DrawText(QString(124, u'-'));
            t_.setFontBold(true);
            t_.DrawText(FunzioniComuni::RigaElaborataPresso(false) + Scadenze::Spazi(35) + u"Segue ---> "_s);
            t_.setFontBold(false);
        }
        t_.NewPage();
        FunzioniComuni::ReimpostaStampa(t_);
        intestazione();
        // The last class is not forgotten here: one that goes on over the break does not get its
        // heading again.
        conta_ = 0;
    }
    // An item of `righe` lines that wants the counter at most `limite`.
    void voce(const QVector<RigaReport> &righe, int limite)
    {
        // The limit is the highest count at which the item may still start: a maturity line
        // started at 43 ends at 44, the last place on the page, and three lines of totals started
        // at 39 end at 42.
        if (conta_ > limite)
            nuovaPagina(true);
        for (const RigaReport &r : righe) {
            t_.setFontBold(r.Grassetto);
            FunzioniComuni::StampaRigaConCampi(t_, r.Testo, r.Campi);
        }
        t_.setFontBold(false);
        conta_ += int(righe.size());
    }
    void classe(const QString &c)
    {
        if (c == ultimaClasse_)
            return;
        // The limit is 41, not 43: a heading started there brings the count to 42 and leaves room
        // for a maturity line, so it never stands last on a page.
        voce({RigaReport{c, true}}, 41);
        ultimaClasse_ = c;
    }
    // Without this, a counterparty whose first maturity falls in the class printed last would get
    // no class heading. ClasseEta never returns an empty text, so the cleared value matches none.
    void controparteNuova() { ultimaClasse_.clear(); }

private:
    clsTiplex &t_;
    const Filtro &f_;
    int conta_ = 0;
    QString ultimaClasse_;
};

// Both sums grow upwards: +100 and -30 give attivo 100, passivo 30 and a balance of 70.
// `etichetta` is 7 characters long either way, as the columns of the totals lines need.
struct Totali {
    Currency attivo, passivo;
    void aggiungi(Currency c)
    {
        if (c > Currency())
            attivo += c;
        else
            passivo -= c;
    }
    Currency saldo() const { return attivo - passivo; }
    QString etichetta() const { return saldo() >= Currency() ? u"ATTIVO "_s : u"PASSIVO"_s; }
};

} // namespace

QStringList VociTipoPagamento()
{
    return {u"Tutti"_s,         u"RD Rimessa diretta"_s, u"RB Ric.Bancaria"_s, u"TR Tratta"_s,      u"AB Avviso banc."_s,
            u"CE Cessioni"_s,   u"BO Bonifico"_s,        u"AC Assegno Cir."_s, u"CT Contrassegno"_s, u"RI R.I.D."_s};
}

QStringList VociTipoPeriodo()
{
    return {u"Tutti"_s,  u"Scaduto"_s, u"Scaduto S.B.F."_s, u"30 gg."_s, u"60 gg."_s,
            u"90 gg."_s, u"120 gg."_s, u"360 gg."_s,        u"Oltre"_s};
}

QStringList VociTipoPresentazione() { return {u"Tutti"_s, u"Sconto"_s, u"Incasso"_s, u"S.B.F."_s}; }

// The days run from `p` to `d`, and each class includes its lower end: -1 is "SCADUTO", 0 is "A 30
// GG", 30 is "A 60 GG". daysTo gives 0 for an invalid date, which would read as due today, so the
// callers put a very early date in place of a missing one.
QString ClasseEta(const QDate &d, const QDate &p)
{
    const qint64 giorni = p.daysTo(d);
    if (giorni < 0)
        return u"SCADUTO"_s;
    if (giorni < 30)
        return u"A 30 GG"_s;
    if (giorni < 60)
        return u"A 60 GG"_s;
    if (giorni < 90)
        return u"A 90 GG"_s;
    if (giorni < 120)
        return u"A 120 GG"_s;
    if (giorni < 360)
        return u"A 360 GG"_s;
    return u"OLTRE 360 GG"_s;
}

// The bounds are those of ClasseEta except at day 0: a maturity due on the print date passes both
// Scaduto and Giorni30, and is printed under "A 30 GG".
bool PassaPeriodo(Periodo periodo, const QDate &d, const QDate &p, const QString &presentazione)
{
    const qint64 giorni = p.daysTo(d);
    switch (periodo) {
    case Periodo::Tutti: return true;
    case Periodo::Scaduto: return giorni <= 0;
    case Periodo::ScadutoSBF: return giorni <= 0 && presentazione.trimmed() == u"SB"_s;
    case Periodo::Giorni30: return giorni >= 0 && giorni < 30;
    case Periodo::Giorni60: return giorni >= 30 && giorni < 60;
    case Periodo::Giorni90: return giorni >= 60 && giorni < 90;
    case Periodo::Giorni120: return giorni >= 90 && giorni < 120;
    case Periodo::Giorni360: return giorni >= 120 && giorni < 360;
    case Periodo::Oltre: return giorni >= 360;
    }
    return true;
}

// Shared by Tiene and Stampa, so that the amount tested against zero is the one printed.
Currency ImportoStampato(const Scadenza &s, bool tutte) { return tutte ? s.ImportoScadenza : s.Residuo(); }

// The tests are joined by "and": the first that fails drops the maturity. `gruppo` gets the first
// letter of the type and the code, and is called only when a group limit is set.
bool Tiene(const Scadenza &s, const Filtro &f,
           const std::function<std::optional<QString>(const QString &, const QString &)> &gruppo)
{
    using ModFormattazioneCampi::ConvertiNumero;
    const double codice = ConvertiNumero(s.CodiceCliente);
    if (ConvertiNumero(f.DaCodice) != 0 && codice < ConvertiNumero(f.DaCodice))
        return false;
    if (ConvertiNumero(f.ACodice) != 0 && codice > ConvertiNumero(f.ACodice))
        return false;
    const QString tipo = s.Tipo.trimmed().toUpper();
    if ((f.TipoScadenze == 1 && tipo != u"CL"_s) || (f.TipoScadenze == 2 && tipo != u"FO"_s))
        return false;
    // Here the text decides, not the number: a group limit of "0" is a limit, unlike a code of 0
    // above.
    if (!f.DaGruppo.trimmed().isEmpty() || !f.AGruppo.trimmed().isEmpty()) {
        const std::optional<QString> g = gruppo(tipo.left(1), s.CodiceCliente);
        // No group, or no record: outside any range.
        if (!g || g->trimmed().isEmpty())
            return false;
        const double valore = ConvertiNumero(*g);
        if (!f.DaGruppo.trimmed().isEmpty() && valore < ConvertiNumero(f.DaGruppo))
            return false;
        if (!f.AGruppo.trimmed().isEmpty() && valore > ConvertiNumero(f.AGruppo))
            return false;
    }
    // A missing date becomes the year 100: it falls before a later lower limit, and without one it
    // counts as overdue.
    const QDate scadenza = s.DataScadenza.isValid() ? s.DataScadenza : QDate(100, 1, 1);
    if ((f.DaData.isValid() && scadenza < f.DaData) || (f.AData.isValid() && scadenza > f.AData))
        return false;
    // Indexed by the position in VociTipoPresentazione, whose order it must follow;
    // `f.TipoPresentazione` must not exceed 3.
    static const char *const presentazioni[] = {"", "SC", "IN", "SB"};
    if (f.TipoPresentazione > 0 && s.TipoPresentazione.trimmed() != QLatin1String(presentazioni[f.TipoPresentazione]))
        return false;
    if (!PassaPeriodo(f.TipoPeriodo, scadenza, f.DataStampa, s.TipoPresentazione))
        return false;
    const QString effetto = s.TipoEffetto.trimmed();
    if (effetto == u"CO"_s)
        return false;
    // The code to compare is cut from the label: position 2, "RB Ric.Bancaria", gives "RB". The
    // labels have to go on starting with their two letters.
    if (f.TipoPagamento > 0 && effetto != VociTipoPagamento().value(f.TipoPagamento).left(2))
        return false;
    if (s.FlagUnificata == 2)
        return false;
    if (f.SoloInsoluti && !s.Insoluto)
        return false;
    // Without `Tutte` this drops a maturity whose Residuo is zero, with it one whose whole amount
    // is zero.
    return ImportoStampato(s, f.Tutte) != Currency();
}

namespace {

// The symbol and the decimals of a maturity's currency, read once a currency.
struct Valuta {
    QString simbolo;
    int decimali = 0;
};
Valuta valutaDi(const QString &codice)
{
    const QString c = codice.trimmed();
    if (c.isEmpty())
        return {FunzioniComuni::Contesto().SimboloValutaConto, FunzioniComuni::Contesto().DecimaliImporti};
    return {FunzioniComuni::SimboloValuta(c), FunzioniComuni::DecimaliValuta(c)};
}

// The widths 1, 6, 25, 26, 7, 10, 8, 5, 15 and 15 make 118, and the 9 blanks between them bring
// the line to 127, the length of the rules above the totals. The amount fills one of the last two
// columns and leaves the other blank.
RigaReport riga(const Scadenza &s, Currency importo, const Valuta &v)
{
    QString descrizione = testoTipo(s.TipoEffetto)
                          + (s.DataScadenza.isValid() ? s.DataScadenza.toString(u"dd/MM/yy"_s) : QString());
    if (s.NumeroProgressivo != 0)
        descrizione += u" N."_s + QString::number(s.NumeroProgressivo);
    const QString serie = s.Serie.trimmed();
    // Two blanks stand in for a missing series, so the number keeps its place: "   45  " beside "
    // 45/A".
    const QString documento = QString::number(s.NumeroDocumento).rightJustified(5) + (serie.isEmpty() ? u"  "_s : u'/' + serie);
    // A rate of 0 or 1 is left blank; 1936.27 prints as "1936,27".
    const QString cambio = (s.Cambio == 0 || s.Cambio == 1) ? QString() : QString::number(s.Cambio, 'g', 10).replace(u'.', u',');
    const QString valore = FunzioniComuni::FormattaDecimali(importo > Currency() ? importo : -importo, v.decimali);
    // The description's maturity number, the document's number and series,
    // the rate and the amount are never cut: longer than their columns they
    // are printed whole over them, smaller.
    using FunzioniComuni::Cifre;
    using FunzioniComuni::Intero;
    return FunzioniComuni::ComponiRiga(
        {Scadenze::Sinistra(s.Tipo.left(1), 1), Scadenze::Sinistra(s.CodiceCliente, 6), Scadenze::Sinistra(s.RagioneSociale, 25),
         Intero(descrizione, 26), Intero(documento, 7),
         Scadenze::Sinistra(s.DataDocumento.isValid() ? s.DataDocumento.toString(u"dd/MM/yyyy"_s) : QString(), 10), Intero(cambio, 8),
         Scadenze::Sinistra(v.simbolo, 5), Cifre(importo > Currency() ? valore : QString(), 15),
         Cifre(importo > Currency() ? QString() : valore, 15)},
        u" "_s);
}

} // namespace

RigaReport RigaScadenza(const Scadenza &s, Currency importo) { return riga(s, importo, valutaDi(s.CodiceValuta)); }

int Stampa(clsTiplex &stampante, const Filtro &f, const std::function<void(const QString &)> &progresso)
{
    dao::Database &db = FunzioniComuni::Contesto().DbAzienda;
    // In the order by code the rows of a counterparty must be adjacent, because the loop compares
    // each kept row only with the one before. The date comes next, so a class heads one run of
    // lines within the counterparty.
    dao::Recordset rs = db.OpenRecordset(
        f.PerCodice ? u"SELECT * FROM Scadenziario ORDER BY [Codice Cliente], Tipo, [Data Scadenza], [Numero progressivo]"_s
                    : u"SELECT * FROM Scadenziario ORDER BY [Data Scadenza], [Numero progressivo]"_s,
        dao::dbOpenSnapshot);
    if (rs.Eof()) {
        rs.Close();
        modRete::RilasciaBlocchiDB();
        forms::Beep();
        forms::MsgBox(u"Nessun dato da stampare!"_s, forms::vbExclamation, kTitoloStampaScadenzario);
        stampante.KillDoc();
        return 0;
    }
    // A counterparty's group, read once.
    QHash<QString, std::optional<QString>> gruppi;
    // The key joins type and code, as a customer and a supplier may have the same code. A missing
    // record is stored as an empty optional, so it too is looked up once.
    auto gruppo = [&gruppi](const QString &tipo, const QString &codice) {
        const QString chiave = tipo + codice;
        if (auto it = gruppi.constFind(chiave); it != gruppi.constEnd())
            return *it;
        std::optional<QString> g;
        if (FunzioniComuni::EsisteRecord(tipo == u"F"_s ? u"Anagrafica Fornitori"_s : u"Anagrafica Clienti"_s,
                                         {codice.trimmed()}))
            g = FunzioniComuni::GruppoCliFor(tipo, codice);
        gruppi.insert(chiave, g);
        return g;
    };

    QHash<QString, Valuta> valute;
    auto valuta = [&valute](const QString &codice) -> const Valuta & {
        auto it = valute.find(codice);
        if (it == valute.end())
            it = valute.insert(codice, valutaDi(codice));
        return *it;
    };

    PagineStampaScadenzario pagine(stampante, f);
    pagine.intestazione();
    Totali controparte, finali;
    QString chiave;
    int stampate = 0;
    // The pieces 6 + 7 + 3 + 5 + 15 + 53 + 7 come to 96 characters, where the ATTIVO column of
    // riga starts; its 15 and one blank lead to PASSIVO.
    auto totaliControparte = [&] {
        RigaReport totali{u"SALDO "_s + controparte.etichetta() + u" = "_s + simboloConto(), true};
        conto(totali, controparte.saldo());
        totali.Testo += Scadenze::Spazi(53) + u"TOTALI "_s;
        conto(totali, controparte.attivo);
        totali.Testo += u' ';
        conto(totali, controparte.passivo);
        pagine.voce({RigaReport{QString(127, u'-')}, totali, RigaReport{}}, 39);
    };
    for (; !rs.Eof(); rs.MoveNext()) {
        const Scadenza s = FunzioniComuni::LeggiScadenza(rs);
        if (!Tiene(s, f, gruppo))
            continue;
        if (progresso)
            progresso(u"Stampa cli/for: "_s + s.CodiceCliente);
        if (f.PerCodice) {
            const QString nuova = s.Tipo + s.CodiceCliente;
            // `stampate > 0` keeps totals from coming before the first line. Rows refused by Tiene
            // never get here, so a counterparty with none kept has no totals. They are drawn
            // before the sums are reset and before the page break, which keeps them in their own
            // section.
            if (stampate > 0 && nuova != chiave) {
                totaliControparte();
                controparte = {};
                if (f.SaltoPagina)
                    pagine.nuovaPagina(false);
            }
            if (nuova != chiave)
                pagine.controparteNuova();
            chiave = nuova;
        }
        const Currency importo = ImportoStampato(s, f.Tutte);
        // The totals add each maturity in the account currency to its
        // decimals, as an amount of it prints.
        const Currency inConto = FunzioniComuni::ImportoInConto(importo, s.Cambio);
        controparte.aggiungi(inConto);
        finali.aggiungi(inConto);
        pagine.classe(ClasseEta(s.DataScadenza.isValid() ? s.DataScadenza : QDate(100, 1, 1), f.DataStampa));
        pagine.voce({riga(s, importo, valuta(s.CodiceValuta))}, 43);
        ++stampate;
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
    if (progresso)
        progresso(u"Elaborazione completata - stampa in corso"_s);
    if (stampate == 0) {
        forms::Beep();
        forms::MsgBox(u"Nessun dato da stampare"_s, forms::vbExclamation, kTitoloStampaScadenzario);
        stampante.KillDoc();
        return 0;
    }
    // The last counterparty's totals come before the final ones.
    if (f.PerCodice)
        totaliControparte();
    // Here 13 + 7 + 1 + 5 + 15 + 36 + 14 + 5 come to the same 96, so the final totals stand under
    // the same two columns.
    RigaReport totali{u"SALDO FINALE "_s + finali.etichetta() + u' ' + simboloConto(), true};
    conto(totali, finali.saldo());
    totali.Testo += Scadenze::Spazi(36) + u"TOTALI FINALI "_s + simboloConto();
    conto(totali, finali.attivo);
    totali.Testo += u' ';
    conto(totali, finali.passivo);
    pagine.voce({RigaReport{QString(127, u'-')}, totali}, 40);
    stampante.EndDoc();
    return stampate;
}

} // namespace Scadenzario
