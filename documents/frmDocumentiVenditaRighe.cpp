// The sales-document window: row entry, the row commands and the running
// totals of packages, weights and volume.
#include "BoxNumerico.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "Testi.h"
#include "frmDocumentiVendita.h"
#include "prompter.h"
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cmath>

namespace MFC = ModFormattazioneCampi;
namespace T = TestiDocumenti;
using documents::Colonna;
using documents::RigaDocumento;
using namespace Qt::Literals::StringLiterals;

namespace {

// The selected row, or -1.
int selezionata(const QListWidget *lista)
{
    const QListWidgetItem *i = lista->currentItem();
    return i && i->isSelected() ? lista->row(i) : -1;
}

void seleziona(QListWidget *lista, int riga)
{
    if (riga < 0) {
        lista->setCurrentRow(-1);
        lista->clearSelection();
    } else {
        lista->setCurrentRow(riga);
    }
}

void scriviData(QLineEdit *campo, const QString &data)
{
    if (data.isEmpty() || data == QString::fromUtf16(RigaDocumento::DataVuota))
        campo->clear();
    else
        campo->setText(data);
}

} // namespace

// ---------------------------------------------------------------- the rows

QStringList frmDocumentiVendita::RigheDocumento() const
{
    QStringList righe;
    righe.reserve(lstRigheDoc->count());
    for (int i = 0; i < lstRigheDoc->count(); ++i)
        righe << lstRigheDoc->item(i)->text();
    return righe;
}

void frmDocumentiVendita::setRigheDocumento(const QStringList &righe)
{
    lstRigheDoc->clear();
    lstRigheDoc->addItems(righe);
}

// ---------------------------------------------------------------- entry state

void frmDocumentiVendita::Azzera_campi_inserimento()
{
    svuota({txtCodiceArticolo, txtDescrizioneArticolo, txtDescrizioneArticolo2, txtUnitaMisura, txtCodiceIva, txt1Sconto,
            txt2Sconto, txtPercProv, txtColli, txtLotto, txtContropartita, txtQtaEvasa, txtEsistenza, txtDisponibilità,
            txtDataEvasione});
    svuota({txtQuantita, txtPrezzoUnitario, txtImporto});
    lblEsi->setText(QString());
    lblDisp->setText(QString());
    MoltiplicatoreRigo.clear();
    NumeroOrimRigo.clear();
    SerieOrimRigo.clear();
    RigaOrimRigo.clear();
    PesoNettoUnitario = PesoLordoUnitario = VolumeUnitario = 0;
}

RigaDocumento frmDocumentiVendita::rigaInInserimento() const
{
    RigaDocumento r;
    r[Colonna::Codice] = txtCodiceArticolo->text();
    r[Colonna::Descrizione] = txtDescrizioneArticolo->text();
    r[Colonna::UnitaMisura] = txtUnitaMisura->text();
    const QString quantita = txtQuantita->Text().trimmed();
    r[Colonna::Quantita] = quantita.isEmpty() ? QString() : FunzioniComuni::FormattaQuantita(MFC::ConvertiNumero(quantita));
    r[Colonna::Prezzo] = txtPrezzoUnitario->Text();
    r[Colonna::CodiceIva] = txtCodiceIva->text();
    r[Colonna::Importo] = txtImporto->Text();
    r[Colonna::Sconto1] = txt1Sconto->text();
    r[Colonna::Sconto2] = txt2Sconto->text();
    r[Colonna::Provvigione] = txtPercProv->text();
    r[Colonna::Colli] = txtColli->text();
    r[Colonna::Moltiplicatore] = MoltiplicatoreRigo;
    r[Colonna::DataEvasione] = MFC::TestoCampo(*txtDataEvasione);
    r[Colonna::PesoNetto] = documents::TestoSemplice(PesoNettoUnitario);
    r[Colonna::PesoLordo] = documents::TestoSemplice(PesoLordoUnitario);
    r[Colonna::Descrizione2] = txtDescrizioneArticolo2->text();
    r[Colonna::NumeroOrim] = NumeroOrimRigo;
    r[Colonna::SerieOrim] = SerieOrimRigo;
    r[Colonna::RigaOrim] = RigaOrimRigo;
    r[Colonna::Volume] = documents::TestoSemplice(VolumeUnitario);
    r[Colonna::Lotto] = txtLotto->text();
    r[Colonna::Contropartita] = txtContropartita->text();
    return r;
}

