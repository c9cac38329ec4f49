/*
 * Answers each lookup call by turning the caller's code or the user's filters into a request,
 * showing its list in a modal window and returning the chosen key as text. The F4 methods get
 * their request from a Ricerca... function and pass it to cerca or mostra, which both end in
 * Mostra; Show_Form_Lookup goes there directly with the caller's own SQL. Lookups with a filter
 * dialog may loop, asking for the filters again when the list asks for it. Each call leaves in
 * chiusa_ whether it ended without a choice, and password_ must be set before a call that opens
 * the database.
 */
#include "Ricerca.h"
#include "Ricerche.h"
#include "daoerror.h"
#include "frmFiltriAnagrafiche.h"
#include "frmFiltriDocVe.h"
#include "frmFiltro.h"
#include "frmFiltroContrattiPeriodici.h"
#include "frmLookup.h"
#include "modRicerca.h"
#include <QPushButton>

using namespace modRicerca;

namespace {
// A result equal to this text is no key: the looping lookups take it as the wish to go back to the
// filter dialog.
const QString kRiattivaFiltri = QStringLiteral("Riattiva filtri");
} // namespace

vb::Variant Ricerca::mostra(const QString &database, const Richiesta &r)
{
    // A local copy, because Mostra takes the column by pointer; it lives until the call returns.
    // Without a column a null pointer goes in and the list window keeps its own setting.
    const vb::Variant colonna = r.ColonnaCodice ? vb::Variant(*r.ColonnaCodice) : vb::Variant();
    return Mostra(database, r.Titolo, r.Sql, r.ColonnaCodice ? &colonna : nullptr, r.LarghezzaForm, r.PulsanteFiltri);
}

// A request whose Mostra flag is off opens no window and ends like a list closed without a choice:
// chiusa_ true and an empty text. The looping lookups call mostra directly and so do not look at
// this flag.
QString Ricerca::cerca(const QString &database, const Richiesta &r)
{
    if (r.Mostra)
        return mostra(database, r).toString();
    chiusa_ = true;
    return {};
}

double Ricerca::GetCambio(const QString &, vb::Variant *, vb::Variant *) { return 0; }

QString Ricerca::F4CliFor(const QString &StringaIn, const QString &NomeDBase, const QString &TipoArchivio,
                          vb::Variant *ConFiltri)
{
    frmFiltriAnagrafiche dialogo;
    // Only the presence of the argument counts: a variable that holds False still opens the filter
    // dialog.
    bool conFiltri = ConFiltri != nullptr;
    for (;;) {
        FiltriAnagrafiche f;
        if (conFiltri) {
            dialogo.setFiltroIniziale(StringaIn);
            dialogo.ShowModal();
            f = dialogo;
        } else {
            (ContieneNonCifre(StringaIn) ? f.Ragione_Sociale : f.Codice) = StringaIn;
        }
        const vb::Variant v = mostra(NomeDBase, RicercaCliFor(f, TipoArchivio, LarghezzaSchermo()));
        if (v.toString() != kRiattivaFiltri)
            return v.toString();
        // From here on the dialog is shown on each pass, even if the first list was opened
        // straight from `StringaIn`.
        conFiltri = true;
        if (ConFiltri)
            *ConFiltri = true;   // a variable the caller passed reads True
    }
}

QString Ricerca::F4Articoli(const QString &Codice_Articolo, const QString &NomeDBase, const QString &)
{
    frmFiltro dialogo;
    QString iniziale = Codice_Articolo;
    for (;;) {
        dialogo.setFiltroIniziale(iniziale);
        dialogo.ShowModal();
        // A repeated pass starts from the code filter just used.
        iniziale = dialogo.CodiceFin;
        const vb::Variant v = mostra(NomeDBase, RicercaArticoli(dialogo, LarghezzaSchermo()));
        if (v.toString() != kRiattivaFiltri)
            return v.toString();
    }
}

