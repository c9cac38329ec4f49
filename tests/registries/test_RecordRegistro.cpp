// The record service without a window: keys of one to three parts (a blank
// part is the same key as an empty one), the load that stamps, the steps
// from where the last seek left the cursor, the save in one transaction
// with what the caller writes beside it, the delete; and the table of codes
// other archives name.
#include "Riferimenti.h"
#include "fixture.h"
#include "modRete.h"
#include "support/PrompterConAzione.h"
#include <memory>
#include <utility>

using namespace registries;

namespace {

class Servizio : public RegistriTest {};

QString testo(const std::optional<Chiave> &k)
{
    if (!k)
        return QStringLiteral("<nessuno>");
    QStringList parti;
    for (const vb::Variant &v : *k)
        parti << v.toString();
    return parti.join(QLatin1Char('|'));
}

} // namespace

TEST_F(Servizio, SeeksKeysOfOneToThreePartsAndStepsFromThem)
{
    RecordRegistro destinazioni(QStringLiteral("Destinazioni"));
    EXPECT_EQ(destinazioni.CampiChiave(),
              (QStringList{QStringLiteral("Tipo clifor"), QStringLiteral("Codice anagrafico"), QStringLiteral("Codice destinazione")}));
    EXPECT_TRUE(destinazioni.Cerca({QStringLiteral("C"), QStringLiteral("000001"), QStringLiteral("02")}));
    EXPECT_EQ(destinazioni.Recordset()(QStringLiteral("Località")).Value().toString(), QStringLiteral("Milano"));
    EXPECT_EQ(testo(destinazioni.Passa(RecordRegistro::Passo::Successivo)), QStringLiteral("C|000001|03"));
    EXPECT_EQ(testo(destinazioni.Passa(RecordRegistro::Passo::Successivo)), QStringLiteral("C|000006|01"));
    EXPECT_FALSE(destinazioni.Cerca({QStringLiteral("C"), QStringLiteral("000002"), QStringLiteral("01")}));
    EXPECT_EQ(testo(destinazioni.Passa(RecordRegistro::Passo::Precedente)), QStringLiteral("C|000001|03"));
    EXPECT_EQ(testo(destinazioni.Passa(RecordRegistro::Passo::Ultimo)), QStringLiteral("F|000004|01"));
    EXPECT_EQ(testo(destinazioni.Passa(RecordRegistro::Passo::Successivo)), QStringLiteral("<nessuno>"));
    EXPECT_EQ(testo(destinazioni.Passa(RecordRegistro::Passo::Precedente)), QStringLiteral("C|000016|01"));

    // The zone row's sub-zone is empty: sought as empty or as one blank alike.
    RecordRegistro zone(QStringLiteral("Zone Sottozone"));
    for (const QString &vuoto : {QString(), QStringLiteral(" ")}) {
        ASSERT_TRUE(zone.Cerca({QStringLiteral("02"), vuoto}));
        EXPECT_EQ(zone.Recordset()(QStringLiteral("Descrizione")).Value().toString(), QStringLiteral("Nord-Est"));
    }
    EXPECT_EQ(testo(zone.Passa(RecordRegistro::Passo::Successivo)), QStringLiteral("02|001"));
    EXPECT_EQ(testo(zone.Passa(RecordRegistro::Passo::Primo)), QStringLiteral("01|"));
}

