// The batch runs of the sales-document window: the loaders that bring a
// transport document, a commitment or a periodic contract into the document
// being generated, the drivers that read a plan and generate one document per
// group of its lines, and the companion windows they leave open.
#include "BoxNumerico.h"
#include "Contesto.h"
#include "FunzioniComuniServizi.h"
#include "daoerror.h"
#include "errore.h"
#include "prompter.h"
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniEvasione.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "DescrizioneContratto.h"
#include "Generazione.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Testi.h"
#include "VariabiliGlobali.h"
#include "dao.h"
#include "frmDocumentiVendita.h"
#include "frmNote.h"
#include "modRete.h"
#include "vb.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using documents::Colonna;
using documents::LineaPiano;
using documents::RigaDocumento;
using documents::TipoPiano;
namespace MFC = ModFormattazioneCampi;
namespace T = TestiDocumenti;

std::function<std::optional<QVector<LineaPiano>>(TipoPiano)> frmDocumentiVendita::LetturaPiano = documents::LeggiPiano;

namespace {

const QString kTestate[] = {u"Documenti di trasporto"_s, u"Impegni da Clienti"_s};

QString testoDi(const dao::Recordset &rs, const QString &campo)
{
    const vb::Variant v = rs(campo).Value();
    return v.isNull() ? QString() : v.toString();
}

double numeroDi(const dao::Recordset &rs, const QString &campo)
{
    const vb::Variant v = rs(campo).Value();
    return v.isNull() ? 0.0 : MFC::ConvertiNumero(v);
}

int numeroErroreCorrente()
{
    try {
        throw;
    } catch (const vb::Errore &e) {
        return e.Number();
    } catch (...) {
        return 0;
    }
}

// The loader's frame: its flag on from the first step to the last, the wait
// pointer, and at the end the read locks released and the flag cleared.
class Caricamento {
public:
    explicit Caricamento(bool &flag) : flag_(flag)
    {
        flag_ = true;
        FunzioniComuni::CursoreAttesa();
    }
    ~Caricamento()
    {
        modRete::RilasciaBlocchiDB();
        FunzioniComuni::CursoreNormale();
        flag_ = false;
    }

private:
    bool &flag_;
};

// The progress of a batch run in the status bar: at most one text every
// 150 ms while the run goes, the last one when it ends; the window itself is
// not painted meanwhile. A text is made only when it is shown: the line of
// the plan it tells of is kept (the plan outlives the run).
class AvanzamentoLotto {
public:
    explicit AvanzamentoLotto(TipoPiano tipo) : tipo_(tipo) {}
    AvanzamentoLotto(const AvanzamentoLotto &) = delete;
    AvanzamentoLotto &operator=(const AvanzamentoLotto &) = delete;
    ~AvanzamentoLotto() { fine(); }
    void operator()(const LineaPiano &linea)
    {
        if (orologio_.isValid() && orologio_.elapsed() < kIntervalloMs) {
            inAttesa_ = &linea;
            return;
        }
        FunzioniComuni::MessaggioStato(documents::TestoStato(tipo_, linea));
        inAttesa_ = nullptr;
        orologio_.start();
    }
    // The text held back, shown now.
    void fine()
    {
        if (inAttesa_)
            FunzioniComuni::MessaggioStato(documents::TestoStato(tipo_, *inAttesa_));
        inAttesa_ = nullptr;
    }

private:
    static constexpr qint64 kIntervalloMs = 150;
    const TipoPiano tipo_;
    QElapsedTimer orologio_;
    const LineaPiano *inAttesa_ = nullptr;
};

// The rows list not painted while the rows of a source go in one by one:
// each insertion selects the new row, and a list that paints works out again
// where every row lies to show the selection. Painted once at the end, and
// brought once to the row selected last (not at every selection).
class RigheSenzaDisegno {
public:
    explicit RigheSenzaDisegno(QListWidget &lista)
        : lista_(lista), aggiornava_(lista.updatesEnabled()), scorreva_(lista.hasAutoScroll())
    {
        lista_.setUpdatesEnabled(false);
        lista_.setAutoScroll(false);
    }
    RigheSenzaDisegno(const RigheSenzaDisegno &) = delete;
    RigheSenzaDisegno &operator=(const RigheSenzaDisegno &) = delete;
    ~RigheSenzaDisegno()
    {
        lista_.setAutoScroll(scorreva_);
        if (scorreva_ && lista_.currentItem())
            lista_.scrollToItem(lista_.currentItem());
        lista_.setUpdatesEnabled(aggiornava_);
    }

private:
    QListWidget &lista_;
    bool aggiornava_, scorreva_;
};

} // namespace

