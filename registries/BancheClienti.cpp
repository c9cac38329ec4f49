/*
 * Keeps the rows of the customers' banks table, keyed by bank and agency, and opens the search
 * list over them. Loading, saving and deleting build their key through `ChiaveRiga`, so a blank
 * agency leads to the same row, the bank's own, in all three. Saving fills in missing ABI and CAB
 * numbers from the key and spreads the ABI over the bank's rows. Deleting goes through a check
 * that protects a bank which still has agencies.
 */
#include "BancheClienti.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "TestiBanche.h"
#include "clsRicerca.h"
#include "modRete.h"
#include "vb.h"

namespace registries {

namespace {

const QString kTabella = QStringLiteral("Banche clienti");

} // namespace

// Pads the number to five digits, so "5034" becomes "05034"; blank input stays empty instead of
// turning into "00000".
QString CodiceBanca(const QString &codice)
{
    return codice.trimmed().isEmpty() ? QString() : vb::Format(qint64(ModFormattazioneCampi::ConvertiNumero(codice)), QStringLiteral("00000"));
}

std::optional<QString> ListaBanche(const QString &inizio, const QString &tipo)
{
    // The destructor lowers the flag on every way out, an exception included. It sets false rather
    // than the earlier value, so a nested call would clear the flag for the outer one.
    struct InCorso {
        InCorso() { ModFormattazioneCampi::RicercaInCorso = true; }
        ~InCorso() { ModFormattazioneCampi::RicercaInCorso = false; }
    } inCorso;
    clsRicerca &server = ModFormattazioneCampi::ServerRicercaPronto();
    server.setPasswordDB(FunzioniComuni::Contesto().PasswordDatabase);
    return ModFormattazioneCampi::Scelta(server.F4Banche(inizio, FunzioniComuni::Contesto().FileArchivioAzienda, tipo));
}

BancheClienti::BancheClienti() : record_(kTabella) {}

Chiave BancheClienti::ChiaveRiga(const QString &banca, const QString &agenzia)
{
    // The bank's own row has a single blank as agency in its key; `HaAgenzie` relies on this when
    // it looks for codes above " ".
    const QString a = agenzia.trimmed();
    return {banca.trimmed(), a.isEmpty() ? QStringLiteral(" ") : a};
}

std::optional<RigaBanca> BancheClienti::Carica(const QString &banca, const QString &agenzia, long hwnd)
{
    RigaBanca r;
    const bool trovato = record_.Carica(ChiaveRiga(banca, agenzia), hwnd, [&r](dao::Recordset &rs) {
        using FunzioniComuni::FormattaCampo;
        // The values are given by position, so their order must match the fields of `RigaBanca`.
        r = {FormattaCampo(rs(QStringLiteral("Descrizione"))).toString(), FormattaCampo(rs(QStringLiteral("Codice ABI"))).toString(),
             FormattaCampo(rs(QStringLiteral("Codice CAB"))).toString(), FormattaCampo(rs(QStringLiteral("Codice BIC"))).toString()};
    });
    modRete::RilasciaBlocchiDB();
    return trovato ? std::optional<RigaBanca>(r) : std::nullopt;
}

bool BancheClienti::Salva(const QString &banca, const QString &agenzia, RigaBanca riga, long hwnd)
{
    // `riga` is a copy, so these defaults don't reach the caller. With agency "123" and no CAB,
    // "00123" is stored; with both blank the CAB stays empty.
    if (riga.cab.trimmed().isEmpty())
        riga.cab = agenzia;
    riga.cab = CodiceBanca(riga.cab);
    // The ABI settled here also goes to the bank's other rows below, so changing it on one agency
    // changes it for all.
    if (riga.abi.trimmed().isEmpty())
        riga.abi = banca;
    riga.abi = CodiceBanca(riga.abi);
    const bool scritto = record_.Salva(ChiaveRiga(banca, agenzia), hwnd, [&](dao::Recordset &rs) {
        rs(QStringLiteral("Codice Banca")) = banca;
        rs(QStringLiteral("Codice Agenzia")) = agenzia.trimmed();
        rs(QStringLiteral("Descrizione")) = riga.descrizione;
        rs(QStringLiteral("Codice ABI")) = riga.abi;
        rs(QStringLiteral("Codice CAB")) = riga.cab;
        rs(QStringLiteral("Codice BIC")) = riga.bic;
        // The other rows of the bank take its ABI number, in the same transaction.
        FunzioniComuni::Contesto().DbAzienda.Execute(
            QStringLiteral("UPDATE [Banche clienti] SET [Codice ABI] = ? WHERE [Codice Banca] = ?"), 0, {riga.abi, banca.trimmed()});
    });
    modRete::RilasciaBlocchiDB();
    return scritto;
}

bool BancheClienti::HaAgenzie(const QString &banca)
{
    // One row is enough to answer, hence TOP 1.
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
        QStringLiteral("SELECT TOP 1 [Codice Agenzia] FROM [Banche clienti] WHERE [Codice Banca] = ? AND [Codice Agenzia] > ?"),
        dao::dbOpenSnapshot, 0, {banca.trimmed(), QStringLiteral(" ")});
    const bool si = !rs.Eof();
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return si;
}

Impedimento BancheClienti::ImpedimentoCancellazione(const QString &banca, const QString &agenzia)
{
    // Only the bank's own row is held back by its agencies; an agency's row goes straight to the
    // usage check.
    if (agenzia.trimmed().isEmpty() && HaAgenzie(banca))
        return {.testo = QString(Testi::kBancaConAgenzie), .stile = forms::vbCritical, .titolo = QString(Testi::kTitoloCancellazioneBanche)};
    return ImpedimentoUso(kTabella, ChiaveRiga(banca, agenzia));
}

bool BancheClienti::Cancella(const QString &banca, const QString &agenzia, const QString &titolo)
{
    return CancellaSeLibero([&] { return ImpedimentoCancellazione(banca, agenzia); },
                            [&] {
                                record_.Cancella(ChiaveRiga(banca, agenzia));
                                return Impedimento{};
                            },
                            titolo);
}

} // namespace registries
