/*
 * Creates the named controls of the layout windows, connects their events, reports engine errors
 * and converts layout elements to and from fixed-column list lines. Labels, fields and check boxes
 * are made as children of the window passed in, so Qt deletes them with it. The fields pass focus
 * and key events to ModFormattazioneCampi through their forms::eventi record. RigaVariabile and
 * RigaGrafica write the lines that ElementoDaRiga takes apart, so both sides must keep the same
 * column widths.
 */
#include "ControlliStampeParametriche.h"
#include "FunzioniComuniFormattazione.h"
#include "ModFormattazioneCampi.h"
#include "FunzioniComuniInterfaccia.h"
#include "SupportoStampa.h"
#include "modRete.h"
#include "forms.h"
#include "prompter.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace printing::parametriche {

QLabel *Etichetta(QWidget *finestra, const char *nome, const QString &testo)
{
    auto *l = new QLabel(testo, finestra);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QLineEdit *CampoTesto(QWidget *finestra, const char *nome)
{
    auto *e = new QLineEdit(finestra);
    e->setObjectName(QString::fromLatin1(nome));
    forms::Eventi &ev = forms::eventi(e);
    ev.GotFocus = [e] { ModFormattazioneCampi::GotFocus_Campo(*e); };
    ev.LostFocus = [e] { ModFormattazioneCampi::LostFocus_Campo(*e); };
    return e;
}

QLineEdit *CampoDecimali3(QWidget *finestra, const char *nome)
{
    auto *e = new QLineEdit(finestra);
    e->setObjectName(QString::fromLatin1(nome));
    e->setAlignment(Qt::AlignRight);
    forms::Eventi &ev = forms::eventi(e);
    // The handlers work as a set on the same field: the key handlers filter what is typed and
    // LostFocus formats the result, so replacing one of them alone leaves the others with text
    // they may not expect.
    ev.GotFocus = [e] { ModFormattazioneCampi::GotFocus_Decimali3(*e); };
    ev.KeyPress = [e](int &k) { ModFormattazioneCampi::KeyPress_Decimali3(*e, k); };
    ev.KeyDown = [e](int &k, int) { ModFormattazioneCampi::KeyDown_Decimali3(*e, k); };
    ev.LostFocus = [e] { ModFormattazioneCampi::LostFocus_Decimali3(*e); };
    return e;
}

QLineEdit *CampoCifre(QWidget *finestra, const char *nome)
{
    QLineEdit *e = CampoTesto(finestra, nome);
    // Only KeyPress is added here; the GotFocus and LostFocus handlers set by CampoTesto stay in
    // place.
    forms::eventi(e).KeyPress = [e](int &k) { ModFormattazioneCampi::KeyPress_Numeri(*e, k); };
    return e;
}

QCheckBox *Casella(QWidget *finestra, const char *nome, const QString &testo)
{
    auto *c = new QCheckBox(testo, finestra);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

QPushButton *Pulsante(QWidget *finestra, const char *nome, const QString &testo, std::function<void()> click)
{
    QPushButton *b = supporto::Bottone(finestra, nome, testo);
    forms::eventi(b).Click = std::move(click);
    return b;
}

QString DueDecimali(const vb::Variant &valore) { return FunzioniComuni::FormattaQuantita(valore, 2); }

void ErroreNonGestito(int numero, const QString &descrizione, const QString &titolo)
{
    forms::Beep();
    forms::MsgBox(QStringLiteral("Errore non gestito.") + QLatin1Char('\r') + QStringLiteral("Codice:") + QString::number(numero)
                      + QLatin1Char(' ') + descrizione,
                  forms::vbExclamation, titolo);
}

bool ScriviConMessaggio(const QString &titolo, const std::function<void()> &scrivi)
{
    FunzioniComuni::CursoreAttesa();
    bool scritto = true;
    try {
        scrivi();
    } catch (const dao::DaoError &e) {
        // The hourglass is taken away before the message box opens, since the user has to answer
        // it; the call at the end then serves the path without an error.
        FunzioniComuni::CursoreNormale();
        ErroreNonGestito(e.Number(), e.Description(), titolo);
        scritto = false;
    }
    modRete::RilasciaBlocchiDB();
    FunzioniComuni::CursoreNormale();
    return scritto;
}

void ErroreLetturaTabella(int numero, const QString &titolo)
{
    forms::Beep();
    forms::MsgBox(QStringLiteral("Errore nella lettura tabella \r\rCodice Errore : ") + QString::number(numero),
                  forms::vbExclamation, titolo);
}

namespace {

// Used both to write the lines and to read them back: a change here moves the blank ElementoDaRiga
// looks for.
constexpr int kColonneContatore = 4;
constexpr int kColonneTipo = 10;

} // namespace

QString RigaVariabile(long contatore, const QString &nomeCampo)
{
    QString c = nomeCampo;
    return FunzioniComuni::InteroInTesto(QString::number(contatore), kColonneContatore) + QLatin1Char(' ')
           + FunzioniComuni::AllineaSinistra(c, 40);
}

QString RigaGrafica(long contatore, const QString &tipoOggetto, const QString &testo)
{
    QString k = tipoOggetto, t = testo;
    return FunzioniComuni::InteroInTesto(QString::number(contatore), kColonneContatore) + QLatin1Char(' ')
           + FunzioniComuni::AllineaSinistra(k, kColonneTipo) + FunzioniComuni::AllineaSinistra(t, 10);
}

ElementoRiga ElementoDaRiga(const QString &riga)
{
    // The counter ends at the blank after its columns, or after itself when longer.
    qsizetype fine = riga.indexOf(QLatin1Char(' '), kColonneContatore);
    if (fine < 0)
        fine = riga.size();
    // With counter 12 the blank is at index 4 and the kind is read from index 5; with 12345 the
    // blank is at index 5 and the kind starts at 6. A line without that blank is all counter and
    // gives an empty kind, and a counter that is no number gives 0.
    const QString contatore = riga.left(fine).trimmed();
    return {contatore.toLong(), riga.mid(fine + 1, kColonneTipo).trimmed()};
}

} // namespace printing::parametriche
