/*
 * Shows and edits ten years of LIFO and FIFO figures for one article, kept as two texts in the
 * Lifo and Fifo fields of its record. The registry base supplies the window's common behaviour and
 * reaches this code through the overrides. Form_Load has to find the fiscal year first, because
 * Anno ties each row to a year. From then on leggiRecord spreads the texts over the rows and keeps
 * the exact figures in caricate_, and TestiStrati joins the rows into texts again, for the check
 * before saving as well as for the write.
 */
#include "frmScorte.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniScorte.h"
#include "ModFormattazioneCampi.h"
#include "Shell.h"
#include "dao.h"
#include "modRete.h"
#include "prompter.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using FunzioniComuni::Campi;
using FunzioniComuni::Campo;
using FunzioniComuni::CampoFisso;
using FunzioniComuni::TipoCampo;
using namespace Qt::Literals::StringLiterals;
namespace fc = FunzioniComuni;
namespace mfc = ModFormattazioneCampi;

namespace {

// The control names here are the ones the constructor looks up, and the code is the key field.
constexpr CampoFisso kCampiFissi[] = {
    {.controllo = "txtCodiceArticolo", .campo = "Codice Articolo", .tipo = TipoCampo::Maiuscolo, .lunghezza = 13,
     .etichetta = "Articolo", .suggerimento = " Inserire il codice articolo di cui visualizzare o inserire i dati",
     .obbligatorio = "Il CODICE ARTICOLO e' un campo obbligatorio.", .chiave = true},
    {.controllo = "txtDescrizioneArticolo", .campo = "Descrizione articolo", .lunghezza = 30, .etichetta = "Descrizione"},
};
const QVector<Campo> kCampi = Campi(kCampiFissi);

// Day zero of the database's date type: a stored date equal to it counts as no date in Form_Load.
const QDate kDataZeroScorte(1899, 12, 30);

} // namespace

frmScorte::frmScorte()
    : FinestraRegistro({.nome = "frmScorte", .caption = "Tabella delle scorte", .programma = " Tabella delle scorte",
                        .tabella = "Anagrafica Articoli", .campi = kCampi,
                        .ricerca = mfc::Metodo(&clsRicerca::F4Articoli), .voceMenuChiave = "mnuArticoli"})
{
    // The base makes these two boxes from kCampi; a name changed in only one of the two places
    // would leave a null pointer here.
    txtCodiceArticolo = findChild<QLineEdit *>(u"txtCodiceArticolo"_s);
    txtDescrizioneArticolo = findChild<QLineEdit *>(u"txtDescrizioneArticolo"_s);
    txtInizioAnnoFiscale = shell::campoData(this, u"txtInizioAnnoFiscale"_s);
    txtInizioAnnoFiscale->setReadOnly(true);
    txtInizioAnnoFiscale->setFocusPolicy(Qt::NoFocus);
    auto *griglia = new QWidget(this);
    griglia->setObjectName(u"fraScorte"_s);
    auto *g = new QGridLayout(griglia);
    g->addWidget(shell::etichetta(griglia, "lblInizioAnnoFiscale", u"Inizio anno fiscale"_s), 0, 0);
    g->addWidget(txtInizioAnnoFiscale, 0, 1);
    auto *lifo = new QGroupBox(u"L.I.F.O."_s, griglia);
    auto *fifo = new QGroupBox(u"F.I.F.O."_s, griglia);
    auto *gl = new QGridLayout(lifo);
    auto *gf = new QGridLayout(fifo);
    gl->addWidget(shell::etichetta(lifo, "lblGiacenzaFinale", u"GIAC. FINALE"_s), 0, 1);
    gl->addWidget(shell::etichetta(lifo, "lblValore", u"VALORE"_s), 0, 2);
    gf->addWidget(shell::etichetta(fifo, "lblQuantitaAcquistata", u"Q.TA' ACQUIST."_s), 0, 0);
    gf->addWidget(shell::etichetta(fifo, "lblPrezzoMedio", u"PREZZO MEDIO"_s), 0, 1);
    // Makes one numbered box, such as txtValore(3), with its hint, its formatting on leaving and
    // its change tracking. The flag tells a quantity from an amount.
    const auto casella = [this](QWidget *p, const QString &nome, int k, const QString &suggerimento, bool quantita) {
        QLineEdit *e = shell::campoTesto(p, nome + u'(' + QString::number(k) + u')');
        forms::Eventi &ev = forms::eventi(e);
        ev.GotFocus = [this, e, k, suggerimento, quantita] {
            mfc::GotFocus_Campo(*e);
            // The year is worked out when the box gets the focus, since no fiscal year is known
            // yet while the constructor runs.
            fc::MessaggioStato(suggerimento + QString::number(Anno(k)));
        };
        ev.LostFocus = [e, quantita] {
            mfc::LostFocus_Campo(*e);
            const QString t = e->text().trimmed();
            // An empty quantity is formatted like any other, while an empty amount stays blank,
            // which numeroDigitato reads as no figure.
            if (quantita)
                e->setText(fc::FormattaQuantita(mfc::ConvertiNumero(t)));
            else if (!t.isEmpty())
                e->setText(fc::FormattaImportoValuta(mfc::ConvertiNumero(t)));
        };
        // textEdited fires for the user's typing and not for setText, so loading or reformatting a
        // box does not mark the record as changed.
        connect(e, &QLineEdit::textEdited, this, [this] { setModificato(true); });
        return e;
    };
    // Grid row 0 holds the headings, so row k sits at k + 1. The year labels are in the LIFO group
    // only, and the FIFO rows follow the same years.
    for (int k = 0; k < 10; ++k) {
        lblAnno[k] = shell::etichetta(lifo, QStringLiteral("lblAnno(%1)").arg(k).toUtf8().constData(), QString());
        txtGiacenzaFinale[k] = casella(lifo, u"txtGiacenzaFinale"_s, k, u" Quantità giacenza a fine anno "_s, true);
        txtValore[k] = casella(lifo, u"txtValore"_s, k, u" Valore giacenza finale nell' anno "_s, false);
        txtQuantitaAcquistata[k] = casella(fifo, u"txtQuantitaAcquistata"_s, k, u" Quantità acquistata nell'anno "_s, true);
        txtPrezzoMedio[k] = casella(fifo, u"txtPrezzoMedio"_s, k, u" Prezzo medio nell'anno "_s, false);
        gl->addWidget(lblAnno[k], k + 1, 0);
        gl->addWidget(txtGiacenzaFinale[k], k + 1, 1);
        gl->addWidget(txtValore[k], k + 1, 2);
        gf->addWidget(txtQuantitaAcquistata[k], k + 1, 0);
        gf->addWidget(txtPrezzoMedio[k], k + 1, 1);
    }
    g->addWidget(lifo, 1, 0);
    g->addWidget(fifo, 1, 1);
    aggiungi(griglia);
}

