// The sales-document window: totals, VAT table, stamp duty and currency. The
// computation itself is documents' CalcoloDocumento; the window gathers its
// closing fields and writes the results.
#include "BoxNumerico.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "RigaDocumento.h"
#include "Contesto.h"
#include "StampaFatture.h"
#include "Testi.h"
#include "frmDocumentiVendita.h"
#include <algorithm>
#include "prompter.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace MFC = ModFormattazioneCampi;
namespace T = TestiDocumenti;
using namespace Qt::Literals::StringLiterals;

documents::DatiChiusura frmDocumentiVendita::datiChiusura() const
{
    documents::DatiChiusura d;
    d.speseTrasporto = importoDigitato(txtSpeseDiTrasporto);
    d.speseIncasso = importoDigitato(txtSpeseDiIncasso);
    d.speseAccessorie = importoDigitato(txtSpeseAccessorie);
    d.speseVarie = importoDigitato(txtSpeseVarie);
    d.acconto = importoDigitato(txtAcconto);
    d.sconto1 = MFC::ConvertiNumero(txtScontoCliente->text());
    d.sconto2 = MFC::ConvertiNumero(txtScontoCliente2->text());
    d.scontoPagamento = MFC::ConvertiNumero(txtScontoPagamento->text());
    d.scorporo = chkScorporoIva->isChecked();
    d.addebitoBolli = chkAddebitoBolli->isChecked();
    d.codiceValuta = txtCodValuta->text().trimmed();
    d.cambio = cambioDigitato();
    d.codicePagamento = txtCodicePagamento->text();
    d.titolo = Caption();
    return d;
}

bool frmDocumentiVendita::Calcola_Tabella_Iva()
{
    if (figureMemorizzate())
        return true;
    documents::CodiciIvaRighe iva;
    return calcolaTabellaIva(RigheDocumento(), iva);
}

bool frmDocumentiVendita::calcolaTabellaIva(const QStringList &righe, documents::CodiciIvaRighe &iva)
{
    return documents::CalcolaTabellaIva(righe, chkScorporoIva->isChecked(), TabellaIvaDocumento, iva, Caption());
}

void frmDocumentiVendita::Calcola_Totali_Doc()
{
    if (totaliRimandati_ || figureMemorizzate())
        return;
    documents::CodiciIvaRighe iva;
    calcolaTotali(RigheDocumento(), iva);
}

void frmDocumentiVendita::calcolaTotali(const QStringList &righe, documents::CodiciIvaRighe &iva)
{
    FunzioniComuni::CursoreClessidraTemporaneo clessidra;
    const documents::DatiChiusura dati = datiChiusura();
    const QString valuta = dati.codiceValuta;
    try {
        const documents::Totali t = documents::CalcolaTotali(righe, TabellaIvaDocumento, dati, *this, iva);
        TotaleMerce = t.totaleMerce;
        TotaleImponibile = t.totaleImponibile;
        scrivi(txtOmaggi, FunzioniComuni::FormattaImportoValuta(t.omaggi.toDouble(), valuta));
        if (!t.completo) {
            // The charges found no line: no total belongs to these rows.
            TotaleDocumento = TotaleDaPagare = vb::Currency();
            for (BoxNumerico *box : {txtBolli, txtTotaleDocumento, txtTotaleDaPagare})
                scrivi(box, QString());
            return;
        }
        TotaleDocumento = t.totaleDocumento;
        TotaleDaPagare = t.totaleDaPagare;
        scrivi(txtBolli, FunzioniComuni::FormattaImportoValuta(t.bolli.toDouble(), valuta));
        scrivi(txtTotaleDocumento, FunzioniComuni::FormattaImportoValuta(t.totaleDocumento.toDouble(), valuta));
        scrivi(txtTotaleDaPagare, FunzioniComuni::FormattaImportoValuta(t.totaleDaPagare.toDouble(), valuta));
    } catch (const vb::Errore &e) {
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        forms::MsgBox(e.Number() == vb::errOverflow ? T::ErroreOverflowTotali : T::ErroreNonGestitoPunto,
                      forms::vbCritical, Caption() + T::TitoloCalcoloTotali);
    }
}

