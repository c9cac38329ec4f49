#include "ChiusuraMagazzino.h"
#include "ArchiviAzienda.h"
#include "AzzeraArchivi.h"
#include "Contesto.h"
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniMagazzino.h"
#include "FunzioniComuniScorte.h"
#include "FunzioniComuniValorizzazione.h"
#include "GiacenzaEsatta.h"
#include "MetodiInventario.h"
#include "ModFormattazioneCampi.h"
#include "dao.h"
#include "forms.h"
#include "modRete.h"
#include "prompter.h"
#include <QFile>
#include <QTextStream>
#include <limits>

namespace warehouse {

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Contesto;
using vb::Variant;

namespace {

const QDate kDataZero(1899, 12, 30);
const QString kBloccati = u"Impossibile procedere: gli archivi sono bloccati da un'altro utente."_s;
const QString kMovimentazione = u"Errore durante la MOVIMENTAZIONE del magazzino!"_s;

double numero(const dao::Recordset &rs, const QString &campo)
{
    const Variant v = rs(campo).Value();
    return v.isNull() ? 0.0 : v.toDouble();
}

QString testo(const dao::Recordset &rs, const QString &campo) { return rs(campo).Value().toString(); }

QString campo(const QString &t, int larghezza) { return t.left(larghezza).leftJustified(larghezza, u' '); }

// A step that failed, with the message the user gets once everything was
// rolled back.
struct Fallimento {
    QString testo;
};

void avvisa(const forms::Form &finestra, const QString &testo, const QString &titolo = {})
{
    FunzioniComuni::CursoreNormale();
    forms::Beep();
    forms::MsgBox(testo, forms::vbExclamation, titolo.isEmpty() ? finestra.Caption() : titolo);
}

// One opening movement per balance line, each posted (in memory) as it is
// added. Returns the number of the first (those that follow are higher), 0
// when none.
long scriviMovimenti(const DatiChiusura &d, const QStringList &righe, long hwnd, FunzioniComuni::MovimentazioneInMemoria &postings,
                     const AvanzamentoChiusura &avanzamento)
{
    if (righe.isEmpty())
        return 0;
    const long primo = FunzioniComuni::NuoviNumeriMovimento(long(righe.size()));
    long numeroMovimento = primo;
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
    const FunzioniComuni::MovimentazioneInMemoria::Righe campiRiga(rs);
    // What every opening movement holds alike, and the fields of the rest,
    // found once.
    std::vector<std::pair<dao::Field, Variant>> comuni = {
        {rs(u"Numero"_s), qint64(ModFormattazioneCampi::ConvertiNumero(d.numeroDocumento))},
        {rs(u"Serie"_s), d.serie.trimmed()},
        {rs(u"Numero Riga"_s), 0},
        {rs(u"Tipo documento"_s), u"M"_s},
        {rs(u"Flag Storno"_s), false},
        {rs(u"Data Registrazione"_s), d.dataRegistrazione.isValid() ? Variant(d.dataRegistrazione) : Variant()},
        {rs(u"Data Documento"_s), d.dataDocumento.isValid() ? Variant(d.dataDocumento) : Variant()},
        {rs(u"Causale Magazzino"_s), d.causale},
        {rs(u"Descrizione Causale"_s), d.descrizioneCausale},
        {rs(u"Tipo cli/for"_s), QString()},
        {rs(u"Codice Cliente"_s), QString()},
        {rs(u"Ragione Sociale"_s), QString()},
        {rs(u"Moltiplicatore"_s), 1.0},
        {rs(u"Codice Iva"_s), QString()},
        {rs(u"Scorporo iva"_s), false},
    };
    dao::Field fMovimento = rs(u"Numero Movimento"_s), fArticolo = rs(u"Codice Articolo"_s),
               fDescrizione = rs(u"Descrizione articolo"_s), fUnita = rs(u"Unita Misura"_s), fQuantita = rs(u"Quantità"_s),
               fImporto = rs(u"Importo"_s), fHwnd = rs(u"hwnd"_s), fStazione = rs(u"ClientName"_s);
    for (const QString &riga : righe) {
        const SaldoIniziale s = LeggiRigaSaldo(riga);
        rs.AddNew();
        for (auto &[campo, valore] : comuni)
            campo = valore;
        fMovimento = qint64(numeroMovimento++);
        fArticolo = s.articolo;
        fDescrizione = s.descrizione;
        fUnita = s.unita;
        fQuantita = s.esistenza;
        fImporto = vb::Currency(s.valore);
        if (avanzamento)
            avanzamento(u"Scrittura movimenti di saldo iniziale per articolo: "_s + s.articolo);
        try {
            postings.Registra(campiRiga);
        } catch (...) {
            rs.CancelUpdate();
            rs.Close();
            throw Fallimento{kMovimentazione};
        }
        // The record stamp, as modRete::MarcaRecord writes it.
        fHwnd = Variant(qint64(hwnd));
        fStazione = Contesto().NomeStazione;
        rs.Update();
    }
    rs.Close();
    return primo;
}

// The closed year pushed into the layers of every article of the balance
// file. Lines whose article is missing are counted and left alone.
int aggiornaScorte(const QStringList &righe, int anno, const AvanzamentoChiusura &avanzamento)
{
    int mancanti = 0;
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(u"Anagrafica Articoli"_s, dao::dbOpenTable);
    rs.Index(u"PrimaryKey"_s);
    for (const QString &riga : righe) {
        const SaldoIniziale s = LeggiRigaSaldo(riga);
        if (avanzamento)
            avanzamento(u"Aggiornamento tabella scorte per articolo: "_s + s.articolo);
        rs.Seek(u"="_s, {s.articolo});
        if (rs.NoMatch()) {
            ++mancanti;
            continue;
        }
        const auto lifo = FunzioniComuni::ComponiRecordStrato(anno, s.esistenza, s.valore);
        const auto fifo = FunzioniComuni::ComponiRecordStrato(anno, s.quantitaCaricata, s.prezzoMedio);
        if (!lifo || !fifo)
            throw Fallimento{u"Errore di OVERFLOW!"_s};
        rs.Edit();
        rs(u"Lifo"_s) = FunzioniComuni::SpingiStrati(testo(rs, u"Lifo"_s), *lifo, anno);
        rs(u"Fifo"_s) = FunzioniComuni::SpingiStrati(testo(rs, u"Fifo"_s), *fifo, anno);
        rs.Update();
    }
    rs.Close();
    return mancanti;
}

void incrementaAnno()
{
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(u"Tabella Azienda"_s, dao::dbOpenTable);
    if (!rs.Eof()) {
        rs.Edit();
        rs(u"Anno Corrente"_s) = int(numero(rs, u"Anno Corrente"_s)) + 1;
        const Variant inizio = rs(u"Inizio anno fiscale"_s).Value();
        if (!inizio.isNull() && inizio.toDate().isValid())
            rs(u"Inizio anno fiscale"_s) = inizio.toDate().addYears(1);
        rs.Update();
    }
    rs.Close();
}

// The balance lines from the balances, kept by the closing that made them
// until it writes its openings; a number that does not fit the line or the
// layers stops the closing before anything is written.
QStringList righeSaldi(const QVector<SaldoIniziale> &saldi)
{
    QStringList righe;
    for (const SaldoIniziale &s : saldi) {
        const auto r = RigaSaldo(s);
        if (!r || !FunzioniComuni::ComponiRecordStrato(2000, s.esistenza, s.valore)
            || !FunzioniComuni::ComponiRecordStrato(2000, s.quantitaCaricata, s.prezzoMedio))
            throw Fallimento{u"Errore di OVERFLOW!"_s + u"\r"_s + s.articolo.trimmed()};
        righe << *r;
    }
    return righe;
}

// The operation codes an opening causal must have.
constexpr std::pair<const char16_t *, const char16_t *> kOperazioniApertura[] = {
    {u"Qta Giacenza Iniziale", u"="}, {u"Valore Giacenza Iniziale", u"="}, {u"Qta Carichi", u"0"},
    {u"Qta altri Carichi", u"0"},     {u"Valore Carichi", u"0"},           {u"Qta Scarichi", u"0"},
    {u"Qta altri Scarichi", u"0"},    {u"Valore Scarichi", u"0"},
};

// Posts again (in memory), in registration order, the movements from the
// one `rs` stands on (those without a date come first), up to `fino`
// included (to the last when invalid). Returns how many it posted.
long ripostaMovimenti(dao::Recordset &rs, const QDate &fino, FunzioniComuni::MovimentazioneInMemoria &postings,
                      const AvanzamentoChiusura &avanzamento)
{
    std::function<void(long, const QString &)> stato;
    if (avanzamento)
        stato = [&](long n, const QString &data) {
            avanzamento(u"Elaborato record movimenti n. "_s + QString::number(n) + u" con data reg. "_s + data);
        };
    return postings.RegistraInOrdine(rs, fino, stato);
}

} // namespace

QDate DataCambioEsercizio(const QDate &inizio)
{
    if (!inizio.isValid() || inizio == kDataZero)
        return {};
    return inizio.addYears(1).addDays(-1);
}

std::optional<RifiutoChiusura> VerificaChiusura(const DatiChiusura &d, const QDate &oggi)
{
    const QDate cambio = DataCambioEsercizio(d.inizioAnnoFiscale);
    if (!cambio.isValid())
        return RifiutoChiusura{u"Data inizio anno fiscale non inserita."_s, QString(), QString()};
    if (!d.dataRegistrazione.isValid())
        return RifiutoChiusura{u"Campo obbligatorio"_s, u" - Data di registrazione"_s, u"txtDataRegMov"_s};
    if (d.dataRegistrazione < cambio)
        return RifiutoChiusura{u"Data minore della data di cambio esercizio"_s, u" - Data di registrazione"_s, u"txtDataRegMov"_s};
    if (!d.dataDocumento.isValid())
        return RifiutoChiusura{u"Campo obbligatorio"_s, u" - Data documento per movimento"_s, u"txtDataDocMov"_s};
    if (d.dataDocumento < cambio)
        return RifiutoChiusura{u"Data minore della data di cambio esercizio"_s, u" - Data documento per movimentazione"_s,
                               u"txtDataDocMov"_s};
    if (ModFormattazioneCampi::ConvertiNumero(d.numeroDocumento.trimmed()) == 0)
        return RifiutoChiusura{u"Campo obbligatorio"_s, u" - Numero doc. iniziale per movimentazione"_s, u"txtNumDocMov"_s};
    if (d.causale.trimmed().isEmpty())
        return RifiutoChiusura{u"Campo obbligatorio"_s, u" - Codice causale"_s, u"txtCodCambioComag"_s};
    {
        dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(u"SELECT * FROM [Causali di Magazzino] WHERE [Codice Causale] = ?"_s,
                                                               dao::dbOpenSnapshot, 0, {d.causale.trimmed()});
        const bool trovata = !rs.Eof();
        // The opening movement replaces the initial stock and clears the
        // year's loads and unloads: posted after the closed year (also when
        // the stock records are rebuilt from the movements) it leaves the
        // stock of the change of year, never that stock added to it.
        bool apertura = trovata;
        for (const auto &[campoCausale, codice] : kOperazioniApertura)
            apertura = apertura && testo(rs, QString::fromUtf16(campoCausale)).trimmed() == QString::fromUtf16(codice);
        rs.Close();
        modRete::RilasciaBlocchiDB();
        if (!trovata)
            return RifiutoChiusura{u"CODICE CAUSALE DI MAGAZZINO non in archivio!"_s, u" - Codice causale"_s, u"txtCodCambioComag"_s};
        if (!apertura)
            return RifiutoChiusura{u"La causale "_s + d.causale.trimmed()
                                       + u" non puo' registrare i movimenti di saldo iniziale: deve impostare (=) quantità e valore "
                                         "della giacenza iniziale e azzerare (0) quantità e valori di carichi e scarichi."_s,
                                   u" - Codice causale"_s, u"txtCodCambioComag"_s};
    }
    // A compaction that removed movements of the year being closed (or its
    // opening movements) leaves a rebuild from the movements without them;
    // one of earlier years only, none it needs.
    if (const QDate compattati = AzzeraArchivi::CompattamentoNellEsercizio(d.inizioAnnoFiscale); compattati.isValid())
        return RifiutoChiusura{u"Impossibile eseguire il cambio esercizio: il compattamento dei movimenti di magazzino fino al "_s
                                   + compattati.toString(u"dd/MM/yyyy"_s)
                                   + u" ne ha eliminati dell'esercizio da chiudere, e i saldi ricostruiti non ne terrebbero conto."_s,
                               u" - Data cambio esercizio"_s, QString()};
    // A movement of the new year registered before the opening movements (or
    // on their day, before them) would be cleared by them whenever the stock
    // is rebuilt from the movements.
    if (d.dataRegistrazione > cambio) {
        dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(
            u"SELECT TOP 1 [Data Registrazione] FROM [Movimenti Magazzino] WHERE [Data Registrazione] > ? AND "
            "[Data Registrazione] <= ? ORDER BY [Data Registrazione]"_s,
            dao::dbOpenSnapshot, 0, {cambio, d.dataRegistrazione});
        const QDate primo = rs.Eof() ? QDate() : rs(u"Data Registrazione"_s).Value().toDate();
        rs.Close();
        modRete::RilasciaBlocchiDB();
        if (primo.isValid())
            return RifiutoChiusura{u"Esistono movimenti registrati dal "_s + primo.toString(u"dd/MM/yyyy"_s)
                                       + u": la data di registrazione dei movimenti di saldo iniziale deve precederli."_s,
                                   u" - Data di registrazione"_s, u"txtDataRegMov"_s};
    }
    if (cambio > oggi)
        return RifiutoChiusura{u"L'esercizio non e' ancora terminato: la chiusura e' possibile dal "_s
                                   + cambio.addDays(1).toString(u"dd/MM/yyyy"_s) + u"."_s,
                               u" - Data cambio esercizio"_s, QString()};
    return std::nullopt;
}

std::optional<QString> RigaSaldo(const SaldoIniziale &s)
{
    const auto esistenza = FunzioniComuni::NumeroInLarghezza(s.esistenza, 14, 8, false);
    const auto valore = FunzioniComuni::NumeroInLarghezza(s.valore, 15, 8, false);
    const auto caricata = FunzioniComuni::NumeroInLarghezza(s.quantitaCaricata, 14, 8, false);
    const auto prezzo = FunzioniComuni::NumeroInLarghezza(s.prezzoMedio, 14, 8, false);
    if (!esistenza || !valore || !caricata || !prezzo)
        return std::nullopt;
    return campo(s.articolo, 13) + campo(s.descrizione, 30) + campo(s.unita, 2) + campo(*esistenza, 14) + campo(*valore, 15)
           + campo(*caricata, 14) + campo(*prezzo, 14);
}

SaldoIniziale LeggiRigaSaldo(const QString &riga)
{
    const QString r = riga.leftJustified(102, u' ');
    SaldoIniziale s;
    s.articolo = r.mid(0, 13).trimmed();
    s.descrizione = r.mid(13, 30).trimmed();
    s.unita = r.mid(43, 2).trimmed();
    s.esistenza = FunzioniComuni::NumeroCampoStrato(r.mid(45, 14));
    s.valore = FunzioniComuni::NumeroCampoStrato(r.mid(59, 15));
    s.quantitaCaricata = FunzioniComuni::NumeroCampoStrato(r.mid(74, 14));
    s.prezzoMedio = FunzioniComuni::NumeroCampoStrato(r.mid(88, 14));
    return s;
}

QVector<SaldoIniziale> CalcolaSaldi(const QString &metodo, const std::function<void(const QString &)> &avanzamento)
{
    const int numeroMetodo = MetodoDaCodice(metodo).numero;
    QVector<SaldoIniziale> saldi;
    // Each stock record in code order with the fields of its article (none
    // when the registry lacks it), read by one statement.
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(
        u"SELECT c.[Codice Articolo], c.[Quantità Giacenza Iniziale], c.[Valore Giacenza Iniziale], c.[Quantità Carichi], "
        "c.[Quantità altri Carichi], c.[Valore Carichi], c.[Quantità Scarichi], c.[Quantità altri Scarichi], "
        "a.[Codice Articolo] AS [Articolo in anagrafica], a.[Descrizione articolo], a.[Unità di Misura], "
        "a.[Ultimo costo acquisto], a.[Penultimo costo acquisto], a.[Costo Standard], a.[Qta car ultimo mese], "
        "a.[Val car ultimo mese], a.Lifo, a.Fifo "
        "FROM [Contabile Articoli] AS c LEFT JOIN [Anagrafica Articoli] AS a ON a.[Codice Articolo] = c.[Codice Articolo] "
        "ORDER BY c.[Codice Articolo]"_s,
        dao::dbOpenForwardOnly);
    const dao::Field articolo = rs(u"Codice Articolo"_s), inAnagrafica = rs(u"Articolo in anagrafica"_s),
                     descrizione = rs(u"Descrizione articolo"_s), unita = rs(u"Unità di Misura"_s);
    for (; !rs.Eof(); rs.MoveNext()) {
        SaldoIniziale s;
        s.articolo = articolo.Value().toString();
        const bool trovato = !inAnagrafica.Value().isNull();
        if (trovato) {
            s.descrizione = descrizione.Value().toString();
            s.unita = unita.Value().toString();
        }
        const FunzioniComuni::DatiValorizzazione dati = DatiValorizzazione(&rs, trovato ? &rs : nullptr);
        // Summed on the quantities' digits, as every figure of the stock.
        const double caricata = FunzioniComuni::SommaQuantita({dati.qtaCarichi, dati.qtaAltriCarichi});
        s.esistenza = dati.esistenza();
        s.quantitaCaricata = dati.qtaCarichi;
        s.prezzoMedio = caricata > 0 ? dati.valCarichi / caricata : 0;
        s.valore = FunzioniComuni::ValorizzaArticolo(dati, numeroMetodo).toDouble();
        if (avanzamento)
            avanzamento(u"Memorizzazione saldo iniziale articolo: "_s + s.articolo);
        saldi.push_back(std::move(s));
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return saldi;
}

void RicostruisciSaldiAllaData(const QDate &data, FunzioniComuni::MovimentazioneInMemoria &postings,
                               QVector<std::pair<QString, QString>> &rapporti, const std::function<void(const QString &)> &avanzamento)
{
    dao::Database &db = Contesto().DbAzienda;
    modRete::Transazione transazione;
    // The report of a step that cleared `n` records.
    const auto riporta = [&](long n, const QString &titoloVuoto, const QString &stato, const QString &esito) {
        if (n == 0) {
            rapporti.push_back({u"Archivio vuoto."_s, titoloVuoto});
            return;
        }
        if (avanzamento)
            avanzamento(stato + QString::number(n));
        rapporti.push_back({esito + QString::number(n) + u" record"_s, u"CANCELLAZIONI MAGAZZINO "_s});
    };
    // The stock records.
    db.Execute(u"DELETE FROM [Contabile Articoli]"_s, dao::dbFailOnError);
    riporta(db.RecordsAffected(), u"AZZERAMENTO CONTABILE ARTICOLI"_s, u"Cancellato temporaneamente record contabile articoli n. "_s,
            u"Azzeramento temporaneo contabile articoli completato con successo!\rEliminati n. "_s);
    // The purchase data of the articles; the loads of the last month, which
    // no movement rebuilds and the "Valore normale" valuation reads, stay.
    riporta(AzzeraArchivi::AzzeraDatiAcquistoArticoli(false), u"AZZERAMENTO DATI CONTABILI IN ANAGRAFICA ARTICOLI"_s,
            u"Azzerato temporaneo record dati contabili art. n. "_s,
            u"Azzeramento temporaneo dati contabili in anagrafica articoli completato con successo!\rRipuliti n. "_s);
    // After movement compactions, each article recorded at their limit (up
    // to the date) starts from its figures there, in place of its rows up
    // to it.
    if (const FunzioniComuni::ProgressiviCompattati progressivi = AzzeraArchivi::ProgressiviCompattamento();
        progressivi.Limite().isValid() && progressivi.Limite() <= data)
        postings.PartiDa(progressivi);
    // Every movement up to the date posted again, in registration order
    // (rows of one key by their row id, as a walk of the registration-date
    // index goes).
    {
        dao::Recordset rs =
            db.OpenRecordset(FunzioniComuni::MovimentazioneInMemoria::IstruzioneRegistrazione(), dao::dbOpenForwardOnly);
        if (rs.Eof()) {
            rapporti.push_back({u"Archivio vuoto."_s, u"RICOSTRUZIONE DATI CONTABILI ARTICOLI"_s});
        } else {
            const long n = ripostaMovimenti(rs, data, postings, avanzamento);
            rapporti.push_back({u"Ricostruzione saldi alla data cambio esercizio completata ("_s + data.toString(u"dd/MM/yyyy"_s)
                                    + u")\rMovimentati n. "_s + QString::number(n) + u" record"_s,
                                u"RICOSTRUZIONE SALDI INIZIALI ARTICOLI "_s});
        }
        rs.Close();
    }
    postings.Scrivi();
    transazione.Conferma();
    modRete::RilasciaBlocchiDB();
}

EsitoChiusura EseguiChiusura(const DatiChiusura &dati, const forms::Form &finestra, const AvanzamentoChiusura &avanzamento,
                             const QDate &oggi)
{
    FunzioniComuni::ContestoAzienda &c = Contesto();
    if (const auto rifiuto = VerificaChiusura(dati, oggi)) {
        avvisa(finestra, rifiuto->testo, finestra.Caption() + rifiuto->suffisso);
        return EsitoChiusura::Rifiutata;
    }
    const QDate cambio = DataCambioEsercizio(dati.inizioAnnoFiscale);
    const int anno = dati.inizioAnnoFiscale.year();

    // Held exclusively, with its safety copy, from here to the end.
    FunzioniComuni::CursoreAttesa();
    const int preparazione = AzzeraArchivi::PreparaArchivi();
    if (preparazione != 0) {
        avvisa(finestra, preparazione == 70 ? kBloccati : u"Errore non gestito. Codice: "_s + QString::number(preparazione),
               u"[Kestro Nova]"_s);
        return EsitoChiusura::Fallita;
    }
    // A second connection keeps the hold while the program's own database is
    // the private copy.
    dao::Database tenuta;
    try {
        tenuta = dao::DBEngine::OpenDatabase(c.FileArchivioAzienda, false, true, ArchiviAzienda::Connessione());
    } catch (const dao::DaoError &e) {
        ArchiviAzienda::Riapri(true);
        avvisa(finestra, u"Errore non gestito. Codice: "_s + QString::number(e.Number()), u"[Kestro Nova]"_s);
        return EsitoChiusura::Fallita;
    }
    const auto fine = [&](EsitoChiusura esito) {
        ArchiviAzienda::Chiudi();
        tenuta.Close();
        // A copy still open goes, and with it what it kept of the hold.
        FunzioniComuni::CancellaArchivioTemporaneo();
        ArchiviAzienda::Riapri(true);
        FunzioniComuni::CursoreNormale();
        return esito;
    };

    // The stock at the change of year, on the copy.
    if (!FunzioniComuni::CreaArchiviTemporanei())
        return fine(EsitoChiusura::Fallita);
    QVector<std::pair<QString, QString>> rapporti;
    // The balances at the change of year, one line per stock record of the copy.
    QStringList righe;
    // The postings of the rebuild, kept for the company database.
    FunzioniComuni::MovimentazioneInMemoria postings(finestra.hWnd());
    try {
        FunzioniComuni::PostingSenzaMessaggi silenzio;
        RicostruisciSaldiAllaData(cambio, postings, rapporti, avanzamento);
        righe = righeSaldi(CalcolaSaldi(dati.metodo, avanzamento));
    } catch (const Fallimento &f) {
        avvisa(finestra, f.testo);
        return fine(EsitoChiusura::Fallita);
    } catch (...) {
        avvisa(finestra, kMovimentazione);
        return fine(EsitoChiusura::Fallita);
    }
    for (const auto &[testoRapporto, titolo] : rapporti)
        avvisa(finestra, testoRapporto, titolo);

    // The company database, in one transaction.
    if (!FunzioniComuni::ApriArchivioTemporaneo(true))
        return fine(EsitoChiusura::Fallita);
    int mancanti = 0;
    QString nonRicostruite;
    try {
        FunzioniComuni::PostingSenzaMessaggi silenzio;
        modRete::Transazione transazione;
        // The stock records and purchase data rebuilt from the movements in
        // registration order, as on the copy: cleared as the copy's were, then
        // the postings of the copy up to the change of year, the opening
        // movements (which set the initial stock and clear loads and
        // unloads), then every movement registered after the change of year.
        if (avanzamento)
            avanzamento(u"Ricostruzione saldi correnti alla data cambio esercizio"_s);
        // Once a compaction that recorded no figures at its limit (an
        // earlier version's) has removed movements (of closed years only:
        // the openings replace their stock figures), what they had posted
        // beyond the stock stays as the company database holds it.
        const std::optional<FunzioniComuni::FigureDopoCompattamento> conservate = AzzeraArchivi::FigureDaConservare();
        Contesto().DbAzienda.Execute(u"DELETE FROM [Contabile Articoli]"_s, dao::dbFailOnError);
        AzzeraArchivi::AzzeraDatiAcquistoArticoli(false);
        const long primaApertura = scriviMovimenti(dati, righe, finestra.hWnd(), postings, avanzamento);
        {
            dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(
                u"SELECT * FROM [Movimenti Magazzino] WHERE [Data Registrazione] > ? AND [Numero Movimento] < ? "
                "ORDER BY "_s + FunzioniComuni::OrdineRegistrazione(),
                dao::dbOpenDynaset, 0,
                {cambio, qint64(primaApertura > 0 ? primaApertura : std::numeric_limits<long>::max())});
            ripostaMovimenti(rs, {}, postings, avanzamento);
            rs.Close();
        }
        postings.Scrivi();
        if (conservate) {
            conservate->Scrivi();
            nonRicostruite = AzzeraArchivi::FigureNonRicostruibili();
        }
        // From now on no movement may change what the openings set.
        FunzioniComuni::ImpostaDataSaldiIniziali(dati.dataRegistrazione);
        mancanti = aggiornaScorte(righe, anno, avanzamento);
        incrementaAnno();
        transazione.Conferma();
    } catch (const Fallimento &f) {
        modRete::RilasciaBlocchiDB();
        avvisa(finestra, f.testo);
        return fine(EsitoChiusura::Fallita);
    } catch (...) {
        modRete::RilasciaBlocchiDB();
        avvisa(finestra, u"Problemi durante la memorizzazione dei movimenti di magazzino!"_s);
        return fine(EsitoChiusura::Fallita);
    }
    modRete::RilasciaBlocchiDB();
    fine(EsitoChiusura::Completata);
    if (mancanti > 0)
        avvisa(finestra, u"Articoli non in anagrafica, tabella scorte non aggiornata: n. "_s + QString::number(mancanti));
    if (!nonRicostruite.isEmpty())
        avvisa(finestra, u"Chiusura eseguita dai movimenti in archivio, ma "_s + nonRicostruite);
    avvisa(finestra, u"Operazione completata."_s);
    return EsitoChiusura::Completata;
}

} // namespace warehouse
