#pragma once
// Recorded print pages as text, checked against golden files kept beside the
// tests. One line per page ("pagina 1  210.00 x 297.00") and one per item, in
// drawing order, positions in millimetres to 0.01:
//   T x y  font size [B][I] [color]  | text
//   L x1 y1 x2 y2 [pen]
//   B x y w h [pen] [fill color]          (E for an ellipse)
//   P x y w h  picture WxH
// A pen is written only when it is not the thinnest solid black one.
// Setting the environment variable KN_AGGIORNA_GOLDEN rewrites the golden
// files from what the test recorded (look at the difference before
// committing); KN_PAGINE_PNG=<folder> also writes each compared document's
// pages there as PNG pictures to look at.
#include "document.h"
#include "fonts.h"
#include "render.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

namespace pagine {

inline QString mm(double v) { return QString::number(v, 'f', 2); }

inline QString colore(QRgb c) { return QStringLiteral("#%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')); }

inline QString penna(const printer::Pen &p)
{
    QStringList parti;
    if (p.width > 0)
        parti << QStringLiteral("w") + mm(p.width);
    if (p.style != printer::PenStyle::Solid)
        parti << QStringLiteral("stile") + QString::number(int(p.style));
    if ((p.color & 0xFFFFFF) != 0)
        parti << colore(p.color);
    return parti.isEmpty() ? QString() : QStringLiteral(" pen ") + parti.join(QLatin1Char(' '));
}

// The document as text.
inline QString Testo(const printer::Document &doc)
{
    QStringList righe;
    for (int n = 0; n < doc.pageCount(); ++n) {
        const printer::Page &p = doc.pages[size_t(n)];
        righe << QStringLiteral("pagina %1  %2 x %3").arg(n + 1).arg(mm(p.size.width()), mm(p.size.height()));
        for (const printer::Item &item : p.items) {
            if (const auto *t = std::get_if<printer::TextItem>(&item)) {
                QString stile = (t->font.bold ? QStringLiteral("B") : QString()) + (t->font.italic ? QStringLiteral("I") : QString());
                righe << QStringLiteral("T %1 %2  %3 %4%5%6  | %7")
                             .arg(mm(t->x), mm(t->y), t->font.name, QString::number(t->font.size),
                                  stile.isEmpty() ? QString() : QLatin1Char(' ') + stile,
                                  (t->color & 0xFFFFFF) ? QLatin1Char(' ') + colore(t->color) : QString(), t->text);
            } else if (const auto *l = std::get_if<printer::LineItem>(&item)) {
                righe << QStringLiteral("L %1 %2 %3 %4%5").arg(mm(l->x1), mm(l->y1), mm(l->x2), mm(l->y2), penna(l->pen));
            } else if (const auto *b = std::get_if<printer::PictureItem>(&item)) {
                const QImage &img = doc.pictures.value(b->picture);
                righe << QStringLiteral("P %1 %2 %3 %4  picture %5x%6")
                             .arg(mm(b->rect.x()), mm(b->rect.y()), mm(b->rect.width()), mm(b->rect.height()))
                             .arg(img.width())
                             .arg(img.height());
            } else {
                const bool ellisse = std::holds_alternative<printer::EllipseItem>(item);
                const printer::BoxItem &r = ellisse ? std::get<printer::EllipseItem>(item) : std::get<printer::BoxItem>(item);
                righe << QStringLiteral("%1 %2 %3 %4 %5%6%7")
                             .arg(ellisse ? QStringLiteral("E") : QStringLiteral("B"), mm(r.rect.x()), mm(r.rect.y()),
                                  mm(r.rect.width()), mm(r.rect.height()), penna(r.pen),
                                  r.filled ? QStringLiteral(" fill ") + colore(r.fill) : QString());
            }
        }
    }
    return righe.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The texts that run past an edge of their paper, measured in their own
// fonts: "pagina 1: <text>" each.
inline QStringList TestiFuoriCarta(const printer::Document &doc)
{
    QStringList fuori;
    for (int n = 0; n < doc.pageCount(); ++n) {
        const printer::Page &p = doc.pages[size_t(n)];
        for (const printer::TextItem *t : p.texts()) {
            const double destra = t->x + printer::textWidthMm(t->font, t->text);
            const double sotto = t->y + printer::lineHeightMm(t->font);
            if (t->x < 0 || t->y < 0 || destra > p.size.width() + 1e-6 || sotto > p.size.height() + 1e-6)
                fuori << QStringLiteral("pagina %1: %2").arg(n + 1).arg(t->text);
        }
    }
    return fuori;
}

// The recorded document against the golden file (a path relative to the
// folder of the test's sources, "golden/ddt.txt").
inline ::testing::AssertionResult UgualeAlGolden(const printer::Document &doc, const QString &nome)
{
    const QString file = QStringLiteral(KN_TEST_SOURCE_DIR "/") + nome;
    const QString registrato = Testo(doc);
    const QString cartellaPng = qEnvironmentVariable("KN_PAGINE_PNG");
    if (!cartellaPng.isEmpty()) {
        QDir().mkpath(cartellaPng);
        const QString base = QFileInfo(nome).completeBaseName();
        for (int i = 0; i < doc.pageCount(); ++i)
            printer::savePagePng(doc, i, cartellaPng + QStringLiteral("/%1-%2.png").arg(base).arg(i + 1), 100);
    }
    if (qEnvironmentVariableIsSet("KN_AGGIORNA_GOLDEN")) {
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return ::testing::AssertionFailure() << "cannot write " << file.toStdString();
        f.write(registrato.toUtf8());
        return ::testing::AssertionSuccess();
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "no golden file " << file.toStdString()
                                             << " (run with KN_AGGIORNA_GOLDEN=1 to write it)";
    const QStringList attese = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QStringList ottenute = registrato.split(QLatin1Char('\n'));
    for (int i = 0; i < qMax(attese.size(), ottenute.size()); ++i) {
        const QString a = attese.value(i), o = ottenute.value(i);
        if (a != o)
            return ::testing::AssertionFailure() << nome.toStdString() << " line " << i + 1 << "\n  expected: "
                                                 << a.toStdString() << "\n  recorded: " << o.toStdString();
    }
    return ::testing::AssertionSuccess();
}

} // namespace pagine
