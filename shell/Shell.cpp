/*
 * Sets the program up at start and supplies the small parts its windows are made of. Inizializza
 * fills the catalogue of windows, hands the archive check and the password dialog to the code that
 * will call them, and sets the icon, which is painted in code. The helpers below it create labels,
 * fields and buttons with an object name and attach their behaviour through the forms::eventi
 * record of the widget. Those handlers are single slots, so a later assignment replaces an earlier
 * one, and the order of the calls matters.
 */
#include "Icone.h"
#include "Shell.h"
#include "FunzioniComuniAzienda.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "forms.h"
#include "frmAbout.h"
#include "frmPasswordDB.h"
#include "frmUtenti.h"
#include "frmAzienda.h"
#include "frmGestioneAziende.h"
#include "frmKestro.h"
#include "frmParAzienda.h"
#include "frmProgressiviNumerazione.h"
#include "modConversioneArchivi.h"
#include "prompter.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPen>
#include <QPolygonF>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTranslator>

namespace shell {

void Inizializza()
{
    forms::RegistraFinestra(QStringLiteral("frmUtenti"), [] { return new frmUtenti; });
    forms::RegistraFinestra(QStringLiteral("frmAbout"), [] { return new frmAbout; });
    forms::RegistraFinestra(QStringLiteral("frmGestioneAziende"), [] { return new frmGestioneAziende; });
    forms::RegistraFinestra(QStringLiteral("frmAzienda"), [] { return new frmAzienda; });
    forms::RegistraFinestra(QStringLiteral("frmParAzienda"), [] { return new frmParAzienda; });
    forms::RegistraFinestra(QStringLiteral("frmProgressiviNumerazione"), [] { return new frmProgressiviNumerazione; });
    // The function itself is handed over, not called: no archive is checked at this point.
    frmKestro::ImpostaVerificaVersioneArchivi(modConversioneArchivi::VerificaVersioneArchivi);
    // The dialog lives only for this call, so the password is copied out before it returns. On
    // cancel the caller's text is left untouched and false tells it to give up.
    FunzioniComuni::ImpostaRichiestaPassword([](const QString &nomeDatabase, QString &password) {
        frmPasswordDB f;
        f.lblNomeDatabase->setText(nomeDatabase);
        f.ShowModal();
        if (f.PremutoAnnulla)
            return false;
        password = f.PasswordDB;
        return true;
    });
    RegistraManutenzione();
    // Painting a pixmap needs the application object, so Inizializza must run after QApplication
    // has been created.
    QApplication::setWindowIcon(IconaProgramma());
}

bool CaricaTraduzioniQt()
{
    // Set only after a successful load, so a second call does not install the texts twice, while a
    // failed one can be tried again.
    static QTranslator *traduzioni = nullptr;
    if (traduzioni)
        return true;
    auto *t = new QTranslator(qApp);
    // Qt tries the most specific file name first, qt_it_IT, and then shorter ones such as qt_it.
    if (!t->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qt"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    traduzioni = t;
    return true;
}

QIcon IconaProgramma()
{
    // A "K" on the blue of the toolbar's pictures, with the amber mark.
    QIcon icona;
    // The picture is painted anew at each size instead of scaled from one, so the small ones keep
    // clean edges.
    for (int lato : {16, 32, 48, 64}) {
        QPixmap pm(lato, lato);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // The drawing is laid out on a grid of 32 units: at 16 pixels u is 0.5, and the square of
        // 30 units becomes 15 pixels wide.
        const qreal u = lato / 32.0;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 84, 147));
        p.drawRoundedRect(QRectF(1 * u, 1 * u, 30 * u, 30 * u), 6 * u, 6 * u);
        p.setBrush(QColor(242, 169, 0));
        p.drawEllipse(QPointF(24.5 * u, 24.5 * u), 3.5 * u, 3.5 * u);
        p.setPen(Qt::white);
        QFont f(QStringLiteral("Liberation Sans"));
        // Gives 12 pixels at size 16 and 48 at size 64. The floor of 8 would count only for a
        // picture smaller than 11 pixels.
        f.setPixelSize(qMax(8, int(24 * u)));
        f.setBold(true);
        p.setFont(f);
        // The box stops short of the right and bottom edges, which moves the letter up and left,
        // away from the amber mark.
        p.drawText(QRectF(0, 0, 28 * u, 31 * u), Qt::AlignCenter, QStringLiteral("K"));
        // The painter must let go of the pixmap before the icon takes its copy.
        p.end();
        icona.addPixmap(pm);
    }
    return icona;
}

