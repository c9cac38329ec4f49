#include "AzzeraArchivi.h"
#include "ArchiviAzienda.h"
#include "Contesto.h"
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniEvasione.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniMagazzino.h"
#include "FunzioniComuniProvvigioni.h"
#include "dao.h"
#include "forms.h"
#include "modRete.h"
#include "prompter.h"
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace AzzeraArchivi {

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Contesto;
using vb::Variant;

namespace {

const QString kMovimenti = u"Movimenti Magazzino"_s;
const QString kTabellaAzienda = u"Tabella Azienda"_s;
const QString kDataUltimoScarico = u"Data ultimo scarico magazzino"_s;
const QString kTitoloNessuno = u"[kestro nova]"_s;
const QDate kDataZero(1899, 12, 30);

// One record-walking step: its table and index, and the texts of its reports.
struct Passo {
    const char16_t *tabella, *indice, *titoloVuoto, *pannello, *nessuno, *successo, *conteggio, *titolo;
};

// Steps 1 to 15 (element 0 unused). Step 12 has no nothing-done message: it
// always reports its success text.
const Passo kPassi[] = {
    {},
    {u"Impegni da Clienti", u"PrimaryKey", u"Azzeramento testate impegni da clienti", u"Cancellato record Testate Impegni n. ",
     u"Nessun record Testate Impegni eliminabile.", u"Eliminazione testate Impegni da Clienti completata con successo!",
     u"Eliminati n. ", u"Cancellazioni magazzino"},
    {u"Movimenti Magazzino", u"PrimaryKey", u"Azzeramento righi impegni", u"Cancellato record movimenti di magazzino n. ",
     u"Nessuna record Righi Impegni eliminabile.", u"Eliminazione delle righe impegni completata con successo!",
     u"Eliminati n. ", u"Cancellazioni magazzino"},
    {u"Ordini a Fornitori", u"PrimaryKey", u"Azzeramento testate ordini a fornitori", u"Cancellato record testate ordini n. ",
     u"Nessun record Testate Ordini eliminabile", u"Eliminazione testate Ordini a Fornitori completata con successo!",
     u"Eliminati n. ", u"Cancellazioni magazzino"},
    {u"Movimenti Magazzino", u"PrimaryKey", u"Azzeramento righi ordini", u"Cancellato record movimenti di magazzino n. ",
     u"Nessun record Righi Ordini eliminabile.", u"Eliminazione delle righe ordini completata con successo!",
     u"Eliminati n. ", u"Cancellazioni magazzino "},
    {u"Scadenziario", u"PrimaryKey", u"Azzeramento scadenze", u"Cancellato record scadenze n. ",
     u"Nessun record scadenze eliminabile.", u"Eliminazione delle SCADENZE completata con successo!", u"Eliminati n. ",
     u"Cancellazione vendite "},
    {u"Effetti da emettere", u"Key Numero Distinta", u"Azzeramento effetti da emettere",
     u"Cancellato record effetti da emettere n. ", u"Nessun record effetti da emettere eliminabile.",
     u"Eliminazione degli EFFETTI DA EMETTERE completata con successo!", u"Eliminati n. ", u"Cancellazioni vendite"},
    {u"Provvigioni Testate", u"PrimaryKey", u"Azzeramento testate provvigioni", u"Cancellato record testate provvigioni n. ",
     u"Nessun record Testata Provvigione eliminabile.", u"Eliminazione Testate Provvigioni completata con successo!",
     u"Eliminati n. ", u"Cancellazioni vendite"},
    {u"Provvigioni Righe", u"PrimaryKey", u"Azzeramento righe provvigioni", u"Cancellato record righe provvigioni n. ",
     u"Nessun record Righe Provvigioni eliminabile.", u"Eliminazione delle RIGHE PROVVIGIONI completata con successo!",
     u"Eliminati n. ", u"Cancellazioni vendite"},
    {u"Anagrafica Agenti", u"PrimaryKey", u"Azzeramento provvigioni maturate", u"Azzerate record provv. maturate n. ",
     u"Nessun record agenti con provvigioni maturate azzerabile.",
     u"Azzeramento delle provvigioni maturate completata con successo!", u"Azzerati n. ", u"Cancellazioni vendite"},
    {u"Contabile Articoli", u"PrimaryKey", u"Azzeramento contabile articoli", u"Cancellato record contabile articoli n. ",
     u"Nessun record contabile articoli eliminabile.", u"Azzeramento contabile articoli completato con successo!",
     u"Eliminati n. ", u"Cancellazioni magazzino "},
    {u"Anagrafica Articoli", u"PrimaryKey", u"Azzeramento dati contabili anagrafica articoli",
     u"Azzerato record dati contabili art. n. ", u"Nessun record dati contabili in anagrafica articoli azzerabile.",
     u"Azzeramento dati contabili in anagrafica articoli completato con successo!", u"Ripuliti n. ",
     u"Cancellazioni magazzino"},
    {u"Movimenti Magazzino", u"Key  Data Registrazione", u"Ricostruzione dati contabili articoli",
     u"Elaborato record movimenti n. ", nullptr, u"Ricostruzione dati contabili completata con successo.",
     u"Movimentati n. ", u"Ricostruzione dati contabili articoli"},
    {u"Fatture", u"PrimaryKey", u"Azzeramento testate fatture", u"Cancellato record testate fatture n. ",
     u"Nessun record Testate Fatture eliminabile.", u"Eliminazione testate Fatture completata con successo!",
     u"Eliminati n. ", u"Cancellazioni magazzino"},
    {u"Documenti di trasporto", u"PrimaryKey", u"Azzeramento Testate D.d.T.", u"Cancellato record testate D.d.T. n. ",
     u"Nessun record Testate D.d.T. eliminabile.", u"Eliminazione testate D.d.T. completata con successo!",
     u"Eliminati n. ", u"Cancellazioni magazzino "},
    {u"Movimenti Magazzino", u"PrimaryKey", u"Azzeramento movimenti magazzino",
     u"Cancellato record movimenti di magazzino n. ", u"Nessun record Movimenti Di Magazzino eliminabile.",
     u"Eliminazione dei movimenti di magazzino completata con successo!", u"Eliminati n. ", u"Cancellazioni magazzino "},
};

QString t(const char16_t *s) { return QString::fromUtf16(s); }

QString testo(const dao::Recordset &rs, const QString &campo) { return rs(campo).Value().toString(); }
double quantita(const dao::Recordset &rs, const QString &campo) { return rs(campo).Value().toDouble(); }

// A date field on or before the limit. A record without a date is not
// covered by any limit: it stays.
bool entroLimite(const dao::Recordset &rs, const QString &campo, const QDate &limite)
{
    const Variant v = rs(campo).Value();
    if (v.isNull() || !limite.isValid())
        return false;
    const QDate d = v.toDate();
    return d.isValid() && d <= limite;
}

QString serieNormalizzata(QString serie)
{
    if (serie.isEmpty())
        serie = u" "_s;
    return serie;
}

// The rows of a document, all of them whatever their numbering, in row order.
dao::Recordset righeDocumento(const Variant &numero, const QString &serie, const QString &tipo)
{
    return Contesto().DbAzienda.OpenRecordset(
        FunzioniComuni::IstruzioneRigheDocumento(), dao::dbOpenDynaset, 0, {numero, serieNormalizzata(serie), tipo});
}

dao::Recordset righeProvvigione(const Variant &numero)
{
    return Contesto().DbAzienda.OpenRecordset(
        u"SELECT * FROM [Provvigioni Righe] WHERE [Numero Provvigione] = ? ORDER BY [Numero Riga]"_s, dao::dbOpenDynaset, 0,
        {numero});
}

// True when the header of the document a "D" or "F" row belongs to exists.
bool testataPresente(const dao::Recordset &riga)
{
    const QString tabella = testo(riga, u"Tipo documento"_s) == u"F"_s ? u"Fatture"_s : u"Documenti di trasporto"_s;
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(
        u"SELECT Count(*) AS N FROM ["_s + tabella + u"] WHERE Numero = ? AND Serie = ?"_s, dao::dbOpenSnapshot, 0,
        {riga(u"Numero"_s).Value(), serieNormalizzata(testo(riga, u"Serie"_s))});
    const bool presente = rs(u"N"_s).Value().toLongLong() > 0;
    rs.Close();
    return presente;
}

// A row the movement compaction up to `limite` removes, among the invoice,
// transport document and plain movement rows: registered up to the limit, a
// plain movement or a row whose document's header is gone (the rows of a
// document still stored stay with it; the document's own compaction turns
// them into plain movements).
bool daCompattare(const dao::Recordset &rs, const QDate &limite)
{
    return entroLimite(rs, u"Data Registrazione"_s, limite)
           && (testo(rs, u"Tipo documento"_s) == u"M"_s || !testataPresente(rs));
}

// True when figures recorded at `limite` (invalid: none recorded) stand for
// every movement compaction that removed movements: none did, or the last
// one's limit is not after theirs.
bool progressiviCompleti(const QDate &limite)
{
    const QDate compattati = GetDataUltimoScarico();
    if (!compattati.isValid() || compattati == kDataZero)
        return true;
    return limite.isValid() && compattati <= limite;
}

// An order or commitment row leaves the archives as the document windows
// take it out: an evaded quantity leaves a compensating plain movement, the
// row's own posting is taken back, and the row is deleted. The stock records
// then hold what a rebuild from the remaining movements gives.
void eliminaRigaOrdine(const forms::Form &finestra, dao::Recordset &riga)
{
    const double evasa = quantita(riga, u"Quantità Evasa"_s);
    if (evasa > 0)
        FunzioniComuni::CancellaMovimentoMagazzino(finestra, riga, FunzioniComuni::NuovoNumeroMovimento(), 0, std::nullopt,
                                                   false, evasa);
    FunzioniComuni::InvertiFlagStorno(riga);
    FunzioniComuni::RegistraMovimentoMagazzino(riga, finestra.hWnd());
    riga.Delete();
}

class Lavoro {
public:
    Lavoro(const forms::Form &finestra, const Avanzamento &avanzamento) : finestra(finestra), avanzamento_(avanzamento) {}

    // Walks the table of step `n` from its first record to the end; `opera`
    // does the step's operation on a selected record and says whether it did.
    // Returns how many records it did.
    long passo(int n, const std::function<bool(dao::Recordset &)> &opera)
    {
        const Passo &p = kPassi[n];
        FunzioniComuni::CursoreAttesa();
        dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(t(p.tabella), dao::dbOpenTable);
        rs.Index(t(p.indice));
        if (rs.Eof()) {
            rs.Close();
            messaggi.push_back({u"Archivio vuoto."_s, forms::vbExclamation, t(p.titoloVuoto)});
            return 0;
        }
        long contatore = 0;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            if (!opera(rs))
                continue;
            ++contatore;
            if (avanzamento_)
                avanzamento_(t(p.pannello) + QString::number(contatore));
        }
        rs.Close();
        modRete::RilasciaBlocchiDB();
        if (contatore < 1 && p.nessuno)
            messaggi.push_back({t(p.nessuno), forms::vbExclamation, kTitoloNessuno});
        else
            messaggi.push_back({t(p.successo) + u'\r' + t(p.conteggio) + QString::number(contatore) + u" record"_s,
                                forms::vbExclamation, t(p.titolo)});
        return contatore;
    }

    void cancellaTutti(int n)
    {
        passo(n, [](dao::Recordset &rs) {
            rs.Delete();
            return true;
        });
    }

    // Steps 2 and 4: the rows of orders ("O") or commitments ("I").
    void righeOrdini(int n, const QString &tipo)
    {
        passo(n, [&](dao::Recordset &rs) {
            if (testo(rs, u"Tipo documento"_s) != tipo)
                return false;
            eliminaRigaOrdine(finestra, rs);
            return true;
        });
    }

    // Step 15: the rows of invoices, transport documents and plain movements.
    // The deliveries of the orders' and commitments' rows still stored stay
    // with them, as their evaded quantities do: taking back the document that
    // delivered, or the row itself, finds them. Returns how many it deleted.
    long movimenti(const std::function<bool(dao::Recordset &)> &seleziona)
    {
        FunzioniComuni::RigheDaEvadere origini;
        return passo(15, [&](dao::Recordset &rs) {
            const QString tipo = testo(rs, u"Tipo documento"_s);
            if (tipo != u"D"_s && tipo != u"F"_s && tipo != u"M"_s)
                return false;
            if (!seleziona(rs) || origini.Consegnata(rs))
                return false;
            rs.Delete();
            return true;
        });
    }

    // Every order's and commitment's row evaded by what the delivery rows
    // still stored give it, in order of registration: the rebuild then posts
    // as ordered or committed what the rows still hold open. Deliveries a
    // compaction of an older version removed are no longer counted.
    static void evaseDalleConsegne()
    {
        dao::Database &db = Contesto().DbAzienda;
        db.Execute(u"UPDATE [Movimenti Magazzino] SET [Quantità Evasa] = 0 WHERE [Tipo documento] IN ('O', 'I')"_s,
                   dao::dbFailOnError);
        FunzioniComuni::RigheDaEvadere origini;
        dao::Recordset rs = db.OpenRecordset(
            u"SELECT * FROM [Movimenti Magazzino] WHERE [Tipo documento] = 'M' AND Nz([Numero Orim], 0) <> 0 "
            "ORDER BY [Data Registrazione], [Numero Movimento], [Numero Riga]"_s,
            dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            FunzioniComuni::RigheDaEvadere::Riga *o = origini.Consegnata(rs);
            if (!o)
                continue;
            const double q = quantita(rs, u"Quantità"_s), m = quantita(rs, u"Moltiplicatore"_s);
            if (rs(u"Flag Storno"_s).Value().toBool())
                FunzioniComuni::RigheDaEvadere::Restituisci(*o, q, m);
            else
                FunzioniComuni::RigheDaEvadere::Evadi(*o, q, m);
        }
        rs.Close();
        origini.Scrivi();
        modRete::RilasciaBlocchiDB();
    }

    void azzeraContabile()
    {
        cancellaTutti(10);
        passo(11, [](dao::Recordset &rs) {
            AzzeraDatiAcquisto(rs);
            return true;
        });
    }

    // Step 12: every movement posted again, in order of registration; those
    // the figures recorded at a compaction's limit stand for are in them.
    void ricostruisci(const FunzioniComuni::ProgressiviCompattati &progressivi = {})
    {
        passo(12, [&](dao::Recordset &rs) {
            if (progressivi.Comprende(testo(rs, u"Codice Articolo"_s), rs(u"Data Registrazione"_s).Value().toDate()))
                return false;
            try {
                FunzioniComuni::RegistraMovimentoMagazzino(rs, finestra.hWnd());
            } catch (...) {
                FunzioniComuni::CursoreNormale();
                forms::Beep();
                forms::MsgBox(u"Errore durante la movimentazione del magazzino!"_s, forms::vbExclamation, finestra.Caption());
                throw;
            }
            return true;
        });
    }

    // Steps 1 and 3 of the compactions: the headers of orders or commitments
    // up to the limit, wholly evaded unless all are to go.
    void compattaOrdini(int n, const QString &tipo, const Scelte &s)
    {
        passo(n, [&](dao::Recordset &rs) {
            if (!entroLimite(rs, u"Data"_s, s.limite))
                return false;
            const Variant num = rs(u"Numero"_s).Value();
            const QString serie = testo(rs, u"Serie"_s);
            if (!s.eliminaTutto && !DocumentoEvaso(num, serie, tipo))
                return false;
            EliminaMovmag(finestra, num, serie, tipo);
            rs.Delete();
            return true;
        });
    }

    // Steps 13 and 14 of the compactions: the headers selected go, their
    // rows stay as plain movements.
    void compattaDocumenti(int n, const QString &tipo, const std::function<bool(dao::Recordset &)> &seleziona)
    {
        passo(n, [&](dao::Recordset &rs) {
            if (!seleziona(rs))
                return false;
            IntoMovmag(rs(u"Numero"_s).Value(), testo(rs, u"Serie"_s), tipo);
            rs.Delete();
            return true;
        });
    }

    const forms::Form &finestra;
    QVector<Messaggio> messaggi;

private:
    const Avanzamento &avanzamento_;
};

void esegui(Lavoro &l, Modo modo, const Scelte &s)
{
    switch (modo) {
    case Modo::AzzeraMagazzino:
        if (s.azzeraContabile)
            l.azzeraContabile();
        if (s.cancellaMag) {
            l.cancellaTutti(13);
            l.cancellaTutti(14);
            l.movimenti([](dao::Recordset &) { return true; });
            // No compaction has removed any of the movements that remain
            // (orders, commitments and their deliveries) once the rows hold
            // what those deliveries give: the stock records can be rebuilt
            // from them again.
            Lavoro::evaseDalleConsegne();
            SetDataUltimoScarico(QDate());
            FunzioniComuni::DimenticaProgressiviCompattati();
            l.azzeraContabile();
            l.ricostruisci();
        }
        break;
    case Modo::AzzeraOrdini:
        if (s.azzeraImpegni) {
            l.cancellaTutti(1);
            l.righeOrdini(2, u"I"_s);
        }
        if (s.azzeraOrdini) {
            l.cancellaTutti(3);
            l.righeOrdini(4, u"O"_s);
        }
        break;
    case Modo::AzzeraVendite:
        if (s.azzeraScadenze) {
            l.cancellaTutti(5);
            l.cancellaTutti(6);
        }
        if (s.azzeraProvvigioni) {
            l.cancellaTutti(7);
            l.cancellaTutti(8);
            l.passo(9, [](dao::Recordset &rs) {
                rs.Edit();
                rs(u"Imponibile provvigioni"_s) = 0;
                rs(u"Provvigioni maturate"_s) = 0;
                rs.Update();
                return true;
            });
        }
        break;
    case Modo::RicostruisciMagazzino:
        if (s.ricostruisci) {
            // Refused, as the window was, if a compaction reached what the
            // rebuild needs meanwhile. After the compactions, each article
            // recorded at their limit starts from its figures there, and the
            // movements after it post over them.
            if (const QString rifiuto = RicostruzioneImpedita(); !rifiuto.isEmpty()) {
                l.messaggi.push_back({rifiuto, forms::vbExclamation, l.finestra.Caption()});
                break;
            }
            const FunzioniComuni::ProgressiviCompattati progressivi = ProgressiviCompattamento();
            const std::optional<FunzioniComuni::FigureDopoCompattamento> conservate = FigureDaConservare();
            // Figures that do not stand for every compaction stand for
            // nothing: forgotten, so that the rows reposted now do not
            // change them again.
            if (conservate)
                FunzioniComuni::DimenticaProgressiviCompattati();
            l.azzeraContabile();
            if (progressivi.Limite().isValid()) {
                FunzioniComuni::MovimentazioneInMemoria figure(l.finestra.hWnd());
                figure.PartiDa(progressivi);
                figure.Scrivi();
            }
            l.ricostruisci(progressivi);
            // After a compaction that recorded nothing (an earlier
            // version's), what the removed rows had posted beyond the stock
            // stays as the file held it, and the report says so.
            if (conservate) {
                conservate->Scrivi();
                Messaggio &esito = l.messaggi.back();
                esito.testo = u"Ricostruzione dati contabili eseguita dai movimenti in archivio, ma "_s + FigureNonRicostruibili()
                              + esito.testo.mid(esito.testo.indexOf(u'\r'));
            }
        }
        break;
    case Modo::CompattaMovmag:
        // The rows of an invoice or a transport document stay with their
        // header: the document's own compaction turns them into plain
        // movements. Rows whose header is gone are movements like any other.
        // The deliveries of rows still stored stay with them (movimenti).
        // Nothing goes when a row a rebuild needs would. What the rows
        // removed had posted beyond the stock, a rebuild keeps
        // (FigureDaConservare).
        if (const QString rifiuto = CompattamentoImpedito(s.limite); !rifiuto.isEmpty()) {
            l.messaggi.push_back({rifiuto, forms::vbExclamation, l.finestra.Caption()});
            break;
        }
        {
            // Before any row goes: what every row up to the limit gives each
            // article, posted from nothing over what the compaction before
            // recorded (up to its limit, when that is later). Nothing is
            // recorded after a compaction that recorded nothing (an earlier
            // version's): the rows it removed are in no figure.
            std::optional<FunzioniComuni::MovimentazioneInMemoria> figure;
            QDate limite = s.limite;
            if (const std::optional<FunzioniComuni::ProgressiviCompattati> prima = FunzioniComuni::ProgressiviCompattati::Leggi();
                prima && progressiviCompleti(prima->Limite())) {
                figure.emplace(l.finestra.hWnd(), true);
                if (prima->Limite().isValid()) {
                    limite = std::max(limite, prima->Limite());
                    figure->PartiDa(*prima);
                }
                dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(
                    FunzioniComuni::MovimentazioneInMemoria::IstruzioneRegistrazione(), dao::dbOpenForwardOnly);
                figure->RegistraInOrdine(rs, limite);
                rs.Close();
                modRete::RilasciaBlocchiDB();
            }
            if (l.movimenti([&](dao::Recordset &rs) { return daCompattare(rs, s.limite); }) > 0) {
                SetDataUltimoScarico(s.limite);
                if (figure)
                    figure->ScriviProgressivi(limite);
            }
        }
        break;
    case Modo::CompattaOrdini:
        l.compattaOrdini(3, u"O"_s, s);
        break;
    case Modo::CompattaImpegni:
        l.compattaOrdini(1, u"I"_s, s);
        break;
    case Modo::CompattaProvvigioni: {
        // A settled commission of a document still on file stays: a new
        // first print of the document finds it paid, and does not write it
        // again to be paid twice.
        long tenute = 0;
        l.passo(7, [&](dao::Recordset &rs) {
            if (!entroLimite(rs, u"Data Documento"_s, s.limite))
                return false;
            const Variant num = rs(u"Numero Provvigione"_s).Value();
            if (!ProvStampate(num))
                return false;
            if (FunzioniComuni::SaldataDiDocumentoInArchivio(long(num.toLongLong()))) {
                ++tenute;
                return false;
            }
            EliminaRigheProv(num);
            rs.Delete();
            return true;
        });
        if (tenute > 0)
            l.messaggi.push_back({u"Mantenute n. %1 testate provvigioni liquidate di documenti ancora in archivio: "
                                  "si eliminano con il compattamento successivo a quello dei documenti."_s.arg(tenute),
                                  forms::vbExclamation, t(kPassi[7].titolo)});
        break;
    }
    case Modo::CompattaDdt:
        // Invoiced transport documents up to their limit, every other one
        // (to invoice, not to invoice) up to the limit of those not invoiced.
        l.compattaDocumenti(14, u"D"_s, [&](dao::Recordset &rs) {
            const Variant emessa = rs(u"Emessa fattura"_s).Value();
            const bool fatturato = !emessa.isNull() && emessa.toInt() == 1;
            return entroLimite(rs, u"Data"_s, fatturato ? s.limiteFatturati : s.limiteNonFatturati);
        });
        break;
    case Modo::CompattaFatture:
        l.compattaDocumenti(13, u"F"_s, [&](dao::Recordset &rs) { return entroLimite(rs, u"Data"_s, s.limite); });
        break;
    case Modo::Nessuno:
        break;
    }
}

} // namespace

