#include "Effetto.h"
#include "FunzioniComuniServizi.h"
#include "ModFormattazioneCampi.h"
#include "Testi.h"
#include "dao.h"
#include "modRete.h"

namespace Scadenze {

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Scadenza;
using vb::Currency;

std::optional<ControlloFallito> VerificaEffetto(const CampiEffetto &c)
{
    auto fallito = [](const char *controllo, const char *messaggio) {
        return std::optional(ControlloFallito{QString::fromLatin1(controllo), QString::fromUtf8(messaggio)});
    };
    if (c.codiceCliente.trimmed().isEmpty())
        return fallito("txtCodiceCliente", Testi::kObbligatorioCliFor);
    if (c.ragioneSociale.trimmed().isEmpty())
        return fallito("txtRagioneSociale", Testi::kObbligatorioRagioneSociale);
    if (c.numeroDocumento.trimmed().isEmpty())
        return fallito("txtNumeroDocumento", Testi::kObbligatorioNumeroDocumentoPunto);
    if (!c.dataDocumento)
        return fallito("txtDataDocumento", Testi::kObbligatorioDataDocumentoPunto);
    if (c.importoDocumento.trimmed().isEmpty())
        return fallito("txtImportoDocumento", Testi::kObbligatorioImportoDocumentoPunto);
    if (!c.dataScadenza)
        return fallito("txtDataScadenza", Testi::kObbligatorioDataScadenza);
    if (c.importoScadenza.trimmed().isEmpty())
        return fallito("txtImportoScadenza", Testi::kObbligatorioImportoScadenza);
    const Currency dovuto(ModFormattazioneCampi::ConvertiNumero(c.importoScadenza));
    const Currency pagato(ModFormattazioneCampi::ConvertiNumero(c.importoPagato));
    if ((dovuto < Currency() && dovuto > pagato) || (dovuto >= Currency() && dovuto < pagato))
        return fallito("txtImportoPagato", Testi::kPagatoSuperiore);
    if (Scadenza::EffettoBancario(c.tipoEffetto) && pagato != Currency() && pagato != dovuto)
        return fallito("txtImportoPagato", Testi::kPagamentiBancari);
    return std::nullopt;
}

EsitoSalvataggio SalvaEffetto(Scadenza &scadenza, std::optional<long> numeroCaricato)
{
    EsitoSalvataggio esito;
    Scadenza riga = scadenza;
    modRete::InUnaTransazione([&](dao::Database &db) {
        dao::Recordset rs = db.OpenRecordset(u"Scadenziario"_s, dao::dbOpenTable);
        rs.Index(u"PrimaryKey"_s);
        if (numeroCaricato)
            rs.Seek(u"="_s, {vb::Variant(*numeroCaricato)});
        // "Progressivo Distinta" is the presentation list's, never the
        // editor's: a row changed keeps what is stored, a new one (a copy of
        // another, a bill re-issued for an unpaid one) has none.
        if (numeroCaricato && !rs.NoMatch()) {
            esito.precedente = FunzioniComuni::LeggiScadenza(rs);
            riga.NumeroProgressivo = *numeroCaricato;
            riga.ProgressivoDistinta = esito.precedente->ProgressivoDistinta;
            rs.Edit();
        } else {
            riga.NumeroProgressivo = FunzioniComuni::NuovoProgressivoScadenza();
            riga.ProgressivoDistinta.reset();
            rs.AddNew();
        }
        FunzioniComuni::ScriviScadenza(rs, riga);
        rs.Update();
        rs.Close();
        if (!riga.Distinta)
            esito.effettiEliminati = FunzioniComuni::CancellaEffettiDaEmettere(riga.NumeroProgressivo);
    });
    modRete::RilasciaBlocchiDB();
    scadenza = riga;
    return esito;
}

} // namespace Scadenze
