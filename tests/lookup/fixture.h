#pragma once
// What the lookup server's tests share: the application, a copy of the
// demonstration company's database held open as the program holds it, the
// server created through the server layer, scripted message boxes, and the
// list window read and answered as a user would.
#include "RigheLookup.h"
#include "common/clsRicerca.h"
#include "com.h"
#include "dao.h"
#include "forms.h"
#include "prompter.h"
#include "support/Application.h"
#include "support/TempDir.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace vb {
// How a value reads in a failed expectation.
inline void PrintTo(const Variant &v, std::ostream *os)
{
    *os << (v.isEmpty() ? std::string("Empty") : v.isNull() ? std::string("Null") : '"' + v.toString().toStdString() + '"');
}
} // namespace vb

// What the list window showed.
struct Lista {
    bool mostrata = false;
    QString titolo;
    QString sql;                 // the SQL tab
    QStringList intestazioni;
    QVector<QStringList> righe;  // every row, read to the end
    bool filtra = false;         // the filter button is visible
    int larghezza = 0;
    QPoint posizione;

    QStringList colonna(int c) const
    {
        QStringList r;
        for (const QStringList &riga : righe)
            r << riga.value(c);
        return r;
    }
};

// Makes the window the active one, as it is for the user in front of it:
// focus moves within it from then on.
inline void attiva(QWidget *w)
{
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
}

inline QTableView *griglia(QWidget *f) { return f->findChild<QTableView *>(QStringLiteral("vsGriglia")); }

inline Lista leggiLista(QWidget *f)
{
    Lista l;
    l.mostrata = true;
    l.titolo = f->windowTitle();
    l.sql = f->findChild<QPlainTextEdit *>(QStringLiteral("txtSQL"))->toPlainText();
    l.filtra = f->findChild<QPushButton *>(QStringLiteral("cmdFiltra"))->isVisible();
    l.larghezza = f->width();
    l.posizione = f->pos();
    QAbstractItemModel *m = griglia(f)->model();
    for (int c = 0; c < m->columnCount(); ++c)
        l.intestazioni << m->headerData(c, Qt::Horizontal).toString();
    while (m->canFetchMore({}))
        m->fetchMore({});
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList riga;
        for (int c = 0; c < m->columnCount(); ++c)
            riga << m->index(r, c).data().toString();
        l.righe << riga;
    }
    return l;
}

// Makes a row current with a click, as the user does.
inline void clicRiga(QWidget *f, int riga)
{
    QTableView *g = griglia(f);
    const QModelIndex i = g->model()->index(riga, 0);
    g->scrollTo(i);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
}

// A click on a column's heading, which leaves no data row current.
inline void clicIntestazione(QWidget *f, int colonna)
{
    QHeaderView *h = griglia(f)->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(colonna) + 4, h->height() / 2));
}

inline void premi(QWidget *w, Qt::Key k) { QTest::keyClick(w, k); }

// Chooses the row whose first column reads `chiave` and confirms with Enter.
inline std::function<void(QWidget *)> scegli(const QString &chiave)
{
    return [chiave](QWidget *f) {
        QAbstractItemModel *m = griglia(f)->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == chiave) {
                clicRiga(f, r);
                break;
            }
        premi(griglia(f), Qt::Key_Return);
    };
}
inline void clicca(QWidget *f, const char *pulsante)
{
    QTest::mouseClick(f->findChild<QPushButton *>(QLatin1String(pulsante)), Qt::LeftButton);
}

// Types into a field as the user does: in, everything selected, the keys.
inline void digita(QLineEdit *w, const QString &text)
{
    w->setFocus();
    w->selectAll();
    if (text.isEmpty())
        QTest::keyClick(w, Qt::Key_Delete);
    else
        QTest::keyClicks(w, text);
}

class LookupTest : public testing::Test {
protected:
    LookupTest()
    {
        assicuraApplicazione();
        com::ImpostaCartellaServer(QStringLiteral(KN_BUILT_PROGRAM_DIR));
        file = dir.file(QStringLiteral("DIMARCHI.MDB"));
        QFile::copy(QStringLiteral(KN_BUILT_PROGRAM_DIR "/DIMARCHI.MDB"), file);
        QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        db = dao::DBEngine::OpenDatabase(file);
    }
    ~LookupTest() override
    {
        forms::AnnullaQuandoModale();
        for (forms::Form *f : forms::Forms())
            f->Unload();
        QApplication::processEvents();
        db.Close();
        com::ImpostaCartellaServer({});
    }

    clsRicerca &server()
    {
        if (!server_)
            server_ = com::CreateObject<clsRicerca>(QStringLiteral("F4Kestro"), QStringLiteral("clsRicerca"));
        return *server_;
    }

    // The next list window is read into `lista` and then handed to `azione`
    // (Escape when none is given).
    void allaLista(std::function<void(QWidget *)> azione = {})
    {
        forms::QuandoModale(QStringLiteral("frmLookup"), [this, azione](forms::Form *f) {
            attiva(f);
            lista = leggiLista(f);
            if (azione)
                azione(f);
            else
                premi(griglia(f), Qt::Key_Escape);
        });
    }

    // A window of this name, when it shows, is handed to `azione`.
    static void alDialogo(const QString &nome, std::function<void(forms::Form *)> azione)
    {
        forms::QuandoModale(nome, [azione](forms::Form *f) {
            attiva(f);
            azione(f);
        });
    }

    void svuota(const QString &tabella) { db.Execute(QStringLiteral("DELETE FROM [") + tabella + QLatin1Char(']')); }

    TempDir dir;
    QString file;
    dao::Database db;
    forms::ScriptedPrompter prompter;
    Lista lista;

private:
    std::unique_ptr<clsRicerca> server_;
};