Modo ModoDa(const QString &operazione)
{
    static const struct {
        const char16_t *testo;
        Modo modo;
    } modi[] = {
        {u"AZZERA MAGAZZINO", Modo::AzzeraMagazzino},   {u"AZZERA ORDINI", Modo::AzzeraOrdini},
        {u"AZZERA VENDITE", Modo::AzzeraVendite},       {u"RICOSTRUISCI MAGAZZINO", Modo::RicostruisciMagazzino},
        {u"COMPATTA MOVMAG", Modo::CompattaMovmag},     {u"COMPATTA ORDINI", Modo::CompattaOrdini},
        {u"COMPATTA IMPEGNI", Modo::CompattaImpegni},   {u"COMPATTA PROVVIGIONI", Modo::CompattaProvvigioni},
        {u"COMPATTA D.D.T", Modo::CompattaDdt},         {u"COMPATTA FATTURE", Modo::CompattaFatture},
    };
    for (const auto &m : modi)
        if (operazione == t(m.testo))
            return m.modo;
    return Modo::Nessuno;
}

bool Compattamento(Modo modo) { return modo >= Modo::CompattaMovmag; }

QString FileCopiaDiSicurezza()
{
    return FunzioniComuni::TogliEstensione(Contesto().FileArchivioAzienda) + u".BAK"_s;
}

