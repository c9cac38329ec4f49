#include "VariazioneLotti.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniMagazzino.h"
#include "FunzioniComuniServizi.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "modRete.h"
#include "vb.h"
#include <algorithm>

namespace warehouse {

using namespace Qt::Literals::StringLiterals;
using vb::Variant;

namespace {

const QString kMovimentiVariazioneLotti = u"Movimenti Magazzino"_s;

QString tabellaTestate(const QString &tipoDocumento)
{
    return tipoDocumento == u"I"_s ? u"Impegni da Clienti"_s : u"Ordini a Fornitori"_s;
}

QString serieChiave(const QString &serie) { return (serie.trimmed() + u' ').left(1); }

QString aSinistra(const QString &t, int larghezza) { return t.left(larghezza).leftJustified(larghezza); }

double numeroVariazioneLotti(const Variant &v) { return v.isNull() ? 0.0 : v.toDouble(); }

// The header of the document, on a table recordset by "PrimaryKey"; an
// empty series may be stored empty or as one blank.
bool cercaTestata(dao::Recordset &rs, long numeroDocumento, const QString &serie)
{
    rs.Index(u"PrimaryKey"_s);
    rs.Seek(u"="_s, {Variant(qint64(numeroDocumento)), serieChiave(serie)});
    if (rs.NoMatch() && serie.trimmed().isEmpty())
        rs.Seek(u"="_s, {Variant(qint64(numeroDocumento)), QString()});
    return !rs.NoMatch();
}

struct FallimentoVariazioneLotti {};

// The stored row `rs` stands on is the one the list shows under its number:
// its article and (but for a descriptive row) its quantity as the list shows
// it. Another window's save may have put another row under that number, or
// changed the row, since the list was read.
bool comeElencata(const dao::Recordset &rs, const RigaLotto &r)
{
    if (rs(u"Codice Articolo"_s).Value().toString().trimmed().compare(r.articolo.trimmed(), Qt::CaseInsensitive) != 0)
        return false;
    const int decimali = FunzioniComuni::Contesto().DecimaliQuantita;
    return r.descrittiva
           || FunzioniComuni::FormattaDecimali(numeroVariazioneLotti(rs(u"Quantità"_s).Value()), decimali)
                  == FunzioniComuni::FormattaDecimali(r.quantita, decimali);
}

} // namespace

std::optional<QString> LineaLotto(const RigaLotto &r)
{
    const int decimali = FunzioniComuni::Contesto().DecimaliQuantita;
    const std::optional<QString> quantita = FunzioniComuni::NumeroEntro(FunzioniComuni::FormattaDecimali(r.quantita, decimali), 14),
                                 evasa = FunzioniComuni::NumeroEntro(FunzioniComuni::FormattaDecimali(r.evasa, decimali), 14),
                                 riga = FunzioniComuni::NumeroEntro(QString::number(r.numeroRiga), 5);
    if ((!quantita && !r.descrittiva) || !evasa || !riga)
        return std::nullopt;
    return aSinistra(r.articolo.trimmed(), 13) + u' ' + aSinistra(r.descrizione.trimmed(), 30) + u' '
           + aSinistra(r.descrittiva ? QString() : r.unita.trimmed(), 2) + u' '
           + (r.descrittiva ? QString(14, u' ') : quantita->rightJustified(14)) + u' ' + evasa->rightJustified(14) + u' '
           + riga->rightJustified(5);
}

RigaLotto LeggiLineaLotto(const QString &linea)
{
    const QString l = linea.leftJustified(kLarghezzaLineaLotto);
    auto col = [&](int da, int a) { return l.mid(da - 1, a - da + 1).trimmed(); };
    RigaLotto r;
    r.articolo = col(1, 13);
    r.descrizione = col(15, 44);
    r.unita = col(46, 47);
    r.descrittiva = r.articolo == u"-D"_s;
    r.quantita = ModFormattazioneCampi::ConvertiNumero(col(49, 62));
    r.evasa = ModFormattazioneCampi::ConvertiNumero(col(64, 77));
    r.numeroRiga = col(79, 83).toInt();
    return r;
}

RigaLotto RigaDellaLinea(const QString &linea, const DocumentoLotti &documento)
{
    RigaLotto r = LeggiLineaLotto(linea);
    const auto caricata = std::find_if(documento.righe.cbegin(), documento.righe.cend(),
                                       [&r](const RigaLotto &c) { return c.numeroRiga == r.numeroRiga; });
    if (caricata == documento.righe.cend())
        return r;
    r.quantita = caricata->quantita;
    const QString evasa = linea.leftJustified(kLarghezzaLineaLotto).mid(63, 14).trimmed();
    for (double memorizzata : {caricata->evasa, caricata->quantita})
        if (FunzioniComuni::NumeroDaScrivere(evasa, memorizzata).toDouble() == memorizzata) {
            r.evasa = memorizzata;
            break;
        }
    return r;
}

bool EvasaAmmessa(const RigaLotto &riga, double evasa)
{
    if (riga.descrittiva)
        return evasa == 0;
    // Nothing evaded is always allowed: a row of negative quantity (a return
    // on the order) is varied with nothing evaded.
    return evasa == 0 || (evasa > 0 && evasa <= riga.quantita);
}

std::optional<DocumentoLotti> Localizza_Record(const QString &tipoDocumento, long numeroDocumento, const QString &serie,
                                               long hwnd)
{
    FunzioniComuni::CursoreClessidraTemporaneo clessidra;
    std::optional<DocumentoLotti> risultato;
    {
        // The header stamped and read, and its rows read, in one transaction:
        // no other station's save comes between them.
        modRete::RilasciaBlocchiDB();   // no read of this station's holds the file while it waits
        modRete::Transazione lettura;
        dao::Recordset testata = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(tabellaTestate(tipoDocumento), dao::dbOpenTable);
        if (cercaTestata(testata, numeroDocumento, serie)) {
            DocumentoLotti d;
            modRete::MarcaRecord(testata, hwnd);
            d.data = testata(u"Data"_s).Value().isNull() ? QDate() : testata(u"Data"_s).Value().toDate();
            d.causale = testata(u"Causale Magazzino"_s).Value().isNull() ? QString()
                                                                          : testata(u"Causale Magazzino"_s).Value().toString().trimmed();
            const QString serieRighe = testata(u"Serie"_s).Value().isNull() ? QString() : testata(u"Serie"_s).Value().toString();
            if (DopoLetturaTestataLotti)
                std::exchange(DopoLetturaTestataLotti, nullptr)();
            // Every row of the document in the order of its number, past a
            // gap in the numbers too; each keeps its stored number, by which
            // the save finds it again.
            dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
                FunzioniComuni::IstruzioneRigheDocumento(), dao::dbOpenSnapshot, 0, {Variant(qint64(numeroDocumento)), serieRighe, tipoDocumento});
            for (; !rs.Eof(); rs.MoveNext()) {
                RigaLotto r;
                r.articolo = rs(u"Codice Articolo"_s).Value().toString();
                r.descrizione = rs(u"Descrizione articolo"_s).Value().toString();
                r.unita = rs(u"Unita Misura"_s).Value().toString();
                r.descrittiva = r.articolo.trimmed() == u"-D"_s;
                r.quantita = numeroVariazioneLotti(rs(u"Quantità"_s).Value());
                r.evasa = numeroVariazioneLotti(rs(u"Quantità Evasa"_s).Value());
                r.numeroRiga = int(numeroVariazioneLotti(rs(u"Numero Riga"_s).Value()));
                d.numeroMovimento = long(numeroVariazioneLotti(rs(u"Numero Movimento"_s).Value()));
                d.righe.append(r);
            }
            rs.Close();
            risultato = std::move(d);
        }
        testata.Close();
        lettura.Conferma();
    }
    modRete::RilasciaBlocchiDB();
    return risultato;
}

