#include "Inventario.h"
#include "AzzeraArchivi.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "ErroreStampa.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniMagazzino.h"
#include "FunzioniComuniScorte.h"
#include "FunzioniComuniStampa.h"
#include "FunzioniComuniValorizzazione.h"
#include "GiacenzaEsatta.h"
#include "clsTiplex.h"
#include "dao.h"
#include "forms.h"
#include "modRete.h"
#include "prompter.h"
#include <array>
#include <optional>

namespace warehouse {

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Contesto;
using vb::Variant;

namespace {

constexpr int kRighePagina = 42;

double numeroInventario(const dao::Recordset &rs, const QString &campo)
{
    const Variant v = rs(campo).Value();
    return v.isNull() ? 0.0 : v.toDouble();
}
QString testoInventario(const dao::Recordset &rs, const QString &campo) { return rs(campo).Value().toString(); }

QString sx(const QString &t, int n) { return t.left(n).leftJustified(n, u' '); }

using FunzioniComuni::Cifre;
// A line's fields joined by a blank, its figures whole.
RigaStampa unisci(const QVector<FunzioniComuni::PezzoRiga> &pezzi)
{
    const FunzioniComuni::RigaReport r = FunzioniComuni::ComponiRiga(pezzi, u" "_s);
    return {r.Testo, false, r.Campi};
}
QString quantita2(double v) { return FunzioniComuni::FormattaDecimali(v, 2); }
QString importo(double v) { return FunzioniComuni::FormattaImportoValuta(v); }
QString prezzo(double v) { return FunzioniComuni::FormattaImportoValuta(v, QString(), true); }
// A date as the book prints it: blank when empty, and when day 0 of the
// dates (30/12/1899), which the year-end closing writes for a purchase date
// it clears.
QString data(const Variant &v)
{
    const QDate d = v.isNull() ? QDate() : v.toDate();
    return !d.isValid() || d == QDate(1899, 12, 30) ? QString() : d.toString(u"dd/MM/yyyy"_s);
}

// The figures of one article for the print.
struct Figure {
    double qgi = 0, vgi = 0, qc = 0, qac = 0, vc = 0, qs = 0, qas = 0, vs = 0;
    double esistenza = 0;
    std::array<double, 7> valori{};
    double costoPP = 0, costoPA = 0, maggiore = 0, standard = 0, ultimoMese = 0, vendita = 0;
    double ultimo = 0, penultimo = 0;
    QString ultimaVendita;
};

double quozienteInventario(double a, double b) { return b > 0 ? a / b : 0; }

class Pagine {
public:
    Pagine(const FiltriInventario &f, QString azienda) : f_(f), azienda_(std::move(azienda)) {}

    void intestazione()
    {
        pagine.push_back({});
        const QString uguali(128, u'=');
        riga(uguali, true);
        riga(u"=== STAMPA INVENTARIO CONTABILE      Azienda: "_s + sx(azienda_, 40) + u"    Data: "_s + f_.dataInventario
                 + u"         Pag. "_s + QString::number(pagine.size()).rightJustified(4, u' ') + u" ==="_s,
             true);
        riga(uguali, true);
        if (f_.analitica) {
            riga(u"Codice articolo                    Giac.Iniziale    Valore G.I.     Giac.Media  Prz.Med.Fisc.    Ind.Cop.Sc.       Esistenza"_s);
            riga(u"Descrizione                    UM    Qtà Carichi    Val.Carichi  Data Ult.Car.  Prz.Med.Oper.    % Ricarico   Valore Invent."_s);
            riga(u"                                     Qtà Venduto    Val.Venduto  Data Ult.Ven.  Prz.Med.Vend.    % Contrib.   > ult. 2 costi"_s);
        } else {
            riga(u"Codice        Descrizione                    Gr.Mer UM      Esistenza  Valore invent. Valore Unitario Note"_s);
        }
        riga(QString(128, u'-'));
        riga(u"VALORIZZAZIONE SCORTE A "_s + MetodoDaCodice(f_.metodo).intestazione, true);
        righe_ = 0;
    }

    void chiudiSintetica()
    {
        if (f_.senzaSegnalazioni)
            return;
        riga(QString());
        riga(QString(128, u'-'));
        riga(u" * = Valorizzazione articolo non valida ai fini fiscali"_s);
    }

