#pragma once
// What the tests of the currency, group and bank listings share: the
// destination dialog answered with the printer (from the golden pages'
// support), and a recorded page's body lines.
#include "printing/aiuti.h"
#include "support/PagineAttese.h"
#include <QPushButton>
#include <QRadioButton>

namespace pagine {

// The texts below the headings at the left margin, in order; "B " before a
// bold one with `grassetto`. The rule and the owner line closing a page are
// left out; an empty line draws nothing.
inline QStringList corpo(const printer::Page &p, bool grassetto = false)
{
    QStringList r;
    for (const printer::Item &i : p.items)
        if (const auto *t = std::get_if<printer::TextItem>(&i); t && t->y >= 26 && t->x < 20 && !t->text.startsWith(QStringLiteral("-----"))
                                                               && !t->text.startsWith(QStringLiteral("ELABORATA")))
            r << (grassetto ? (t->font.bold ? QStringLiteral("B ") : QStringLiteral("- ")) : QString()) + t->text;
    return r;
}

} // namespace pagine
