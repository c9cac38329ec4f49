#include "ModFormattazioneCampiCodici.h"
#include "Contesto.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "com.h"
#include "daoerror.h"
#include "forms.h"
#include "prompter.h"
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>

namespace ModFormattazioneCampi {

clsRicerca &ServerRicercaPronto(bool nuovo)
{
    if (nuovo || !ServerRicerca)
        ServerRicerca = com::CreateObject<clsRicerca>(QStringLiteral("F4Kestro"), QStringLiteral("clsRicerca"));
    return *ServerRicerca;
}

MetodoRicerca Metodo(QString (clsRicerca::*metodo)(const QString &, const QString &, const QString &),
                     const QString &tipoArchivio)
{
    return [metodo, tipoArchivio](clsRicerca &server, const QString &testo, const QString &nomeDBase) {
        return (server.*metodo)(testo, nomeDBase, tipoArchivio);
    };
}

bool RicercaCampo(QWidget &campo, const MetodoRicerca &metodo, bool nuovoServer)
{
    LostFocus_Campo(campo);
    auto *testo = qobject_cast<QLineEdit *>(&campo);
    const QString digitato = testo ? testo->text() : QString();
    // The leave checks of code fields stay quiet while the list is open, and
    // speak again whatever becomes of the call.
    struct InCorso {
        InCorso() { RicercaInCorso = true; }
        ~InCorso() { RicercaInCorso = false; }
    } inCorso;
    clsRicerca &server = ServerRicercaPronto(nuovoServer);
    server.setPasswordDB(FunzioniComuni::Contesto().PasswordDatabase);
    const std::optional<QString> scelto = Scelta(metodo(server, digitato, FunzioniComuni::Contesto().FileArchivioAzienda));
    if (!scelto)
        return false;
    if (testo)
        testo->setText(*scelto);
    return true;
}

std::optional<QString> Scelta(const QString &risposta)
{
    if (ServerRicerca && ServerRicerca->ListaChiusa())
        return std::nullopt;
    return risposta;
}

void EseguiVoceMenu(const QString &voce)
{
    auto *principale = dynamic_cast<QObject *>(forms::finestraPrincipale());
    if (!principale)
        return;
    if (auto *azione = principale->findChild<QAction *>(voce)) {
        // The field the key was pressed in is not left for the registry's window.
        const forms::AperturaDaControllo apertura;
        azione->trigger();
    }
}

namespace {

// The next control that takes the focus with Tab, after `w` in its window.
QWidget *prossimo(QWidget *w)
{
    for (QWidget *n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
        if (forms::finestraDi(n) == forms::finestraDi(w) && (n->focusPolicy() & Qt::TabFocus) && n->isEnabled() && n->isVisible()
            && !n->focusProxy())
            return n;
    return nullptr;
}

class Convenzione {
public:
    explicit Convenzione(const CampoCodice &c) : c_(c) {}

    void entra()
    {
        FunzioniComuni::MessaggioStato(c_.suggerimento);
        GotFocus_Memorizza(*c_.campo);
    }

    void esci()
    {
        if (RicercaInCorso || !vivo())
            return;
        if (c_.numerico && ContieneNonCifre(c_.campo->text())) {
            cerca(true);   // the typed text is a description to look for
            return;
        }
        LostFocus_Campo(*c_.campo);
        if (c_.convalida)
            c_.convalida();
    }

    // F4, the label's click, a non-digit in a numeric code as the field is
    // left (`lasciando`). A list closed without a choice leaves the field
    // as it was and the focus where it was; a field being left with a
    // description takes the focus back, the description in it.
    void cerca(bool lasciando = false)
    {
        QWidget *campo = c_.campo;
        const QPointer<QWidget> fuoco = lasciando ? campo : QApplication::focusWidget();
        try {
            if (!RicercaCampo(*c_.campo, c_.ricerca, c_.nuovoServer)) {
                if (fuoco && !fuoco->hasFocus())
                    fuoco->setFocus(Qt::OtherFocusReason);
                return;
            }
        } catch (const dao::DaoError &e) {
            errore(e);
            return;
        }
        if (c_.risposta) {
            c_.risposta(c_.campo->text());
            return;
        }
        if (c_.chiave) {
            // Leaving the key for the next field runs the key's own check.
            if (!campo->hasFocus())
                campo->setFocus(Qt::OtherFocusReason);
            if (QWidget *n = prossimo(campo))
                n->setFocus(Qt::TabFocusReason);
            return;
        }
        esci();
        if (campo->hasFocus())
            entra();
        else
            campo->setFocus(Qt::OtherFocusReason);
    }

    void tasto(int &keyCode, int shift)
    {
        if (keyCode == forms::vbKeyF4 && shift == 0) {
            cerca();
        } else if (keyCode == forms::vbKeyF5 && !c_.voceMenu.isEmpty()) {
            EseguiVoceMenu(c_.voceMenu);
        }
    }

    void valida(bool &cancel)
    {
        const QString testo = c_.campo->text().trimmed();
        const bool vuoto = testo.isEmpty() || (c_.numerico && ConvertiNumero(testo) == 0);
        if (vuoto && forms::Tag(forms::finestraDi(c_.campo)) != QLatin1String("LOCK VALIDATION"))
            cancel = true;
    }

private:
    // A field that is being destroyed loses the focus too: that is no leaving.
    bool vivo() const { return qobject_cast<QLineEdit *>(static_cast<QObject *>(c_.campo)); }

    void errore(const dao::DaoError &e)
    {
        if (c_.errore) {
            c_.errore(e);
            return;
        }
        forms::MsgBox(QStringLiteral("Errore non gestito. Codice: ") + QString::number(e.Number()),
                      forms::vbExclamation, forms::finestraDi(c_.campo)->windowTitle());
    }

    CampoCodice c_;
};

} // namespace

void ImpostaCampoCodice(const CampoCodice &codice)
{
    auto convenzione = std::make_shared<Convenzione>(codice);
    forms::Eventi &campo = forms::eventi(codice.campo);
    campo.GotFocus = [convenzione] { convenzione->entra(); };
    campo.LostFocus = [convenzione] { convenzione->esci(); };
    campo.KeyDown = [convenzione](int &keyCode, int shift) { convenzione->tasto(keyCode, shift); };
    if (codice.chiave) {
        campo.Validate = [convenzione](bool &cancel) { convenzione->valida(cancel); };
        // Typing a key is key entry again.
        campo.Change = [campo = codice.campo] { forms::setTag(forms::finestraDi(campo), QString()); };
    }
    if (codice.etichetta) {
        forms::Eventi &etichetta = forms::eventi(codice.etichetta);
        etichetta.Click = [convenzione] { convenzione->cerca(); };
        if (codice.chiave) {
            // With the mouse on the label the empty key may be left for the list.
            auto blocca = [campo = codice.campo](int, int, int, int) {
                forms::setTag(forms::finestraDi(campo), QStringLiteral("LOCK VALIDATION"));
            };
            etichetta.MouseMove = blocca;
            etichetta.MouseDown = blocca;
        }
    }
}

} // namespace ModFormattazioneCampi