// A stored document as loaded: its VAT table as it was issued (by the rule
// and at the decimals that gave its stored figures), its totals, stamps and
// schedule as stored, the closing amounts at those decimals.
void frmDocumentiVendita::tieniFigureEmesse(const documents::DocumentoEmesso &emesso, const QStringList &righe,
                                           documents::CodiciIvaRighe &iva)
{
    documents::DocumentoEmesso d = emesso;
    d.dati.titolo = Caption();
    const documents::FigureEmesse f = documents::CalcolaFigureEmesse(
        d, documents::RigheDelCalcolo(righe, chkScorporoIva->isChecked()), TabellaIvaDocumento, *this, iva);
    figureEmesse_ = true;
    improntaEmessa_ = improntaFigure();
    decimaliEmesse_ = f.decimali;
    esenzioniEmesse_ = f.esenzioni;
    TotaleMerce = f.totali.totaleMerce;
    TotaleImponibile = f.totali.totaleImponibile;
    TotaleDocumento = vb::Currency(importoChiusura(txtTotaleDocumento));
    TotaleDaPagare = vb::Currency(importoChiusura(txtTotaleDaPagare));
    mostraImportiChiusura(f.decimali, true);
}

void frmDocumentiVendita::mostraImportiChiusura(int decimali, bool calcolati)
{
    for (const auto &[campo, box] : importiTestata()) {
        if (box->Decimali() != decimali)
            box->setDecimali(short(decimali));
        if (calcolati || !importoCalcolato(box))
            scrivi(box, FunzioniComuni::FormattaValuta(importoChiusura(box), decimali));
    }
}

// The closing amounts as the load read them: a figure left as shown is the
// figure as stored, whatever decimals show it.
void frmDocumentiVendita::tieniImportiCaricati(const dao::Recordset &testata)
{
    importiCaricati_.Svuota();
    for (const auto &[campo, box] : importiTestata()) {
        const vb::Variant v = testata(campo).Value();
        importiCaricati_.Tieni(box, v.isNull() ? 0.0 : v.toDouble());
    }
    const double cambio = MFC::ConvertiNumero(testata(u"Cambio"_s).Value());
    importiCaricati_.Tieni(txtCambio, cambio == 0 ? 1 : cambio);
    const vb::Variant imposta = testata(u"Totale Imposta iva"_s).Value();
    impostaCaricata_ = imposta.isNull() ? std::nullopt : std::optional(imposta.toDouble());
}

double frmDocumentiVendita::importoDigitato(const BoxNumerico *box) const { return importiCaricati_.Numero(box); }

double frmDocumentiVendita::cambioDigitato() const { return importoDigitato(txtCambio); }

bool frmDocumentiVendita::importoCalcolato(const BoxNumerico *box) const
{
    return box == txtBolli || box == txtTotaleDocumento || box == txtOmaggi || box == txtTotaleDaPagare;
}

double frmDocumentiVendita::importoChiusura(const BoxNumerico *box) const
{
    if (!importoCalcolato(box))
        return importoDigitato(box);
    const std::optional<double> caricato = importiCaricati_.Memorizzata(box);
    return caricato && figureTenute() ? *caricato : MFC::ConvertiNumero(box->Text());
}

// What the VAT table, the totals and the schedule come from: the rows, the
// closing fields, the payment and the different start of the maturities.
QString frmDocumentiVendita::improntaFigure() const
{
    const documents::DatiChiusura d = datiChiusura();
    QStringList parti = RigheDocumento();
    for (double v : {d.speseTrasporto, d.speseIncasso, d.speseAccessorie, d.speseVarie, d.acconto, d.sconto1, d.sconto2,
                     d.scontoPagamento, d.cambio})
        parti << QString::number(v, 'g', 17);
    parti << QString::number(d.scorporo) << QString::number(d.addebitoBolli) << d.codiceValuta
          << d.codicePagamento.trimmed() << MFC::TestoCampo(*txtInizioScadenza);
    return parti.join(u'\n');
}

