/*
 * Prints the periodic contracts in primary key order, with a closing line for the total of all
 * contracts and of those not cancelled. StampaContratti asks for the destination, opens the job,
 * and ends it or kills it. In between, Stampa reads the table and turns each record into text
 * lines, which it passes to Pagine. Pagine keeps the count of lines and pages, so Stampa never
 * deals with page breaks. Stampa lets its errors through, and StampaContratti turns them into a
 * message.
 */
#include "ElencoContratti.h"
#include "Campi.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniStampa.h"
#include "clsTiplex.h"
#include "dao.h"
#include "modRete.h"
#include "prompter.h"
#include <QDate>

using namespace Qt::Literals::StringLiterals;

namespace ElencoContratti {

QString NomePeriodicita(int codice)
{
    static const char *const nomi[8] = {"Settimanale", "Quindicinale", "Mensile", "Bimestrale",
                                        "Trimestrale", "Quadrimestrale", "Semestrale", "Annuale"};
    // A code outside 0-7 gives an empty text, which Stampa takes as the sign to print the stored
    // value instead.
    return codice >= 0 && codice < 8 ? QString::fromLatin1(nomi[codice]) : QString();
}

namespace {

constexpr int kRighePagina = 70;

// Exactly w characters: a longer text loses its end and a shorter one is filled with blanks, so
// that the columns after it stay in line in the fixed-pitch font.
QString col(const QString &t, int w) { return t.left(w).leftJustified(w, u' '); }

// A field without a valid date gives an empty text, which col then widens to a blank column.
QString data(const dao::Recordset &rs, const QString &campo)
{
    const QDate d = rs.Fields(campo).Value().toDate();
    return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString();
}

// Places text lines on the pages of a job it does not own: the job must outlive it. A count of 0
// in righe_ means that the current page has no frame yet.
class Pagine {
public:
    explicit Pagine(clsTiplex &t) : t_(t) {}
    void riga(const QString &testo, bool grassetto = false) { riga(FunzioniComuni::RigaReport{testo, grassetto}); }
    void riga(const FunzioniComuni::RigaReport &r)
    {
        if (righe_ == kRighePagina) {
            testoA(170, 276, u"Segue ->"_s, true);
            t_.NewPage();
            righe_ = 0;
        }
        // The frame must come before the first line also because it sets the font and the size
        // that the lines are printed with.
        if (righe_ == 0)
            cornice();
        t_.setFontBold(r.Grassetto);
        t_.setCurrentX(0);
        // With a step of 3.5 mm the first line stands at 30 and the last at 30 + 69 x 3.5 = 271.5,
        // so it ends on the frame's lower edge at 275.
        t_.setCurrentY(float(30 + righe_ * passo_));
        FunzioniComuni::StampaRigaConCampi(t_, r.Testo, r.Campi);
        t_.setFontBold(false);
        ++righe_;
    }

private:
    void testoA(double x, double y, const QString &testo, bool grassetto = false)
    {
        t_.setFontBold(grassetto);
        t_.setCurrentX(float(x));
        t_.setCurrentY(float(y));
        t_.DrawText(testo);
        t_.setFontBold(false);
    }
    void cornice()
    {
        ++pagina_;
        t_.setDrawWidth(4);
        t_.DrawLine(0, 7, 190, 16, {}, u"B"_s);
        t_.setDrawWidth(2);
        t_.DrawLine(0, 16, 190, 29, {}, u"B"_s);
        t_.DrawLine(0, 29, 190, 275, {}, u"B"_s);
        t_.DrawLine(0, 275, 190, 280, {}, u"B"_s);
        // Set again on each page. The size of 16 is for the title alone; the 9 set after it stays
        // in force for the headings and for the lines riga prints.
        t_.setFontName(u"Courier New"_s);
        t_.setFontSize(16);
        testoA(3, 9, u" CONTRATTI PERIODICI"_s, true);
        t_.setDrawWidth(1);
        t_.setFontSize(9);
        testoA(110, 11, u"Data di stampa: "_s + QDate::currentDate().toString(u"dd/MM/yyyy"_s) + u"  Pag. "_s
                            + QString::number(pagina_).rightJustified(4, u' '));
        const QString intestazioni[3] = {
            u"Cod.Contr. Cod.Cli. Ragione sociale                         Data Contr.   Data Attiv."_s,
            u"Descrizione contratto                                                      Tipo rate"_s,
            u"UM       Quantità     Prezzo un. C.I.    Scad.Contr.        Stato          Data disd."_s};
        // The three headings stand at 16.2, 20.2 and 24.2, inside the box from 16 to 29, and name
        // the columns of a contract's first three lines. A change to a width in Stampa has to be
        // repeated in these texts.
        for (int i = 0; i < 3; ++i)
            testoA(0, 16.2 + i * 4, intestazioni[i]);
        testoA(0, 276, FunzioniComuni::RigaElaborataPresso(false));
    }
    clsTiplex &t_;
    int righe_ = 0;
    int pagina_ = 0;
    double passo_ = 245.0 / kRighePagina;   // 70 lines between 30 and 275
};

} // namespace

bool Stampa(clsTiplex &t)
{
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"Contratti periodici"_s, dao::dbOpenTable);
    // Left before a Pagine exists, so nothing has been drawn when the caller gets false.
    if (rs.Eof() && rs.Bof()) {
        rs.Close();
        return false;
    }
    rs.Index(u"PrimaryKey"_s);
    rs.MoveFirst();
    Pagine p(t);
    double totale = 0, attivi = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        auto testo = [&](const char *campo) { return rs.Fields(QString::fromUtf8(campo)).Value().toString(); };
        const vb::Variant tipo = rs.Fields(u"Tipo rate"_s).Value(), scadenza = rs.Fields(u"Scadenza contratto"_s).Value();
        // Empty stays blank, 0 and 1 get their names, and another value is printed as stored, so
        // that an unexpected code shows on paper.
        const QString tipoRate = tipo.isNullOrEmpty() ? QString()
                                 : int(tipo.toDouble()) == 0 ? u"Anticipate"_s
                                 : int(tipo.toDouble()) == 1 ? u"Posticipate"_s
                                                             : tipo.toString();
        QString periodicita = scadenza.isNullOrEmpty() ? QString() : NomePeriodicita(int(scadenza.toDouble()));
        // A code without a name, such as 9, is printed as it is stored.
        if (periodicita.isEmpty())
            periodicita = scadenza.toString();
        const vb::Variant d = rs.Fields(u"Disdetto"_s).Value();
        // Null or empty counts as active; a number other than 0, -1 included, counts as cancelled.
        const bool disdetto = !d.isNullOrEmpty() && d.toDouble() != 0;
        p.riga(col(testo("Codice contratto"), 10) + u' ' + col(testo("Codice Cliente"), 6) + u"   "_s
                   + col(testo("Ragione Sociale"), 40) + u' ' + col(data(rs, u"Data contratto"_s), 10) + u"   "_s
                   + col(data(rs, u"Data attivazione"_s), 10),
               true);
        p.riga(col(testo("Descrizione contratto"), 73) + u' ' + col(tipoRate, 11));
        // The quantity and the price whole: longer than their columns they
        // are printed over them, smaller.
        FunzioniComuni::RigaReport cifre{col(testo("Unita Misura"), 2) + u' '};
        FunzioniComuni::AggiungiCifre(cifre, FunzioniComuni::FormattaCampo(rs.Fields(u"Quantità"_s)).toString(), 14);
        cifre.Testo += u' ';
        FunzioniComuni::AggiungiCifre(cifre, FunzioniComuni::FormattaCampo(rs.Fields(u"Prezzo Unitario"_s)).toString(), 14);
        cifre.Testo += u' ' + col(testo("Codice Iva"), 5) + u"   "_s + col(periodicita, 19) + u' '
                       + col(disdetto ? u"Disdetto"_s : u"Attivo"_s, 8) + u"     "_s + col(data(rs, u"Data disdetta"_s), 10);
        p.riga(cifre);
        p.riga(u"Note: "_s + testo("Note").left(25));
        // The blank fifth line separates the contracts. It counts towards the 70 lines like the
        // others.
        p.riga(QString());
        // The products are added without rounding; the amounts are formatted in the totals line
        // alone. A cancelled contract of 3 x 10.50 adds 31.50 to totale and nothing to attivi.
        const double valore = rs.Fields(u"Quantità"_s).Value().toDouble() * rs.Fields(u"Prezzo Unitario"_s).Value().toDouble();
        totale += valore;
        if (!disdetto)
            attivi += valore;
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
    p.riga(u"         Totale contratti: "_s + FunzioniComuni::FormattaImportoValuta(totale)
               + u"     Totale contratti attivi: "_s + FunzioniComuni::FormattaImportoValuta(attivi),
           true);
    return true;
}

