/*
 * Builds and runs the entry fields of one component row, with separate checks for a bill code, a
 * work cycle and a mark-up. The constructor wires the focus handlers; leaving the component code
 * runs the loop check, then the article lookup, then the choice of list entries. Two members carry
 * state between these calls: articoloListe_ and rigaMostrata_, both set by Mostra and cleared by
 * Init_Combo and Azzera. Init_Combo must run before Mostra or Riga, because valuation codes are
 * translated through the entries it loads.
 */
#include "CampiComponente.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "Esplosione.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "Testi.h"
#include "forms.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace bom {

using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;

void ImpostaRicarico(QLineEdit *campo, const QString &titolo)
{
    forms::Eventi &e = forms::eventi(campo);
    e.GotFocus = [campo] { mfc::GotFocus_Percentuale(*campo); };
    e.KeyPress = [campo](int &k) { mfc::KeyPress_Percentuale(*campo, k); };
    e.KeyDown = [campo](int &k, int) { mfc::KeyDown_Percentuale(*campo, k); };
    // By the time a dying field reports its loss of focus it is no longer a QLineEdit to the
    // meta-object system, so the cast gives null and the text is not read.
    e.LostFocus = [campo, titolo] {
        // A field being destroyed loses the focus too: that is no leaving.
        if (!qobject_cast<QLineEdit *>(static_cast<QObject *>(campo)))
            return;
        const double v = mfc::ConvertiNumero(campo->text());
        // Both bounds are accepted: 0 and 500 pass, 501 and -1 are refused. A refused text is left
        // as typed and selected, since the percentage formatting below runs only on an accepted
        // value.
        if (v > 500 || v < 0) {
            FunzioniComuni::Avviso(QString(Testi::kValoreErrato), forms::vbExclamation, titolo);
            FunzioniComuni::SelezionaTesto(*campo);
            campo->setFocus(Qt::OtherFocusReason);
            return;
        }
        mfc::LostFocus_Percentuale(*campo);
    };
}

bool AccettaCodiceDistinta(QLineEdit *codice)
{
    // The article-code rule rewrites the field first, so the code has to be read after it.
    mfc::LostFocus_CodiceArticolo(*codice);
    QString c = codice->text().trimmed();
    if (FunzioniComuni::ArticoloSpeciale(c))
        c.clear();
    // setText moves the cursor and drops the undo history even for an equal text, so it is called
    // only when trimming or emptying changed something.
    if (codice->text() != c)
        codice->setText(c);
    if (c.isEmpty())
        return false;   // the window beeps for an empty code
    if (!FunzioniComuni::EsisteArticolo(c)) {
        forms::Beep();
        return false;
    }
    return true;
}

// The answer is true for an empty cycle, since a bill may have none. A code that is not found
// stays in the field for correction; only the description is cleared.
bool VerificaScheda(QLineEdit *codice, QLineEdit *descrizione, const QString &caption)
{
    codice->setText(codice->text().toUpper().trimmed());
    if (codice->text().isEmpty()) {
        descrizione->clear();
        return true;
    }
    FunzioniComuni::RecordLetto s(u"Schede di Lavorazione"_s, {codice->text(), 0});
    if (s.trovato()) {
        descrizione->setText(s.testo(u"Descrizione Scheda"_s));
        return true;
    }
    descrizione->clear();
    FunzioniComuni::Avviso(QString(Testi::kCodiceNonInArchivio), forms::vbExclamation, caption);
    codice->setFocus(Qt::OtherFocusReason);
    return false;
}

