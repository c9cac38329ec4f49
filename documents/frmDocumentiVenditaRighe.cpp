// The sales-document window: row entry, the row commands and the running
// totals of packages, weights and volume.
#include "BoxNumerico.h"
#include "CifreASchermo.h"
#include "FigureMemorizzate.h"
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

// A row the load showed with a figure rounded keeps its line as stored
// (FunzioniComuni::TieniRigaMemorizzata): while it shows the line it was
// loaded with, it is the row as stored.
QString lineaDi(const QListWidgetItem &i)
{
    const QVariant memorizzata = FunzioniComuni::RigaMemorizzata(i);
    return memorizzata.isValid() ? memorizzata.toString() : i.text();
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
        righe << lineaDi(*lstRigheDoc->item(i));
    return righe;
}

void frmDocumentiVendita::setRigheDocumento(const QStringList &righe)
{
    lstRigheDoc->clear();
    lstRigheDoc->addItems(righe);
}

void frmDocumentiVendita::mostraRigheMemorizzate(const QStringList &linee, const QStringList &memorizzate)
{
    setRigheDocumento(linee);
    for (int i = 0; i < memorizzate.size() && i < lstRigheDoc->count(); ++i)
        if (!memorizzate[i].isEmpty())
            FunzioniComuni::TieniRigaMemorizzata(*lstRigheDoc->item(i), memorizzate[i]);
}

void frmDocumentiVendita::rigaSalvata(int i, const QString &salvata)
{
    QListWidgetItem *item = lstRigheDoc->item(i);
    const QVariant memorizzata = FunzioniComuni::RigaMemorizzata(*item);
    if (!memorizzata.isValid()) {
        // Stored as its line: the figures it was loaded with are gone.
        FunzioniComuni::DimenticaRigaMemorizzata(*item);
        if (item->text() != salvata)
            item->setText(salvata);
        return;
    }
    if (memorizzata.toString() == salvata)
        return;
    // Left as shown, it is stored as it was, with what the save gave it: an
    // order's or commitment's identity and evaded quantity.
    RigaDocumento mostrata = RigaDocumento::DaLinea(item->text());
    const RigaDocumento comeSalvata = RigaDocumento::DaLinea(salvata);
    for (Colonna c : {Colonna::NumeroOrim, Colonna::SerieOrim, Colonna::RigaOrim, Colonna::QuantitaEvasa})
        mostrata[c] = comeSalvata[c];
    item->setText(mostrata.Linea());
    FunzioniComuni::TieniRigaMemorizzata(*item, salvata);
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
    // The units offered for the row emptied go with it: the unit field shows in their place.
    lstUnitaMisura->setVisible(false);
    lstUnitaMisura->clear();
    txtUnitaMisura->setVisible(true);
    MoltiplicatoreRigo.clear();
    NumeroOrimRigo.clear();
    SerieOrimRigo.clear();
    RigaOrimRigo.clear();
    PesoNettoUnitario = PesoLordoUnitario = VolumeUnitario = 0;
    rigaRichiamata_.Dimentica();
    RigoRichiamato = false;
    CodiceRigoRichiamato.clear();
}

RigaDocumento frmDocumentiVendita::rigaInInserimento() const { return rigaDa(inserimentoDaCampi()); }

frmDocumentiVendita::Inserimento frmDocumentiVendita::inserimentoDaCampi() const
{
    Inserimento v;
    v.codice = txtCodiceArticolo->text();
    v.descrizione = txtDescrizioneArticolo->text();
    v.descrizione2 = txtDescrizioneArticolo2->text();
    v.unita = txtUnitaMisura->text();
    v.quantita = txtQuantita->Text();
    v.prezzo = txtPrezzoUnitario->Text();
    v.codiceIva = txtCodiceIva->text();
    v.importo = txtImporto->Text();
    v.sconto1 = txt1Sconto->text();
    v.sconto2 = txt2Sconto->text();
    v.provvigione = txtPercProv->text();
    v.colli = txtColli->text();
    v.moltiplicatore = MoltiplicatoreRigo;
    v.dataEvasione = MFC::TestoCampo(*txtDataEvasione);
    v.lotto = txtLotto->text();
    v.contropartita = txtContropartita->text();
    v.numeroOrim = NumeroOrimRigo;
    v.serieOrim = SerieOrimRigo;
    v.rigaOrim = RigaOrimRigo;
    v.pesoNetto = PesoNettoUnitario;
    v.pesoLordo = PesoLordoUnitario;
    v.volume = VolumeUnitario;
    return v;
}

