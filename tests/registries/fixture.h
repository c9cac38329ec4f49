#pragma once
// What the registry tests share: the demonstration company open as the
// active one, the main window with its menu, the registry windows
// registered, scripted message boxes, a lookup server answering from a
// queue, a printer that records what it is given, and helpers that type,
// leave fields and read rows back.
#include "Registri.h"
#include "common/frmProvaCampi.h"
#include "dao.h"
#include "frmKestro.h"
#include "printing/aiuti.h"
#include "shell/fixture.h"
#include <QPointer>
#include <QRadioButton>

class RegistriTest : public ShellTest {
protected:
    RegistriTest()
    {
        registries::Inizializza();
        apriDemo();
        FunzioniComuni::Contesto().DecimaliImporti = 2;   // a company that keeps euros
        // The owner named on the listings' pages.
        FunzioniComuni::Contesto().NomeInstallazione = QStringLiteral("ROSSI FORNITURE SRL");
        FunzioniComuni::Contesto().PartitaIvaInstallazione = QStringLiteral("01234567890");
        auto finto = std::make_unique<RicercaFinta>();
        ricerca = finto.get();
        ModFormattazioneCampi::ServerRicerca = std::move(finto);
        precedente_ = printer::setPrintService(&stampante);
        principale = new frmKestro;
        principale->show();
    }
    ~RegistriTest() override
    {
        // Windows still open close without saving.
        for (int i = 0; i < 8; ++i)
            prompter.answer(forms::vbNo);
        for (forms::Form *f : forms::Forms())
            f->Unload();
        QApplication::processEvents();
        delete principale;
        ModFormattazioneCampi::ServerRicerca.reset();
        printer::setPrintService(precedente_);
    }

    // A registry window opened as the menu opens it, shown, with the focus where it starts.
    template <class F> F *apri(const QString &nome)
    {
        auto *f = dynamic_cast<F *>(forms::CreaFinestra(nome));
        f->Show();
        QApplication::processEvents();
        return f;
    }

    // The destination dialog of a print answered with the printer.
    static Copione::Azione allaStampante()
    {
        return [](QWidget *w) {
            w->findChild<QRadioButton *>(QStringLiteral("optTipoStampa(0)"))->click();
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
        };
    }

    // Leaves the field with Tab, as the user does.
    static void esci(QWidget *w)
    {
        QTest::keyClick(w, Qt::Key_Tab);
        QApplication::processEvents();
    }
    static void premi(QWidget *w, Qt::Key k)
    {
        QTest::keyClick(w, k);
        QApplication::processEvents();
    }

    // One field of a record, as text ("<nessuno>" when the record is missing, "<Null>").
    static QString campo(const QString &tabella, const QString &chiave, const QString &nome, const QString &campoChiave)
    {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            QStringLiteral("SELECT * FROM [%1] WHERE [%2] = ?").arg(tabella, campoChiave), dao::dbOpenSnapshot, 0, {chiave});
        const QString v = rs.Eof()                        ? QStringLiteral("<nessuno>")
                          : rs(nome).Value().isNull() ? QStringLiteral("<Null>")
                                                        : rs(nome).Value().toString();
        rs.Close();
        return v;
    }
    static QString nazione(const QString &codice, const QString &nome)
    {
        return campo(QStringLiteral("Nazioni"), codice, nome, QStringLiteral("Codice Nazione"));
    }

    frmKestro *principale = nullptr;
    RicercaFinta *ricerca = nullptr;
    StampanteFinta stampante;

private:
    printer::PrintService *precedente_ = nullptr;
};
