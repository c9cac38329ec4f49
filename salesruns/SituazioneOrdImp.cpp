/*
 * Lists the orders and commitments of one article, customer or supplier from the warehouse
 * movements. Elabora seeks the first row of the code in an index, walks on while the code matches,
 * and hands each row it keeps to the callback as sixteen texts. The headings, widths and
 * alignments describe those same texts by position. For an article it also carries a running
 * availability, which starts from the stock figure the caller passes in.
 */
#include "SituazioneOrdImp.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "FunzioniComuniMagazzino.h"
#include "dao.h"
#include "modRete.h"

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::FormattaCampo;
using FunzioniComuni::FormattaQuantita;
using FunzioniComuni::ValoreCampo;

namespace salesruns::SituazioneOrdImp {

namespace {

// Position ties these widths to kAllineamenti, Intestazioni, ColonneCifre and the list built in
// Elabora, so a column added or moved must change in all of them. An array given too few values
// would be filled with zeros without an error.
constexpr int kLarghezze[kColonne] = {300, 1000, 2500, 500, 1400, 1000, 1400, 1400, 800, 1000, 500, 1400, 600, 600, 2500, 1000};
constexpr int C = Qt::AlignHCenter | Qt::AlignVCenter, D = Qt::AlignRight | Qt::AlignVCenter, S = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int kAllineamenti[kColonne] = {C, C, S, C, D, C, D, D, C, C, C, D, D, D, S, C};

double numeroSituazioneOrdImp(const dao::Field &f) { return ValoreCampo(f, 0).toDouble(); }
QString testoSituazioneOrdImp(const dao::Field &f) { return ValoreCampo(f, QString()).toString(); }
QString mostra(const dao::Field &f) { return FormattaCampo(f).toString(); }

} // namespace

QStringList Intestazioni(Tipo tipo)
{
    const bool articolo = tipo == Tipo::Articolo;
    return {articolo ? u"Ind."_s : u" "_s, u"Codice"_s, articolo ? u"Ragione sociale"_s : u"Descrizione"_s, u"U.M."_s,
            u"Q.tà (ord./imp.)"_s, u"Data evas."_s, u"Q.tà (inevasa)"_s, u"Disp.progr.)"_s, u"Num. Ord."_s,
            u"Data Ord."_s, u"Valuta"_s, u"Prezzo"_s, u"Sc. 1"_s, u"Sc. 2"_s, u"Num. doc. contr."_s, u"Data doc."_s};
}

const int *Larghezze() { return kLarghezze; }
const int *Allineamenti() { return kAllineamenti; }
// Positions count from 0: 4 is the ordered quantity, 15 the date of the counterpart's document.
QList<int> ColonneCifre() { return {4, 5, 6, 7, 8, 9, 11, 12, 13, 15}; }

QString Esistenza(const QString &articolo)
{
    // Trimmed before padding, so the text ends at the right edge: five characters get ten blanks
    // in front.
    return FormattaQuantita(FunzioniComuni::GiacenzaArticolo(articolo)).trimmed().rightJustified(15, u' ');
}

bool Elabora(Tipo tipo, const QString &codice, Stato stato, double esistenza,
             const std::function<void(const QStringList &)> &riga)
{
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
    // False is returned only for an empty table. A code without rows still gives true, with the
    // callback never called.
    if (rs.Eof()) {
        rs.Close();
        return false;
    }
    const bool articolo = tipo == Tipo::Articolo;
    const QString lettera = tipo == Tipo::Cliente ? u"C"_s : u"F"_s;
    const QString cercato = codice.trimmed();
    // Rows without an evasion date sort before any date: the seek is on the
    // code alone, so they come first.
    if (articolo) {
        rs.Index(u"Key Articoli Evasione"_s);
        rs.Seek(u">="_s, {cercato});
    } else {
        rs.Index(u"Key CliFor Evasione"_s);
        rs.Seek(u">="_s, {lettera, cercato});
    }
    const QString campoCodice = articolo ? u"Codice Articolo"_s : u"Codice Cliente"_s;
    double disponibile = esistenza;
    while (!rs.NoMatch() && !rs.Eof()) {
        if (!articolo && testoSituazioneOrdImp(rs(u"Tipo cli/for"_s)).trimmed().compare(lettera, Qt::CaseInsensitive) != 0) {
            // Past the mode's kind in the index: no further row of this code.
            if (testoSituazioneOrdImp(rs(u"Tipo cli/for"_s)).trimmed().compare(lettera, Qt::CaseInsensitive) > 0)
                break;
            rs.MoveNext();
            continue;
        }
        // The index keeps the rows of one code together, so the first different code ends the
        // walk. The seek may also land directly on another code when the one sought has no rows.
        if (testoSituazioneOrdImp(rs(campoCodice)).trimmed().compare(cercato, Qt::CaseInsensitive) != 0)
            break;
        const QString documento = testoSituazioneOrdImp(rs(u"Tipo documento"_s)).trimmed().toUpper();
        if (documento != u"O"_s && documento != u"I"_s) {
            rs.MoveNext();
            continue;
        }
        const double inevasa = numeroSituazioneOrdImp(rs(u"Quantità"_s)) - numeroSituazioneOrdImp(rs(u"Quantità Evasa"_s));
        // A row evaded beyond its quantity counts as evaded: 10 ordered and 12 evaded leave -2,
        // which Inevasi drops and Evasi keeps.
        if ((stato == Stato::Inevasi && inevasa <= 0) || (stato == Stato::Evasi && inevasa > 0)) {
            rs.MoveNext();
            continue;
        }
        // Orders add what is still to come in and commitments take off what is still to go out:
        // from a stock of 5, an order with 6 open gives 11, then a commitment with 8 open gives 3.
        // Rows skipped above do not enter the sum, and the figure depends on the index order.
        disponibile += documento == u"O"_s ? inevasa : -inevasa;
        const vb::Variant numeroDoc = rs(u"Numero"_s).Value();
        QString serie = testoSituazioneOrdImp(rs(u"Serie"_s));
        const QString tipoControparte = documento == u"O"_s ? u"ORDINE"_s : u"IMPEGNO"_s;
        // A separate copy, so the lookup of the counterpart's date starts from the row's own
        // series whatever the number lookup does with its argument.
        QString serieData = serie;
        riga({documento,
              mostra(rs(articolo ? u"Codice Cliente"_s : u"Codice Articolo"_s)),
              mostra(rs(articolo ? u"Ragione Sociale"_s : u"Descrizione articolo"_s)),
              mostra(rs(u"Unita Misura"_s)),
              mostra(rs(u"Quantità"_s)),
              mostra(rs(u"Data Evasione"_s)),
              FormattaQuantita(inevasa),
              articolo ? FormattaQuantita(disponibile) : u"/"_s + QString(11, u' '),
              mostra(rs(u"Numero"_s)) + serie,
              mostra(rs(u"Data Documento"_s)),
              FunzioniComuni::SimboloValuta(testoSituazioneOrdImp(rs(u"Codice valuta"_s))),
              mostra(rs(u"Prezzo Unitario"_s)),
              mostra(rs(u"1°sconto"_s)),
              mostra(rs(u"2°sconto"_s)),
              FunzioniComuni::NumeroDocControparte(tipoControparte, numeroDoc, serie),
              FunzioniComuni::DataDocControparte(tipoControparte, numeroDoc, serieData)});
        rs.MoveNext();
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return true;
}

} // namespace salesruns::SituazioneOrdImp
