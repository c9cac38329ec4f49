// The transfer of invoices to the accounting program through the run of the
// sales follow-up against the same work done with raw SQL, on two copies of
// one company file, in one run:
//   10,000 invoices and credit notes of 5 rows each (two VAT codes and two
//   counter-accounts, one row in five VAT-inclusive), 10% with an amount on
//   account, 5% with a gift row; 2,000 parties (a tenth of them suppliers).
// The library side is ElaborazioneFatture::Esegui, as the window runs it. The
// raw side runs prepared statements for the same reads (the selection, the
// parties in their registries, the rows of each document grouped by
// counter-account with "Codici Iva" joined for the VAT-inclusive ones) and the
// same mark in one transaction; both sides build their lines with the same
// line builder and write the two files aside before putting them in place.
// Prints both times, the ratio library/raw, the library's lines per second,
// and checks that both runs wrote the same files.
//   build/bench/salesruns/bench_salesruns [documents]
#include "Contesto.h"
#include "ElaborazioneFatture.h"
#include "FunzioniComuniFormattazione.h"
#include "TrasferimentiContabilita.h"
#include "prompter.h"
#include "sistema.h"
#include "sqlfunctions.h"
#include "support/Confronto.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUrl>
#include <cstdio>
#include <set>
#include <random>
#include <sqlcipher/sqlite3.h>
#include <sys/resource.h>

