#pragma once
// Prints in the tests of the sales follow-up: a printer that keeps what it is
// given, the print destination dialog answered as the user does, and the
// recorded pages written as text for the golden pages.
#include "fixture.h"
#include "document.h"
#include "frmTiplexDestinazioneStampa.h"
#include "printservice.h"
#include "render.h"
#include "shell/dialoghi.h"
#include "support/StampanteRegistrata.h"
#include <QDir>
#include <QPushButton>
#include <QRadioButton>

// The next print destination dialog answered: the printer, or cancelled.
inline void scegliStampante(bool stampante = true)
{
    nelDialogo([stampante](QDialog *d) {
        auto *dest = qobject_cast<frmTiplexDestinazioneStampa *>(d);
        if (!dest) {
            ADD_FAILURE() << "not the print destination";
            d->reject();
            return;
        }
        if (!stampante) {
            dest->cmdAnnulla->click();
            return;
        }
        dest->optTipoStampa[0]->setChecked(true);
        dest->cmdOk->click();
    });
}

// A recorded page as lines of text: each text with its place, size and
// weight, each box, line and picture with its rectangle; today's date as
// "<oggi>".
inline QStringList righePagina(const printer::Page &p)
{
    const QString oggi = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    QStringList r;
    for (const printer::Item &it : p.items) {
        if (const auto *t = std::get_if<printer::TextItem>(&it)) {
            r << QString::asprintf("T %7.2f %7.2f %4.1f%s |", t->x, t->y, t->font.size, t->font.bold ? "B" : " ")
                     + QString(t->text).replace(oggi, QStringLiteral("<oggi>")) + QLatin1Char('|');
        } else if (const auto *b = std::get_if<printer::BoxItem>(&it)) {
            r << QString::asprintf("B %7.2f %7.2f %7.2f %7.2f pen %.3f%s", b->rect.x(), b->rect.y(), b->rect.width(),
                                   b->rect.height(), b->pen.width, b->filled ? " filled" : "");
        } else if (const auto *l = std::get_if<printer::LineItem>(&it)) {
            r << QString::asprintf("L %7.2f %7.2f %7.2f %7.2f", l->x1, l->y1, l->x2, l->y2);
        } else if (const auto *i = std::get_if<printer::PictureItem>(&it)) {
            r << QString::asprintf("P %7.2f %7.2f %7.2f %7.2f", i->rect.x(), i->rect.y(), i->rect.width(), i->rect.height());
        }
    }
    return r;
}

// A page against its golden file in tests/salesruns/golden; a missing file
// (or KN_GOLDEN_WRITE set) is written, and the test fails when it was missing.
// With KN_PNG_DIR set the page is also drawn there as a picture to look at.
inline void confrontaGolden(const printer::Document &d, int pagina, const QString &nome)
{
    if (const QString png = qEnvironmentVariable("KN_PNG_DIR"); !png.isEmpty())
        printer::savePagePng(d, pagina, png + QLatin1Char('/') + QString(nome).replace(QStringLiteral(".txt"), QStringLiteral(".png")));
    const QString file = QStringLiteral(KN_GOLDEN_DIR "/") + nome;
    const QStringList righe = righePagina(d.pages.at(size_t(pagina)));
    QFile f(file);
    if (!f.exists() || qEnvironmentVariableIsSet("KN_GOLDEN_WRITE")) {
        const bool mancava = !f.exists();
        if (f.open(QIODevice::WriteOnly))
            f.write((righe.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        if (mancava)
            ADD_FAILURE() << "golden page written: " << file.toStdString();
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList attese = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!attese.isEmpty() && attese.last().isEmpty())
        attese.removeLast();
    EXPECT_EQ(righe.size(), attese.size()) << nome.toStdString();
    for (qsizetype i = 0; i < std::min(righe.size(), attese.size()); ++i)
        EXPECT_EQ(righe[i], attese[i]) << nome.toStdString() << " line " << i + 1;
}

// The texts of a page, in drawing order.
inline QStringList testiPagina(const printer::Page &p)
{
    QStringList r;
    for (const printer::TextItem *t : p.texts())
        r << t->text;
    return r;
}
