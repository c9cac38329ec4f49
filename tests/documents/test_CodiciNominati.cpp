// What a delete removed is never named again by a save that read the code
// before: the writers of documents, movements, maturities and commissions
// seek, inside their own transaction, every code new to the record they
// write, and refuse one another station deleted as the window refuses an
// unknown code when its field is left; a code the record already named (an
// older file's) is not sought again.
#include "ArchivioDocumenti.h"
#include "Effetto.h"
#include "FunzioniComuniProvvigioni.h"
#include "FunzioniComuniScadenze.h"
#include "Movimenti.h"
#include "RiferimentiCodici.h"
#include "RigaDocumento.h"
#include "Riferimenti.h"
#include "fixture.h"
#include "support/Messaggi.h"
#include "support/PrompterConAzione.h"
#include "support/SalvataggioAltrove.h"

using documents::Colonna;
using documents::RigaDocumento;
using namespace Qt::Literals::StringLiterals;

namespace {

QString rigaArticolo(const QString &codice, const QString &iva = u"022"_s, const QString &contropartita = {})
{
    RigaDocumento r;
    r[Colonna::Codice] = codice;
    r[Colonna::Descrizione] = u"Articolo "_s + codice;
    r[Colonna::UnitaMisura] = u"NR"_s;
    r[Colonna::Quantita] = u"1,000"_s;
    r[Colonna::Prezzo] = u"2,000"_s;
    r[Colonna::CodiceIva] = iva;
    r[Colonna::Importo] = u"2,00"_s;
    r[Colonna::Moltiplicatore] = u"1"_s;
    r[Colonna::DataEvasione] = u"__/__/____"_s;
    r[Colonna::Contropartita] = contropartita;
    return r.Linea();
}

double primoValore(const QString &sql)
{
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(sql);
    return rs.Eof() ? -1 : rs.Fields(0).Value().toDouble();
}

class CodiciNominati : public DocumentiTest {
protected:
    // A new invoice typed as the user types it: the customer's code left (and
    // so checked), payment 001, one row.
    frmDocumentiVendita *fattura(const QString &numero, const QString &cliente, const QString &riga)
    {
        frmDocumentiVendita *f = apri(u"FATTURA"_s);
        chiave(f, {}, numero);
        f->txtDataDoc->setText(u"31/01/2003"_s);
        f->txtCodiceCausale->setText(u"001"_s);
        f->RefreshCampiCollegatiAllaCausale();
        digita(f->txtCodiceCliente, cliente, f->txtCodicePagamento);
        f->txtCodicePagamento->setText(u"001"_s);
        f->setRigheDocumento({riga});
        f->Calcola_Tabella_Iva();
        f->Calcola_Totali_Doc();
        return f;
    }
    // A load (causal 015) of 4 VT0435TC worth 20, VAT code 022.
    static warehouse::Movimento carico()
    {
        warehouse::Movimento m;
        m.testata.causale = u"015"_s;
        m.testata.dataRegistrazione = QDate(2003, 2, 10);
        m.righe << warehouse::RigaMovimento{};
        m.righe[0].articolo = u"VT0435TC"_s;
        m.righe[0].quantita = 4;
        m.righe[0].valore = vb::Currency(20);
        m.righe[0].codiceIva = u"022"_s;
        return m;
    }
    // The message box a save showed: its text and title; empty when none.
    std::pair<QString, QString> mostrato() const
    {
        return prompter.shown.isEmpty() ? std::pair<QString, QString>() : std::pair(prompter.shown[0].prompt, prompter.shown[0].title);
    }
};

} // namespace

