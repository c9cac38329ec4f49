// The sales-document window: the stored document. The header record field by
// field (written by the save, read back by the load), the mandatory fields,
// the save in one transaction (numbering, stamp, stock postings, last prices,
// the evasion of the commitments the document was made from), the deletion,
// the restore and the printed flag.
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "CalcoloDocumento.h"
#include "Contesto.h"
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
#include "Testi.h"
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
#include <bit>
#include <cmath>

namespace MFC = ModFormattazioneCampi;
namespace T = TestiDocumenti;
using namespace Qt::Literals::StringLiterals;
using documents::Colonna;
using documents::RigaDocumento;
using DocumentiVendita::TipoDi;
using DocumentiVendita::TipoDocumento;

namespace {

const QString kMovimenti = u"Movimenti Magazzino"_s;

// Which step of the save failed, for its message.
enum class Fase { Altro, Storno, Movimentazione };

// The series as every key seeks it: one character, a blank for none.
QString serieChiave(QString serie) { return FunzioniComuni::AllineaSinistra(serie, 1); }

// A "dd/mm/yyyy" text as a date, Null when it is not one ("__/__/____" too).
vb::Variant dataDa(const QString &testoArchivio)
{
    const QString t = testoArchivio.trimmed();
    // "dd/mm/yyyy" read from its digits (the save writes a date into every
    // row); any other text as the date format reads it.
    const auto cifre = [&t](int da, int quante) {
        int n = 0;
        for (int i = da; i < da + quante; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            n = n * 10 + (c - u'0');
        }
        return n;
    };
    QDate d;
    if (t.size() == 10 && t[2] == u'/' && t[5] == u'/') {
        if (const int g = cifre(0, 2), m = cifre(3, 2), a = cifre(6, 4); g >= 0 && m >= 0 && a >= 0 && QDate::isValid(a, m, g))
            d = QDate(a, m, g);
    } else {
        d = QDate::fromString(t, u"dd/MM/yyyy"_s);
    }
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

// Multipliers of a row: missing or 0 count 1.
double moltiplicatore(double m) { return m == 0 ? 1 : m; }

// The error that ends a save, a deletion or a first print: rolled back, then told.
struct Rinuncia {};

// The number of the error being handled (inside a catch block).
int numeroErrore()
{
    try {
        throw;
    } catch (const vb::Errore &e) {   // the engine's errors too
        return e.Number();
    } catch (...) {
        return 0;
    }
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

void frmDocumentiVendita::scriviCampi(dao::Recordset &rs, const QVector<CampoTestata> &campi)
{
    for (const CampoTestata &c : campi) {
        QLineEdit *e = this->*c.controllo;
        switch (c.valore) {
        case ValoreCampo::Testo: rs(c.campo) = e->text(); break;
        case ValoreCampo::Taglia: rs(c.campo) = e->text().trimmed(); break;
        case ValoreCampo::Numero: rs(c.campo) = MFC::ConvertiNumero(e->text()); break;
        case ValoreCampo::Data: rs(c.campo) = dataDa(MFC::TestoCampo(*e)); break;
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
    return MFC::ConvertiNumero(txtCambio->Text());
}

void frmDocumentiVendita::scriviTestata(dao::Recordset &rs)
{
    const QString serie = txtSerie->text().trimmed();
    rs(u"Tipo documento"_s) = docVe_;
    rs(u"Numero"_s) = MFC::ConvertiNumero(txtNumeroDoc->text());
    rs(u"Serie"_s) = serie;
    rs(u"Data"_s) = dataDa(MFC::TestoCampo(*txtDataDoc));
    rs(u"Tipo cli/for"_s) = TipoControparte.left(1);
    scriviCampi(rs, campiTestata());
    rs(u"Persona Fisica"_s) = chkPersonaFisica->isChecked() ? 1 : 0;
    rs(u"Data Diversa Inizio"_s) = dataDa(MFC::TestoCampo(*txtInizioScadenza));
    rs(u"Codice valuta"_s) = txtCodValuta->text();
    rs(u"Cambio"_s) = cambioDocumento();
    rs(u"Addebito bolli"_s) = chkAddebitoBolli->isChecked();
    rs(u"Addebito spese"_s) = chkAddebitoSpese->isChecked();
    rs(u"Scorporo iva"_s) = chkScorporoIva->isChecked();
    for (const auto &[campo, box] : importiTestata())
        rs(campo) = MFC::ConvertiNumero(box->Text());
    rs(u"Totale Righe"_s) = TotaleImponibile;
    vb::Currency imponibile, imposta;
    for (int riga = 1; riga <= FunzioniComuni::TabellaIvaDocumento::Righe; ++riga) {
        imponibile += vb::Currency(TabellaIvaDocumento(riga, 2)) + vb::Currency(TabellaIvaDocumento(riga, 7));
        imposta += vb::Currency(MFC::ConvertiNumero(
            FunzioniComuni::FormattaImportoValuta(TabellaIvaDocumento(riga, 5), txtCodValuta->text())));
    }
    rs(u"Totale Imponibile"_s) = imponibile;
    rs(u"Totale Imposta iva"_s) = imposta;
    rs(u"TabellaIva"_s) = FunzioniComuni::TestoTabellaIva(TabellaIvaDocumento);
    if (trasportoScritto()) {
        scriviCampi(rs, campiTrasporto());
        const QString ora = MFC::TestoCampo(*txtOraRif);
        rs(u"Ora partenza"_s) = ora.trimmed().isEmpty() || ora == u"__.__"_s || ora == u"__:__"_s
                                    ? vb::Variant::null()
                                    : vb::Variant(ora);
        // A state the list does not hold (a deferred scan marks 3) stays
        // until the user picks one.
        rs(u"Emessa fattura"_s) = cmbStatoDoc->currentIndex() >= 0 ? cmbStatoDoc->currentIndex() : statoDocCaricato_;
        rs(u"Fattura riepilogativa"_s) = chkFattRiep->isChecked() ? 1 : 0;
    }
    if (docVe_ == u"IMPEGNO"_s) {
        rs(u"Oggetto offerta"_s) = OFFOggetto;
        rs(u"Attenzione offerta"_s) = OFFAttenzione;
        rs(u"Consegna offerta"_s) = OFFConsegna;
    }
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
}

// ---------------------------------------------------------------- row records

// The columns of a stored row the save writes, in the order of the fields
// of CampiRigaScritta.
constexpr const char16_t *kColonneRigaScritta[] = {
    u"Numero Riga", u"Numero", u"Serie", u"Tipo documento", u"Flag Storno", u"Data Documento", u"Data Registrazione",
    u"Causale Magazzino", u"Descrizione Causale", u"Numero Movimento", u"Tipo cli/for", u"Codice Cliente",
    u"Ragione Sociale", u"Commesso", u"Codice valuta", u"Cambio", u"Codice Articolo", u"Descrizione articolo",
    u"Unita Misura", u"Quantità", u"Prezzo Unitario", u"Codice Iva", u"Importo", u"1°sconto", u"2°sconto",
    u"Scorporo iva", u"Perc Provvigioni", u"Numero Colli", u"Moltiplicatore", u"Data Evasione", u"Quantità Evasa",
    u"Descrizione articolo 2", u"Numero Orim", u"Serie Orim", u"Riga Orim", u"Lotto", u"Contropartita",
};

struct frmDocumentiVendita::CampiRigaScritta {
    CampiRigaScritta(const dao::Recordset &rs, frmDocumentiVendita &f)
        : numeroDocumento(MFC::ConvertiNumero(f.txtNumeroDoc->text())), serie(f.txtSerie->text().trimmed()),
          data(dataDa(MFC::TestoCampo(*f.txtDataDoc))), controparte(f.TipoControparte.left(1)),
          cliente(f.txtCodiceCliente->text()), ragioneSociale(f.txtRagioneSociale->text()),
          commesso(f.txtCodCommesso->text()), valuta(f.txtCodValuta->text()), cambio(f.cambioDocumento()),
          scorporo(f.chkScorporoIva->isChecked())
    {
        for (const char16_t *nome : kColonneRigaScritta)
            campi.push_back(rs(QString::fromUtf16(nome)));
    }
    std::vector<dao::Field> campi;   // by the indexes of kColonneRigaScritta
    // What every row of the document writes alike, read from the window once.
    const vb::Variant numeroDocumento, serie, data, controparte, cliente, ragioneSociale, commesso, valuta, cambio,
        scorporo;
};

void frmDocumentiVendita::scriviRiga(CampiRigaScritta &campi, const RigaDocumento &r, int numeroRiga,
                                     long numeroMovimento, const QString &tipoDocumento, const QString &causale,
                                     const QString &descrizioneCausale)
{
    const vb::Variant valori[] = {
        numeroRiga,
        campi.numeroDocumento,
        campi.serie,
        tipoDocumento,
        false,
        campi.data,
        campi.data,
        causale,
        descrizioneCausale,
        qint64(numeroMovimento),
        campi.controparte,
        campi.cliente,
        campi.ragioneSociale,
        campi.commesso,
        campi.valuta,
        campi.cambio,
        r[Colonna::Codice],
        r[Colonna::Descrizione],
        r[Colonna::UnitaMisura],
        r.Numero(Colonna::Quantita),
        vb::Currency(r.Numero(Colonna::Prezzo)),
        r[Colonna::CodiceIva],
        vb::Currency(r.Numero(Colonna::Importo)),
        r.Numero(Colonna::Sconto1),
        r.Numero(Colonna::Sconto2),
        campi.scorporo,
        r.Numero(Colonna::Provvigione),
        r.Numero(Colonna::Colli),
        r.Numero(Colonna::Moltiplicatore),
        dataDa(r[Colonna::DataEvasione]),
        r.Numero(Colonna::QuantitaEvasa),
        r[Colonna::Descrizione2],
        r.Numero(Colonna::NumeroOrim),
        r[Colonna::SerieOrim],
        r.Numero(Colonna::RigaOrim),
        r[Colonna::Lotto],
        r[Colonna::Contropartita],
    };
    static_assert(std::size(valori) == std::size(kColonneRigaScritta));
    for (size_t i = 0; i < std::size(valori); ++i)
        campi.campi[i] = valori[i];
}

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

} // namespace

struct frmDocumentiVendita::CampiRiga {
    explicit CampiRiga(const dao::Recordset &rs)
        : valuta(campo(rs, 0)), codice(campo(rs, 1)), descrizione(campo(rs, 2)), descrizione2(campo(rs, 3)),
          sconto1(campo(rs, 4)), sconto2(campo(rs, 5)), quantitaEvasa(campo(rs, 6)), unita(campo(rs, 7)),
          quantita(campo(rs, 8)), prezzo(campo(rs, 9)), iva(campo(rs, 10)), importo(campo(rs, 11)),
          provvigione(campo(rs, 12)), colli(campo(rs, 13)), moltiplicatore(campo(rs, 14)), dataEvasione(campo(rs, 15)),
          numeroOrim(campo(rs, 16)), serieOrim(campo(rs, 17)), rigaOrim(campo(rs, 18)), lotto(campo(rs, 19)),
          contropartita(campo(rs, 20)), numeroRiga(campo(rs, 21)), movimento(campo(rs, 22))
    {
    }
    static dao::Field campo(const dao::Recordset &rs, int i)
    {
        return rs(QString::fromUtf16(kColonneRigaMemorizzata[i]));
    }
    static QString testo(const dao::Field &f)
    {
        const vb::Variant v = f.Value();
        return v.isNull() ? QString() : v.toString();
    }
    static double numero(const dao::Field &f)
    {
        const vb::Variant v = f.Value();
        return v.isNull() ? 0 : v.toDouble();
    }
    // The decimals of a row's currency, read again only when a row names
    // another one; the price and amount texts go with them.
    void leggiValuta(const QString &codice)
    {
        if (valutaLetta && codice == *valutaLetta)
            return;
        valutaLetta = codice;
        decimaliValuta = FunzioniComuni::DecimaliValuta(codice);
        testoPrezzo = {};
        testoImporto = {};
    }
    const dao::Field valuta, codice, descrizione, descrizione2, sconto1, sconto2, quantitaEvasa, unita, quantita, prezzo,
        iva, importo, provvigione, colli, moltiplicatore, dataEvasione, numeroOrim, serieOrim, rigaOrim, lotto,
        contropartita, numeroRiga, movimento;
    // What the walk works out once.
    std::optional<QString> valutaLetta;
    int decimaliValuta = 0;
    TestoRipetuto testoSconto1, testoSconto2, testoQuantitaEvasa, testoQuantita, testoPrezzo, testoImporto,
        testoProvvigione;
};
static_assert(std::size(kColonneRigaMemorizzata) == 23);

QString frmDocumentiVendita::lineaDaRiga(CampiRiga &rs, long numeroDocumento, int k) const
{
    using C = CampiRiga;
    const auto decimali = [](double v) { return FunzioniComuni::FormattaDecimali(v); };
    const auto quantita = [](double v) { return FunzioniComuni::FormattaQuantita(v); };
    RigaDocumento r;   // the evasion date "__/__/____"
    r[Colonna::Codice] = C::testo(rs.codice);
    r[Colonna::Descrizione] = C::testo(rs.descrizione);
    r[Colonna::Descrizione2] = C::testo(rs.descrizione2);
    r[Colonna::Sconto1] = rs.testoSconto1(C::numero(rs.sconto1), decimali);
    r[Colonna::Sconto2] = rs.testoSconto2(C::numero(rs.sconto2), decimali);
    r[Colonna::QuantitaEvasa] = rs.testoQuantitaEvasa(C::numero(rs.quantitaEvasa), quantita);
    if (QStringView(r[Colonna::Codice]).trimmed().compare(u"-D", Qt::CaseInsensitive) == 0)
        return r.Linea();
    const QString valuta = C::testo(rs.valuta);
    rs.leggiValuta(valuta);
    const int decimaliValuta = rs.decimaliValuta;
    const auto valutaRiga = [decimaliValuta](double v) { return FunzioniComuni::FormattaValuta(v, decimaliValuta); };
    r[Colonna::UnitaMisura] = C::testo(rs.unita);
    r[Colonna::Quantita] = rs.testoQuantita(C::numero(rs.quantita), quantita);
    // Without a currency the price takes the company's price decimals (the
    // amount its amount decimals); with one, the currency's.
    if (valuta.trimmed().isEmpty())
        r[Colonna::Prezzo] = rs.testoPrezzo(C::numero(rs.prezzo), [](double v) {
            return FunzioniComuni::FormattaImportoValuta(v, std::nullopt, true);
        });
    else
        r[Colonna::Prezzo] = rs.testoPrezzo(C::numero(rs.prezzo), valutaRiga);
    r[Colonna::CodiceIva] = C::testo(rs.iva);
    const double importo = C::numero(rs.importo);
    if (importo != 0)
        r[Colonna::Importo] = rs.testoImporto(importo, valutaRiga);
    r[Colonna::Provvigione] = rs.testoProvvigione(C::numero(rs.provvigione), decimali);
    r[Colonna::Colli] = C::testo(rs.colli);
    r[Colonna::Moltiplicatore] = C::testo(rs.moltiplicatore);
    const QString evasione = testoData(rs.dataEvasione.Value());
    if (!evasione.isEmpty())
        r[Colonna::DataEvasione] = evasione;
    if (docVe_ == u"ORDINE"_s || docVe_ == u"IMPEGNO"_s) {
        // An order or commitment carries its own identity.
        r[Colonna::NumeroOrim] = QString::number(numeroDocumento);
        r[Colonna::SerieOrim] = txtSerie->text().trimmed();
        r[Colonna::RigaOrim] = QString::number(k);
    } else if (C::numero(rs.numeroOrim) != 0) {
        r[Colonna::NumeroOrim] = QString::number(qint64(C::numero(rs.numeroOrim)));
        r[Colonna::SerieOrim] = C::testo(rs.serieOrim).trimmed();
        r[Colonna::RigaOrim] = QString::number(qint64(C::numero(rs.rigaOrim)));
    }
    r[Colonna::Lotto] = C::testo(rs.lotto);
    r[Colonna::Contropartita] = C::testo(rs.contropartita);
    return r.Linea();
}

void frmDocumentiVendita::leggiRigheMemorizzate(
    double numero, const QString &serie, const QString &tipoMovimento,
    const std::function<void(const QString &, int, const vb::Variant &)> &riga) const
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
        istruzione, dao::dbOpenForwardOnly, 0, {qint64(std::llround(numero)), serie, tipoMovimento});
    CampiRiga campi(rs);
    int k = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const vb::Variant n = campi.numeroRiga.Value();
        if (n.isNull() || n.toLongLong() < k)
            continue;   // no number, or a number met already: its first row counts
        if (n.toLongLong() > k)
            break;      // a gap ends the document
        riga(lineaDaRiga(campi, long(numero), k), k, campi.movimento.Value());
        ++k;
    }
    rs.Close();
}

// ---------------------------------------------------------------- mandatory fields

bool frmDocumentiVendita::Verifica_campi_obbligatori()
{
    cambioDocumento();
    auto vuota = [](QLineEdit *data) {
        const QString t = MFC::TestoCampo(*data);
        return t.trimmed().isEmpty() || t == u"__/__/____"_s;
    };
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
        {vuota(txtDataDoc), T::ObbData, txtDataDoc},
        {txtCodiceCausale->text().trimmed().isEmpty(), T::ObbCausale, txtCodiceCausale},
        {!causaleRifiutata.isEmpty(), causaleRifiutata, txtCodiceCausale},
        {txtCodiceCliente->text().trimmed().isEmpty(), T::ObbCliente, txtCodiceCliente},
        {txtCodicePagamento->text().trimmed().isEmpty(), T::ObbPagamento, txtCodicePagamento},
        {!txtCodSubagente->text().trimmed().isEmpty() && txtScaglioneSubagente->text().trimmed().isEmpty(),
         T::ObbScaglioneSub, txtScaglioneSubagente},
        {txtInizioScadenza->isEnabled() && !dataDa(MFC::TestoCampo(*txtInizioScadenza)).toDate().isValid(),
         T::ObbInizioScadenza, txtInizioScadenza},
        {righe.isEmpty(), T::ObbRighe, txtCodiceArticolo},
        {documents::CodiciIvaDistinti(righe, {}) > 5, T::SestoCodiceIva, txtCodiceArticolo},
        {ddt && txtCodCausale->text().trimmed().isEmpty(), T::ObbCausaleTrasporto, txtCodCausale},
        {ddt && txtCodMezzo->text().trimmed().isEmpty(), T::ObbMezzo, txtCodMezzo},
        {ordine && MFC::TestoCampo(*txtDataDDT) == u"__/__/____"_s, T::ObbPrevistaEvasione, txtDataDDT},
        {ordine && MFC::ConvertiNumero(txtNumeroDoc->text()) > 99999, T::NumeroTroppoAlto, txtNumeroDoc},
    };
    for (const auto &c : controlli)
        if (c.fallisce) {
            avviso(c.messaggio);
            FunzioniComuni::AbilitaPerTipo(*c.campo);
            FunzioniComuni::SelezionaTesto(*c.campo);
            return false;
        }
    return true;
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

// ---------------------------------------------------------------- numbering

long frmDocumentiVendita::Trova_numero_doc_libero(long inizio, const QString &serie)
{
    const TipoDocumento *tipo = TipoDi(docVe_);
    FunzioniComuni::RecordLetto testate(tipo->Tabella, {vb::Variant(inizio), serieChiave(serie)});
    dao::Recordset &rs = testate.recordset();
    while (!rs.NoMatch()) {
        inizio = long(numero(rs, u"Numero"_s)) + 1;
        rs.Seek(u"="_s, {vb::Variant(inizio), serieChiave(serie)});
    }
    return inizio == 0 ? 1 : inizio;
}

void frmDocumentiVendita::Aggiorna_numerazione_doc()
{
    FunzioniComuni::CursoreClessidraTemporaneo clessidra;
    const QString serie = txtSerie->text();
    FunzioniComuni::RecordLetto progressivo(u"Numerazione Progressiva"_s, {CodiceNumerazione, serieChiave(serie)},
                                            u"Key Numero Documento"_s);
    dao::Recordset &rs = progressivo.recordset();
    progressivo.trovato() ? rs.Edit() : rs.AddNew();
    rs(u"Tipo di Documento"_s) = CodiceNumerazione;
    rs(u"Serie"_s) = serie.trimmed();
    rs(u"Numero Documento"_s) = MFC::ConvertiNumero(txtNumeroDoc->text());
    rs(u"Data Documento"_s) = dataDa(MFC::TestoCampo(*txtDataDoc));
    rs.Update();
}

// ---------------------------------------------------------------- the save

// The stamp the header carries: station and window.
std::optional<std::pair<QString, long>> frmDocumentiVendita::marcaTestata()
{
    const TipoDocumento *tipo = TipoDi(docVe_);
    FunzioniComuni::RecordLetto testata(tipo->Tabella,
                                        {MFC::ConvertiNumero(txtNumeroDoc->text()), serieChiave(txtSerie->text())});
    if (!testata.trovato())
        return std::nullopt;
    return std::pair{testata.valore(u"ClientName"_s, QString()).toString(),
                     long(testata.valore(u"hwnd"_s, 0).toLongLong())};
}

bool frmDocumentiVendita::Salva_Record()
{
    const TipoDocumento *tipo = TipoDi(docVe_);
    if (!tipo)
        return false;
    // Nothing of a year already closed is changed, nothing is written into one.
    QString rifiuto = Nuovo ? QString()
                            : FunzioniComuni::RifiutoEsercizioChiusoDocumento(MFC::ConvertiNumero(txtNumeroDoc->text()),
                                                                              txtSerie->text(), TipoMovimento);
    if (rifiuto.isEmpty() && !RigheDocumento().isEmpty())
        rifiuto = FunzioniComuni::RifiutoEsercizioChiuso(dataDa(MFC::TestoCampo(*txtDataDoc)).toDate(), txtCodiceCausale->text());
    if (!rifiuto.isEmpty()) {
        avviso(rifiuto);
        return false;
    }
    // What may ask or tell the user comes before the transaction: the
    // schedule text, the causal's values, the stamp question.
    Calcola_Scadenze();
    RefreshCampiCollegatiAllaCausale();
    cambioDocumento();
    const long hwnd = hWnd();
    const QString stazione = FunzioniComuni::Contesto().NomeStazione;
    std::optional<std::pair<QString, long>> accettata;
    for (;;) {
        if (!Nuovo) {
            const auto marca = marcaTestata();
            if (marca && (marca->first != stazione || marca->second != hwnd)) {
                if (accettata != marca) {
                    FunzioniComuni::RecordLetto testata(tipo->Tabella, {MFC::ConvertiNumero(txtNumeroDoc->text()),
                                                                        serieChiave(txtSerie->text())});
                    if (modRete::VerificaRecordVariato(testata.recordset(), hwnd))
                        return false;
                }
                accettata = marca;
            }
        }
        const SalvataggioEsito esito = salva(*tipo, accettata);
        if (esito == SalvataggioEsito::Salvato) {
            // Stored: a second save (a print that stopped, then printed
            // again) writes this document again instead of a copy of it
            // under the next number.
            if (Nuovo) {
                Nuovo = false;
                RefreshNuovo();
            }
            return true;
        }
        if (esito == SalvataggioEsito::Fallito)
            return false;
        // Stamped again by someone else while the user answered: ask anew.
    }
}

frmDocumentiVendita::SalvataggioEsito frmDocumentiVendita::salva(const TipoDocumento &tipo,
                                                                  const std::optional<std::pair<QString, long>> &accettata)
{
    const long hwnd = hWnd();
    const QString stazione = FunzioniComuni::Contesto().NomeStazione;
    const QString numeroProposto = txtNumeroDoc->text();
    const QString movimentoMostrato = txtNumeroMov->text();
    const QStringList righe = RigheDocumento();
    const bool evasione = (modalitaGenerazione_ == u"DDT IMPEGNO"_s || modalitaGenerazione_ == u"FATTURA IMPEGNO"_s)
                          && !evasioneScritta_;
    const QString lettera = TipoControparte.left(1);
    const bool ultimiPrezzi = (lettera == u"C"_s || lettera == u"F"_s)
                              && FunzioniComuni::GestioneUltimiPrezzi(lblCliFo->text().left(1), txtCodiceCliente->text());
    // The evasion causals are read (and a missing one told) before.
    QStringList causaliEvasione;
    if (evasione) {
        causaliEvasione = CausaliEvasione(righe);
        for (int j = 0; j < righe.size(); ++j)
            if (RigaDocumento::Valore(righe[j], Colonna::NumeroOrim) != 0 && causaliEvasione[j].isEmpty())
                return SalvataggioEsito::Fallito;
    }
    Fase fase = Fase::Altro;
    bool cambiata = false;
    QString rifiuto;
    try {
        FunzioniComuni::CursoreClessidraTemporaneo clessidra;
        FunzioniComuni::PostingSenzaMessaggi senzaMessaggi;
        modRete::Transazione transazione;
        // Each row's posting reads the causal and the date of the opening
        // balances: once for the document, in its transaction.
        FunzioniComuni::PostingInUnaTransazione unaLettura;
        if (Nuovo)
            txtNumeroDoc->setText(QString::number(Trova_numero_doc_libero(long(MFC::ConvertiNumero(txtNumeroDoc->text())),
                                                                          txtSerie->text())));
        const vb::Variant numeroDoc = MFC::ConvertiNumero(txtNumeroDoc->text());
        const QString serie = serieChiave(txtSerie->text());

        dao::Recordset testata = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(tipo.Tabella, dao::dbOpenTable);
        testata.Index(u"PrimaryKey"_s);
        testata.Seek(u"="_s, {numeroDoc, serie});
        const bool aggiunta = testata.NoMatch();
        std::optional<documents::DocumentoMemorizzato> prima;
        if (aggiunta) {
            testata.AddNew();
        } else {
            const QString client = testoArchivio(testata, u"ClientName"_s);
            const long h = long(numero(testata, u"hwnd"_s));
            if ((client != stazione || h != hwnd) && accettata != std::pair{client, h}) {
                cambiata = true;
                throw Rinuncia{};
            }
            if (tipo.Fattura())
                prima = documents::LeggiDocumentoMemorizzato(testata);
            testata.Edit();
        }
        scriviTestata(testata);
        const std::optional<documents::DocumentoMemorizzato> dopo =
            prima ? std::optional(documents::LeggiDocumentoMemorizzato(testata)) : std::nullopt;
        modRete::MarcaRecord(testata, hwnd);
        testata.Update();
        testata.Close();
        // A corrected date or counterparty goes into the maturities and
        // commissions of the first print, or the correction is refused.
        if (prima) {
            rifiuto = documents::RiportaCorrezione(*prima, *dopo);
            if (!rifiuto.isEmpty())
                throw Rinuncia{};
        }

        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(kMovimenti, dao::dbOpenTable);
        rs.Index(u"PrimaryKey"_s);
        CampiRigaScritta campiRiga(rs, *this);
        const FunzioniComuni::MovimentazioneInMemoria::Righe campiPostati(rs);
        fase = Fase::Storno;
        if (!stornaRighe(rs, numeroDoc, serie, &righe))
            txtNumeroMov->setText(QString::number(FunzioniComuni::NuovoNumeroMovimento()));
        const long movimento = long(MFC::ConvertiNumero(txtNumeroMov->text()));
        const QString tipoUltimi = lblCliFo->text().left(2).toUpper();
        const QString data = MFC::TestoCampo(*txtDataDoc);
        const QString causale = txtCodiceCausale->text(), descrizioneCausale = txtDescrizioneCausale->text();
        const QString cliente = txtCodiceCliente->text();
        for (int j = 0; j < righe.size(); ++j) {
            fase = Fase::Altro;
            const RigaDocumento r = RigaDocumento::DaLinea(righe[j]);
            rs.AddNew();
            scriviRiga(campiRiga, r, j, movimento, tipo.TipoMovimento, causale, descrizioneCausale);
            fase = Fase::Movimentazione;
            FunzioniComuni::RegistraMovimentoMagazzino(campiPostati, hwnd);
            fase = Fase::Altro;
            modRete::MarcaRecord(rs, hwnd);
            rs.Update();
            const QString codice = r[Colonna::Codice].toUpper();
            // Descriptive and comment rows carry no price.
            if (ultimiPrezzi && codice != u"-D"_s && codice != u"-M"_s)
                FunzioniComuni::AggiornaUltimoPrezzo(tipoUltimi, cliente, codice, data,
                                                     vb::Currency(r.Numero(Colonna::Prezzo)),
                                                     float(r.Numero(Colonna::Sconto1)),
                                                     float(r.Numero(Colonna::Sconto2)), hwnd);
        }
        if (evasione) {
            fase = Fase::Movimentazione;
            Scrivi_movimenti_evasione(rs, causaliEvasione);
            fase = Fase::Altro;
            AggiornaQtaEvasa(rs);
        }
        rs.Close();
        if (aggiunta)
            Aggiorna_numerazione_doc();
        // The transport documents and contracts a generated invoice holds are
        // marked with it, or not at all.
        scriviMarcheSorgenti();
        transazione.Conferma();
    } catch (const Rinuncia &) {
        txtNumeroDoc->setText(numeroProposto);
        txtNumeroMov->setText(movimentoMostrato);
        modRete::RilasciaBlocchiDB();
        if (!rifiuto.isEmpty())
            avviso(rifiuto);
        return cambiata ? SalvataggioEsito::Variata : SalvataggioEsito::Fallito;
    } catch (...) {
        const int numero = numeroErrore();
        txtNumeroDoc->setText(numeroProposto);
        txtNumeroMov->setText(movimentoMostrato);
        modRete::RilasciaBlocchiDB();
        if (FunzioniComuni::AvvisoBlocco(Caption()))
            return SalvataggioEsito::Fallito;
        if (fase == Fase::Storno)
            avviso(T::ErroreStorno);
        else if (fase == Fase::Movimentazione)
            avviso(T::ErroreMovimentazione);
        else
            avviso(T::ErroreScrittura + QString::number(numero));
        return SalvataggioEsito::Fallito;
    }
    modRete::RilasciaBlocchiDB();
    dimenticaSorgenti();
    if (evasione) {
        // Posted once: the window leaves the evasion mode.
        evasioneScritta_ = true;
        modalitaGenerazione_.clear();
    }
    return SalvataggioEsito::Salvato;
}

// Takes back the stored rows 0, 1, ... of the document: an evaded order or
// commitment row no line refers to any more leaves a compensating movement of
// its evaded quantity; each row is posted reversed and deleted. `righe` are
// the lines that stay (none when the document goes). False when there was no
// row 0. Raises on a failed posting.
bool frmDocumentiVendita::stornaRighe(dao::Recordset &rs, const vb::Variant &numeroDoc, const QString &serie,
                                      const QStringList *righe)
{
    const long hwnd = hWnd();
    const QString lettera = TipoMovimento;
    int k = 0;
    rs.Seek(u"="_s, {numeroDoc, serie, k, lettera});
    if (rs.NoMatch())
        return false;
    while (!rs.NoMatch()) {
        QString tipoRiga = testoArchivio(rs, u"Tipo documento"_s);
        if (tipoRiga.isEmpty())
            tipoRiga = u"M"_s;
        const double evasa = numero(rs, u"Quantità Evasa"_s);
        if ((tipoRiga == u"O"_s || tipoRiga == u"I"_s) && evasa > 0) {
            const long n = long(numero(rs, u"Numero"_s));
            const QString s = testoArchivio(rs, u"Serie"_s).trimmed();
            const int riga = int(numero(rs, u"Numero Riga"_s));
            bool presente = false;
            if (righe)
                for (const QString &l : *righe)
                    if (long(RigaDocumento::Valore(l, Colonna::NumeroOrim)) == n
                        && RigaDocumento::Campo(l, Colonna::SerieOrim) == s
                        && int(RigaDocumento::Valore(l, Colonna::RigaOrim)) == riga
                        && !RigaDocumento::Campo(l, Colonna::RigaOrim).isEmpty()) {
                        presente = true;
                        break;
                    }
            if (!presente) {
                FunzioniComuni::CancellaMovimentoMagazzino(*this, rs, FunzioniComuni::NuovoNumeroMovimento(), 0,
                                                           std::nullopt, false, evasa);
                rs.Seek(u"="_s, {numeroDoc, serie, k, lettera});
            }
        }
        FunzioniComuni::InvertiFlagStorno(rs);
        rs.Seek(u"="_s, {numeroDoc, serie, k, lettera});
        FunzioniComuni::RegistraMovimentoMagazzino(rs, hwnd);
        txtNumeroMov->setText(QString::number(qint64(numero(rs, u"Numero Movimento"_s))));
        rs.Delete();
        ++k;
        rs.Seek(u"="_s, {numeroDoc, serie, k, lettera});
    }
    return true;
}

// ---------------------------------------------------------------- commitment evasion

// The evaded quantity a line adds to its commitment row: the line's quantity
// in the commitment row's unit (quantity x the line's multiplier / the row's).
double frmDocumentiVendita::QuantitaEvasaDaRiga(double quantita, double moltiplicatoreRiga,
                                                double moltiplicatoreOrigine)
{
    return quantita * moltiplicatore(moltiplicatoreRiga) / moltiplicatore(moltiplicatoreOrigine);
}

QStringList frmDocumentiVendita::CausaliEvasione(const QStringList &righe)
{
    QStringList causali;
    for (const QString &linea : righe) {
        const double orim = RigaDocumento::Valore(linea, Colonna::NumeroOrim);
        QString causale;
        if (orim != 0) {
            QString serieOrim = RigaDocumento::Campo(linea, Colonna::SerieOrim);
            causale = FunzioniComuni::EsisteCausaleEvasione(
                FunzioniComuni::CausaleOrdineImpegno(u"IMPEGNO"_s, orim, serieOrim));
        }
        causali.append(causale);
    }
    return causali;
}

void frmDocumentiVendita::Scrivi_movimenti_evasione(dao::Recordset &rs, const QStringList &causali)
{
    const QStringList righe = RigheDocumento();
    const long hwnd = hWnd();
    long movimento = 0;
    CampiRigaScritta campiRiga(rs, *this);
    for (int j = 0; j < righe.size(); ++j) {
        const double orim = RigaDocumento::Valore(righe[j], Colonna::NumeroOrim);
        if (orim == 0)
            continue;
        const QString &causale = causali[j];
        if (movimento == 0)
            movimento = FunzioniComuni::NuovoNumeroMovimento();
        rs.AddNew();
        scriviRiga(campiRiga, RigaDocumento::DaLinea(righe[j]), j, movimento, u"M"_s, causale,
                   FunzioniComuni::DescrizioneCausale(causale));
        const QString tipo = TipoControparte.left(1);
        rs(u"Tipo cli/for"_s) = tipo == u"C"_s || tipo == u"F"_s ? tipo : QString();
        rs(u"Commesso"_s) = vb::Variant::null();
        rs(u"Quantità Evasa"_s) = 0;
        rs(u"Data Evasione"_s) = vb::Variant::null();
        FunzioniComuni::RegistraMovimentoMagazzino(rs, hwnd);
        modRete::MarcaRecord(rs, hwnd);
        rs.Update();
    }
}

bool frmDocumentiVendita::AggiornaQtaEvasa(dao::Recordset &rs)
{
    const QStringList righe = RigheDocumento();
    for (int j = int(righe.size()) - 1; j >= 0; --j) {
        const double orim = RigaDocumento::Valore(righe[j], Colonna::NumeroOrim);
        if (orim == 0)
            continue;
        rs.Seek(u"="_s, {orim, serieChiave(RigaDocumento::Campo(righe[j], Colonna::SerieOrim)),
                         int(RigaDocumento::Valore(righe[j], Colonna::RigaOrim)), u"I"_s});
        if (rs.NoMatch())
            continue;
        rs.Edit();
        rs(u"Quantità Evasa"_s) = numero(rs, u"Quantità Evasa"_s)
                                  + QuantitaEvasaDaRiga(RigaDocumento::Valore(righe[j], Colonna::Quantita),
                                                        RigaDocumento::Valore(righe[j], Colonna::Moltiplicatore),
                                                        numero(rs, u"Moltiplicatore"_s));
        rs.Update();
    }
    return true;
}

// The evasion a deleted document had written: its "M" rows that name the
// commitment rows its lines came from are taken back, and the commitment rows
// get their evaded quantity back.
void frmDocumentiVendita::restituisciEvasione(dao::Recordset &rs, const vb::Variant &numeroDoc, const QString &serie,
                                              const QStringList &righe)
{
    const long hwnd = hWnd();
    for (int j = 0; j < righe.size(); ++j) {
        const double orim = RigaDocumento::Valore(righe[j], Colonna::NumeroOrim);
        if (orim == 0)
            continue;
        const QString serieOrim = RigaDocumento::Campo(righe[j], Colonna::SerieOrim);
        const int rigaOrim = int(RigaDocumento::Valore(righe[j], Colonna::RigaOrim));
        const QString articolo = RigaDocumento::Campo(righe[j], Colonna::Codice);
        bool trovata = false;
        double quantita = 0;
        rs.Seek(u"="_s, {numeroDoc, serie, j, u"M"_s});
        for (; !rs.NoMatch() && !rs.Eof(); rs.MoveNext()) {
            if (numero(rs, u"Numero"_s) != numeroDoc.toDouble() || int(numero(rs, u"Numero Riga"_s)) != j
                || testoArchivio(rs, u"Tipo documento"_s) != u"M"_s || testoArchivio(rs, u"Serie"_s).trimmed() != serie.trimmed())
                break;
            if (long(numero(rs, u"Numero Orim"_s)) == long(orim) && testoArchivio(rs, u"Serie Orim"_s).trimmed() == serieOrim
                && int(numero(rs, u"Riga Orim"_s)) == rigaOrim && testoArchivio(rs, u"Codice Articolo"_s).trimmed() == articolo
                && !flagVero(rs, u"Flag Storno"_s)) {
                trovata = true;
                quantita = numero(rs, u"Quantità"_s);
                const double m = numero(rs, u"Moltiplicatore"_s);
                FunzioniComuni::InvertiFlagStorno(rs);
                FunzioniComuni::RegistraMovimentoMagazzino(rs, hwnd);
                rs.Delete();
                rs.Seek(u"="_s, {orim, serieChiave(serieOrim), rigaOrim, u"I"_s});
                if (!rs.NoMatch()) {
                    rs.Edit();
                    rs(u"Quantità Evasa"_s) = std::max(
                        0.0, numero(rs, u"Quantità Evasa"_s)
                                 - QuantitaEvasaDaRiga(quantita, m, numero(rs, u"Moltiplicatore"_s)));
                    rs.Update();
                }
                break;
            }
        }
        Q_UNUSED(trovata);
    }
}

bool frmDocumentiVendita::flagVero(const dao::Recordset &rs, const QString &campo)
{
    const vb::Variant v = rs(campo).Value();
    return !v.isNull() && v.toDouble() != 0;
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
    const vb::Variant numeroDoc = MFC::ConvertiNumero(txtNumeroDoc->text());
    const QString serie = serieChiave(txtSerie->text());
    // The rows of a year already closed stay.
    QString rifiuto = FunzioniComuni::RifiutoEsercizioChiusoDocumento(numeroDoc, txtSerie->text(), TipoMovimento);
    if (!rifiuto.isEmpty()) {
        avviso(rifiuto);
        return;
    }
    // An invoice already transferred to the accounting says so.
    std::optional<documents::DocumentoMemorizzato> memorizzato;
    if (tipo->Fattura())
        memorizzato = documents::DocumentoMemorizzatoDi(tipo->Tabella, long(numeroDoc.toDouble()), serie);
    forms::Beep();
    if (forms::MsgBox((memorizzato && memorizzato->Elaborata ? T::FatturaTrasferita : QString()) + T::DomandaCancella,
                      forms::vbQuestion | forms::vbYesNo, Caption())
        != forms::vbYes)
        return;
    Fase fase = Fase::Altro;
    try {
        FunzioniComuni::CursoreClessidraTemporaneo clessidra;
        FunzioniComuni::PostingSenzaMessaggi senzaMessaggi;
        modRete::Transazione transazione;
        // The maturities and commissions of a first print go with the
        // document, unless something has used them.
        rifiuto = cancellaScadenzeEProvvigioni();
        if (!rifiuto.isEmpty())
            throw Rinuncia{};
        dao::Recordset testata = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(tipo->Tabella, dao::dbOpenTable);
        testata.Index(u"PrimaryKey"_s);
        for (testata.Seek(u"="_s, {numeroDoc, serie}); !testata.NoMatch(); testata.Seek(u"="_s, {numeroDoc, serie}))
            testata.Delete();
        testata.Close();
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(kMovimenti, dao::dbOpenTable);
        rs.Index(u"PrimaryKey"_s);
        const QStringList righe = RigheDocumento();
        fase = Fase::Storno;
        stornaRighe(rs, numeroDoc, serie, nullptr);
        restituisciEvasione(rs, numeroDoc, serie, righe);
        rs.Close();
        transazione.Conferma();
    } catch (const Rinuncia &) {
        modRete::RilasciaBlocchiDB();
        avviso(rifiuto);
        return;
    } catch (...) {
        const int numero = numeroErrore();
        modRete::RilasciaBlocchiDB();
        if (fase == Fase::Storno)
            avviso(T::ErroreStornoCancellazione);
        else
            avviso(T::ErroreCancellazione + QString::number(numero), {}, forms::vbCritical);
        return;
    }
    modRete::RilasciaBlocchiDB();
    Azzera_Campi();
    FunzioniComuni::AbilitaPerTipo(*txtNumeroDoc);
    FunzioniComuni::AbilitaPerTipo(*txtSerie);
    txtSerie->setFocus(Qt::OtherFocusReason);
}

// Inside the deletion's transaction: the maturities and commissions of the
// document as stored (not as the window shows it now) go with it; the text of
// the refusal when something has used them.
QString frmDocumentiVendita::cancellaScadenzeEProvvigioni()
{
    const TipoDocumento *tipo = TipoDi(docVe_);
    if (!tipo->Fattura())
        return {};
    const std::optional<documents::DocumentoMemorizzato> documento = documents::DocumentoMemorizzatoDi(
        tipo->Tabella, long(MFC::ConvertiNumero(txtNumeroDoc->text())), txtSerie->text());
    return documento ? documents::CancellaScadenzeEProvvigioni(*documento) : QString();
}

void frmDocumentiVendita::cmdRipristina_Click()
{
    const TipoDocumento *tipo = TipoDi(docVe_);
    if (!tipo)
        return;
    forms::Beep();
    if (forms::MsgBox(T::DomandaRipristina, forms::vbQuestion | forms::vbYesNo, Caption()) != forms::vbYes)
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
    try {
        FunzioniComuni::RecordLetto testata(tipo->Tabella, {MFC::ConvertiNumero(txtNumeroDoc->text()),
                                                            serieChiave(txtSerie->text())});
        if (testata.trovato()) {
            dao::Recordset &rs = testata.recordset();
            rs.Edit();
            rs(u"Stampata"_s) = u"1"_s;
            rs.Update();
        }
    } catch (const dao::DaoError &) {
        modRete::RilasciaBlocchiDB();
        avviso(T::ErroreStampata);
    }
}
