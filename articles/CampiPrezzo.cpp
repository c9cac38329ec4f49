/*
 * Builds and wires the entry fields of the article windows and keeps track of a price line typed
 * but not yet stored. ImpostaCampiPrezzo hangs its handlers on widgets that already exist. A
 * PrezzoDigitato needs Collega first, then Riempita whenever the window fills or empties the line;
 * only then can Lasciando tell whether another list's row may be loaded.
 */
#include "CampiPrezzo.h"
#include "BoxNumerico.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "forms.h"
#include "prompter.h"
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

namespace mfc = ModFormattazioneCampi;

namespace articles {

QLineEdit *Casella(QWidget *genitore, const char *nome, int lunghezza, bool attiva)
{
    auto *e = new QLineEdit(genitore);
    e->setObjectName(QString::fromUtf8(nome));
    // With 0 no limit is set and Qt's default of 32767 characters stays.
    if (lunghezza)
        forms::setMaxLength(*e, lunghezza);
    e->setEnabled(attiva);
    return e;
}

QLabel *Etichetta(QWidget *genitore, const char *nome, const char *testo)
{
    auto *l = new QLabel(QString::fromUtf8(testo), genitore);
    l->setObjectName(QString::fromUtf8(nome));
    return l;
}

void FiltroScaglione(int &k)
{
    // 8 is Backspace, which arrives here as a key like the others.
    if (k == 8 || (k >= '0' && k <= '9') || k == 'N')
        return;
    if (k == 'n') {
        k = 'N';
        return;
    }
    forms::Beep();
    k = 0;
}

void ImpostaCampoPercentuale(QLineEdit *e, const QString &suggerimento)
{
    forms::Eventi &ev = forms::eventi(e);
    ev.GotFocus = [e, suggerimento] {
        FunzioniComuni::MessaggioStato(suggerimento);
        mfc::GotFocus_Percentuale(*e);
    };
    ev.KeyPress = [e](int &k) { mfc::KeyPress_Percentuale(*e, k); };
    ev.KeyDown = [e](int &k, int) { mfc::KeyDown_Percentuale(*e, k); };
    ev.LostFocus = [e] { mfc::LostFocus_Percentuale(*e); };
}

void ImpostaCampiPrezzo(QLineEdit *listino, const QString &suggerimento, const QString &voceMenu, std::function<void()> convalida,
                        BoxNumerico *prezzo, QLineEdit *sconto1, QLineEdit *sconto2)
{
    mfc::CampoCodice c;
    c.campo = listino;
    c.ricerca = mfc::Metodo(&clsRicerca::F4Listini, QStringLiteral("L"));
    c.voceMenu = voceMenu;
    c.suggerimento = suggerimento;
    c.numerico = true;
    c.convalida = std::move(convalida);
    mfc::ImpostaCampoCodice(c);
    // Must follow ImpostaCampoCodice: this assignment replaces whatever KeyPress handler the field
    // has by then.
    forms::eventi(listino).KeyPress = [listino](int &k) { mfc::KeyPress_Numeri(*listino, k); };
    forms::eventi(prezzo).GotFocus = [] { FunzioniComuni::MessaggioStato(QStringLiteral(" Digitare il prezzo articolo per listino")); };
    ImpostaCampoPercentuale(sconto1, QStringLiteral("Campo non obbligatorio: Digitare la percentuale del primo sconto"));
    ImpostaCampoPercentuale(sconto2, QStringLiteral("Campo non obbligatorio: Digitare la percentuale del secondo sconto"));
}

void PrezzoDigitato::Collega(QObject *finestra, BoxNumerico *prezzo, QLineEdit *sconto1, QLineEdit *sconto2)
{
    // The list with the three numbers: a price typed down to 0 for a list is a price.
    riga_.Collega(finestra, {prezzo, sconto1, sconto2}, [this, prezzo, sconto1, sconto2]() -> std::optional<QString> {
        // The line as one text, compared by value and not by spelling: list 01, price 12,5,
        // discounts 10 and 0 give "01|12.5|10|0". Seventeen digits keep different doubles apart.
        QStringList l{listino_};
        for (const QString &t : {prezzo->Text(), sconto1->text(), sconto2->text()})
            l << QString::number(mfc::ConvertiNumero(t), 'g', 17);
        return l.join(QLatin1Char('|'));
    });
}

void PrezzoDigitato::Riempita(const QString &listino)
{
    // Set before riga_ is told, because the function given in Collega reads it.
    listino_ = listino;
    if (listino.isEmpty())
        riga_.Svuotata();
    else
        riga_.Riempita();
}

PrezzoDigitato::AlListino PrezzoDigitato::Lasciando(const QString &listino) const
{
    if (!InSospeso())
        return AlListino::Carica;
    // Values typed for list 02 are kept on leaving with 02 and give AltroListino with 03; while
    // listino_ is empty they suit whichever list is entered.
    return listino_.isEmpty() || listino_ == listino ? AlListino::Tieni : AlListino::AltroListino;
}

} // namespace articles
