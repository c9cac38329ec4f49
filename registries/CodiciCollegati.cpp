/*
 * Runs the check of a code field: it normalises the typed text, seeks it in the table of its row
 * and fills or empties the controls tied to it. The constructor wires each row whose field is
 * found, and both leaving the field and the window's own calls end in Stato::verifica. The event
 * handlers hold the shared state weakly and do nothing once it is gone. A load can hand over
 * stored texts with Rinvia, run its checks and finish with MostraRinviati; the checks in between
 * take out of that set the texts they replace.
 */
#include "CodiciCollegati.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "forms.h"
#include "modRete.h"
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace registries {

namespace mfc = ModFormattazioneCampi;
using FunzioniComuni::RecordLetto;

namespace {

// Other kinds of control, and a null one, are passed over. A line edit already showing the text is
// left alone, because setText would move its cursor and drop its undo history.
void scrivi(QWidget *w, const QString &testo)
{
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        if (e->text() != testo)
            e->setText(testo);
    } else if (auto *b = qobject_cast<BoxNumerico *>(w)) {
        b->setText(testo);
    }
}

// True for an empty text too, so verifica tests for emptiness before calling it.
bool soloCifre(const QString &t)
{
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace

ModFormattazioneCampi::MetodoRicerca RicercaCliFor(const QString &tipo, bool filtri)
{
    // The function returned keeps its own copies of `tipo` and `filtri`, since it runs later, when
    // the list is opened.
    return [tipo, filtri](clsRicerca &server, const QString &testo, const QString &db) {
        vb::Variant conFiltri(true);
        return server.F4CliFor(testo, db, tipo, filtri ? &conFiltri : nullptr);
    };
}

struct CodiciCollegati::Stato {
    forms::Form *finestra = nullptr;
    QVector<CodiceCollegato> righe;
    // The stored texts a load left to the checks (Rinvia).
    QHash<QString, QString> rinviati;
    // Each row's code field and the controls it fills, found by name the
    // first time and taken again while they bear that name: a load checks
    // every row.
    struct Controlli {
        QPointer<QWidget> campo;
        QVector<QPointer<QWidget>> riempiti;
    };
    // Parallel to `righe`, as each `riempiti` in it is to the row's own: the constructor sizes
    // both, and the overloads taking an index rely on that without testing bounds.
    QVector<Controlli> trovati;

    QWidget *controllo(const QString &nome) const { return finestra->Controllo(nome); }
    QLineEdit *campo(const CodiceCollegato &r) const { return qobject_cast<QLineEdit *>(controllo(r.controllo)); }
    QString titolo(const QString &t) const { return t.contains(QLatin1String("%1")) ? t.arg(finestra->Caption()) : t; }

    QWidget *daNome(QPointer<QWidget> &w, const QString &nome) const
    {
        // A destroyed control has turned the pointer null and a renamed one no longer bears the
        // name; both are sought again.
        if (!w || w->objectName() != nome)
            w = controllo(nome);
        return w;
    }
    QLineEdit *campo(int i) { return qobject_cast<QLineEdit *>(daNome(trovati[i].campo, righe[i].controllo)); }

    // A filled or emptied control: the check's text, not the stored one.
    void riempi(const QString &nome, const QString &testo)
    {
        rinviati.remove(nome);
        scrivi(controllo(nome), testo);
    }
    // The same for the `k`-th control row `i` fills.
    void riempi(int i, qsizetype k, const QString &testo)
    {
        const QString &nome = righe[i].riempiti[k].first;
        rinviati.remove(nome);
        scrivi(daNome(trovati[i].riempiti[k], nome), testo);
    }

    // The row's controls as the load read them, before its message.
    void mostraRinviati(const CodiceCollegato &r)
    {
        for (const auto &[c, f] : r.riempiti)
            if (const auto t = rinviati.find(c); t != rinviati.end()) {
                scrivi(controllo(c), *t);
                // Erased once shown: `svuotaSeMancante` may empty the same control next, and
                // MostraRinviati would bring the text back.
                rinviati.erase(t);
            }
    }

    int indice(const QString &controllo) const
    {
        for (int i = 0; i < righe.size(); ++i)
            if (righe[i].controllo == controllo)
                return i;
        return -1;
    }

    void errore(const CodiceCollegato &r, const dao::DaoError &e)
    {
        FunzioniComuni::CursoreNormale();
        // The row's own handler replaces both the box and the blank in the status bar.
        if (r.erroreProprio) {
            r.erroreProprio(e);
            return;
        }
        FunzioniComuni::ErroreNonGestito(r.errore.testo, e.Number(), r.errore.icona, titolo(r.errore.titolo));
        if (r.errore.statoVuoto)
            FunzioniComuni::MessaggioStato(QStringLiteral(" "));
    }

    // `trattenuto`: run by Validate, which keeps the focus itself.
    bool verifica(int i, bool trattenuto)
    {
        // While a lookup runs the check passes without looking. A negative index is what indice
        // gives for a control that has no row.
        if (mfc::RicercaInCorso || i < 0)
            return true;
        const CodiceCollegato &r = righe[i];
        QLineEdit *e = campo(i);
        if (!e)
            return true;
        QString t = e->text().trimmed();
        if (r.maiuscolo)
            t = t.toUpper();
        const bool cifre = !t.isEmpty() && soloCifre(t);
        const bool zero = r.zeroVuoto && cifre && mfc::ConvertiNumero(t) == 0;
        // With `cifre` 5, "123" becomes "00123", while "A12" stays as typed because it is not all
        // digits. Under `zeroVuoto` a "0" stays "0", unless `zeriAncheZero` makes it "00000".
        if (r.cifre > 0 && cifre && t.size() < r.cifre && (!zero || r.zeriAncheZero))
            t = t.rightJustified(r.cifre, QLatin1Char('0'));
        scrivi(e, t);
        if (t.isEmpty() || zero) {
            if (zero && r.svuotaCodice)
                e->clear();
            // By default the code field itself is spared even if the row lists it among the filled
            // ones; for a zero code, `svuotaCodice` or a name in `vuoti` empties it.
            if (r.vuoti.isEmpty()) {
                for (qsizetype k = 0; k < r.riempiti.size(); ++k)
                    if (r.riempiti[k].first != r.controllo)
                        riempi(i, k, QString());
            } else {
                for (const QString &c : r.vuoti)
                    riempi(c, QString());
            }
            if (r.dopo)
                r.dopo(nullptr);
            return true;
        }
        try {
            bool trovato = false;
            {
                // The inner block ends the life of `rec` before the locks are released and before
                // the message box, which waits for the user.
                RecordLetto rec(r.tabella, r.chiave ? r.chiave(t) : QVector<vb::Variant>{t});
                trovato = rec.trovato();
                if (trovato) {
                    for (qsizetype k = 0; k < r.riempiti.size(); ++k)
                        riempi(i, k, rec.testo(r.riempiti[k].second));
                }
                // Called for a missing record as well, ahead of the message, and after the
                // controls are filled so that it can overrule them. The pointer is good for the
                // length of the call and must not be kept.
                if (r.dopo)
                    r.dopo(&rec);
            }
            modRete::RilasciaBlocchiDB();
            if (trovato)
                return true;
            mostraRinviati(r);
            FunzioniComuni::Avviso(r.messaggio, forms::vbExclamation, titolo(r.titolo));
            for (const QString &c : r.svuotaSeMancante)
                scrivi(controllo(c), QString());
            // Under Validate the focus never leaves the field, so its entry handling is called
            // directly.
            if (!trattenuto)
                FunzioniComuni::SelezionaTesto(*e);
            else
                mfc::GotFocus_Campo(*e);
            return false;
        } catch (const dao::DaoError &err) {
            modRete::RilasciaBlocchiDB();
            mostraRinviati(r);
            errore(r, err);
            return false;
        }
    }
};

CodiciCollegati::CodiciCollegati(forms::Form &finestra, QVector<CodiceCollegato> righe) : s_(std::make_shared<Stato>())
{
    s_->finestra = &finestra;
    s_->righe = std::move(righe);
    s_->trovati.resize(s_->righe.size());
    for (int i = 0; i < s_->righe.size(); ++i)
        s_->trovati[i].riempiti.resize(s_->righe[i].riempiti.size());
    // The handlers belong to the window's controls and can outlast this object, for example when
    // another is assigned over it; a strong pointer would keep the old rows at work.
    std::weak_ptr<Stato> debole = s_;
    for (int i = 0; i < s_->righe.size(); ++i) {
        const CodiceCollegato &r = s_->righe[i];
        QLineEdit *e = s_->campo(r);
        if (!e)
            continue;
        mfc::CampoCodice c;
        c.campo = e;
        c.etichetta = r.etichetta.isEmpty() ? nullptr : qobject_cast<QLabel *>(s_->controllo(r.etichetta));
        c.ricerca = r.ricerca;
        c.voceMenu = r.voceMenu;
        c.suggerimento = r.suggerimento;
        c.numerico = r.nonCifreRicerca;
        c.risposta = r.risposta;
        c.convalida = [debole, i] {
            if (auto s = debole.lock())
                s->verifica(i, false);
        };
        c.errore = [debole, i](const dao::DaoError &e) {
            if (auto s = debole.lock())
                s->errore(s->righe[i], e);
        };
        mfc::ImpostaCampoCodice(c);
        // The outcome of `convalida` is dropped, so by itself it cannot hold the focus; Validate
        // turns a false into a cancel. A failed read holds the focus just as a missing code does.
        if (r.trattieni) {
            forms::eventi(e).Validate = [debole, i](bool &cancel) {
                if (auto s = debole.lock(); s && !s->verifica(i, true))
                    cancel = true;
            };
        }
    }
}

bool CodiciCollegati::Verifica(const QString &controllo) { return s_ ? s_->verifica(s_->indice(controllo), false) : true; }

void CodiciCollegati::Cerca(const QString &controllo)
{
    const CodiceCollegato *r = Riga(controllo);
    QLineEdit *e = r ? s_->campo(*r) : nullptr;
    if (!e)
        return;
    // Plays F4 through the field's own KeyDown handler, so the lookup takes the same path as from
    // the keyboard. The key sits in a variable because the handler takes it by reference.
    forms::Eventi &ev = forms::eventi(e);
    int tasto = forms::vbKeyF4;
    if (ev.KeyDown)
        ev.KeyDown(tasto, 0);
}

QStringList CodiciCollegati::Riempiti(const QStringList &codici) const
{
    QStringList r;
    // The code fields are left out because the checks read their texts from the screen, so those
    // must be shown at once.
    for (const QString &codice : codici)
        if (const CodiceCollegato *riga = Riga(codice))
            for (const auto &[c, f] : riga->riempiti)
                if (c != codice)
                    r << c;
    return r;
}

void CodiciCollegati::Rinvia(QHash<QString, QString> testi)
{
    // Replaces the whole set: texts still waiting from an earlier load are dropped.
    if (s_)
        s_->rinviati = std::move(testi);
}

void CodiciCollegati::MostraRinviati()
{
    if (!s_)
        return;
    for (auto t = s_->rinviati.cbegin(); t != s_->rinviati.cend(); ++t)
        scrivi(s_->controllo(t.key()), t.value());
    s_->rinviati.clear();
}

const CodiceCollegato *CodiciCollegati::Riga(const QString &controllo) const
{
    const int i = s_ ? s_->indice(controllo) : -1;
    // Points into `righe`, which keeps its size after the constructor, so the pointer is good as
    // long as the shared state lives.
    return i < 0 ? nullptr : &s_->righe[i];
}

} // namespace registries