RigaDocumento frmDocumentiVendita::rigaDa(const Inserimento &v)
{
    RigaDocumento r;
    r[Colonna::Codice] = v.codice;
    r[Colonna::Descrizione] = v.descrizione;
    r[Colonna::UnitaMisura] = v.unita;
    const QString quantita = v.quantita.trimmed();
    r[Colonna::Quantita] = quantita.isEmpty() ? QString() : FunzioniComuni::FormattaQuantita(MFC::ConvertiNumero(quantita));
    r[Colonna::Prezzo] = v.prezzo;
    r[Colonna::CodiceIva] = v.codiceIva;
    r[Colonna::Importo] = v.importo;
    r[Colonna::Sconto1] = v.sconto1;
    r[Colonna::Sconto2] = v.sconto2;
    r[Colonna::Provvigione] = v.provvigione;
    r[Colonna::Colli] = v.colli;
    r[Colonna::Moltiplicatore] = v.moltiplicatore;
    r[Colonna::DataEvasione] = v.dataEvasione;
    r[Colonna::PesoNetto] = documents::TestoSemplice(v.pesoNetto);
    r[Colonna::PesoLordo] = documents::TestoSemplice(v.pesoLordo);
    r[Colonna::Descrizione2] = v.descrizione2;
    r[Colonna::NumeroOrim] = v.numeroOrim;
    r[Colonna::SerieOrim] = v.serieOrim;
    r[Colonna::RigaOrim] = v.rigaOrim;
    r[Colonna::Volume] = documents::TestoSemplice(v.volume);
    r[Colonna::Lotto] = v.lotto;
    r[Colonna::Contropartita] = v.contropartita;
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
    FunzioniComuni::MostraCifre(*txtQtaEvasa, r[Colonna::QuantitaEvasa]);
    PesoNettoUnitario = r.Numero(Colonna::PesoNetto);
    PesoLordoUnitario = r.Numero(Colonna::PesoLordo);
    NumeroOrimRigo = r[Colonna::NumeroOrim];
    SerieOrimRigo = r[Colonna::SerieOrim];
    RigaOrimRigo = r[Colonna::RigaOrim];
    VolumeUnitario = r.Numero(Colonna::Volume);
}

void frmDocumentiVendita::totaliProgressivi(const QString &linea, int segno)
{
    const double quantita = RigaDocumento::Valore(linea, Colonna::Quantita);
    const double colli = double(TotaleColli) + segno * RigaDocumento::Valore(linea, Colonna::Colli);
    if (!(colli >= -2147483648.0 && colli <= 2147483647.0))
        vb::SollevaErrore(vb::errOverflow);
    TotaleColli = qint32(std::lround(colli));
    TotalePesoNetto += segno * RigaDocumento::Valore(linea, Colonna::PesoNetto) * quantita;
    TotalePesoLordo += segno * RigaDocumento::Valore(linea, Colonna::PesoLordo) * quantita;
    TotaleVolume += segno * RigaDocumento::Valore(linea, Colonna::Volume) * quantita;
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
    txtImporto->setText(testoImporto(txtPrezzoUnitario->Text(), txtQuantita->Text(), txt1Sconto->text(), txt2Sconto->text()));
}

QString frmDocumentiVendita::testoImporto(const QString &prezzo, const QString &quantita, const QString &sconto1,
                                          const QString &sconto2) const
{
    const QString valuta = txtCodValuta->text().trimmed();
    const double importo = documents::ImportoRiga(MFC::ConvertiNumero(prezzo), MFC::ConvertiNumero(quantita),
                                                  MFC::ConvertiNumero(sconto1), MFC::ConvertiNumero(sconto2), valuta);
    return FunzioniComuni::FormattaImportoValuta(importo, valuta);
}