// Station B types an invoice for customer 000901, whose code it checked when
// the field was left; station A deletes the customer, which nothing names yet.
// B's save finds it gone inside its own transaction: refused as the
// counterparty field refuses an unknown code, nothing stored. Once an
// invoice for it is stored, A's delete is refused.
TEST_F(CodiciNominati, AnInvoiceForACustomerAnotherStationDeletedIsNotStored)
{
    db.Execute(u"INSERT INTO [Anagrafica Clienti] ([Codice Cliente], [Ragione Sociale]) VALUES ('000901', 'NOVECENTOUNO')"_s);
    LavoroAltrove stazioneA(
        [] {
            return registries::CancellaSeLibero(
                       [] { return registries::ImpedimentoUso(u"Anagrafica Clienti"_s, {u"000901"_s}); },
                       [] {
                           FunzioniComuni::Contesto().DbAzienda.Execute(
                               u"DELETE FROM [Anagrafica Clienti] WHERE [Codice Cliente] = '000901'"_s, dao::dbFailOnError);
                           return registries::Impedimento{};
                       },
                       u"Anagrafica clienti"_s)
                       ? 1
                       : 0;
        },
        5000);
    db = FunzioniComuni::Contesto().DbAzienda;
    const auto stato = [] {
        return std::tuple(primoValore(u"SELECT COUNT(*) FROM Fatture WHERE Numero = 950"_s),
                          primoValore(u"SELECT COUNT(*) FROM [Movimenti Magazzino] WHERE Numero = 950"_s),
                          primoValore(u"SELECT COUNT(*) FROM [Movimenti Magazzino]"_s),
                          primoValore(u"SELECT [Quantità Scarichi] FROM [Contabile Articoli] WHERE [Codice Articolo] = 'VT0435TC'"_s),
                          primoValore(u"SELECT [Numero Documento] FROM [Numerazione Progressiva] WHERE [Tipo di Documento] = 'FI'"_s));
    };
    const auto prima = stato();

    frmDocumentiVendita *f = fattura(u"950"_s, u"901"_s, rigaArticolo(u"VT0435TC"_s));
    ASSERT_EQ(f->txtRagioneSociale->text(), u"NOVECENTOUNO"_s) << "the code checked when the field was left";

    ASSERT_EQ(stazioneA.esegui(), 1) << "station A deletes the customer nothing names";
    prompter.clear();
    EXPECT_FALSE(f->Verifica_campi_obbligatori() && f->Salva_Record());
    EXPECT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(Messaggio(prompter, 0, u"Codice Cliente non in archivio."_s, forms::vbExclamation, f->Caption()));
    EXPECT_EQ(stato(), prima) << "no header, no row, no posting, no number taken";
    EXPECT_EQ(f->txtNumeroDoc->text(), u"950"_s);

    // The customer back on file: the invoice is stored, and then the delete
    // finds it.
    db.Execute(u"INSERT INTO [Anagrafica Clienti] ([Codice Cliente], [Ragione Sociale]) VALUES ('000901', 'NOVECENTOUNO')"_s);
    prompter.clear();
    EXPECT_TRUE(f->Verifica_campi_obbligatori() && f->Salva_Record()) << prompter.prompts().join(u'|').toStdString();
    EXPECT_EQ(primoValore(u"SELECT COUNT(*) FROM Fatture WHERE Numero = 950 AND [Codice Cliente] = '000901'"_s), 1);
    EXPECT_EQ(stazioneA.esegui(), 0) << "refused: an invoice names it";
    EXPECT_EQ(primoValore(u"SELECT COUNT(*) FROM [Anagrafica Clienti] WHERE [Codice Cliente] = '000901'"_s), 1);
    f->setModificato(false);
}

