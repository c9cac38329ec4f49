// The sales-document window: the stored document. The header record field by
// field (written by the save, read back by the load), the mandatory fields,
// the save and the deletion as the window hands them to the archive's service
// (ArchivioDocumenti.h), the restore and the printed flag.
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "CalcoloDocumento.h"
#include "Contesto.h"
#include "ArchivioDocumenti.h"
#include "FunzioniComuniEvasione.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniMagazzino.h"
#include "FunzioniComuniPrezzi.h"
#include "FunzioniComuniServizi.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "ScadenzeProvvigioni.h"
#include "StampaFatture.h"
#include "Testi.h"
#include "common/Testi.h"
#include "daoerror.h"
#include "frmDocumentiVendita.h"
#include "modRete.h"
#include "prompter.h"
#include "errore.h"
#include "vb.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QVarLengthArray>
#include <bit>
#include <cmath>

namespace MFC = ModFormattazioneCampi;
namespace T = TestiDocumenti;
using namespace Qt::Literals::StringLiterals;
using documents::Colonna;
using documents::RigaDocumento;
using documents::ScritturaRiga;
using DocumentiVendita::TipoDi;
using DocumentiVendita::TipoDocumento;

namespace {

// The series as every key seeks it: one character, a blank for none.
QString serieChiave(QString serie) { return FunzioniComuni::AllineaSinistra(serie, 1); }

// A "dd/mm/yyyy" text as a date, Null when it is not one ("__/__/____" too).
vb::Variant dataDa(const QString &testoArchivio)
{
    const QDate d = documents::DataDaColonna(testoArchivio);
    return d.isValid() ? vb::Variant(d) : vb::Variant::null();
}

QString testoData(const vb::Variant &v)
{
    return v.isNull() || !v.toDate().isValid() ? QString() : v.toDate().toString(u"dd/MM/yyyy"_s);
}

double numero(const dao::Recordset &rs, const QString &campo)
{
    const vb::Variant v = rs(campo).Value();
    return v.isNull() ? 0 : v.toDouble();
}

QString testoArchivio(const dao::Recordset &rs, const QString &campo)
{
    const vb::Variant v = rs(campo).Value();
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// ---------------------------------------------------------------- the header record

// The fields of the header written and read as they are, or trimmed.
const QVector<frmDocumentiVendita::CampoTestata> &frmDocumentiVendita::campiTestata()
{
    using F = frmDocumentiVendita;
    using V = ValoreCampo;
    static const QVector<CampoTestata> campi{
        {u"Causale Magazzino"_s, &F::txtCodiceCausale, V::Testo},
        {u"Descrizione Causale"_s, &F::txtDescrizioneCausale, V::Testo},
        {u"Numero DDT"_s, &F::txtNumeroDDT, V::Numero},
        {u"Serie DDT"_s, &F::txtSerieDDT, V::Taglia},
        {u"Data DDT"_s, &F::txtDataDDT, V::Data},
        {u"Codice Cliente"_s, &F::txtCodiceCliente, V::Testo},
        {u"Ragione Sociale"_s, &F::txtRagioneSociale, V::Testo},
        {u"Indirizzo"_s, &F::txtIndirizzo, V::Testo},
        {u"CAP"_s, &F::txtCap, V::Testo},
        {u"Località"_s, &F::txtLocalità, V::Testo},
        {u"Provincia"_s, &F::txtProvincia, V::Testo},
        {u"Codice dest"_s, &F::txtCodDest, V::Testo},
        {u"Indirizzo dest"_s, &F::txtIndirizzoDest, V::Testo},
        {u"Cap dest"_s, &F::txtCapDest, V::Testo},
        {u"Località dest"_s, &F::txtLocalitàDest, V::Testo},
        {u"Provincia dest"_s, &F::txtProvinciaDest, V::Testo},
        {u"Numero doc controp"_s, &F::txtNumeroDocCon, V::Testo},
        {u"Data doc controp"_s, &F::txtDataDocCon, V::Data},
        {u"Codice recap"_s, &F::txtCodRec, V::Testo},
        {u"Indirizzo recap"_s, &F::txtIndirizzoRec, V::Testo},
        {u"Cap recap"_s, &F::txtCapRec, V::Testo},
        {u"Località recap"_s, &F::txtLocalitàRec, V::Testo},
        {u"Provincia recap"_s, &F::txtProvinciaRec, V::Testo},
        {u"Partita Iva"_s, &F::txtPI, V::Testo},
        {u"Codice Fiscale"_s, &F::txtCF, V::Testo},
        {u"Codice Iva Cliente"_s, &F::txtCodiceIvaCliente, V::Testo},
        {u"Codice Pagamento"_s, &F::txtCodicePagamento, V::Testo},
        {u"Descrizione Pagamento"_s, &F::txtDesPagamento, V::Testo},
        {u"Codice Banca"_s, &F::txtCodiceBanca, V::Testo},
        {u"Descrizione Banca"_s, &F::txtDescrizioneBanca, V::Testo},
        {u"Codice Agenzia"_s, &F::txtCodiceAgenzia, V::Testo},
        {u"Descrizione Agenzia"_s, &F::txtDescrizioneAgenzia, V::Testo},
        {u"Codice Zona"_s, &F::txtCodiceZona, V::Testo},
        {u"Codice SottoZona"_s, &F::txtCodiceSottozona, V::Testo},
        {u"Descrizione Zona"_s, &F::txtDescrizioneZona, V::Testo},
        {u"Descrizione Sottozona"_s, &F::txtDescrizioneSottozona, V::Testo},
        {u"Cod Agente"_s, &F::txtCodAgente, V::Testo},
        {u"Rag agente"_s, &F::txtRagAgente, V::Testo},
        {u"Cod SubAgente"_s, &F::txtCodSubagente, V::Testo},
        {u"Rag Subagente"_s, &F::txtRagSubagente, V::Testo},
        {u"Scaglione provvigioni"_s, &F::txtScaglioneProvv, V::Testo},
        {u"Scaglione provvigioni subagente"_s, &F::txtScaglioneSubagente, V::Testo},
        {u"Commesso"_s, &F::txtCodCommesso, V::Testo},
        {u"Rag Commesso"_s, &F::txtRagCommesso, V::Testo},
        {u"Numero Listino"_s, &F::txtNumeroListino, V::Testo},
        {u"Descrizione Listino"_s, &F::txtDescrizioneListino, V::Testo},
        {u"Descrizione Valuta"_s, &F::txtDesValuta, V::Testo},
        {u"Sconto Pagamento %"_s, &F::txtScontoPagamento, V::Numero},
        {u"Sconto (cliente)%"_s, &F::txtScontoCliente, V::Numero},
        {u"Sconto2 (cliente)%"_s, &F::txtScontoCliente2, V::Numero},
        {u"Scadenze"_s, &F::txtScadenze, V::Testo},
        {u"Annotazioni"_s, &F::txtAnnota, V::Taglia},
        {u"Riferimenti"_s, &F::txtRif, V::Taglia},
    };
    return campi;
}

// The transport block: written for five types, read for four.
const QVector<frmDocumentiVendita::CampoTestata> &frmDocumentiVendita::campiTrasporto()
{
    using F = frmDocumentiVendita;
    using V = ValoreCampo;
    static const QVector<CampoTestata> campi{
        {u"Cod Aspetto Beni"_s, &F::txtCodAspettoBeni, V::Testo},
        {u"Des Aspetto Beni"_s, &F::txtDesAspettoBeni, V::Testo},
        {u"Cod Causale Trasporto"_s, &F::txtCodCausale, V::Testo},
        {u"Des Causale Trasporto"_s, &F::txtDesCausale, V::Testo},
        {u"Cod Porto"_s, &F::txtCodPorto, V::Testo},
        {u"Des Porto"_s, &F::txtDesPorto, V::Testo},
        {u"Cod Mezzo"_s, &F::txtCodMezzo, V::Testo},
        {u"Des Mezzo"_s, &F::txtDesMezzo, V::Testo},
        {u"Mezzo di trasporto"_s, &F::txtFlagMezzo, V::Numero},
        {u"Cod Vettore"_s, &F::txtCodVettore, V::Testo},
        {u"Rag Vettore"_s, &F::txtRagVettore, V::Testo},
        {u"Numero Colli"_s, &F::txtNumColli, V::Numero},
        {u"Tot peso lordo"_s, &F::txtPesoLordo, V::Numero},
        {u"Tot peso netto"_s, &F::txtPesoNetto, V::Numero},
        {u"Tot volume"_s, &F::txtVolume, V::Numero},
        {u"Data partenza"_s, &F::txtDataRif, V::Data},
    };
    return campi;
}

// The closing amounts, shown with the decimals of the document's currency.
QVector<std::pair<QString, BoxNumerico *>> frmDocumentiVendita::importiTestata() const
{
    return {{u"Spese di trasporto"_s, txtSpeseDiTrasporto}, {u"Spese di incasso"_s, txtSpeseDiIncasso},
            {u"Spese accessorie"_s, txtSpeseAccessorie},   {u"Spese varie"_s, txtSpeseVarie},
            {u"Bolli"_s, txtBolli},                        {u"Totale Documento"_s, txtTotaleDocumento},
            {u"Omaggi"_s, txtOmaggi},                      {u"Acconto"_s, txtAcconto},
            {u"Totale da Pagare"_s, txtTotaleDaPagare}};
}

bool frmDocumentiVendita::trasportoScritto() const
{
    const TipoDocumento *tipo = TipoDi(docVe_);
    return (tipo && tipo->DatiTrasporto()) || docVe_ == u"FATTURA DIFFERITA"_s;
}

void frmDocumentiVendita::scriviCampi(CampiScritti &campi, const QVector<CampoTestata> &elenco)
{
    for (const CampoTestata &c : elenco) {
        QLineEdit *e = this->*c.controllo;
        switch (c.valore) {
        case ValoreCampo::Testo: campi.append({c.campo, e->text()}); break;
        case ValoreCampo::Taglia: campi.append({c.campo, e->text().trimmed()}); break;
        case ValoreCampo::Numero: campi.append({c.campo, MFC::ConvertiNumero(e->text())}); break;
        case ValoreCampo::Data: campi.append({c.campo, dataDa(MFC::TestoCampo(*e))}); break;
        }
    }
}

// A field that shows its text already is not written again (each text set
// is laid out anew): many header fields of one document are empty in the
// next one too.
void frmDocumentiVendita::leggiCampi(const dao::Recordset &rs, const QVector<CampoTestata> &campi)
{
    for (const CampoTestata &c : campi) {
        QLineEdit *e = this->*c.controllo;
        const dao::Field campo = rs(c.campo);
        if (c.valore == ValoreCampo::Data)
            scrivi(e, testoData(campo.Value()));
        else
            scrivi(e, FunzioniComuni::FormattaCampo(campo).toString());
    }
}

double frmDocumentiVendita::cambioDocumento()
{
    if (MFC::ConvertiNumero(txtCambio->Text()) == 0)
        txtCambio->setText(FunzioniComuni::FormattaCambio(1));
    return cambioDigitato();
}

frmDocumentiVendita::CampiScritti frmDocumentiVendita::campiTestataScritti()
{
    CampiScritti c;
    c.reserve(100);
    c.append({u"Data"_s, dataDa(MFC::TestoCampo(*txtDataDoc))});
    c.append({u"Tipo cli/for"_s, TipoControparte.left(1)});
    scriviCampi(c, campiTestata());
    c.append({u"Persona Fisica"_s, chkPersonaFisica->isChecked() ? 1 : 0});
    c.append({u"Data Diversa Inizio"_s, dataDa(MFC::TestoCampo(*txtInizioScadenza))});
    c.append({u"Codice valuta"_s, txtCodValuta->text()});
    c.append({u"Cambio"_s, cambioDocumento()});
    c.append({u"Addebito bolli"_s, chkAddebitoBolli->isChecked()});
    c.append({u"Addebito spese"_s, chkAddebitoSpese->isChecked()});
    c.append({u"Scorporo iva"_s, chkScorporoIva->isChecked()});
    for (const auto &[campo, box] : importiTestata())
        c.append({campo, importoChiusura(box)});
    // The figures of the VAT summary, computed by today's rule, and the
    // rule, decimals and company's VAT codes of the charges that gave them,
    // and the exemption flags its page prints by with the declaration of
    // intent it cites; a document that keeps the figures it was issued with
    // leaves them on file as they are.
    if (!figureMemorizzate()) {
        const int decimali = decimaliImporti();
        c.append({u"Totale Righe"_s, TotaleImponibile});
        c.append({u"Totale Imponibile"_s,
                  documents::ImponibileMemorizzato(TabellaIvaDocumento, documents::RegolaAttuale, decimali)});
        c.append({u"Totale Imposta iva"_s, GetTotaleImpostaIva()});
        c.append({u"TabellaIva"_s, FunzioniComuni::TestoTabellaIva(TabellaIvaDocumento)});
        c.append({documents::kCampoRegolaTotali, int(documents::RegolaAttuale)});
        c.append({documents::kCampoDecimaliTotali, decimali});
        c.append({documents::kCampoIvaStandardTotali, CodiceIvaStandard.trimmed()});
        c.append({documents::kCampoIvaArt15Totali, CodiceIvaArt15.trimmed()});
        c.append({documents::kCampoIvaSpeseIncassoTotali, CodiceIvaSpeseIncasso.trimmed()});
        const QString esenzioni = docprint::TestoEsenzioniIva(TabellaIvaDocumento, txtCodiceIvaCliente->text());
        c.append({documents::kCampoEsenzioniIvaTotali, esenzioni});
        const std::optional<QString> dichiarazione =
            docprint::DichiarazioneDaRegistrare(esenzioni, txtCodiceCliente->text());
        c.append({documents::kCampoDichiarazioneIntentoTotali,
                  dichiarazione ? vb::Variant(*dichiarazione) : vb::Variant::null()});
    }
    if (trasportoScritto()) {
        scriviCampi(c, campiTrasporto());
        const QString ora = MFC::TestoCampo(*txtOraRif);
        c.append({u"Ora partenza"_s, ora.trimmed().isEmpty() || ora == u"__.__"_s || ora == u"__:__"_s
                                         ? vb::Variant::null()
                                         : vb::Variant(ora)});
        // A state the list does not hold (a deferred scan marks 3) stays
        // until the user picks one.
        c.append({u"Emessa fattura"_s, cmbStatoDoc->currentIndex() >= 0 ? cmbStatoDoc->currentIndex() : statoDocCaricato_});
        c.append({u"Fattura riepilogativa"_s, chkFattRiep->isChecked() ? 1 : 0});
    }
    if (docVe_ == u"IMPEGNO"_s) {
        c.append({u"Oggetto offerta"_s, OFFOggetto});
        c.append({u"Attenzione offerta"_s, OFFAttenzione});
        c.append({u"Consegna offerta"_s, OFFConsegna});
    }
    return c;
}

void frmDocumentiVendita::leggiTestata(const dao::Recordset &rs, std::optional<bool> trasporto)
{
    const QString valuta = testoArchivio(rs, u"Codice valuta"_s);
    // Amounts and prices in the decimals of the stored currency.
    decimaliValuta(valuta.trimmed().isEmpty() ? std::nullopt : std::optional(FunzioniComuni::DecimaliValuta(valuta)));
    leggiCampi(rs, campiTestata());
    scrivi(txtNumeroDDT, numero(rs, u"Numero DDT"_s) == 0 ? QString() : txtNumeroDDT->text());
    const QString tipoCliFor = testoArchivio(rs, u"Tipo cli/for"_s).trimmed();
    TipoControparte = tipoCliFor.isEmpty() ? FunzioniComuni::ControparteCausale(txtCodiceCausale->text()) : tipoCliFor;
    // The counterparty's credit limit and open balance are shown, not saved.
    if (!lottoDaSalvare_ && !txtCodiceCliente->text().trimmed().isEmpty()) {
        txtFido->setText(FunzioniComuni::FormattaImportoValuta(
            FunzioniComuni::FidoCliFor(txtCodiceCliente->text(), TipoControparte), QString()));
        txtSaldo->setText(FunzioniComuni::FormattaImportoValuta(
            FunzioniComuni::SaldoScadenze(txtCodiceCliente->text(), TipoControparte), QString()));
    }
    chkPersonaFisica->setChecked(std::abs(numero(rs, u"Persona Fisica"_s)) != 0);
    const QString inizio = testoData(rs(u"Data Diversa Inizio"_s).Value());
    scrivi(txtInizioScadenza, inizio);
    for (QWidget *w : std::initializer_list<QWidget *>{txtInizioScadenza, lblInizioScadenza})
        inizio.isEmpty() ? FunzioniComuni::DisabilitaPerTipo(*w) : FunzioniComuni::AbilitaPerTipo(*w);
    abilitaSubagente(!txtCodAgente->text().trimmed().isEmpty());
    mostraCalcoloProvvAgente();
    scrivi(txtCodValuta, valuta);
    txtCambio->setEnabled(!valuta.trimmed().isEmpty());
    const double cambio = numero(rs, u"Cambio"_s);
    scrivi(txtCambio, FunzioniComuni::FormattaCambio(cambio == 0 ? 1 : cambio));
    chkAddebitoBolli->setChecked(numero(rs, u"Addebito bolli"_s) != 0);
    chkAddebitoSpese->setChecked(numero(rs, u"Addebito spese"_s) != 0);
    chkScorporoIva->setChecked(numero(rs, u"Scorporo iva"_s) != 0);
    for (const auto &[campo, box] : importiTestata())
        scrivi(box, FunzioniComuni::FormattaImportoValuta(numero(rs, campo), valuta));
    const QString tabella = testoArchivio(rs, u"TabellaIva"_s);
    if (!tabella.isEmpty())
        FunzioniComuni::LeggiTabellaIva(tabella, TabellaIvaDocumento);
    const TipoDocumento *tipo = TipoDi(docVe_);
    if (trasporto.value_or(tipo && tipo->DatiTrasporto())) {
        leggiCampi(rs, campiTrasporto());
        const vb::Variant ora = rs(u"Ora partenza"_s).Value();
        txtOraRif->setText(ora.isNull() ? QString() : ora.toString().left(5).replace(u'.', u':'));
        const vb::Variant stato = rs(u"Emessa fattura"_s).Value();
        statoDocCaricato_ = stato.isNull() ? 0 : int(stato.toLongLong());
        cmbStatoDoc->setCurrentIndex(statoDocCaricato_ >= 0 && statoDocCaricato_ <= 2 ? statoDocCaricato_ : -1);
        chkFattRiep->setChecked(numero(rs, u"Fattura riepilogativa"_s) != 0);
    }
    if (docVe_ == u"IMPEGNO"_s) {
        OFFOggetto = testoArchivio(rs, u"Oggetto offerta"_s);
        OFFAttenzione = testoArchivio(rs, u"Attenzione offerta"_s);
        OFFConsegna = testoArchivio(rs, u"Consegna offerta"_s);
    }
    // The collection expenses are the stored ones: no payment proposed them.
    speseProposte_.reset();
}

// ---------------------------------------------------------------- row records

// The columns of a stored row that its line is made of, in the order of the
// fields of CampiRiga.
constexpr const char16_t *kColonneRigaMemorizzata[] = {
    u"Codice valuta", u"Codice Articolo", u"Descrizione articolo", u"Descrizione articolo 2", u"1°sconto",
    u"2°sconto", u"Quantità Evasa", u"Unita Misura", u"Quantità", u"Prezzo Unitario", u"Codice Iva", u"Importo",
    u"Perc Provvigioni", u"Numero Colli", u"Moltiplicatore", u"Data Evasione", u"Numero Orim", u"Serie Orim",
    u"Riga Orim", u"Lotto", u"Contropartita", u"Numero Riga", u"Numero Movimento",
};

namespace {

// The text of a number column as the last row showed it: rows of one
// document mostly repeat their discounts, commission and evaded quantity, and
// the same value gives the same text.
class TestoRipetuto {
public:
    template <class F> const QString &operator()(double valore, F formatta)
    {
        // Bit by bit, so that -0 is not taken for 0.
        if (!letto_ || std::bit_cast<quint64>(valore) != std::bit_cast<quint64>(valore_)) {
            testo_ = formatta(valore);
            valore_ = valore;
            letto_ = true;
        }
        return testo_;
    }

private:
    bool letto_ = false;
    double valore_ = 0;
    QString testo_;
};

// A stored figure (quantity, price, amount, evaded quantity) as the last row
// showed it: its text in the column at the decimals of the moment, none when
// no text of the column's width shows it, and the text that gives it whole
// when that one rounds it (documents::FiguraMemorizzata).
class FiguraRipetuta {
public:
    struct Testi {
        std::optional<QString> mostrato;
        std::optional<QString> memorizzato;
    };
    template <class F> const Testi &operator()(Colonna c, double valore, F formatta)
    {
        if (!letto_ || std::bit_cast<quint64>(valore) != std::bit_cast<quint64>(valore_)) {
            const QString testo = formatta(valore);
            testi_.mostrato = testo.size() <= documents::Posizione(c).larghezza ? std::optional(testo)
                                                                                : documents::CifreInColonna(c, testo);
            testi_.memorizzato =
                testi_.mostrato ? documents::FiguraMemorizzata(c, valore, *testi_.mostrato) : std::nullopt;
            valore_ = valore;
            letto_ = true;
        }
        return testi_;
    }

private:
    bool letto_ = false;
    double valore_ = 0;
    Testi testi_;
};

} // namespace

struct frmDocumentiVendita::CampiRiga {
    // `inOrdine`: the statement selects the columns in the order of the
    // fields, which are then found by position.
    CampiRiga(const dao::Recordset &rs, bool inOrdine, bool ordine)
        : valuta(campo(rs, 0, inOrdine)), codice(campo(rs, 1, inOrdine)), descrizione(campo(rs, 2, inOrdine)),
          descrizione2(campo(rs, 3, inOrdine)), sconto1(campo(rs, 4, inOrdine)), sconto2(campo(rs, 5, inOrdine)),
          quantitaEvasa(campo(rs, 6, inOrdine)), unita(campo(rs, 7, inOrdine)), quantita(campo(rs, 8, inOrdine)),
          prezzo(campo(rs, 9, inOrdine)), iva(campo(rs, 10, inOrdine)), importo(campo(rs, 11, inOrdine)),
          provvigione(campo(rs, 12, inOrdine)), colli(campo(rs, 13, inOrdine)), moltiplicatore(campo(rs, 14, inOrdine)),
          dataEvasione(campo(rs, 15, inOrdine)), numeroOrim(campo(rs, 16, inOrdine)), serieOrim(campo(rs, 17, inOrdine)),
          rigaOrim(campo(rs, 18, inOrdine)), lotto(campo(rs, 19, inOrdine)), contropartita(campo(rs, 20, inOrdine)),
          numeroRiga(campo(rs, 21, inOrdine)), movimento(campo(rs, 22, inOrdine)), ordine(ordine)
    {
    }
    static dao::Field campo(const dao::Recordset &rs, int i, bool inOrdine)
    {
        return inOrdine ? rs.Fields(i) : rs(QString::fromUtf16(kColonneRigaMemorizzata[i]));
    }
    // The fields of the row stood on, each read straight into its type:
    // Null gives blank text and 0.
    QString testo(const dao::Field &f) const { return riga->Text(f); }
    double numero(const dao::Field &f) const { return riga->Double(f); }
    // The decimals of a row's currency, read again only when a row names
    // another one; the price and amount texts go with them.
    void leggiValuta(const QString &codice)
    {
        if (valutaLetta && codice == *valutaLetta)
            return;
        valutaLetta = codice;
        decimaliValuta = FunzioniComuni::DecimaliValuta(codice);
        figuraPrezzo = {};
        figuraImporto = {};
    }
    const dao::Field valuta, codice, descrizione, descrizione2, sconto1, sconto2, quantitaEvasa, unita, quantita, prezzo,
        iva, importo, provvigione, colli, moltiplicatore, dataEvasione, numeroOrim, serieOrim, rigaOrim, lotto,
        contropartita, numeroRiga, movimento;
    const bool ordine;   // an order or commitment: its rows carry its own identity
    std::optional<dao::CurrentRecord> riga;   // the row stood on, its read checked once
    // What the walk works out once.
    std::optional<QString> valutaLetta;
    int decimaliValuta = 0;
    TestoRipetuto testoSconto1, testoSconto2, testoProvvigione;
    FiguraRipetuta figuraQuantitaEvasa, figuraQuantita, figuraPrezzo, figuraImporto;
    // The figures of the row just read that its line shows rounded, each
    // with the text that gives it whole.
    QVarLengthArray<std::pair<Colonna, QString>, 4> memorizzate;
};
static_assert(std::size(kColonneRigaMemorizzata) == 23);

QString frmDocumentiVendita::lineaDaRiga(CampiRiga &rs, long numeroDocumento, int k) const
{
    const auto decimali = [](double v) { return FunzioniComuni::FormattaDecimali(v); };
    const auto quantita = [](double v) { return FunzioniComuni::FormattaQuantita(v); };
    // Each field is written into the line as it is read.
    ScritturaRiga r;   // the evasion date "__/__/____"
    rs.memorizzate.clear();
    // A stored figure at the decimals of the moment; one they round is kept
    // whole beside the line, one no text of its column shows stops the load.
    const auto figura = [&r, &rs](Colonna c, FiguraRipetuta &ripetuta, double valore, const auto &formatta) {
        const FiguraRipetuta::Testi &t = ripetuta(c, valore, formatta);
        if (!t.mostrato)
            throw documents::FiguraNonMostrabile{c, valore};
        r.Scrivi(c, *t.mostrato);
        if (t.memorizzato)
            rs.memorizzate.append({c, *t.memorizzato});
    };
    const QString codice = rs.testo(rs.codice);
    r.Scrivi(Colonna::Codice, codice);
    r.Scrivi(Colonna::Descrizione, rs.testo(rs.descrizione));
    r.Scrivi(Colonna::Descrizione2, rs.testo(rs.descrizione2));
    r.Scrivi(Colonna::Sconto1, rs.testoSconto1(rs.numero(rs.sconto1), decimali));
    r.Scrivi(Colonna::Sconto2, rs.testoSconto2(rs.numero(rs.sconto2), decimali));
    figura(Colonna::QuantitaEvasa, rs.figuraQuantitaEvasa, rs.numero(rs.quantitaEvasa), quantita);
    if (rs.ordine) {
        // An order or commitment carries its own identity, which the
        // deliveries name: each row, a descriptive one too, keeps it
        // through a save.
        const QString serie = txtSerie->text().trimmed();
        r.Scrivi(Colonna::NumeroOrim, QString::number(numeroDocumento));
        r.Scrivi(Colonna::SerieOrim, serie);
        r.Scrivi(Colonna::RigaOrim, QString::number(FunzioniComuni::IdentitaRigaOrdine(
            numeroDocumento, serie, k, qint64(rs.numero(rs.numeroOrim)), rs.testo(rs.serieOrim), int(rs.numero(rs.rigaOrim)))));
    } else if (const double numeroOrim = rs.numero(rs.numeroOrim); numeroOrim != 0) {
        r.Scrivi(Colonna::NumeroOrim, QString::number(qint64(numeroOrim)));
        r.Scrivi(Colonna::SerieOrim, rs.testo(rs.serieOrim));
        r.Scrivi(Colonna::RigaOrim, QString::number(qint64(rs.numero(rs.rigaOrim))));
    }
    if (QStringView(codice).trimmed().compare(u"-D", Qt::CaseInsensitive) == 0)
        return std::move(r).Linea();
    const QString valuta = rs.testo(rs.valuta);
    rs.leggiValuta(valuta);
    const int decimaliValuta = rs.decimaliValuta;
    const auto valutaRiga = [decimaliValuta](double v) { return FunzioniComuni::FormattaValuta(v, decimaliValuta); };
    r.Scrivi(Colonna::UnitaMisura, rs.testo(rs.unita));
    figura(Colonna::Quantita, rs.figuraQuantita, rs.numero(rs.quantita), quantita);
    // Without a currency the price takes the company's price decimals (the
    // amount its amount decimals); with one, the currency's.
    if (QStringView(valuta).trimmed().isEmpty())
        figura(Colonna::Prezzo, rs.figuraPrezzo, rs.numero(rs.prezzo),
               [](double v) { return FunzioniComuni::FormattaImportoValuta(v, std::nullopt, true); });
    else
        figura(Colonna::Prezzo, rs.figuraPrezzo, rs.numero(rs.prezzo), valutaRiga);
    r.Scrivi(Colonna::CodiceIva, rs.testo(rs.iva));
    if (const double importo = rs.numero(rs.importo); importo != 0)
        figura(Colonna::Importo, rs.figuraImporto, importo, valutaRiga);
    r.Scrivi(Colonna::Provvigione, rs.testoProvvigione(rs.numero(rs.provvigione), decimali));
    r.Scrivi(Colonna::Colli, rs.testo(rs.colli));
    r.Scrivi(Colonna::Moltiplicatore, rs.testo(rs.moltiplicatore));
    if (const QString evasione = testoData(rs.dataEvasione.Value()); !evasione.isEmpty())
        r.Scrivi(Colonna::DataEvasione, evasione);
    r.Scrivi(Colonna::Lotto, rs.testo(rs.lotto));
    r.Scrivi(Colonna::Contropartita, rs.testo(rs.contropartita));
    return std::move(r).Linea();
}

void frmDocumentiVendita::leggiRigheMemorizzate(
    double numero, const QString &serie, const QString &tipoMovimento,
    const std::function<void(const QString &, int, const vb::Variant &)> &riga, FunzioniComuni::StatoDdt *stato,
    QStringList *memorizzate) const
{
    static const QString istruzione = [] {
        QStringList colonne;
        for (const char16_t *c : kColonneRigaMemorizzata)
            colonne << u'[' + QString::fromUtf16(c) + u']';
        return u"SELECT "_s + colonne.join(u", "_s)
               + u" FROM [Movimenti Magazzino] WHERE Numero = ? AND Serie = ? AND [Tipo documento] = ? "
                 u"ORDER BY [Numero Riga]"_s;
    }();
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
        stato ? FunzioniComuni::StatoDdt::RigheDdt() : istruzione, dao::dbOpenForwardOnly, 0,
        stato ? FunzioniComuni::StatoDdt::Chiave(numero, serie) : QVector<vb::Variant>{qint64(std::llround(numero)), serie, tipoMovimento});
    CampiRiga campi(rs, !stato, docVe_ == u"ORDINE"_s || docVe_ == u"IMPEGNO"_s);
    // Every stored row, in the order of its number, past a gap too (left by a
    // statement, an import or an older file): the save takes them all back
    // and writes the lines numbered without gaps, so none stays unseen.
    for (int letta = 1; !rs.Eof(); rs.MoveNext(), ++letta) {
        if (stato)
            stato->Riga(rs);
        campi.riga.emplace(rs);
        const int n = campi.riga->IsNull(campi.numeroRiga) ? 0 : int(campi.riga->Long(campi.numeroRiga));
        QString linea;
        try {
            linea = lineaDaRiga(campi, long(numero), n);
        } catch (documents::FiguraNonMostrabile &e) {
            e.riga = letta;
            throw;
        }
        if (memorizzate) {
            QString comeMemorizzata;
            if (!campi.memorizzate.isEmpty()) {
                RigaDocumento m = RigaDocumento::DaLinea(linea);
                for (const auto &[colonna, testo] : std::as_const(campi.memorizzate))
                    m[colonna] = testo;
                comeMemorizzata = m.Linea();
            }
            memorizzate->append(comeMemorizzata);
        }
        riga(linea, n, campi.movimento.Value());
    }
    rs.Close();
}

// ---------------------------------------------------------------- mandatory fields

bool frmDocumentiVendita::Verifica_campi_obbligatori()
{
    cambioDocumento();
    // A date is no date while it is empty or holds part of one ("3_/__/____").
    const auto nonData = [](QLineEdit *data) { return !dataDa(MFC::TestoCampo(*data)).toDate().isValid(); };
    // An optional date: empty, or a date.
    const auto dataErrata = [&nonData](QLineEdit *data) {
        return !data->isHidden() && MFC::TestoCampo(*data) != u"__/__/____"_s && nonData(data);
    };
    const QString dataNonValida = QString::fromLatin1(FunzioniComuni::Testi::kDataNonValida);
    QString causaleRifiutata;
    if (!txtCodiceCausale->text().trimmed().isEmpty())
        causaleRifiutata = causaleNonUtilizzabile();
    const bool ddt = docVe_ == u"DDT"_s;
    const bool ordine = docVe_ == u"ORDINE"_s || docVe_ == u"IMPEGNO"_s;
    const QStringList righe = RigheDocumento();
    const struct {
        bool fallisce;
        const QString &messaggio;
        QWidget *campo;
    } controlli[] = {
        {txtNumeroDoc->text().trimmed().isEmpty(), T::ObbNumero, txtNumeroDoc},
        {nonData(txtDataDoc), T::ObbData, txtDataDoc},
        {txtCodiceCausale->text().trimmed().isEmpty(), T::ObbCausale, txtCodiceCausale},
        {!causaleRifiutata.isEmpty(), causaleRifiutata, txtCodiceCausale},
        {txtCodiceCliente->text().trimmed().isEmpty(), T::ObbCliente, txtCodiceCliente},
        {txtCodicePagamento->text().trimmed().isEmpty(), T::ObbPagamento, txtCodicePagamento},
        {!txtCodSubagente->text().trimmed().isEmpty() && txtScaglioneSubagente->text().trimmed().isEmpty(),
         T::ObbScaglioneSub, txtScaglioneSubagente},
        {txtInizioScadenza->isEnabled() && !dataDa(MFC::TestoCampo(*txtInizioScadenza)).toDate().isValid(),
         T::ObbInizioScadenza, txtInizioScadenza},
        {!ordine && dataErrata(txtDataDDT), dataNonValida, txtDataDDT},
        {dataErrata(txtDataDocCon), dataNonValida, txtDataDocCon},
        {dataErrata(txtDataRif), dataNonValida, txtDataRif},
        {righe.isEmpty(), T::ObbRighe, txtCodiceArticolo},
        {documents::CodiciIvaDistinti(righe, {}) > 5, T::SestoCodiceIva, txtCodiceArticolo},
        {ddt && txtCodCausale->text().trimmed().isEmpty(), T::ObbCausaleTrasporto, txtCodCausale},
        {ddt && txtCodMezzo->text().trimmed().isEmpty(), T::ObbMezzo, txtCodMezzo},
        {ordine && nonData(txtDataDDT), T::ObbPrevistaEvasione, txtDataDDT},
        {ordine && MFC::ConvertiNumero(txtNumeroDoc->text()) > 99999, T::NumeroTroppoAlto, txtNumeroDoc},
    };
    for (const auto &c : controlli)
        if (c.fallisce) {
            avviso(c.messaggio);
            FunzioniComuni::AbilitaPerTipo(*c.campo);
            FunzioniComuni::SelezionaTesto(*c.campo);
            return false;
        }
    return !codiceIvaSpeseRifiutato();
}

// An invoice computed anew whose charges need a VAT code the company lacks
// is not saved: told, with the focus on the charges. The save checks it
// too, for the commands that save without checking the mandatory fields
// first (the print of a printed invoice).
bool frmDocumentiVendita::codiceIvaSpeseRifiutato()
{
    const documents::CodiceIvaSpese mancante = codiceIvaSpeseMancante();
    if (mancante == documents::CodiceIvaSpese::Nessuno)
        return speseSenzaRigaRifiutate();
    QLineEdit *campo = mancante == documents::CodiceIvaSpese::Art15 ? txtSpeseVarie->txtValuta()
                       : importoDigitato(txtSpeseDiTrasporto) != 0  ? txtSpeseDiTrasporto->txtValuta()
                       : importoDigitato(txtSpeseAccessorie) != 0   ? txtSpeseAccessorie->txtValuta()
                                                                    : txtSpeseDiIncasso->txtValuta();
    avviso(mancante == documents::CodiceIvaSpese::Art15 ? T::IvaArt15Mancante : T::IvaStandardMancante);
    FunzioniComuni::AbilitaPerTipo(*campo);
    FunzioniComuni::SelezionaTesto(*campo);
    return true;
}

// A document computed anew whose charges find no line among the five of its
// VAT summary has no totals: it is neither saved nor printed. Told as the
// totals told it, with the focus on the charges that need the line.
bool frmDocumentiVendita::speseSenzaRigaRifiutate()
{
    if (figureTenute())
        return false;
    documents::DatiChiusura dati = datiChiusura();
    dati.silenzioso = true;
    FunzioniComuni::TabellaIvaDocumento tabella;
    documents::CodiciIvaRighe iva;
    const QStringList testi = RigheDocumento();
    if (documents::CodiciIvaDistinti(testi, {}) > 5)
        return false;   // the rows' sixth code is the mandatory fields' to tell
    const documents::RigheCalcolo righe = documents::RigheDelCalcolo(testi, dati.scorporo);
    if (!documents::CalcolaTabellaIva(righe, tabella, iva, dati.titolo)
        || documents::CalcolaTotali(righe, tabella, dati, *this, iva).completo)
        return false;
    QLineEdit *campo = !CodiceIvaSpeseIncasso.trimmed().isEmpty() && dati.speseIncasso != 0 ? txtSpeseDiIncasso->txtValuta()
                       : dati.speseTrasporto != 0                                           ? txtSpeseDiTrasporto->txtValuta()
                       : dati.speseAccessorie != 0                                          ? txtSpeseAccessorie->txtValuta()
                       : dati.speseIncasso != 0                                             ? txtSpeseDiIncasso->txtValuta()
                                                                                            : txtSpeseVarie->txtValuta();
    avviso(T::PiuDiCinqueCodiciIvaTotali, T::TitoloCalcoloTotaliDocumento, forms::vbInformation);
    FunzioniComuni::AbilitaPerTipo(*campo);
    FunzioniComuni::SelezionaTesto(*campo);
    return true;
}

// The VAT code of the company parameters that the expenses of an invoice
// without taxable, computed anew, need and the company lacks. The
// parameters are read again first: a code filled in since the window read
// them is taken, and the totals are computed with it.
documents::CodiceIvaSpese frmDocumentiVendita::codiceIvaSpeseMancante()
{
    const TipoDocumento *tipo = TipoDi(docVe_);
    if (!tipo || !tipo->Fattura() || figureTenute())
        return documents::CodiceIvaSpese::Nessuno;
    const auto mancante = [this] {
        documents::CodiciIvaRighe iva;
        return documents::CodiceIvaSpeseMancante(TotaleImponibile, datiChiusura(), *this, iva);
    };
    if (mancante() == documents::CodiceIvaSpese::Nessuno)
        return documents::CodiceIvaSpese::Nessuno;
    QString standard = FunzioniComuni::IvaStandardAzienda();
    const QString art15 = FunzioniComuni::IvaArt15();
    if (standard != CodiceIvaStandard || art15 != CodiceIvaArt15) {
        CodiceIvaStandard = standard;
        AliquotaIvaStandard = QString::number(FunzioniComuni::AliquotaIva(standard));
        CodiceIvaArt15 = art15;
        Calcola_Tabella_Iva();
        Calcola_Totali_Doc();
    }
    return mancante();
}

// The causal field's refusals, repeated for the save: the text, or empty
// when the causal serves the document (an unknown causal is the causal
// field's to tell).
QString frmDocumentiVendita::causaleNonUtilizzabile() const
{
    FunzioniComuni::RecordLetto causale(u"Causali di Magazzino"_s, {txtCodiceCausale->text().trimmed()});
    if (!causale.trovato())
        return T::CausaleNonInArchivio;
    const QString controparte = causale.valore(u"Controparte"_s, QString()).toString();
    if (controparte.trimmed().isEmpty())
        return T::CausaleSenzaControparte;
    if (docVe_ == u"ORDINE"_s && causale.valore(u"Qta  Ordinato"_s, QString()).toString() != u"+"_s)
        return T::CausaleNonOrdinato;
    if (docVe_ == u"IMPEGNO"_s && causale.valore(u"Qta Impegnato"_s, QString()).toString() != u"+"_s)
        return T::CausaleNonImpegnato;
    if ((docVe_ == u"FATTURA"_s || docVe_ == u"FATTURA ACCOMPAGNATORIA"_s || docVe_ == u"FATTURA DIFFERITA"_s)
        && controparte != u"C"_s)
        return T::CausaleNonCliente;
    return {};
}

// ---------------------------------------------------------------- the save

documents::StatoArchivio frmDocumentiVendita::statoArchivio() const
{
    // A batch run's document is a new one under the number its plan or
    // dialog gave it, whatever the key entry found there.
    if (lottoDaSalvare_ || evasioneImpegni())
        return documents::StatoArchivio::NumeroAssegnato;
    if (memorizzato_)
        return documents::StatoArchivio::Memorizzato;
    return Nuovo ? documents::StatoArchivio::Nuovo : documents::StatoArchivio::NumeroAssegnato;
}

bool frmDocumentiVendita::evasioneImpegni() const
{
    return modalitaGenerazione_ == u"DDT IMPEGNO"_s || modalitaGenerazione_ == u"FATTURA IMPEGNO"_s;
}

bool frmDocumentiVendita::Salva_Record()
{
    const TipoDocumento *tipo = TipoDi(docVe_);
    if (!tipo || codiceIvaSpeseRifiutato())
        return false;
    // The counterparty's record, read once for the schedule and the
    // last-prices flag when both read the same one (a code without blanks
    // around it is sought alike by both).
    const QString codice = txtCodiceCliente->text();
    const QString tabella = FunzioniComuni::TabellaCliFor(TipoControparte.left(1));
    std::optional<FunzioniComuni::RecordLetto> controparte;
    if (!codice.isEmpty() && codice.trimmed() == codice) {
        try {
            controparte.emplace(tabella, QVector<vb::Variant>{codice});
        } catch (const std::exception &) {
            controparte.reset();   // each reads it on its own, and meets the error as it would
        }
    }
    // What the window shows of the document is brought up to date first: the
    // schedule text, the causal's values, the exchange rate.
    {
        controparteLetta_ = controparte ? &*controparte : nullptr;
        const QScopeGuard letta([this] { controparteLetta_ = nullptr; });
        Calcola_Scadenze();
    }
    RefreshCampiCollegatiAllaCausale();
    cambioDocumento();
    documents::DocumentoDaSalvare d;
    d.docVe = docVe_;
    d.numero = long(MFC::ConvertiNumero(txtNumeroDoc->text()));
    d.serie = txtSerie->text();
    d.stato = statoArchivio();
    d.testata = campiTestataScritti();
    d.datiRighe = {dataDa(MFC::TestoCampo(*txtDataDoc)).toDate(), txtCodiceCausale->text(), txtDescrizioneCausale->text(),
                   TipoControparte.left(1), txtCodiceCliente->text(), txtRagioneSociale->text(), txtCodCommesso->text(),
                   txtCodValuta->text(), cambioDocumento(), chkScorporoIva->isChecked()};
    d.righe = RigheDocumento();
    for (int i = 0; i < d.righe.size(); ++i)
        if (FunzioniComuni::NonCodificata(*lstRigheDoc->item(i), RigaDocumento::Campo(d.righe[i], Colonna::Codice)))
            d.righeNonCodificate.insert(i);
    d.codiceNumerazione = CodiceNumerazione;
    const QString lettera = TipoControparte.left(1);
    const QString tipoPrezzi = lblCliFo->text().left(1);
    d.ultimiPrezzi = (lettera == u"C"_s || lettera == u"F"_s)
                     && (controparte && txtCodiceCliente->text() == codice
                                 && FunzioniComuni::TabellaCliFor(tipoPrezzi) == tabella
                             ? FunzioniComuni::GestioneUltimiPrezziDi(*controparte)
                             : FunzioniComuni::GestioneUltimiPrezzi(tipoPrezzi, txtCodiceCliente->text()));
    controparte.reset();
    d.tipoUltimiPrezzi = lblCliFo->text().left(2).toUpper();
    d.evadeImpegni = evasioneImpegni();
    d.ddtFatturati = ddtDaMarcare_;
    d.contrattiFatturati = contrattiDaMarcare_;
    // The user at the window is asked before a correction takes away a
    // commission; a batch run that drives the window is not.
    d.chiediProvvigioniTolte = !NoPrompt && !lottoDaSalvare_;
    if (documents::SalvaDocumento(d, hWnd(), Caption()) != documents::EsitoArchivio::Salvato)
        return false;
    // Stored: a second save (a print that stopped, then printed again)
    // writes this document again instead of a copy of it under the next
    // number.
    txtNumeroDoc->setText(QString::number(d.numero));
    txtNumeroMov->setText(QString::number(d.numeroMovimento));
    // The rows as stored, an order's or commitment's with their identities
    // and evaded quantities: saved again from here, they are the rows the
    // deliveries name.
    for (int i = 0; i < d.righe.size() && i < lstRigheDoc->count(); ++i)
        rigaSalvata(i, d.righe[i]);
    memorizzato_ = true;
    if (Nuovo) {
        Nuovo = false;
        RefreshNuovo();
    }
    dimenticaSorgenti();
    // The evasion is the stored document's from now on: the window leaves
    // the evasion mode.
    if (d.evadeImpegni)
        modalitaGenerazione_.clear();
    return true;
}

// ---------------------------------------------------------------- buttons

void frmDocumentiVendita::cmdOk_Click()
{
    if (salvaSospeso_ || !Verifica_campi_obbligatori())
        return;
    FunzioniComuni::CursoreAttesa();
    if (!Salva_Record()) {
        FunzioniComuni::CursoreNormale();
        return;
    }
    Azzera_Campi();
    FunzioniComuni::CursoreNormale();
    FunzioniComuni::AbilitaPerTipo(*txtNumeroDoc);
    FunzioniComuni::AbilitaPerTipo(*txtSerie);
    txtSerie->setFocus(Qt::OtherFocusReason);
    FunzioniComuni::SelezionaTesto(*txtSerie);
}

void frmDocumentiVendita::cmdCancella_Click()
{
    const TipoDocumento *tipo = TipoDi(docVe_);
    if (!tipo)
        return;
    const documents::DocumentoDaCancellare d{docVe_, long(MFC::ConvertiNumero(txtNumeroDoc->text())), txtSerie->text()};
    // The rows of a year already closed stay.
    const QString rifiuto = FunzioniComuni::RifiutoEsercizioChiusoDocumento(qint64(d.numero), d.serie, TipoMovimento);
    if (!rifiuto.isEmpty()) {
        avviso(rifiuto);
        return;
    }
    // An invoice already transferred to the accounting says so.
    std::optional<documents::DocumentoMemorizzato> memorizzato;
    if (tipo->Fattura())
        memorizzato = documents::DocumentoMemorizzatoDi(tipo->Tabella, d.numero, d.serie);
    forms::Beep();
    if (forms::MsgBox((memorizzato && memorizzato->Elaborata ? T::FatturaTrasferita : QString()) + T::DomandaCancella,
                      forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, Caption())
        != forms::vbYes)
        return;
    if (!documents::CancellaDocumento(d, hWnd(), Caption()))
        return;
    Azzera_Campi();
    FunzioniComuni::AbilitaPerTipo(*txtNumeroDoc);
    FunzioniComuni::AbilitaPerTipo(*txtSerie);
    txtSerie->setFocus(Qt::OtherFocusReason);
}

void frmDocumentiVendita::cmdRipristina_Click()
{
    const TipoDocumento *tipo = TipoDi(docVe_);
    if (!tipo)
        return;
    forms::Beep();
    if (forms::MsgBox(T::DomandaRipristina, forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, Caption()) != forms::vbYes)
        return;
    try {
        const QString numeroDoc = txtNumeroDoc->text();
        const QString serie = txtSerie->text();
        const bool memorizzato = FunzioniComuni::EsisteRecord(tipo->Tabella, {MFC::ConvertiNumero(numeroDoc),
                                                                              serieChiave(serie)});
        Azzera_Campi();
        if (!memorizzato) {
            FunzioniComuni::AbilitaPerTipo(*txtNumeroDoc);
            FunzioniComuni::AbilitaPerTipo(*txtSerie);
            txtSerie->setFocus(Qt::OtherFocusReason);
            return;
        }
        txtSerie_GotFocus();
        txtSerie->setText(serie);
        txtNumeroDoc->setText(numeroDoc);
        setTag(QString());
        txtDataDoc_GotFocus();
        txtDataDoc_LostFocus();
        modificato_ = false;
    } catch (const dao::DaoError &e) {
        avviso(T::ErroreNonGestito + QString::number(e.Number()));
    }
}

// ---------------------------------------------------------------- printed flag

void frmDocumentiVendita::Aggiorna_Stampata()
{
    const TipoDocumento *tipo = TipoDi(docVe_);
    if (!tipo)
        return;
    // Flagged only as this window saved (or loaded) it, which is what was
    // printed: the stamp read and the flag written in one transaction.
    bool variato = false;
    try {
        modRete::InUnaTransazione([&](dao::Database &) {
            FunzioniComuni::RecordLetto testata(tipo->Tabella, {MFC::ConvertiNumero(txtNumeroDoc->text()),
                                                                serieChiave(txtSerie->text())});
            if (!testata.trovato())
                return;
            dao::Recordset &rs = testata.recordset();
            if (std::abs(MFC::ConvertiNumero(testata.valore(u"Stampata"_s, QString()))) == 1)
                return;
            variato = modRete::RecordVariato(rs, hWnd());
            if (variato)
                return;
            rs.Edit();
            rs(u"Stampata"_s) = u"1"_s;
            rs.Update();
        });
    } catch (const dao::DaoError &) {
        modRete::RilasciaBlocchiDB();
        avviso(T::ErroreStampata);
        return;
    }
    modRete::RilasciaBlocchiDB();
    if (variato)
        avviso(T::DocumentoVariatoInStampa);
}