    // A line of the body, counted; the page is closed when full.
    void corpo(const QString &t) { corpo(RigaStampa{t}); }
    void corpo(const RigaStampa &t)
    {
        if (righe_ >= kRighePagina) {
            if (f_.analitica) {
                riga(QString(128, u'-'));
                riga(QString(110, u' ') + u"Segue ---> "_s);
            } else {
                chiudiSintetica();
            }
            intestazione();
            if (!f_.analitica)
                riga(QString());
        }
        pagine.back().push_back(t);
        ++righe_;
    }

    void riga(const QString &t, bool grassetto = false) { pagine.back().push_back({t, grassetto}); }
    void riga(const RigaStampa &r) { pagine.back().push_back(r); }

    QVector<PaginaStampa> pagine;

private:
    const FiltriInventario &f_;
    QString azienda_;
    int righe_ = 0;
};

Figure figure(const dao::Recordset *stock, const dao::Recordset &art)
{
    Figure g;
    g.ultimo = numeroInventario(art, u"Ultimo costo acquisto"_s);
    g.penultimo = numeroInventario(art, u"Penultimo costo acquisto"_s);
    g.standard = numeroInventario(art, u"Costo Standard"_s);
    g.maggiore = std::max(g.ultimo, g.penultimo);
    g.ultimoMese = quozienteInventario(numeroInventario(art, u"Val car ultimo mese"_s), numeroInventario(art, u"Qta car ultimo mese"_s));
    if (!stock)
        return g;
    const dao::Recordset &s = *stock;
    g.qgi = numeroInventario(s, u"Quantità Giacenza Iniziale"_s);
    g.vgi = numeroInventario(s, u"Valore Giacenza Iniziale"_s);
    g.qc = numeroInventario(s, u"Quantità Carichi"_s);
    g.qac = numeroInventario(s, u"Quantità altri Carichi"_s);
    g.vc = numeroInventario(s, u"Valore Carichi"_s);
    g.qs = numeroInventario(s, u"Quantità Scarichi"_s);
    g.qas = numeroInventario(s, u"Quantità altri Scarichi"_s);
    g.vs = numeroInventario(s, u"Valore Scarichi"_s);
    g.ultimaVendita = data(s(u"Data Ultima Vendita"_s).Value());
    const FunzioniComuni::DatiValorizzazione dati = DatiValorizzazione(&s, &art);
    // The stock summed on the quantities' digits, as the view lists it.
    g.esistenza = dati.esistenza();
    g.costoPP = quozienteInventario(g.vgi + g.vc, FunzioniComuni::SommaQuantita({g.qgi, g.qc, g.qac}));
    g.costoPA = quozienteInventario(g.vc, FunzioniComuni::SommaQuantita({g.qc, g.qac}));
    g.vendita = quozienteInventario(g.vs, g.qs);
    // Each value rounded once to the amounts' decimals, as it is printed.
    const QVector<MetodoInventario> &metodi = MetodiInventario();
    for (int i = 0; i < metodi.size(); ++i)
        g.valori[i] = FunzioniComuni::ValorizzaArticolo(dati, metodi[i].numero, Contesto().DecimaliImporti).toDouble();
    return g;
}

// The value and unit cost of the chosen method.
std::pair<double, double> valoreScelto(const Figure &g, const QString &metodo)
{
    const QVector<MetodoInventario> &metodi = MetodiInventario();
    int i = 0;
    while (i < metodi.size() && metodi[i].codice != MetodoDaCodice(metodo).codice)
        ++i;
    const double valore = g.valori[i];
    const QString c = metodi[i].codice;
    if (c == u"PP"_s)
        return {valore, g.costoPP};
    if (c == u"PA"_s)
        return {valore, g.costoPA};
    if (c == u"M2"_s)
        return {valore, g.maggiore};
    if (c == u"CS"_s)
        return {valore, g.standard};
    if (c == u"NO"_s)
        return {valore, g.ultimoMese};
    return {valore, quozienteInventario(valore, g.esistenza)};   // LIFO, FIFO: by the layers
}

QString nota(const Figure &g, const FiltriInventario &f)
{
    if (f.senzaSegnalazioni)
        return {};
    const QString c = MetodoDaCodice(f.metodo).codice;
    if (g.esistenza <= 0 || ((c == u"PP"_s || c == u"PA"_s) && g.qc + g.qac == 0 && g.vgi == 0)
        || (c == u"M2"_s && (g.ultimo == 0 || g.penultimo == 0)))
        return u" * "_s;
    return {};
}

bool fornitoreDi(const dao::Recordset &art, const QString &fornitore)
{
    for (int i = 1; i <= 4; ++i)
        if (testoInventario(art, u"Codice Fornitore "_s + QString::number(i)).trimmed() == fornitore)
            return true;
    return false;
}

} // namespace

namespace {

// An article code as the stock tables' key compares it.
QString chiaveArticolo(const QString &codice) { return codice.trimmed().toUpper(); }

// The articles that have movements registered after the date, and among them
// those whose later movements a reversal cannot take back.
struct ArticoliDopo {
    QSet<QString> tutti, daRicostruire;
};

ArticoliDopo articoliDopo(const QDate &giorno)
{
    const QSet<QString> nonStornabili = FunzioniComuni::CausaliNonStornabili();
    ArticoliDopo a;
    {
        dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(
            u"SELECT DISTINCT [Codice Articolo], [Causale Magazzino] FROM [Movimenti Magazzino] WHERE [Data Registrazione] > ?"_s,
            dao::dbOpenSnapshot, 0, {giorno});
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString articolo = chiaveArticolo(testoInventario(rs, u"Codice Articolo"_s));
            a.tutti.insert(articolo);
            if (nonStornabili.contains(testoInventario(rs, u"Causale Magazzino"_s).trimmed()))
                a.daRicostruire.insert(articolo);
        }
        rs.Close();
    }
    modRete::RilasciaBlocchiDB();
    return a;
}

// The year the closing of the fiscal year holding `giorno` gives its layers:
// the year of that fiscal year's start; 0 without a fiscal year start.
// The first day of the fiscal year `giorno` falls in; none when the company
// has no fiscal year.
QDate inizioAnnoFiscaleDi(const QDate &giorno)
{
    QDate inizio;
    {
        dao::Recordset t = Contesto().DbAzienda.OpenRecordset(u"Tabella Azienda"_s, dao::dbOpenTable);
        if (!t.Eof() && !t(u"Inizio anno fiscale"_s).Value().isNull())
            inizio = t(u"Inizio anno fiscale"_s).Value().toDate();
        t.Close();
    }
    if (!inizio.isValid() || inizio == QDate(1899, 12, 30))
        return {};
    while (inizio > giorno)
        inizio = inizio.addYears(-1);
    while (inizio.addYears(1) <= giorno)
        inizio = inizio.addYears(1);
    return inizio;
}

int annoFiscaleDi(const QDate &giorno)
{
    const QDate inizio = inizioAnnoFiscaleDi(giorno);
    return inizio.isValid() ? inizio.year() : 0;
}

// The LIFO and FIFO layers as they stood in the fiscal year of `giorno`: the
// years closed since taken out, so that the layered methods value the stock
// of the date against the years before it.
void stratiAllaData(const QDate &giorno)
{
    const int anno = annoFiscaleDi(giorno);
    if (anno == 0)
        return;
    dao::Database &db = Contesto().DbAzienda;
    QVector<std::array<QString, 3>> cambiati;
    {
        // The newest year comes first, as the closing writes the layers.
        dao::Recordset rs = db.OpenRecordset(u"SELECT [Codice Articolo], Lifo, Fifo FROM [Anagrafica Articoli] "
                                             "WHERE Left(Lifo, 4) >= ? OR Left(Fifo, 4) >= ?"_s,
                                             dao::dbOpenSnapshot, 0, {QString::number(anno), QString::number(anno)});
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString lifo = testoInventario(rs, u"Lifo"_s), fifo = testoInventario(rs, u"Fifo"_s);
            const QString lifoPrima = FunzioniComuni::StratiPrimaDellaChiusura(lifo, anno);
            const QString fifoPrima = FunzioniComuni::StratiPrimaDellaChiusura(fifo, anno);
            if (lifoPrima != lifo || fifoPrima != fifo)
                cambiati.push_back({testoInventario(rs, u"Codice Articolo"_s), lifoPrima, fifoPrima});
        }
        rs.Close();
    }
    for (const auto &[codice, lifo, fifo] : std::as_const(cambiati))
        db.Execute(u"UPDATE [Anagrafica Articoli] SET Lifo = ?, Fifo = ? WHERE [Codice Articolo] = ?"_s, dao::dbFailOnError,
                   {lifo, fifo, codice});
}

} // namespace