// Each writer, each code its window checks: a record saved naming the code;
// the code deleted by another station; the record saved again as it stands
// is stored (it named the code already, as an older file's record may); a
// new record naming it is refused with the window's message for an unknown
// code in that field, and nothing of it is stored.
TEST_F(CodiciNominati, EachWriterRefusesANewRecordNamingACodeDeletedMeanwhile)
{
    using Testata = QVector<std::pair<QString, vb::Variant>>;
    // A transport document of customer 000001 with payment 001, the header
    // fields and rows given.
    const auto ddt = [](int numero, const Testata &campi, const QStringList &righe) {
        documents::DocumentoDaSalvare d;
        d.docVe = u"DDT"_s;
        d.numero = numero;
        d.stato = documents::StatoArchivio::NumeroAssegnato;
        d.testata = {{u"Data"_s, QDate(2003, 1, 31)}, {u"Tipo cli/for"_s, u"C"_s}, {u"Causale Magazzino"_s, u"003"_s},
                     {u"Codice Cliente"_s, u"000001"_s}, {u"Codice Pagamento"_s, u"001"_s}};
        for (const auto &c : campi) {
            auto p = std::find_if(d.testata.begin(), d.testata.end(), [&c](const auto &t) { return t.first == c.first; });
            p != d.testata.end() ? void(p->second = c.second) : d.testata.append(c);
        }
        d.datiRighe.data = QDate(2003, 1, 31);
        d.datiRighe.causale = u"003"_s;
        d.datiRighe.tipoCliFor = u"C"_s;
        d.datiRighe.codiceCliente = u"000001"_s;
        d.righe = righe.isEmpty() ? QStringList{rigaArticolo(u"VT0435TC"_s)} : righe;
        d.codiceNumerazione = u"DT"_s;
        return d;
    };
    // Each writer: saves record `n` (again, when it saved it before) and
    // gives true when it stored it.
    struct Scrittore {
        std::function<bool(int n, bool ancora)> salva;
        const char *conta;   // counts what the writer stores
    };
    std::map<int, documents::DocumentoDaSalvare> documenti;
    std::map<int, warehouse::Movimento> movimenti;
    std::map<int, FunzioniComuni::Scadenza> scadenze;
    const auto documento = [&](const Testata &campi, const QStringList &righe = {}) {
        return Scrittore{[&, campi, righe](int n, bool ancora) {
                             if (!ancora)
                                 documenti[n] = ddt(n, campi, righe);
                             return documents::SalvaDocumento(documenti[n], 1, u"Documenti di vendita"_s) == documents::EsitoArchivio::Salvato;
                         },
                         "SELECT COUNT(*) FROM [Documenti di trasporto] WHERE Numero >= 900"};
    };
    const auto movimento = [&](std::function<void(warehouse::Movimento &)> codice) {
        return Scrittore{[&, codice](int n, bool ancora) {
                             if (!ancora) {
                                 warehouse::Movimento m = carico();
                                 codice(m);
                                 movimenti[n] = m;
                             }
                             return warehouse::SalvaMovimento(movimenti[n], 1, u"Movimenti di magazzino"_s) == warehouse::EsitoSalvataggio::Salvato;
                         },
                         "SELECT COUNT(*) FROM [Movimenti Magazzino]"};
    };
    const auto scadenza = [&](std::function<void(FunzioniComuni::Scadenza &)> codice) {
        return Scrittore{[&, codice](int n, bool ancora) {
                             if (!ancora) {
                                 FunzioniComuni::Scadenza s;
                                 s.Tipo = u"CL"_s;
                                 s.CodiceCliente = u"000001"_s;
                                 s.RagioneSociale = u"Elettroforniture Lombarde S.p.A."_s;
                                 s.NumeroDocumento = n;
                                 s.DataDocumento = QDate(2003, 1, 31);
                                 s.DataScadenza = QDate(2003, 3, 31);
                                 s.TipoEffetto = u"RB"_s;
                                 s.ImportoDocumento = s.ImportoScadenza = vb::Currency(500);
                                 codice(s);
                                 scadenze[n] = s;
                             }
                             const Scadenze::EsitoSalvataggio esito = Scadenze::SalvaEffetto(
                                 scadenze[n], ancora ? std::optional(scadenze[n].NumeroProgressivo) : std::nullopt);
                             if (esito.rifiuto)
                                 forms::MsgBox(esito.rifiuto->messaggio, forms::vbExclamation, esito.rifiuto->titolo);
                             return !esito.rifiuto;
                         },
                         "SELECT COUNT(*) FROM Scadenziario"};
    };
    const auto provvigione = [&](const QString &agente, const QString &cliente) {
        return Scrittore{[agente, cliente](int n, bool) {
                             FunzioniComuni::TestataProvvigione t;
                             t.Chiave = {agente, u"F"_s, n, {}, QDate(2003, 1, 31)};
                             t.CodiceCliente = cliente;
                             QVector<FunzioniComuni::RigaProvvigione> righe{{.DataScadenza = QDate(2003, 3, 31), .Imponibile = vb::Currency(100), .Provvigione = vb::Currency(5), .TipoPagamento = u"RB"_s, .Descrizione = {}}};
                             try {
                                 return FunzioniComuni::SalvaProvvigione(t, righe, {std::nullopt}, nullptr, 0).has_value();
                             } catch (const FunzioniComuni::CodiceNonInArchivio &c) {
                                 forms::MsgBox(c.campo, forms::vbExclamation, u"Provvigioni"_s);   // the field, told by the editor
                                 return false;
                             }
                         },
                         "SELECT COUNT(*) FROM [Provvigioni Testate]"};
    };

    const QString doc = u"Documenti di vendita"_s, mov = u"Movimenti di magazzino"_s, eff = u"Effetto/scadenza"_s;
    const struct Caso {
        const char *nome;
        Scrittore scrittore;
        const char *cancella;   // the other station's delete
        QString messaggio, titolo;
    } casi[] = {
        // The document's header.
        {"customer", documento({{u"Codice Cliente"_s, u"000002"_s}}),
         "DELETE FROM [Anagrafica Clienti] WHERE [Codice Cliente] = '000002'", u"Codice Cliente non in archivio."_s, doc},
        {"payment", documento({{u"Codice Pagamento"_s, u"003"_s}}), "DELETE FROM Pagamenti WHERE [Codice Pagamento] = '003'",
         u"Codice pagamento non in archivio."_s, doc},
        {"agent", documento({{u"Cod Agente"_s, u"000002"_s}}), "DELETE FROM [Anagrafica Agenti] WHERE [Codice Agente] = '000002'",
         u"Codice agente non in archivio!"_s, doc},
        {"sub-agent", documento({{u"Cod Agente"_s, u"000001"_s}, {u"Cod SubAgente"_s, u"000003"_s}}),
         "DELETE FROM [Anagrafica Agenti] WHERE [Codice Agente] = '000003'", u"Codice Subagente non in archivio!"_s, doc},
        {"sales clerk", documento({{u"Commesso"_s, u"000002"_s}}),
         "DELETE FROM [Anagrafiche Comuni] WHERE [Codice anagrafico] = '000002'", u"Codice non in archivio."_s, doc},
        {"destination", documento({{u"Codice dest"_s, u"02"_s}}),
         "DELETE FROM Destinazioni WHERE [Codice anagrafico] = '000001' AND [Codice destinazione] = '02'",
         u"Codice non in archivio."_s, doc + u" - Codice sede/destin."_s},
        {"seat", documento({{u"Codice recap"_s, u"03"_s}}),
         "DELETE FROM Destinazioni WHERE [Codice anagrafico] = '000001' AND [Codice destinazione] = '03'",
         u"Codice non in archivio."_s, doc + u" - Codice sede/destin."_s},
        {"bank", documento({{u"Codice Banca"_s, u"05034"_s}}),
         "DELETE FROM [Banche clienti] WHERE [Codice Banca] = '05034' AND Nz([Codice Agenzia], '') = ''",
         u"Codice non in archivio."_s, doc},
        {"agency", documento({{u"Codice Banca"_s, u"02008"_s}, {u"Codice Agenzia"_s, u"11204"_s}}),
         "DELETE FROM [Banche clienti] WHERE [Codice Banca] = '02008' AND [Codice Agenzia] = '11204'",
         u"Codice agenzia non in archivio."_s, doc},
        {"zone", documento({{u"Codice Zona"_s, u"03"_s}}),
         "DELETE FROM [Zone Sottozone] WHERE [Codice Zona] = '03' AND Nz([Codice SottoZona], '') = ''",
         u"Codice zona non in archivio."_s, doc + u" - Codice zona"_s},
        {"sub-zone", documento({{u"Codice Zona"_s, u"01"_s}, {u"Codice SottoZona"_s, u"002"_s}}),
         "DELETE FROM [Zone Sottozone] WHERE [Codice Zona] = '01' AND [Codice SottoZona] = '002'",
         u"CODICE SOTTOZONA CLIENTE non in archivio!"_s, doc + u" - Sottozona"_s},
        {"customer's VAT code", documento({{u"Codice Iva Cliente"_s, u"005"_s}}),
         "DELETE FROM [Codici Iva] WHERE [Codice Iva] = '005'", u"Codice inesistente."_s, doc + u" - Codice IVA cliente"_s},
        {"price list", documento({{u"Numero Listino"_s, u"03"_s}}), "DELETE FROM [Anagrafica Listini] WHERE [Numero Listino] = '03'",
         u"Codice listino non in archivio."_s, doc},
        {"currency", documento({{u"Codice valuta"_s, u"04"_s}}), "DELETE FROM Valute WHERE [Codice valuta] = '04'",
         u"Codice valuta non in archivio!"_s, doc + u" - Codice valuta"_s},
        {"carrier", documento({{u"Cod Vettore"_s, u"000002"_s}}),
         "DELETE FROM [Anagrafica Fornitori] WHERE [Codice Cliente] = '000002'", u"Codice non in archivio."_s, doc},
        {"appearance of goods", documento({{u"Cod Aspetto Beni"_s, u"03"_s}}),
         "DELETE FROM Spedizioni WHERE [Tipo record] = 'A' AND Codice = '03'", u"Codice non in archivio!"_s, doc},
        {"transport causal", documento({{u"Cod Causale Trasporto"_s, u"04"_s}}),
         "DELETE FROM Spedizioni WHERE [Tipo record] = 'C' AND Codice = '04'", u"Codice non in archivio!"_s, doc},
        {"port", documento({{u"Cod Porto"_s, u"02"_s}}), "DELETE FROM Spedizioni WHERE [Tipo record] = 'P' AND Codice = '02'",
         u"Codice non in archivio!"_s, doc},
        {"means of transport", documento({{u"Cod Mezzo"_s, u"03"_s}}),
         "DELETE FROM Spedizioni WHERE [Tipo record] = 'M' AND Codice = '03'", u"Codice non in archivio."_s, doc},
        // The document's rows: each refusal names the row and its code.
        {"article", documento({}, {rigaArticolo(u"VT0550TC"_s)}), "DELETE FROM [Anagrafica Articoli] WHERE [Codice Articolo] = 'VT0550TC'",
         u"Codice non in archivio.\rPremere F4 per la lista degli articoli caricati.\rRigo 1: VT0550TC"_s, doc},
        {"row's VAT code", documento({}, {rigaArticolo(u"VT0435TC"_s, u"010"_s)}), "DELETE FROM [Codici Iva] WHERE [Codice Iva] = '010'",
         u"Codice iva inesistente.\rRigo 1: 010"_s, doc + u" - Codice iva"_s},
        {"gift's VAT code", documento({}, {rigaArticolo(u"VT0435TC"_s, u"805"_s)}), "DELETE FROM [Codici Iva] WHERE [Codice Iva] = '005'",
         u"Codice iva inesistente.\rRigo 1: 805"_s, doc + u" - Codice iva"_s},
        {"counter-account", documento({}, {rigaArticolo(u"VT0435TC"_s, u"022"_s, u"0501002"_s)}),
         "DELETE FROM Contropartite WHERE [Codice sottoconto] = '0501002'", u"Codice errato o inesistente.\rRigo 1: 0501002"_s,
         doc + u" - Contropartita"_s},
        // Warehouse movements.
        {"movement's article", movimento([](warehouse::Movimento &m) { m.righe[0].articolo = u"VT0550TC"_s; }),
         "DELETE FROM [Anagrafica Articoli] WHERE [Codice Articolo] = 'VT0550TC'", u"CODICE ARTICOLO non in archivio!\rRigo 1: VT0550TC"_s,
         mov + u" - Codice articolo"_s},
        {"movement's VAT code", movimento([](warehouse::Movimento &m) { m.righe[0].codiceIva = u"010"_s; }),
         "DELETE FROM [Codici Iva] WHERE [Codice Iva] = '010'", u"Codice iva inesistente.\rRigo 1: 010"_s, mov + u" - Codice iva"_s},
        {"movement's customer",
         movimento([](warehouse::Movimento &m) {
             m.testata.tipoCliFor = u"C"_s;
             m.testata.codiceCliente = u"000002"_s;
         }),
         "DELETE FROM [Anagrafica Clienti] WHERE [Codice Cliente] = '000002'", u"Codice cliente non in archivio!"_s, mov},
        {"movement's supplier",
         movimento([](warehouse::Movimento &m) {
             m.testata.tipoCliFor = u"F"_s;
             m.testata.codiceCliente = u"000002"_s;
         }),
         "DELETE FROM [Anagrafica Fornitori] WHERE [Codice Cliente] = '000002'", u"Codice fornitore non in archivio!"_s, mov},
        {"movement's sales clerk", movimento([](warehouse::Movimento &m) { m.testata.commesso = u"000002"_s; }),
         "DELETE FROM [Anagrafiche Comuni] WHERE [Codice anagrafico] = '000002'", u"Codice non in archivio."_s, mov},
        {"movement's currency", movimento([](warehouse::Movimento &m) { m.testata.valuta = u"04"_s; }),
         "DELETE FROM Valute WHERE [Codice valuta] = '04'", u"Codice valuta non in archivio!"_s, mov + u" - Codice valuta"_s},
        // Maturities.
        {"maturity's customer", scadenza([](FunzioniComuni::Scadenza &s) { s.CodiceCliente = u"000002"_s; }),
         "DELETE FROM [Anagrafica Clienti] WHERE [Codice Cliente] = '000002'", u"Codice Cliente/Fornitore non in archivio!"_s,
         u"GESTIONE SCADENZE - Codice cliente/fornitore"_s},
        {"maturity's supplier",
         scadenza([](FunzioniComuni::Scadenza &s) {
             s.Tipo = u"FO"_s;
             s.CodiceCliente = u"000002"_s;
         }),
         "DELETE FROM [Anagrafica Fornitori] WHERE [Codice Cliente] = '000002'", u"Codice Cliente/Fornitore non in archivio!"_s,
         u"GESTIONE SCADENZE - Codice cliente/fornitore"_s},
        {"maturity's seat", scadenza([](FunzioniComuni::Scadenza &s) { s.CodiceRecap = u"03"_s; }),
         "DELETE FROM Destinazioni WHERE [Codice anagrafico] = '000001' AND [Codice destinazione] = '03'",
         u"Codice non in archivio."_s, eff},
        {"maturity's bank", scadenza([](FunzioniComuni::Scadenza &s) { s.CodiceBanca = u"05034"_s; }),
         "DELETE FROM [Banche clienti] WHERE [Codice Banca] = '05034'", u"CODICE BANCA non in archivio!"_s,
         u"SCADENZIARIO - Codice banca"_s},
        {"maturity's agency",
         scadenza([](FunzioniComuni::Scadenza &s) {
             s.CodiceBanca = u"03069"_s;
             s.CodiceAgenzia = u"01000"_s;
         }),
         "DELETE FROM [Banche clienti] WHERE [Codice Banca] = '03069' AND [Codice Agenzia] = '01000'",
         u"Codice Agenzia non in archivio!"_s, u"SCADENZIARIO - Codice agenzia"_s},
        {"maturity's currency", scadenza([](FunzioniComuni::Scadenza &s) { s.CodiceValuta = u"04"_s; }),
         "DELETE FROM Valute WHERE [Codice valuta] = '04'", u"Codice valuta non in archivio!"_s, eff + u" - Codice valuta"_s},
        // Commissions.
        {"commission's agent", provvigione(u"000002"_s, u"000001"_s),
         "DELETE FROM [Anagrafica Agenti] WHERE [Codice Agente] = '000002'", u"Codice Agente"_s, u"Provvigioni"_s},
        {"commission's customer", provvigione(u"000001"_s, u"000002"_s),
         "DELETE FROM [Anagrafica Clienti] WHERE [Codice Cliente] = '000002'", u"Codice Cliente"_s, u"Provvigioni"_s},
    };
    const int kCasi = int(std::size(casi));
    // Every record saved while its code is on file.
    for (int i = 0; i < kCasi; ++i) {
        prompter.clear();
        EXPECT_TRUE(casi[i].scrittore.salva(900 + i, false)) << casi[i].nome << ": " << prompter.prompts().join(u'|').toStdString();
    }
    for (int i = 0; i < kCasi; ++i) {
        const Caso &c = casi[i];
        SCOPED_TRACE(c.nome);
        // The code deleted (as in an older file, whose records may name codes
        // no longer on file; an earlier case may have deleted it already).
        db.Execute(QString::fromUtf8(c.cancella), dao::dbFailOnError);
        const double prima = primoValore(QString::fromUtf8(c.scrittore.conta));
        prompter.clear();
        EXPECT_FALSE(c.scrittore.salva(950 + i, false));
        EXPECT_EQ(mostrato(), std::pair(c.messaggio, c.titolo));
        EXPECT_EQ(primoValore(QString::fromUtf8(c.scrittore.conta)), prima) << "nothing of the new record stored";
        // (Posting a row of an article no longer on file makes its record
        // again, with the minimal data: that comes after.)
        prompter.clear();
        EXPECT_TRUE(c.scrittore.salva(900 + i, true)) << prompter.prompts().join(u'|').toStdString();
    }
}

