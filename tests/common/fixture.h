#pragma once
// What the tests of the common library share: an application object for the
// widgets, the company decimals set for one test and put back after it, and
// the demonstration company as the active one.
#include "Contesto.h"
#include "prompter.h"
#include "support/Application.h"
#include "support/Company.h"
#include "support/Messaggi.h"
#include <QApplication>
#include <gtest/gtest.h>

// Decimals of a company that keeps euros: amounts 2, prices 3, quantities 3,
// exchange rates 7; each test may change them.
class DecimaliAzienda : public testing::Test {
protected:
    void SetUp() override
    {
        auto &c = FunzioniComuni::Contesto();
        salvati_ = {c.DecimaliImporti, c.DecimaliPrezzi, c.DecimaliQuantita, c.DecimaliCambi};
        c.DecimaliImporti = 2;
        c.DecimaliPrezzi = 3;
        c.DecimaliQuantita = 3;
        c.DecimaliCambi = 7;
    }
    void TearDown() override
    {
        auto &c = FunzioniComuni::Contesto();
        c.DecimaliImporti = salvati_[0];
        c.DecimaliPrezzi = salvati_[1];
        c.DecimaliQuantita = salvati_[2];
        c.DecimaliCambi = salvati_[3];
    }
private:
    std::array<int, 4> salvati_{};
};

// The demonstration company opened as the active one, with the decimals
// above; message boxes answered by script and recorded, none expected unless
// a test says so.
class AziendaDemo : public DecimaliAzienda {
protected:
    void SetUp() override
    {
        assicuraApplicazione();
        DecimaliAzienda::SetUp();
        db = company.openDemo();
    }
    // Adds a record to a table of the company: see TestCompany::addRow.
    static void aggiungi(const QString &tabella, const QVector<QPair<QString, vb::Variant>> &campi)
    {
        TestCompany::addRow(tabella, campi);
    }

    TestCompany company;
    dao::Database db;
    forms::ScriptedPrompter prompter;
};