// The controls belong to the Qt parent and the members only point to them. The code check captures
// this, so the object must stay at one address for as long as the field can lose the focus.
CampiComponente::CampiComponente(QWidget *c, QGridLayout *g, int riga, std::function<QString()> distinta,
                                 std::function<QString()> caption, int righeVuote)
    : distinta_(std::move(distinta)), caption_(std::move(caption)), righeVuote_(righeVuote)
{
    // A length of 0 sets no limit and leaves Qt's own default. An inactive field is read-only
    // rather than disabled.
    const auto testo = [c](const QString &nome, int lunghezza, bool attivo = true) {
        auto *e = new QLineEdit(c);
        e->setObjectName(nome);
        if (lunghezza)
            e->setMaxLength(lunghezza);
        e->setReadOnly(!attivo);
        if (!attivo)
            e->setFocusPolicy(Qt::NoFocus);   // shown, not typed: out of the Tab chain
        return e;
    };
    const auto lista = [c](const QString &nome, const QStringList &voci, const QString &suggerimento) {
        auto *b = new QComboBox(c);
        b->setObjectName(nome);
        b->addItems(voci);
        forms::eventi(b).GotFocus = [suggerimento] { FunzioniComuni::MessaggioStato(suggerimento); };
        return b;
    };
    txtCodComponente = testo(u"txtCodComponente"_s, 13);
    txtDesComponente = testo(u"txtDesComponente"_s, 30, false);
    txtUnitaMisura = testo(u"txtUnitaMisura"_s, 2, false);
    txtQuantità = new QuantitaBox(c);
    txtQuantità->setObjectName(u"txtQuantità"_s);
    txtPercentualeRicarico = testo(u"txtPercentualeRicarico"_s, 6);
    cmbSfrido = lista(u"cmbSfrido"_s, VociSfrido(), u" Indicare se il componente è uno sfrido"_s);
    // The valuation list starts empty and gets its entries in Init_Combo; the other two lists have
    // fixed entries from here on.
    cmbTipoValorizzazione = lista(u"cmbTipoValorizzazione"_s, {}, u" Indicare il tipo di valorizzazione desiderato"_s);
    cmbTipoScarico = lista(u"cmbTipoScarico"_s, VociScarico(), u" Indicare se il tipo di scarico per il componente"_s);
    auto *lblArticolo = lblArticolo_ = new QLabel(u"Codice"_s, c);
    lblArticolo->setObjectName(u"lblArticolo"_s);

    mfc::CampoCodice codice;
    codice.campo = txtCodComponente;
    codice.etichetta = lblArticolo;
    codice.ricerca = mfc::Metodo(&clsRicerca::F4Articoli);
    codice.voceMenu = u"mnuArticoli"_s;
    codice.suggerimento = u" Digitare l'articolo componente della distinta base (F4 = Lista) (F5 = Esegue programma)"_s;
    // The result of the check is dropped here: a refusal acts through its message and by taking
    // the focus back.
    codice.convalida = [this] { txtCodComponente_LostFocus(); };
    mfc::ImpostaCampoCodice(codice);
    forms::eventi(txtQuantità).GotFocus = [] { FunzioniComuni::MessaggioStato(u" Digitare la quantità necessaria per la distinta"_s); };
    ImpostaRicarico(txtPercentualeRicarico, QString::fromUtf8(Testi::kTitoloRicarico));
    // ImpostaRicarico has just set this handler, and assigning a new one would replace it. The
    // copy lets the percentage handling run first and the hint follow.
    const auto entra = forms::eventi(txtPercentualeRicarico).GotFocus;
    forms::eventi(txtPercentualeRicarico).GotFocus = [entra] {
        entra();
        FunzioniComuni::MessaggioStato(u" Indicare la percentuale di ricarico sul valore del componente"_s);
    };

    const auto etichetta = [c](const QString &t, QWidget *campo = nullptr) {
        auto *l = new QLabel(t, c);
        l->setBuddy(campo);
        return l;
    };
    lblArticolo->setBuddy(txtCodComponente);
    lblQuantita_ = etichetta(u"Quantità"_s, txtQuantità);
    lblRicarico_ = etichetta(u"%Ric."_s, txtPercentualeRicarico);
    lblSfrido_ = etichetta(u"Sfrido"_s, cmbSfrido);
    lblValorizzazione_ = etichetta(u"Tipo valorizzaz."_s, cmbTipoValorizzazione);
    lblScarico_ = etichetta(u"Tipo scarico"_s, cmbTipoScarico);
    // The block takes three grid rows and columns 0 to 6: with riga 4 it fills rows 4, 5 and 6, so
    // the caller's next free row is riga + 3.
    g->addWidget(lblArticolo, riga, 0);
    g->addWidget(txtCodComponente, riga, 1);
    g->addWidget(txtDesComponente, riga, 2, 1, 3);
    g->addWidget(etichetta(u"UM"_s), riga, 5);
    g->addWidget(txtUnitaMisura, riga, 6);
    g->addWidget(lblQuantita_, riga + 1, 0);
    g->addWidget(txtQuantità, riga + 1, 1);
    g->addWidget(lblRicarico_, riga + 1, 2);
    g->addWidget(txtPercentualeRicarico, riga + 1, 3);
    g->addWidget(lblSfrido_, riga + 2, 0);
    g->addWidget(cmbSfrido, riga + 2, 1);
    g->addWidget(lblValorizzazione_, riga + 2, 2);
    g->addWidget(cmbTipoValorizzazione, riga + 2, 3);
    g->addWidget(lblScarico_, riga + 2, 4);
    g->addWidget(cmbTipoScarico, riga + 2, 5, 1, 2);
}

