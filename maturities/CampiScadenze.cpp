/*
 * Wires the entry boxes of the maturity windows: key filters, status hints, F4 lists and the
 * checks made when a box is left. The Imposta functions store handlers in a box's event record,
 * and the checks pad a code with zeros, look it up and fill the description beside it. A list
 * writes boxes and moves the focus itself, so flags silence the leave checks meanwhile:
 * mfc::RicercaInCorso for RicercaBanca, a shared one of its own in ImpostaBancaPresentazione.
 * Handlers keep pointers or references to the boxes, so the boxes must outlive them.
 */
#include "CampiScadenze.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Testi.h"
#include "common/Testi.h"
#include "Shell.h"
#include "clsRicerca.h"
#include "daoerror.h"
#include "forms.h"
#include "vb.h"
#include <QLineEdit>
#include <QLabel>
#include <QStatusBar>
#include <QRadioButton>
#include <memory>

namespace Scadenze {

using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;
using FunzioniComuni::Avviso;
using FunzioniComuni::ErroreNonGestito;

void KeyPress_Cambio(QLineEdit &campo, int &keyAscii)
{
    // 8 is backspace. With "1,5" in the box a second comma is refused, unless the selection covers
    // the first one.
    if (keyAscii == 8 || (keyAscii >= '0' && keyAscii <= '9'))
        return;
    // The comma replaces a selection that holds the one there is.
    if (keyAscii == ',' && !campo.text().remove(campo.selectionStart(), campo.selectedText().size()).contains(u','))
        return;
    forms::Beep();
    keyAscii = 0;
}

void LostFocus_Cambio(QLineEdit &campo, bool conValuta)
{
    // An empty box stays empty; any other text is read as a number and written back in the common
    // rate format.
    if (!campo.text().trimmed().isEmpty())
        campo.setText(FunzioniComuni::FormattaCambio(mfc::ConvertiNumero(campo.text())));
    mfc::ImpostaColoreSfondo(campo, conValuta ? mfc::ColoreAbilitato() : mfc::ColoreDisabilitato());
}

double Cambio(const QLineEdit &campo)
{
    const double cambio = mfc::ConvertiNumero(campo.text());
    // A rate that reads as 0 counts as 1, so callers do not get a 0 to multiply or divide by.
    return cambio == 0 ? 1 : cambio;
}

void ImpostaCampoSerie(QLineEdit &campo, const QString &suggerimento)
{
    campo.setMaxLength(1);
    forms::Eventi &e = forms::eventi(&campo);
    e.GotFocus = [&campo, suggerimento] {
        FunzioniComuni::MessaggioStato(suggerimento);
        mfc::GotFocus_Campo(campo);
    };
    e.KeyPress = [&campo](int &k) { mfc::KeyPress_SoloLettere(campo, k); };
    e.LostFocus = [&campo] {
        campo.setText(campo.text().toUpper());
        mfc::LostFocus_Campo(campo);
    };
}

void ImpostaDataProposta(QLineEdit &campo, const QString &suggerimento)
{
    forms::eventi(&campo).GotFocus = [&campo, suggerimento] {
        FunzioniComuni::MessaggioStato(suggerimento);
        // Only a box without a date is given today's. This function sets the entry handler alone
        // and leaves the box's other handlers as they are.
        if (FunzioniComuni::DataDaMaschera(campo).isNull())
            campo.setText(QDate::currentDate().toString(u"dd/MM/yyyy"_s));
        mfc::GotFocus_Campo(campo);
    };
}

QDate DataCampo(const QLineEdit &campo)
{
    const vb::Variant testo = FunzioniComuni::DataDaMaschera(campo);
    // A blank mask gives an invalid QDate, which TestoData turns back into an empty text, so a
    // missing date survives the trip both ways.
    return testo.isNull() ? QDate() : vb::CDate(testo).date();
}

QString TestoData(const QDate &data) { return data.isValid() ? data.toString(u"dd/MM/yyyy"_s) : QString(); }

void LarghezzaCodice(QLineEdit &campo)
{
    // The maximum length must be set beforehand. With 5 characters averaging 7 pixels the width is
    // 7 * (5 + 2) + 16 = 65.
    campo.setFixedWidth(campo.fontMetrics().averageCharWidth() * (campo.maxLength() + 2) + 16);
}

void ImpostaSuggerimento(QWidget &campo, const QString &suggerimento)
{
    forms::Eventi &e = forms::eventi(&campo);
    // A numeric entry control has its own focus look.
    const bool numerico = qobject_cast<BoxNumerico *>(&campo);
    e.GotFocus = [&campo, suggerimento, numerico] {
        if (!suggerimento.isEmpty())
            FunzioniComuni::MessaggioStato(suggerimento);
        if (!numerico)
            mfc::GotFocus_Campo(campo);
    };
    // The entry handler above replaces any earlier one, but a leave handler already in place is
    // kept, since it may carry a check of its own.
    if (!e.LostFocus && !numerico)
        e.LostFocus = [&campo] { mfc::LostFocus_Campo(campo); };
}

// --- Bank and agency

namespace {

const QString kBancheClienti = u"Banche Clienti"_s;

QString cinqueCifre(const QString &codice)
{
    // "1234" becomes "01234". An empty code stays empty, which the callers take as no code and not
    // as 00000.
    const QString t = codice.trimmed();
    return t.isEmpty() ? t : vb::Format(t, u"00000"_s);
}

// Failures of the bank checks are shown the one way.
template <class F> bool controllo(F lavoro)
{
    try {
        return lavoro();
    } catch (const dao::DaoError &e) {
        ErroreNonGestito(QString::fromUtf8(FunzioniComuni::Testi::kErroreNonGestitoCodice), e.Number(), forms::vbCritical,
                         QString::fromUtf8(Testi::kTitoloAttenzioneEsclamativo));
        // False also stands for a failed read, so a caller cannot take it to mean only that the
        // code is missing.
        return false;
    }
}

// While a list is open, and while the focus moves for it, the leave
// checks stay quiet.
struct RicercaInCorso {
    RicercaInCorso() { mfc::RicercaInCorso = true; }
    // The flag goes down on every way out of the scope, exceptions included. It is set to false
    // and not to its former value, so two guards must not overlap: the inner one would end the
    // silence early.
    ~RicercaInCorso() { mfc::RicercaInCorso = false; }
};

} // namespace

// Pads what is in the bank box, opens the list on it and takes the chosen row apart by position:
// in "01234 05678" the first five characters are the bank and the five from position 6 the agency.
// The bank is checked before the agency because the agency's key is built from the bank box.
void RicercaBanca(const CampiBanca &c)
{
    mfc::LostFocus_Campo(*c.banca);
    c.banca->setText(cinqueCifre(c.banca->text()));
    QString riga;
    try {
        RicercaInCorso inCorso;
        clsRicerca &server = mfc::ServerRicercaPronto();
        server.setPasswordDB(FunzioniComuni::Contesto().PasswordDatabase);
        const std::optional<QString> scelta =
            mfc::Scelta(server.F4Banche(c.banca->text(), FunzioniComuni::Contesto().FileArchivioAzienda, QString()));
        if (!scelta)
            return;                       // the list closed: bank and agency as they were
        riga = *scelta;
    } catch (const dao::DaoError &e) {
        ErroreNonGestito(QString::fromUtf8(FunzioniComuni::Testi::kErroreNonGestitoCodice), e.Number(), forms::vbCritical,
                         QString::fromUtf8(Testi::kTitoloAttenzioneEsclamativo));
        return;
    }
    c.banca->setText(riga.left(5).trimmed());
    if (!ConvalidaBanca(c))
        return;
    {
        // F4 may have been pressed in the agency box. Taking the focus from it would run its leave
        // check on the old code, before the new one is written.
        RicercaInCorso spostamento;
        c.banca->setFocus();
    }
    const QString agenzia = riga.mid(6, 5).trimmed();
    if (!agenzia.isEmpty()) {
        c.agenzia->setText(agenzia);
        ConvalidaAgenzia(c);
    }
}

bool ConvalidaBanca(const CampiBanca &c)
{
    mfc::LostFocus_Campo(*c.banca);
    return controllo([&c] {
        const QString codice = cinqueCifre(c.banca->text());
        c.banca->setText(codice);
        // No code is an accepted answer: an agency means nothing without its bank, so all four
        // boxes are emptied.
        if (codice.isEmpty()) {
            c.descrizioneBanca->clear();
            c.agenzia->clear();
            c.descrizioneAgenzia->clear();
            return true;
        }
        // The bank's own record has a single blank where an agency's record has its code; both
        // kinds are read from the same table.
        FunzioniComuni::RecordLetto r(kBancheClienti, {codice, u" "_s});
        if (!r.trovato()) {
            Avviso(QString::fromUtf8(Testi::kBancaNonInArchivio), forms::vbExclamation,
                   QString::fromUtf8(Testi::kTitoloBanca));
            FunzioniComuni::SelezionaTesto(*c.banca);
            return false;
        }
        c.descrizioneBanca->setText(r.valore(u"Descrizione"_s, QString()).toString());
        return true;
    });
}

bool ConvalidaAgenzia(const CampiBanca &c)
{
    mfc::LostFocus_Campo(*c.agenzia);
    return controllo([&c] {
        const QString codice = cinqueCifre(c.agenzia->text());
        c.agenzia->setText(codice);
        if (codice.isEmpty()) {
            c.descrizioneAgenzia->clear();
            return true;
        }
        // The bank box is read as it stands, only trimmed, so ConvalidaBanca must have padded it
        // already: "1234" would not match a key of "01234".
        FunzioniComuni::RecordLetto r(kBancheClienti, {c.banca->text().trimmed(), codice});
        if (!r.trovato()) {
            Avviso(QString::fromUtf8(Testi::kAgenziaNonInArchivio), forms::vbExclamation,
                   QString::fromUtf8(Testi::kTitoloAgenzia));
            c.agenzia->clear();
            FunzioniComuni::SelezionaTesto(*c.agenzia);
            return false;
        }
        c.descrizioneAgenzia->setText(r.valore(u"Descrizione"_s, QString()).toString());
        return true;
    });
}

void ImpostaCampiBanca(const CampiBanca &c)
{
    c.banca->setMaxLength(5);
    c.agenzia->setMaxLength(5);
    const std::pair<QLineEdit *, QString> campi[] = {
        {c.banca, u" Codice Banca (ABI) - [F4] = Lista"_s},
        {c.agenzia, u" Codice agenzia (CAB)    F4 = Lista"_s},
    };
    for (const auto &[campo, suggerimento] : campi) {
        forms::Eventi &e = forms::eventi(campo);
        e.GotFocus = [campo, suggerimento] {
            FunzioniComuni::MessaggioStato(suggerimento);
            mfc::GotFocus_Campo(*campo);
        };
        e.KeyPress = [campo](int &k) { mfc::KeyPress_Numeri(*campo, k); };
        // Both boxes open the same list, which fills the pair. The handler holds a copy of c, so
        // the caller's structure need not last. F4 together with Shift, Ctrl or Alt is not taken.
        e.KeyDown = [c](int &k, int shift) {
            if (k == forms::vbKeyF4 && shift == 0)
                RicercaBanca(c);
        };
    }
    forms::eventi(c.banca).LostFocus = [c] {
        if (!mfc::RicercaInCorso)
            ConvalidaBanca(c);
    };
    forms::eventi(c.agenzia).LostFocus = [c] {
        if (!mfc::RicercaInCorso)
            ConvalidaAgenzia(c);
    };
}

// No code gives rate 1 in a disabled box and the company's decimals. An unknown code is reported
// and selected, again with the company's decimals. A known one brings its description, rate and
// number of decimals and enables the rate. The code is padded to two digits first, so "3" is
// looked up as "03".
void ConvalidaValuta(QWidget &finestra, const CampiValuta &c)
{
    const int decimaliAzienda = FunzioniComuni::Contesto().DecimaliImporti;
    QString codice = c.codice->text().trimmed();
    if (!codice.isEmpty())
        codice = vb::Format(codice, u"00"_s);
    c.codice->setText(codice);
    const bool invariato = mfc::LostFocus_Invariato(*c.codice);
    try {
        if (codice.isEmpty()) {
            c.descrizione->clear();
            c.cambio->setText(FunzioniComuni::FormattaCambio(1));
            FunzioniComuni::DisabilitaPerTipo(*c.cambio);
            mfc::ImpostaDecimaliValutaBox(finestra, decimaliAzienda);
            return;
        }
        FunzioniComuni::RecordLetto r(u"Valute"_s, {codice});
        if (!r.trovato()) {
            Avviso(c.nonInArchivio, forms::vbExclamation, c.titolo);
            FunzioniComuni::SelezionaTesto(*c.codice);
            mfc::ImpostaDecimaliValutaBox(finestra, decimaliAzienda);
            return;
        }
        // The same code again must not overwrite a rate the user may have typed over the one on
        // file. The lookup still comes first, so an unknown code is reported even when unchanged.
        if (invariato)
            return;
        c.descrizione->setText(r.valore(u"Descrizione Valuta"_s, QString()).toString());
        c.cambio->setText(FunzioniComuni::FormattaCambio(r.valore(u"Cambio"_s, 1)));
        FunzioniComuni::AbilitaPerTipo(*c.cambio);
        mfc::ImpostaDecimaliValutaBox(finestra, int(r.valore(u"Numero decimali valuta"_s, 0).toLongLong()));
        // The currency being left: the rate it enabled takes the focus. A
        // window that fills the currency itself keeps the focus where it is.
        if (forms::LasciatoOra(*c.codice))
            FunzioniComuni::SelezionaTesto(*c.cambio);
    } catch (const dao::DaoError &e) {
        ErroreNonGestito(QString::fromUtf8(Testi::kErroreNonGestitoDiErrore), e.Number(), forms::vbExclamation,
                         finestra.windowTitle());
        FunzioniComuni::MessaggioStato(QString());
    }
}

void RiempiBanca(const CampiBanca &c, const FunzioniComuni::RecordLetto &r)
{
    // The descriptions come from the record itself; the bank table is not consulted.
    auto testo = [&r](const QString &campo) { return r.valore(campo, QString()).toString(); };
    c.banca->setText(testo(u"Codice Banca"_s));
    c.descrizioneBanca->setText(testo(u"Descrizione Banca"_s));
    c.agenzia->setText(testo(u"Codice Agenzia"_s));
    c.descrizioneAgenzia->setText(testo(u"Descrizione Agenzia"_s));
}

void ImpostaCodiceCliFor(QLineEdit &campo, std::function<bool()> fornitore, std::function<void()> convalida)
{
    mfc::CampoCodice cliente;
    cliente.campo = &campo;
    cliente.ricerca = [fornitore](clsRicerca &s, const QString &testo, const QString &db) {
        // fornitore is asked each time the list opens, so one box can switch between suppliers (F)
        // and customers (C) without being set up again.
        return s.F4CliFor(testo, db, fornitore() ? u"F"_s : u"C"_s);
    };
    cliente.suggerimento = u" Digitare il Codice del Cliente. (F4 = Lista)"_s;
    cliente.numerico = true;
    cliente.convalida = std::move(convalida);
    mfc::ImpostaCampoCodice(cliente);
}

void ImpostaCodiceValuta(QLineEdit &campo, QLabel *etichetta, std::function<void()> convalida)
{
    mfc::CampoCodice valuta;
    valuta.campo = &campo;
    valuta.etichetta = etichetta;
    valuta.ricerca = mfc::Metodo(&clsRicerca::F4Valute);
    valuta.suggerimento = u" Indicare il codice valuta [F4] = Lista"_s;
    valuta.numerico = true;
    valuta.convalida = std::move(convalida);
    mfc::ImpostaCampoCodice(valuta);
}

// Returns true when the code was found, or when there is none and both boxes were emptied. "42" is
// looked up as "000042"; with zeroVuoto a "0", padded to "000000", counts as no code. False means
// an unknown code or a failed read, either of them already reported to the user.
bool ConvalidaCodiceAnagrafica(QLineEdit &codice, QLineEdit &ragione, const QString &tabella,
                               const QString &nonInArchivio, const QString &titolo, const QString &titoloErrore,
                               bool zeroVuoto)
{
    const QString t = codice.text().trimmed();
    const QString c = t.isEmpty() ? t : vb::Format(t, u"000000"_s);
    if (c.isEmpty() || (zeroVuoto && c == u"000000"_s)) {
        codice.clear();
        ragione.clear();
        return true;
    }
    codice.setText(c);
    try {
        FunzioniComuni::RecordLetto r(tabella, {c});
        if (!r.trovato()) {
            Avviso(nonInArchivio, forms::vbExclamation, titolo);
            FunzioniComuni::SelezionaTesto(codice);
            return false;
        }
        ragione.setText(r.testo(u"Ragione Sociale"_s));
    } catch (const dao::DaoError &e) {
        ErroreNonGestito(QString::fromUtf8(FunzioniComuni::Testi::kErroreNonGestitoCodice), e.Number(), forms::vbExclamation,
                         titoloErrore);
        return false;
    }
    return true;
}

QLineEdit *CampoTesto(QWidget *parent, const QString &nome, int lunghezza)
{
    QLineEdit *e = shell::campoTesto(parent, nome, lunghezza);
    // LarghezzaCodice relies on the maximum length, so it follows the creation of the box; texts
    // longer than 10 characters get no fixed width here.
    if (lunghezza <= 10)
        LarghezzaCodice(*e);
    return e;
}

ValutaBox *CampoImporto(QWidget *parent, const QString &nome)
{
    auto *b = new ValutaBox(parent);
    b->setObjectName(nome);
    b->setMaxLength(15);
    return b;
}

// Ties two boxes to one list and one lookup in Banche Azienda. Leaving the bank box only pads its
// code; the description is sought by esciAgenzia, once there is an agency too, since both codes
// make up the key.
void ImpostaBancaPresentazione(QWidget &finestra, const CampiBancaPresentazione &c)
{
    // Held by a shared_ptr because the handlers run after this function has returned and must all
    // see the same flag.
    auto inRicerca = std::make_shared<bool>(false);
    QWidget *f = &finestra;
    auto esciAgenzia = [c, inRicerca, f] {
        if (*inRicerca)
            return;
        const QString codice = cinqueCifre(c.agenzia->text());
        c.agenzia->setText(codice);
        if (codice.isEmpty()) {
            c.banca->clear();
            c.descrizione->clear();
            return;
        }
        try {
            FunzioniComuni::RecordLetto r(u"Banche Azienda"_s, {c.banca->text().trimmed(), codice});
            if (!r.trovato()) {
                Avviso(u"CODICE BANCA non in archivio!"_s, forms::vbExclamation, u"DISTINTA EFFETTI - Codice banca"_s);
                // A disabled box cannot take the focus, so the bank box is enabled before the
                // focus moves to it.
                c.banca->setEnabled(true);
                c.banca->setFocus();
                c.banca->selectAll();
                return;
            }
            c.descrizione->setText(r.valore(u"Descrizione"_s, QString()).toString());
        } catch (const dao::DaoError &e) {
            FunzioniComuni::ErroreNonGestito(QString::fromUtf8(FunzioniComuni::Testi::kErroreNonGestitoCodice),
                                             e.Number(), forms::vbExclamation, f->windowTitle());
        }
    };
    mfc::CampoCodice banca;
    banca.campo = c.banca;
    banca.etichetta = c.etichetta;
    banca.suggerimento = c.suggerimentoBanca;
    banca.ricerca = [c, inRicerca](clsRicerca &s, const QString &, const QString &db) {
        // The code comes from the bank box and not from the text handed in, because the agency box
        // uses this same function. It must be read before "-D" overwrites it.
        const QString codice = cinqueCifre(c.banca->text());
        const QString prima[] = {c.banca->text(), c.agenzia->text()};
        c.banca->setText(u"-D"_s);
        c.agenzia->clear();
        *inRicerca = true;
        const QString risposta = s.F4Banche(codice, db, u"A"_s);
        *inRicerca = false;
        if (s.ListaChiusa()) {            // the list closed: bank and agency as they were
            c.banca->setText(prima[0]);
            c.agenzia->setText(prima[1]);
        }
        return risposta;
    };
    banca.risposta = [c, esciAgenzia](const QString &risposta) {
        c.banca->setText(risposta.left(5).trimmed());
        if (c.banca->text().isEmpty()) {
            c.banca->setFocus();
            return;
        }
        c.agenzia->setText(risposta.mid(6, 5).trimmed());
        // Writing a box from code fires no leave event, so the lookup of the description is called
        // directly.
        esciAgenzia();
        c.agenzia->setFocus();
    };
    banca.convalida = [c, inRicerca] {
        // "-D" can still be in the box after the flag has gone down, until the answer replaces it,
        // so both are tested; it must not be padded as a code.
        if (*inRicerca || c.banca->text() == u"-D"_s)
            return;
        const QString codice = cinqueCifre(c.banca->text());
        c.banca->setText(codice);
        if (codice.isEmpty()) {
            c.agenzia->clear();
            c.descrizione->clear();
        }
    };
    mfc::ImpostaCampoCodice(banca);
    // Copied once banca is complete, so F4 in the agency box has the same list and the same
    // handling of the answer; the box, label, hint and check are then replaced.
    mfc::CampoCodice agenzia = banca;
    agenzia.campo = c.agenzia;
    agenzia.etichetta = nullptr;
    agenzia.suggerimento = c.suggerimentoAgenzia;
    agenzia.convalida = esciAgenzia;
    mfc::ImpostaCampoCodice(agenzia);
    for (QLineEdit *campo : {c.banca, c.agenzia}) {
        forms::Eventi &e = forms::eventi(campo);
        // Assigned after both ImpostaCampoCodice calls, so this digit filter is the KeyPress
        // handler that stays.
        e.KeyPress = [campo](int &tasto) { mfc::KeyPress_Numeri(*campo, tasto); };
    }
}

QRadioButton *Opzione(QWidget *parent, const QString &nome, const QString &testo)
{
    auto *o = new QRadioButton(testo, parent);
    o->setObjectName(nome);
    return o;
}

QStatusBar *BarraStato(QWidget *finestra, QLabel *&pannello)
{
    auto *b = new QStatusBar(finestra);
    b->setObjectName(u"stbStato"_s);
    b->setSizeGripEnabled(false);
    // The label goes back through pannello for the window to write in; the bar is its parent and
    // deletes it.
    pannello = new QLabel(b);
    b->addWidget(pannello, 1);
    return b;
}

} // namespace Scadenze