int PreparaArchivi()
{
    FunzioniComuni::ContestoAzienda &c = Contesto();
    ArchiviAzienda::Chiudi();
    try {
        // Another station's connection makes the copy unsafe and the work
        // harmful to it: nothing is done.
        if (ArchiviAzienda::AltriCollegati())
            throw dao::DaoError(70, u"Permesso negato"_s);
        // Held exclusively, nobody can open the file while it is copied and
        // worked on.
        c.DbAzienda = c.WsAzienda.OpenDatabase(c.FileArchivioAzienda, true, false, ArchiviAzienda::Connessione());
        ArchiviAzienda::CopiaFile(c.FileArchivioAzienda, FileCopiaDiSicurezza());
        return 0;
    } catch (const dao::DaoError &e) {
        ArchiviAzienda::Riapri();
        return ArchiviAzienda::InUso(e.Number()) ? 70 : e.Number();
    }
}

QString RicostruzioneImpedita(const QDate &inizio)
{
    const QDate d = inizio.isValid() ? CompattamentoNellEsercizio(inizio) : GetDataUltimoScarico();
    if (!d.isValid() || d == kDataZero)
        return {};
    return u"Impossibile ricostruire il magazzino dai movimenti: il compattamento dei movimenti di magazzino fino al "_s
           + d.toString(u"dd/MM/yyyy"_s)
           + (inizio.isValid() ? u" ha raggiunto i saldi iniziali dell'esercizio: può averne eliminati di quelli che li seguono, "_s
                               : u" ne ha eliminati, "_s)
           + u"e i progressivi ricostruiti non terrebbero conto delle quantità che essi avevano movimentato."_s;
}