// ---------------------------------------------------------------- loaders

void frmDocumentiVendita::erroreCaricamento(const QString &procedura)
{
    // A source's figure no row shows is told in words.
    try {
        throw;
    } catch (const documents::FiguraNonMostrabile &e) {
        avviso(testoFiguraNonMostrabile(e));
        return;
    } catch (...) {
    }
    const int numero = numeroErroreCorrente();
    FunzioniComuni::CursoreNormale();
    forms::Beep();
    forms::MsgBox(T::ErroreNonGestito + QString::number(numero), forms::vbExclamation,
                  procedura.isEmpty() ? Caption() : Caption() + u" - Procedura "_s + procedura);
}

void frmDocumentiVendita::copiaTestataSorgente(const dao::Recordset &rs, bool ddt)
{
    // What the driver wrote (causal) and what a source does not bring
    // (references of the header) stay as they are.
    QList<QLineEdit *> tenuti{txtCodiceCausale, txtDescrizioneCausale, txtNumeroDDT, txtSerieDDT,
                              txtDataDDT,       txtNumeroDocCon,       txtDataDocCon};
    QStringList testi;
    for (QLineEdit *e : tenuti)
        testi << e->text();
    const bool trasporto = !ddt && (docVe_ == u"DDT"_s || docVe_ == u"ORDINE"_s || docVe_ == u"IMPEGNO"_s
                                    || docVe_ == u"FATTURA ACCOMPAGNATORIA"_s);
    leggiTestata(rs, trasporto);
    for (int i = 0; i < tenuti.size(); ++i)
        scrivi(tenuti[i], testi[i]);
    txtScadenze->clear();
    if (!ddt)
        return;
    txtSerieDDT->clear();
    for (QLineEdit *e : {txtCodDest, txtIndirizzoDest, txtCapDest, txtLocalitàDest, txtProvinciaDest})
        e->clear();
    // A deferred invoice starts its maturities from its own date when the
    // payment asks for a different start.
    const bool diversa = DocumentiVendita::IsDataDiversa(txtCodicePagamento->text());
    txtInizioScadenza->setText(diversa ? MFC::TestoCampo(*txtDataDoc) : QString());
    for (QWidget *w : std::initializer_list<QWidget *>{txtInizioScadenza, lblInizioScadenza})
        diversa ? FunzioniComuni::AbilitaPerTipo(*w) : FunzioniComuni::DisabilitaPerTipo(*w);
}

void frmDocumentiVendita::sommaSpese(const dao::Recordset &rs)
{
    const QString valuta = testoDi(rs, u"Codice valuta"_s);
    const std::pair<QString, BoxNumerico *> spese[] = {
        {u"Spese di trasporto"_s, txtSpeseDiTrasporto}, {u"Spese accessorie"_s, txtSpeseAccessorie},
        {u"Spese varie"_s, txtSpeseVarie},             {u"Omaggi"_s, txtOmaggi},
        {u"Acconto"_s, txtAcconto}};
    for (const auto &[campo, box] : spese)
        box->setText(FunzioniComuni::FormattaImportoValuta(MFC::ConvertiNumero(box->Text()) + numeroDi(rs, campo),
                                                           valuta));
}

void frmDocumentiVendita::inserisciRigaRiferimenti(const QString &riferimenti)
{
    txtCodiceArticolo->setText(u"-D"_s);
    txtDescrizioneArticolo->setText(riferimenti.left(documents::Posizione(Colonna::Descrizione).larghezza));
    cmdIns_Click();
}

bool frmDocumentiVendita::inserimentoVuoto() const
{
    for (const QLineEdit *e : {txtCodiceArticolo, txtDescrizioneArticolo, txtDescrizioneArticolo2, txtUnitaMisura,
                               txtCodiceIva, txt1Sconto, txt2Sconto, txtPercProv, txtColli, txtLotto, txtContropartita})
        if (!e->text().isEmpty())
            return false;
    return txtQuantita->Text().isEmpty() && txtPrezzoUnitario->Text().isEmpty() && txtImporto->Text().isEmpty()
           && MFC::TestoCampo(*txtDataEvasione) == QString::fromUtf16(RigaDocumento::DataVuota)
           && MoltiplicatoreRigo.isEmpty() && NumeroOrimRigo.isEmpty() && SerieOrimRigo.isEmpty()
           && RigaOrimRigo.isEmpty() && PesoNettoUnitario == 0 && PesoLordoUnitario == 0 && VolumeUnitario == 0;
}

