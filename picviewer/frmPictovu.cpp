#include "frmPictovu.h"
#include "prompter.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

namespace {

// The window's designed size and the labels' right edges, in pixels (the
// design is in twips, 15 to a pixel).
constexpr int kWidth = 452, kHeight = 433;

QLabel *makeLabel(QWidget *parent, const char *name, double points, int top, int height)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setStyleSheet(QStringLiteral("color: white; background: black; padding: 0 2px;"));
    l->setGeometry(0, top, 10, height);
    return l;
}

} // namespace

frmPictovu::frmPictovu()
{
    setObjectName(QStringLiteral("frmPictovu"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool);
    setWindowModality(Qt::ApplicationModal);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFixedSize(kWidth, kHeight);

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setScaledContents(true);
    imgLogo->setFrameShape(QFrame::Box);
    imgLogo->setGeometry(0, 0, kWidth, kHeight);

    lblRealise = makeLabel(this, "lblRealise", 14.25, 336, 22);
    lblRealise->setText(QStringLiteral("Release"));
    lblIntestatario = makeLabel(this, "lblIntestatario", 9, 364, 15);
    lblPartitaIva = makeLabel(this, "lblPartitaIva", 9, 384, 15);
    lblPartitaIva->setText(QStringLiteral("P.IVA"));
}

QString frmPictovu::TestoRelease(const QString &versione)
{
    if (versione.trimmed().isEmpty())
        return QStringLiteral("Release 00.00.00");
    QString v = versione;
    if (v.size() == 6)
        v = v.mid(0, 2) + QLatin1Char('.') + v.mid(2, 2) + QLatin1Char('.') + v.mid(4, 2);
    return QStringLiteral("Release ") + v;
}

// The labels size to their text and keep their designed right edge.
void frmPictovu::placeRight(QLabel *l, int rightPx)
{
    l->adjustSize();
    l->move(rightPx - l->width(), l->y());
    l->setVisible(!l->text().isEmpty());
}

void frmPictovu::Mostra()
{
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
    lblIntestatario->setText(Intestatario);
    lblRealise->setText(TestoRelease(Versione));
    lblPartitaIva->setText(QStringLiteral("P.IVA ") + PartitaIva);
    placeRight(lblRealise, 443);
    placeRight(lblIntestatario, 443);
    placeRight(lblPartitaIva, 443);

    if (!QFileInfo(Immagine).isFile()) {
        forms::Beep();
        forms::MsgBox(QStringLiteral("Impossibile trovare l'immagine"), forms::vbExclamation, windowTitle().toUpper());
        return;
    }
    imgLogo->hide();
    imgLogo->setGeometry(5, 5, width() - 9, height() - 9);
    imgLogo->setPixmap(QPixmap(Immagine));
    imgLogo->show();
    imgLogo->lower();
    show();
    raise();
    // The wait lets the event loop process what comes at every pass, so the
    // window paints and the desktop stays responsive, and sleeps in between:
    // each pass waits for the next event, the latest being the timer set at
    // the end of the time. A monotonic clock knows no midnight.
    QElapsedTimer t;
    t.start();
    const qint64 ms = qint64(Durata) * 1000;
    QTimer fine;
    fine.setSingleShot(true);
    fine.setTimerType(Qt::PreciseTimer);
    for (qint64 resta = ms - t.elapsed(); resta > 0; resta = ms - t.elapsed()) {
        if (!fine.isActive())
            fine.start(int(resta));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    hide();
}
