// The sales-document window: the counterparty and the fields that take their
// defaults from it (destination, address for correspondence, bank and
// agency, price list, zone and sub-zone, the customer's VAT code).
#include "BoxNumerico.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "Testi.h"
#include "VariabiliGlobali.h"
#include "daoerror.h"
#include "frmDocumentiVendita.h"
#include "frmNote.h"
#include "prompter.h"
#include "vb.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace MFC = ModFormattazioneCampi;
namespace T = TestiDocumenti;
using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::RecordLetto;

namespace {

// The fields a counterparty gives the document: always, for the types that
// carry transport data, with commission management.
enum class Quando { Sempre, Trasporto, Provvigioni };
struct CampoControparte {
    const char *controllo;
    const char *campo;
    Quando quando = Quando::Sempre;
    bool comeRegistrato = false;   // the stored text, not the display form
};
const CampoControparte kCampiControparte[] = {
    {"txtRagioneSociale", "Ragione Sociale"},
    {"txtIndirizzo", "Indirizzo"},
    {"txtCap", "CAP"},
    {"txtLocalità", "Località"},
    {"txtProvincia", "Provincia"},
    {"txtPI", "Partita Iva"},
    {"txtCF", "Codice Fiscale"},
    {"txtScontoCliente", "Sconto %"},
    {"txtScontoCliente2", "Sconto2 %"},
    {"chkPersonaFisica", "Persona Fisica"},
    {"txtCodiceIvaCliente", "Codice Iva"},
    {"txtCodicePagamento", "Codice Pagamento"},
    {"txtCodiceBanca", "Codice Banca"},
    {"txtDescrizioneBanca", "Descrizione Banca"},
    {"txtCodiceAgenzia", "Codice Agenzia"},
    {"txtDescrizioneAgenzia", "Descrizione Agenzia"},
    {"txtCodiceZona", "Codice Zona"},
    {"txtCodiceSottozona", "Codice SottoZona"},
    {"txtDescrizioneZona", "Descrizione Zona"},
    {"txtDescrizioneSottozona", "Descrizione Sottozona"},
    {"txtNumeroListino", "Numero Listino"},
    {"txtDescrizioneListino", "Descrizione Listino"},
    {"txtCodValuta", "Codice valuta"},
    {"chkAddebitoSpese", "Addebito spese incasso"},
    {"chkAddebitoBolli", "Addebito bolli in fattura"},
    {"chkScorporoIva", "Scorporo iva"},
    {"txtAnnota", "Note su documenti vendita", Quando::Sempre, true},
    {"txtCodAspettoBeni", "Cod Aspetto Beni", Quando::Trasporto},
    {"txtDesAspettoBeni", "Des Aspetto Beni", Quando::Trasporto},
    {"txtCodPorto", "Cod Porto", Quando::Trasporto},
    {"txtDesPorto", "Des Porto", Quando::Trasporto},
    {"txtCodMezzo", "Cod Mezzo", Quando::Trasporto},
    {"txtDesMezzo", "Des Mezzo", Quando::Trasporto},
    {"txtFlagMezzo", "Mezzo di trasporto", Quando::Trasporto},
    {"txtCodVettore", "Cod Vettore", Quando::Trasporto},
    {"txtRagVettore", "Rag Vettore", Quando::Trasporto},
    {"chkFattRiep", "Fattura riepilogativa", Quando::Trasporto},
    {"txtCodAgente", "Cod Agente", Quando::Provvigioni},
    {"txtCodSubagente", "Cod SubAgente", Quando::Provvigioni},
    {"txtScaglioneProvv", "Scaglione provvigioni", Quando::Provvigioni},
    {"txtScaglioneSubagente", "Scaglione provvigioni subagente", Quando::Provvigioni},
};

// A field's text as FormattaCampo shows it (as stored, with `comeRegistrato`):
// a text field, shown as stored (Null empty), read as text without a value.
QString testoCampo(const dao::CurrentRecord &record, const dao::Field &campo, bool comeRegistrato = false)
{
    const int tipo = campo.Type();
    if (tipo == dao::dbText || tipo == dao::dbMemo)
        return record.Text(campo);
    return comeRegistrato ? FunzioniComuni::ValoreCampo(campo, QString()).toString()
                          : FunzioniComuni::FormattaCampo(campo, QString()).toString();
}

// The leave checks of code fields stay quiet while the focus is moved by a lookup.
struct RicercaInCorso {
    RicercaInCorso() { MFC::RicercaInCorso = true; }
    ~RicercaInCorso() { MFC::RicercaInCorso = false; }
};

} // namespace

