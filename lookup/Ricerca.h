/*
 * Offers the archive lookups as overrides of clsRicerca, so callers can work through the base
 * type. The F4 methods take a typed text or code, a database name and an archive type, and hand
 * back a string. The private helpers take a ready modRicerca::Richiesta and the public Mostra an
 * Istruzione, which keeps building a statement apart from displaying it. Two fields carry state
 * from one call to the next: the password, and the mark that tells how the last list ended.
 */
#pragma once
// The lookup server's class: one lookup method per archive, each building
// the statement of its archive (after its filter dialog, for the large ones)
// and showing it in the list window.
#include "Ricerche.h"
#include "common/clsRicerca.h"

class Ricerca : public clsRicerca {
public:
    double GetCambio(const QString &StringaIn, vb::Variant *DaValuta, vb::Variant *AValuta) override;
    QString F4CliFor(const QString &StringaIn, const QString &NomeDBase, const QString &TipoArchivio, vb::Variant *ConFiltri) override;
    QString F4Pagamenti(const QString &Codice_Pagamento, const QString &NomeDBase, const QString &TipoArch) override;
    QString F4CauMag(const QString &Codice_Causale, const QString &NomeDBase, const QString &TipoArch) override;
    QString F4CodIva(const QString &Codice_Iva, const QString &NomeDBase, const QString &TipoArch) override;
    QString F4Destinazioni(const QString &Codice_Anagrafico, const QString &NomeDBase, const QString &TipoArchivio) override;
    QString F4Listini(const QString &Numero_Listino, const QString &NomeDBase, const QString &TipoArch) override;
    QString F4Spedizioni(const QString &Codice, const QString &NomeDBase, const QString &TipoArchivio) override;
    QString F4Valute(const QString &Codice_Valuta, const QString &NomeDBase, const QString &TipoArch) override;
    QString F4Banche(const QString &Codice_Banca, const QString &NomeDBase, const QString &TipoArchivio) override;
    QString F4Gruppi(const QString &Codice_Gruppo, const QString &NomeDBase, const QString &TipoArch) override;
    QString F4Articoli(const QString &Codice_Articolo, const QString &NomeDBase, const QString &TipoArch) override;
    QString F4Diba(const QString &StringaIn, const QString &NomeDBase, const QString &TipoArch) override;
    QString F4DocVe(const QString &StringaIn, const QString &NomeDBase, const QString &TipoArchivio) override;
    QString F4Zone(const QString &Codice_Zona, const QString &NomeDBase, const QString &TipoArch) override;
    QString F4Centri(const QString &Codice, const QString &NomeDBase, const QString &TipoArchivio) override;
    QString F4Lavorazioni(const QString &Codice_Scheda, const QString &NomeDBase, const QString &TipoArch) override;
    QString F4Nazioni(const QString &Codice_Nazione, const QString &NomeDBase, const QString &TipoArch) override;
    QString F4Linee(const QString &Codice_linea, const QString &NomeDBase, const QString &TipoArch) override;
    QString F4Contratti(const QString &StringaIn, const QString &NomeDBase, const QString &TipoArch) override;
    QString F4GruppiCliFor(const QString &Codice_Gruppo, const QString &NomeDBase, const QString &TipoArch) override;
    QString F4ContrattiPeriodici(const QString &StringaIn, const QString &NomeDBase, const QString &TipoArch) override;
    QString F4Contropartite(const QString &Codice_Sottoconto, const QString &NomeDBase, const QString &TipoArch) override;
    QString F4Sedi(const QString &Codice_Anagrafico, const QString &NomeDBase, const QString &TipoArchivio) override;
    QString F4SediDestinazioni(const QString &Codice_Anagrafico, const QString &NomeDBase, const QString &TipoArchivio) override;
    // Takes the array by non-const reference: the caller needs a named QVector and cannot count on
    // finding it unchanged afterwards.
    vb::Variant MakeSqlCondizione(QVector<vb::Variant> &arr_Condizioni) override;
    // The first three arguments bind to non-const references, so literals and temporaries do not
    // compile here. Code that holds a QString and an Istruzione can call Mostra instead.
    vb::Variant Show_Form_Lookup(vb::Variant &NomeDatabase, vb::Variant &TitoloLookup, vb::Variant &SqlStm,
                                 vb::Variant *ColonnaCodice, vb::Variant *LarghezzaForm, vb::Variant *PulsanteFiltri) override;
    // Stores the password without trying it, so a wrong one goes unnoticed here. Set it before the
    // lookup that needs it; a second call replaces the first.
    void setPasswordDB(const QString &PasswordDB) override { password_ = PasswordDB; }
    // Describes the last call alone: read it before the next lookup on the same object. On a new
    // object it is false, although no list has been shown yet.
    bool ListaChiusa() const override { return chiusa_; }

    // The window call of every lookup: the list of a statement whose values
    // are bound at its `?`; what Show_Form_Lookup returns.
    vb::Variant Mostra(const QString &database, const QString &titolo, const modRicerca::Istruzione &istruzione,
                       const vb::Variant *colonnaCodice = nullptr, std::optional<double> larghezzaForm = {},
                       bool pulsanteFiltri = false);

private:
    // Differs from the public Mostra by the case of its first letter and by its argument: the
    // Richiesta brings title, statement, code column, width and filter button together.
    vb::Variant mostra(const QString &database, const modRicerca::Richiesta &r);
    // Takes the same input as mostra but returns a QString, the type the F4 methods return.
    QString cerca(const QString &database, const modRicerca::Richiesta &r);

    QString password_;
    bool chiusa_ = false;   // the last call's list closed without a choice, or none shown
};
