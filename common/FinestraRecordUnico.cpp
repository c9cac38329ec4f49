/*
 * Loads and saves the single record of a table, with the database work in two static helpers that
 * take the field access as a callback. Localizza_Record goes through LeggiRecord, which stamps the
 * record and lets the field table read it. Save goes through salva and scrivi to ScriviRecord,
 * which checks that stamp before writing, so the load must come first and use the same window
 * handle. Both helpers release the database locks on success and on failure.
 */
#include "FinestraRecordUnico.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Testi.h"
#include "modRete.h"
#include "prompter.h"
#include <QPushButton>

using namespace FunzioniComuni;

FinestraRecordUnico::FinestraRecordUnico(const QString &nome, const QString &caption, const QString &programma,
                                         const QString &pronto, const QString &tabella)
    : FinestraRecord(nome, caption, programma, pronto, true), tabella_(tabella)
{
    cmdSalva = pulsante("cmdSalva", QStringLiteral("&Salva"), {}, [this] { cmdSalva_Click(); });
    cmdEsci = pulsante("cmdEsci", QStringLiteral("&Esci"), {}, [this] { cmdEsci_Click(); });
    ImpostaPulsanteDefault(cmdSalva);   // Enter saves
}

void FinestraRecordUnico::cmdSalva_Click()
{
    // After a failed load the button is disabled, and the test also stops a direct call to this
    // handler from saving.
    if (cmdSalva->isEnabled() && Verifica_campi_obbligatori())
        salva();
}

void FinestraRecordUnico::cmdEsci_Click() { Unload(); }

void FinestraRecordUnico::LeggiRecord(const QString &tabella, long hwnd, const std::function<void(dao::Recordset &)> &leggi)
{
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(tabella, dao::dbOpenTable);
    try {
        // On an empty table `leggi` is not called and nothing is stamped; this is no error.
        if (!rs.Eof()) {
            rs.MoveFirst();
            // Stamped before it is read: what the window shows is never older than its stamp.
            modRete::MarcaRecord(rs, hwnd);
            leggi(rs);
        }
    } catch (...) {
        rs.Close();
        modRete::RilasciaBlocchiDB();
        throw;
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
}

bool FinestraRecordUnico::ScriviRecord(const QString &tabella, long hwnd, const std::function<void(dao::Recordset &)> &scrivi)
{
    bool scritto = false;
    try {
        // The record as it stands once the write has the file.
        modRete::ScritturaMarcata marca(hwnd);
        scritto = marca.Esegui([&] {
            dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(tabella, dao::dbOpenTable);
            const bool nuovo = rs.Eof();
            if (!nuovo) {
                rs.MoveFirst();
                // This leaves only the lambda, before anything is written; the locks are still
                // released below.
                if (!marca.Libera(rs))
                    return;
            }
            modRete::ScriviMarcato(rs, nuovo, hwnd, scrivi);
            rs.Close();
        });
    } catch (...) {
        modRete::RilasciaBlocchiDB();
        throw;
    }
    modRete::RilasciaBlocchiDB();
    return scritto;
}

bool FinestraRecordUnico::scrivi(const std::function<void(dao::Recordset &)> &campi, const QString &errore, int icona)
{
    try {
        // A refused overwrite returns before the flag is cleared, so the window still counts as
        // modified and closing it asks again.
        if (!ScriviRecord(tabella_, hWnd(), campi))
            return false;
        modificato_ = false;
        return true;
    } catch (const dao::DaoError &e) {
        ErroreNonGestito(errore, e, icona, Caption());
        modRete::RilasciaBlocchiDB();
        return false;
    }
}

bool FinestraRecordUnico::salva()
{
    return scrivi([this](dao::Recordset &rs) { campi_.Scrivi(rs); }, QString(Testi::kErroreNonGestitoCodice),
                  forms::vbExclamation);
}

void FinestraRecordUnico::Localizza_Record()
{
    ModFormattazioneCampi::CaricamentoInCorso = true;
    // Stays true for an empty table too, so Save is enabled there and the first save appends the
    // record.
    bool letto = true;
    try {
        LeggiRecord(tabella_, hWnd(), [this](dao::Recordset &rs) { campi_.Leggi(rs, true); });
    } catch (const dao::DaoError &e) {
        letto = false;
        // Lowered before the error is shown, so the loading state does not last while the user
        // reads the message.
        ModFormattazioneCampi::CaricamentoInCorso = false;
        ErroreNonGestito(QString(Testi::kErroreNonGestitoCodice), e, forms::vbExclamation, Caption());
    }
    ModFormattazioneCampi::CaricamentoInCorso = false;
    cmdSalva->setEnabled(letto);
    // Comes after the fields are filled, so a change mark left by the loading itself does not
    // count as the user's.
    modificato_ = false;
    CursoreNormale();
}

void FinestraRecordUnico::Form_KeyDown(int &, int)
{
    if (vsSfondo)
        ModFormattazioneCampi::GestisciScollForm(*this);
}
