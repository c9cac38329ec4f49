#pragma once
// The lookup server's interface (the default interface of its class
// clsRicerca), shared by the server F4Kestro and its callers: the F4 key of
// every code field. Created through the server layer:
//     com::CreateObject<clsRicerca>("F4Kestro", "clsRicerca")
//
// Every lookup method takes the text typed in the field, the full path of the
// company database file, the archive selector (a letter whose meaning each
// method defines; most ignore it) and the password of the company database
// (empty for a database without one). It shows the list of its archive
// modally and returns the key of the row the user confirms: the text of the
// row's key column, a composite key for banks, merchandise groups, zones,
// documents and periodic contracts. It returns an empty text when the user
// closes the list or confirms it with no row chosen.
//
// The server opens the company database itself, read-only, at every call. A
// database that cannot be opened (missing file, wrong password, held
// exclusively) makes the call throw dao::DaoError with the engine's number;
// nothing is shown. A statement that the engine refuses is reported by the
// list window, which stays open on an empty list.
//
// The object holds no state: one object serves any number of calls.
#include "variant.h"
#include <QString>
#include <QVector>
#include <optional>

class clsRicerca {
public:
    virtual ~clsRicerca() = default;

    // Exchange rate: always 0.
    virtual double GetCambio(const QString &StringaIn, vb::Variant *DaValuta = nullptr, vb::Variant *AValuta = nullptr) = 0;

    // Customers ("C"), suppliers ("F"), agents ("A") or the other registries
    // (any other selector). Without ConFiltri the typed text is the code (all
    // digits, or empty) or a part of the name; with ConFiltri (whatever it
    // holds) the registry filter dialog comes first. The list's filter button
    // shows the dialog again and sets *ConFiltri to true.
    virtual QString F4CliFor(const QString &StringaIn, const QString &NomeDBase, const QString &TipoArchivio,
                             const QString &PasswordDB, bool *ConFiltri = nullptr) = 0;
    virtual QString F4Pagamenti(const QString &Codice_Pagamento, const QString &NomeDBase, const QString &TipoArch,
                                const QString &PasswordDB) = 0;
    virtual QString F4CauMag(const QString &Codice_Causale, const QString &NomeDBase, const QString &TipoArch,
                             const QString &PasswordDB) = 0;
    virtual QString F4CodIva(const QString &Codice_Iva, const QString &NomeDBase, const QString &TipoArch,
                             const QString &PasswordDB) = 0;
    // Delivery destinations of the counterparty whose code is given ("F" a
    // supplier, any other selector a customer); with an empty code those of
    // every customer (or supplier).
    virtual QString F4Destinazioni(const QString &Codice_Anagrafico, const QString &NomeDBase, const QString &TipoArchivio,
                                   const QString &PasswordDB) = 0;
    virtual QString F4Listini(const QString &Numero_Listino, const QString &NomeDBase, const QString &TipoArch,
                              const QString &PasswordDB) = 0;
    // Transport-document data: "A" goods appearance, "C" transport reasons,
    // "P" port, "M" carrier means; any other selector shows nothing.
    virtual QString F4Spedizioni(const QString &Codice, const QString &NomeDBase, const QString &TipoArchivio,
                                 const QString &PasswordDB) = 0;
    virtual QString F4Valute(const QString &Codice_Valuta, const QString &NomeDBase, const QString &TipoArch,
                             const QString &PasswordDB) = 0;
    // "A" the company's banks, any other selector the customers' and
    // suppliers' banks. Key: bank code in 5 characters, a blank, agency code.
    virtual QString F4Banche(const QString &Codice_Banca, const QString &NomeDBase, const QString &TipoArchivio,
                             const QString &PasswordDB) = 0;
    // Key: group code in 2 characters, a blank, sub-group code.
    virtual QString F4Gruppi(const QString &Codice_Gruppo, const QString &NomeDBase, const QString &TipoArch,
                             const QString &PasswordDB) = 0;
    // The article filter dialog first, then the list.
    virtual QString F4Articoli(const QString &Codice_Articolo, const QString &NomeDBase, const QString &TipoArch,
                               const QString &PasswordDB) = 0;
    // The bill-of-materials filter dialog first, then the list.
    virtual QString F4Diba(const QString &StringaIn, const QString &NomeDBase, const QString &TipoArch,
                           const QString &PasswordDB) = 0;
    // Documents: "D" transport documents, "O" supplier orders, "I" customer
    // commitments, any other selector invoices and credit notes. The document
    // filter dialog first. Key: the number in 6 characters, then the series.
    virtual QString F4DocVe(const QString &StringaIn, const QString &NomeDBase, const QString &TipoArchivio,
                            const QString &PasswordDB) = 0;
    // Key: zone code in 2 characters, a blank, sub-zone code.
    virtual QString F4Zone(const QString &Codice_Zona, const QString &NomeDBase, const QString &TipoArch,
                           const QString &PasswordDB) = 0;
    // Work centres; with "T" the processing types of the centre whose code is
    // given, returning the processing's ID.
    virtual QString F4Centri(const QString &Codice, const QString &NomeDBase, const QString &TipoArchivio,
                             const QString &PasswordDB) = 0;
    virtual QString F4Lavorazioni(const QString &Codice_Scheda, const QString &NomeDBase, const QString &TipoArch,
                                  const QString &PasswordDB) = 0;
    virtual QString F4Nazioni(const QString &Codice_Nazione, const QString &NomeDBase, const QString &TipoArch,
                              const QString &PasswordDB) = 0;
    virtual QString F4Linee(const QString &Codice_linea, const QString &NomeDBase, const QString &TipoArch,
                            const QString &PasswordDB) = 0;
    // Always an empty text; nothing is opened or shown.
    virtual QString F4Contratti(const QString &StringaIn, const QString &NomeDBase, const QString &TipoArch,
                                const QString &PasswordDB) = 0;
    virtual QString F4GruppiCliFor(const QString &Codice_Gruppo, const QString &NomeDBase, const QString &TipoArch,
                                   const QString &PasswordDB) = 0;
    // The contract filter dialog first. Key: the contract code in 10
    // characters, then the customer code.
    virtual QString F4ContrattiPeriodici(const QString &StringaIn, const QString &NomeDBase, const QString &TipoArch,
                                         const QString &PasswordDB) = 0;
    virtual QString F4Contropartite(const QString &Codice_Sottoconto, const QString &NomeDBase, const QString &TipoArch,
                                    const QString &PasswordDB) = 0;
    // Other seats, and seats and destinations together, of a counterparty (as F4Destinazioni).
    virtual QString F4Sedi(const QString &Codice_Anagrafico, const QString &NomeDBase, const QString &TipoArchivio,
                           const QString &PasswordDB) = 0;
    virtual QString F4SediDestinazioni(const QString &Codice_Anagrafico, const QString &NomeDBase,
                                       const QString &TipoArchivio, const QString &PasswordDB) = 0;