void frmDocumentiVendita::inserisciRighe(const QVector<QString> &righe, bool soloResidue,
                                         const std::optional<QString> &riferimenti)
{
    const RigheSenzaDisegno senzaDisegno(*lstRigheDoc);
    QVector<RigaCaricata> caricate;
    caricate.reserve(righe.size() + 1);
    if (riferimenti) {
        // The references row: "-D" and the text typed over an empty entry.
        if (inserimentoVuoto()) {
            RigaDocumento r;
            r[Colonna::Codice] = u"-D"_s;
            r[Colonna::Descrizione] = riferimenti->left(documents::Posizione(Colonna::Descrizione).larghezza);
            caricate.append({r.Linea(), r, QString()});
        } else {
            inserisciRigaRiferimenti(*riferimenti);
        }
    }
    for (const QString &linea : righe) {
        RigaDocumento r = RigaDocumento::DaLinea(linea);
        const bool descrittiva = r[Colonna::Codice].trimmed().toUpper() == u"-D"_s;
        const double residua = r.Numero(Colonna::Quantita) - r.Numero(Colonna::QuantitaEvasa);
        if (soloResidue && !descrittiva && residua <= 0)
            continue;
        // The quantity still to deliver.
        QString quantita = descrittiva || residua == 0 ? QString() : documents::TestoSemplice(residua);
        caricate.append({linea, std::move(r), std::move(quantita)});
    }
    inserisciRigheCaricate(caricate);
}

bool frmDocumentiVendita::caricaDocumentoSorgente(bool ddt, bool a_CaricaDatiTestata, const QString &Numero,
                                                  const QString &Serie, const QString &StrRiferimenti)
{
    const double numero = MFC::ConvertiNumero(Numero.trimmed());
    QString serie = Serie;
    serie = FunzioniComuni::AllineaSinistra(serie, 1);
    // The header, its rows and the state its save will compare: one read of the file.
    const dao::ReadTogether insieme(FunzioniComuni::Contesto().DbAzienda);
    FunzioniComuni::RecordLetto testata(kTestate[ddt ? 0 : 1], {numero, serie});
    const auto nomeDdt = [&] { return u"n. "_s + Numero.trimmed() + (serie.trimmed().isEmpty() ? QString() : u'/' + serie.trimmed()); };
    if (!testata.trovato()) {
        // A transport document deleted since the selection is named with
        // the ones invoiced or changed since.
        if (ddt)
            ddtNonUniti_.append({nomeDdt(), T::DdtCancellato});
        return true;
    }
    // A transport document's state, to be marked as the invoice holds it,
    // taken from these same reads: the header as its seek found it, as
    // LeggiDdtFatturato takes it.
    std::optional<FunzioniComuni::StatoDdt> stato;
    if (ddt) {
        // Selected to invoice and grouped into this invoice by its values
        // when the selection was made: one invoiced or set not to invoice
        // since is left out, one regrouped is not joined under the values of
        // another. Read here, in the invoice's read of the file; its save
        // checks the mark again as it writes it.
        const FunzioniComuni::RaggruppamentoDdt raggruppamento = FunzioniComuni::LeggiRaggruppamentoDdt(testata.recordset());
        QString motivo = FunzioniComuni::MotivoDdtNonFatturabile(testata.recordset());
        if (motivo.isEmpty() && !a_CaricaDatiTestata && raggruppamentoFattura_)
            motivo = FunzioniComuni::MotivoDdtNonUnibile(*raggruppamentoFattura_, raggruppamento);
        if (!motivo.isEmpty()) {
            ddtNonUniti_.append({nomeDdt(), motivo});
            return true;
        }
        if (a_CaricaDatiTestata)
            raggruppamentoFattura_ = raggruppamento;
        stato.emplace(numero, serie);
        stato->Testata(testata.recordset());
    }
    Stampato = Nuovo = false;
    RefreshNuovo();
    RefreshStampato();
    if (a_CaricaDatiTestata)
        copiaTestataSorgente(testata.recordset(), ddt);
    else if (ddt)
        sommaSpese(testata.recordset());

    // Every row, by its row number.
    QVector<QString> righe;
    leggiRigheMemorizzate(numero, serie, ddt ? u"D"_s : u"I"_s, [&](const QString &linea, int k, const vb::Variant &) {
        if (ddt) {
            righe.append(linea);
            return;
        }
        RigaDocumento r = RigaDocumento::DaLinea(linea);
        // The line names the commitment row it delivers by its identity.
        const int identita = FunzioniComuni::IdentitaRigaOrdine(
            qint64(numero), Serie, k, qint64(r.Numero(Colonna::NumeroOrim)), r[Colonna::SerieOrim],
            int(r.Numero(Colonna::RigaOrim)));
        r[Colonna::NumeroOrim] = QString::number(qint64(numero));
        r[Colonna::SerieOrim] = Serie.trimmed();
        r[Colonna::RigaOrim] = QString::number(identita);
        righe.append(r.Linea());
    }, stato ? &*stato : nullptr);
    if (stato)
        ddtDaMarcare_.append(stato->Letto());
    inserisciRighe(righe, !ddt, !ddt || !NoRiferimentiDdt ? std::optional(StrRiferimenti) : std::nullopt);
    return true;
}