QString frmDocumentiVendita::tabellaControparte() const
{
    return TipoControparte == u"F"_s ? u"Anagrafica Fornitori"_s : u"Anagrafica Clienti"_s;
}

// ---------------------------------------------------------------- the counterparty

void frmDocumentiVendita::txtCodiceCliente_LostFocus() { lascia(txtCodiceCliente); }

void frmDocumentiVendita::convalidaControparte()
{
    zeri(txtCodiceCliente, 6);
    const QString codice = txtCodiceCliente->text();
    if (codice.isEmpty()) {
        svuotaControparte();
        return;
    }
    FunzioniComuni::CursoreClessidraTemporaneo clessidra;
    // The record and everything the header then reads from it (destinations,
    // agents, payment, currency, list, balance, notes): one read.
    dao::ReadTogether lettura(FunzioniComuni::Contesto().DbAzienda);
    RecordLetto controparte(tabellaControparte(), {codice});
    if (!controparte.trovato()) {
        avviso(T::CodiceControparteNonInArchivio.arg(lblCliFo->text()));
        MFC::ValoreCampoAttivo.Nome.clear();   // read again at the next leave
        rimanda(txtCodiceCliente);
        return;
    }
    if (MFC::LostFocus_Invariato(*txtCodiceCliente))
        return;
    copiaControparte(controparte.recordset());
}

