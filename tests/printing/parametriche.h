#pragma once
// What the tests of the user-defined layouts share: the demonstration company
// in a temporary program folder (with the prototype beside it), the scripted
// message boxes, the recording printer, and records of layouts written as
// the designer writes them.
#include "aiuti.h"
#include "clsTiplex.h"
#include "forms.h"
#include "frmStampeParametriche.h"
#include "modStampeParametriche.h"
#include "support/Company.h"
#include "support/PagineRegistrate.h"
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

class AmbienteParametriche : public ::testing::Test {
protected:
    void SetUp() override
    {
        company.layProgramFolder();
        company.openDemo();
        precedente_ = printer::setPrintService(&stampante);
    }
    void TearDown() override
    {
        forms::AnnullaQuandoModale();
        for (forms::Form *f : forms::Forms())
            f->Unload();
        QApplication::processEvents();
        designer.reset();
        printer::setPrintService(precedente_);
    }

    // The designer, loaded and shown as the menu opens it.
    frmStampeParametriche *apriDesigner()
    {
        designer = std::make_unique<frmStampeParametriche>();
        designer->Load();
        designer->show();
        return designer.get();
    }
    // Runs `azione` in the modal window `F` the next time it opens; a window
    // the action leaves open is cancelled.
    template <class F>
    static void quandoAperta(const QString &nome, std::function<void(F *)> azione)
    {
        forms::QuandoModale(nome, [azione](forms::Form *w) {
            auto *finestra = static_cast<F *>(w);
            azione(finestra);
            if (finestra->isVisible())
                QTest::mouseClick(finestra->cmdAnnulla, Qt::LeftButton);
        });
    }

    dao::Database &db() { return FunzioniComuni::Contesto().DbAzienda; }
    QString cartella(const QString &nome) const { return company.dir.file(nome); }

    // A layout's record; the geometry of a new layout in the geometry window.
    static void nuovaStampa(const QString &nome, int tipo = 0, double origineX = 3, double origineY = 0, int righe = 43,
                            double inizio = 80, double incremento = 3, double altezza = 29.7, double larghezza = 21)
    {
        TestCompany::addRow(modStampeParametriche::TabellaElenco(),
                            {{"NomeStampa", nome}, {"AltezzaPagina", altezza}, {"LarghezzaPagina", larghezza},
                             {"OrigineX", origineX}, {"OrigineY", origineY}, {"RigheCorpo", righe},
                             {"InizioCorpo", inizio}, {"IncrementoCorpo", incremento}, {"TipoStampa", tipo}});
    }
    // A placed variable; fields not given stay Null. Returns its counter.
    static long nuovoCampo(const QString &stampa, const QString &variabile, double x, double y,
                           const QVector<QPair<QString, dao::Variant>> &altri = {})
    {
        QVector<QPair<QString, dao::Variant>> campi = {{"NomeStampa", stampa}, {"NomeCampo", variabile}, {"x", x}, {"Y", y}};
        campi += altri;
        TestCompany::addRow(modStampeParametriche::TabellaCampi(), campi);
        return ultimoContatore(modStampeParametriche::TabellaCampi());
    }
    static long nuovoElemento(const QString &stampa, const QString &tipo, double x1, double y1, double x2, double y2,
                              const QVector<QPair<QString, dao::Variant>> &altri = {})
    {
        QVector<QPair<QString, dao::Variant>> campi = {{"NomeStampa", stampa}, {"TipoOggetto", tipo}, {"X1", x1},
                                                       {"Y1", y1}, {"X2", x2}, {"Y2", y2}};
        campi += altri;
        TestCompany::addRow(modStampeParametriche::TabellaGrafica(), campi);
        return ultimoContatore(modStampeParametriche::TabellaGrafica());
    }
    static long ultimoContatore(const QString &tabella)
    {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            QStringLiteral("SELECT Max([Contatore]) AS M FROM [") + tabella + QLatin1Char(']'), dao::dbOpenSnapshot);
        const long n = long(rs(QStringLiteral("M")).Value().toLongLong());
        rs.Close();
        return n;
    }
    // The number of records of a table, or of one layout's.
    long conta(const QString &tabella, const QString &stampa = {})
    {
        const QString sql = QStringLiteral("SELECT Count(*) AS N FROM [") + tabella + QLatin1Char(']')
                            + (stampa.isNull() ? QString() : QStringLiteral(" WHERE [NomeStampa] = ?"));
        dao::Recordset rs = db().OpenRecordset(sql, dao::dbOpenSnapshot, 0,
                                               stampa.isNull() ? QVector<vb::Variant>{} : QVector<vb::Variant>{stampa});
        const long n = long(rs(QStringLiteral("N")).Value().toLongLong());
        rs.Close();
        return n;
    }
    // Empties the layout tables, as in a company that never had layouts.
    static void svuotaStampe()
    {
        for (const QString &t : {modStampeParametriche::TabellaElenco(), modStampeParametriche::TabellaCampi(),
                                 modStampeParametriche::TabellaGrafica()})
            TestCompany::clearTable(t);
    }

    TestCompany company;
    forms::ScriptedPrompter messaggi;
    StampanteFinta stampante;
    std::unique_ptr<frmStampeParametriche> designer;

private:
    printer::PrintService *precedente_ = nullptr;
};

// A click as the user makes it; on a check box, on its box.
inline void clicca(QWidget *w)
{
    if (qobject_cast<QCheckBox *>(w))
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
    else
        QTest::mouseClick(w, Qt::LeftButton);
}

// The texts of a recorded page, in drawing order.
inline QStringList testiPagina(const printer::Document &doc, int pagina = 0)
{
    QStringList t;
    for (const printer::TextItem *i : doc.pages.at(size_t(pagina)).texts())
        t << i->text;
    return t;
}