bool frmDocumentiVendita::figureMemorizzate()
{
    const bool tenute = figureTenute();
    if (figureEmesse_ && !tenute && decimaliEmesse_) {
        // Computed anew from now on: the amounts typed at the decimals of
        // the moment, as the computation writes its own.
        figureEmesse_ = false;
        const QString valuta = txtCodValuta->text().trimmed();
        decimaliValuta(valuta.isEmpty() ? std::nullopt : std::optional(FunzioniComuni::DecimaliValuta(valuta)));
        mostraImportiChiusura(FunzioniComuni::DecimaliValuta(valuta), false);
    }
    figureEmesse_ = tenute;
    return figureEmesse_;
}

bool frmDocumentiVendita::figureTenute() const { return figureEmesse_ && improntaFigure() == improntaEmessa_; }

int frmDocumentiVendita::decimaliImporti() const
{
    return decimaliEmesse_ && figureTenute() ? *decimaliEmesse_ : FunzioniComuni::DecimaliValuta(txtCodValuta->text());
}

vb::Currency frmDocumentiVendita::CalcolaOmaggi()
{
    return documents::CalcolaOmaggi(TabellaIvaDocumento, datiChiusura());
}

vb::Currency frmDocumentiVendita::Calcola_Bolli()
{
    documents::CodiciIvaRighe iva;
    return documents::CalcolaBolli(RigheDocumento(), TabellaIvaDocumento, datiChiusura(), *this, TotaleDocumento,
                                   vb::Currency(MFC::ConvertiNumero(txtOmaggi->Text())), iva);
}

vb::Currency frmDocumentiVendita::BolliPerEsenzioni()
{
    documents::CodiciIvaRighe iva;
    return documents::BolliPerEsenzioni(RigheDocumento(), datiChiusura(), *this, iva);
}

// The VAT as the document prints it: each line's to the decimals of its
// figures, summed; a kept document's as it stored it. The save stores it,
// the maturities of the first print take it, the print's maturities window
// shows it.
vb::Currency frmDocumentiVendita::GetTotaleImpostaIva() const
{
    if (impostaCaricata_ && figureTenute())
        return vb::Currency(*impostaCaricata_);
    return documents::TotaleImpostaIva(TabellaIvaDocumento, decimaliImporti());
}

vb::Currency frmDocumentiVendita::GetTotaleSpese() const
{
    return vb::Currency(importoChiusura(txtSpeseDiTrasporto)) + vb::Currency(importoChiusura(txtBolli))
           + vb::Currency(importoChiusura(txtSpeseDiIncasso));
}

// ---------------------------------------------------------------- currency

// The amount and price fields take the decimals of the document currency, or
// the company's (amounts and prices apart) without one.
void frmDocumentiVendita::decimaliValuta(std::optional<int> decimali)
{
    if (boxImporti_.isEmpty()) {
        boxImporti_ = MFC::BoxNumerici(*this, MFC::TipoControllo::ValutaBox);
        boxPrezzi_ = MFC::BoxNumerici(*this, MFC::TipoControllo::PrezzoBox);
    }
    const auto &azienda = FunzioniComuni::Contesto();
    MFC::ImpostaDecimali(boxImporti_, decimali.value_or(azienda.DecimaliImporti));
    MFC::ImpostaDecimali(boxPrezzi_, decimali.value_or(azienda.DecimaliPrezzi));
}

void frmDocumentiVendita::txtCodValuta_LostFocus() { lascia(txtCodValuta); }

