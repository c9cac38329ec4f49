#pragma once
// Recorded pages against golden page texts: a page written as one line per
// drawn text ("x y", "B" for bold, the text; today's date as "<oggi>") and
// per box; the file compared, or written anew with KN_AGGIORNA_ATTESI=1. The
// test program defines KN_ATTESI, the folder of its golden files. And the
// answers to the destination dialog of a print.
#include "printing/aiuti.h"
#include <QDate>
#include <QFile>
#include <QRadioButton>
#include <QTextStream>

namespace pagine {

// The destination dialog answered with the printer, or cancelled.
inline Copione::Azione allaStampante()
{
    return [](QWidget *w) {
        w->findChild<QRadioButton *>(QStringLiteral("optTipoStampa(0)"))->click();
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
    };
}
inline Copione::Azione annulla()
{
    return [](QWidget *w) { QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdAnnulla")), Qt::LeftButton); };
}

inline QString testoPagina(const printer::Page &p)
{
    QString s;
    QTextStream out(&s);
    const QString oggi = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    for (const printer::Item &i : p.items) {
        if (const auto *t = std::get_if<printer::TextItem>(&i)) {
            QString testo = t->text;
            testo.replace(oggi, QStringLiteral("<oggi>"));
            out << t->x << ' ' << t->y << (t->font.bold ? " B " : " - ") << testo << '\n';
        } else if (const auto *b = std::get_if<printer::BoxItem>(&i)) {
            out << "box " << b->rect.left() << ' ' << b->rect.top() << ' ' << b->rect.right() << ' ' << b->rect.bottom() << '\n';
        }
    }
    return s;
}

inline testing::AssertionResult comeAtteso(const printer::Document &d, const QString &nome)
{
    QString s;
    for (int i = 0; i < d.pageCount(); ++i)
        s += QStringLiteral("=== pagina %1\n").arg(i + 1) + testoPagina(d.pages[i]);
    QFile f(QStringLiteral(KN_ATTESI "/") + nome);
    if (qEnvironmentVariableIsSet("KN_AGGIORNA_ATTESI")) {
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(s.toUtf8());
        return testing::AssertionSuccess();
    }
    if (!f.open(QIODevice::ReadOnly))
        return testing::AssertionFailure() << "manca " << f.fileName().toStdString();
    const QString atteso = QString::fromUtf8(f.readAll());
    if (atteso == s)
        return testing::AssertionSuccess();
    const QStringList a = atteso.split(QLatin1Char('\n')), b = s.split(QLatin1Char('\n'));
    for (int i = 0; i < qMax(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i))
            return testing::AssertionFailure() << "riga " << i + 1 << ": atteso \"" << a.value(i).toStdString() << "\", stampato \""
                                               << b.value(i).toStdString() << '"';
    return testing::AssertionFailure();
}

} // namespace pagine