namespace {

// The movements of the articles `articoli` (keys) after `giorno`, newest
// first, or (`ricostruzione`) up to it and without a date, in registration
// order: `posta` gets each. `stato` gets the progress by date, `ultimaData`
// the date of the last one given.
void movimentiArticoli(const QDate &giorno, const QSet<QString> &articoli, bool ricostruzione,
                       const std::function<void(const QString &, int)> &stato, QString &ultimaData,
                       const std::function<void(dao::Recordset &)> &posta)
{
    dao::Database &db = Contesto().DbAzienda;
    const QString condizione = ricostruzione ? u"[Data Registrazione] <= ? OR [Data Registrazione] IS NULL"_s
                                             : u"[Data Registrazione] > ?"_s;
    const QString ordine = FunzioniComuni::OrdineRegistrazione(!ricostruzione);
    long totale = 1, fatti = 0;
    {
        dao::Recordset n = db.OpenRecordset(u"SELECT Count(*) AS N FROM [Movimenti Magazzino] WHERE "_s + condizione,
                                            dao::dbOpenSnapshot, 0, {giorno});
        totale = std::max(1L, long(n(u"N"_s).Value().toLongLong()));
        n.Close();
    }
    dao::Recordset rs = db.OpenRecordset(u"SELECT * FROM [Movimenti Magazzino] WHERE "_s + condizione + u" ORDER BY "_s + ordine,
                                         dao::dbOpenDynaset, 0, {giorno});
    const dao::Field articolo = rs(u"Codice Articolo"_s), fData = rs(u"Data Registrazione"_s);
    for (; !rs.Eof(); rs.MoveNext(), ++fatti) {
        if (!articoli.contains(chiaveArticolo(articolo.Value().toString())))
            continue;
        if (const QString d = data(fData.Value()); d != ultimaData) {
            ultimaData = d;
            stato(u"Situazione al: "_s + ultimaData, int(fatti * 100 / totale));
        }
        posta(rs);
    }
    rs.Close();
}

// The last two purchase costs of every article as of the end of `giorno`:
// those its purchases up to the date give in registration order, as the
// year-end closing rebuilds them, whatever order the purchases were saved in
// and whatever was registered after. Taking a purchase back cannot give back
// the costs it replaced, and the costs posting leaves follow the order the
// rows were saved in. An article whose only purchases were after the date
// (`costiStornati`, those taken back) has no cost; one with no purchase at
// all keeps its own (typed in the registry). Only the figures that change
// are written.
void ultimiCostiAllaData(const QDate &giorno, const QSet<QString> &costiStornati,
                         const FunzioniComuni::ProgressiviCompattati &progressivi)
{
    dao::Database &db = Contesto().DbAzienda;
    QHash<QString, FunzioniComuni::CostiAcquisto> costi = FunzioniComuni::CostiAcquistoAllaData(giorno, &progressivi);
    for (const QString &articolo : costiStornati)
        costi.insert(articolo, costi.value(articolo));
    QVector<std::pair<QString, FunzioniComuni::CostiAcquisto>> variati;
    {
        dao::Recordset rs = db.OpenRecordset(
            u"SELECT [Codice Articolo], [Ultimo costo acquisto], [Penultimo costo acquisto] FROM [Anagrafica Articoli]"_s,
            dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString codice = testoInventario(rs, u"Codice Articolo"_s);
            const auto c = costi.constFind(codice.trimmed());
            if (c == costi.cend())
                continue;
            const auto costo = [&](const QString &campo) {
                const Variant v = rs(campo).Value();
                return v.isNull() ? vb::Currency() : v.toCurrency();
            };
            if (costo(u"Ultimo costo acquisto"_s) != c->ultimo || costo(u"Penultimo costo acquisto"_s) != c->penultimo)
                variati.push_back({codice, *c});
        }
        rs.Close();
    }
    for (const auto &[codice, c] : std::as_const(variati))
        db.Execute(u"UPDATE [Anagrafica Articoli] SET [Ultimo costo acquisto] = ?, [Penultimo costo acquisto] = ? "
                   "WHERE [Codice Articolo] = ?"_s,
                   dao::dbFailOnError, {c.ultimo, c.penultimo, codice});
}

} // namespace

