#pragma once
// What the invoice layouts print, and the window they print from.
//
// DocumentoInStampa is the document as the sales-document window shows it
// when the print starts drawing (after the save, which can renumber it, and
// after the schedule text is rebuilt): the texts of its controls as they are
// (not trimmed), its rows cut into their columns, and the window's state.
// The layouts read nothing else of the window.
//
// FinestraStampa is the window as the print frame drives it: the
// mandatory-field check, the save, the maturities of the first print, the
// printed flag, the reset and the focus back to the series. The window
// implements it; the tests give a fake one.
#include "DocumentoVendita.h"
#include "currency.h"
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace docprint {

// A row line in its columns, as the row line holds them (blanks included).
struct RigaStampa {
    QString Codice, Descrizione, UnitaMisura, Quantita, Prezzo, CodiceIva, Importo, Sconto1, Sconto2, Colli,
        Descrizione2, Lotto, Contropartita, DataEvasione;
};

// The exemption flags of a VAT code, "1" where set ("Codici Iva" holds
// them as numbers).
struct FlagEsenzione {
    QString FlagFattureEsenti = QStringLiteral("0");
    QString FlagArticolo8 = QStringLiteral("0");
    QString FlagAltreEsenzioni = QStringLiteral("0");
    bool operator==(const FlagEsenzione &) const = default;
};
// A customer's declaration of intent as "Anagrafica Clienti" holds it.
struct DichiarazioneIntento {
    QString cliente;   // the customer's code, trimmed
    QString numero;    // "Numero Esenzione" as printed; empty for Null
    QDate data;        // "Data Esenzione"; null for Null
    bool operator==(const DichiarazioneIntento &) const = default;
};
// The flags an issued document was printed by, whatever "Codici Iva" says
// since: those of the codes of its VAT summary, by the code of its line as
// the summary holds it (8 for "008", 808 for a gift code "808"), which give
// its exempt lines and the line its stamps stood on; and "Flag Articolo 8"
// of its customer's VAT code, which gives its declaration of intent, and
// that declaration as the registry held it then, whatever it holds since.
using EsenzioniIva = QHash<long, FlagEsenzione>;
struct EsenzioniEmesse {
    EsenzioniIva codici;
    QString codiceIvaCliente;        // the customer's VAT code it was issued with, trimmed
    bool articolo8Cliente = false;   // its "Flag Articolo 8" was 1 (or -1)
    // The declaration it cited, where recorded (a document stored before
    // it was recorded cites the registry's of the moment).
    std::optional<DichiarazioneIntento> dichiarazione;
    bool operator==(const EsenzioniEmesse &) const = default;
};

struct DocumentoInStampa {
    QString DocVe;
    QString Caption;
    DocumentiVendita::StatoDocumento Stato;
    // The texts of the controls by name ("txtCodiceCliente", "txtBolli", ...).
    QHash<QString, QString> Testi;
    QVector<RigaStampa> Righe;
    vb::Currency TotaleImpostaIva;       // GetTotaleImpostaIva
    vb::Currency TotaleSpese;            // GetTotaleSpese
    // The decimals of the document's amounts when they are not its
    // currency's: a document that keeps the figures it was stored with (an
    // issued invoice) after the company or the currency lowered its decimals.
    std::optional<int> DecimaliImporti;
    // The exemption flags it was issued with, where it keeps the figures it
    // was stored with and recorded them; its summary's codes not among them,
    // a customer's VAT code other than the one recorded, or none, print by
    // the flags "Codici Iva" holds now.
    std::optional<EsenzioniEmesse> Esenzioni;

    // The text of a control; empty when the document has no such control.
    QString T(const QString &controllo) const { return Testi.value(controllo); }
    QString Trim(const QString &controllo) const { return Testi.value(controllo).trimmed(); }
    // An amount or number typed in a control: empty or not a number reads 0.
    double N(const QString &controllo) const;
};

// The controls a snapshot takes, in no particular order: the window copies
// the text of each one it has.
const QStringList &ControlliStampati();

// The print state the window keeps from one print to the next.
struct StatoStampa {
    QString TipoFoglio = QStringLiteral("B");   // "B" plain paper, "P" pre-printed forms
    short StampaIntestazione = 0;               // 0 none, 1 company data, 2 company logo
    bool StampaPrezziDDT = false;
};

class FinestraStampa {
public:
    virtual ~FinestraStampa() = default;

    virtual QString DocVe() const = 0;
    virtual QString Caption() const = 0;
    // NoPrompt, Stampato, TipoControparte, the counters of the batch...
    virtual DocumentiVendita::StatoDocumento &Stato() = 0;
    virtual StatoStampa &Stampa() = 0;

    virtual bool Verifica_campi_obbligatori() = 0;
    virtual bool Salva_Record() = 0;
    // The schedule text txtScadenze rebuilt from the payment (nothing written).
    virtual void Calcola_Scadenze() = 0;
    // The first print's maturities and, with commission management, the
    // commissions, written for the document as saved (with its printed flag,
    // in one transaction); false when they could not be written.
    virtual bool Genera_Scadenziario() = 0;
    // "Stampata" = "1" on the document's header record.
    virtual void Aggiorna_Stampata() = 0;
    virtual void Azzera_Campi() = 0;
    // After a print: the series (and, unless `soloSerie`, the number) enabled,
    // the focus in the series with its text selected.
    virtual void FuocoSerie(bool soloSerie) = 0;
    // The document as shown now.
    virtual DocumentoInStampa Istantanea() = 0;
};

} // namespace docprint