void frmDocumentiVendita::copiaControparte(dao::Recordset &rs)
{
    const QString codice = txtCodiceCliente->text();
    const DocumentiVendita::TipoDocumento *tipo = DocumentiVendita::TipoDi(docVe_);
    if (campiControparte_.isEmpty())
        for (const CampoControparte &c : kCampiControparte) {
            QWidget *controllo = Controllo(QString::fromUtf8(c.controllo));
            campiControparte_.push_back({qobject_cast<QCheckBox *>(controllo), qobject_cast<QLineEdit *>(controllo),
                                         QString::fromUtf8(c.campo), -1, {}, 0});
        }
    if (tabellaCampi_ != rs.Name()) {
        tabellaCampi_ = rs.Name();
        for (CampoCopiato &dove : campiControparte_)
            dove.colonna = -1;
    }
    const dao::CurrentRecord record(rs);
    // A field's place, found by name only the first time and whenever the
    // place holds another field (the table read again with other columns).
    auto postoDi = [&rs](CampoCopiato &dove) {
        if (dove.colonna >= 0) {
            try {
                if (rs.FieldName(dove.colonna) == dove.nomeColonna)
                    return dove.colonna;
            } catch (const dao::DaoError &) {
                // Fewer columns than before: found by name below.
            }
        }
        const dao::Field campo = rs(dove.campo);
        dove.colonna = campo.OrdinalPosition();
        dove.nomeColonna = campo.Name();
        dove.tipo = campo.Type();
        return dove.colonna;
    };
    auto copia = [&](Quando quando) {
        for (int i = 0; i < int(std::size(kCampiControparte)); ++i) {
            const CampoControparte &c = kCampiControparte[i];
            if (c.quando != quando)
                continue;
            CampoCopiato &dove = campiControparte_[i];
            const int posto = postoDi(dove);
            if (dove.spunta) {
                dove.spunta->setChecked(record.Long(rs.Fields(posto)) != 0);   // Null: unchecked
            } else if (dove.testo) {
                // A text field is shown as stored: read by its place.
                const QString testo = dove.tipo == dao::dbText || dove.tipo == dao::dbMemo
                                          ? record.Text(posto)
                                          : testoCampo(record, rs.Fields(posto), c.comeRegistrato);
                if (dove.testo == txtScaglioneSubagente && testo.isEmpty())
                    scaglioneSubagenteVuoto_ = true;
                else
                    scrivi(dove.testo, testo);
            }
        }
    };
    copia(Quando::Sempre);
    QVector<IndirizzoSede> indirizzi;
    const QStringList prime = primeDestinazioni(TipoControparte, codice, {u"D"_s, u"S"_s}, &indirizzi);
    // Kept for the two leaves below, and only for them.
    struct Proposte {
        std::optional<SediProposte> &p;
        ~Proposte() { p.reset(); }
    } proposte{sediProposte_};
    if (!prime[0].isEmpty() || !prime[1].isEmpty()) {
        SediProposte &p = sediProposte_.emplace();
        p.tipo = TipoControparte;
        p.anagrafico = codice.trimmed();
        for (int i = 0; i < 2; ++i)
            if (!prime[i].isEmpty())
                p.sedi.push_back({prime[i], indirizzi[i]});
        p.versione = FunzioniComuni::Contesto().DbAzienda.DataVersion();
    }
    if (txtCodDest->isEnabled())
        scrivi(txtCodDest, prime[0]);
    if (txtCodRec->isEnabled())
        scrivi(txtCodRec, prime[1]);
    if (tipo && tipo->DatiTrasporto())
        copia(Quando::Trasporto);
    if (GestioneProvvigioni) {
        // An empty bracket the sub-agent's leave did not write "0" is written
        // empty, whatever becomes of the leaves.
        struct Scaglione {
            frmDocumentiVendita &f;
            ~Scaglione()
            {
                if (std::exchange(f.scaglioneSubagenteVuoto_, false))
                    f.scrivi(f.txtScaglioneSubagente, QString());
            }
        } scaglione{*this};
        copia(Quando::Provvigioni);
        txtCodAgente_LostFocus();
        txtCodSubagente_LostFocus();
    }
    if (txtCodDest->isEnabled())
        txtCodDest_LostFocus();
    if (txtCodRec->isEnabled())
        txtCodRec_LostFocus();
    {
        // Both recompute the totals: step 14 below does it once for all.
        totaliRimandati_ = true;
        struct Fine {
            bool &b;
            ~Fine() { b = false; }
        } fine{totaliRimandati_};
        txtCodicePagamento_LostFocus();
        txtCodValuta_LostFocus();
    }

    // A customer whose price list is in the document's currency: the
    // currency is the list's.
    const QString valutaListino =
        FunzioniComuni::ValutaListino(FunzioniComuni::ValoreCampo(rs(u"Numero Listino"_s), QString()).toString());
    const bool bloccata = !valutaListino.isEmpty() && valutaListino == txtCodValuta->text();
    for (QWidget *c : std::initializer_list<QWidget *>{txtCodValuta, lblValuta})
        bloccata ? FunzioniComuni::DisabilitaPerTipo(*c) : FunzioniComuni::AbilitaPerTipo(*c);

    Calcola_Totali_Doc();
    // The credit limit of the record just read (FidoCliFor reads the same
    // field of the same record).
    txtFido->setText(FunzioniComuni::FormattaImportoValuta(FunzioniComuni::ValoreCampo(rs(u"Fido"_s), 0).toCurrency()));
    txtSaldo->setText(FunzioniComuni::FormattaImportoValuta(FunzioniComuni::SaldoScadenze(codice, TipoControparte)));
    if (!CaricamentoDaImpegni && !CaricamentoDaDdT && !CaricamentoDaContratti) {
        // The notes window opens for notes; a counterparty without any just hides it.
        if (FunzioniComuni::ValoreCampo(rs(u"Note"_s), QString()).toString().trimmed().isEmpty())
            nascondiNote();
        else
            mostraNote(codice);
    }
}