bool RicalcolaSaldiComag(const QDate &giorno, const forms::Form &finestra, const std::function<void(const QString &, int)> &avanzamento)
{
    auto stato = [&](const QString &t, int p) {
        if (avanzamento)
            avanzamento(t, p);
    };
    stato(u"Ricalcolo dati contabili alla data specificata"_s, 0);
    dao::Database &db = Contesto().DbAzienda;
    const auto rifiuta = [&](const QString &rifiuto) {
        stato(rifiuto, 0);
        forms::Beep();
        forms::MsgBox(rifiuto, forms::vbExclamation, finestra.Caption());
        return false;
    };
    // Before the limit of a movement compaction, the movements it removed
    // after the date would be in the stock and in no row a reversal could
    // take back, and the figures recorded at the limit stand for a later
    // day; which of the movements it removed came after the date is not
    // known.
    const FunzioniComuni::ProgressiviCompattati progressivi = AzzeraArchivi::ProgressiviCompattamento();
    QDate compattati = AzzeraArchivi::GetDataUltimoScarico();
    if (compattati == QDate(1899, 12, 30) || (progressivi.Limite().isValid() && !(progressivi.Limite() < compattati)))
        compattati = progressivi.Limite();
    if (compattati.isValid() && giorno < compattati)
        return rifiuta(u"Impossibile ricalcolare il magazzino al "_s + giorno.toString(u"dd/MM/yyyy"_s)
                       + u": il compattamento dei movimenti di magazzino fino al "_s + compattati.toString(u"dd/MM/yyyy"_s)
                       + u" ne ha eliminati, e i saldi non si possono ricalcolare a una data precedente."_s);
    const ArticoliDopo dopo = articoliDopo(giorno);
    // An article rebuilt from its movements up to the date needs those of
    // the date's year: a compaction that reached it removed some, unless it
    // recorded what they gave at its limit (not after the date, as above).
    if (!dopo.daRicostruire.isEmpty() && !progressivi.Limite().isValid()) {
        const QDate inizio = inizioAnnoFiscaleDi(giorno);
        if (const QString rifiuto = AzzeraArchivi::RicostruzioneImpedita(inizio); !rifiuto.isEmpty())
            return rifiuta(rifiuto);
    }
    QString dataMovimento;
    try {
        // The private copy goes back into closed years too.
        FunzioniComuni::MovimentiEserciziChiusi eserciziChiusi;
        FunzioniComuni::PostingSenzaMessaggi silenzio;
        modRete::Transazione transazione;

        // The articles whose later movements can all be taken back have them
        // posted reversed, newest first.
        const QSet<QString> daStornare = dopo.tutti - dopo.daRicostruire;
        const QSet<QString> causaliCosto = FunzioniComuni::CausaliUltimoCosto();
        QSet<QString> costiStornati;
        if (!daStornare.isEmpty())
            movimentiArticoli(giorno, daStornare, false, stato, dataMovimento, [&](dao::Recordset &rs) {
                if (causaliCosto.contains(rs(u"Causale Magazzino"_s).Value().toString().trimmed()))
                    costiStornati.insert(rs(u"Codice Articolo"_s).Value().toString().trimmed());
                FunzioniComuni::RegistraMovimentoMagazzino(rs, finestra.hWnd(), true);
            });
        ultimiCostiAllaData(giorno, costiStornati, progressivi);

        // A later movement that sets or zeroes a stock figure (an opening
        // movement of a closing) cannot be taken back: its article is rebuilt
        // as the closing rebuilds the stock, from nothing, with its movements
        // up to the date (those without a date first) in registration order.
        if (!dopo.daRicostruire.isEmpty()) {
            QStringList ricostruiti;   // as the tables hold the codes
            {
                dao::Recordset rs = db.OpenRecordset(u"SELECT [Codice Articolo] FROM [Contabile Articoli] UNION "
                                                     "SELECT [Codice Articolo] FROM [Anagrafica Articoli]"_s,
                                                     dao::dbOpenSnapshot);
                for (; !rs.Eof(); rs.MoveNext())
                    if (dopo.daRicostruire.contains(chiaveArticolo(testoInventario(rs, u"Codice Articolo"_s))))
                        ricostruiti << testoInventario(rs, u"Codice Articolo"_s);
                rs.Close();
            }
            for (const QString &articolo : std::as_const(ricostruiti))
                db.Execute(u"DELETE FROM [Contabile Articoli] WHERE [Codice Articolo] = ?"_s, dao::dbFailOnError, {articolo});
            AzzeraArchivi::AzzeraDatiAcquistoArticoli(false, ricostruiti);
            FunzioniComuni::MovimentazioneInMemoria postings(finestra.hWnd());
            // After movement compactions (whose limit the date is not
            // before), from the figures recorded at their limit.
            if (progressivi.Limite().isValid())
                postings.PartiDa(progressivi, [&](const QString &codice) { return dopo.daRicostruire.contains(chiaveArticolo(codice)); });
            std::optional<FunzioniComuni::MovimentazioneInMemoria::Righe> campi;
            movimentiArticoli(giorno, dopo.daRicostruire, true, stato, dataMovimento, [&](dao::Recordset &rs) {
                if (!campi)
                    campi.emplace(rs);
                postings.Registra(*campi);
            });
            postings.Scrivi();
        }
        // With no movement after the date too, the layers go back to it.
        stratiAllaData(giorno);
        transazione.Conferma();
    } catch (...) {
        modRete::RilasciaBlocchiDB();
        FunzioniComuni::CursoreNormale();
        stato(u"Errore durante la generazione degli storni del "_s + dataMovimento, 0);
        forms::Beep();
        forms::MsgBox(u"Errore durante la generazione degli storni del "_s + dataMovimento, forms::vbExclamation, finestra.Caption());
        return false;
    }
    modRete::RilasciaBlocchiDB();
    stato(u"Ricalcolo completato"_s, 100);
    return true;
}