void StampaContratti(const QString &titolo)
{
    clsTiplex t;
    if (t.SelectPrintDestination() == 0)
        return;
    try {
        FunzioniComuni::TestAreaStampa(t, 29.66, 20.96);
        FunzioniComuni::CursoreAttesa();
        FunzioniComuni::IniziaStampa(t);
        // IniziaStampa has already run by now, so an empty table needs the job killed, not merely
        // left.
        if (!Stampa(t)) {
            t.KillDoc();
            FunzioniComuni::CursoreNormale();
            forms::MsgBox(u"Nessun dato da stampare."_s, forms::vbExclamation, titolo);
            return;
        }
        t.EndDoc();
        FunzioniComuni::CursoreNormale();
    } catch (const std::exception &e) {
        const int numero = salesruns::NumeroErrore(e);
        // Killing the job may fail as well, after an error of the printer. That second error is
        // dropped so that the cursor is still restored and the first one still reported.
        try {
            t.KillDoc();
        } catch (const std::exception &) {
        }
        FunzioniComuni::CursoreNormale();
        modRete::RilasciaBlocchiDB();
        // This one number ends without a message, though the job is killed and the cursor restored
        // as for the others.
        if (numero != 32755)
            forms::MsgBox(u"Errore sulla stampante."_s, forms::vbExclamation, titolo.toUpper());
    }
}

} // namespace ElencoContratti