namespace {

using namespace Qt::Literals::StringLiterals;
namespace ef = ElaborazioneFatture;
namespace tc = TrasferimentiContabilità;

constexpr int kSoggetti = 2000;
constexpr int kFornitori = 200;
constexpr int kRighe = 5;

QString codice(int i) { return u"%1"_s.arg(i, 6, 10, QLatin1Char('0')); }

// --- The company file

void preparaArchivio(const QString &file, int documenti)
{
    dao::Database db = CopiaPrototipo(file);
    dao::Workspace ws = dao::DBEngine::Workspaces(0);
    ws.BeginTrans();
    dao::Recordset rs = db.OpenRecordset(u"Codici Iva"_s, dao::dbOpenTable);
    for (const auto &[c, a] : {std::pair(u"022"_s, 22.0), std::pair(u"010"_s, 10.0)}) {
        rs.AddNew();
        rs(u"Codice Iva"_s) = c;
        rs(u"Aliquota"_s) = a;
        rs.Update();
    }
    for (int tipo = 0; tipo < 2; ++tipo) {
        rs = db.OpenRecordset(tipo ? u"Anagrafica Fornitori"_s : u"Anagrafica Clienti"_s, dao::dbOpenTable);
        for (int i = 1; i <= (tipo ? kFornitori : kSoggetti - kFornitori); ++i) {
            rs.AddNew();
            rs(u"Codice Cliente"_s) = codice(i);
            rs(u"Ragione Sociale"_s) = (tipo ? u"FORNITORE %1 SRL"_s : u"CLIENTE %1 SPA"_s).arg(i);
            rs(u"Indirizzo"_s) = u"VIA ROMA %1"_s.arg(i);
            rs(u"CAP"_s) = u"00100"_s;
            rs(u"Località"_s) = u"ROMA"_s;
            rs(u"Provincia"_s) = u"RM"_s;
            rs(u"Partita Iva"_s) = u"%1"_s.arg(i, 11, 10, QLatin1Char('0'));
            rs(u"Codice Banca"_s) = u"01234"_s;
            rs.Update();
        }
    }
    std::mt19937 caso(20250314);
    std::uniform_int_distribution<int> cliente(1, kSoggetti - kFornitori), fornitore(1, kFornitori), giorno(0, 364),
        centesimi(1000, 100000), cento(0, 99);
    dao::Recordset testate = db.OpenRecordset(u"Fatture"_s, dao::dbOpenTable);
    dao::Recordset righe = db.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
    for (int n = 1; n <= documenti; ++n) {
        const bool nota = cento(caso) < 10, daFornitore = cento(caso) < 10, acconto = cento(caso) < 10,
                   omaggio = cento(caso) < 5;
        const QDate data = QDate(2025, 1, 1).addDays(giorno(caso));
        double imponibile[2] = {0, 0}, omaggi = 0, totaleRighe = 0;
        for (int r = 0; r < kRighe; ++r) {
            const bool regalo = omaggio && r == kRighe - 1;
            const int iva = r % 2;                          // 022, 010
            const bool scorporo = r == 2;
            const double lordo = centesimi(caso) / 100.0;
            const double aliquota = iva ? 10 : 22;
            const double netto = scorporo ? lordo / (1 + aliquota / 100) : lordo;
            righe.AddNew();
            righe(u"Numero"_s) = qint64(n);
            righe(u"Serie"_s) = u"A"_s;
            righe(u"Numero Riga"_s) = r;
            righe(u"Tipo documento"_s) = u"F"_s;
            righe(u"Data Documento"_s) = data;
            righe(u"Contropartita"_s) = r % 2 ? u"6001002"_s : QString();
            righe(u"Importo"_s) = vb::Currency(lordo);
            righe(u"Codice Iva"_s) = regalo ? u"822"_s : iva ? u"010"_s : u"022"_s;
            righe(u"Scorporo iva"_s) = scorporo;
            righe.Update();
            (regalo ? omaggi : imponibile[iva]) += vb::Currency(netto).toDouble();
            totaleRighe += vb::Currency(netto).toDouble();
        }
        QString tabella;
        const double gruppi[3][3] = {{22, imponibile[0], 22}, {10, imponibile[1], 10}, {omaggio ? 822.0 : 0, omaggi, omaggio ? 22.0 : 0}};
        for (int g = 0; g < 5; ++g)
            for (int k = 0; k < 3; ++k)
                tabella += QString::number(g < 3 ? gruppi[g][k] : 0, 'f', 3).rightJustified(14, u'0').replace(u'.', u',');
        const double totale = (imponibile[0] + omaggi) * 1.22 + imponibile[1] * 1.10;
        testate.AddNew();
        testate(u"Tipo documento"_s) = nota ? u"NOTA CREDITO"_s : u"FATTURA"_s;
        testate(u"Numero"_s) = qint64(n);
        testate(u"Serie"_s) = u"A"_s;
        testate(u"Data"_s) = data;
        testate(u"Tipo cli/for"_s) = daFornitore ? u"F"_s : u"C"_s;
        testate(u"Codice Cliente"_s) = codice(daFornitore ? fornitore(caso) : cliente(caso));
        testate(u"Ragione Sociale"_s) = u"RAGIONE SOCIALE %1"_s.arg(n);
        testate(u"TabellaIva"_s) = tabella;
        testate(u"Totale Righe"_s) = vb::Currency(totaleRighe);
        testate(u"Totale Documento"_s) = vb::Currency(totale);
        testate(u"Acconto"_s) = vb::Currency(acconto ? 100.0 : 0.0);
        testate(u"Elaborata"_s) = false;
        testate.Update();
    }
    testate.Close();
    righe.Close();
    rs.Close();
    ws.CommitTrans();
    db.Close();
}

ef::Parametri parametri(const QString &cartella)
{
    ef::Parametri p;
    p.causaleIncassi = u"10"_s;
    p.causaleFatture = u"01"_s;
    p.causaleNoteCredito = u"02"_s;
    p.sottocontoClienti = u"0501001"_s;
    p.sottocontoCassa = u"0901001"_s;
    p.causaleOmaggi = u"05"_s;
    p.imponibileOmaggi = u"6001003"_s;
    p.ivaOmaggi = u"2001003"_s;
    p.ricaviStandard = u"6001001"_s;
    p.ricaviAccessori = u"6101001"_s;
    p.ivaVendite = u"2001001"_s;
    p.prefissoCodiceCliente = u"1"_s;
    p.fileGenerato = cartella + u"/PRIMANOTA.TXT"_s;
    p.fileClienti = cartella + u"/CLIENTI.TXT"_s;
    p.daData = QDate(2025, 1, 1);
    p.aData = QDate(2025, 12, 31);
    return p;
}

// --- The library

Cronometro::Tempi conLibreria(const QString &file, const ef::Parametri &p, long &righe)
{
    auto &c = FunzioniComuni::Contesto();
    c.WsAzienda = dao::DBEngine::Workspaces(0);
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);
    c.DecimaliImporti = 2;
    forms::ScriptedPrompter messaggi;
    sistema::ImpostaApertura([](const QUrl &) { return true; });
    Cronometro t;
    const ef::Esito e = ef::Esegui(p);
    const Cronometro::Tempi ms = t.tempi();
    if (!e.eseguita || !e.esclusi.isEmpty()) {
        std::fprintf(stderr, "the run did not complete: %s\n", qPrintable(messaggi.prompts().join(u" / "_s)));
        std::exit(1);
    }
    righe = 0;
    QFile f(p.fileGenerato);
    if (f.open(QIODevice::ReadOnly))
        righe = long(f.readAll().count('\n'));
    c.DbAzienda.Close();
    c = FunzioniComuni::ContestoAzienda();
    return ms;
}

