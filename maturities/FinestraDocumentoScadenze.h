#pragma once
// What the two windows that write a document's maturities from its data
// share ("Scadenze per documento" and "Generazione Scadenze"): the kind of
// counterparty and its code, the document's date, number and series, its
// payment term, currency and rate, its five amounts, the checks made when
// these fields are left, the mandatory checks, and the call of the maturity
// generator. Each window names its controls, hints and messages (Aspetto)
// and fills the counterparty's own fields.
#include "currency.h"
#include "forms.h"
#include <QDate>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class ValutaBox;
namespace FunzioniComuni { class RecordLetto; }

class FinestraDocumentoScadenze : public forms::Form {
public:
    QComboBox *cmbTipo;
    QLineEdit *txtCodiceCliFor;     // "txtCodCliente" or "txtCodiceCliente"
    QLineEdit *txtRagioneCliFor;    // "txtRagCliente" or "txtRagioneSociale"
    QLineEdit *txtDataDocumento;
    QLineEdit *txtNumeroDocumento;
    QLineEdit *txtSerie;
    QLabel *lblPagamento;
    QLineEdit *txtCodicePagamento;
    QLineEdit *txtDesPagamento;
    QLabel *lblValuta;
    QLineEdit *txtCodValuta;
    QLineEdit *txtDesValuta;
    QLineEdit *txtCambio;
    ValutaBox *txtImportoDocumento;
    ValutaBox *txtImportoIva;
    ValutaBox *txtImportoSpese;
    ValutaBox *txtAcconto;
    ValutaBox *txtOmaggi;

    // The checks in order (code, date, number, payment, amount, VAT and
    // expenses against the amount): beep, the window's message, the focus on
    // the field; false at the first that fails.
    virtual bool Verifica_campi_obbligatori();

    // The checks made when the fields are left.
    void txtCodiceCliFor_Convalida();
    void txtCodicePagamento_Convalida();
    void txtCodValuta_Convalida();
    void txtImportoDocumento_LostFocus();

    // What each window names its own way.
    struct Aspetto {
        QString nome;
        QString caption;
        QString codiceCliFor;               // the counterparty fields' names
        QString ragioneCliFor;
        bool dataProposta = false;          // an empty document date proposes today
        QString suggerimentoTipo;
        QString suggerimentoRagione;
        QString suggerimentoData;
        QString suggerimentoImporto;
        QString suggerimentoOmaggi;
        QString suggerimentoDesPagamento;
        QString erroreCliFor;               // a failed read of the counterparty: text, code prefix, icon
        QString codiceErroreCliFor;
        int stileErroreCliFor = 0;
        const char *obbligatori[5] = {};    // code, date, number, payment, amount
        // The VAT and expenses compared with the amount by size (a negative
        // amount against their negative sum); otherwise the amount may not be
        // below them.
        bool ivaSpeseConSegno = true;
    };

protected:
    explicit FinestraDocumentoScadenze(const Aspetto &aspetto);
    // From the window's Form_Load: the code fields' conventions.
    void ImpostaCampiCodice();

    // A counterparty found: its fields into the window; one that is gone or
    // emptied: the window's fields emptied.
    virtual void RiempiControparte(const FunzioniComuni::RecordLetto &controparte) = 0;
    virtual void SvuotaControparte() = 0;

    bool Fornitore() const;
    QString TipoCliFor() const;         // "CL" or "FO"
    // The maturities of the document shown, through the generator: written;
    // failed, the generator told why; or refused for a code it would write
    // that is no longer on file (another station deleted it since the field
    // was left), told as the window tells an unknown code, the focus back on
    // the field that gave it, nothing written.
    enum class Generazione { Scritta, Fallita, CodiceRifiutato };
    Generazione GeneraScadenzeDocumento(vb::Currency importo, const QString &descrizione, const QString &contoCorrente,
                                        const std::optional<QDate> &dataInizio);
    // Amount boxes and the rate: the decimals of the currency shown.
    void DecimaliImporti(int decimali);

    Aspetto aspetto_;
};
