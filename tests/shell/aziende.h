#pragma once
// Companies laid in a temporary program folder for the company-management
// tests: the demonstration company started as start-up opens it, other
// companies made from the prototype, and the login answered on its own.
#include "Contesto.h"
#include "FunzioniComuniAzienda.h"
#include "GestioneAziende.h"
#include "dao.h"
#include "fixture.h"
#include "frmAccesso.h"
#include "frmPasswordDB.h"
#include "modConversioneArchivi.h"
#include <QDir>
#include <QFile>

class AziendeTest : public ShellTest {
protected:
    AziendeTest()
    {
        // The demonstration company, active and open, as start-up leaves it.
        auto &c = FunzioniComuni::Contesto();
        c.WsAzienda = dao::DBEngine::Workspaces(0);
        EXPECT_EQ(FunzioniComuni::LeggiAziendaAttiva(), -1);
        c.DbAzienda = c.WsAzienda.OpenDatabase(c.FileArchivioAzienda);
        c.Utente = QStringLiteral("Supervisore");
        modConversioneArchivi::RegistraVersioneArchivi(GestioneAziende::Prototipo(), c.FileArchivioAzienda);
    }
    ~AziendeTest() override
    {
        try {
            FunzioniComuni::Contesto().DbAzienda.Close();
        } catch (...) {
        }
    }

    QString archivi(const QString &nome = {}) const { return company.dir.file(QStringLiteral("ARCHIVI")) + (nome.isEmpty() ? QString() : QLatin1Char('/') + nome); }

    // A company made from the prototype, with the company name given (none:
    // an empty parameters table) and its database password.
    void creaAzienda(const QString &codice, const QString &ragioneSociale, const QString &password = {}, const QString &cartella = {})
    {
        const QString dove = cartella.isEmpty() ? archivi() : cartella;
        QDir().mkpath(dove);
        const QString file = GestioneAziende::FileArchivio(dove, codice);
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(GestioneAziende::Prototipo(), file));
        QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        if (!ragioneSociale.isEmpty()) {
            dao::Database db = dao::DBEngine::OpenDatabase(file);
            db.Execute(QStringLiteral("INSERT INTO [Tabella Azienda] ([Ragione Sociale]) VALUES (?)"), 0, {ragioneSociale});
            db.Close();
        }
        if (!password.isEmpty()) {
            ASSERT_TRUE(FunzioniComuni::ImpostaPasswordDB(file, QString(), password));
        }
        ASSERT_TRUE(FunzioniComuni::ScriviParametriAzienda(codice, QString(), dove, QStringLiteral("STAZIONE1"), QStringLiteral("0"),
                                                           QStringLiteral("admin"), password));
        modConversioneArchivi::RegistraVersioneArchivi(GestioneAziende::Prototipo(), file);
    }

    // The next login answers with this user and password (the first login into
    // a company without users chooses the supervisor's password).
    static void accedi(const QString &utente = QStringLiteral("Supervisore"), const QString &password = QStringLiteral("supervisore"))
    {
        forms::QuandoModale(QStringLiteral("frmAccesso"), [=](forms::Form *f) {
            auto *a = static_cast<frmAccesso *>(f);
            digita(a->cmbUtente, utente);
            digita(a->txtPwd, password);
            clicca(a->cmdOk);
        });
    }
    static void annullaAccesso()
    {
        forms::QuandoModale(QStringLiteral("frmAccesso"), [](forms::Form *f) { clicca(static_cast<frmAccesso *>(f)->cmdAnnulla); });
    }

    static QString ragioneSociale(dao::Database db)
    {
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("Tabella Azienda"), dao::dbOpenTable);
        const QString r = rs.Eof() ? QString() : rs(QStringLiteral("Ragione Sociale")).Value().toString();
        rs.Close();
        return r;
    }
    QString aziendaAttivaNelFile() const
    {
        QFile f(company.dir.file(QStringLiteral("AZIATTI.INI")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n")).value(1) : QString();
    }
};