void frmDocumentiVendita::richiamaRiga(const QString &linea, bool codice)
{
    const RigaDocumento r = RigaDocumento::DaLinea(linea);
    if (codice) {
        txtCodiceArticolo->setText(r[Colonna::Codice]);
        txtDescrizioneArticolo->setText(r[Colonna::Descrizione]);
    }
    txtDescrizioneArticolo2->setText(r[Colonna::Descrizione2]);
    txtLotto->setText(r[Colonna::Lotto]);
    txtContropartita->setText(r[Colonna::Contropartita]);
    txtUnitaMisura->setText(r[Colonna::UnitaMisura]);
    txtQuantita->setText(r[Colonna::Quantita]);
    txtPrezzoUnitario->setText(r[Colonna::Prezzo]);
    txtCodiceIva->setText(r[Colonna::CodiceIva]);
    txtImporto->setText(r[Colonna::Importo]);
    txt1Sconto->setText(r[Colonna::Sconto1]);
    txt2Sconto->setText(r[Colonna::Sconto2]);
    txtPercProv->setText(r[Colonna::Provvigione]);
    txtColli->setText(r[Colonna::Colli]);
    MoltiplicatoreRigo = r[Colonna::Moltiplicatore];
    scriviData(txtDataEvasione, r[Colonna::DataEvasione]);
    txtQtaEvasa->setText(r[Colonna::QuantitaEvasa]);
    PesoNettoUnitario = r.Numero(Colonna::PesoNetto);
    PesoLordoUnitario = r.Numero(Colonna::PesoLordo);
    NumeroOrimRigo = r[Colonna::NumeroOrim];
    SerieOrimRigo = r[Colonna::SerieOrim];
    RigaOrimRigo = r[Colonna::RigaOrim];
    VolumeUnitario = r.Numero(Colonna::Volume);
}

void frmDocumentiVendita::totaliProgressivi(const QString &linea, int segno)
{
    const RigaDocumento r = RigaDocumento::DaLinea(linea);
    const double quantita = r.Numero(Colonna::Quantita);
    const double colli = double(TotaleColli) + segno * r.Numero(Colonna::Colli);
    if (!(colli >= -2147483648.0 && colli <= 2147483647.0))
        vb::SollevaErrore(vb::errOverflow);
    TotaleColli = qint32(std::lround(colli));
    TotalePesoNetto += segno * r.Numero(Colonna::PesoNetto) * quantita;
    TotalePesoLordo += segno * r.Numero(Colonna::PesoLordo) * quantita;
    TotaleVolume += segno * r.Numero(Colonna::Volume) * quantita;
}

// ---------------------------------------------------------------- enabling

void frmDocumentiVendita::Riabilita_campi_righi_particolari()
{
    FunzioniComuni::AbilitaPerTipo(*txtCodiceArticolo);
    Attiva_campi_inserimento();
}

void frmDocumentiVendita::Attiva_campi_inserimento()
{
    auto abilita = [](QWidget *c, bool si) {
        if (si)
            FunzioniComuni::AbilitaPerTipo(*c);
        else
            FunzioniComuni::DisabilitaPerTipo(*c);
    };
    abilita(txtDescrizioneArticolo, true);
    abilita(txtDescrizioneArticolo2, !DisabilitaDescrizione2);
    abilita(txtLotto, AbilitaLotto);
    abilita(txtContropartita, AbilitaContropartite);
    for (QWidget *c : std::initializer_list<QWidget *>{txtUnitaMisura, txtQuantita, txtPrezzoUnitario, txtCodiceIva,
                                                       txt1Sconto, txt2Sconto})
        abilita(c, true);
    if (AbilitaImporti)
        abilita(txtImporto, true);
    if (GestioneProvvigioni)
        abilita(txtPercProv, true);
    const bool ordini = docVe_ == u"ORDINE"_s || docVe_ == u"IMPEGNO"_s;
    const bool colli = ordini || docVe_ == u"FATTURA ACCOMPAGNATORIA"_s || docVe_ == u"DDT"_s;
    abilita(txtColli, colli);
    abilita(txtDataEvasione, ordini);
}