void frmScorte::Form_Load()
{
    FinestraRegistro::Form_Load();
    QDate inizio;
    dao::Recordset rs = fc::Contesto().DbAzienda.OpenRecordset(u"Tabella Azienda"_s, dao::dbOpenTable);
    if (!rs.Eof() && !rs(u"Inizio anno fiscale"_s).Value().isNull())
        inizio = rs(u"Inizio anno fiscale"_s).Value().toDate();
    rs.Close();
    modRete::RilasciaBlocchiDB();
    // Without a usable date annoCorrente_ keeps its initial 0 and the rows have no year. The
    // article box and the three buttons are closed so that no figures are entered against year 0.
    if (!inizio.isValid() || inizio == kDataZeroScorte) {
        txtInizioAnnoFiscale->setText(u"__/__/____"_s);
        forms::Beep();
        fc::Avviso(u"Valore obbligatorio: inserire l'inizio dell'anno fiscale nei parametri azienda"_s, forms::vbExclamation, Caption());
        txtCodiceArticolo->setEnabled(false);
        for (QPushButton *b : {cmdNuovo, cmdRipristina, cmdCancella})
            b->setEnabled(false);
        return;
    }
    txtInizioAnnoFiscale->setText(inizio.toString(u"dd/MM/yyyy"_s));
    // A fiscal year starting in 2024 labels row 0 as 2023 and row 9 as 2014.
    annoCorrente_ = inizio.year();
    for (int k = 0; k < 10; ++k)
        lblAnno[k]->setText(QString::number(Anno(k)));
}

// Amounts are blanked either way; the flag only decides whether quantities show a formatted zero,
// as under a loaded article, or nothing, as after a reset.
void frmScorte::svuotaRighe(bool zeri)
{
    for (int k = 0; k < 10; ++k) {
        txtGiacenzaFinale[k]->setText(zeri ? fc::FormattaQuantita(0) : QString());
        txtQuantitaAcquistata[k]->setText(zeri ? fc::FormattaQuantita(0) : QString());
        txtValore[k]->clear();
        txtPrezzoMedio[k]->clear();
    }
}

void frmScorte::dopoAzzeramento() { svuotaRighe(false); }

// The layers' figures as loaded belong to the article shown.
void frmScorte::svuotaStatoRecord() { caricate_.Svuota(); }