void EliminaTabellaInventarioTMP()
{
    try {
        Contesto().DbAzienda.Execute(u"DROP TABLE [Inventario Tmp];"_s);
    } catch (...) {
    }
}

double CostruisciInventarioTmp(const FiltriInventario &f)
{
    dao::Database &db = Contesto().DbAzienda;
    EliminaTabellaInventarioTMP();
    QStringList condizioni;
    QVector<Variant> parametri;
    const auto aggiungi = [&](const QString &valore, const QString &condizione, int volte = 1) {
        if (valore.trimmed().isEmpty())
            return;
        condizioni << condizione;
        for (int i = 0; i < volte; ++i)
            parametri << valore.trimmed();
    };
    aggiungi(f.daCodice, u"([Anagrafica Articoli].[Codice Articolo] >= ?)"_s);
    aggiungi(f.aCodice, u"([Anagrafica Articoli].[Codice Articolo] <= ?)"_s);
    aggiungi(f.gruppo, u"([Anagrafica Articoli].[Codice Gruppo] = ?)"_s);
    aggiungi(f.sottogruppo, u"([Anagrafica Articoli].[Codice Sottogruppo] = ?)"_s);
    aggiungi(f.fornitore,
             u"([Anagrafica Articoli].[Codice Fornitore 1] = ? OR [Anagrafica Articoli].[Codice Fornitore 2] = ? OR "
             "[Anagrafica Articoli].[Codice Fornitore 3] = ? OR [Anagrafica Articoli].[Codice Fornitore 4] = ?)"_s,
             4);
    const QString filtro = condizioni.isEmpty() ? QString() : u" WHERE ("_s + condizioni.join(u" AND "_s) + u")"_s;
    // The stock on hand is written by the valuation below, summed on the
    // quantities' digits as the stock record's window and the book sum it.
    db.Execute(u"SELECT [Contabile Articoli].[Codice Articolo], [Anagrafica Articoli].[Unità di Misura], "
               "[Contabile Articoli].[Descrizione Articolo], [Anagrafica Articoli].[Codice Gruppo], "
               "[Anagrafica Articoli].[Codice Sottogruppo], 0.0 AS Esistenza, "
               "0.000 AS ValoreInventariale, 0.000 AS ValoreUnitario, '' AS [Note], "
               "[Anagrafica Articoli].[Codice Fornitore 1], [Anagrafica Articoli].[Codice Fornitore 2], "
               "[Anagrafica Articoli].[Codice Fornitore 3], [Anagrafica Articoli].[Codice Fornitore 4] "
               "INTO [Inventario Tmp] FROM [Contabile Articoli] LEFT JOIN [Anagrafica Articoli] ON "
               "[Contabile Articoli].[Codice Articolo] = [Anagrafica Articoli].[Codice Articolo]"_s
                   + filtro + u";"_s,
               0, parametri);
    const int metodo = MetodoDaCodice(f.metodo).numero;
    const int decimali = Contesto().DecimaliImporti;
    double totale = 0;
    {
        modRete::Transazione transazione;
        dao::Recordset rs = db.OpenRecordset(u"Inventario Tmp"_s, dao::dbOpenTable);
        for (; !rs.Eof(); rs.MoveNext()) {
            const FunzioniComuni::ArticoloDaValorizzare a = FunzioniComuni::LeggiDatiValorizzazione(testoInventario(rs, u"Codice Articolo"_s));
            // A quantity no posting wrote (a stock record holds only the
            // fields its causals touched) counts as 0.
            const double esistenza = a.dati.esistenza();
            // Without "Articoli con esistenza <= 0" only a stock above 0 stays.
            if (!f.articoliZero && esistenza <= 0) {
                rs.Delete();
                continue;
            }
            // The value an amount rounded once, as the book prints it: the
            // total is their sum. The unit value from the value unrounded.
            const double valore = a.articolo ? FunzioniComuni::ValorizzaArticolo(a.dati, metodo, decimali).toDouble() : 0.0;
            const double intero = a.articolo ? FunzioniComuni::ValorizzaArticolo(a.dati, metodo).toDouble() : 0.0;
            rs.Edit();
            rs(u"Esistenza"_s) = esistenza;
            rs(u"ValoreInventariale"_s) = valore;
            rs(u"ValoreUnitario"_s) = esistenza > 0 ? intero / esistenza : 0.0;
            rs.Update();
            totale += valore;
        }
        rs.Close();
        transazione.Conferma();
    }
    modRete::RilasciaBlocchiDB();
    return totale;
}