void frmDocumentiVendita::Disattiva_campi_inserimento()
{
    for (QWidget *c : std::initializer_list<QWidget *>{txtDescrizioneArticolo, txtDescrizioneArticolo2, txtLotto,
                                                       txtContropartita, txtUnitaMisura, txtQuantita, txtPrezzoUnitario,
                                                       txtCodiceIva, txt1Sconto, txt2Sconto})
        FunzioniComuni::DisabilitaPerTipo(*c);
    if (AbilitaImporti)
        FunzioniComuni::DisabilitaPerTipo(*txtImporto);
    if (GestioneProvvigioni)
        FunzioniComuni::DisabilitaPerTipo(*txtPercProv);
    FunzioniComuni::DisabilitaPerTipo(*txtColli);
    FunzioniComuni::DisabilitaPerTipo(*txtDataEvasione);
}

void frmDocumentiVendita::Abilita_Descrizione2()
{
    if (!DisabilitaDescrizione2)
        return;
    if (txtDescrizioneArticolo2->text().isEmpty())
        FunzioniComuni::DisabilitaPerTipo(*txtDescrizioneArticolo2);
    else
        FunzioniComuni::AbilitaPerTipo(*txtDescrizioneArticolo2);
}

bool frmDocumentiVendita::CodiceIvaPresenteACorpoDoc(const QString &CodiceIvaTmp, int RigoInVariazione) const
{
    for (int i = 0; i < lstRigheDoc->count(); ++i)
        if (i != RigoInVariazione && RigaDocumento::Campo(lstRigheDoc->item(i)->text(), Colonna::CodiceIva) == CodiceIvaTmp)
            return true;
    return false;
}

// ---------------------------------------------------------------- row amount

void frmDocumentiVendita::Calcola_Importo_Riga()
{
    const QString valuta = txtCodValuta->text().trimmed();
    const double importo = documents::ImportoRiga(MFC::ConvertiNumero(txtPrezzoUnitario->Text()),
                                                  MFC::ConvertiNumero(txtQuantita->Text()),
                                                  MFC::ConvertiNumero(txt1Sconto->text()),
                                                  MFC::ConvertiNumero(txt2Sconto->text()), valuta);
    txtImporto->setText(FunzioniComuni::FormattaImportoValuta(importo, valuta));
}

// ---------------------------------------------------------------- add

void frmDocumentiVendita::erroreRiga(const vb::Errore &e, const QString &overflow, const QString &altro, int icona)
{
    forms::Beep();
    forms::MsgBox(e.Number() == vb::errOverflow ? overflow : altro + QString::number(e.Number()), icona, Caption());
}

bool frmDocumentiVendita::sestoCodiceIva(int rigaEsclusa)
{
    QString codice = txtCodiceIva->text().trimmed();
    if (codice.isEmpty() || documents::CodiciIvaDistinti(RigheDocumento(), codice, rigaEsclusa)
                                <= FunzioniComuni::TabellaIvaDocumento::Righe)
        return false;
    forms::Beep();
    forms::MsgBox(T::PiuDiCinqueCodiciIva, forms::vbInformation, Caption());
    rimanda(txtCodiceIva);
    return true;
}

