#pragma once
// The lookup server F4Kestro as its callers see it: the interface of its one
// class clsRicerca, shared by the program and the server library. The server
// library exports the factory of platform/com and creates the object for the
// class name "clsRicerca"; the members stand in the order of the original
// interface, which binds callers by position.
//
// Every lookup method takes the text typed in the code field, the full path
// of the company database and the archive selector, shows the list, and gives
// the key of the row the user confirms, or an empty text. An optional
// argument left out is a null pointer. Failures reach the caller as
// exceptions (dao::DaoError with the engine's number). The server opens the
// company database itself, read-only, with the password the caller has set
// (setPasswordDB). After a call, ListaChiusa (the last member) tells a list
// closed without a choice from one confirmed on no row.
#include "variant.h"
#include <QString>
#include <QVector>

class clsRicerca {
public:
    virtual ~clsRicerca() = default;

    virtual double GetCambio(const QString &StringaIn, vb::Variant *DaValuta = nullptr,
                             vb::Variant *AValuta = nullptr) = 0;
    virtual QString F4CliFor(const QString &StringaIn, const QString &NomeDBase, const QString &TipoArchivio,
                             vb::Variant *ConFiltri = nullptr) = 0;
    virtual QString F4Pagamenti(const QString &Codice_Pagamento, const QString &NomeDBase, const QString &TipoArch) = 0;
    virtual QString F4CauMag(const QString &Codice_Causale, const QString &NomeDBase, const QString &TipoArch) = 0;
    virtual QString F4CodIva(const QString &Codice_Iva, const QString &NomeDBase, const QString &TipoArch) = 0;
    virtual QString F4Destinazioni(const QString &Codice_Anagrafico, const QString &NomeDBase,
                                   const QString &TipoArchivio) = 0;
    virtual QString F4Listini(const QString &Numero_Listino, const QString &NomeDBase, const QString &TipoArch) = 0;
    virtual QString F4Spedizioni(const QString &Codice, const QString &NomeDBase, const QString &TipoArchivio) = 0;
    virtual QString F4Valute(const QString &Codice_Valuta, const QString &NomeDBase, const QString &TipoArch) = 0;
    virtual QString F4Banche(const QString &Codice_Banca, const QString &NomeDBase, const QString &TipoArchivio) = 0;
    virtual QString F4Gruppi(const QString &Codice_Gruppo, const QString &NomeDBase, const QString &TipoArch) = 0;
    virtual QString F4Articoli(const QString &Codice_Articolo, const QString &NomeDBase, const QString &TipoArch) = 0;
    virtual QString F4Diba(const QString &StringaIn, const QString &NomeDBase, const QString &TipoArch) = 0;
    virtual QString F4DocVe(const QString &StringaIn, const QString &NomeDBase, const QString &TipoArchivio) = 0;
    virtual QString F4Zone(const QString &Codice_Zona, const QString &NomeDBase, const QString &TipoArch) = 0;
    virtual QString F4Centri(const QString &Codice, const QString &NomeDBase, const QString &TipoArchivio) = 0;
    virtual QString F4Lavorazioni(const QString &Codice_Scheda, const QString &NomeDBase, const QString &TipoArch) = 0;
    virtual QString F4Nazioni(const QString &Codice_Nazione, const QString &NomeDBase, const QString &TipoArch) = 0;
    virtual QString F4Linee(const QString &Codice_linea, const QString &NomeDBase, const QString &TipoArch) = 0;
    virtual QString F4Contratti(const QString &StringaIn, const QString &NomeDBase, const QString &TipoArch) = 0;
    virtual QString F4GruppiCliFor(const QString &Codice_Gruppo, const QString &NomeDBase, const QString &TipoArch) = 0;
    virtual QString F4ContrattiPeriodici(const QString &StringaIn, const QString &NomeDBase,
                                         const QString &TipoArch) = 0;
    virtual QString F4Contropartite(const QString &Codice_Sottoconto, const QString &NomeDBase,
                                    const QString &TipoArch) = 0;
    virtual QString F4Sedi(const QString &Codice_Anagrafico, const QString &NomeDBase, const QString &TipoArchivio) = 0;
    virtual QString F4SediDestinazioni(const QString &Codice_Anagrafico, const QString &NomeDBase,
                                       const QString &TipoArchivio) = 0;
    virtual vb::Variant MakeSqlCondizione(QVector<vb::Variant> &arr_Condizioni) = 0;
    virtual vb::Variant Show_Form_Lookup(vb::Variant &NomeDatabase, vb::Variant &TitoloLookup, vb::Variant &SqlStm,
                                         vb::Variant *ColonnaCodice = nullptr, vb::Variant *LarghezzaForm = nullptr,
                                         vb::Variant *PulsanteFiltri = nullptr) = 0;

    // The password of the company database that the following calls open
    // (empty for a database without one). The program sets it before each
    // call, so that a company with a protected database has its lookups too.
    virtual void setPasswordDB(const QString &PasswordDB) { Q_UNUSED(PasswordDB); }
    // Whether the last lookup call ended with no choice: its list closed
    // (Escape, "Annulla", the close box) or not shown at all. Its empty
    // result is then no code: the caller's field keeps what it holds. A
    // confirmation on no row is a choice of nothing (false).
    virtual bool ListaChiusa() const { return false; }
};