StampaInventarioDati PagineInventario(const FiltriInventario &f, const std::function<void(const QString &)> &avanzamento)
{
    StampaInventarioDati r;
    dao::Database &db = Contesto().DbAzienda;
    QString azienda;
    {
        dao::Recordset t = db.OpenRecordset(u"Tabella Azienda"_s, dao::dbOpenTable);
        if (!t.Eof())
            azienda = testoInventario(t, u"Ragione Sociale"_s);
        t.Close();
    }
    dao::Recordset art = db.OpenRecordset(u"Anagrafica Articoli"_s, dao::dbOpenTable);
    art.Index(u"PrimaryKey"_s);
    dao::Recordset stock = db.OpenRecordset(u"Contabile Articoli"_s, dao::dbOpenTable);
    stock.Index(u"PrimaryKey"_s);
    if (art.Eof()) {
        r.anagraficaVuota = true;
        art.Close();
        stock.Close();
        modRete::RilasciaBlocchiDB();
        return r;
    }
    Pagine p(f, azienda);
    p.intestazione();
    const QString da = f.daCodice.trimmed(), a = f.aCodice.trimmed();
    // Each article's seek of its stock read together with the others' of a block.
    modRete::LetturaABlocchi lettura;
    for (art.MoveFirst(); !art.Eof(); art.MoveNext()) {
        lettura.Riga();
        const QString codice = testoInventario(art, u"Codice Articolo"_s);
        if ((!da.isEmpty() && codice < da) || (!a.isEmpty() && codice > a))
            continue;
        if ((!f.gruppo.trimmed().isEmpty() && testoInventario(art, u"Codice Gruppo"_s) != f.gruppo.trimmed())
            || (!f.sottogruppo.trimmed().isEmpty() && testoInventario(art, u"Codice Sottogruppo"_s) != f.sottogruppo.trimmed())
            || (!f.fornitore.trimmed().isEmpty() && !fornitoreDi(art, f.fornitore.trimmed())))
            continue;
        // "Flag su inventario": yes or Null includes.
        const Variant inventario = art(u"Flag su inventario"_s).Value();
        if (!inventario.isNull() && !inventario.toBool())
            continue;
        stock.Seek(u"="_s, {codice});
        const bool presente = !stock.NoMatch();
        if (!presente && !f.articoliZero)
            continue;
        const Figure g = figure(presente ? &stock : nullptr, art);
        if (presente && !f.articoliZero && g.esistenza <= 0)
            continue;
        // Each method's total adds the values as the book prints them.
        for (int i = 0; i < 7; ++i)
            r.totali[i] += g.valori[i];
        const auto [valore, costo] = valoreScelto(g, f.metodo);
        const QString descrizione = testoInventario(art, u"Descrizione articolo"_s);
        if (f.analitica) {
            p.corpo(QString(128, u'-'));
            p.corpo(unisci({sx(codice, 30), QString(2, u' '), Cifre(quantita2(g.qgi), 14), Cifre(importo(g.vgi), 14), QString(14, u' '),
                            Cifre(importo(g.costoPA), 14), QString(14, u' '), Cifre(quantita2(g.esistenza), 15)}));
            const double ricarico = g.costoPP > 0 ? 100 * (g.vendita - g.costoPP) / g.costoPP : 0;
            const double contributo = g.vendita > 0 ? 100 * (g.vendita - g.costoPP) / g.vendita : 0;
            p.corpo(unisci({sx(descrizione, 30), sx(testoInventario(art, u"Unità di Misura"_s), 2), Cifre(quantita2(g.qc), 14),
                            Cifre(importo(g.vc), 14), Cifre(data(art(u"Data ultimo acquisto"_s).Value()), 14), Cifre(importo(g.costoPP), 14),
                            Cifre(quantita2(ricarico), 14), Cifre(importo(valore), 15)}));
            p.corpo(unisci({sx(testoInventario(art, u"Descrizione articolo 2"_s), 30), QString(2, u' '), Cifre(quantita2(g.qs), 14),
                            Cifre(importo(g.vs), 14), Cifre(g.ultimaVendita, 14), Cifre(importo(g.vendita), 14), Cifre(quantita2(contributo), 14),
                            Cifre(importo(g.maggiore), 15)}));
        } else {
            QString gruppo = testoInventario(art, u"Codice Gruppo"_s);
            if (!testoInventario(art, u"Codice Sottogruppo"_s).trimmed().isEmpty())
                gruppo += u'/' + testoInventario(art, u"Codice Sottogruppo"_s);
            p.corpo(unisci({sx(codice, 13), sx(descrizione, 30), sx(gruppo, 6), sx(testoInventario(art, u"Unità di Misura"_s), 2),
                            Cifre(quantita2(g.esistenza), 14), Cifre(importo(valore), 15), Cifre(prezzo(costo), 15), sx(nota(g, f), 25)}));
        }
        ++r.articoli;
        if (avanzamento)
            avanzamento(u"Articolo: "_s + codice + u" - "_s + descrizione.left(30));
    }
    art.Close();
    stock.Close();
    modRete::RilasciaBlocchiDB();
    if (!f.analitica)
        p.chiudiSintetica();
    p.intestazione();
    p.riga(QString());
    p.riga(u"TOTALI GLOBALI"_s);
    p.riga(QString());
    const QVector<MetodoInventario> &metodi = MetodiInventario();
    for (int i = 0; i < metodi.size(); ++i) {
        FunzioniComuni::RigaReport totale{QString(14, u' ') + metodi[i].totale + QString(3, u' ')};
        FunzioniComuni::AggiungiCifre(totale, importo(r.totali[i]), 15);
        p.riga(RigaStampa{totale.Testo, false, totale.Campi});
    }
    r.pagine = p.pagine;
    return r;
}