TEST_F(Servizio, ALoadStampsTheRecordAndASaveIsOneTransaction)
{
    RecordRegistro nazioni(QStringLiteral("Nazioni"));
    QString letto;
    EXPECT_TRUE(nazioni.Carica({QStringLiteral("CH")}, 4711,
                               [&letto](dao::Recordset &rs) { letto = rs(QStringLiteral("Descrizione Nazione")).Value().toString(); }));
    EXPECT_EQ(letto, QStringLiteral("Svizzera"));
    EXPECT_EQ(nazione(QStringLiteral("CH"), QStringLiteral("hwnd")), QStringLiteral("4711"));
    EXPECT_EQ(nazione(QStringLiteral("CH"), QStringLiteral("ClientName")), QStringLiteral("STAZIONE1"));
    EXPECT_FALSE(nazioni.Carica({QStringLiteral("XX")}, 4711, [](dao::Recordset &) { ADD_FAILURE(); }));

    // A failure after the caller's own writes undoes them all.
    const auto scrivi = [](const QString &descrizione, bool fallisce) {
        return [descrizione, fallisce](dao::Recordset &rs) {
            rs(QStringLiteral("Codice Nazione")) = QStringLiteral("CH");
            rs(QStringLiteral("Descrizione Nazione")) = descrizione;
            FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral("UPDATE [Nazioni] SET [Codice ISO] = 'XX' WHERE [Codice Nazione] = 'AT'"));
            if (fallisce)
                throw dao::DaoError(3022, QStringLiteral("duplicato"));
        };
    };
    EXPECT_THROW(nazioni.Salva({QStringLiteral("CH")}, 4711, scrivi(QStringLiteral("Elvezia"), true)), dao::DaoError);
    EXPECT_EQ(nazione(QStringLiteral("CH"), QStringLiteral("Descrizione Nazione")), QStringLiteral("Svizzera"));
    EXPECT_EQ(nazione(QStringLiteral("AT"), QStringLiteral("Codice ISO")), QStringLiteral("AT"));
    EXPECT_EQ(FunzioniComuni::Contesto().WsAzienda.transactionLevel(), 0);
    EXPECT_TRUE(nazioni.Salva({QStringLiteral("CH")}, 4711, scrivi(QStringLiteral("Elvezia"), false)));
    EXPECT_EQ(nazione(QStringLiteral("CH"), QStringLiteral("Descrizione Nazione")), QStringLiteral("Elvezia"));
    EXPECT_EQ(nazione(QStringLiteral("AT"), QStringLiteral("Codice ISO")), QStringLiteral("XX"));
    EXPECT_TRUE(prompter.shown.isEmpty());

    // Another window's stamp asks; No writes nothing.
    prompter.answer(forms::vbNo);
    EXPECT_FALSE(nazioni.Salva({QStringLiteral("CH")}, 815, scrivi(QStringLiteral("Svizzera"), false)));
    EXPECT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(nazione(QStringLiteral("CH"), QStringLiteral("Descrizione Nazione")), QStringLiteral("Elvezia"));

    // A new key is appended; the steps go on from it.
    EXPECT_TRUE(nazioni.Salva({QStringLiteral("CI")}, 815, [](dao::Recordset &rs) {
        rs(QStringLiteral("Codice Nazione")) = QStringLiteral("CI");
        rs(QStringLiteral("Descrizione Nazione")) = QStringLiteral("Costa d'Avorio");
    }));
    EXPECT_EQ(testo(nazioni.Passa(RecordRegistro::Passo::Successivo)), QStringLiteral("CN"));
    EXPECT_EQ(nazioni.Cancella({QStringLiteral("CI")}), 1);
    EXPECT_EQ(testo(nazioni.Passa(RecordRegistro::Passo::Precedente)), QStringLiteral("CH"));
    EXPECT_EQ(nazioni.Cancella({QStringLiteral("CI")}), 0);
}

// What a save writes beside the record (an article's prices, a bank's
// stamp stock) is compared again on the run after "Sì" even while the
// record's own stamp is still another window's: changed during the question,
// it is asked about anew and "No" leaves that change whole.
TEST_F(Servizio, WhatGoesWithTheRecordIsComparedAgainAfterYes)
{
    PrompterConAzione risposte;
    RecordRegistro nazioni(QStringLiteral("Nazioni"));
    ASSERT_TRUE(nazioni.Carica({QStringLiteral("CH")}, 815, [](dao::Recordset &) {}));   // another window shows it
    const auto iso = [] { return nazione(QStringLiteral("AT"), QStringLiteral("Codice ISO")); };
    const QString caricato = iso();
    // As the windows do: `variati` reads what goes with the record, `contenuto` gives what it read.
    auto ora = std::make_shared<QString>();
    const RecordRegistro::Insieme insieme{[ora, iso, caricato] {
                                              *ora = iso();
                                              return *ora != caricato;
                                          },
                                          [ora] { return QVector<vb::Variant>{vb::Variant(*ora)}; }};
    risposte.allaProssimaDomanda = [] {
        FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral("UPDATE [Nazioni] SET [Codice ISO] = 'A2' WHERE [Codice Nazione] = 'AT'"));
    };
    risposte.answer(forms::vbYes);
    risposte.answer(forms::vbNo);
    EXPECT_FALSE(nazioni.Salva(
        {QStringLiteral("CH")}, 4711,
        [caricato](dao::Recordset &rs) {
            rs(QStringLiteral("Descrizione Nazione")) = QStringLiteral("Elvezia");
            FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral("UPDATE [Nazioni] SET [Codice ISO] = ? WHERE [Codice Nazione] = 'AT'"),
                                                         dao::dbFailOnError, {caricato});
        },
        insieme));
    EXPECT_EQ(risposte.shown.size(), 2);
    EXPECT_EQ(iso(), QStringLiteral("A2"));
    EXPECT_EQ(nazione(QStringLiteral("CH"), QStringLiteral("Descrizione Nazione")), QStringLiteral("Svizzera"));
}