QString Ricerca::F4Diba(const QString &StringaIn, const QString &NomeDBase, const QString &)
{
    frmFiltro dialogo;
    for (;;) {
        // Loading comes first, so that the caption, the button and the initial filter are set on a
        // form already loaded. They are set again on each pass, which starts from `StringaIn` and
        // not from the code last used, unlike F4Articoli.
        dialogo.Load();
        dialogo.setCaption(QStringLiteral("Filtri distinte base"));
        dialogo.cmdIncludiNonCodificati->setVisible(true);
        dialogo.setFiltroIniziale(StringaIn);
        dialogo.ShowModal();
        const vb::Variant v = mostra(NomeDBase, RicercaDistinte(dialogo, LarghezzaSchermo()));
        if (v.toString() != kRiattivaFiltri)
            return v.toString();
    }
}

QString Ricerca::F4DocVe(const QString &, const QString &NomeDBase, const QString &TipoArchivio)
{
    frmFiltriDocVe dialogo;
    for (;;) {
        // The database name and password go in before Load, so the form has them while it loads.
        dialogo.setNomeDB(NomeDBase);
        dialogo.setPasswordDB(password_);
        dialogo.Load();
        dialogo.setCaption(TitoloFiltriDocumenti(TipoArchivio));
        dialogo.ShowModal();
        const vb::Variant v = mostra(NomeDBase, RicercaDocumenti(dialogo, TipoArchivio, LarghezzaSchermo()));
        if (v.toString() != kRiattivaFiltri)
            return v.toString();
    }
}

// The filters are asked for once: whatever cerca returns goes back to the caller, with no way
// round to the dialog.
QString Ricerca::F4ContrattiPeriodici(const QString &StringaIn, const QString &NomeDBase, const QString &)
{
    frmFiltroContrattiPeriodici dialogo;
    dialogo.setFiltroIniziale(StringaIn);
    dialogo.ShowModal();
    return cerca(NomeDBase, RicercaContrattiPeriodici(dialogo.Filtri()));
}

// Defines a lookup that differs from its siblings only in the archive searched. `argomento` just
// names the first parameter, and the third parameter of the method is ignored. F4Valute, for one,
// passes Codice_Valuta to RicercaCodiceDescrizione with Archivio::Valute.
#define KN_CODICE_DESCRIZIONE(metodo, argomento, archivio)                                                                      \
    QString Ricerca::metodo(const QString &argomento, const QString &NomeDBase, const QString &)     \
    {                                                                                                                           \
        return cerca(NomeDBase, RicercaCodiceDescrizione(Archivio::archivio, argomento));                   \
    }
KN_CODICE_DESCRIZIONE(F4Pagamenti, Codice_Pagamento, Pagamenti)
KN_CODICE_DESCRIZIONE(F4CauMag, Codice_Causale, CauMag)
KN_CODICE_DESCRIZIONE(F4CodIva, Codice_Iva, CodIva)
KN_CODICE_DESCRIZIONE(F4Listini, Numero_Listino, Listini)
KN_CODICE_DESCRIZIONE(F4Valute, Codice_Valuta, Valute)
KN_CODICE_DESCRIZIONE(F4Nazioni, Codice_Nazione, Nazioni)
KN_CODICE_DESCRIZIONE(F4Linee, Codice_linea, Linee)
KN_CODICE_DESCRIZIONE(F4GruppiCliFor, Codice_Gruppo, GruppiCliFor)
KN_CODICE_DESCRIZIONE(F4Contropartite, Codice_Sottoconto, Contropartite)
#undef KN_CODICE_DESCRIZIONE

QString Ricerca::F4Destinazioni(const QString &Codice_Anagrafico, const QString &NomeDBase, const QString &TipoArchivio)
{
    return cerca(NomeDBase, RicercaIndirizzi(Indirizzi::Destinazioni, Codice_Anagrafico, TipoArchivio));
}

QString Ricerca::F4Sedi(const QString &Codice_Anagrafico, const QString &NomeDBase, const QString &TipoArchivio)
{
    return cerca(NomeDBase, RicercaIndirizzi(Indirizzi::Sedi, Codice_Anagrafico, TipoArchivio));
}

QString Ricerca::F4SediDestinazioni(const QString &Codice_Anagrafico, const QString &NomeDBase, const QString &TipoArchivio)
{
    return cerca(NomeDBase, RicercaIndirizzi(Indirizzi::SediDestinazioni, Codice_Anagrafico, TipoArchivio));
}

QString Ricerca::F4Spedizioni(const QString &Codice, const QString &NomeDBase, const QString &TipoArchivio)
{
    return cerca(NomeDBase, RicercaSpedizioni(Codice, TipoArchivio));
}