// ---------------------------------------------------------------- add

void frmDocumentiVendita::erroreRiga(const vb::Errore &e, const QString &overflow, const QString &altro, int icona)
{
    forms::Beep();
    forms::MsgBox(e.Number() == vb::errOverflow ? overflow : altro + QString::number(e.Number()), icona, Caption());
}

bool frmDocumentiVendita::sestoCodiceIva(int rigaEsclusa)
{
    const QString codice = txtCodiceIva->text().trimmed();
    if (codice.isEmpty())
        return false;
    const int codici = importazione_ && rigaEsclusa < 0
                           ? documents::CodiciIvaDistinti(importazione_->codiciIva, codice)
                           : documents::CodiciIvaDistinti(RigheDocumento(), codice, rigaEsclusa);
    if (codici <= FunzioniComuni::TabellaIvaDocumento::Righe)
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
    // Empty, or part of a date typed ("3_/__/____"): no evasion date.
    if ((docVe_ == u"ORDINE"_s || docVe_ == u"IMPEGNO"_s) && !documents::DataDaColonna(MFC::TestoCampo(*txtDataEvasione)).isValid()) {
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
    if (!codiceArticoloPerComando())
        return;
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
        if (importazione_) {
            importazione_->righe.Aggiungi(linea, sel);
        } else if (sel < 0 || sel == lstRigheDoc->count() - 1) {
            lstRigheDoc->addItem(linea);
            seleziona(lstRigheDoc, lstRigheDoc->count() - 1);
        } else {
            lstRigheDoc->insertItem(sel, linea);
            seleziona(lstRigheDoc, sel);
        }
        if (!descrittiva) {
            if (importazione_) {
                importazione_->codiciIva.insert(documents::NumeroCodiceIva(riga[Colonna::CodiceIva]));
            } else if (!batchInCorso()) {
                Calcola_Tabella_Iva();
                Calcola_Totali_Doc();
            }
            totaliProgressivi(linea, 1);
        }
        Azzera_campi_inserimento();
        if (batchInCorso() || importazione_)
            return;
        Abilita_Descrizione2();
        rimanda(txtCodiceArticolo);
    } catch (const vb::Errore &e) {
        erroreRiga(e, T::ErroreOverflow, T::ErroreNonGestitoAggiunta, forms::vbCritical);
    }
}

// ---------------------------------------------------------------- rows a loader enters