QIcon IconaRisorsa(const QString &nome)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blue(0, 84, 147), amber(242, 169, 0), grey(90, 98, 110);
    p.setPen(QPen(blue.darker(130), 1.5));
    // Any name other than "OK", an unknown one included, gives the printer.
    if (nome == QLatin1String("OK")) {
        p.setPen(QPen(QColor(0, 128, 64), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(6, 17), QPointF(13, 24), QPointF(26, 8)}));
    } else {                                                // a printer
        // Painted from back to front: the body covers the lower edge of the sheet going in, and
        // the sheet coming out covers the body. Changing the order changes the picture.
        p.setBrush(Qt::white);
        p.drawRect(9, 4, 14, 9);
        p.setBrush(grey);
        p.drawRoundedRect(QRectF(4, 12, 24, 11), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(9, 19, 14, 9);
        p.setPen(Qt::NoPen);
        p.setBrush(amber);
        p.drawEllipse(QPointF(24, 16), 1.5, 1.5);
    }
    p.end();
    return QIcon(pm);
}

int VersioneMaggiore() { return KN_VERSION_MAJOR; }
int VersioneMinore() { return KN_VERSION_MINOR; }
int VersioneRevisione() { return KN_VERSION_REVISION; }

QString TestoVersione()
{
    // The widths are minimums filled with zeros: 1, 2 and 34 give "01.02.0034", and a longer
    // number is not cut.
    return QStringLiteral("%1.%2.%3")
        .arg(VersioneMaggiore(), 2, 10, QLatin1Char('0'))
        .arg(VersioneMinore(), 2, 10, QLatin1Char('0'))
        .arg(VersioneRevisione(), 4, 10, QLatin1Char('0'));
}

QLabel *etichetta(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QLineEdit *campoTesto(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    aspettoFocus(e);
    return e;
}

QLineEdit *campoTesto(QWidget *parent, const QString &name, int lunghezza, const std::optional<QString> &suggerimento)
{
    QLineEdit *e = campoTesto(parent, name);
    e->setMaxLength(lunghezza);
    // Wide enough for what it holds (a long text up to 40 characters in view).
    e->setMinimumWidth(e->fontMetrics().averageCharWidth() * qMin(lunghezza, 40) + 12);
    if (suggerimento) {
        forms::Eventi &ev = forms::eventi(e);
        // Replaces the entry handler that aspettoFocus has just set, so it must call
        // GotFocus_Campo itself or the field would lose its focus look. The leaving handler stays.
        // The hint is copied into the lambda because the reference may be gone when the field is
        // entered.
        ev.GotFocus = [e, testo = *suggerimento] {
            FunzioniComuni::MessaggioStato(testo);
            ModFormattazioneCampi::GotFocus_Campo(*e);
        };
    }
    return e;
}

QLabel *etichettaCollegamento(QWidget *parent, const QString &name, const QString &text)
{
    // The UTF-8 bytes are read back as Latin-1 by etichetta, so object names must be plain ASCII
    // to survive unchanged.
    QLabel *l = etichetta(parent, name.toUtf8().constData(), text);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 0xC0));   // the colour of a link
    l->setPalette(p);
    return l;
}

bool conferma(const QString &testo, const QString &titolo, bool toglie)
{
    forms::Beep();
    // Any answer other than Yes counts as a refusal.
    return forms::MsgBox(testo, forms::vbQuestion | forms::vbYesNo | (toglie ? forms::vbDefaultButton2 : 0), titolo) == forms::vbYes;
}

QLineEdit *campoPassword(QWidget *parent, const char *name)
{
    QLineEdit *e = campoTesto(parent, QLatin1String(name));
    e->setEchoMode(QLineEdit::Password);
    return e;
}

QLineEdit *campoData(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    // A 9 in the mask allows a digit without demanding it, so the field can be left half filled;
    // LostFocus_Data deals with the content on leaving.
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    forms::Eventi &ev = forms::eventi(e);
    ev.GotFocus = [e] { ModFormattazioneCampi::GotFocus_Campo(*e); };
    // Both handlers are set here and not through campoTesto, because leaving a date field runs the
    // colour step and then the date step in place of LostFocus_Campo.
    ev.LostFocus = [e] {
        ModFormattazioneCampi::LostFocus_Colore(*e);
        ModFormattazioneCampi::LostFocus_Data(*e);
    };
    return e;
}

QPushButton *pulsante(QWidget *parent, const char *name, const QString &text, std::function<void()> click)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    forms::eventi(b).Click = std::move(click);
    return b;
}

QHBoxLayout *pulsantiADestra(std::initializer_list<QPushButton *> pulsanti)
{
    auto *riga = new QHBoxLayout;
    // The stretch comes first and takes the spare width, pushing the buttons right in the order
    // given. The row has no parent yet: the caller must add it to a window's layout.
    riga->addStretch();
    for (QPushButton *b : pulsanti)
        riga->addWidget(b);
    return riga;
}

// Overwrites both focus handlers of the field, so call it before setting any of your own.
void aspettoFocus(QLineEdit *campo)
{
    forms::Eventi &e = forms::eventi(campo);
    e.GotFocus = [campo] { ModFormattazioneCampi::GotFocus_Campo(*campo); };
    e.LostFocus = [campo] { ModFormattazioneCampi::LostFocus_Campo(*campo); };
}

void centra(QWidget *w)
{
    // The size must be settled first, since the centred position depends on it.
    w->adjustSize();
    FunzioniComuni::CentraForm(*w);
}

} // namespace shell