bool frmDocumentiVendita::campiObbligatoriRiga(const QString &suffisso, const QString &messaggioIva)
{
    if (txtCodiceIva->text().trimmed().isEmpty()) {
        forms::Beep();
        forms::MsgBox(messaggioIva, forms::vbExclamation, Caption() + suffisso);
        rimanda(txtCodiceIva);
        return false;
    }
    if ((docVe_ == u"ORDINE"_s || docVe_ == u"IMPEGNO"_s)
        && MFC::TestoCampo(*txtDataEvasione) == QString::fromUtf16(RigaDocumento::DataVuota)) {
        forms::Beep();
        forms::MsgBox(T::DataEvasioneObbligatoria, forms::vbExclamation, Caption() + suffisso);
        rimanda(txtDataEvasione);
        return false;
    }
    return true;
}

void frmDocumentiVendita::cmdIns_Click()
{
    const QString codice = txtCodiceArticolo->text().trimmed();
    if (codice.isEmpty()) {
        forms::Beep();
        rimanda(txtCodiceArticolo);
        return;
    }
    const bool descrittiva = codice == u"-D"_s;
    if (descrittiva) {
        Riabilita_campi_righi_particolari();
    } else {
        if (!campiObbligatoriRiga(QString(), T::IvaObbligatorio))
            return;
        // A sixth VAT code would leave rows out of the totals: the row waits
        // in the entry (the loaders add theirs; the save refuses such a document).
        if (!batchInCorso() && sestoCodiceIva(-1))
            return;
    }
    try {
        Calcola_Importo_Riga();
        if (MFC::ConvertiNumero(txtImporto->Text()) == 0)
            txtImporto->setText(QString());
        RigaDocumento riga = rigaInInserimento();
        riga[Colonna::QuantitaEvasa].clear();
        if (!CaricamentoDaImpegni)
            riga[Colonna::NumeroOrim] = riga[Colonna::SerieOrim] = riga[Colonna::RigaOrim] = QString();
        // A value too long for its column stops here, the rows untouched.
        const QString linea = riga.Linea();

        const int sel = selezionata(lstRigheDoc);
        if (sel < 0 || sel == lstRigheDoc->count() - 1) {
            lstRigheDoc->addItem(linea);
            seleziona(lstRigheDoc, lstRigheDoc->count() - 1);
        } else {
            lstRigheDoc->insertItem(sel, linea);
            seleziona(lstRigheDoc, sel);
        }
        if (!descrittiva) {
            if (!batchInCorso()) {
                Calcola_Tabella_Iva();
                Calcola_Totali_Doc();
            }
            totaliProgressivi(linea, 1);
        }
        Azzera_campi_inserimento();
        if (batchInCorso())
            return;
        Abilita_Descrizione2();
        rimanda(txtCodiceArticolo);
    } catch (const vb::Errore &e) {
        erroreRiga(e, T::ErroreOverflow, T::ErroreNonGestitoAggiunta, forms::vbCritical);
    }
}

// ---------------------------------------------------------------- recall

void frmDocumentiVendita::lstRigheDoc_DblClick()
{
    // Recalling a row into the entry changes nothing of the document: the
    // fields it fills do not mark it changed (a change or a new row will).
    const bool modificato = modificato_;
    struct Invariato {
        frmDocumentiVendita *f;
        bool prima;
        ~Invariato() { f->modificato_ = prima; }
    } invariato{this, modificato};
    if (SolaLettura()) {
        forms::Beep();
        return;
    }
    const int sel = selezionata(lstRigheDoc);
    if (sel < 0) {
        forms::Beep();
        rimanda(txtCodiceArticolo);
        return;
    }
    try {
        richiamaRiga(lstRigheDoc->item(sel)->text(), true);
        const QString codice = txtCodiceArticolo->text();
        const bool evasione = modalitaGenerazione_ == u"DDT IMPEGNO"_s || modalitaGenerazione_ == u"FATTURA IMPEGNO"_s;
        if (!evasione) {
            rimanda(txtCodiceArticolo);
            RigoRichiamato = true;
            CodiceRigoRichiamato = codice;
        } else if (codice != u"-D"_s) {
            FunzioniComuni::AbilitaPerTipo(*txtQuantita);
            rimanda(txtQuantita);
        } else {
            rimanda(txtCodiceArticolo);
        }
        if (!txtUnitaMisura->isEnabled())
            Riabilita_campi_righi_particolari();
        if (codice == u"-D"_s)
            txtCodiceArticolo_LostFocus();
    } catch (const vb::Errore &e) {
        if (e.Number() == vb::errOverflow) {
            forms::Beep();
            forms::MsgBox(T::NumeroTroppoGrandeRichiamo, forms::vbExclamation, Caption());
        }
        Azzera_campi_inserimento();
    }
}

