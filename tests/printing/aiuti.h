#pragma once
// What the print tests share: a temporary program folder, the scripted
// message boxes, a printer that records what it receives, and a script of
// the modal windows a test expects, with what the user does in each.
#include "Contesto.h"
#include "printservice.h"
#include "prompter.h"
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include "support/Testo.h"
#include <ostream>

// A printer that keeps every document it is given.
class StampanteFinta : public printer::PrintService {
public:
    struct Stampa {
        printer::Document documento;
        int prima, ultima;
        bool finestra;
    };
    std::vector<Stampa> stampe;
    int impostazioniStampante = 0, impostazioniPagina = 0;
    Result esito = Result::Printed;
    printer::PageSettings carta;               // what a set-up dialog "chooses"

    QString printerName() override { return QStringLiteral("Laser ufficio"); }
    QString printerPort() override { return QStringLiteral("ipp://server/laser"); }
    bool printerSetup(QWidget *, printer::PageSettings &s) override { ++impostazioniStampante; s = carta; return true; }
    bool pageSetup(QWidget *, printer::PageSettings &s) override { ++impostazioniPagina; s = carta; return true; }
    Result print(const printer::Document &doc, int first, int last, bool dialog, QWidget *) override
    {
        stampe.push_back({doc, first, last, dialog});
        return esito;
    }
};

// A printer that writes a PDF file, not named yet; the file of each print
// kept beside it.
class StampanteSuFile : public StampanteFinta {
public:
    QString file;
    QStringList fileStampati;
    QString printerName() override { return QStringLiteral("Print to File (PDF)"); }
    QString printerPort() override { return file; }
    bool printsToFile() override { return true; }
    void setOutputFile(const QString &percorso) override { file = percorso; }
    Result print(const printer::Document &doc, int first, int last, bool dialog, QWidget *w) override
    {
        fileStampati << file;
        return StampanteFinta::print(doc, first, last, dialog, w);
    }
};

// The modal windows a test expects, in order, and the user's action in each:
// every window that is shown takes the next step. A window shown with no
// step left is closed and the test fails.
class Copione : public QObject {
public:
    using Azione = std::function<void(QWidget *)>;
    Copione() { qApp->installEventFilter(this); }
    ~Copione() override
    {
        qApp->removeEventFilter(this);
        EXPECT_TRUE(passi_.empty()) << passi_.size() << " finestre attese non sono comparse";
    }
    Copione &poi(Azione a)
    {
        passi_.push_back(std::move(a));
        return *this;
    }
    int mostrate = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType() && qobject_cast<QDialog *>(o)) {
            QPointer<QWidget> w = static_cast<QWidget *>(o);
            ++mostrate;
            if (passi_.empty()) {
                ADD_FAILURE() << "finestra inattesa: " << o->objectName().toStdString() << " "
                              << o->metaObject()->className();
                QTimer::singleShot(0, w, [w] { if (w) static_cast<QDialog *>(w.data())->reject(); });
            } else {
                Azione a = std::move(passi_.front());
                passi_.pop_front();
                // After the window's own show handling, from the event loop it runs.
                QTimer::singleShot(0, w, [w, a] {
                    if (w)
                        a(w);
                    // A step that stopped on a failed assertion closes its window: the test must not hang.
                    if (w && w->isVisible() && ::testing::Test::HasFatalFailure())
                        static_cast<QDialog *>(w.data())->reject();
                });
            }
        }
        return false;
    }

private:
    std::deque<Azione> passi_;
};

// The answer to a file dialog: `file` chosen.
inline Copione::Azione scegliFile(const QString &file)
{
    return [file](QWidget *w) {
        auto *dlg = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(dlg, nullptr);
        dlg->selectFile(file);
        static_cast<QDialog *>(dlg)->accept();
    };
}

// A temporary program folder, the scripted prompter and the recording
// printer for one test.
class AmbienteStampa : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cartella.isValid());
        FunzioniComuni::ImpostaCartellaProgramma(cartella.path());
        precedente_ = printer::setPrintService(&stampante);
    }
    void TearDown() override
    {
        printer::setPrintService(precedente_);
        FunzioniComuni::ImpostaCartellaProgramma(QString());
    }
    QString percorso(const QString &nome) const { return cartella.path() + QLatin1Char('/') + nome; }

    QTemporaryDir cartella;
    forms::ScriptedPrompter messaggi;
    StampanteFinta stampante;

private:
    printer::PrintService *precedente_ = nullptr;
};

template <typename T>
T *figlio(QWidget *w, const QString &nome)
{
    T *c = w->findChild<T *>(nome);
    EXPECT_NE(c, nullptr) << "manca " << nome.toStdString();
    return c;
}
