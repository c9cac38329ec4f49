#pragma once
// What the tests of the sales follow-up share: the demonstration company
// with no invoices, movement rows or parties (each test writes the rows it
// needs straight into the tables), amounts with two decimals, scripted
// message boxes, and the files the program would open recorded instead.
#include "Contesto.h"
#include "SalesRuns.h"
#include "forms.h"
#include "frmKestro.h"
#include <QAction>
#include "prompter.h"
#include "sistema.h"
#include "support/Application.h"
#include "support/Company.h"
#include "support/Testo.h"
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QtTest/QTest>
#include <gtest/gtest.h>

inline std::ostream &operator<<(std::ostream &os, const QString &s) { return os << '"' << s.toStdString() << '"'; }

class AziendaVendite : public testing::Test {
protected:
    AziendaVendite()
    {
        assicuraApplicazione();
        salesruns::Inizializza();
        db = company.openDemo();
        auto &c = FunzioniComuni::Contesto();
        decimali_ = c.DecimaliImporti;
        c.DecimaliImporti = 2;
        for (const char *t : {"Fatture", "Movimenti Magazzino", "Anagrafica Clienti", "Anagrafica Fornitori"})
            TestCompany::clearTable(QString::fromUtf8(t));
        sistema::ImpostaApertura([this](const QUrl &u) {
            aperti << u.toLocalFile();
            return true;
        });
    }
    ~AziendaVendite() override
    {
        forms::AnnullaQuandoModale();
        for (forms::Form *f : forms::Forms())
            f->Unload();
        QApplication::processEvents();
        sistema::ImpostaApertura({});
        FunzioniComuni::Contesto().DecimaliImporti = decimali_;
    }

    static void aggiungi(const QString &tabella, const QVector<QPair<QString, vb::Variant>> &campi)
    {
        TestCompany::addRow(tabella, campi);
    }
    // A file's bytes, or "<missing>".
    static QByteArray contenuto(const QString &percorso)
    {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    TestCompany company;
    dao::Database db;
    forms::ScriptedPrompter prompter;
    QStringList aperti;            // the files opened with the desktop's program

private:
    int decimali_ = 0;
};

// Types into a field as the user does: everything selected, then the keys.
inline void digita(QWidget *w, const QString &text)
{
    w->setFocus();
    if (auto *le = qobject_cast<QLineEdit *>(w)) {
        le->selectAll();
        if (text.isEmpty())
            QTest::keyClick(w, Qt::Key_Delete);
    }
    QTest::keyClicks(w, text);
}

inline void clicca(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }

// A window shown modally made the active one, so that the focus moves in it
// as the user moves it.
inline void attiva(QWidget *finestra)
{
    finestra->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(finestra));
}

// Opens the modal window of a menu item of the main window: `azione` drives
// it inside its modal loop, made active, then it is closed. False when the
// window was not shown.
template <class F>
bool apriModale(frmKestro &principale, const QString &voce, const QString &finestra, const std::function<void(F *)> &azione)
{
    bool aperta = false;
    forms::QuandoModale(finestra, [&aperta, &azione](forms::Form *f) {
        aperta = true;
        attiva(f);
        azione(static_cast<F *>(f));
        if (f->isLoaded())
            f->Unload();
    });
    principale.Voce(voce)->trigger();
    forms::AnnullaQuandoModale();
    return aperta;
}