QString RicostruzioneImpedita()
{
    QDate inizio;
    {
        dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(kTabellaAzienda, dao::dbOpenTable);
        if (!rs.Eof()) {
            const Variant v = rs(u"Inizio anno fiscale"_s).Value();
            if (!v.isNull() && v.toDate().isValid() && v.toDate() != kDataZero)
                inizio = v.toDate();
        }
        rs.Close();
    }
    modRete::RilasciaBlocchiDB();
    return RicostruzioneImpedita(inizio);
}

FunzioniComuni::ProgressiviCompattati ProgressiviCompattamento()
{
    std::optional<FunzioniComuni::ProgressiviCompattati> p = FunzioniComuni::ProgressiviCompattati::Leggi();
    if (!p || !p->Limite().isValid() || !progressiviCompleti(p->Limite()))
        return {};
    return std::move(*p);
}

std::optional<FunzioniComuni::FigureDopoCompattamento> FigureDaConservare()
{
    const QDate compattati = GetDataUltimoScarico();
    if (!compattati.isValid() || compattati == kDataZero)
        return std::nullopt;
    if (const std::optional<QDate> limite = FunzioniComuni::ProgressiviCompattati::LimiteRegistrato();
        limite && progressiviCompleti(*limite))
        return std::nullopt;
    return std::optional<FunzioniComuni::FigureDopoCompattamento>(std::in_place);
}

