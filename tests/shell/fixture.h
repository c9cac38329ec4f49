#pragma once
// What the shell's tests share: the application, a program folder laid as the
// build lays it, scripted message boxes, and the end of the program turned
// into an exception the test can catch.
#include "Contesto.h"
#include "FunzioniComuniAzienda.h"
#include "Shell.h"
#include "com.h"
#include "forms.h"
#include "frmPasswordDB.h"
#include "prompter.h"
#include "support/Application.h"
#include "support/Company.h"
#include "support/Messaggi.h"
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

struct ProgrammaTerminato {};

// Texts in the failure messages.
inline std::ostream &operator<<(std::ostream &os, const QString &s) { return os << '"' << s.toStdString() << '"'; }

class ShellTest : public testing::Test {
protected:
    ShellTest()
    {
        assicuraApplicazione();
        shell::Inizializza();
        FunzioniComuni::ImpostaFineProgramma([] { throw ProgrammaTerminato{}; });
        com::ImpostaCartellaServer(TestCompany::builtProgramFolder());
        company.layProgramFolder();
    }
    ~ShellTest() override
    {
        forms::AnnullaQuandoModale();
        for (forms::Form *f : forms::Forms())
            f->Unload();
        QApplication::processEvents();
        FunzioniComuni::ImpostaFineProgramma({});
        com::ImpostaCartellaServer({});
    }

    // Opens the demonstration company as start-up would, with this station's name.
    void apriDemo()
    {
        company.openDemo();
        FunzioniComuni::Contesto().NomeStazione = QStringLiteral("STAZIONE1");
    }

    TestCompany company;
    forms::ScriptedPrompter prompter;
};

// Types into a field as the user does: everything selected, then the keys.
inline void digita(QWidget *w, const QString &text)
{
    w->setFocus();
    if (auto *le = qobject_cast<QLineEdit *>(w))
        le->selectAll();
    if (auto *cb = qobject_cast<QComboBox *>(w)) {
        cb->lineEdit()->selectAll();
        w = cb->lineEdit();
    }
    if (text.isEmpty()) {
        QTest::keyClick(w, Qt::Key_Delete);
        return;
    }
    // A character no key of the test's keyboard gives arrives as its text, as
    // an input method hands it over (both halves of one outside the basic
    // plane together).
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            QTest::keyClick(w, c.toLatin1());
            continue;
        }
        const QString carattere = c.isHighSurrogate() && i + 1 < text.size() ? text.mid(i++, 2) : QString(c);
        QKeyEvent premuto(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, carattere);
        QKeyEvent rilasciato(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, carattere);
        QApplication::sendEvent(w, &premuto);
        QApplication::sendEvent(w, &rilasciato);
    }
}

inline void clicca(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }

// The next database password dialog answers (an empty text cancels).
inline void rispondiPassword(const QString &password)
{
    forms::QuandoModale(QStringLiteral("frmPasswordDB"), [=](forms::Form *f) {
        auto *d = static_cast<frmPasswordDB *>(f);
        if (password.isEmpty()) {
            clicca(d->cmdAnnulla);
            return;
        }
        digita(d->txtPasswordDB, password);
        clicca(d->cmdOk);
    });
}