void frmDocumentiVendita::svuotaControparte()
{
    for (QLineEdit *e : {txtRagioneSociale, txtIndirizzo, txtCap, txtLocalità, txtProvincia, txtPI, txtCF,
                         txtCodiceIvaCliente})
        e->clear();
    chkPersonaFisica->setChecked(false);
    for (QLineEdit *e : {txtScontoCliente, txtScontoCliente2, txtScontoPagamento})
        e->clear();
    txtInizioScadenza->clear();
    FunzioniComuni::DisabilitaPerTipo(*txtInizioScadenza);
    FunzioniComuni::DisabilitaPerTipo(*lblInizioScadenza);
    for (QLineEdit *e : {txtCodicePagamento, txtCodiceBanca, txtCodiceAgenzia, txtCodiceZona, txtCodiceSottozona,
                         txtCodAgente})
        svuotaELascia(e);
    txtCodSubagente->clear();
    scrivi(txtScaglioneSubagente, u"0"_s);
    txtCodSubagente_LostFocus();
    // The customer's commission bracket goes with the customer, as his agent does.
    svuota({txtScaglioneProvv});
    cmbCalcoloProvv->setCurrentIndex(DocumentiVendita::PerArticolo);
    for (QLineEdit *e : {txtNumeroListino, txtCodDest, txtCodRec})
        svuotaELascia(e);
    for (QCheckBox *c : {chkAddebitoSpese, chkAddebitoBolli, chkScorporoIva})
        c->setChecked(false);
    txtAnnota->clear();
    txtSaldo->clear();
    txtFido->clear();
    if (const DocumentiVendita::TipoDocumento *tipo = DocumentiVendita::TipoDi(docVe_); tipo && tipo->DatiTrasporto()) {
        for (QLineEdit *e : {txtCodAspettoBeni, txtCodPorto, txtCodMezzo, txtCodVettore})
            svuotaELascia(e);
        chkFattRiep->setChecked(false);
    }
    svuotaELascia(txtCodValuta);
    Calcola_Totali_Doc();
    nascondiNote();
}

QString frmDocumentiVendita::GetPrimaDestinazione(const QString &tipoCliFor, const QString &codice,
                                                 const QString &tipoRecord)
{
    return primeDestinazioni(tipoCliFor, codice, {tipoRecord}).value(0);
}

// The first destination of each record type asked for, in one pass over the
// counterparty's records in the order of "Key Codice Anagrafico" (code, kind,
// destination code): the records a seek of the code on that index walks.
QStringList frmDocumentiVendita::primeDestinazioni(const QString &tipoCliFor, const QString &codice,
                                                   const QStringList &tipiRecord, QVector<IndirizzoSede> *indirizzi)
{
    QStringList prime(tipiRecord.size());
    if (indirizzi)
        *indirizzi = QVector<IndirizzoSede>(tipiRecord.size());
    const QString anagrafico = codice.trimmed();
    if (anagrafico.isEmpty())
        return prime;
    RecordLetto destinazioni(RecordLetto::Istruzione{
        u"SELECT [Codice anagrafico], [Tipo clifor], [Tipo record], [Codice destinazione], "
        "Indirizzo, [Località], CAP, Provincia FROM Destinazioni "
        "WHERE [Codice anagrafico] = ? ORDER BY [Codice anagrafico], [Tipo clifor], [Codice destinazione]"_s,
        {anagrafico}, true});
    if (!destinazioni.trovato())
        return prime;
    dao::Recordset &rs = destinazioni.recordset();
    const dao::Field codiceAnagrafico = rs.Fields(0), tipo = rs.Fields(1), record = rs.Fields(2), destinazione = rs.Fields(3);
    qsizetype mancanti = tipiRecord.size();
    for (; mancanti > 0 && !rs.Eof(); rs.MoveNext()) {
        if (codiceAnagrafico.Value().toString().trimmed() != anagrafico)
            break;
        if (tipo.Value().toString() != tipoCliFor)
            continue;
        const qsizetype i = tipiRecord.indexOf(record.Value().toString());
        if (i >= 0 && prime[i].isEmpty()) {
            prime[i] = destinazione.Value().toString();
            if (indirizzi) {
                const dao::CurrentRecord riga(rs);
                for (int k = 0; k < 4; ++k)
                    (*indirizzi)[i][k] = testoCampo(riga, rs.Fields(4 + k));
            }
            --mancanti;
        }
    }
    return prime;
}

// ---------------------------------------------------------------- the notes