QString FigureNonRicostruibili()
{
    return u"il compattamento dei movimenti di magazzino fino al "_s + GetDataUltimoScarico().toString(u"dd/MM/yyyy"_s)
           + u" non ha registrato i progressivi dei movimenti eliminati: quantità e valori di impegnato e ordinato, data ultima "
             "vendita, totali fiscali, data e costi dell'ultimo acquisto e acquisti per fornitore non si possono ricostruire e "
             "restano quelli in archivio."_s;
}

QString CompattamentoImpedito(const QDate &limite)
{
    // Of the rows needed among those the compaction would remove, the one
    // that bars the latest limit: an article's latest opening, for which the
    // limit must come before it, or the first row of an article without one.
    QDate primo;
    QString articolo;
    bool apertura = false;
    {
        const FunzioniComuni::RigheNecessarie necessarie(limite);
        FunzioniComuni::RigheDaEvadere origini;
        dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(
            u"SELECT * FROM [Movimenti Magazzino] WHERE [Data Registrazione] <= ? AND [Tipo documento] IN ('D', 'F', 'M')"_s,
            dao::dbOpenSnapshot, 0, {limite});
        for (; !rs.Eof(); rs.MoveNext()) {
            if (!necessarie.Necessaria(rs))
                continue;
            const QDate ultima = necessarie.UltimaApertura(rs);
            const QDate data = ultima.isValid() ? ultima : rs(u"Data Registrazione"_s).Value().toDate();
            if ((primo.isValid() && data >= primo) || !daCompattare(rs, limite) || origini.Consegnata(rs))
                continue;
            primo = data;
            articolo = testo(rs, u"Codice Articolo"_s).trimmed();
            apertura = ultima.isValid();
        }
        rs.Close();
    }
    modRete::RilasciaBlocchiDB();
    if (!primo.isValid())
        return {};
    const QString giorno = primo.toString(u"dd/MM/yyyy"_s);
    return u"Impossibile compattare i movimenti di magazzino fino al "_s + limite.toString(u"dd/MM/yyyy"_s) + u": "_s
           + (apertura ? u"il saldo iniziale dell'articolo "_s + articolo + u" registrato il "_s + giorno
                             + u" e i movimenti che lo seguono servono"_s
                       : u"i movimenti dell'articolo "_s + articolo + u" registrati dal "_s + giorno
                             + u", che nessun saldo iniziale segue, servono"_s)
           + u" a ricostruire il magazzino e a chiuderne l'esercizio.\rIndicare una data limite non successiva al "_s
           + primo.addDays(-1).toString(u"dd/MM/yyyy"_s) + u"."_s;
}