// The line cmdIns_Click adds for a loaded row, worked out as the entry
// fields would hold it (each text cut to its field's length, the loader's
// fields trimmed), without filling them: every text set in a field is laid
// out anew, and a batch fills no field nobody sees. None for a row that the
// add step refuses or tells about (no code, no VAT code, no evasion date, a
// value too long, a total out of range), or whose date the date field would
// read otherwise: that row takes the fields' way, with its message.
std::optional<std::pair<QString, bool>> frmDocumentiVendita::lineaCaricata(const RigaCaricata &c) const
{
    const RigaDocumento &r = c.riga;
    auto campo = [&r](const QLineEdit *e, Colonna colonna) { return r[colonna].left(e->maxLength()).trimmed(); };
    Inserimento v;
    v.codice = campo(txtCodiceArticolo, Colonna::Codice);
    v.descrizione = campo(txtDescrizioneArticolo, Colonna::Descrizione);
    v.descrizione2 = campo(txtDescrizioneArticolo2, Colonna::Descrizione2);
    v.lotto = campo(txtLotto, Colonna::Lotto);
    v.contropartita = campo(txtContropartita, Colonna::Contropartita);
    v.unita = campo(txtUnitaMisura, Colonna::UnitaMisura);
    v.codiceIva = campo(txtCodiceIva, Colonna::CodiceIva);
    v.sconto1 = campo(txt1Sconto, Colonna::Sconto1);
    v.sconto2 = campo(txt2Sconto, Colonna::Sconto2);
    v.provvigione = campo(txtPercProv, Colonna::Provvigione);
    v.colli = campo(txtColli, Colonna::Colli);
    v.prezzo = campo(txtPrezzoUnitario->txtValuta(), Colonna::Prezzo);
    v.quantita = c.quantita.left(txtQuantita->txtValuta()->maxLength());
    v.moltiplicatore = r[Colonna::Moltiplicatore].trimmed();
    const QString &data = r[Colonna::DataEvasione];
    const QString vuota = QString::fromUtf16(RigaDocumento::DataVuota);
    if (data.isEmpty() || data == vuota) {
        v.dataEvasione = vuota;
    } else {
        // What the date field's mask keeps as it is: "99/99/9999".
        if (data.size() != 10)
            return std::nullopt;
        for (int i = 0; i < 10; ++i)
            if (i == 2 || i == 5 ? data[i] != u'/' : !data[i].isDigit() || data[i].unicode() > u'9')
                return std::nullopt;
        v.dataEvasione = data;
    }
    v.pesoNetto = r.Numero(Colonna::PesoNetto);
    v.pesoLordo = r.Numero(Colonna::PesoLordo);
    v.volume = r.Numero(Colonna::Volume);
    v.numeroOrim = r[Colonna::NumeroOrim];
    v.serieOrim = r[Colonna::SerieOrim];
    v.rigaOrim = r[Colonna::RigaOrim];

    if (v.codice.isEmpty())
        return std::nullopt;
    const bool descrittiva = v.codice == u"-D"_s;
    if (!descrittiva && (v.codiceIva.isEmpty()
                         || ((docVe_ == u"ORDINE"_s || docVe_ == u"IMPEGNO"_s) && v.dataEvasione == vuota)))
        return std::nullopt;
    try {
        v.importo = testoImporto(v.prezzo, v.quantita, v.sconto1, v.sconto2);
        if (MFC::ConvertiNumero(v.importo) == 0)
            v.importo.clear();
        RigaDocumento riga = rigaDa(v);
        riga[Colonna::QuantitaEvasa].clear();
        if (!CaricamentoDaImpegni)
            riga[Colonna::NumeroOrim] = riga[Colonna::SerieOrim] = riga[Colonna::RigaOrim] = QString();
        QString linea = riga.Linea();
        if (!descrittiva) {
            const double colli = double(TotaleColli) + RigaDocumento::Valore(linea, Colonna::Colli);
            if (!(colli >= -2147483648.0 && colli <= 2147483647.0))
                return std::nullopt;
        }
        return std::pair{linea, descrittiva};
    } catch (const vb::Errore &) {
        return std::nullopt;
    }
}