// ---------------------------------------------------------------- change

void frmDocumentiVendita::cmdVar_Click()
{
    const int sel = selezionata(lstRigheDoc);
    if (txtCodiceArticolo->text().isEmpty() || sel < 0) {
        forms::Beep();
        return;
    }
    const QString codice = txtCodiceArticolo->text().trimmed();
    if (codice == u"-D"_s) {
        Riabilita_campi_righi_particolari();
    } else {
        if (!campiObbligatoriRiga(T::TitoloComandoIns, T::IvaObbligatorioVaria))
            return;
        if (sestoCodiceIva(sel))
            return;
    }
    try {
        Calcola_Importo_Riga();
        if (MFC::ConvertiNumero(txtImporto->Text()) == 0)
            txtImporto->setText(QString());
        const QString vecchia = lstRigheDoc->item(sel)->text();
        if (docVe_ == u"ORDINE"_s || docVe_ == u"IMPEGNO"_s) {
            // Compared in single precision, as the quantities were kept.
            const float evasa = float(RigaDocumento::Valore(vecchia, Colonna::QuantitaEvasa));
            const bool stessoArticolo = RigaDocumento::Campo(vecchia, Colonna::Codice) == codice;
            if (!stessoArticolo && (evasa != 0 || float(MFC::ConvertiNumero(txtQtaEvasa->text())) != 0)) {
                forms::Beep();
                forms::MsgBox(T::SostituzioneEvasa, forms::vbExclamation, Caption());
                rimanda(txtCodiceArticolo);
                return;
            }
            if (stessoArticolo && evasa > float(MFC::ConvertiNumero(txtQuantita->Text()))) {
                forms::Beep();
                forms::MsgBox(T::QuantitaInferioreEvasa, forms::vbExclamation, Caption());
                FunzioniComuni::AbilitaPerTipo(*txtQuantita);
                txtQuantita->txtValuta()->setFocus();
                return;
            }
        }
        RigaDocumento riga = rigaInInserimento();
        riga[Colonna::QuantitaEvasa] = txtQtaEvasa->text();
        const QString linea = riga.Linea();

        totaliProgressivi(vecchia, -1);
        totaliProgressivi(linea, 1);
        lstRigheDoc->item(sel)->setText(linea);
        Calcola_Tabella_Iva();
        Calcola_Totali_Doc();
        seleziona(lstRigheDoc, sel);
        Azzera_campi_inserimento();
        Abilita_Descrizione2();
        rimanda(txtCodiceArticolo);
    } catch (const vb::Errore &e) {
        erroreRiga(e, T::ErroreOverflow, T::ErroreNonGestitoVaria, forms::vbExclamation);
    }
}

// ---------------------------------------------------------------- remove

void frmDocumentiVendita::cmdCanc_Click()
{
    const int sel = selezionata(lstRigheDoc);
    if (sel < 0) {
        forms::Beep();
        rimanda(txtCodiceArticolo);
        return;
    }
    try {
        const QString vecchia = lstRigheDoc->item(sel)->text();
        richiamaRiga(vecchia, false);
        delete lstRigheDoc->takeItem(sel);
        seleziona(lstRigheDoc, std::min(sel, lstRigheDoc->count() - 1));
        totaliProgressivi(vecchia, -1);
        Calcola_Tabella_Iva();
        Calcola_Totali_Doc();
        Azzera_campi_inserimento();
        Abilita_Descrizione2();
        rimanda(txtCodiceArticolo);
    } catch (const vb::Errore &e) {
        erroreRiga(e, T::NumeroTroppoGrande, T::ErroreNonGestito, forms::vbExclamation);
        Azzera_campi_inserimento();
    }
}
