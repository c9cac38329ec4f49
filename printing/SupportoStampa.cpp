/*
 * Helpers without state of their own, which either set up and watch input fields or pass work on
 * to the program's common routines. For a digits-only field, EventoCampoCifre sends focus events
 * to the caller's handlers and key presses to ScartaNonCifra, whose answer says whether to drop
 * the key. For units, TestoUnita turns a ScaleMode into a text and TwipPerUnita turns that text
 * into a factor, so the two lists of texts must stay in step.
 */
#include "SupportoStampa.h"
#include "FunzioniComuniInterfaccia.h"
#include "forms.h"
#include "FunzioniComuniFormattazione.h"
#include "ModFormattazioneCampi.h"
#include "vb.h"
#include "Contesto.h"
#include "variant.h"
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace printing::supporto {

namespace {
void sfondo(QLineEdit *campo, const QColor &colore)
{
    // Works on a copy of the field's palette, so the other colour roles are kept.
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, colore);
    campo->setPalette(p);
}
} // namespace

void GotFocus_Campo(QLineEdit *campo)
{
    sfondo(campo, QColor(0xFF, 0xFF, 0xC0));
    // Trimming comes before selecting because setText clears the selection.
    campo->setText(campo->text().trimmed());
    if (!campo->text().isEmpty())
        campo->selectAll();
}

void LostFocus_Campo(QLineEdit *campo)
{
    sfondo(campo, campo->isEnabled() ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button));
    campo->setText(campo->text().trimmed());
}

std::optional<QString> TestoUnita(long scaleMode)
{
    switch (scaleMode) {
    case 1: return QStringLiteral("twip");
    case 2: return QStringLiteral("point");
    case 3: return QStringLiteral("pix");
    case 5: return QStringLiteral("in");
    case 6: return QStringLiteral("mm");
    case 7: return QStringLiteral("cm");
    // The caller can tell an unknown mode, such as 4, from a real unit and keep the one it has.
    default: return std::nullopt;
    }
}

double TwipPerUnita(const QString &unita)
{
    if (unita == QLatin1String("twip"))
        return 1;
    if (unita == QLatin1String("point"))
        return 20;
    if (unita == QLatin1String("pix"))
        return 15;
    if (unita == QLatin1String("in"))
        return 1440;
    if (unita == QLatin1String("cm"))
        return 567;
    // "mm" has no test of its own: it ends here, and so does a text not listed above.
    return 56.7;
}

bool ScartaNonCifra(const QKeyEvent *e)
{
    if (e->matches(QKeySequence::Paste)) {
        // A paste is typed in as a whole: digits only.
        const QString testo = QApplication::clipboard()->text().trimmed();
        // One bad character refuses the whole paste: "12a" is dropped, "12" and an empty clipboard
        // go through.
        for (QChar c : testo)
            if (!c.isDigit())
                return true;
        return false;
    }
    const QString t = e->text();
    if (t.isEmpty())
        return false;                               // movement and function keys
    const QChar c = t.at(0);
    if (c.isDigit() || c == QLatin1Char('\b'))
        return false;
    // Control characters pass, so Enter, Tab and Delete keep working; a letter, a space or a comma
    // is dropped.
    return c.unicode() >= 0x20 && c.unicode() != 0x7F;
}

bool EventoCampoCifre(QEvent *e, const std::function<void()> &gotFocus, const std::function<void()> &lostFocus)
{
    switch (e->type()) {
    // False after the handler lets the field go on with its own focus handling.
    case QEvent::FocusIn: gotFocus(); return false;
    case QEvent::FocusOut: lostFocus(); return false;
    case QEvent::KeyPress: return ScartaNonCifra(static_cast<QKeyEvent *>(e));
    default: return false;
    }
}

QPushButton *Bottone(QWidget *finestra, const char *nome, const QString &testo)
{
    // The window is the parent and deletes the button with itself.
    auto *b = new QPushButton(testo, finestra);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

QLineEdit *CampoNumero(QWidget *finestra, const char *nome)
{
    // Nothing here limits the text to digits; that takes EventoCampoCifre on the field's events.
    auto *c = new QLineEdit(finestra);
    c->setObjectName(QString::fromLatin1(nome));
    c->setMaximumWidth(60);
    c->setAlignment(Qt::AlignRight);
    return c;
}

double ConvertiNumero(const QString &testo) { return ModFormattazioneCampi::ConvertiNumero(vb::Variant(testo)); }

QString FormattaDueDecimali(double valore) { return vb::Format(vb::Variant(valore), QStringLiteral("###0.00")); }

int PuntatoreMouse() { return forms::mousePointer(); }

void ImpostaPuntatoreMouse(int puntatore) { forms::setMousePointer(puntatore); }

QString SfogliaCartelle(const QString &inizio, QWidget *finestra, const QString &titolo)
{
    return FunzioniComuni::SfogliaCartelle(inizio, finestra, titolo);
}

// Builds the path without checking that the folder exists.
QString CartellaStampe() { return FunzioniComuni::CartellaProgramma() + QStringLiteral("/Stampe"); }

QString FileTiplexIni()
{
    const QString cartella = FunzioniComuni::CartellaProgramma();
    const QStringList trovati = QDir(cartella).entryList({QStringLiteral("*")}, QDir::Files);
    // Compared by hand because file names may be case-sensitive: "TIPLEX.INI" is found and
    // returned as spelled on disk.
    for (const QString &nome : trovati)
        if (nome.compare(QLatin1String("Tiplex.ini"), Qt::CaseInsensitive) == 0)
            return cartella + QLatin1Char('/') + nome;
    // With no match the standard name is returned, so the file may not exist.
    return cartella + QStringLiteral("/Tiplex.ini");
}

} // namespace printing::supporto
