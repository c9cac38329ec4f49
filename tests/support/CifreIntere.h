#pragma once
// Figures on recorded pages read as the reader reads them: a number or an
// amount counts where it stands whole in a text, between characters that
// cannot belong to a number (a blank, a bracket, the text's ends), so that
// "12.34" is not found in "12.345" nor "123456" in "123456/Z". Together with
// pagine::Sovrapposizioni (ink over ink) it tells that every figure is
// printed whole, exactly once, over nothing (CifreInteriSopraNiente).
#include "Sovrapposizioni.h"
#include "document.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace pagine {

namespace dettaglio {

inline bool DelNumero(QChar c)
{
    return c.isLetterOrNumber() || c == u'.' || c == u',' || c == u'/' || c == u'-';
}

} // namespace dettaglio

// The texts of the document that hold `cifra` whole, once for each time.
inline QVector<const printer::TextItem *> DoveIntera(const printer::Document &doc, const QString &cifra)
{
    QVector<const printer::TextItem *> dove;
    for (const printer::Page &p : doc.pages)
        for (const printer::TextItem *t : p.texts())
            for (qsizetype i = t->text.indexOf(cifra); i >= 0; i = t->text.indexOf(cifra, i + 1)) {
                const qsizetype fine = i + cifra.size();
                if ((i == 0 || !dettaglio::DelNumero(t->text[i - 1]))
                    && (fine == t->text.size() || !dettaglio::DelNumero(t->text[fine])))
                    dove << t;
            }
    return dove;
}

// The figures not printed whole exactly once, or printed below `minima`
// points: "«figura»: n volte" or "«figura»: 5 punti" each.
inline QStringList CifreNonIntere(const printer::Document &doc, const QStringList &cifre, double minima = 6)
{
    QStringList difetti;
    for (const QString &c : cifre) {
        const QVector<const printer::TextItem *> dove = DoveIntera(doc, c);
        if (dove.size() != 1)
            difetti << QStringLiteral("«%1»: %2 volte").arg(c).arg(dove.size());
        else if (dove[0]->font.size < minima - 1e-6)
            difetti << QStringLiteral("«%1»: %2 punti").arg(c).arg(dove[0]->font.size);
    }
    return difetti;
}

// Every figure whole, exactly once, at 6 points or more, and no ink over
// ink (but the pairs the print's geometry allows): the faults, one a line.
inline ::testing::AssertionResult CifreInteriSopraNiente(const printer::Document &doc, const QStringList &cifre,
                                                         std::span<const Consentito> consentiti = {})
{
    const QStringList difetti = CifreNonIntere(doc, cifre) + Sovrapposizioni(doc, consentiti);
    if (difetti.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << difetti.join(QLatin1Char('\n')).toStdString();
}

} // namespace pagine