QDate CompattamentoNellEsercizio(const QDate &inizio)
{
    const QDate compattati = GetDataUltimoScarico();
    if (!compattati.isValid() || compattati == kDataZero || !inizio.isValid())
        return {};
    // From the eve of the year to the day before the next one's eve.
    const QDate dal = inizio.addDays(-1), al = inizio.addYears(1).addDays(-1);
    QDate aperture = FunzioniComuni::DataSaldiIniziali();
    if (!aperture.isValid() || aperture < dal || aperture >= al) {
        dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(
            u"SELECT Min([Data Registrazione]) AS Aperture FROM [Movimenti Magazzino] WHERE [Data Registrazione] >= ? "
            "AND [Data Registrazione] < ? AND [Causale Magazzino] IN "
            "(SELECT [Codice Causale] FROM [Causali di Magazzino] WHERE [Qta Giacenza Iniziale] = '=')"_s,
            dao::dbOpenSnapshot, 0, {dal, al});
        const Variant v = rs.Eof() ? Variant() : rs(u"Aperture"_s).Value();
        rs.Close();
        modRete::RilasciaBlocchiDB();
        aperture = v.isNull() ? dal : v.toDate();
    }
    return compattati >= aperture ? compattati : QDate();
}

QVector<Messaggio> Esegui(Modo modo, const Scelte &scelte, const forms::Form &finestra, const Avanzamento &avanzamento)
{
    Lavoro lavoro(finestra, avanzamento);
    FunzioniComuni::CursoreAttesa();
    // The file held alone and worked as a whole: rows of closed years too.
    FunzioniComuni::MovimentiEserciziChiusi eserciziChiusi;
    modRete::InUnaTransazione([&](dao::Database &) {
        esegui(lavoro, modo, scelte);
        // With every movement gone, their numbering starts again from 1.
        FunzioniComuni::RiavviaNumerazioneMovimenti();
    });
    return lavoro.messaggi;
}