// Only the texts change; the buddies set in the constructor make Alt and the letter reach the
// field. The letters must differ: "S&frido" uses F because S goes to "Tipo &scarico".
void CampiComponente::TastiDiAccesso()
{
    const std::pair<QLabel *, QString> tasti[] = {
        {lblArticolo_, u"&Codice"_s},      {lblQuantita_, u"&Quantità"_s},          {lblRicarico_, u"%&Ric."_s},
        {lblSfrido_, u"S&frido"_s},        {lblValorizzazione_, u"Tipo &valorizzaz."_s}, {lblScarico_, u"Tipo &scarico"_s}};
    for (const auto &[etichetta, testo] : tasti)
        etichetta->setText(testo);
}

void CampiComponente::Init_Combo()
{
    vociValorizzazione_ = VociValorizzazione();
    // Emptying the list first lets this be called again without doubling the entries.
    cmbTipoValorizzazione->clear();
    cmbTipoValorizzazione->addItems(vociValorizzazione_);
    ListeAlPrimo();
    articoloListe_.clear();
    // The saved row holds list positions, which mean nothing once the valuation entries are
    // reloaded.
    rigaMostrata_.reset();
}

void CampiComponente::ListeAlPrimo()
{
    // An empty list, such as the valuation before Init_Combo, gets -1, which is no selection.
    for (QComboBox *b : {cmbSfrido, cmbTipoValorizzazione, cmbTipoScarico})
        b->setCurrentIndex(b->count() > 0 ? 0 : -1);
}

bool CampiComponente::rifiutaCiclo()
{
    const QString codice = txtCodComponente->text().trimmed();
    if (codice.isEmpty() || codice == u"-D"_s)
        return false;
    try {
        // The bill's code is asked for at each check, so a bill changed since the constructor ran
        // is the one tested.
        if (!FormaCiclo(distinta_(), codice))
            return false;
    } catch (const dao::DaoError &) {
        return false;   // the bill cannot be read: the save will say so
    }
    mostraCiclo();
    return true;
}

void CampiComponente::mostraCiclo()
{
    FunzioniComuni::Avviso(QString(Testi::kVarianteStessaDistinta), forms::vbExclamation, caption_() + u" - Codice componente"_s);
    FunzioniComuni::SelezionaTesto(*txtCodComponente);
    txtCodComponente->setFocus(Qt::OtherFocusReason);
}

bool CampiComponente::txtCodComponente_LostFocus()
{
    // "-D" is accepted before the article-code rule and the lookup, and the description and unit
    // stay as they are.
    if (txtCodComponente->text() == u"-D"_s)
        return true;
    mfc::LostFocus_CodiceArticolo(*txtCodComponente);
    const QString codice = txtCodComponente->text().trimmed();
    // articoloListe_ is not touched here, so emptying the field and typing the same article again
    // keeps its lists.
    if (codice.isEmpty()) {
        txtDesComponente->clear();
        txtUnitaMisura->clear();
        return true;
    }
    if (rifiutaCiclo())
        return false;
    FunzioniComuni::CursoreAttesa();
    try {
        FunzioniComuni::RecordLetto a(u"Anagrafica Articoli"_s, {codice});
        // The normal cursor is back before any message is shown; the catch below does the same for
        // a failed read.
        FunzioniComuni::CursoreNormale();
        if (!a.trovato()) {
            FunzioniComuni::Avviso(QString(Testi::kArticoloNonInArchivio) + QString(righeVuote_, u'\r')
                                       + QString(Testi::kPremiF4Articoli),
                                   forms::vbExclamation, QString(Testi::kTitoloCodiceComponente));
            // A disabled field cannot take the focus, so it is neither selected nor focused.
            if (txtCodComponente->isEnabled()) {
                FunzioniComuni::SelezionaTesto(*txtCodComponente);
                txtCodComponente->setFocus(Qt::OtherFocusReason);
            }
            return false;
        }
        txtDesComponente->setText(a.testo(u"Descrizione articolo"_s));
        txtUnitaMisura->setText(a.testo(u"Unità di Misura"_s));
        // Another article starts its lists over; the same one keeps what
        // the user or the row chose.
        if (codice.compare(articoloListe_, Qt::CaseInsensitive) != 0)
            listePerArticolo(codice);
        // Reached only for an article found. With lists set for A, a mistyped code is refused and
        // leaves A here, so going back to A does not reset them.
        articoloListe_ = codice;
    } catch (const dao::DaoError &e) {
        // A read error is told but does not hold the user in the field: control goes on to the
        // final return true, with articoloListe_ unchanged.
        FunzioniComuni::CursoreNormale();
        FunzioniComuni::Avviso(QString(Testi::kErroreArticoli) + u"\r"_s + QString(Testi::kCodiceErrore) + QString::number(e.Number()),
                               forms::vbOKOnly);
    }
    return true;
}