bool frmDocumentiVendita::caricaCon(bool &flag, const QString &procedura, const std::function<void()> &lavoro)
{
    bool fatto = true;
    try {
        Caricamento inCorso(flag);
        lavoro();
    } catch (...) {
        // Told while the error is the one being handled, which says what it is.
        fatto = false;
        erroreCaricamento(procedura);
    }
    if (&flag == &CaricamentoDaImpegni)
        cmdCancella->setEnabled(false);
    if (!fatto)
        return false;
    // A run works them out once, after the last source of its document.
    if (!lottoDaSalvare_) {
        Calcola_Tabella_Iva();
        Calcola_Totali_Doc();
    }
    return true;
}

bool frmDocumentiVendita::CaricaDaDdT(bool a_CaricaDatiTestata, const QString &Numero, const QString &Serie,
                                      const QString &StrRiferimenti)
{
    return caricaCon(CaricamentoDaDdT, u"CaricaDaDdT"_s, [&] {
        FunzioniComuni::DisabilitaPerTipo(*txtNumeroDoc);
        caricaDocumentoSorgente(true, a_CaricaDatiTestata, Numero, Serie, StrRiferimenti);
    });
}

bool frmDocumentiVendita::CaricaDaImpegni(bool a_CaricaDatiTestata, const QString &Numero, const QString &Serie,
                                          const QString &StrRiferimenti)
{
    return caricaCon(CaricamentoDaImpegni, {},
                     [&] { caricaDocumentoSorgente(false, a_CaricaDatiTestata, Numero, Serie, StrRiferimenti); });
}

bool frmDocumentiVendita::CaricaDaContratti(bool a_CaricaDatiTestata, const QString &CodiceContratto,
                                            const QString &CodiceCliente, const QString &CodPagamento,
                                            const QString &DataRiferimento, const QString &StrRiferimenti)
{
    return caricaCon(CaricamentoDaContratti, u"CaricaDaContratti"_s, [&] {
        FunzioniComuni::DisabilitaPerTipo(*txtNumeroDoc);
        const QDate fine = documents::DataDaTesto(DataRiferimento);
        // The contract as the invoice takes it and as its save will find it, one read.
        std::optional<FunzioniComuni::ContrattoLetto> letto;
        std::optional<FunzioniComuni::RecordLetto> contratto;
        {
            const dao::ReadTogether insieme(FunzioniComuni::Contesto().DbAzienda);
            contratto.emplace(u"Contratti periodici"_s, QVector<vb::Variant>{CodiceContratto.trimmed(), CodiceCliente.trimmed()});
            if (contratto->trovato() && fine.isValid())
                letto = FunzioniComuni::LeggiContrattoFatturato(CodiceContratto.trimmed(), CodiceCliente.trimmed(), fine);
        }
        if (contratto->trovato()) {
            const dao::Recordset &rs = contratto->recordset();
            if (a_CaricaDatiTestata) {
                txtSerieDDT->clear();
                TipoControparte = u"C"_s;
                txtCodiceCliente->setText(CodiceCliente);
                if (FunzioniComuni::EsisteCliFor(CodiceCliente, u"C"_s))
                    txtCodiceCliente_LostFocus();
                if (!CodPagamento.trimmed().isEmpty()) {
                    txtCodicePagamento->setText(CodPagamento.trimmed());
                    txtCodicePagamento_LostFocus();
                }
                if (txtCodicePagamento->text().trimmed().isEmpty()) {
                    txtCodicePagamento->setText(FunzioniComuni::PagamentoContanti());
                    txtCodicePagamento_LostFocus();
                }
            }
            // The contract's last invoicing date goes with the invoice's save.
            if (letto)
                contrattiDaMarcare_.append(std::move(*letto));
            const QDate r = fine.isValid() ? fine : documents::DataDaTesto(MFC::TestoCampo(*txtDataDoc));
            const QString descrizione = FunzioniComuni::EspandiDescrizioneContratto(
                testoDi(rs, u"Descrizione contratto"_s), r, int(numeroDi(rs, u"Scadenza contratto"_s)));
            QStringList pezzi = documents::RigheDescrizione(descrizione);
            if (pezzi.isEmpty())
                pezzi << QString();
            QVector<QString> buffer;
            for (int i = 0; i < pezzi.size(); ++i) {
                RigaDocumento riga;
                riga[Colonna::Descrizione] = pezzi[i];
                riga[Colonna::Moltiplicatore] = u"1"_s;
                riga[Colonna::DataEvasione] = QString::fromUtf16(RigaDocumento::DataVuota);
                if (i + 1 < pezzi.size()) {
                    riga[Colonna::Codice] = u"-D"_s;
                } else {
                    riga[Colonna::Codice] = u"-M"_s;
                    riga[Colonna::UnitaMisura] = testoDi(rs, u"Unita Misura"_s);
                    riga[Colonna::Quantita] = FunzioniComuni::FormattaQuantita(numeroDi(rs, u"Quantità"_s));
                    riga[Colonna::Prezzo] = FunzioniComuni::FormattaImportoValuta(numeroDi(rs, u"Prezzo Unitario"_s),
                                                                                  std::nullopt, true);   // a price
                    riga[Colonna::CodiceIva] = testoDi(rs, u"Codice Iva"_s);
                }
                buffer << riga.Linea();
            }
            const vb::Variant riferimenti = rs(u"Riferimenti in fattura"_s).Value();
            inserisciRighe(buffer, false,
                           riferimenti.isNull() || riferimenti.toBool() ? std::optional(StrRiferimenti) : std::nullopt);
        }
    });
}