namespace {

// The purchase data a rebuild starts from zero: "Data ultimo acquisto" (to
// the zero date), then the figures (to 0); the last two are the loads of the
// last month, which only the article registry writes.
constexpr const char16_t *kCampiDatiAcquisto[] = {u"Data ultimo acquisto",  u"Ultimo costo acquisto", u"Penultimo costo acquisto",
                                                  u"Tot fiscale qta car",   u"Tot fiscale val car",   u"Qta car ultimo mese",
                                                  u"Val car ultimo mese"};
constexpr int kCampiUltimoMese = 2;

} // namespace

void AzzeraDatiAcquisto(dao::Recordset &rs)
{
    rs.Edit();
    rs(t(kCampiDatiAcquisto[0])) = kDataZero;
    for (int i = 1; i < int(std::size(kCampiDatiAcquisto)); ++i)
        rs(t(kCampiDatiAcquisto[i])) = 0;
    rs.Update();
}

long AzzeraDatiAcquistoArticoli(bool ultimoMese, const std::optional<QStringList> &articoli)
{
    const int campi = int(std::size(kCampiDatiAcquisto)) - (ultimoMese ? 0 : kCampiUltimoMese);
    // Without the last month, the two costs of an article that no movement
    // sets (no purchase on file: costs typed, or left by purchases a
    // compaction removed) stay too: no posting would give them back.
    const bool costiDaMovimenti = !ultimoMese;
    const auto costo = [](int i) { return i == 1 || i == 2; };
    QStringList assegnazioni{u"["_s + t(kCampiDatiAcquisto[0]) + u"] = ?"_s};
    for (int i = 1; i < campi; ++i)
        if (!costiDaMovimenti || !costo(i))
            assegnazioni << u"["_s + t(kCampiDatiAcquisto[i]) + u"] = 0"_s;
    dao::Database &db = Contesto().DbAzienda;
    const QString sql = u"UPDATE [Anagrafica Articoli] SET "_s + assegnazioni.join(u", "_s);
    // The costs, of the articles a purchase on file sets them for.
    const QString sqlCosti = u"UPDATE [Anagrafica Articoli] SET ["_s + t(kCampiDatiAcquisto[1]) + u"] = 0, ["_s
                             + t(kCampiDatiAcquisto[2]) + u"] = 0"_s;
    QVector<Variant> causali;
    QStringList segnaposto;
    if (costiDaMovimenti)
        for (const QString &c : FunzioniComuni::CausaliUltimoCosto()) {
            causali << c;
            segnaposto << u"?"_s;
        }
    const QString acquisti = u"SELECT DISTINCT [Codice Articolo] FROM [Movimenti Magazzino] WHERE [Quantità] <> 0 "
                             "AND [Causale Magazzino] IN ("_s + segnaposto.join(u", "_s) + u')';
    if (!articoli) {
        db.Execute(sql, dao::dbFailOnError, {kDataZero});
        const long azzerati = db.RecordsAffected();
        if (!causali.isEmpty())
            db.Execute(sqlCosti + u" WHERE [Codice Articolo] IN ("_s + acquisti + u')', dao::dbFailOnError, causali);
        return azzerati;
    }
    // The articles bought, read once (codes as the keys compare them).
    QSet<QString> comprati;
    if (!causali.isEmpty()) {
        dao::Recordset rs = db.OpenRecordset(acquisti, dao::dbOpenSnapshot, 0, causali);
        for (; !rs.Eof(); rs.MoveNext())
            comprati.insert(rs(u"Codice Articolo"_s).Value().toString().trimmed().toUpper());
        rs.Close();
    }
    long azzerati = 0;
    for (const QString &articolo : *articoli) {
        db.Execute(sql + u" WHERE [Codice Articolo] = ?"_s, dao::dbFailOnError, {kDataZero, articolo});
        azzerati += db.RecordsAffected();
        if (comprati.contains(articolo.trimmed().toUpper()))
            db.Execute(sqlCosti + u" WHERE [Codice Articolo] = ?"_s, dao::dbFailOnError, {articolo});
    }
    return azzerati;
}

