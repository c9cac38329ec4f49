/*
 * Asks for a source bill and a new code, then copies the bill. The dialog writes nothing itself:
 * OK checks the destination and leaves both codes and PremutoOk in members, which
 * DuplicaConDialogo reads after ShowModal returns. Leaving a code box only shows the article's
 * description; what can stop the copy is the check in cmdOk_Click and the answer of
 * DuplicaDistinta. The caller gets the new code, or an empty text when the user cancelled or the
 * copy was refused or failed.
 */
#include "frmDuplicaDistinta.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniDistinte.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "Testi.h"
#include "modRete.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;

namespace {

// The article's description, or nothing when it does not exist; a read error
// is told as the dialog tells it.
std::optional<QString> descrizione(const QString &codice)
{
    try {
        if (!FunzioniComuni::EsisteArticolo(codice))
            return std::nullopt;
        return FunzioniComuni::DescrizioneArticolo(codice);
    } catch (const dao::DaoError &e) {
        // The callers have set the wait cursor, so it is put back before the message appears.
        FunzioniComuni::CursoreNormale();
        FunzioniComuni::Avviso(QString::fromUtf8(bom::Testi::kErroreAnagraficaArticoli) + u"\r"_s
                                   + QString::fromUtf8(bom::Testi::kCodiceErrore) + QString::number(e.Number()),
                               forms::vbOKOnly);
        // An empty text and not nullopt, which would mean a missing article:
        // txtDaCodiceArticolo_LostFocus beeps for nullopt, and this error has already been told.
        return QString();
    }
}

} // namespace

frmDuplicaDistinta::frmDuplicaDistinta() : Form(u"frmDuplicaDistinta"_s)
{
    setCaption(u"Duplicazione distinta base"_s);
    const auto campo = [this](const QString &nome, bool attivo) {
        auto *e = new QLineEdit(this);
        e->setObjectName(nome);
        e->setReadOnly(!attivo);
        // The limit applies to the two code boxes; a description can be longer and is not typed.
        if (attivo)
            e->setMaxLength(13);
        return e;
    };
    txtDaCodiceArticolo = campo(u"txtDaCodiceArticolo"_s, true);
    txtDaDescrizioneArticolo = campo(u"txtDaDescrizioneArticolo"_s, false);
    txtACodiceArticolo = campo(u"txtACodiceArticolo"_s, true);
    txtADescrizioneArticolo = campo(u"txtADescrizioneArticolo"_s, false);
    lblDaCodiceArticolo = new QLabel(u"Distinta di partenza"_s, this);
    lblDaCodiceArticolo->setObjectName(u"lblDaCodiceArticolo"_s);
    lblACodiceArticolo = new QLabel(u"Nuova distinta"_s, this);
    lblACodiceArticolo->setObjectName(u"lblACodiceArticolo"_s);
    cmdOk = new QPushButton(u"OK"_s, this);
    cmdOk->setObjectName(u"cmdOk"_s);
    cmdAnnulla = new QPushButton(u"Annulla"_s, this);
    cmdAnnulla->setObjectName(u"cmdAnnulla"_s);
    // Moving to this button must not run the check of the code box being left.
    cmdAnnulla->setProperty("CausesValidation", false);
    forms::eventi(cmdOk).Click = [this] { cmdOk_Click(); };
    forms::eventi(cmdAnnulla).Click = [this] { cmdAnnulla_Click(); };

    // Gives both code boxes the same F4 article search; the label, the hint and the method run on
    // validation are what differ.
    const auto codice = [](QLineEdit *e, QLabel *l, const QString &suggerimento, std::function<void()> convalida) {
        mfc::CampoCodice c;
        c.campo = e;
        c.etichetta = l;
        c.ricerca = mfc::Metodo(&clsRicerca::F4Articoli);
        c.suggerimento = suggerimento;
        c.convalida = std::move(convalida);
        mfc::ImpostaCampoCodice(c);
    };
    codice(txtDaCodiceArticolo, lblDaCodiceArticolo, u" Digitare il Codice Articolo di partenza per la stampa. (F4 = Lista)"_s,
           [this] { txtDaCodiceArticolo_LostFocus(); });
    codice(txtACodiceArticolo, lblACodiceArticolo, u" Digitare il Codice Articolo finale per la stampa. (F4 = Lista)"_s,
           [this] { txtACodiceArticolo_LostFocus(); });

    auto *g = new QGridLayout(this);
    g->addWidget(lblDaCodiceArticolo, 0, 0);
    g->addWidget(txtDaCodiceArticolo, 0, 1);
    g->addWidget(txtDaDescrizioneArticolo, 0, 2);
    g->addWidget(lblACodiceArticolo, 1, 0);
    g->addWidget(txtACodiceArticolo, 1, 1);
    g->addWidget(txtADescrizioneArticolo, 1, 2);
    auto *p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(cmdOk);
    p->addWidget(cmdAnnulla);
    g->addLayout(p, 2, 0, 1, 3);
}

