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

const QString kRiattivaFiltri = QStringLiteral("Riattiva filtri");

// The list of a request, through the class's own window call.
vb::Variant mostra(clsRicerca &c, const QString &database, const QString &password, const Richiesta &r)
{
    return c.Show_Form_Lookup(database, r.Titolo, r.Sql.sql, r.ColonnaCodice, r.LarghezzaForm,
                              r.PulsanteFiltri ? std::optional<bool>(true) : std::nullopt, password, r.Sql.valori);
}

QString cerca(clsRicerca &c, const QString &database, const QString &password, const Richiesta &r)
{
    return r.Mostra ? mostra(c, database, password, r).toString() : QString();
}

} // namespace

double Ricerca::GetCambio(const QString &, vb::Variant *, vb::Variant *) { return 0; }

QString Ricerca::F4CliFor(const QString &StringaIn, const QString &NomeDBase, const QString &TipoArchivio, const QString &PasswordDB,
                          bool *ConFiltri)
{
    frmFiltriAnagrafiche dialogo;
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
        const vb::Variant v = mostra(*this, NomeDBase, PasswordDB, RicercaCliFor(f, TipoArchivio, LarghezzaSchermo()));
        if (v.toString() != kRiattivaFiltri)
            return v.toString();
        conFiltri = true;
        if (ConFiltri)
            *ConFiltri = true;
    }
}

QString Ricerca::F4Articoli(const QString &Codice_Articolo, const QString &NomeDBase, const QString &, const QString &PasswordDB)
{
    frmFiltro dialogo;
    QString iniziale = Codice_Articolo;
    for (;;) {
        dialogo.setFiltroIniziale(iniziale);
        dialogo.ShowModal();
        // A repeated pass starts from the code filter just used.
        iniziale = dialogo.CodiceFin;
        const vb::Variant v = mostra(*this, NomeDBase, PasswordDB, RicercaArticoli(dialogo, LarghezzaSchermo()));
        if (v.toString() != kRiattivaFiltri)
            return v.toString();
    }
}

QString Ricerca::F4Diba(const QString &StringaIn, const QString &NomeDBase, const QString &, const QString &PasswordDB)
{
    frmFiltro dialogo;
    for (;;) {
        dialogo.Load();
        dialogo.setCaption(QStringLiteral("Filtri distinte base"));
        dialogo.cmdIncludiNonCodificati->setVisible(true);
        dialogo.setFiltroIniziale(StringaIn);
        dialogo.ShowModal();
        const vb::Variant v = mostra(*this, NomeDBase, PasswordDB, RicercaDistinte(dialogo, LarghezzaSchermo()));
        if (v.toString() != kRiattivaFiltri)
            return v.toString();
    }
}

QString Ricerca::F4DocVe(const QString &, const QString &NomeDBase, const QString &TipoArchivio, const QString &PasswordDB)
{
    frmFiltriDocVe dialogo;
    for (;;) {
        dialogo.setNomeDB(NomeDBase);
        dialogo.setPasswordDB(PasswordDB);
        dialogo.Load();
        dialogo.setCaption(TitoloFiltriDocumenti(TipoArchivio));
        dialogo.ShowModal();
        const vb::Variant v = mostra(*this, NomeDBase, PasswordDB, RicercaDocumenti(dialogo, TipoArchivio, LarghezzaSchermo()));
        if (v.toString() != kRiattivaFiltri)
            return v.toString();
    }
}

QString Ricerca::F4ContrattiPeriodici(const QString &StringaIn, const QString &NomeDBase, const QString &, const QString &PasswordDB)
{
    frmFiltroContrattiPeriodici dialogo;
    dialogo.setFiltroIniziale(StringaIn);
    dialogo.ShowModal();
    return cerca(*this, NomeDBase, PasswordDB, RicercaContrattiPeriodici(dialogo.Filtri()));
}