void frmDocumentiVendita::dimenticaSorgenti()
{
    ddtDaMarcare_.clear();
    contrattiDaMarcare_.clear();
    raggruppamentoFattura_.reset();
}

// ---------------------------------------------------------------- drivers

void frmDocumentiVendita::Generazione(const QString &modalita)
{
    if (modalita == u"DDT IMPEGNO"_s || modalita == u"FATTURA IMPEGNO"_s)
        GeneraDaImpegni(modalita);
    else if (modalita == u"FATTURA DIFFERITA"_s)
        GeneraFattureDifferite();
    else if (modalita == u"FATTURA CONTRATTO"_s)
        GeneraFattureContratti();
}

std::optional<QVector<LineaPiano>> frmDocumentiVendita::leggiPiano(TipoPiano tipo)
{
    std::optional<QVector<LineaPiano>> linee;
    if (LetturaPiano)
        linee = LetturaPiano(tipo);
    if (!linee) {
        forms::Beep();
        forms::MsgBox(T::PianoIllegibile.arg(documents::PercorsoPiano(tipo)),
                      forms::vbExclamation, Caption());
    }
    return linee;
}

void frmDocumentiVendita::mostraDialogo(const QString &nome, bool padre)
{
    VariabiliGlobali::RisultatoGenerazione = 0;   // no outcome of an earlier run is acted on
    forms::Form *dialogo = forms::CreaFinestra(nome);
    if (!dialogo) {
        FunzioniComuni::CursoreNormale();
        return;
    }
    if (auto *d = dynamic_cast<DocumentiVendita::DialogoDelDocumento *>(dialogo); padre && d)
        d->ImpostaFormPadre(this);
    FunzioniComuni::CursoreNormale();
    dialogo->ShowModal();
    activateWindow();
}