TEST_F(Servizio, ACodeIsInUseWhileAnArchiveNamesIt)
{
    TestCompany::addRow(QStringLiteral("Movimenti Magazzino"),
                        {{QStringLiteral("Numero"), 90}, {QStringLiteral("Numero Riga"), 1}, {QStringLiteral("Tipo documento"), QStringLiteral("F")},
                         {QStringLiteral("Codice Iva"), QStringLiteral("805")}});
    TestCompany::addRow(QStringLiteral("Impegni da Clienti"), {{QStringLiteral("Numero"), 3}, {QStringLiteral("Codice Pagamento"), QStringLiteral("017")}});
    const struct {
        const char *tabella, *codice, *archivio;
    } casi[] = {
        {"Codici Iva", "022", "Movimenti Magazzino"},   // rows of the demonstration
        {"Codici Iva", "005", "Movimenti Magazzino"},   // a gift row "805"
        {"Codici Iva", "099", ""},
        {"Codici Iva", "' OR ''='", ""},                // a code is a value, never part of the statement
        {"Pagamenti", "017", "Impegni da Clienti"},
        {"Pagamenti", "018", ""},
        {"Nazioni", "IT", ""},                          // nations delete whatever names them
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.codice);
        EXPECT_EQ(ArchivioCheUsa(QLatin1String(c.tabella), {QString::fromUtf8(c.codice)}), QLatin1String(c.archivio));
    }
    const Impedimento uso = ImpedimentoUso(QStringLiteral("Pagamenti"), {QStringLiteral("017")});
    EXPECT_EQ(uso.testo, QStringLiteral("Non e' possibile cancellare il codice: e' utilizzato nell'archivio Impegni da Clienti!"));
    EXPECT_EQ(uso.stile, forms::vbExclamation);
    EXPECT_FALSE(ImpedimentoUso(QStringLiteral("Pagamenti"), {QStringLiteral("018")}));
}