// Called only when the accepted article differs from articoloListe_. If a row of article A was
// shown with positions 1, 2, 0, accepting B puts the lists on their first entries, and accepting A
// again brings back 1, 2, 0.
void CampiComponente::listePerArticolo(const QString &codice)
{
    // The row's own article again: the row's own types, never the first
    // entries another article left.
    if (rigaMostrata_ && codice.compare(rigaMostrata_->componente, Qt::CaseInsensitive) == 0) {
        cmbSfrido->setCurrentIndex(rigaMostrata_->sfrido);
        cmbTipoValorizzazione->setCurrentIndex(rigaMostrata_->valorizzazione);
        cmbTipoScarico->setCurrentIndex(rigaMostrata_->scarico);
        return;
    }
    ListeAlPrimo();
}

double CampiComponente::Quantita() const { return mfc::ConvertiNumero(txtQuantità->Text()); }

RigaDistinta CampiComponente::Riga() const
{
    // The quantity goes from text to number and back, so it leaves in the company's format however
    // it was typed, while the mark-up is passed on as the field's text.
    return {.componente = txtCodComponente->text().trimmed().toUpper(),
            .descrizione = txtDesComponente->text(),
            .um = txtUnitaMisura->text(),
            .quantita = FunzioniComuni::FormattaQuantita(Quantita()),
            .ricarico = txtPercentualeRicarico->text(),
            .valorizzazione = CodiceValorizzazione(vociValorizzazione_, cmbTipoValorizzazione->currentIndex()),
            .scarico = CodiceScarico(cmbTipoScarico->currentIndex()),
            .sfrido = CodiceSfrido(cmbSfrido->currentIndex())};
}

void CampiComponente::Mostra(const RigaDistinta &r)
{
    // Recording the article here makes the next leaving of an unchanged code find the same article
    // and keep the row's lists.
    articoloListe_ = r.componente.trimmed();
    txtCodComponente->setText(r.componente);
    txtDesComponente->setText(r.descrizione);
    txtUnitaMisura->setText(r.um);
    txtQuantità->setText(r.quantita);
    txtPercentualeRicarico->setText(r.ricarico);
    // The warning does not stop the row from being shown. Unknown discharge and scrap codes
    // further down leave their lists alone without a message.
    const int v = IndiceValorizzazione(vociValorizzazione_, r.valorizzazione);
    if (v >= 0) {
        cmbTipoValorizzazione->setCurrentIndex(v);
    } else {
        FunzioniComuni::CursoreNormale();
        FunzioniComuni::Avviso(QString(Testi::kListino) + r.valorizzazione + u"\r\r"_s + QString(Testi::kListinoNonInArchivio),
                               forms::vbExclamation, QString(Testi::kTitoloNumeroListino));
    }
    if (const int s = IndiceScarico(r.scarico); s >= 0)
        cmbTipoScarico->setCurrentIndex(s);
    if (const int f = IndiceSfrido(r.sfrido); f >= 0)
        cmbSfrido->setCurrentIndex(f);
    // The positions are read back from the lists, not taken from the lookups above, so they match
    // what is on screen even when a code had no entry.
    rigaMostrata_ = ListeDellaRiga{articoloListe_, cmbSfrido->currentIndex(), cmbTipoValorizzazione->currentIndex(),
                                   cmbTipoScarico->currentIndex()};
}

void CampiComponente::Azzera()
{
    for (QLineEdit *e : {txtCodComponente, txtDesComponente, txtUnitaMisura, txtPercentualeRicarico})
        e->clear();
    txtQuantità->setText(QString());
    ListeAlPrimo();
    // With no article recorded, the next one accepted counts as new and starts from the first
    // entries.
    articoloListe_.clear();
    rigaMostrata_.reset();
}

} // namespace bom