QString Ricerca::F4Banche(const QString &Codice_Banca, const QString &NomeDBase, const QString &TipoArchivio)
{
    return cerca(NomeDBase, RicercaBanche(Codice_Banca, TipoArchivio));
}

QString Ricerca::F4Gruppi(const QString &Codice_Gruppo, const QString &NomeDBase, const QString &)
{
    return cerca(NomeDBase, RicercaGruppi(Codice_Gruppo));
}

QString Ricerca::F4Zone(const QString &Codice_Zona, const QString &NomeDBase, const QString &)
{
    return cerca(NomeDBase, RicercaZone(Codice_Zona));
}

QString Ricerca::F4Centri(const QString &Codice, const QString &NomeDBase, const QString &TipoArchivio)
{
    return cerca(NomeDBase, RicercaCentri(Codice, TipoArchivio));
}

QString Ricerca::F4Lavorazioni(const QString &Codice_Scheda, const QString &NomeDBase, const QString &)
{
    return cerca(NomeDBase, RicercaLavorazioni(Codice_Scheda));
}

// Opens no window and reports the same outcome as a list closed without a choice.
QString Ricerca::F4Contratti(const QString &, const QString &, const QString &)
{
    chiusa_ = true;
    return {};
}

// Reads the conditions from index 1 up to the first blank one, at most 100; index 0 is not looked
// at. With "a = 1", "b = 2" and a blank from index 1 on, the result is "WHERE (a = 1 AND b = 2)";
// a blank at index 1 gives an empty text.
vb::Variant Ricerca::MakeSqlCondizione(QVector<vb::Variant> &arr_Condizioni)
{
    QVector<Istruzione> condizioni;
    for (int i = 1; i <= 100; ++i) {
        // An array that ends before a blank element raises error 9: with two conditions and size
        // 3, index 3 is already out of range. One filled up to index 100 ends the loop without it.
        if (i >= arr_Condizioni.size())
            throw dao::DaoError(9, QStringLiteral("Indice non compreso nell'intervallo."));
        const QString c = arr_Condizioni[i].toString();
        if (c.trimmed().isEmpty())
            break;
        condizioni << Fisso(c);
    }
    return ClausolaWhere(condizioni).sql;
}

vb::Variant Ricerca::Show_Form_Lookup(vb::Variant &NomeDatabase, vb::Variant &TitoloLookup, vb::Variant &SqlStm,
                                      vb::Variant *ColonnaCodice, vb::Variant *LarghezzaForm, vb::Variant *PulsanteFiltri)
{
    // The caller's statement runs as it stands, with no values to bind. `PulsanteFiltri` counts by
    // being passed, whatever its value, while `LarghezzaForm` is read as a number.
    return Mostra(NomeDatabase.toString(), TitoloLookup.toString(), {SqlStm.toString(), {}}, ColonnaCodice,
                  LarghezzaForm ? std::optional<double>(LarghezzaForm->toDouble()) : std::nullopt, PulsanteFiltri != nullptr);
}

// The order matters: the form is loaded, the archives opened and the statement set before the
// command "Esegui" runs, and all that is done before the modal window appears. The form is local,
// so the key is copied out as the function returns.
vb::Variant Ricerca::Mostra(const QString &database, const QString &titolo, const Istruzione &istruzione,
                            const vb::Variant *colonnaCodice, std::optional<double> larghezzaForm, bool pulsanteFiltri)
{
    frmLookup f;
    f.setCaption(titolo);
    f.Load();
    f.ApriArchivi(database, password_);
    f.ImpostaIstruzione(istruzione);
    f.cmdFiltra->hide();
    if (colonnaCodice)
        f.ColonnaCodice = *colonnaCodice;
    if (larghezzaForm) {
        // The width comes in twips and is cut down to whole pixels; the height stays. Centring
        // follows because it depends on the new width.
        f.resize(int(float(*larghezzaForm) / TwipPerPixel), f.height());
        CentraFinestra(f);
    }
    if (pulsanteFiltri)
        f.cmdFiltra->show();
    f.Esegui_Comando_Form(QStringLiteral("Esegui"));
    f.ShowModal();
    // No command set the result: the list was closed without a choice.
    chiusa_ = f.ChiaveSelezionata.isEmpty();
    return f.ChiaveSelezionata;
}
