#pragma once
// What the tests of the maturity windows share: the demonstration company
// (with its maturities) opened as the active one, amounts with two decimals
// and rates with seven, a main window whose status bar the tests read, the
// lookup server answering from a queue, scripted message boxes, and an
// opener that records what the maturity editor tells it.
#include "BoxNumerico.h"
#include "Contesto.h"
#include "FunzioniComuniScadenze.h"
#include "Maturities.h"
#include "PadreEffetto.h"
#include "Shell.h"
#include "forms.h"
#include "prompter.h"
#include "support/Application.h"
#include "support/Company.h"
#include "support/RicercaFinta.h"
#include "render.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

inline std::ostream &operator<<(std::ostream &os, const QString &s) { return os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '[' << l.join(QStringLiteral("|")).toStdString() << ']'; }

// The main window as the windows see it: its status bar's first panel.
class PrincipaleScadenze : public QMainWindow, public forms::FinestraPrincipale {
public:
    PrincipaleScadenze()
    {
        setObjectName(QStringLiteral("frmKestro"));
        area = new QMdiArea(this);
        setCentralWidget(area);
        resize(1000, 750);
        forms::ImpostaFinestraPrincipale(this);
    }
    ~PrincipaleScadenze() override { forms::ImpostaFinestraPrincipale(nullptr); }
    QMdiArea *AreaFigli() override { return area; }
    QString Caption() const override { return QStringLiteral("[kestro nova]"); }
    void ScriviPannello(int n, const QString &testo) override
    {
        if (n == 1)
            stato = testo;
    }
    void ScriviProgrammaAttivo(const QString &) override {}
    void GestisciScoll() override {}

    QMdiArea *area;
    QString stato;
};

// A window that opened the maturity editor: what it was told, in order.
class ApertoreProva : public FunzioniComuni::PadreEffetto {
public:
    void InserisciRigo(const FunzioniComuni::Scadenza &r) override
    {
        chiamate << QStringLiteral("InserisciRigo %1 %2").arg(r.NumeroProgressivo).arg(r.ImportoScadenza.toPlainString());
    }
    void AggiornaTotali(const QString &segno, const FunzioniComuni::Scadenza &r) override
    {
        chiamate << QStringLiteral("AggiornaTotali %1 %2 %3")
                        .arg(segno)
                        .arg(r.NumeroProgressivo)
                        .arg(r.ImportoScadenza.toPlainString());
    }
    QStringList chiamate;
};

// Another station holding the company database for writing while it lives:
// every write of this station fails after a short wait.
class AltraStazioneScrive {
public:
    AltraStazioneScrive()
        : altra_(dao::DBEngine::Workspaces(1)),
          db_(altra_.OpenDatabase(FunzioniComuni::Contesto().FileArchivioAzienda)),
          attesa_(dao::DBEngine::lockWait())
    {
        dao::DBEngine::setLockWait(100);
        altra_.BeginTrans();
        db_.Execute(QStringLiteral("UPDATE [Importi Fissi] SET [Importo 1] = 1"));
    }
    ~AltraStazioneScrive()
    {
        altra_.Rollback();
        db_.Close();
        dao::DBEngine::setLockWait(attesa_);
    }

private:
    dao::Workspace altra_;
    dao::Database db_;
    int attesa_;
};

// The application object, there before any widget of the fixture.
struct ConApplicazione {
    ConApplicazione() { assicuraApplicazione(); }
};

class AziendaScadenze : public testing::Test, private ConApplicazione {
protected:
    AziendaScadenze()
    {
        shell::Inizializza();
        maturities::Inizializza();
        db = company.openDemo();
        auto &c = FunzioniComuni::Contesto();
        c.DecimaliImporti = 2;
        c.DecimaliCambi = 7;
        ricerca = &InstallaRicercaFinta();
        principale.show();
    }
    ~AziendaScadenze() override
    {
        forms::AnnullaQuandoModale();
        for (forms::Form *f : forms::Forms())
            f->Unload();
        QApplication::processEvents();
        ModFormattazioneCampi::ServerRicerca.reset();
    }

    static void aggiungi(const QString &tabella, const QVector<QPair<QString, vb::Variant>> &campi)
    {
        TestCompany::addRow(tabella, campi);
    }
    static std::optional<FunzioniComuni::Scadenza> scadenza(long numero) { return FunzioniComuni::CercaScadenza(numero); }
    long righe(const QString &tabella)
    {
        return long(db.OpenRecordset(QStringLiteral("SELECT Count(*) AS N FROM [") + tabella + QStringLiteral("]"))
                        .Fields(QStringLiteral("N"))
                        .Value()
                        .toLongLong());
    }
    // The name of the control that has the focus.
    static QString fuoco()
    {
        QWidget *w = QApplication::focusWidget();
        if (w && qobject_cast<BoxNumerico *>(w->parentWidget()))
            w = w->parentWidget();
        while (w && w->objectName().isEmpty())
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    }

    TestCompany company;
    dao::Database db;
    forms::ScriptedPrompter prompter;
    PrincipaleScadenze principale;
    RicercaFinta *ricerca = nullptr;
};

// Types into a field as the user does: the focus, everything selected, the keys.
inline void digita(QWidget *w, const QString &testo)
{
    w->setFocus();
    QApplication::processEvents();
    if (auto *le = qobject_cast<QLineEdit *>(w)) {
        le->selectAll();
        if (testo.isEmpty())
            QTest::keyClick(w, Qt::Key_Delete);
    } else if (auto *b = qobject_cast<BoxNumerico *>(w)) {
        b->txtValuta()->selectAll();
        if (testo.isEmpty())
            QTest::keyClick(b->txtValuta(), Qt::Key_Delete);
        QTest::keyClicks(b->txtValuta(), testo);
        return;
    }
    QTest::keyClicks(w, testo);
}

// Leaves the field with Tab, as the user does.
inline void esci(QWidget *w)
{
    QWidget *f = QApplication::focusWidget() ? QApplication::focusWidget() : w;
    QTest::keyClick(f, Qt::Key_Tab);
    QApplication::processEvents();
}

inline void clicca(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
}

// The message box shown `n`-th (from 0): text, icon and title.
inline testing::AssertionResult Messaggio(const forms::ScriptedPrompter &p, int n, const QString &testo, int stile,
                                          const QString &titolo)
{
    if (n >= p.shown.size())
        return testing::AssertionFailure() << "only " << p.shown.size() << " message boxes shown: "
                                           << p.prompts().join(QStringLiteral(" | ")).toStdString();
    const auto &m = p.shown[n];
    if (m.prompt != testo || m.style != stile || m.title != titolo)
        return testing::AssertionFailure() << "shown \"" << m.prompt.toStdString() << "\" (" << m.style << ") titled \""
                                           << m.title.toStdString() << "\"";
    return testing::AssertionSuccess();
}

// With KN_PNG_DIR set, the pages of a recorded print drawn there as pictures
// (`nome`-1.png, ...) to look at.
inline void disegnaPagine(const printer::Document &d, const QString &nome)
{
    const QString cartella = qEnvironmentVariable("KN_PNG_DIR");
    if (cartella.isEmpty())
        return;
    for (int i = 0; i < d.pageCount(); ++i)
        printer::savePagePng(d, i, cartella + QLatin1Char('/') + nome + QLatin1Char('-') + QString::number(i + 1) + QStringLiteral(".png"));
}