void frmDocumentiVendita::mostraNote(const QString &codice, bool ancheSenzaNote)
{
    QPointer<frmNote> note = finestraNote();
    if (!note)
        return;
    // The notes shown are this window's counterparty's: their paste comes here.
    VariabiliGlobali::FormChiamanteNote = this;
    note->Controparte = codice;
    note->NomeArchivio = tabellaControparte();
    note->CaricaNote(ancheSenzaNote);
    // A counterparty without notes leaves the notes window unloaded.
    if (!note || !forms::Forms().contains(note.data())
        || (!ancheSenzaNote && note->txtNote->toPlainText().trimmed().isEmpty())) {
        if (note)
            note->hide();
        return;
    }
    note->show();
    note->raise();
    window()->activateWindow();
}

void frmDocumentiVendita::nascondiNote()
{
    // Another window's notes stay where they are.
    if (note_ && VariabiliGlobali::FormChiamanteNote == this)
        note_->hide();
}

// ---------------------------------------------------------------- destination and address

void frmDocumentiVendita::txtCodDest_LostFocus() { lascia(txtCodDest); }
void frmDocumentiVendita::txtCodRec_LostFocus() { lascia(txtCodRec); }

void frmDocumentiVendita::convalidaSede(bool recapito)
{
    QLineEdit *codice = recapito ? txtCodRec : txtCodDest;
    QLineEdit *const campi[] = {recapito ? txtIndirizzoRec : txtIndirizzoDest, recapito ? txtLocalitàRec : txtLocalitàDest,
                                recapito ? txtCapRec : txtCapDest, recapito ? txtProvinciaRec : txtProvinciaDest};
    zeri(codice, 2);
    if (codice->text().isEmpty()) {
        for (QLineEdit *e : campi)
            scrivi(e, QString());
        return;
    }
    if (const SedeProposta *proposta = sedeProposta(codice->text())) {
        for (int i = 0; i < 4; ++i)
            scrivi(campi[i], proposta->campi[i]);
        return;
    }
    FunzioniComuni::CursoreClessidraTemporaneo clessidra;
    // Either record type is accepted in either field.
    RecordLetto sede(u"Destinazioni"_s, {TipoControparte, txtCodiceCliente->text().trimmed(), codice->text()});
    if (!sede.trovato()) {
        avviso(T::CodiceNonInArchivio, T::TitoloSede);
        rimanda(codice);
        return;
    }
    const char *nomi[] = {"Indirizzo", "Località", "CAP", "Provincia"};
    for (int i = 0; i < 4; ++i)
        scrivi(campi[i], sede.testo(QString::fromUtf8(nomi[i])));
}

// The destination the counterparty's leave just read with the code the field
// holds: the record a read of that key finds (the same counterparty, kind and
// code, on the same unique key), when nobody else has committed since.
const frmDocumentiVendita::SedeProposta *frmDocumentiVendita::sedeProposta(const QString &codice) const
{
    if (!sediProposte_ || sediProposte_->tipo != TipoControparte
        || sediProposte_->anagrafico != txtCodiceCliente->text().trimmed())
        return nullptr;
    for (const SedeProposta &s : sediProposte_->sedi)
        if (s.codice == codice)
            return FunzioniComuni::Contesto().DbAzienda.DataVersion() == sediProposte_->versione ? &s : nullptr;
    return nullptr;
}

// ---------------------------------------------------------------- bank and agency

void frmDocumentiVendita::txtCodiceBanca_LostFocus() { lascia(txtCodiceBanca); }
void frmDocumentiVendita::txtCodiceAgenzia_LostFocus() { lascia(txtCodiceAgenzia); }

void frmDocumentiVendita::convalidaBanca()
{
    zeri(txtCodiceBanca, 5);
    const QString banca = txtCodiceBanca->text();
    if (banca.isEmpty()) {
        svuota({txtDescrizioneBanca, txtCodiceAgenzia, txtDescrizioneAgenzia});
        return;
    }
    FunzioniComuni::CursoreClessidraTemporaneo clessidra;
    RecordLetto r(u"Banche Clienti"_s, {banca, u" "_s});
    if (!r.trovato()) {
        avviso(T::CodiceNonInArchivio);
        rimanda(txtCodiceBanca);
        return;
    }
    scrivi(txtDescrizioneBanca, r.testo(u"Descrizione"_s));
}