documents::EsitoGenerazione frmDocumentiVendita::eseguiPiano(TipoPiano tipo, const QVector<LineaPiano> &linee)
{
    documents::EsitoGenerazione esito;
    AvanzamentoLotto avanzamento(tipo);
    struct Lotto {
        bool &inCorso;
        std::optional<std::pair<QString, DocumentiVendita::OpzioniLette>> &opzioni;
        Lotto(bool &b, std::optional<std::pair<QString, DocumentiVendita::OpzioniLette>> &o) : inCorso(b), opzioni(o)
        {
            inCorso = true;
            opzioni.reset();
        }
        ~Lotto()
        {
            inCorso = false;
            opzioni.reset();
        }
    } lotto(lottoDaSalvare_, opzioniDelLotto_);
    const QVector<documents::GruppoPiano> gruppi = documents::Raggruppa(linee);
    auto conSerie = [](const QString &numero, const QString &serie) {
        return numero.trimmed() + (serie.trimmed().isEmpty() ? QString() : u'/' + serie.trimmed());
    };
    auto nome = [&](const LineaPiano &l) { return conSerie(l.numero, l.serie); };
    // A document not stored is named by what it was to be made of.
    auto sorgenti = [&](const documents::GruppoPiano &g) {
        QStringList nomi;
        for (int i = g.prima; i <= g.ultima; ++i)
            nomi << (tipo == TipoPiano::Differite ? conSerie(linee[i].numeroOrigine, linee[i].serieOrigine)
                                                  : linee[i].numeroOrigine.trimmed());
        return (tipo == TipoPiano::Differite ? u"D.d.T. n. "_s : u"Contr. "_s) + nomi.join(u", "_s);
    };
    documents::NumeriDelPiano numeri;
    for (const documents::GruppoPiano &g : gruppi) {
        const LineaPiano &prima = linee[g.prima];
        if (!g.difetto.isEmpty()) {
            esito.scartate << nome(prima) + u": "_s + g.difetto;
            continue;
        }
        // One document's reads (its sources, their causals, VAT codes and
        // payment, what its save checks before writing) share one read of
        // the company file; the save's transaction ends it, so it lasts one
        // document and never keeps another station from saving for longer.
        const dao::ReadTogether lettura(FunzioniComuni::Contesto().DbAzienda);
        modificato_ = false;
        Azzera_Campi();
        ddtNonUniti_.clear();
        const QString numero = numeri.Prendi(prima.serie, prima.numero);
        txtSerie->setText(prima.serie);
        txtNumeroDoc->setText(numero);
        txtDataDoc->setText(prima.data);
        txtCodiceCausale->setText(prima.causale);
        txtDescrizioneCausale->setText(prima.descrizioneCausale);
        // The window goes into data mode with the run's first document and
        // stays there: emptying it does not go back to the key. What each
        // document's save reads of the fields' state (the maturity start,
        // the exchange rate) its loader sets.
        if (Tag() != T::Dati)
            MFC::ModalitaDati2(u"txtSerie"_s, u"txtNumeroDoc"_s, u"txtDataDoc"_s, *this);
        bool caricato = true;
        for (int i = g.prima; i <= g.ultima && caricato; ++i) {
            const LineaPiano &l = linee[i];
            const QString riferimenti = documents::TestoRiferimenti(tipo, l);
            if (tipo == TipoPiano::Differite) {
                // The first transport document found still to invoice gives
                // the invoice its header and values: one deleted, invoiced or
                // set not to invoice since the selection leaves that to the
                // next, as the selection would have.
                caricato = CaricaDaDdT(!raggruppamentoFattura_, l.numeroOrigine.trimmed(), l.serieOrigine, riferimenti);
                avanzamento(l);
            } else {
                caricato = CaricaDaContratti(i == g.prima, l.numeroOrigine.trimmed(), l.cliente, l.pagamento,
                                             prima.dataRiferimento, riferimenti);
            }
        }
        // Not one transport document left to invoice: no invoice, and its
        // number goes to the next.
        const bool vuota = tipo == TipoPiano::Differite && caricato && !raggruppamentoFattura_;
        if (caricato && !vuota) {
            Calcola_Tabella_Iva();
            Calcola_Totali_Doc();
        }
        // A loader that stopped leaves the document out whole; only a stored
        // invoice is counted and takes its number.
        bool salvata = false;
        if (!vuota) {
            salvata = caricato && Verifica_campi_obbligatori() && Salva_Record();
            if (salvata)
                ++esito.generate;
            else
                esito.fallite << sorgenti(g);
        }
        // The run ends on its first invoice stored (on the first number of
        // its plan when none is).
        if (salvata ? esito.generate == 1 : esito.primoNumero.isEmpty()) {
            esito.primoNumero = numero;
            esito.primaSerie = prima.serie;
        }
        // A number no invoice took goes to the next; one another station
        // took meanwhile (the save refused it) is that station's.
        if (!salvata) {
            QString serie = prima.serie;
            const FunzioniComuni::RecordLetto presa(
                u"Fatture"_s, {qint64(std::llround(MFC::ConvertiNumero(numero))), FunzioniComuni::AllineaSinistra(serie, 1)});
            if (!presa.trovato())
                numeri.Restituisci(prima.serie, numero);
        }
        for (const auto &[ddt, motivo] : std::as_const(ddtNonUniti_))
            esito.nonUniti << ddt + (salvata ? T::PerLaFattura + conSerie(numero, prima.serie) + u')' : QString()) + u": "_s
                                  + motivo;
        ddtNonUniti_.clear();
    }
    modificato_ = false;
    if (!gruppi.isEmpty())
        Azzera_Campi();
    return esito;
}

