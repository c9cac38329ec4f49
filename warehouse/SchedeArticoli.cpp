/*
 * Builds the article stock cards as text lines, pages and prints them and, for a definitive print,
 * marks the printed movements and moves the last print date. righeSchede does the reading: for
 * each article it replays the movements through SaldoMovimenti, those before the period into the
 * balance brought forward and the others into card lines, and collects their keys. StampaSchede
 * checks the options, prints, and only then opens a transaction that marks those keys, provided
 * the date and the cards are still what was printed. The stored date and the "Flag Schede" marks
 * decide together what the next definitive print lists, so they are changed together, also by
 * SbloccaSchede.
 */
#include "SchedeArticoli.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "ErroreStampa.h"
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniMagazzino.h"
#include "FunzioniComuniStampa.h"
#include "MovimentiArticolo.h"
#include "dao.h"
#include "forms.h"
#include "modRete.h"
#include "prompter.h"
#include <QFile>
#include <QHash>
#include <algorithm>

namespace warehouse {

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Contesto;
using vb::Variant;

namespace {

const QString kSovrapposizione = u"Attenzione. Il periodo di stampa è in sovrapposizione con la data ultima stampa."_s;
// A definitive print that marks nothing: another station moved the last
// print date, or changed the movements of the cards while they printed.
const QString kDataVariata = u"Data ultima stampa schede variata da un'altra stazione: archivi non aggiornati."_s;
const QString kMovimentiVariati =
    u"Movimenti variati da un'altra stazione durante la stampa: archivi non aggiornati. Ripetere la stampa definitiva."_s;
const QDate kDataZeroSchede(1899, 12, 30);

QString sxSchedeArticoli(const QString &t, int n) { return t.left(n).leftJustified(n, u' '); }
// Keeps the end of a text that is too long, where the left-aligned one keeps its beginning:
// "12345" in 3 gives "345".
QString dxSchedeArticoli(const QString &t, int n) { return t.right(n).rightJustified(n, u' '); }
// A figure of a card's line: whole (FunzioniComuni::CifreInTesto).
QString cifre(const QString &t, int n) { return FunzioniComuni::CifreInTesto(t, n); }
QString centro(const QString &t, int n)
{
    const QString s = t.trimmed().left(n);
    // An odd blank goes to the right: "AB" in 5 has one blank before it and two after.
    const int sinistra = (n - s.size()) / 2;
    return (QString(sinistra, u' ') + s).leftJustified(n, u' ');
}
QString dataSchedeArticoli(const Variant &v) { return v.isNull() || !v.toDate().isValid() ? QString() : v.toDate().toString(u"dd/MM/yyyy"_s); }
QString quantita(double q) { return FunzioniComuni::FormattaQuantita(q); }
// Leaves the load or unload column of a movement blank instead of printing a zero.
QString seNonZero(double q) { return q == 0 ? QString() : quantita(q); }

// A movement row of a card, as read.
struct RigaScheda {
    QDate data;
    QString classe;
    bool storno = false;
    double quantita = 0;
    // Empty means a definitive print may still list the row, and "S" is what such a print writes.
    // "N" keeps a row before the period out of the balance brought forward.
    QString flag;
    QString rigaA, rigaB;   // line A up to the quantities, line B
    // Movement number and row number, by which Aggiorna_Stampato_Schede finds the row again.
    RigaSchede chiave;
};

QDate ultimoDelMese(const QDate &d) { return QDate(d.year(), d.month(), d.daysInMonth()); }

} // namespace

std::pair<QDate, QDate> ProponiPeriodoSchede(const QDate &l)
{
    // From the day after the last print to the end of the following month: 31/01/2024 gives 01/02
    // to 29/02/2024. The outer call is needed because adding a month to 29/02 gives 29/03, which
    // must become 31/03.
    return {l.addDays(1), ultimoDelMese(ultimoDelMese(l).addMonths(1))};
}

std::optional<RifiutoSchede> VerificaSchede(const OpzioniSchede &o)
{
    // Missing dates become the widest limits, so the comparisons below need no separate case for
    // an open end.
    const QDate da = o.daData.isValid() ? o.daData : kDataZeroSchede;
    const QDate a = o.aData.isValid() ? o.aData : QDate(2999, 12, 31);
    const QDate ultima = o.ultimaStampa.isValid() ? o.ultimaStampa : kDataZeroSchede;
    // A definitive print stores its end date as the last print date, so it cannot be left open.
    if (o.definitiva && !o.aData.isValid())
        return RifiutoSchede{u"Campo obbligatorio."_s, forms::vbExclamation, u"txtAData"_s};
    // Only a start that was typed in is checked, and one equal to the last print date passes.
    if (o.daData.isValid() && da < ultima)
        return RifiutoSchede{kSovrapposizione, forms::vbCritical, u"txtDaData"_s};
    if (da > a)
        return RifiutoSchede{u"Valore inferiore al precedente."_s, forms::vbExclamation, u"txtAData"_s};
    // Here equality is refused too: after a print up to 31/01, the first end date accepted is
    // 01/02.
    if (o.definitiva && ultima >= a)
        return RifiutoSchede{kSovrapposizione, forms::vbCritical, u"txtAData"_s};
    return std::nullopt;
}

QString FileSchedeGrezzo() { return FunzioniComuni::FileDiLavoro(u"schearti.tmp"_s); }
QString FileSchedeImpaginato() { return FunzioniComuni::FileDiLavoro(u"schearti.txt"_s); }

namespace {

// The raw card lines for the options and the rows they list; none when the
// range holds no article. Reads only: the caller releases the file, or
// holds it in its transaction.
std::optional<QStringList> righeSchede(const OpzioniSchede &o, QVector<RigaSchede> &stampate,
                                       const std::function<void(const QString &)> &avanzamento)
{
    dao::Database &db = Contesto().DbAzienda;
    const QString daCodice = o.daCodice.trimmed().isEmpty() ? u"0000000000000"_s : o.daCodice.trimmed();
    const QString aCodice = o.aCodice.trimmed().isEmpty() ? u"ZZZZZZZZZZZZZ"_s : o.aCodice.trimmed();
    // A definitive card's period starts the day after the last print: the
    // rows of that day were printed (and marked) by the print that set it, and
    // are brought forward with every earlier row, as a test print from that
    // next day brings them.
    const QDate da = o.definitiva ? (o.ultimaStampa.isValid() ? o.ultimaStampa.addDays(1) : kDataZeroSchede)
                                  : (o.daData.isValid() ? o.daData : kDataZeroSchede);
    const QDate a = o.aData.isValid() ? o.aData : QDate(2999, 12, 31);

    QStringList articoli;
    {
        dao::Recordset rs = db.OpenRecordset(
            u"SELECT [Codice Articolo], [Descrizione articolo], [Unità di Misura] FROM [Anagrafica Articoli] "
            "WHERE [Codice Articolo] BETWEEN ? AND ? ORDER BY [Codice Articolo]"_s,
            dao::dbOpenSnapshot, 0, {daCodice, aCodice});
        // The list is read whole and closed before the movements are opened, so no article
        // recordset stays open during the long loop. The three fields travel in one string, split
        // again at the tabs.
        for (; !rs.Eof(); rs.MoveNext())
            articoli << rs(u"Codice Articolo"_s).Value().toString() + u'\t' + rs(u"Descrizione articolo"_s).Value().toString()
                            + u'\t' + rs(u"Unità di Misura"_s).Value().toString();
        rs.Close();
    }
    // Only a range without articles gives nothing. Articles without movements still give the two
    // opening lines, with no card under them.
    if (articoli.isEmpty())
        return std::nullopt;
    // A missing causal keeps its rows off the cards, without a message.
    ClassiCausali classi(false);
    QStringList righe;
    righe << u" Da articolo : "_s + sxSchedeArticoli(o.daCodice.trimmed().isEmpty() ? u"Primo"_s : o.daCodice.trimmed(), 15) + u" A articolo : "_s
                 + (o.aCodice.trimmed().isEmpty() ? u"Ultimo"_s : o.aCodice.trimmed());
    righe << QString(131, u'=');
    // Each article's movements read together with the others' of a block.
    modRete::LetturaABlocchi lettura;
    for (const QString &voce : std::as_const(articoli)) {
        lettura.Riga();
        const QStringList parti = voce.split(u'\t');
        const QString &codice = parti[0];
        if (avanzamento)
            avanzamento(codice);
        QVector<RigaScheda> letture;
        {
            // The reading starts from the article's first movement and not from the period,
            // because the balance brought forward is rebuilt from the earlier rows rather than
            // stored.
            dao::Recordset rs = db.OpenRecordset(
                u"SELECT * FROM [Movimenti Magazzino] WHERE [Codice Articolo] = ? AND [Data Registrazione] <= ? "
                "ORDER BY "_s + FunzioniComuni::OrdineRegistrazione(),
                dao::dbOpenSnapshot, 0, {codice, a});
            for (; !rs.Eof(); rs.MoveNext()) {
                RigaScheda r;
                r.storno = rs(u"Flag Storno"_s).Value().toBool();
                r.classe = classi.Classe(rs(u"Causale Magazzino"_s).Value().toString(), r.storno);
                // A row without a class moves no stock, so it is neither listed nor counted, and
                // its key is not collected for marking.
                if (r.classe.isEmpty())
                    continue;
                r.data = rs(u"Data Registrazione"_s).Value().toDate();
                r.quantita = rs(u"Quantità"_s).Value().toDouble();
                r.flag = rs(u"Flag Schede"_s).Value().toString();
                const qint64 numero = rs(u"Numero"_s).Value().toLongLong();
                // This part is 69 characters wide, as are the texts before the figures in the
                // opening and closing lines of the card, so the three figure columns line up.
                r.rigaA = u" "_s + sxSchedeArticoli(dataSchedeArticoli(rs(u"Data Registrazione"_s).Value()), 10)
                                          + cifre(numero == 0 ? QString() : QString::number(numero), 6)
                                          + dxSchedeArticoli(rs(u"Serie"_s).Value().toString(), 2) + u"   "_s
                                          + sxSchedeArticoli(dataSchedeArticoli(rs(u"Data Documento"_s).Value()), 10)
                                          + dxSchedeArticoli(rs(u"Causale Magazzino"_s).Value().toString(), 6) + u"     "_s
                                          + sxSchedeArticoli(rs(u"Descrizione Causale"_s).Value().toString(), 26);
                QString b = u" "_s + dxSchedeArticoli(rs(u"Codice Cliente"_s).Value().toString(), 19)
                            + centro(rs(u"Tipo cli/for"_s).Value().toString(), 3)
                            + sxSchedeArticoli(rs(u"Ragione Sociale"_s).Value().toString(), 35);
                if (o.valorizzata)
                    b += cifre(FunzioniComuni::FormattaCampo(rs(u"Importo"_s)).toString(), 12);
                r.rigaB = b;
                r.chiave = {rs(u"Numero Movimento"_s).Value().toLongLong(), rs(u"Numero Riga"_s).Value().toInt()};
                letture.push_back(std::move(r));
            }
            rs.Close();
        }
        // The cards show quantities only, so every value passed to the balance is 0.
        SaldoMovimenti saldo;
        std::optional<TotaliMovimentiArticolo> prima;
        QStringList movimenti;
        for (const RigaScheda &r : std::as_const(letture)) {
            if (r.data < da) {
                // Earlier rows only feed the balance. One flagged "N" is left out of it, in test
                // and definitive prints alike.
                if (r.flag != u"N"_s)
                    saldo.Aggiungi(r.classe, r.storno, r.quantita, 0);
                continue;
            }
            // In a definitive print, a row of the period that already has a flag is neither listed
            // nor added to the balance; a test print takes it.
            if (o.definitiva && !r.flag.isEmpty())
                continue;
            // Copied at the first listed row, before that row is added, so it holds the balance
            // brought forward. It is therefore set whenever there are lines to print, which the
            // opening line below relies on.
            if (!prima)
                prima = saldo.Totali();
            // Added before the line is composed, because the line may show the stock after the
            // movement: with 10 in stock, an unload of 4 prints 6.
            saldo.Aggiungi(r.classe, r.storno, r.quantita, 0);
            // An opening row is neither load nor unload, so both columns stay blank and its
            // quantity shows only in the first figure.
            const double c = r.classe == u"C"_s ? r.quantita : 0, s = r.classe == u"S"_s ? r.quantita : 0;
            movimenti << r.rigaA + cifre(quantita(o.stampaEsistenza ? saldo.Totali().QtaSaldo() : r.quantita), 22)
                             + cifre(seNonZero(c), 19) + cifre(seNonZero(s), 19);
            movimenti << r.rigaB;
            stampate.push_back(r.chiave);
        }
        // An article with nothing to list gets no card, even when it has a balance brought
        // forward.
        if (movimenti.isEmpty())
            continue;
        righe << u" "_s + sxSchedeArticoli(codice, 15) + sxSchedeArticoli(parti.value(1), 34) + sxSchedeArticoli(parti.value(2), 2) + u"  Saldo prec....:"_s
                     + cifre(quantita(prima->QtaSaldo()), 22) + cifre(quantita(prima->qtaCarichi), 19)
                     + cifre(quantita(prima->qtaScarichi), 19);
        righe << movimenti;
        // Loads and unloads include those brought forward: 10 loaded before the period and 5 in it
        // print 15. After an opening movement they count from that movement.
        const TotaliMovimentiArticolo &fine = saldo.Totali();
        righe << QString(54, u' ') + u"Saldo attuale :"_s + cifre(quantita(fine.QtaSaldo()), 22)
                     + cifre(quantita(fine.qtaCarichi), 19) + cifre(quantita(fine.qtaScarichi), 19);
        righe << QString(131, u'-');
    }
    return righe;
}

void scriviFileGrezzo(const QStringList &righe)
{
    // A failed write is raised as a DaoError, so a caller that handles database errors meets this
    // one in the same way.
    if (!FunzioniComuni::ScriviRighe(FileSchedeGrezzo(), righe))
        throw dao::DaoError(75, u"Errore di accesso al percorso/file"_s);
}

// "Data ultima stampa schede" as stored (invalid when empty), read in the
// caller's read or transaction.
QDate dataUltimaStampa()
{
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(u"Tabella Azienda"_s, dao::dbOpenTable);
    QDate d;
    if (!rs.Eof() && !rs(u"Data ultima stampa schede"_s).Value().isNull())
        d = rs(u"Data ultima stampa schede"_s).Value().toDate();
    rs.Close();
    // A stored zero date counts as no date, like an empty field, so both compare equal to an
    // invalid date in the options.
    return d == kDataZeroSchede ? QDate() : d;
}

} // namespace

bool ScriviFileSchede(const OpzioniSchede &o, QVector<RigaSchede> &stampate, const std::function<void(const QString &)> &avanzamento)
{
    // The keys are appended to the caller's list without clearing it, so it should come in empty.
    const std::optional<QStringList> righe = righeSchede(o, stampate, avanzamento);
    modRete::RilasciaBlocchiDB();
    if (!righe)
        return false;
    scriviFileGrezzo(*righe);
    return true;
}

QStringList IntestazioniSchede(bool valorizzata, const QDate &oggi)
{
    // The ruled and column lines are padded to the 131 characters of the cards' rules. "Valore"
    // and the six blanks that replace it have the same width, so the rest of the line does not
    // move.
    return {QString(),
            QString(131, u'='),
            u"===  STAMPA SCHEDE ARTICOLI           Azienda: "_s + sxSchedeArticoli(FunzioniComuni::RagioneSocialeAzienda(), 40) + u"     Data: "_s
                + oggi.toString(u"dd/MM/yy"_s) + u"           Pag: 1     ==="_s,
            QString(131, u'='),
            (u" Articolo/Cat.Omogenea                            UM"_s).leftJustified(131, u' '),
            u" Data Reg  Num. Doc   Data Doc.  Causale   Descrizione Causale                     Quantità            Carichi           Scarichi  "_s,
            (u"          Dep/Cl-Fr   Descrizione/Rag. Soc."_s).leftJustified(64, u' ') + (valorizzata ? u"Valore"_s : QString(6, u' '))
                + QString(61, u' '),
            QString(131, u'-'),
            QString()};
}

QStringList PieDiPaginaSchede()
{
    const auto &c = Contesto();
    return {u"************************  ELABORATO PRESSO : "_s + sxSchedeArticoli(c.NomeInstallazione, 40) + u" P. I. : "_s
                + sxSchedeArticoli(c.PartitaIvaInstallazione, 11) + u"  ************************"_s,
            QString(), QString(), QString()};
}

void Aggiorna_Stampato_Schede(qint64 numeroMovimento, int numeroRiga)
{
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
    // The index must be chosen before the seek, whose two values follow its order: movement, then
    // row.
    rs.Index(u"Key Movimenti"_s);
    rs.Seek(u"="_s, {numeroMovimento, numeroRiga});
    // A movement that no longer exists is passed over without an error.
    if (!rs.NoMatch()) {
        rs.Edit();
        rs(u"Flag Schede"_s) = u"S"_s;
        rs.Update();
    }
    rs.Close();
}

void Aggiorna_Data_Ultima_Stampa_Schede(const QDate &d)
{
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(u"Tabella Azienda"_s, dao::dbOpenTable);
    if (!rs.Eof()) {
        rs.Edit();
        // An invalid date empties the field, which dataUltimaStampa reads back as invalid.
        rs(u"Data ultima stampa schede"_s) = d.isValid() ? Variant(d) : Variant();
        rs.Update();
    }
    rs.Close();
}

QDate DataUltimaStampaSchede()
{
    // The inner read leaves the release to its caller, because StampaSchede also uses it inside
    // the transaction that marks the cards; this form is for a read on its own.
    const QDate d = dataUltimaStampa();
    modRete::RilasciaBlocchiDB();
    return d;
}

EsitoSchede StampaSchede(const OpzioniSchede &o, const QString &titolo, QString *controlloRifiutato,
                         const std::function<void(const QString &)> &avanzamento)
{
    if (const auto r = VerificaSchede(o)) {
        forms::Beep();
        forms::MsgBox(r->testo, r->stile, titolo);
        // Names the control whose value was refused, for a caller that asks for it.
        if (controlloRifiutato)
            *controlloRifiutato = r->controllo;
        return EsitoSchede::Rifiutata;
    }
    const auto nonAggiornata = [&](const QString &testo) {
        forms::Beep();
        forms::MsgBox(testo, forms::vbExclamation, titolo);
        return EsitoSchede::NonAggiornata;
    };
    dao::Database &db = Contesto().DbAzienda;
    // Unchanged at the marking when no other station has written since.
    const qint64 versione = db.DataVersion();
    // The period starts from the last print date the window shows.
    if (o.definitiva && dataUltimaStampa() != o.ultimaStampa) {
        modRete::RilasciaBlocchiDB();
        return nonAggiornata(kDataVariata);
    }
    QVector<RigaSchede> stampate;
    // The old paged file goes first: after the paging, its existence then tells whether this run
    // produced one.
    FunzioniComuni::CancellaFile(FileSchedeImpaginato());
    FunzioniComuni::CursoreAttesa();
    if (avanzamento)
        avanzamento(u"Calcolo saldi iniziali schede."_s);
    const std::optional<QStringList> schede = righeSchede(o, stampate, avanzamento);
    // Released before paging and printing, which may take long and need nothing more from the
    // database.
    modRete::RilasciaBlocchiDB();
    if (!schede) {
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        forms::MsgBox(u"Nessun dato da stampare."_s, forms::vbExclamation, u"Schede articoli"_s);
        if (avanzamento)
            avanzamento(QString());
        return EsitoSchede::Vuota;
    }
    scriviFileGrezzo(*schede);
    // At least 5 lines per page, whatever the options say; the printer call below gets the same
    // figure as the paging.
    const int righe = std::max(5, o.righePagina);
    FunzioniComuni::ImpaginaReport(FileSchedeGrezzo(), FileSchedeImpaginato(), righe, IntestazioniSchede(o.valorizzata),
                                   PieDiPaginaSchede(), 3, true);
    FunzioniComuni::CancellaFile(FileSchedeGrezzo());
    FunzioniComuni::CursoreNormale();
    if (avanzamento)
        avanzamento(QString());
    // Leaving here marks nothing, so a definitive print that is cancelled can be run again over
    // the same period.
    if (!QFile::exists(FileSchedeImpaginato())
        || !FunzioniComuni::TrasferisciFileSuStampante(FileSchedeImpaginato(), righe, u"Courier New"_s, 7))
        return EsitoSchede::Annullata;
    if (!o.definitiva)
        return EsitoSchede::Stampata;
    // The marks and the date in one short transaction, after the print, only
    // on the cards printed: the period still starts where it did and, when
    // another station wrote meanwhile, the file still gives the same cards.
    QString variato;
    modRete::InUnaTransazione([&](dao::Database &) {
        // Cleared inside the body, so that running it again would not start with an earlier
        // refusal.
        variato.clear();
        if (dataUltimaStampa() != o.ultimaStampa) {
            variato = kDataVariata;
            return;
        }
        // The rebuild is costly, so it is done only when the version has moved. A write elsewhere
        // that leaves the cards as they were does not stop the marking.
        if (db.DataVersion() != versione) {
            QVector<RigaSchede> ora;
            // The order matters: the left side fills `ora` before the right side compares it. Keys
            // are compared as well as text because the card lines do not show the movement and row
            // numbers.
            if (righeSchede(o, ora, {}) != schede || ora != stampate) {
                variato = kMovimentiVariati;
                return;
            }
        }
        for (const RigaSchede &r : std::as_const(stampate))
            Aggiorna_Stampato_Schede(r.first, r.second);
        // In the same transaction as the marks: the next definitive period starts the day after
        // this date, so a date moved alone would leave these rows unmarked behind it.
        Aggiorna_Data_Ultima_Stampa_Schede(o.aData);
    });
    modRete::RilasciaBlocchiDB();
    // The message waits until the transaction is over and the locks are released, since it stays
    // open until the user answers.
    if (!variato.isEmpty())
        return nonAggiornata(variato);
    return EsitoSchede::Stampata;
}

void SbloccaSchede(const QDate &da)
{
    modRete::InUnaTransazione([&](dao::Database &db) {
        // Only rows marked "S" are emptied; those flagged "N" keep their flag.
        db.Execute(u"UPDATE [Movimenti Magazzino] SET [Movimenti Magazzino].[Flag Schede] = '' "
                   "WHERE ((([Movimenti Magazzino].[Data Registrazione]) Between ? And ?) AND "
                   "(([Movimenti Magazzino].[Flag Schede])='S'));"_s,
                   0, {da, QDate(2999, 12, 31)});
        // The date goes back to the day before, so a definitive print starts again exactly at
        // `da`: unlocking from 01/03/2024 stores 29/02/2024.
        Aggiorna_Data_Ultima_Stampa_Schede(da.addDays(-1));
    });
    modRete::RilasciaBlocchiDB();
}

} // namespace warehouse