void frmDocumentiVendita::convalidaAgenzia()
{
    zeri(txtCodiceAgenzia, 5);
    const QString agenzia = txtCodiceAgenzia->text();
    if (agenzia.isEmpty()) {
        svuota({txtDescrizioneAgenzia});
        return;
    }
    FunzioniComuni::CursoreClessidraTemporaneo clessidra;
    RecordLetto r(u"Banche Clienti"_s, {txtCodiceBanca->text().trimmed(), agenzia});
    if (!r.trovato()) {
        avviso(T::AgenziaNonInArchivio);
        rimanda(txtCodiceAgenzia);
        svuota({txtCodiceAgenzia});
        return;
    }
    scrivi(txtDescrizioneAgenzia, r.testo(u"Descrizione"_s));
}

void frmDocumentiVendita::txtCodiceBanca_KeyDown(int &keyCode, int shift)
{
    if (keyCode == forms::vbKeyF5) {
        MFC::EseguiVoceMenu(u"mnuBancheClienti"_s);
        return;
    }
    if (keyCode != forms::vbKeyF4 || shift != 0)
        return;
    cercaBanca();
}

// The list of banks and agencies: the bank in characters 1-5 of the answer,
// the agency in 7-11.
void frmDocumentiVendita::cercaBanca()
{
    zeri(txtCodiceBanca, 5);
    try {
        if (!MFC::RicercaCampo(*txtCodiceBanca, MFC::Metodo(&clsRicerca::F4Banche)))
            return;                       // the list closed: bank and agency as they were
    } catch (const dao::DaoError &e) {
        avviso(T::ErroreNonGestito + QString::number(e.Number()));
        return;
    }
    const QString risposta = txtCodiceBanca->text();
    {
        RicercaInCorso quieto;
        txtCodiceBanca->setFocus(Qt::OtherFocusReason);
    }
    scrivi(txtCodiceBanca, risposta.mid(0, 5));
    txtCodiceBanca_LostFocus();
    MFC::GotFocus_Campo(*txtCodiceBanca);
    FunzioniComuni::MessaggioStato(T::HintBanca);
    scrivi(txtCodiceAgenzia, risposta.mid(6, 5).trimmed());
    txtCodiceAgenzia_LostFocus();
}

// ---------------------------------------------------------------- price list

void frmDocumentiVendita::txtNumeroListino_LostFocus() { lascia(txtNumeroListino); }

void frmDocumentiVendita::convalidaListino()
{
    zeri(txtNumeroListino, 2, false);
    const QString listino = txtNumeroListino->text();
    if (listino.trimmed().isEmpty()) {
        // A currency the list fixed is free again: the list being left, it takes the focus.
        const bool liberata = !txtCodValuta->isEnabled() && forms::LasciatoOra(*txtNumeroListino);
        FunzioniComuni::AbilitaPerTipo(*txtCodValuta);
        FunzioniComuni::AbilitaPerTipo(*lblValuta);
        svuota({txtDescrizioneListino, txtValListino});
        if (liberata)
            rimanda(txtCodValuta);
        return;
    }
    QString valuta;
    {
        FunzioniComuni::CursoreClessidraTemporaneo clessidra;
        RecordLetto r(u"Anagrafica Listini"_s, {listino});
        if (!r.trovato()) {
            avviso(T::ListinoNonInArchivio);
            rimanda(txtNumeroListino);
            return;
        }
        if (MFC::LostFocus_Invariato(*txtNumeroListino))
            return;
        scrivi(txtDescrizioneListino, r.testo(u"Descrizione Listino"_s));
        valuta = r.valore(u"Codice valuta"_s, QString()).toString();
    }
    scrivi(txtValListino, FunzioniComuni::SimboloValuta(valuta));
    GestioneValuta(valuta);
}

// ---------------------------------------------------------------- zone and sub-zone

void frmDocumentiVendita::txtCodiceZona_LostFocus() { lascia(txtCodiceZona); }
void frmDocumentiVendita::txtCodiceSottozona_LostFocus() { lascia(txtCodiceSottozona); }

