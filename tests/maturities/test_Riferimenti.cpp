// A counterparty, bank or currency a maturity names cannot be deleted from
// its registry; the kind of counterparty tells customers from suppliers.
#include "Riferimenti.h"
#include "fixture.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using RiferimentiScadenze = AziendaScadenze;

TEST_F(RiferimentiScadenze, WhatAMaturityNamesCannotBeDeleted)
{
    aggiungi(u"Scadenziario"_s, {{u"Numero progressivo"_s, 900}, {u"Tipo"_s, u"FO"_s}, {u"Codice Cliente"_s, u"900001"_s},
                                 {u"Codice Banca"_s, u"99999"_s}, {u"Codice Agenzia"_s, u"99998"_s},
                                 {u"Codice Banca presentazione"_s, u"88888"_s},
                                 {u"Codice Agenzia presentazione"_s, u"88887"_s}, {u"Codice valuta"_s, u"99"_s}});
    const struct {
        const char *tabella;
        QStringList chiave;
        const char *archivio;
    } casi[] = {
        {"Anagrafica Fornitori", {u"900001"_s}, "Scadenziario"},
        {"Anagrafica Clienti", {u"900001"_s}, ""},   // the same code, a supplier's maturity
        {"Banche clienti", {u"99999"_s, u"99998"_s}, "Scadenziario"},
        {"Banche clienti", {u"99999"_s, u"99997"_s}, ""},
        {"Banche Azienda", {u"88888"_s, u"88887"_s}, "Scadenziario"},
        {"Valute", {u"99"_s}, "Scadenziario"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.tabella);
        registries::Chiave chiave;
        for (const QString &parte : c.chiave)
            chiave << parte;
        EXPECT_EQ(registries::ArchivioCheUsa(QLatin1String(c.tabella), chiave), QLatin1String(c.archivio));
    }
}

} // namespace