    // A WHERE clause from ready-made conditions: elements 1, 2, ... (element
    // 0 is never read) up to the first one that is empty or blank, joined
    // with " AND " inside "WHERE (" and ")"; an empty text when element 1 is
    // empty. The list must end with an empty element (or hold 100): reading
    // past its end throws dao::DaoError 9, the runtime's subscript error.
    virtual QString MakeSqlCondizione(const QVector<vb::Variant> &arr_Condizioni) = 0;

    // Shows the list window on a statement of the database and returns:
    // the confirmed row's text in column ColonnaCodice (1-based; 1 when not
    // given); "Riattiva filtri" after the filter button (shown only when
    // PulsanteFiltri is given, whatever its value); an empty text when
    // confirmed with no row chosen; Empty when closed without confirming.
    // LarghezzaForm, in twips (15 to a pixel), sets the window's width and
    // centres it on the screen. The statement is in the engine's dialect;
    // each `?` in it is bound to the next of Valori, and the window's SQL tab
    // shows the statement with the values written in.
    virtual vb::Variant Show_Form_Lookup(const QString &NomeDatabase, const QString &TitoloLookup, const QString &SqlStm,
                                         std::optional<int> ColonnaCodice = {}, std::optional<double> LarghezzaForm = {},
                                         std::optional<bool> PulsanteFiltri = {}, const QString &PasswordDB = {},
                                         const QVector<vb::Variant> &Valori = {}) = 0;
};