QDate GetDataUltimoScarico()
{
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(kTabellaAzienda, dao::dbOpenTable);
    QDate d = kDataZero;
    if (!rs.Eof()) {
        const Variant v = rs(kDataUltimoScarico).Value();
        if (!v.isNull() && v.toDate().isValid())
            d = v.toDate();
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return d;
}

void SetDataUltimoScarico(const QDate &data)
{
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(kTabellaAzienda, dao::dbOpenTable);
    if (!rs.Eof()) {
        rs.Edit();
        rs(kDataUltimoScarico) = data.isValid() ? Variant(data) : Variant::null();
        rs.Update();
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
}

void IntoMovmag(const Variant &numero, QString serie, const QString &tipo)
{
    dao::Recordset rs = righeDocumento(numero, serie, tipo);
    for (; !rs.Eof(); rs.MoveNext()) {
        rs.Edit();
        rs(u"Tipo documento"_s) = u"M"_s;
        rs.Update();
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
}

void EliminaMovmag(const forms::Form &finestra, const Variant &numero, QString serie, const QString &tipo)
{
    dao::Recordset rs = righeDocumento(numero, serie, tipo);
    const bool ordine = tipo == u"O"_s || tipo == u"I"_s;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (ordine)
            eliminaRigaOrdine(finestra, rs);
        else
            rs.Delete();
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
}

bool ProvStampate(const Variant &numero)
{
    dao::Recordset rs = righeProvvigione(numero);
    bool stampate = true;
    for (; stampate && !rs.Eof(); rs.MoveNext())
        stampate = rs(u"Stampata"_s).Value().toBool();
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return stampate;
}

void EliminaRigheProv(const Variant &numero)
{
    Contesto().DbAzienda.Execute(u"DELETE FROM [Provvigioni Righe] WHERE [Numero Provvigione] = ?"_s, dao::dbFailOnError,
                                 {numero});
    modRete::RilasciaBlocchiDB();
}

bool DocumentoEvaso(const Variant &numero, QString serie, const QString &tipo)
{
    dao::Recordset rs = righeDocumento(numero, serie, tipo);
    bool qualcosa = false, tutte = true;
    for (; tutte && !rs.Eof(); rs.MoveNext()) {
        const double evasa = quantita(rs, u"Quantità Evasa"_s);
        qualcosa = qualcosa || evasa > 0;
        tutte = evasa >= quantita(rs, u"Quantità"_s);
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return qualcosa && tutte;
}

} // namespace AzzeraArchivi