#define KN_CODICE_DESCRIZIONE(metodo, argomento, archivio)                                                                      \
    QString Ricerca::metodo(const QString &argomento, const QString &NomeDBase, const QString &, const QString &PasswordDB)     \
    {                                                                                                                           \
        return cerca(*this, NomeDBase, PasswordDB, RicercaCodiceDescrizione(Archivio::archivio, argomento));                   \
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

QString Ricerca::F4Destinazioni(const QString &Codice_Anagrafico, const QString &NomeDBase, const QString &TipoArchivio,
                                const QString &PasswordDB)
{
    return cerca(*this, NomeDBase, PasswordDB, RicercaIndirizzi(Indirizzi::Destinazioni, Codice_Anagrafico, TipoArchivio));
}

QString Ricerca::F4Sedi(const QString &Codice_Anagrafico, const QString &NomeDBase, const QString &TipoArchivio, const QString &PasswordDB)
{
    return cerca(*this, NomeDBase, PasswordDB, RicercaIndirizzi(Indirizzi::Sedi, Codice_Anagrafico, TipoArchivio));
}

QString Ricerca::F4SediDestinazioni(const QString &Codice_Anagrafico, const QString &NomeDBase, const QString &TipoArchivio,
                                    const QString &PasswordDB)
{
    return cerca(*this, NomeDBase, PasswordDB, RicercaIndirizzi(Indirizzi::SediDestinazioni, Codice_Anagrafico, TipoArchivio));
}

QString Ricerca::F4Spedizioni(const QString &Codice, const QString &NomeDBase, const QString &TipoArchivio, const QString &PasswordDB)
{
    return cerca(*this, NomeDBase, PasswordDB, RicercaSpedizioni(Codice, TipoArchivio));
}

QString Ricerca::F4Banche(const QString &Codice_Banca, const QString &NomeDBase, const QString &TipoArchivio, const QString &PasswordDB)
{
    return cerca(*this, NomeDBase, PasswordDB, RicercaBanche(Codice_Banca, TipoArchivio));
}

QString Ricerca::F4Gruppi(const QString &Codice_Gruppo, const QString &NomeDBase, const QString &, const QString &PasswordDB)
{
    return cerca(*this, NomeDBase, PasswordDB, RicercaGruppi(Codice_Gruppo));
}

QString Ricerca::F4Zone(const QString &Codice_Zona, const QString &NomeDBase, const QString &, const QString &PasswordDB)
{
    return cerca(*this, NomeDBase, PasswordDB, RicercaZone(Codice_Zona));
}

QString Ricerca::F4Centri(const QString &Codice, const QString &NomeDBase, const QString &TipoArchivio, const QString &PasswordDB)
{
    return cerca(*this, NomeDBase, PasswordDB, RicercaCentri(Codice, TipoArchivio));
}

QString Ricerca::F4Lavorazioni(const QString &Codice_Scheda, const QString &NomeDBase, const QString &, const QString &PasswordDB)
{
    return cerca(*this, NomeDBase, PasswordDB, RicercaLavorazioni(Codice_Scheda));
}

QString Ricerca::F4Contratti(const QString &, const QString &, const QString &, const QString &) { return {}; }

QString Ricerca::MakeSqlCondizione(const QVector<vb::Variant> &arr_Condizioni)
{
    QVector<Istruzione> condizioni;
    for (int i = 1; i <= 100; ++i) {
        if (i >= arr_Condizioni.size())
            throw dao::DaoError(9, QStringLiteral("Indice non compreso nell'intervallo."));
        const QString c = arr_Condizioni[i].toString();
        if (c.trimmed().isEmpty())
            break;
        condizioni << Fisso(c);
    }
    return ClausolaWhere(condizioni).sql;
}

vb::Variant Ricerca::Show_Form_Lookup(const QString &NomeDatabase, const QString &TitoloLookup, const QString &SqlStm,
                                      std::optional<int> ColonnaCodice, std::optional<double> LarghezzaForm,
                                      std::optional<bool> PulsanteFiltri, const QString &PasswordDB, const QVector<vb::Variant> &Valori)
{
    frmLookup f;
    f.setCaption(TitoloLookup);
    f.Load();
    f.ApriArchivi(NomeDatabase, PasswordDB);
    f.ImpostaIstruzione({SqlStm, Valori});
    f.cmdFiltra->hide();
    if (ColonnaCodice)
        f.ColonnaCodice = *ColonnaCodice;
    if (LarghezzaForm) {
        f.resize(int(float(*LarghezzaForm) / TwipPerPixel), f.height());
        CentraFinestra(f);
    }
    if (PulsanteFiltri)
        f.cmdFiltra->show();
    f.Esegui_Comando_Form(QStringLiteral("Esegui"));
    f.ShowModal();
    return f.ChiaveSelezionata;
}