// A save stopped by another station's stamp runs again after "Sì" in a new
// transaction, where it seeks the codes again: a code new to the record,
// deleted while the question was open, refuses the save, and the record
// stays as the other station left it. An invoice through its window (the
// payment typed), a warehouse movement through its save (a row's VAT code).
TEST_F(CodiciNominati, TheRunAfterTheStampQuestionSeeksTheCodesAgain)
{
    const QString domanda = u"Il record è stato variato da un altro utente/istanza.\r"
                            u"Si desidera proseguire sovrascrivendo le variazioni?"_s;
    frmDocumentiVendita *f = nullptr;
    std::optional<warehouse::Movimento> movimento;
    const struct Caso {
        const char *nome;
        // Stores the record, has the other station change it, changes a
        // code in this station's copy; the save of that copy.
        std::function<std::function<bool()>()> prepara;
        const char *cancella;    // the delete while the question is open
        QString messaggio;
        const char *rimasto;     // counts the record as the other station left it
    } casi[] = {
        {"invoice",
         [&]() -> std::function<bool()> {
             f = fattura(u"80"_s, u"1"_s, rigaArticolo(u"VT0435TC"_s));
             if (!f->Verifica_campi_obbligatori() || !f->Salva_Record())
                 return {};
             db.Execute(u"UPDATE Fatture SET ClientName = 'ALTRA', Annotazioni = 'altra' WHERE Numero = 80"_s);
             digita(f->txtCodicePagamento, u"3"_s, f->txtCodAgente);
             return [&] { return f->txtCodicePagamento->text() == u"003"_s && f->Salva_Record(); };
         },
         "DELETE FROM Pagamenti WHERE [Codice Pagamento] = '003'", u"Codice pagamento non in archivio."_s,
         "SELECT COUNT(*) FROM Fatture WHERE Numero = 80 AND [Codice Pagamento] = '001' AND Annotazioni = 'altra'"},
        {"movement",
         [&]() -> std::function<bool()> {
             warehouse::Movimento m = carico();
             if (warehouse::SalvaMovimento(m, 1, u"Movimenti di magazzino"_s) != warehouse::EsitoSalvataggio::Salvato)
                 return {};
             movimento = warehouse::CaricaMovimento(m.testata.numero, 1);
             if (!movimento)
                 return {};
             movimento->testata.funzionamento = warehouse::LeggiDatiCausale(u"015"_s).funzionamento;
             db.Execute(u"UPDATE [Movimenti Magazzino] SET ClientName = 'ALTRA', [Descrizione articolo] = 'altra' WHERE [Numero Movimento] = ?"_s,
                        dao::dbFailOnError, {qint64(m.testata.numero)});
             movimento->righe[0].codiceIva = u"010"_s;
             return [&] {
                 return warehouse::SalvaMovimento(*movimento, 1, u"Movimenti di magazzino"_s) == warehouse::EsitoSalvataggio::Salvato;
             };
         },
         "DELETE FROM [Codici Iva] WHERE [Codice Iva] = '010'", u"Codice iva inesistente.\rRigo 1: 010"_s,
         "SELECT COUNT(*) FROM [Movimenti Magazzino] WHERE [Descrizione articolo] = 'altra' AND [Codice Iva] = '022' AND [Quantità] = 4"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        prompter.clear();
        const std::function<bool()> salva = c.prepara();
        ASSERT_TRUE(salva) << prompter.prompts().join(u'|').toStdString();
        PrompterConAzione domande;
        domande.allaProssimaDomanda = [this, &c] { db.Execute(QString::fromUtf8(c.cancella), dao::dbFailOnError); };
        domande.answer(forms::vbYes);
        EXPECT_FALSE(salva());
        EXPECT_EQ(domande.prompts(), (QStringList{domanda, c.messaggio}));
        EXPECT_EQ(primoValore(QString::fromUtf8(c.rimasto)), 1);
    }
    f->setModificato(false);
}

// An older file's invoice names an agent, a sales clerk, a destination and a
// counter-account no longer on file: loaded and saved again with a note
// changed, it is stored without a word; a row added with that
// counter-account names the document's own code too.
TEST_F(CodiciNominati, AnOlderInvoiceNamingCodesNoLongerOnFileIsSavedAgain)
{
    frmDocumentiVendita *f = fattura(u"70"_s, u"1"_s, rigaArticolo(u"VT0550TC"_s, u"022"_s, u"0501002"_s));
    f->txtCodAgente->setText(u"000002"_s);
    f->txtCodCommesso->setText(u"000002"_s);
    f->txtCodDest->setText(u"02"_s);
    ASSERT_TRUE(f->Verifica_campi_obbligatori() && f->Salva_Record());
    f->setModificato(false);
    f->Unload();
    for (const char *sql : {"DELETE FROM [Anagrafica Agenti] WHERE [Codice Agente] = '000002'",
                            "DELETE FROM [Anagrafiche Comuni] WHERE [Codice anagrafico] = '000002'",
                            "DELETE FROM Destinazioni WHERE [Codice anagrafico] = '000001' AND [Codice destinazione] = '02'",
                            "DELETE FROM Contropartite WHERE [Codice sottoconto] = '0501002'"})
        db.Execute(QString::fromUtf8(sql), dao::dbFailOnError);

    f = apri(u"FATTURA"_s);
    chiave(f, {}, u"70"_s);
    ASSERT_EQ(f->txtCodAgente->text(), u"000002"_s);
    f->txtAnnota->setText(u"ancora"_s);
    f->setRigheDocumento(f->RigheDocumento() << rigaArticolo(u"VT0435TC"_s, u"022"_s, u"0501002"_s));
    prompter.clear();
    EXPECT_TRUE(f->Verifica_campi_obbligatori() && f->Salva_Record()) << prompter.prompts().join(u'|').toStdString();
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
    EXPECT_EQ(primoValore(u"SELECT COUNT(*) FROM Fatture WHERE Numero = 70 AND Annotazioni = 'ancora' AND [Cod Agente] = '000002' "
                          "AND Commesso = '000002' AND [Codice dest] = '02'"_s),
              1);
    EXPECT_EQ(primoValore(u"SELECT COUNT(*) FROM [Movimenti Magazzino] WHERE Numero = 70 AND [Tipo documento] = 'F' "
                          "AND Contropartita = '0501002'"_s),
              2);
    f->setModificato(false);
}
