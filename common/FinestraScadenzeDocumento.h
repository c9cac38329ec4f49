#pragma once
// The window of one document's maturities ("Scadenze per documento",
// frmScadenzeDocumento in maturities/) as the rest of the program sees it.
// Two windows open it, modally:
//   - the invoice prints, after writing an invoice's maturities (or when a
//     printed one is printed again): header filled and locked, the rows
//     loaded, for review (RivediScadenzeDocumento);
//   - the maturities ledger, empty: the user types the document, writes its
//     maturities, and on OK the ledger receives them through its
//     PadreEffetto (ScadenzeNuovoDocumento).
// A caller that needs more than these two opens the window by name and
// drives it through the members below.
//
//   TestataScadenze t;
//   t.TipoDocumento = docVe; t.CodiceCliente = codice; ...
//   FunzioniComuni::RivediScadenzeDocumento(t);   // back when the user closes it
#include "PadreEffetto.h"
#include "currency.h"
#include "variant.h"
#include <QDate>
#include <QString>
#include <optional>

namespace forms { class Form; }

namespace FunzioniComuni {

class FinestraScadenzeDocumento {
public:
    virtual ~FinestraScadenzeDocumento() = default;
    virtual forms::Form &Finestra() = 0;

    // 1 when the ledger opened the window: on OK every maturity shown goes
    // to Form_PadreEffetto (InserisciRigo, then AggiornaTotali "+").
    int TipoForm = 0;
    PadreEffetto *Form_PadreEffetto = nullptr;

    // The header as the caller has it; each code is checked as when its
    // field is left. The amounts are shown with the currency's decimals,
    // negated for a "NOTA CREDITO"; an argument left out leaves its field;
    // the different start date is shown only when it is a date.
    virtual void ImpostaValoriCampiTestata(const QString &tipoDocumento, const QString &tipoCliFor,
                                           const QString &codiceCliente, const QDate &dataDocumento,
                                           const vb::Variant &numeroDocumento, const QString &serie,
                                           vb::Currency totaleDocumento, const std::optional<QString> &codValuta = {},
                                           std::optional<double> cambio = {},
                                           const std::optional<QString> &codiceBanca = {},
                                           const std::optional<QString> &codiceAgenzia = {},
                                           const std::optional<QString> &codicePagamento = {},
                                           std::optional<vb::Currency> importoIva = {},
                                           std::optional<vb::Currency> importoSpese = {},
                                           std::optional<vb::Currency> acconto = {},
                                           std::optional<vb::Currency> omaggi = {},
                                           const vb::Variant &dataDiversa = {}) = 0;
    // True locks the header (only the maturities can be worked on), hides
    // the clear button and gives OK the focus; false unlocks it.
    virtual void ImpostaStatoCampoTestata(bool controlliNonAttivi) = 0;
    // The document's maturities into the grid and the totals; with
    // `aggiornaTotaleDoc` the first one's document amount into the header.
    virtual void CaricaScadenze(const QString &tipoCliFor, const QString &codiceCliente, const QDate &dataDocumento,
                                const vb::Variant &numeroDocumento, const QString &serie,
                                bool aggiornaTotaleDoc = false) = 0;
};

// The maturities window a window is, or nullptr.
FinestraScadenzeDocumento *ScadenzeDocumentoDi(forms::Form *finestra);

// The header an invoice print hands over: the document as its window shows
// it, the totals of VAT and expenses, and the text of its different start
// date (a date or nothing).
struct TestataScadenze {
    QString TipoDocumento;                    // "FATTURA", "NOTA CREDITO", ...
    QString TipoCliFor = QStringLiteral("CL");
    QString CodiceCliente;
    QDate DataDocumento;
    vb::Variant NumeroDocumento;
    QString Serie;
    vb::Currency TotaleDocumento;
    QString CodValuta;
    double Cambio = 1;
    QString CodiceBanca, CodiceAgenzia;
    QString CodicePagamento;
    vb::Currency Iva, Spese, Acconto, Omaggi;
    vb::Variant DataDiversa;
};

// The invoice prints' review: the window opened with the header locked and
// the document's maturities loaded, shown modally; back when it closes.
// False when the program has no such window.
bool RivediScadenzeDocumento(const TestataScadenze &testata);

// The ledger's generation: the window opened empty in key entry, shown
// modally; on OK `padre` receives the maturities shown. False when the
// program has no such window.
bool ScadenzeNuovoDocumento(PadreEffetto &padre);

} // namespace FunzioniComuni