// Each reference alone stops the delete of what it names, with its archive
// named: a row written with only that field, under codes nothing else names.
TEST_F(Servizio, EachReferenceAloneNamesItsArchive)
{
    const struct {
        const char *tabella;
        QStringList chiave;
        const char *archivio, *riga;   // the archive's row that names the code; the archive expected ("" none)
        const char *atteso;
    } casi[] = {
        // A seat named only by a maturity's "Recapito", by the maturity's kind of counterparty.
        {"Destinazioni", {"C", "000001", "77"}, "Scadenziario",
         "([Numero progressivo], Tipo, [Codice Cliente], [Codice recap], [Tipo di Effetto], [Importo Scadenza]) "
         "VALUES (977, 'CL', '000001', '77', 'RB', 700)",
         "Scadenziario"},
        {"Destinazioni", {"F", "000001", "77"}, "", "", ""},
        {"Destinazioni", {"F", "000005", "78"}, "Scadenziario",
         "([Numero progressivo], Tipo, [Codice Cliente], [Codice recap]) VALUES (978, 'FO', '000005', '78')", "Scadenziario"},
        {"Destinazioni", {"C", "000005", "78"}, "", "", ""},
        // A supplier named only as the carrier of a transport document or an invoice.
        {"Anagrafica Fornitori", {"000902"}, "Documenti di trasporto",
         "(Numero, Serie, [Tipo cli/for], [Codice Cliente], [Cod Vettore]) VALUES (902, '', 'C', '000001', '000902')",
         "Documenti di trasporto"},
        {"Anagrafica Clienti", {"000902"}, "", "", ""},
        {"Anagrafica Fornitori", {"000903"}, "Fatture", "(Numero, Serie, [Cod Vettore]) VALUES (903, '', '000903')", "Fatture"},
        // The customer's bank and agency of a header; its bank row by any of its agencies.
        {"Banche clienti", {"99990", "00011"}, "Fatture",
         "(Numero, Serie, [Codice Banca], [Codice Agenzia]) VALUES (904, '', '99990', '00011')", "Fatture"},
        {"Banche clienti", {"99990", " "}, "", "", "Fatture"},
        {"Banche clienti", {"99990", "00012"}, "", "", ""},
        // The header's VAT code of the counterparty, its warehouse causal.
        {"Codici Iva", {"E15"}, "Impegni da Clienti", "(Numero, Serie, [Codice Iva Cliente]) VALUES (905, '', 'E15')",
         "Impegni da Clienti"},
        {"Causali di Magazzino", {"099"}, "Ordini a Fornitori", "(Numero, Serie, [Causale Magazzino]) VALUES (906, '', '099')",
         "Ordini a Fornitori"},
        // A sub-zone, and its zone by it.
        {"Zone Sottozone", {"Z9", "003"}, "Documenti di trasporto",
         "(Numero, Serie, [Codice Zona], [Codice SottoZona]) VALUES (907, '', 'Z9', '003')", "Documenti di trasporto"},
        {"Zone Sottozone", {"Z9", ""}, "", "", "Documenti di trasporto"},
        {"Zone Sottozone", {"Z9", "004"}, "", "", ""},
        // The salesperson, the price list, the transport data by their kind.
        {"Anagrafiche Comuni", {"000950"}, "Movimenti Magazzino",
         "([Numero Movimento], [Numero Riga], [Tipo documento], [Commesso]) VALUES (990001, 0, 'M', '000950')",
         "Movimenti Magazzino"},
        {"Anagrafica Listini", {"09"}, "Fatture", "(Numero, Serie, [Numero Listino]) VALUES (908, '', '09')", "Fatture"},
        {"Spedizioni", {"A", "09"}, "Fatture", "(Numero, Serie, [Cod Aspetto Beni]) VALUES (909, '', '09')", "Fatture"},
        {"Spedizioni", {"C", "09"}, "Fatture", "(Numero, Serie, [Cod Causale Trasporto]) VALUES (910, '', '09')", "Fatture"},
        {"Spedizioni", {"P", "09"}, "Documenti di trasporto", "(Numero, Serie, [Cod Porto]) VALUES (911, '', '09')",
         "Documenti di trasporto"},
        {"Spedizioni", {"M", "08"}, "Fatture", "(Numero, Serie, [Cod Mezzo]) VALUES (912, '', '08')", "Fatture"},
        {"Spedizioni", {"A", "08"}, "", "", ""},
        // An article and a counter-account of a movement's row.
        {"Anagrafica Articoli", {"NUOVO-ART"}, "Movimenti Magazzino",
         "([Numero Movimento], [Numero Riga], [Tipo documento], [Codice Articolo]) VALUES (990002, 0, 'M', 'NUOVO-ART')",
         "Movimenti Magazzino"},
        {"Contropartite", {"9999999"}, "Movimenti Magazzino",
         "([Numero Movimento], [Numero Riga], [Tipo documento], [Contropartita]) VALUES (990003, 0, 'M', '9999999')",
         "Movimenti Magazzino"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE((QLatin1String(c.tabella) + QLatin1Char(' ') + c.chiave.join(QLatin1Char('|'))).toStdString());
        Chiave chiave;
        for (const QString &parte : c.chiave)
            chiave << parte;
        if (*c.archivio)
            FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral("INSERT INTO [%1] %2").arg(QLatin1String(c.archivio), QLatin1String(c.riga)),
                                                         dao::dbFailOnError);
        EXPECT_EQ(ArchivioCheUsa(QLatin1String(c.tabella), chiave), QLatin1String(c.atteso));
    }
}