void frmDocumentiVendita::riportaEsito(const documents::EsitoGenerazione &esito, const QString &titolo, bool conteggio)
{
    if (conteggio && esito.generate > 0) {
        forms::Beep();
        forms::MsgBox(T::ElaborazioneCompletata + u'\r' + T::GenerateN + QString::number(esito.generate)
                          + T::NuoveFatture,
                      forms::vbExclamation, titolo);
    }
    if (!esito.fallite.isEmpty() || !esito.scartate.isEmpty() || !esito.nonUniti.isEmpty()) {
        QStringList righe;
        if (!esito.fallite.isEmpty())
            righe << T::FattureNonGenerate + esito.fallite.join(u"; "_s);
        if (!esito.scartate.isEmpty())
            righe << T::GruppiScartati + esito.scartate.join(u"\r"_s);
        if (!esito.nonUniti.isEmpty())
            righe << T::DdtNonUniti + esito.nonUniti.join(u"\r"_s);
        forms::Beep();
        forms::MsgBox(righe.join(u"\r"_s), forms::vbExclamation, titolo);
    }
}

void frmDocumentiVendita::apriPrimaGenerata(const documents::EsitoGenerazione &esito)
{
    if (esito.primoNumero.isEmpty())
        return;
    txtSerie->setText(esito.primaSerie);
    txtNumeroDoc->setText(esito.primoNumero);
    // The date's focus loads the invoice, as for a number typed.
    MFC::ModalitaChiave2(u"txtSerie"_s, u"txtNumeroDoc"_s, u"txtDataDoc"_s, *this);
    txtDataDoc->setFocus(Qt::OtherFocusReason);
    if (Tag() != T::Dati)
        txtDataDoc_GotFocus();
}

forms::Form *frmDocumentiVendita::elencoGenerate(void (DocumentiVendita::ElencoFattureGenerate::*carica)())
{
    // One list at a time: a list already open is filled again, not doubled.
    forms::Form *elenco = forms::TrovaForm(u"frmFattureGenerate"_s);
    const bool aperto = elenco != nullptr;
    if (!aperto)
        elenco = forms::CreaFinestra(u"frmFattureGenerate"_s);
    auto *e = dynamic_cast<DocumentiVendita::ElencoFattureGenerate *>(elenco);
    if (!e)
        return nullptr;
    if (!aperto)
        elenco->Load();
    (e->*carica)();
    // The window the list opens and prints the invoices in.
    e->setFormChiamante(this);
    return elenco;
}

// While a trial run works on the copy of the company database, no other
// window works: at its end, on every path, the company database is back.
class frmDocumentiVendita::ProvaSuCopia {
public:
    explicit ProvaSuCopia(frmDocumentiVendita &f) : f_(f)
    {
        for (forms::Form *altra : forms::Forms())
            if (altra != &f && altra->isEnabled()) {
                altra->setEnabled(false);
                disabilitate_ << altra;
            }
        if (auto *principale = qobject_cast<QMainWindow *>(
                dynamic_cast<QWidget *>(forms::finestraPrincipale())))
            if (principale->menuBar() && principale->menuBar()->isEnabled()) {
                menu_ = principale->menuBar();
                menu_->setEnabled(false);
            }
        f_.setPuntandoSuArchiviTemporanei(true);
    }
    ~ProvaSuCopia()
    {
        if (f_.PuntandoSuArchiviTemporanei())
            f_.setPuntandoSuArchiviTemporanei(false);
        for (const QPointer<forms::Form> &altra : std::as_const(disabilitate_))
            if (altra)
                altra->setEnabled(true);
        if (menu_)
            menu_->setEnabled(true);
    }

private:
    frmDocumentiVendita &f_;
    QList<QPointer<forms::Form>> disabilitate_;
    QPointer<QMenuBar> menu_;
};

void frmDocumentiVendita::setPuntandoSuArchiviTemporanei(bool temporanei)
{
    if (temporanei == puntandoSuArchiviTemporanei_)
        return;
    if (temporanei) {
        puntandoSuArchiviTemporanei_ = FunzioniComuni::CreaArchiviTemporanei();
        return;
    }
    FunzioniComuni::ApriArchivioTemporaneo(true);
    puntandoSuArchiviTemporanei_ = false;
}