// --- Raw SQL

struct Documento {
    QString tipoCliFor, codice, tipo, ragioneSociale, serie, tabellaIva;
    qint64 numero;
    QString data;
    double totale, acconto;
};

QDate dataDi(const QString &testo) { return QDate::fromString(testo.left(10), Qt::ISODate); }

Cronometro::Tempi conSql(const QString &file, const ef::Parametri &p)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    dao::sqlfunctions::registerAll(db);
    FunzioniComuni::Contesto().DecimaliImporti = 2;

    Cronometro t;
    Istruzione selezione(db, "SELECT \"Tipo cli/for\", \"Codice Cliente\", \"Tipo documento\", \"Ragione Sociale\", "
                             "\"Serie\", \"TabellaIva\", \"Numero\", \"Data\", \"Totale Documento\", \"Acconto\" "
                             "FROM \"Fatture\" WHERE \"Data\" BETWEEN ?1 AND ?2 AND NOT coalesce(\"Elaborata\", 0) "
                             "ORDER BY \"Data\", \"Numero\", \"Serie\"");
    selezione.testo(1, p.daData.toString(Qt::ISODate)).testo(2, p.aData.toString(Qt::ISODate));
    std::vector<Documento> documenti;
    while (selezione.riga())
        documenti.push_back({selezione.t(0), selezione.t(1), selezione.t(2), selezione.t(3), selezione.t(4).trimmed(),
                             selezione.t(5), selezione.i(6), selezione.t(7), selezione.d(8), selezione.d(9)});
    selezione.reset();

    QTemporaryFile giornale(p.fileGenerato + u".XXXXXX"_s), clienti(p.fileClienti + u".XXXXXX"_s);
    giornale.open();
    clienti.open();
    auto spostato = [&p](const QString &c) { return ef::RemakeCodiceCliente(c, p.prefissoCodiceCliente); };

    // The parties.
    std::set<std::pair<QString, QString>> coppie;   // (code, kind)
    for (const Documento &d : documenti)
        coppie.emplace(d.codice, d.tipoCliFor);
    QStringList colonne;
    for (const ef::CampoAnagrafica &c : ef::CampiAnagrafica())
        if (!c.fatturazione)
            colonne << u"\""_s + QString::fromUtf8(c.campo) + u"\""_s;
    const QString anagrafica = u"SELECT "_s + colonne.join(u", "_s) + u" FROM \"%1\" WHERE \"Codice Cliente\" = ?1"_s;
    Istruzione clientiSql(db, anagrafica.arg(u"Anagrafica Clienti"_s));
    Istruzione fornitoriSql(db, anagrafica.arg(u"Anagrafica Fornitori"_s));
    for (const auto &coppia : coppie) {
        Istruzione &s = coppia.second == u"F"_s ? fornitoriSql : clientiSql;
        s.testo(1, coppia.first.trimmed());
        if (s.riga()) {
            tc::DatiCliente c;
            QString codiceDestra = spostato(coppia.first);
            c.codice = FunzioniComuni::AllineaDestra(codiceDestra, 6);
            c.classe = coppia.second == u"F"_s ? u"1"_s : u"0"_s;
            int colonna = 0;
            for (const ef::CampoAnagrafica &campo : ef::CampiAnagrafica())
                if (!campo.fatturazione)
                    c.*campo.membro = s.t(colonna++);
            c.contoClienti = p.sottocontoClienti;
            clienti.write(tc::RigaSuFile(tc::RigaCliente(c)));
        }
        s.reset();
    }

    // The journal.
    Istruzione ricavi(db, "SELECT coalesce(m.\"Contropartita\", ''), sum(CASE WHEN m.\"Scorporo iva\" THEN "
                          "m.\"Importo\" / (1 + i.\"Aliquota\" / 100.0) ELSE m.\"Importo\" END) "
                          "FROM \"Movimenti Magazzino\" m LEFT JOIN \"Codici Iva\" i ON i.\"Codice Iva\" = "
                          "CASE WHEN substr(m.\"Codice Iva\", 1, 1) IN ('8', '9') THEN '0' || substr(m.\"Codice Iva\", 2) "
                          "ELSE m.\"Codice Iva\" END "
                          "WHERE m.\"Numero\" = ?1 AND m.\"Serie\" = ?2 AND m.\"Tipo documento\" = 'F' "
                          "GROUP BY 1 ORDER BY 1");
    long numero = 0;
    for (const Documento &d : documenti) {
        const bool nota = d.tipo == u"NOTA CREDITO"_s;
        const QString lato = nota ? u"A"_s : u"D"_s, opposto = nota ? u"D"_s : u"A"_s;
        const QString tipoSoggetto = d.tipoCliFor == u"F"_s ? u"2"_s : u"1"_s, soggetto = spostato(d.codice);
        const QDate data = dataDi(d.data);
        auto riga = [&](const QString &causale, const QString &tipoDoc, const QString &segno, const QString &conto,
                        bool conSoggetto, double importo, int tipoRiga, const QString &descrizione) {
            tc::DatiPrimaNota r;
            r.numeroRegistrazione = qint64(numero);
            r.dataRegistrazione = data;
            r.causale = causale;
            r.segno = segno;
            r.conto = conto;
            r.tipoSoggetto = conSoggetto ? tipoSoggetto : u"0"_s;
            r.codiceSoggetto = conSoggetto ? soggetto : QString();
            r.contrassegnoIva = u"0"_s;
            r.importo = importo;
            r.descrizione = descrizione;
            r.numeroDocumento = d.numero;
            r.serieDocumento = d.serie;
            r.dataDocumento = data;
            r.tipoDocumento = tipoDoc;
            r.imponibile = 0.0;
            r.tipoSoggettoIva = u"0"_s;
            r.codiceSoggettoIva = u"0"_s;
            r.tipoRiga = tipoRiga;
            return r;
        };
        auto scrivi = [&](const tc::DatiPrimaNota &r) { giornale.write(tc::RigaSuFile(tc::RigaPrimaNota(r))); };
        const QString causale = nota ? p.causaleNoteCredito : p.causaleFatture, tipoDoc = nota ? u"2"_s : u"1"_s;
        ++numero;
        scrivi(riga(causale, tipoDoc, lato, p.sottocontoClienti, true, d.totale, 1, QString()));
        ricavi.intero(1, d.numero).testo(2, d.serie);
        while (ricavi.riga())
            if (ricavi.d(1) != 0)
                scrivi(riga(causale, tipoDoc, opposto, ricavi.t(0).isEmpty() ? p.ricaviStandard : ricavi.t(0), false,
                            ricavi.d(1), 2, d.ragioneSociale));
        ricavi.reset();
        FunzioniComuni::TabellaIvaDocumento iva;
        ef::LeggiTabellaIva(d.tabellaIva, iva);
        ef::TabellaIvaRiepilogata riepilogo;
        for (int r = 1; r <= 5; ++r)
            if (iva(r, 1) != 0)
                riepilogo.CompilaTabellaIvaRiepilogata(ef::TabellaIvaRiepilogata::ChiaveRiepilogo(long(iva(r, 1))),
                                                       iva(r, 4), iva(r, 3), iva(r, 3) * iva(r, 4) / 100, 0);
        for (const auto &s : riepilogo.Righe()) {
            tc::DatiPrimaNota v = riga(causale, tipoDoc, opposto, p.ivaVendite, false, s.imposta, 1, d.ragioneSociale);
            v.contrassegnoIva = u"1"_s;
            v.imponibile = s.imponibile + s.quota;
            v.codiceIva = QString::number(s.chiave).rightJustified(3, u'0');
            v.totaleDocumento = d.totale;
            v.tipoSoggettoIva = tipoSoggetto;
            v.codiceSoggettoIva = soggetto;
            scrivi(v);
        }
        if (d.acconto != 0) {
            ++numero;
            const QString descrizione = u"Contanti al "_s + data.toString(u"dd/MM/yyyy"_s);
            scrivi(riga(p.causaleIncassi, u"0"_s, opposto, p.sottocontoClienti, true, d.acconto, 1, descrizione));
            scrivi(riga(p.causaleIncassi, u"0"_s, lato, p.sottocontoCassa, false, d.acconto, 2, descrizione));
        }
        for (int r = 1; r <= 5; ++r) {
            const QString c = QString::number(long(iva(r, 1))).rightJustified(3, u'0');
            if (!c.startsWith(u'8') && !c.startsWith(u'9'))
                continue;
            const double imponibile = iva(r, 3), imposta = imponibile * iva(r, 4) / 100;
            const bool conIva = c.startsWith(u'8');
            ++numero;
            scrivi(riga(p.causaleOmaggi, u"0"_s, opposto, p.sottocontoClienti, true,
                        conIva ? imponibile + imposta : imponibile, 1, d.ragioneSociale));
            scrivi(riga(p.causaleOmaggi, u"0"_s, lato, p.imponibileOmaggi, false, imponibile, 2, d.ragioneSociale));
            if (conIva)
                scrivi(riga(p.causaleOmaggi, u"0"_s, lato, p.ivaOmaggi, false, imposta, 3, d.ragioneSociale));
        }
    }
    giornale.close();
    clienti.close();

    // The marks and the files together.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    Istruzione marca(db, "UPDATE \"Fatture\" SET \"Elaborata\" = -1 WHERE \"Numero\" = ?1 AND \"Serie\" = ?2");
    for (const Documento &d : documenti) {
        marca.intero(1, d.numero).testo(2, d.serie.isEmpty() ? u" "_s : d.serie);
        marca.riga();
        marca.reset();
    }
    giornale.setAutoRemove(false);
    clienti.setAutoRemove(false);
    std::rename(QFile::encodeName(giornale.fileName()).constData(), QFile::encodeName(p.fileGenerato).constData());
    std::rename(QFile::encodeName(clienti.fileName()).constData(), QFile::encodeName(p.fileClienti).constData());
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const Cronometro::Tempi ms = t.tempi();
    sqlite3_close(db);
    return ms;
}