void frmDocumentiVendita::GestioneValuta(const QString &codiceValuta)
{
    const QString codice = codiceValuta.trimmed();
    if (!codice.isEmpty()) {
        FunzioniComuni::DisabilitaPerTipo(*txtCodValuta);
        FunzioniComuni::DisabilitaPerTipo(*lblValuta);
        txtCodValuta->setText(codice);
        txtDesValuta->setText(FunzioniComuni::DescrizioneValuta(codice));
        decimaliValuta(FunzioniComuni::DecimaliValuta(codice));
        txtCambio->setText(FunzioniComuni::FormattaCambio(FunzioniComuni::CambioValuta(codice)));
        FunzioniComuni::AbilitaPerTipo(*txtCambio);
        rimanda(txtCambio);
    } else {
        FunzioniComuni::AbilitaPerTipo(*txtCodValuta);
        FunzioniComuni::AbilitaPerTipo(*lblValuta);
        svuota({txtCodValuta, txtDesValuta});
        decimaliValuta(std::nullopt);
        scrivi(txtCambio, FunzioniComuni::FormattaCambio(1));
        FunzioniComuni::DisabilitaPerTipo(*txtCambio);
    }
    convertiSpeseProposte();
}

void frmDocumentiVendita::collegaCampiChiusura()
{
    // The currency: a code of "Valute"; the unchanged code keeps the rate
    // typed. A new one (or none) takes the payment's expenses, as proposed,
    // at its rate.
    campoCodice(txtCodValuta, lblValuta, MFC::Metodo(&clsRicerca::F4Valute), u"mnuValute"_s, T::HintCodValuta, true, [this] {
        zeri(txtCodValuta, 2);
        const QString codice = txtCodValuta->text();
        // The currency being left (not a customer's record bringing it): the
        // rate, enabled by a new code, takes the focus.
        const bool lasciata = forms::LasciatoOra(*txtCodValuta);
        try {
            if (codice.isEmpty()) {
                MFC::LostFocus_Invariato(*txtCodValuta);
                svuota({txtDesValuta});
                FunzioniComuni::DisabilitaPerTipo(*txtCambio);
                scrivi(txtCambio, FunzioniComuni::FormattaCambio(1));
                decimaliValuta(std::nullopt);
                convertiSpeseProposte();
                return;
            }
            FunzioniComuni::RecordLetto r(u"Valute"_s, {codice});
            if (!r.trovato()) {
                MFC::LostFocus_Invariato(*txtCodValuta);
                avviso(T::ValutaNonInArchivio, T::TitoloCodiceValuta);
                FunzioniComuni::AbilitaPerTipo(*txtCodValuta);
                rimanda(txtCodValuta);
                decimaliValuta(std::nullopt);
                return;
            }
            if (MFC::LostFocus_Invariato(*txtCodValuta))
                return;
            scrivi(txtDesValuta, r.testo(u"Descrizione Valuta"_s));
            scrivi(txtCambio, FunzioniComuni::FormattaCambio(r.valore(u"Cambio"_s, 1)));
            FunzioniComuni::AbilitaPerTipo(*txtCambio);
            if (txtCambio->isEnabled() && lasciata)
                rimanda(txtCambio);
            decimaliValuta(r.valore(u"Numero decimali valuta"_s, 0).toInt());
            // The focus need not pass through the rate: the expenses the
            // payment proposed take it now, whatever field comes next.
            convertiSpeseProposte();
        } catch (const vb::Errore &e) {
            avviso(T::ErroreNonGestito + QString::number(e.Number()));
            FunzioniComuni::MessaggioStato(QString());
        }
    });
    forms::eventi(txtCodValuta).Change = [this] { segnaModificato(); };

    // The rate: the payment's collection expenses at a new rate (typed, or
    // a new currency's); passing through it proposes nothing.
    forms::eventi(txtCambio).GotFocus = [] { FunzioniComuni::MessaggioStato(T::HintCambio); };
    forms::eventi(txtCambio).LostFocus = [this] {
        if (txtCodValuta->text().trimmed().isEmpty())
            MFC::ImpostaColoreSfondo(*txtCambio, MFC::ColoreDisabilitato());
        if (cambioDigitato() != cambioSpese_)
            txtCodicePagamento_LostFocus();
    };

    // Expenses, gifts, down payment and total: the totals again.
    const std::pair<BoxNumerico *, QString> importi[] = {
        {txtSpeseDiTrasporto, T::HintSpeseDiTrasporto}, {txtSpeseDiIncasso, T::HintSpeseDiIncasso},
        {txtSpeseAccessorie, T::HintSpeseAccessorie},   {txtSpeseVarie, T::HintSpeseVarie},
        {txtOmaggi, T::HintOmaggi},                     {txtAcconto, T::HintAcconto},
        {txtTotaleDocumento, QString()},
    };
    for (const auto &[box, suggerimento] : importi) {
        forms::Eventi &ev = forms::eventi(box);
        if (!suggerimento.isEmpty())
            ev.GotFocus = [s = suggerimento] { FunzioniComuni::MessaggioStato(s); };
        const bool pulisci = box == txtOmaggi || box == txtAcconto;
        ev.LostFocus = [this, pulisci] {
            Calcola_Totali_Doc();
            if (pulisci)
                FunzioniComuni::MessaggioStato(QString());
        };
    }

    const std::pair<QLineEdit *, QString> testi[] = {{txtRif, T::HintRif}, {txtAnnota, T::HintAnnota}};
    for (const auto &[e, suggerimento] : testi) {
        forms::Eventi &ev = forms::eventi(e);
        ev.GotFocus = [e, s = suggerimento] {
            FunzioniComuni::MessaggioStato(s);
            MFC::GotFocus_Campo(*e);
        };
        ev.LostFocus = [e] { MFC::LostFocus_Campo(*e); };
    }
    // An annotation changed that the document's layout prints only in part: told.
    forms::Eventi &annota = forms::eventi(txtAnnota);
    annota.GotFocus = [this, entrata = annota.GotFocus] {
        if (entrata)
            entrata();
        annotazioneEntrata_ = txtAnnota->text();
    };
    annota.LostFocus = [this, uscita = annota.LostFocus] {
        if (uscita)
            uscita();
        const QString testo = txtAnnota->text().trimmed();
        if (testo == annotazioneEntrata_.trimmed())
            return;
        if (const qsizetype stampati = docprint::AnnotazioneStampata(docVe_, testo); stampati < testo.size())
            avviso(T::AnnotazioniTagliate.arg(stampati));
    };

    // The header discounts: their check, then the totals.
    const std::pair<QLineEdit *, QString> sconti[] = {{txtScontoCliente, T::HintScontoCliente},
                                                      {txtScontoCliente2, T::HintScontoCliente2},
                                                      {txtScontoPagamento, T::HintScontoPagamento}};
    for (const auto &[e, suggerimento] : sconti) {
        forms::Eventi &ev = forms::eventi(e);
        ev.GotFocus = [e, s = suggerimento] {
            FunzioniComuni::MessaggioStato(s);
            MFC::GotFocus_Percentuale(*e);
        };
        ev.LostFocus = [this, e] {
            MFC::LostFocus_Percentuale(*e);
            Calcola_Totali_Doc();
        };
    }

    // The check boxes.
    forms::eventi(chkAddebitoBolli).GotFocus = [] { FunzioniComuni::MessaggioStato(T::HintAddebitoBolli); };
    forms::eventi(chkAddebitoBolli).Click = [this] {
        segnaModificato();
        Calcola_Totali_Doc();
    };
    forms::eventi(chkAddebitoSpese).GotFocus = [] { FunzioniComuni::MessaggioStato(T::HintAddebitoSpese); };
    forms::eventi(chkAddebitoSpese).Click = [this] {
        segnaModificato();
        txtCodicePagamento_LostFocus();
    };
    forms::eventi(chkScorporoIva).GotFocus = [] { FunzioniComuni::MessaggioStato(T::HintScorporoIva); };
    forms::eventi(chkScorporoIva).Click = [this] {
        segnaModificato();
        Calcola_Tabella_Iva();
        Calcola_Totali_Doc();
    };
}
