// The sales-document window: the document key (series, number, date), the
// number proposal, the load of the header and the previous and next buttons.
#include "BoxNumerico.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Testi.h"
#include "daoerror.h"
#include "frmDocumentiVendita.h"
#include "modRete.h"
#include "prompter.h"
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace MFC = ModFormattazioneCampi;
namespace T = TestiDocumenti;
using namespace Qt::Literals::StringLiterals;
using DocumentiVendita::TipoDi;
using DocumentiVendita::TipoDocumento;

namespace {

const QString kSerie = u"txtSerie"_s;
const QString kNumero = u"txtNumeroDoc"_s;
const QString kData = u"txtDataDoc"_s;

// The key of a document as it is sought: the number, the series padded to one character.
QVector<vb::Variant> chiaveDocumento(const QString &numero, QString serie)
{
    return {MFC::ConvertiNumero(numero), FunzioniComuni::AllineaSinistra(serie, 1)};
}

} // namespace

// ---------------------------------------------------------------- key entry

void frmDocumentiVendita::txtSerie_GotFocus()
{
    // Key mode shows the window from its start: the key and the causal whole.
    vsSfondo->horizontalScrollBar()->setValue(vsSfondo->horizontalScrollBar()->minimum());
    vsSfondo->verticalScrollBar()->setValue(vsSfondo->verticalScrollBar()->minimum());
    MFC::ModalitaChiave2(kSerie, kNumero, kData, *this);
    MFC::GotFocus_Campo(*txtSerie);
    FunzioniComuni::MessaggioStato(T::HintSerie);
    cmdElaborazioni->setEnabled(true);
    if (txtSerie->text().isEmpty())
        txtSerie->setText(SerieProposta);
    if (modalitaGenerazione_ != u"DDT IMPEGNO"_s && modalitaGenerazione_ != u"FATTURA IMPEGNO"_s) {
        for (int riga = 1; riga <= FunzioniComuni::TabellaIvaDocumento::Righe; ++riga)
            for (int colonna = 1; colonna <= 5; ++colonna)
                TabellaIvaDocumento(riga, colonna) = 0;
        TotaleImponibile = TotaleDocumento = TotaleDaPagare = TotaleMerce = vb::Currency();
        TotaleColli = 0;
        TotalePesoNetto = TotalePesoLordo = TotaleVolume = 0;
        MoltiplicatoreRigo.clear();
        NumeroOrimRigo.clear();
        SerieOrimRigo.clear();
        RigaOrimRigo.clear();
        PesoNettoUnitario = PesoLordoUnitario = VolumeUnitario = 0;
        RigoRichiamato = false;
        CodiceRigoRichiamato.clear();
    }
    modificato_ = false;
}

void frmDocumentiVendita::txtSerie_LostFocus()
{
    txtSerie->setText(txtSerie->text().toUpper());
    MFC::LostFocus_Campo(*txtSerie);
}

void frmDocumentiVendita::txtNumeroDoc_GotFocus()
{
    // A run's document keeps the number its plan gave it.
    if (!lottoDaSalvare_)
        txtNumeroDoc->setText(QString::number(Trova_numero_doc()));
    MFC::GotFocus_Campo(*txtNumeroDoc);
    FunzioniComuni::MessaggioStato(T::HintNumero);
    ImpostaLayoutForm();
    cmdCancella->setEnabled(false);
}

void frmDocumentiVendita::txtNumeroDoc_LostFocus() { MFC::LostFocus_Campo(*txtNumeroDoc); }