void DisegnaInventario(clsTiplex &t, const StampaInventarioDati &d)
{
    for (int n = 0; n < d.pagine.size(); ++n) {
        if (n > 0) {
            t.NewPage();
            FunzioniComuni::ReimpostaStampa(t);
        }
        // The detailed book's page (its heading, 42 lines, the rule and
        // "Segue --->") on the paper: its lines brought closer where needed.
        FunzioniComuni::AccostaRighe(t, int(d.pagine[n].size()));
        for (const RigaStampa &r : d.pagine[n]) {
            t.setFontBold(r.grassetto);
            FunzioniComuni::StampaRigaConCampi(t, r.testo, r.campi);
        }
    }
    t.setFontBold(false);
}

bool StampaInventario(const FiltriInventario &f, const QString &titolo, const std::function<void(const QString &)> &avanzamento)
{
    clsTiplex t;
    try {
        if (t.SelectPrintDestination() == clsTiplex::DestinazioneNessuna)
            return false;
        FunzioniComuni::TestAreaStampa(t, 20.96, 29.66);
        FunzioniComuni::CursoreAttesa();
        FunzioniComuni::IniziaStampa(t);
        const StampaInventarioDati d = PagineInventario(f, avanzamento);
        FunzioniComuni::CursoreNormale();
        if (d.anagraficaVuota) {
            t.KillDoc();
            FunzioniComuni::Avviso(u"Nessun dato da stampare!\r\rArchivio anagrafica articoli vuoto."_s, forms::vbExclamation,
                                   titolo + u" - Comando stampa"_s);
            return false;
        }
        if (d.articoli == 0) {
            t.KillDoc();
            FunzioniComuni::Avviso(u"Nessun dato da stampare"_s, forms::vbExclamation, titolo);
            return false;
        }
        DisegnaInventario(t, d);
        t.EndDoc();
        if (avanzamento)
            avanzamento(u"Stampa in corso..."_s);
        return true;
    } catch (const printing::ErroreStampa &e) {
        t.KillDoc();
        FunzioniComuni::CursoreNormale();
        if (!e.AnnullatoDallUtente())
            FunzioniComuni::Avviso(u"Errore sulla stampante!"_s, forms::vbExclamation, titolo);
        return false;
    } catch (const dao::DaoError &) {
        t.KillDoc();
        FunzioniComuni::CursoreNormale();
        FunzioniComuni::Avviso(u"Errore non gestito!"_s, forms::vbExclamation, titolo);
        return false;
    }
}

} // namespace warehouse