// Rows a loader enters, each as cmdIns_Click adds it from the entry fields
// with the row's fields and `quantita` in them. A row that goes in as it is
// becomes its line at once (lineaCaricata); such lines go into the list
// together, after the last row, the last one selected, as one by one. A row
// the add step refuses or tells about goes through the fields and
// cmdIns_Click, the lines before it in the list already. The entry is left
// empty.
void frmDocumentiVendita::inserisciRigheCaricate(const QVector<RigaCaricata> &righe)
{
    QStringList inAttesa;
    bool descrittive = false;
    auto scrivi = [&] {
        if (inAttesa.isEmpty())
            return;
        lstRigheDoc->addItems(inAttesa);
        // The row added last is selected for the user to go on from. A batch
        // run's document, saved and emptied unseen, has none selected while
        // no row went in through the entry (with none the next rows go at the
        // end as well).
        if (!lottoDaSalvare_ || selezionata(lstRigheDoc) >= 0)
            seleziona(lstRigheDoc, lstRigheDoc->count() - 1);
        inAttesa.clear();
        if (descrittive)
            Riabilita_campi_righi_particolari();
        descrittive = false;
        // The texts set in the fields mark the document modified.
        segnaModificato();
    };
    for (const RigaCaricata &c : righe) {
        const int sel = selezionata(lstRigheDoc);
        const bool inCoda = inAttesa.isEmpty() ? sel < 0 || sel == lstRigheDoc->count() - 1 : true;
        if (const auto fatta = inCoda ? lineaCaricata(c) : std::nullopt) {
            const auto &[linea, descrittiva] = *fatta;
            if (descrittiva)
                descrittive = true;
            else
                totaliProgressivi(linea, 1);
            inAttesa << linea;
            continue;
        }
        scrivi();
        richiamaRiga(c.linea, true);
        for (QLineEdit *e : {txtCodiceArticolo, txtDescrizioneArticolo, txtDescrizioneArticolo2, txtLotto,
                             txtContropartita, txtUnitaMisura, txtCodiceIva, txt1Sconto, txt2Sconto, txtPercProv,
                             txtColli, txtQtaEvasa})
            e->setText(e->text().trimmed());
        txtPrezzoUnitario->setText(txtPrezzoUnitario->Text().trimmed());
        MoltiplicatoreRigo = MoltiplicatoreRigo.trimmed();
        txtQuantita->setText(c.quantita);
        cmdIns_Click();
    }
    scrivi();
    Azzera_campi_inserimento();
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
        rigaRichiamata_.Segna(*lstRigheDoc->item(sel));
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
    if (!codiceArticoloPerComando())
        return;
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
            // The quantities as the row and the entry show them, every digit.
            const double evasa = RigaDocumento::Valore(vecchia, Colonna::QuantitaEvasa);
            const bool stessoArticolo = RigaDocumento::Campo(vecchia, Colonna::Codice) == codice;
            if (!stessoArticolo && (evasa != 0 || MFC::ConvertiNumero(txtQtaEvasa->text()) != 0)) {
                forms::Beep();
                forms::MsgBox(T::SostituzioneEvasa, forms::vbExclamation, Caption());
                rimanda(txtCodiceArticolo);
                return;
            }
            // A row with nothing evaded takes any quantity, a negative one too.
            if (stessoArticolo && evasa != 0 && evasa > MFC::ConvertiNumero(txtQuantita->Text())) {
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

// ---------------------------------------------------------------- a row left in the entry

bool frmDocumentiVendita::inserisciRigaInSospeso()
{
    if (SolaLettura() || txtCodiceArticolo->text().trimmed().isEmpty())
        return true;
    // The row brought back, wherever it stands now; gone, the entry's row is a new one.
    const int richiamata = rigaRichiamata_.Riga(*lstRigheDoc);
    if (richiamata >= 0) {
        try {
            RigaDocumento riga = rigaInInserimento();
            riga[Colonna::QuantitaEvasa] = txtQtaEvasa->text();
            if (riga.Linea() == lstRigheDoc->item(richiamata)->text()) {
                Azzera_campi_inserimento();
                return true;
            }
        } catch (const vb::Errore &) {
            // Var tells of it.
        }
        seleziona(lstRigheDoc, richiamata);
        cmdVar_Click();
    } else {
        cmdIns_Click();
    }
    // Both commands empty the entry once the row is in.
    return txtCodiceArticolo->text().trimmed().isEmpty();
}

// ---------------------------------------------------------------- the notes pasted

bool frmDocumentiVendita::IncollaNote(const QStringList &righe)
{
    if (SolaLettura() || batchInCorso()) {
        forms::Beep();
        return false;
    }
    // The row being typed is the user's: it goes in first, or the paste waits.
    if (!LasciaCampoAttivo() || !inserisciRigaInSospeso())
        return false;
    for (const QString &testo : righe) {
        Azzera_campi_inserimento();
        txtCodiceArticolo->setText(u"-D"_s);
        txtDescrizioneArticolo->setText(testo);
        cmdIns_Click();
        if (!txtCodiceArticolo->text().trimmed().isEmpty())
            return false;
        // Put in place of a selected row, each piece comes after the one
        // before it: the row pushed down stays the place of the next.
        if (const int sel = selezionata(lstRigheDoc); sel >= 0 && sel < lstRigheDoc->count() - 1)
            seleziona(lstRigheDoc, sel + 1);
    }
    return true;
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
