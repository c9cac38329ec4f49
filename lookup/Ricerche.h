#pragma once
// What each lookup method shows: the statement of its archive, built from
// the typed text (or the values of its filter dialog), with the window's
// title and options. The methods of clsRicerca hand it to the list window.
#include "Istruzione.h"
#include <optional>

namespace modRicerca {

struct Richiesta {
    QString Titolo;
    Istruzione Sql;
    std::optional<int> ColonnaCodice;
    std::optional<double> LarghezzaForm;   // twips
    bool PulsanteFiltri = false;
    bool Mostra = true;                    // false: no window, an empty result
};

// ---------------------------------------------------------------- one table

// The archives searched by code (a text of digits, contained in the code) or
// by description (any other text, contained in the description).
enum class Archivio { Pagamenti, Contropartite, GruppiCliFor, Linee, CauMag, CodIva, Listini, Valute, Nazioni };
Richiesta RicercaCodiceDescrizione(Archivio archivio, const QString &testo);

// Transport-document data of one list: "A", "C", "P" or "M".
Richiesta RicercaSpedizioni(const QString &testo, const QString &tipo);
Richiesta RicercaLavorazioni(const QString &testo);
// Work centres; with "T" the processing types of the centre `testo`.
Richiesta RicercaCentri(const QString &testo, const QString &tipo);
// Composite keys matched from their start.
Richiesta RicercaGruppi(const QString &testo);
Richiesta RicercaZone(const QString &testo);
Richiesta RicercaBanche(const QString &testo, const QString &tipo);

// The addresses of one counterparty ("F" a supplier, else a customer).
enum class Indirizzi { Destinazioni, Sedi, SediDestinazioni };
Richiesta RicercaIndirizzi(Indirizzi quali, const QString &codice, const QString &tipo);

// ---------------------------------------------------------------- with filters

// The values of the registry filter dialog.
struct FiltriAnagrafiche {
    QString Codice{}, Ragione_Sociale{}, Partita_Iva{}, Telefono{}, Fax{}, Cellulare{}, Contatto{};
    int IncludiObsoleti = 0;              // 0: obsolete records left out
};
// "F" suppliers, "C" customers, "A" agents, any other the other registries.
Richiesta RicercaCliFor(const FiltriAnagrafiche &f, const QString &tipo, double larghezzaSchermo);

// The values of the article filter dialog.
struct FiltriArticoli {
    QString CodiceFin{}, DescrizioneFin{}, GruppoFin{}, SottogruppoFin{}, FornitoreFin{}, CodiceLineaFin{};
    int IncludiObsoleti = 0;
    bool AncheNonCodificatiFin = false;   // bills of materials: every article, not only those heading a bill
};
Richiesta RicercaArticoli(const FiltriArticoli &f, double larghezzaSchermo);
Richiesta RicercaDistinte(const FiltriArticoli &f, double larghezzaSchermo);

// The values of the document filter dialog: operators "Ug" (=), "Ma" (>),
// "Mi" (<), anything else no condition; the date as dd/mm/yyyy.
struct FiltriDocumenti {
    QString FlagCauMagInt{}, FlagNumeroDocInt{}, FlagDataDocInt{}, FlagControparteInt{};
    QString CauMagInt{}, NumeroDocInt{}, SerieDocInt{}, DataDocInt{}, ControparteInt{};
};
// "D" transport documents, "O" supplier orders, "I" customer commitments,
// any other invoices and credit notes.
Richiesta RicercaDocumenti(const FiltriDocumenti &f, const QString &tipo, double larghezzaSchermo);
// The caption of the document filter dialog for that kind.
QString TitoloFiltriDocumenti(const QString &tipo);

struct FiltriContratti {
    QString FiltroCodiceContratto{}, FiltroCodice{}, FiltroRagioneSociale{};
};
Richiesta RicercaContrattiPeriodici(const FiltriContratti &f);

} // namespace modRicerca