QByteArray contenuto(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int documenti = argc > 1 ? std::atoi(argv[1]) : 10000;
    QTemporaryDir cartella;
    const QString base = cartella.filePath(u"base.mdb"_s), libreria = cartella.filePath(u"libreria.mdb"_s),
                  grezzo = cartella.filePath(u"grezzo.mdb"_s);
    QDir().mkpath(cartella.filePath(u"libreria"_s));
    QDir().mkpath(cartella.filePath(u"grezzo"_s));
    std::printf("preparing %d documents over %d parties...\n", documenti, kSoggetti);
    preparaArchivio(base, documenti);
    QFile::copy(base, libreria);
    QFile::copy(base, grezzo);

    const ef::Parametri pLibreria = parametri(cartella.filePath(u"libreria"_s));
    const ef::Parametri pGrezzo = parametri(cartella.filePath(u"grezzo"_s));
    long righe = 0;
    const Cronometro::Tempi l = conLibreria(libreria, pLibreria, righe);
    const Cronometro::Tempi r = conSql(grezzo, pGrezzo);

    const bool uguali = contenuto(pLibreria.fileGenerato) == contenuto(pGrezzo.fileGenerato)
                        && contenuto(pLibreria.fileClienti) == contenuto(pGrezzo.fileClienti);
    std::printf("transfer of %d documents (%ld journal lines)\n", documenti, righe);
    std::printf("  library: %8.3f s  (cpu %8.3f s)  %.0f lines/s\n", l.wall / 1000, l.cpu / 1000, righe / (l.wall / 1000));
    std::printf("  raw SQL: %8.3f s  (cpu %8.3f s)  %.0f lines/s\n", r.wall / 1000, r.cpu / 1000, righe / (r.wall / 1000));
    std::printf("  ratio library/raw: %.2f (cpu %.2f), target at most 3.0\n", l.wall / r.wall, l.cpu / r.cpu);
    std::printf("  both runs wrote the same files: %s\n", uguali ? "yes" : "NO");
    return uguali ? 0 : 1;
}