bool AggiornaQtaEvasa(const forms::Form &finestra, const QString &tipoDocumento, long numeroDocumento, const QString &serie,
                      const DocumentoLotti &documento, const QVector<RigaLotto> &righe)
{
    auto fallita = [&] {
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        FunzioniComuni::Avviso(u"Impossibile variare la quantità evasa."_s, forms::vbExclamation, finestra.Caption());
        return false;
    };
    const QString causaleEvasione = FunzioniComuni::EsisteCausaleEvasione(documento.causale).trimmed();
    if (causaleEvasione.isEmpty())
        return fallita();

    FunzioniComuni::CursoreClessidraTemporaneo clessidra;
    const QDate oggi = QDate::currentDate();
    bool scritto = false;
    try {
        modRete::ScritturaMarcata marca(finestra.hWnd());
        scritto = marca.Esegui([&] {
            // Another window's change to the document since it was loaded, seen
            // as the document stands once the write has the file.
            {
                dao::Recordset testata = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(tabellaTestate(tipoDocumento), dao::dbOpenTable);
                if (cercaTestata(testata, numeroDocumento, serie) && !marca.Libera(testata))
                    return;
                testata.Close();
            }
            dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(kMovimentiVariazioneLotti, dao::dbOpenTable);
            rs.Index(u"Key Movimenti"_s);
            for (const RigaLotto &r : righe) {
                rs.Seek(u"="_s, {Variant(qint64(documento.numeroMovimento)), Variant(r.numeroRiga)});
                if (rs.NoMatch() || !comeElencata(rs, r))
                    throw FallimentoVariazioneLotti{};   // the document changed meanwhile
                const double prima = numeroVariazioneLotti(rs(u"Quantità Evasa"_s).Value());
                // The compensating rows copy the stored row; the recordset stays on it.
                dao::Recordset sorgente = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
                    u"SELECT * FROM [Movimenti Magazzino] WHERE [Numero Movimento] = ? AND [Numero Riga] = ?"_s, dao::dbOpenSnapshot, 0,
                    {qint64(documento.numeroMovimento), r.numeroRiga});
                if (prima != 0)
                    FunzioniComuni::CancellaMovimentoMagazzino(finestra, sorgente, FunzioniComuni::NuovoNumeroMovimento(), r.numeroRiga,
                                                               causaleEvasione, true, prima, oggi, true);
                if (r.evasa != 0)
                    FunzioniComuni::CancellaMovimentoMagazzino(finestra, sorgente, FunzioniComuni::NuovoNumeroMovimento(), r.numeroRiga,
                                                               causaleEvasione, false, r.evasa, oggi, true);
                sorgente.Close();
                rs.Seek(u"="_s, {Variant(qint64(documento.numeroMovimento)), Variant(r.numeroRiga)});
                rs.Edit();
                rs(u"Quantità Evasa"_s) = r.evasa;
                rs.Update();
            }
            rs.Close();
        });
    } catch (...) {
        modRete::RilasciaBlocchiDB();
        if (FunzioniComuni::AvvisoBlocco(finestra.Caption()))
            return false;
        return fallita();
    }
    modRete::RilasciaBlocchiDB();
    return scritto;
}

} // namespace warehouse