void frmDuplicaDistinta::Form_Load() { FunzioniComuni::CentraForm(*this); }

void frmDuplicaDistinta::txtDaCodiceArticolo_LostFocus()
{
    mfc::LostFocus_CodiceArticolo(*txtDaCodiceArticolo);
    // Read after LostFocus_CodiceArticolo, which works on the box itself and may have changed its
    // text.
    const QString c = txtDaCodiceArticolo->text().trimmed();
    if (c.isEmpty()) {
        txtDaDescrizioneArticolo->clear();
        return;
    }
    FunzioniComuni::CursoreAttesa();
    const std::optional<QString> d = descrizione(c);
    FunzioniComuni::CursoreNormale();
    txtDaDescrizioneArticolo->setText(d.value_or(QString()));
    // Only a source article that does not exist gets the beep; the code stays in the box with an
    // empty description.
    if (!d)
        forms::Beep();
}

void frmDuplicaDistinta::txtACodiceArticolo_LostFocus()
{
    mfc::LostFocus_CodiceArticolo(*txtACodiceArticolo);
    // The destination is put in capitals in the box itself, so the user sees the code as it will
    // be created: "ab12 " becomes "AB12". A missing article is not signalled here, as cmdOk_Click
    // refuses it with a message.
    txtACodiceArticolo->setText(txtACodiceArticolo->text().toUpper().trimmed());
    const QString c = txtACodiceArticolo->text();
    if (c.isEmpty()) {
        txtADescrizioneArticolo->clear();
        return;
    }
    FunzioniComuni::CursoreAttesa();
    txtADescrizioneArticolo->setText(descrizione(c).value_or(QString()));
    FunzioniComuni::CursoreNormale();
}

void frmDuplicaDistinta::cmdOk_Click()
{
    const QString nuovo = txtACodiceArticolo->text().trimmed();
    // The first test that applies picks the message: a code that already has a bill is told so, a
    // code without one must at least be an existing article, and nullptr means the destination is
    // accepted.
    const char *rifiuto = FunzioniComuni::EsisteDistinta(nuovo)    ? bom::Testi::kHaGiaDistinta
                          : !FunzioniComuni::EsisteArticolo(nuovo) ? bom::Testi::kDestinazioneInesistente
                                                                   : nullptr;
    if (rifiuto) {
        FunzioniComuni::Avviso(QString::fromUtf8(rifiuto), forms::vbExclamation, Caption());
        txtACodiceArticolo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The results are stored before Unload, because closing ends ShowModal and DuplicaConDialogo
    // then reads them.
    PremutoOk = true;
    DistintaPartenza = txtDaCodiceArticolo->text();
    DistintaDestinazione = txtACodiceArticolo->text();
    Unload();
}

void frmDuplicaDistinta::cmdAnnulla_Click()
{
    PremutoOk = false;
    Unload();
}

namespace bom {

QString DuplicaConDialogo(const QString &caption)
{
    // The dialog is owned here and outlives its window, so its members can still be read after it
    // has closed.
    auto d = std::make_unique<frmDuplicaDistinta>();
    d->ShowModal();
    if (!d->PremutoOk)
        return {};
    // Both codes are trimmed and put in capitals whatever the boxes held, and the same normalised
    // code is copied to and returned.
    const QString nuovo = d->DistintaDestinazione.trimmed().toUpper();
    try {
        // A new code the source's bill reaches would make a bill that contains itself.
        if (!FunzioniComuni::DuplicaDistinta(d->DistintaPartenza.trimmed().toUpper(), nuovo)) {
            FunzioniComuni::Avviso(QString(Testi::kVarianteStessaDistinta), forms::vbExclamation, caption);
            return {};
        }
    } catch (const std::exception &) {
        modRete::RilasciaBlocchiDB();
        FunzioniComuni::Avviso(QString(Testi::kErroreDuplicazione), forms::vbExclamation, caption);
        return {};
    }
    return nuovo;
}

} // namespace bom
