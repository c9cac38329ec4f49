#pragma once
// Checking what the tests of windows show: the message box shown n-th with
// its text, icon and title, and texts printed readably in failures.
#include "prompter.h"
#include "support/Testo.h"
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>


// The message box shown `n`-th (from 0) had this text, icon and title.
inline testing::AssertionResult Messaggio(const forms::ScriptedPrompter &p, int n, const QString &testo, int stile,
                                          const QString &titolo)
{
    if (n >= p.shown.size())
        return testing::AssertionFailure() << "only " << p.shown.size() << " message boxes shown";
    const auto &m = p.shown[n];
    if (m.prompt != testo || m.style != stile || m.title != titolo)
        return testing::AssertionFailure() << "shown \"" << m.prompt.toStdString() << "\" (" << m.style << ") titled \""
                                           << m.title.toStdString() << "\"";
    return testing::AssertionSuccess();
}