void frmDocumentiVendita::GeneraFattureDifferite()
{
    Show();
    mostraDialogo(u"frmFatturaDifferita"_s, false);
    const int risultato = VariabiliGlobali::RisultatoGenerazione;
    if (risultato == 0)
        return;
    if (risultato != -1) {
        std::optional<ProvaSuCopia> prova;
        if (risultato == 2) {
            repaint();
            prova.emplace(*this);
            if (!PuntandoSuArchiviTemporanei()) {
                VariabiliGlobali::RisultatoGenerazione = 0;
                return;
            }
        }
        repaint();
        const auto linee = leggiPiano(TipoPiano::Differite);
        if (!linee) {
            if (prova)
                VariabiliGlobali::RisultatoGenerazione = 0;
            return;
        }
        const documents::EsitoGenerazione esito = eseguiPiano(TipoPiano::Differite, *linee);
        FunzioniComuni::MessaggioStato(T::Pronto);
        riportaEsito(esito, T::TitoloFattureDifferite, !prova);
        if (prova) {
            // The invoices are printed from the copy, which then goes.
            if (forms::Form *elenco = elencoGenerate(&DocumentiVendita::ElencoFattureGenerate::CaricaFattureGenerate)) {
                dynamic_cast<DocumentiVendita::ElencoFattureGenerate &>(*elenco).Stampa_Automatica(false);
                elenco->Unload();
            }
            VariabiliGlobali::RisultatoGenerazione = 0;
            QFile::remove(documents::PercorsoPiano(TipoPiano::Differite));
            return;
        }
        apriPrimaGenerata(esito);
    }
    if (forms::Form *elenco = elencoGenerate(&DocumentiVendita::ElencoFattureGenerate::CaricaFattureGenerate))
        elenco->Show();
}

void frmDocumentiVendita::GeneraFattureContratti()
{
    Show();
    activateWindow();
    if (VariabiliGlobali::RisultatoGenerazione != -1) {
        const auto linee = leggiPiano(TipoPiano::Contratti);
        if (linee) {
            const documents::EsitoGenerazione esito = eseguiPiano(TipoPiano::Contratti, *linee);
            riportaEsito(esito, T::TitoloFattureContratti, true);
            apriPrimaGenerata(esito);
        }
    }
    if (forms::Form *elenco = elencoGenerate(&DocumentiVendita::ElencoFattureGenerate::CaricaFattureGenerateDaContratti))
        elenco->Show();
}

void frmDocumentiVendita::GeneraDaImpegni(const QString &modalita)
{
    Show();
    FunzioniComuni::CursoreAttesa();
    mostraDialogo(u"frmEvasioneImpegni"_s, true);
    if (VariabiliGlobali::RisultatoGenerazione <= 0)
        return;
    const auto linee = leggiPiano(TipoPiano::Impegni);
    if (!linee)
        return;
    AvanzamentoLotto avanzamento(TipoPiano::Impegni);
    for (int i = 0; i < linee->size(); ++i) {
        const LineaPiano &l = (*linee)[i];
        const QString riferimenti = documents::TestoRiferimenti(TipoPiano::Impegni, l);
        if (i == 0) {
            txtSerie->setText(l.serie);
            txtNumeroDoc->setText(l.numero.trimmed());
            txtDataDoc->setText(l.data);
            txtCodiceCausale->setText(l.causale);
            txtDescrizioneCausale->setText(l.descrizioneCausale);
            MFC::ModalitaDati2(u"txtSerie"_s, u"txtNumeroDoc"_s, u"txtDataDoc"_s, *this);
        }
        CaricaDaImpegni(i == 0, l.numeroOrigine.trimmed(), l.serieOrigine, riferimenti);
        avanzamento(l);
    }
    avanzamento.fine();
    forms::Beep();
    forms::MsgBox(T::ElaborazioneCompletataImpegni, forms::vbExclamation,
                  modalita == u"DDT IMPEGNO"_s ? T::TitoloDdtDaImpegni : T::TitoloFattureDaImpegni);
    txtDataDoc->setFocus(Qt::OtherFocusReason);
    FunzioniComuni::SelezionaTesto(*txtDataDoc);
    txtCodiceCausale_LostFocus();
}

// ---------------------------------------------------------------- companion windows

void frmDocumentiVendita::cmdElaborazioni_Click()
{
    forms::Form *elenco = elencoGenerate(&DocumentiVendita::ElencoFattureGenerate::CaricaTutteFatture);
    if (!elenco)
        return;
    elenco->setCaption(T::ElaborazioniAvanzate);
    elenco->Show();
}

void frmDocumentiVendita::cmdNote_Click()
{
    if (batchInCorso())
        return;
    // No counterparty, no notes to show.
    if (txtCodiceCliente->text().trimmed().isEmpty()) {
        forms::Beep();
        return;
    }
    mostraNote(txtCodiceCliente->text(), true);
}

void frmDocumentiVendita::ScaricaFattureGenerate()
{
    if (forms::Form *elenco = forms::TrovaForm(u"frmFattureGenerate"_s))
        elenco->Unload();
}

void frmDocumentiVendita::ScaricaNote()
{
    // The notes of another open document's counterparty stay for it.
    forms::Form *destino = VariabiliGlobali::FormChiamanteNote;
    if (destino && destino != this && forms::Forms().contains(destino))
        return;
    if (forms::Form *note = forms::TrovaForm(u"frmNote"_s))
        note->Unload();
}