void frmScorte::leggiRecord(dao::Recordset &rs)
{
    // Comes first because the filling below writes only the years it finds; the others keep the
    // zero quantity and blank amount set here.
    svuotaRighe(true);
    // Places each layer by its year, not by its position in the text. With a fiscal year starting
    // in 2024, a 2014 layer goes to row 9 while a 2013 one matches no row and is not shown; as
    // TestiStrati writes only the ten rows, it is gone after the next save. If a year occurs
    // twice, the later layer's figures replace the earlier ones.
    const auto riempi = [this](const QString &testo, std::array<QLineEdit *, 10> &quantita, std::array<QLineEdit *, 10> &importo) {
        for (const fc::RecordStrato &r : fc::LeggiStrati(testo))
            for (int k = 0; k < 10; ++k)
                if (r.numeroAnno() != 0 && r.numeroAnno() == Anno(k)) {
                    quantita[k]->setText(fc::FormattaQuantita(r.numeroQuantita()));
                    // The formatted text may hold fewer decimals than the stored number, so the
                    // number itself is kept for saving.
                    caricate_.Tieni(quantita[k], r.numeroQuantita());
                    // A missing amount stays blank and is not kept, which sets it apart from an
                    // amount of 0.
                    importo[k]->setText(r.importoVuoto() ? QString() : fc::FormattaImportoValuta(r.numeroImporto()));
                    if (!r.importoVuoto())
                        caricate_.Tieni(importo[k], r.numeroImporto());
                }
    };
    riempi(rs(u"Lifo"_s).Value().toString(), txtGiacenzaFinale, txtValore);
    riempi(rs(u"Fifo"_s).Value().toString(), txtQuantitaAcquistata, txtPrezzoMedio);
}

std::optional<double> frmScorte::numeroDigitato(const QLineEdit *box) const
{
    // Blank is caught before the figure is looked up, so ComponiRecordStrato can tell a missing
    // number from a zero.
    if (box->text().trimmed().isEmpty())
        return std::nullopt;
    return caricate_.Numero(box);
}

// Builds both texts from all ten rows, most recent year first. One row that cannot be composed
// voids both, so a caller never gets one text without the other.
std::optional<std::pair<QString, QString>> frmScorte::TestiStrati() const
{
    QVector<fc::RecordStrato> lifo, fifo;
    for (int k = 0; k < 10; ++k) {
        const auto l = fc::ComponiRecordStrato(Anno(k), numeroDigitato(txtGiacenzaFinale[k]), numeroDigitato(txtValore[k]));
        const auto f = fc::ComponiRecordStrato(Anno(k), numeroDigitato(txtQuantitaAcquistata[k]), numeroDigitato(txtPrezzoMedio[k]));
        if (!l || !f)
            return std::nullopt;
        lifo << *l;
        fifo << *f;
    }
    return std::pair{fc::ScriviStrati(lifo), fc::ScriviStrati(fifo)};
}

// Makes sure the article exists and that its figures can be written. The texts built for the
// second check are discarded, and scriviRecord builds them again.
bool frmScorte::verificheProprie()
{
    // Only an article of the registry has layers.
    dao::Recordset rs = fc::Contesto().DbAzienda.OpenRecordset(
        u"SELECT [Codice Articolo] FROM [Anagrafica Articoli] WHERE [Codice Articolo] = ?"_s, dao::dbOpenSnapshot, 0,
        {txtCodiceArticolo->text().trimmed().toUpper()});
    const bool esiste = !rs.Eof();
    rs.Close();
    modRete::RilasciaBlocchiDB();
    if (!esiste) {
        forms::Beep();
        fc::Avviso(u"Articolo non trovato o Archivio vuoto."_s, forms::vbExclamation, Caption());
        // The key box may be closed at this point, and it must be enabled to take the focus.
        txtCodiceArticolo->setEnabled(true);
        txtCodiceArticolo->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Tried here so that the user gets a message and can correct the figure, before scriviRecord
    // would throw for the same reason.
    if (!TestiStrati()) {
        forms::Beep();
        fc::Avviso(u"Errore di OVERFLOW!"_s, forms::vbExclamation, Caption());
        return false;
    }
    return true;
}

// Sets the two fields and nothing else; the record's edit and update are not done here. Both texts
// are ready before the first assignment, so an overflow leaves neither field changed.
void frmScorte::scriviRecord(dao::Recordset &rs)
{
    const auto t = TestiStrati();
    if (!t)
        throw dao::DaoError(6, u"Overflow"_s);
    rs(u"Lifo"_s) = t->first;
    rs(u"Fifo"_s) = t->second;
}

registries::Impedimento frmScorte::cancellaRecord(const registries::Chiave &chiave)
{
    // The article stays: only its layers are emptied.
    modRete::InUnaTransazione([&](dao::Database &db) {
        // The key is trimmed and put in upper case, the same form verificheProprie searches for.
        db.Execute(u"UPDATE [Anagrafica Articoli] SET Lifo = '', Fifo = '' WHERE [Codice Articolo] = ?"_s, 0,
                   {chiave.value(0).toString().trimmed().toUpper()});
    });
    modRete::RilasciaBlocchiDB();
    // An empty result, as impedimentoCancellazione also returns, reports no obstacle.
    return {};
}