void frmDocumentiVendita::txtDataDoc_GotFocus()
{
    if (MFC::ConvertiNumero(txtNumeroDoc->text()) == 0) {
        forms::Beep();
        rimanda(txtNumeroDoc);
        return;
    }
    if (Tag() != T::Dati) {
        MFC::ModalitaDati2(kSerie, kNumero, kData, *this);
        Carica_Record();
        // A document whose rows cannot be shown is not held half loaded:
        // the window is emptied, back to the key.
        if (righeNonMostrabili_) {
            Azzera_Campi();
            FunzioniComuni::AbilitaPerTipo(*txtNumeroDoc);
            FunzioniComuni::AbilitaPerTipo(*txtSerie);
            txtSerie->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (modalitaGenerazione_ == u"DDT IMPEGNO"_s || modalitaGenerazione_ == u"FATTURA IMPEGNO"_s)
            cmdRipristina->setEnabled(false);
    }
    if (MFC::TestoCampo(*txtDataDoc) == u"__/__/____"_s)
        txtDataDoc->setText(QDate::currentDate().toString(u"dd/MM/yyyy"_s));
    MFC::GotFocus_Campo(*txtDataDoc);
    FunzioniComuni::MessaggioStato(T::HintData);
}

void frmDocumentiVendita::txtDataDoc_LostFocus()
{
    MFC::LostFocus_Colore(*txtDataDoc);
    MFC::LostFocus_Data(*txtDataDoc);
}

long frmDocumentiVendita::Trova_numero_doc()
{
    try {
        FunzioniComuni::CursoreClessidraTemporaneo clessidra;
        QString serie = txtSerie->text();
        FunzioniComuni::RecordLetto progressivo(u"Numerazione Progressiva"_s,
                                                {CodiceNumerazione, FunzioniComuni::AllineaSinistra(serie, 1)},
                                                u"Key Numero Documento"_s);
        if (progressivo.trovato())
            return long(progressivo.valore(u"Numero Documento"_s, 0).toLongLong()) + 1;
    } catch (const dao::DaoError &) {
        // No progressive to read: the first number.
    }
    return 1;
}

// F4 in the series and number: the documents of the window's kind. The
// answer holds the number in its first six characters and the series in the
// seventh.
void frmDocumentiVendita::cercaDocumento(QLineEdit *campo)
{
    const QString tipoMovimento = TipoMovimento;
    // The answer is longer than either key field holds.
    const int lunghezza = campo->maxLength();
    campo->setMaxLength(32767);
    try {
        if (!MFC::RicercaCampo(*campo, [tipoMovimento](clsRicerca &server, const QString &, const QString &nomeDBase) {
                return server.F4DocVe(QString(), nomeDBase, tipoMovimento);
            })) {
            campo->setMaxLength(lunghezza);   // the list closed: the key as it was
            return;
        }
    } catch (const dao::DaoError &e) {
        campo->setMaxLength(lunghezza);
        avviso(T::ErroreNonGestito + QString::number(e.Number()));
        return;
    }
    const QString risposta = campo->text();
    campo->setMaxLength(lunghezza);
    const QString numero = risposta.left(6).trimmed();
    const QString serie = risposta.mid(6, 1).trimmed();
    if (campo == txtSerie) {
        txtSerie->setText(serie);
        if (!numero.isEmpty()) {
            txtNumeroDoc->setText(numero);
            txtDataDoc->setFocus(Qt::OtherFocusReason);
        } else {
            txtSerie->setFocus(Qt::OtherFocusReason);
            txtSerie_GotFocus();
        }
        return;
    }
    txtSerie->setText(serie);
    txtNumeroDoc->setText(numero);
    if (!numero.isEmpty()) {
        txtDataDoc->setFocus(Qt::OtherFocusReason);
    } else {
        txtNumeroDoc->setFocus(Qt::OtherFocusReason);
        txtNumeroDoc_GotFocus();
    }
}

// F5 in the series and number: another window of the same kind.
void frmDocumentiVendita::apriNuovaFinestra()
{
    static const std::pair<const char *, const char *> voci[] = {
        {"FATTURA", "mnuFatture"}, {"FATTURA DIFFERITA", "mnuFatture"},
        {"FATTURA ACCOMPAGNATORIA", "mnuFattureAccompagnatorie"}, {"DDT", "mnuDDT"},
        {"NOTA CREDITO", "mnuNoteCredito"}, {"ORDINE", "mnuOrdineaForn"}, {"IMPEGNO", "mnuImpegnoCliente"},
    };
    for (const auto &[tipo, voce] : voci)
        if (docVe_ == QLatin1String(tipo)) {
            MFC::EseguiVoceMenu(QLatin1String(voce));
            return;
        }
}

// ---------------------------------------------------------------- the load

void frmDocumentiVendita::Carica_Record()
{
    const TipoDocumento *tipo = TipoDi(docVe_);
    if (!tipo)
        return;
    // Another station's save between the header and the rows: the load
    // starts again, a few times at most.
    struct DaRileggere {};
    static int rilettura = 0;
    FunzioniComuni::DisabilitaPerTipo(*txtNumeroDoc);
    figureEmesse_ = false;
    decimaliEmesse_.reset();
    esenzioniEmesse_.reset();
    righeNonMostrabili_ = false;
    importiCaricati_.Svuota();
    impostaCaricata_.reset();
    struct Caricamento {
        Caricamento() { MFC::CaricamentoInCorso = true; }
        ~Caricamento() { MFC::CaricamentoInCorso = false; }
    } caricamento;
    memorizzato_ = false;
    try {
        FunzioniComuni::CursoreClessidraTemporaneo clessidra;
        const QVector<vb::Variant> chiave = chiaveDocumento(txtNumeroDoc->text(), txtSerie->text());
        dao::Database &db = FunzioniComuni::Contesto().DbAzienda;
        // The reads outside the stamp's transaction (the header, its causal,
        // the VAT codes of the rows after it) share the file's read lock
        // instead of taking it one by one; the transaction ends the shared
        // read, a question or the end of the load too.
        const dao::ReadTogether insieme(db);
        dao::Recordset testata = db.OpenRecordset(tipo->Tabella, dao::dbOpenTable);
        testata.Index(u"PrimaryKey"_s);
        testata.Seek(u"="_s, chiave);
        if (testata.NoMatch()) {
            testata.Close();
            if (MFC::ConvertiNumero(txtCambio->Text()) == 0)
                txtCambio->setText(FunzioniComuni::FormattaCambio(1));
            cmdCancella->setEnabled(false);
            ImpostaLayoutForm();
            Nuovo = true;
            RefreshNuovo();
        } else {
            // The document is this window's from now on, stamped before its
            // header is read: what the window shows is never older than its
            // stamp, and another station's save after it stamps it anew.
            modRete::MarcaRecord(testata, hWnd());
            // The header as stamped: the rows go with it only if their
            // transaction finds it unchanged.
            const QVector<vb::Variant> marcata = modRete::ContenutoRecord(testata);
            if (DopoLetturaTestata)
                std::exchange(DopoLetturaTestata, nullptr)();
            Nuovo = false;
            RefreshNuovo();
            const double stampata = MFC::ConvertiNumero(testata(u"Stampata"_s).Value());
            Stampato = stampata == 1 || stampata == -1;
            RefreshStampato();
            // The type first, with its layout: "Fatture" holds the four invoice types.
            const vb::Variant tipoDocumento = testata(u"Tipo documento"_s).Value();
            if (!tipoDocumento.isNull() && !tipoDocumento.toString().isEmpty())
                docVe_ = tipoDocumento.toString();
            ImpostaLayoutForm();
            const vb::Variant data = testata(u"Data"_s).Value();
            txtDataDoc->setText(data.isNull() ? QString() : data.toDate().toString(u"dd/MM/yyyy"_s));
            const vb::Variant causale = testata(u"Causale Magazzino"_s).Value();
            txtCodiceCausale->setText(causale.isNull() ? QString() : causale.toString());
            txtCodiceCausale_LostFocus();
            // What the header shows of other tables and the rows are read in
            // one transaction. A header without its kind of
            // counterparty asks its causal's, and no lock waits on a question:
            // the transaction then starts after.
            std::optional<modRete::Transazione> lettura;
            const vb::Variant tipoCliFor = testata(u"Tipo cli/for"_s).Value();
            if (!tipoCliFor.isNull() && !tipoCliFor.toString().trimmed().isEmpty())
                lettura.emplace();
            leggiTestata(testata);
            tieniImportiCaricati(testata);
            cambioSpese_ = cambioDigitato();
            if (!lettura)
                lettura.emplace();
            if (rilettura < 3) {
                testata.Seek(u"="_s, chiave);
                if (testata.NoMatch() || modRete::ContenutoRecord(testata) != marcata)
                    throw DaRileggere{};
            }
            // The document keeps the figures it was issued with: left as it
            // is, it shows, prints and stores them as they are.
            const documents::DocumentoEmesso emesso = documents::LeggiDocumentoEmesso(testata);
            testata.Close();

            // Every row, past a gap in the numbers too, and the figures its
            // line shows rounded as they are stored.
            QStringList linee, memorizzate;
            vb::Variant movimento;
            leggiRigheMemorizzate(
                chiave[0].toDouble(), chiave[1].toString(), TipoMovimento,
                [&](const QString &linea, int, const vb::Variant &numeroMovimento) {
                    linee.append(linea);
                    movimento = numeroMovimento;
                },
                nullptr, &memorizzate);
            // The rows' VAT codes are read with them; the VAT table and the
            // totals, which may ask, are worked out after.
            documents::CodiciIvaRighe iva;
            for (const QString &linea : std::as_const(linee))
                if (const QString codice = documents::RigaDocumento::Campo(linea, documents::Colonna::CodiceIva);
                    !codice.isEmpty())
                    iva(codice);   // a code repeated is not looked up again
            lettura->Conferma();
            if (!linee.isEmpty())
                txtNumeroMov->setText(movimento.toString());
            mostraRigheMemorizzate(linee, memorizzate);
            // Its figures from the rows as stored.
            cmdCancella->setEnabled(true);
            tieniFigureEmesse(emesso, RigheDocumento(), iva);
            modificato_ = false;
            memorizzato_ = true;
        }
    } catch (const dao::DaoError &e) {
        modRete::RilasciaBlocchiDB();
        avviso(T::ErroreNonGestito + QString::number(e.Number()));
    } catch (const documents::FiguraNonMostrabile &e) {
        modRete::RilasciaBlocchiDB();
        righeNonMostrabili_ = true;
        avviso(testoFiguraNonMostrabile(e));
        return;
    } catch (const DaRileggere &) {
        // The rows' transaction rolled back: nothing of the load is kept.
        modRete::RilasciaBlocchiDB();
        ++rilettura;
        Carica_Record();
        --rilettura;
        return;
    }
    modRete::RilasciaBlocchiDB();
    // A printed document is read only when the company says so.
    if (SolaLettura()) {
        cmdCancella->setEnabled(false);
        MFC::DisabilitaDati(*this);
    }
    if (Stampato)
        if (forms::FinestraPrincipale *m = forms::finestraPrincipale())
            m->ScriviProgrammaAttivo(u" "_s + Caption().trimmed() + T::Stampata);
    cmdElaborazioni->setEnabled(false);
}

QString frmDocumentiVendita::testoFiguraNonMostrabile(const documents::FiguraNonMostrabile &e) const
{
    using documents::Colonna;
    const QString valuta = txtCodValuta->text().trimmed();
    const auto &azienda = FunzioniComuni::Contesto();
    const bool quantita = e.colonna == Colonna::Quantita || e.colonna == Colonna::QuantitaEvasa;
    const bool prezzoSenzaValuta = e.colonna == Colonna::Prezzo && valuta.isEmpty();
    const int decimali = quantita            ? azienda.DecimaliQuantita
                         : prezzoSenzaValuta ? azienda.DecimaliPrezzi
                                             : FunzioniComuni::DecimaliValuta(valuta);
    const QString &figura = e.colonna == Colonna::Quantita         ? T::LaQuantita
                            : e.colonna == Colonna::QuantitaEvasa ? T::LaQuantitaEvasa
                            : e.colonna == Colonna::Prezzo        ? T::IlPrezzo
                                                                  : T::LImporto;
    return T::FiguraNonMostrabile.arg(figura)
        .arg(e.riga)
        .arg(FunzioniComuni::TestoNumero(e.valore))
        .arg(documents::Posizione(e.colonna).larghezza)
        .arg(decimali)
        .arg(quantita ? T::RiduciDecimaliQuantita : T::RiduciDecimaliValuta);
}

// ---------------------------------------------------------------- previous and next

void frmDocumentiVendita::cmdPre_Click() { naviga(false); }
void frmDocumentiVendita::cmdSuc_Click() { naviga(true); }

void frmDocumentiVendita::naviga(bool avanti)
{
    if (FunzioniComuni::NonVuoto(txtNumeroDoc->text() + txtSerie->text()) && modificato_) {
        forms::Beep();
        if (forms::MsgBox(T::DatiModificati, forms::vbQuestion | forms::vbYesNo, Caption()) == forms::vbYes) {
            if (!inserisciRigaInSospeso() || !Verifica_campi_obbligatori())
                return;
            FunzioniComuni::CursoreAttesa();
            const bool salvato = Salva_Record();
            FunzioniComuni::CursoreNormale();
            if (!salvato) {
                forms::Beep();
                forms::MsgBox(T::ProblemiSalvataggio, forms::vbExclamation, Caption() + T::Attenzione);
                return;
            }
        }
    }
    const TipoDocumento *tipo = TipoDi(docVe_);
    if (!tipo)
        return;

    QString numero, serie;
    {
        FunzioniComuni::RecordLetto tabella(tipo->Tabella);
        dao::Recordset &rs = tabella.recordset();
        rs.Index(u"PrimaryKey"_s);
        if (txtNumeroDoc->isEnabled()) {
            // No document shown: the first one, or the last.
            if (rs.Eof() && rs.Bof()) {
                forms::Beep();
                return;
            }
            avanti ? rs.MoveLast() : rs.MoveFirst();
        } else {
            rs.Seek(u"="_s, chiaveDocumento(txtNumeroDoc->text(), txtSerie->text()));
            if (rs.NoMatch()) {
                forms::Beep();
                return;
            }
            avanti ? rs.MoveNext() : rs.MovePrevious();
            if (avanti ? rs.Eof() : rs.Bof()) {
                avanti ? rs.MovePrevious() : rs.MoveNext();
                forms::Beep();
                return;
            }
        }
        numero = rs(u"Numero"_s).Value().toString();
        const vb::Variant s = rs(u"Serie"_s).Value();
        serie = s.isNull() ? (avanti ? QString() : u" "_s) : s.toString();
    }

    Azzera_Campi();
    txtNumeroDoc->setText(numero);
    txtSerie->setText(serie);
    txtNumeroDoc->update();
    txtSerie->update();
    setTag(QString());
    txtDataDoc_GotFocus();
    txtDataDoc_LostFocus();
    modificato_ = false;
    (avanti ? cmdPre : cmdSuc)->setEnabled(true);
}
