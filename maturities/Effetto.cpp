/*
 * Checks the typed fields of one maturity and stores it as a row of "Scadenziario".
 * VerificaEffetto works on the texts alone, and SalvaEffetto does not call it, so the checks have
 * to be run before the save. The save finds or adds the row, fills it, has its codes verified and
 * tidies the queue of bills to emit, all in one transaction. The table kControlliCodici serves
 * both ends of that check: it names the fields to verify, and it turns the exception for a missing
 * code into the control, message and title shown.
 */
#include "Effetto.h"
#include "FunzioniComuniServizi.h"
#include "ModFormattazioneCampi.h"
#include "RiferimentiCodici.h"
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
    // Converted only here, once the amount due is known not to be blank.
    const Currency dovuto(ModFormattazioneCampi::ConvertiNumero(c.importoScadenza));
    const Currency pagato(ModFormattazioneCampi::ConvertiNumero(c.importoPagato));
    // The comparison turns round with the sign of the amount due: due 100 with 120 paid is
    // refused, and so is due -100 with -120 paid. A due amount of zero goes with the positive
    // ones.
    if ((dovuto < Currency() && dovuto > pagato) || (dovuto >= Currency() && dovuto < pagato))
        return fallito("txtImportoPagato", Testi::kPagatoSuperiore);
    // For a bank bill of 100 only 0 or 100 passes here; 50 is refused.
    if (Scadenza::EffettoBancario(c.tipoEffetto) && pagato != Currency() && pagato != dovuto)
        return fallito("txtImportoPagato", Testi::kPagamentiBancari);
    return std::nullopt;
}

namespace {

// The editor's leave checks of the codes a maturity names: the field, the
// control, the message and the title (the editor's caption when none).
struct ControlloCodice {
    const char *campo;
    const char *controllo;
    const char *messaggio;
    // When null, codiceRifiutato builds the title from Testi::kEffetto followed by `suffisso`.
    const char *titolo = nullptr;
    const char *suffisso = "";
};
// `campo` must be the name the record and CodiceNonInArchivio use for the field: it is the key of
// the search in codiceRifiutato.
constexpr ControlloCodice kControlliCodici[] = {
    {"Codice Cliente", "txtCodiceCliente", Testi::kCliForNonInArchivio, Testi::kTitoloCliFor},
    {"Codice recap", "txtCodRec", Testi::kCodiceNonInArchivio},
    {"Codice Banca", "txtCodiceBanca", Testi::kBancaNonInArchivio, Testi::kTitoloBanca},
    {"Codice Agenzia", "txtCodiceAgenzia", Testi::kAgenziaNonInArchivio, Testi::kTitoloAgenzia},
    {"Codice valuta", "txtCodValuta", Testi::kValutaNonInArchivio, nullptr, Testi::kSuffissoValuta},
};

const QStringList &campiCodici()
{
    // Built once, at the first call, from the same table that gives the messages, so a row added
    // there is both verified and explained.
    static const QStringList campi = [] {
        QStringList c;
        for (const ControlloCodice &k : kControlliCodici)
            c << QString::fromUtf8(k.campo);
        return c;
    }();
    return campi;
}

CodiceRifiutato codiceRifiutato(const FunzioniComuni::CodiceNonInArchivio &c)
{
    for (const ControlloCodice &k : kControlliCodici)
        if (c.campo.compare(QString::fromUtf8(k.campo), Qt::CaseInsensitive) == 0)
            return {QString::fromUtf8(k.controllo), QString::fromUtf8(k.messaggio),
                    k.titolo ? QString::fromUtf8(k.titolo) : QString::fromUtf8(Testi::kEffetto) + QString::fromUtf8(k.suffisso)};
    // A field outside the table still gives a message, with an empty control name: there is no
    // control to return the focus to.
    return {{}, QString::fromUtf8(Testi::kCodiceNonInArchivio), QString::fromUtf8(Testi::kEffetto)};
}

// One save, in one transaction; a code not on file raises CodiceNonInArchivio.
EsitoSalvataggio salva(Scadenza &scadenza, std::optional<long> numeroCaricato)
{
    EsitoSalvataggio esito;
    // The work is done on a copy: `scadenza` takes the new number only after the transaction has
    // ended well, and an exception leaves it as the caller passed it.
    Scadenza riga = scadenza;
    modRete::InUnaTransazione([&](dao::Database &db) {
        FunzioniComuni::CodiciNominati codici(u"Scadenziario"_s, campiCodici());
        dao::Recordset rs = db.OpenRecordset(u"Scadenziario"_s, dao::dbOpenTable);
        rs.Index(u"PrimaryKey"_s);
        // Without a number there is no Seek, and the test below looks at NoMatch only after one. A
        // number whose row is gone falls to the branch that adds a row under a new number.
        if (numeroCaricato)
            rs.Seek(u"="_s, {vb::Variant(*numeroCaricato)});
        // "Progressivo Distinta" is the presentation list's, never the
        // editor's: a row changed keeps what is stored, a new one (a copy of
        // another, a bill re-issued for an unpaid one) has none.
        if (numeroCaricato && !rs.NoMatch()) {
            // Read before Edit and ScriviScadenza, while the record still holds the old values;
            // Memorizzato likewise needs the codes as stored, to tell later which ones are new.
            esito.precedente = FunzioniComuni::LeggiScadenza(rs);
            codici.Memorizzato(rs);
            riga.NumeroProgressivo = *numeroCaricato;
            riga.ProgressivoDistinta = esito.precedente->ProgressivoDistinta;
            rs.Edit();
        } else {
            riga.NumeroProgressivo = FunzioniComuni::NuovoProgressivoScadenza();
            riga.ProgressivoDistinta.reset();
            rs.AddNew();
        }
        FunzioniComuni::ScriviScadenza(rs, riga);
        // Stands between the writing of the fields and Update: it looks at the codes now in the
        // record, and its exception leaves before the row is stored.
        codici.Verifica(rs);
        rs.Update();
        rs.Close();
        // Uses the number settled above, and runs inside the transaction so that the row and the
        // queue change together or not at all.
        if (!riga.Distinta)
            esito.effettiEliminati = FunzioniComuni::CancellaEffettiDaEmettere(riga.NumeroProgressivo);
    });
    modRete::RilasciaBlocchiDB();
    scadenza = riga;
    return esito;
}

} // namespace

// Only a code not on file becomes a result with `rifiuto`; any other exception passes through to
// the caller.
EsitoSalvataggio SalvaEffetto(Scadenza &scadenza, std::optional<long> numeroCaricato)
{
    try {
        return salva(scadenza, numeroCaricato);
    } catch (const FunzioniComuni::CodiceNonInArchivio &c) {
        modRete::RilasciaBlocchiDB();
        // A fresh result, so a refusal carries neither a previous row nor a count of removed ones.
        EsitoSalvataggio rifiutato;
        rifiutato.rifiuto = codiceRifiutato(c);
        return rifiutato;
    }
}

} // namespace Scadenze