void frmDocumentiVendita::convalidaZona()
{
    const QString zona = txtCodiceZona->text().trimmed().toUpper();
    scrivi(txtCodiceZona, zona);
    if (zona.isEmpty()) {
        svuota({txtDescrizioneZona, txtCodiceSottozona, txtDescrizioneSottozona});
        return;
    }
    try {
        FunzioniComuni::CursoreClessidraTemporaneo clessidra;
        RecordLetto r(u"Zone Sottozone"_s, {zona, u" "_s});
        if (!r.trovato()) {
            avviso(T::ZonaNonInArchivio, T::TitoloZona);
            rimanda(txtCodiceZona);
            return;
        }
        scrivi(txtDescrizioneZona, r.testo(u"Descrizione"_s));
    } catch (const dao::DaoError &e) {
        avviso(T::ErroreNonGestito + QString::number(e.Number()), {}, forms::vbCritical);
    }
}

void frmDocumentiVendita::convalidaSottozona()
{
    const QString sottozona = txtCodiceSottozona->text().trimmed().toUpper();
    scrivi(txtCodiceSottozona, sottozona);
    if (sottozona.isEmpty()) {
        svuota({txtDescrizioneSottozona});
        return;
    }
    try {
        FunzioniComuni::CursoreClessidraTemporaneo clessidra;
        RecordLetto r(u"Zone Sottozone"_s, {txtCodiceZona->text().trimmed(), sottozona});
        if (!r.trovato()) {
            avviso(T::SottozonaNonInArchivio, T::TitoloSottozona);
            svuota({txtCodiceSottozona});
            rimanda(txtCodiceSottozona);
            return;
        }
        scrivi(txtDescrizioneSottozona, r.testo(u"Descrizione"_s));
    } catch (const dao::DaoError &e) {
        avviso(T::ErroreNonGestito + QString::number(e.Number()), {}, forms::vbCritical);
    }
}

void frmDocumentiVendita::txtCodiceZona_KeyDown(int &keyCode, int shift)
{
    if (keyCode == forms::vbKeyF5) {
        MFC::EseguiVoceMenu(u"mnuZoneSottozone"_s);
        return;
    }
    if (keyCode != forms::vbKeyF4 || shift != 0)
        return;
    cercaZona();
}

// The list of zones: the zone in characters 1-2 of the answer, the sub-zone in 4-6.
void frmDocumentiVendita::cercaZona()
{
    try {
        if (!MFC::RicercaCampo(*txtCodiceZona, MFC::Metodo(&clsRicerca::F4Zone)))
            return;                       // the list closed: zone and sub-zone as they were
    } catch (const dao::DaoError &e) {
        avviso(T::ErroreNonGestito + QString::number(e.Number()));
        return;
    }
    const QString risposta = txtCodiceZona->text();
    {
        RicercaInCorso quieto;
        txtCodiceZona->setFocus(Qt::OtherFocusReason);
    }
    scrivi(txtCodiceZona, risposta.mid(0, 2));
    txtCodiceZona_LostFocus();
    MFC::GotFocus_Campo(*txtCodiceZona);
    FunzioniComuni::MessaggioStato(T::HintZona);
    const QString sottozona = risposta.mid(3, 3).trimmed();
    if (sottozona.isEmpty()) {
        svuota({txtCodiceSottozona, txtDescrizioneSottozona});
        return;
    }
    scrivi(txtCodiceSottozona, sottozona);
    txtCodiceSottozona_LostFocus();
}

// ---------------------------------------------------------------- the customer's VAT code

void frmDocumentiVendita::txtCodiceIvaCliente_LostFocus() { lascia(txtCodiceIvaCliente); }

void frmDocumentiVendita::convalidaIvaCliente()
{
    if (txtCodiceIvaCliente->text().trimmed().isEmpty())
        return;
    zeri(txtCodiceIvaCliente, 3);
    QString codice = txtCodiceIvaCliente->text();
    if (!FunzioniComuni::EsisteCodiceIva(codice)) {
        avviso(T::CodiceInesistente, T::TitoloIvaCliente);
        rimanda(txtCodiceIvaCliente);
    }
}
