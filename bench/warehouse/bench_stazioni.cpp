// Several stations, processes of their own, on one company file re-save the
// same records for a number of rounds: four movements of two rows (through
// the movement save), four nations (through the registry record's save, as
// every registry window saves), two bills of materials of two rows (through
// the group of numbered rows' save) and two work centres of two rows loaded
// as their window loads them (the header through the registry record, the
// rows through the group, in the load's one transaction) and saved through
// the group, one of them stored without its row 0 (rows 1 and 3, as an older
// file leaves a group). Each round a station loads one of them (its stamp),
// lets a few milliseconds pass as a user would, writes a token of its own
// (station and round) into it and saves, answering the stamp's question "Sì"
// or "No" at random; at a question it reads the token then on file, the
// version it agrees to overwrite or leaves. From the stations' logs: the
// saves told "Salvato", the questions asked and their answers, the saves
// that failed (a file locked past the wait, told as such), the loads of a
// centre that showed its header and its rows from two versions, and the
// pairs of successful saves of one record that read the same version: there
// must be none of either, and the successful saves of each record must make
// one chain from its first token to the one on file. The stock of the
// movements' articles must end as it began (each save takes its rows back
// and posts them again). It counts; it does not time.
//   build/bench/warehouse/bench_stazioni [stations] [rounds]
#include "Contesto.h"
#include "GruppoRighe.h"
#include "Movimenti.h"
#include "RecordRegistro.h"
#include "modRete.h"
#include "prompter.h"
#include "support/Dimostrativa.h"
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <cstdio>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace Qt::Literals::StringLiterals;
using vb::Currency;

constexpr int kMovimenti = 4;
const QStringList kNazioni = {u"DE"_s, u"FR"_s, u"CH"_s, u"AT"_s};
const QStringList kDistinte = {u"PROVA1"_s, u"PROVA2"_s};
// The centres, and the numbers their rows are stored under.
const QStringList kCentri = {u"ZC1"_s, u"ZC0"_s};
const QVector<QVector<int>> kNumeriCentri = {{0, 1}, {1, 3}};
const QString kInizio = u"INIZIO"_s;
const QString kArticoli = u"'VT0435TC', 'BU0825ZN'"_s;

QString testo(const QString &sql, const QVector<vb::Variant> &parametri)
{
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(sql, dao::dbOpenSnapshot, 0, parametri);
    QString t;
    for (; !rs.Eof(); rs.MoveNext())
        for (int i = 0; i < rs.Fields().Count(); ++i)
            t += rs.Fields(i).Value().toString() + u'|';
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return t;
}

// The token a record carries now: row 0 of a movement, or a nation's description.
QString versioneMovimento(long numero)
{
    return testo(u"SELECT [Descrizione articolo 2] FROM [Movimenti Magazzino] WHERE [Numero Movimento] = ? AND [Numero Riga] = 0"_s,
                 {qint64(numero)})
        .chopped(1);
}
QString versioneNazione(const QString &codice)
{
    return testo(u"SELECT [Descrizione Nazione] FROM Nazioni WHERE [Codice Nazione] = ?"_s, {codice}).chopped(1);
}
QString versioneDistinta(const QString &codice)
{
    return testo(u"SELECT [Descrizione aggiuntiva] FROM [Distinte basi] WHERE [Codice distinta] = ? AND [Numero Riga] = 1"_s, {codice})
        .chopped(1);
}
// A centre's token: the description of its first row.
QString versioneCentro(const QString &codice)
{
    return testo(u"SELECT TOP 1 [Descrizione Centro] FROM [Centri di Lavoro] WHERE [Codice Centro] = ? ORDER BY [Numero Lavorazione]"_s,
                 {codice})
        .chopped(1);
}
// The stock records of the movements' articles, their stamps left out.
QString stock()
{
    return testo(u"SELECT [Codice Articolo], [Quantità altri Carichi], [Valore Carichi] FROM [Contabile Articoli] "
                 "WHERE [Codice Articolo] IN ("_s
                     + kArticoli + u") ORDER BY [Codice Articolo]"_s,
                 {});
}

// The user at a station: the stamp's question answered "Sì" or "No" at
// random, the version on file read first; any other message counted.
class Utente : public forms::ScriptedPrompter {
public:
    explicit Utente(std::mt19937 &caso) : caso_(caso) {}
    std::function<QString()> versione;
    QString base;         // what the save read: at the load, then at each "Sì"
    int domande = 0, si = 0, altri = 0;
    QString ultimoAltro;
    int msgBox(const QString &prompt, int style, const QString &title) override
    {
        if (!prompt.startsWith(u"Il record è stato variato da un altro utente/istanza."_s)) {
            ++altri;
            ultimoAltro = prompt;
            return ScriptedPrompter::msgBox(prompt, style, title);
        }
        ++domande;
        const QString ora = versione();
        if (caso_() % 2 == 0)
            return forms::vbNo;
        ++si;
        base = ora;
        return forms::vbYes;
    }

private:
    std::mt19937 &caso_;
};

// One station's rounds; each line of its log: record, result (S saved, R
// refused, F failed), the version read, the token written, questions, "Sì",
// other messages, and 1 when the load showed two versions.
int stazione(int s, int giri, const QString &file, const QVector<long> &movimenti, const QString &registro)
{
    auto &c = FunzioniComuni::Contesto();
    const QString nome = u"STAZIONE%1"_s.arg(s);
    dao::DBEngine::setUserName(nome);
    c.NomeStazione = nome;
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);
    QFile f(registro);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    QTextStream log(&f);
    std::mt19937 caso(uint32_t(7919 * s + 17));
    Utente utente(caso);
    const long hwnd = 100 + s;
    registries::RecordRegistro nazioni(u"Nazioni"_s);
    registries::RecordRegistro centri(u"Centri di Lavoro"_s);
    FunzioniComuni::GruppoRighe righeCentri(FunzioniComuni::GruppoCentri());
    const int primoCentro = kMovimenti + int(kNazioni.size() + kDistinte.size());
    for (int g = 0; g < giri; ++g) {
        const int r = int(caso() % uint32_t(primoCentro + kCentri.size()));
        bool dueVersioni = false;
        const QString token = u"S%1-%2"_s.arg(s).arg(g);
        const int domandePrima = utente.domande, siPrima = utente.si, altriPrima = utente.altri;
        QString record, esito;
        try {
            if (r < kMovimenti) {
                const long numero = movimenti[r];
                record = u"M%1"_s.arg(numero);
                std::optional<warehouse::Movimento> m = warehouse::CaricaMovimento(numero, hwnd);
                if (!m)
                    return 2;
                utente.base = m->righe[0].descrizione2.trimmed();
                utente.versione = [numero] { return versioneMovimento(numero); };
                QThread::msleep(caso() % 10);
                m->testata.funzionamento = warehouse::LeggiDatiCausale(m->testata.causale).funzionamento;
                m->righe[0].descrizione2 = token;
                const warehouse::EsitoSalvataggio e = warehouse::SalvaMovimento(*m, hwnd, u"stazione"_s);
                esito = e == warehouse::EsitoSalvataggio::Salvato ? u"S"_s : e == warehouse::EsitoSalvataggio::Rinunciato ? u"R"_s : u"F"_s;
            } else if (r >= primoCentro) {
                // Loaded as the window loads it: the header, then the rows in the load's transaction.
                const int k = r - primoCentro;
                const QString codice = kCentri[k];
                record = u"C"_s + codice;
                QStringList righe;
                if (!centri.Carica({codice}, hwnd, [&](dao::Recordset &rs) {
                        utente.base = rs(u"Descrizione Centro"_s).Value().toString().trimmed();
                        righeCentri.Carica(codice, hwnd, [&](dao::Recordset &riga, int) {
                            righe << riga(u"Tipo Lavorazione"_s).Value().toString().trimmed();
                        });
                    }))
                    return 4;
                dueVersioni = righe.size() != 2 || righe.count(utente.base) != 2;
                utente.versione = [codice] { return versioneCentro(codice); };
                QThread::msleep(caso() % 10);
                esito = righeCentri.Salva(codice, 2, hwnd, [&](dao::Recordset &rs, int i) {
                    rs(u"Numero Lavorazione"_s) = kNumeriCentri[k][i];
                    rs(u"Descrizione Centro"_s) = token;
                    rs(u"ID Lavorazione"_s) = QString(QChar(u'A' + i));
                    rs(u"Tipo Lavorazione"_s) = token;
                }) ? u"S"_s : u"R"_s;
            } else if (r >= kMovimenti + kNazioni.size()) {
                const QString codice = kDistinte[r - kMovimenti - kNazioni.size()];
                record = u"D"_s + codice;
                FunzioniComuni::GruppoRighe distinta(FunzioniComuni::GruppoDistinte());
                distinta.Carica(codice, hwnd, [&](dao::Recordset &rs, int i) {
                    if (i == 0)
                        utente.base = rs(u"Descrizione aggiuntiva"_s).Value().toString().trimmed();
                });
                utente.versione = [codice] { return versioneDistinta(codice); };
                QThread::msleep(caso() % 10);
                esito = distinta.Salva(codice, 2, hwnd, [&](dao::Recordset &rs, int i) {
                    if (i == 0)
                        rs(u"Descrizione aggiuntiva"_s) = token;
                    rs(u"Codice componente"_s) = i == 0 ? u"VT0435TC"_s : u"BU0825ZN"_s;
                    rs(u"Quantità"_s) = 1.0;
                }) ? u"S"_s : u"R"_s;
            } else {
                const QString codice = kNazioni[r - kMovimenti];
                record = u"N"_s + codice;
                if (!nazioni.Carica({codice}, hwnd, [&](dao::Recordset &rs) {
                        utente.base = rs(u"Descrizione Nazione"_s).Value().toString().trimmed();
                    }))
                    return 3;
                utente.versione = [codice] { return versioneNazione(codice); };
                QThread::msleep(caso() % 10);
                esito = nazioni.Salva({codice}, hwnd, [&](dao::Recordset &rs) { rs(u"Descrizione Nazione"_s) = token; }) ? u"S"_s
                                                                                                                       : u"R"_s;
            }
        } catch (const dao::DaoError &e) {
            esito = u"F"_s;   // a file locked past the wait, told by the window's handler
            std::fprintf(stderr, "station %d: %d %s\n", s, e.Number(), qPrintable(e.Description()));
            modRete::RilasciaBlocchiDB();
        }
        log << record << ' ' << esito << ' ' << utente.base << ' ' << token << ' ' << (utente.domande - domandePrima) << ' '
            << (utente.si - siPrima) << ' ' << (utente.altri - altriPrima) << ' ' << (dueVersioni ? 1 : 0) << '\n';
    }
    log.flush();
    return 0;
}

struct Salvataggio {
    QString base, nuovo;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    forms::ScriptedPrompter silenzioso;
    const int stazioni = argc > 1 ? std::atoi(argv[1]) : 4;
    const int giri = argc > 2 ? std::atoi(argv[2]) : 400;
    QTemporaryDir dir;
    const QString file = AziendaDimostrativa(dir, 3);
    if (file.isEmpty())
        return 1;
    auto &c = FunzioniComuni::Contesto();
    c.NomeStazione = u"PREPARAZIONE"_s;

    // The records: four movements of two rows and four nations, each with its first token.
    QVector<long> movimenti;
    for (int i = 0; i < kMovimenti; ++i) {
        warehouse::Movimento m;
        m.testata.numero = FunzioniComuni::NumeroMovimentoProposto();
        m.testata.nuovo = true;
        m.testata.dataRegistrazione = QDate(2025, 3, 10);
        m.testata.causale = u"015"_s;
        const warehouse::DatiCausale d = warehouse::LeggiDatiCausale(m.testata.causale);
        m.testata.descrizioneCausale = d.descrizione;
        m.testata.funzionamento = d.funzionamento;
        for (const QString &articolo : {u"VT0435TC"_s, u"BU0825ZN"_s}) {
            warehouse::RigaMovimento r;
            r.articolo = r.descrizione = articolo;
            r.descrizione2 = kInizio;
            r.unita = u"NR"_s;
            r.quantita = 3;
            r.valore = Currency(12);
            r.codiceIva = u"022"_s;
            m.righe << r;
        }
        if (warehouse::SalvaMovimento(m, 1, u"preparazione"_s) != warehouse::EsitoSalvataggio::Salvato)
            return 1;
        movimenti << m.testata.numero;
    }
    for (const QString &n : kNazioni)
        c.DbAzienda.Execute(u"UPDATE Nazioni SET [Descrizione Nazione] = ? WHERE [Codice Nazione] = ?"_s, dao::dbFailOnError,
                            {kInizio, n});
    for (const QString &d : kDistinte)
        for (int riga : {1, 2})
            c.DbAzienda.Execute(u"INSERT INTO [Distinte basi] ([Codice distinta], [Numero Riga], [Descrizione aggiuntiva], "
                                "[Codice componente], [Quantità]) VALUES (?, ?, ?, 'VT0435TC', 1)"_s,
                                dao::dbFailOnError, {d, riga, riga == 1 ? kInizio : QString()});
    for (int k = 0; k < kCentri.size(); ++k)
        for (int i = 0; i < 2; ++i)
            c.DbAzienda.Execute(u"INSERT INTO [Centri di Lavoro] ([Codice Centro], [Numero Lavorazione], [Descrizione Centro], "
                                "[ID Lavorazione], [Tipo Lavorazione]) VALUES (?, ?, ?, ?, ?)"_s,
                                dao::dbFailOnError, {kCentri[k], kNumeriCentri[k][i], kInizio, QString(QChar(u'A' + i)), kInizio});
    const QString stockPrima = stock();
    c.DbAzienda.Close();

    QVector<pid_t> figli;
    for (int s = 1; s <= stazioni; ++s) {
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            int r = 99;
            try {
                r = stazione(s, giri, file, movimenti, dir.filePath(u"stazione%1.log"_s.arg(s)));
            } catch (...) {
            }
            ::_exit(r);
        }
        figli << pid;
    }
    int figliFalliti = 0;
    for (pid_t p : figli) {
        int stato = 0;
        ::waitpid(p, &stato, 0);
        figliFalliti += !(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
    }

    // The logs read back.
    int salvati = 0, rinunciati = 0, falliti = 0, domande = 0, si = 0, altriMessaggi = 0, dueVersioni = 0;
    QHash<QString, QVector<Salvataggio>> perRecord;
    for (int s = 1; s <= stazioni; ++s) {
        QFile f(dir.filePath(u"stazione%1.log"_s.arg(s)));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        while (!f.atEnd()) {
            const QStringList p = QString::fromUtf8(f.readLine()).trimmed().split(u' ');
            if (p.size() != 8)
                continue;
            domande += p[4].toInt();
            si += p[5].toInt();
            altriMessaggi += p[6].toInt();
            dueVersioni += p[7].toInt();
            if (p[1] == u"S"_s) {
                ++salvati;
                perRecord[p[0]].append({p[2], p[3]});
            } else if (p[1] == u"R"_s) {
                ++rinunciati;
            } else {
                ++falliti;
            }
        }
    }
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);
    int coppie = 0, catenaRotta = 0;
    QMap<QString, QString> suFile;
    for (long n : movimenti)
        suFile.insert(u"M%1"_s.arg(n), versioneMovimento(n));
    for (const QString &n : kNazioni)
        suFile.insert(u"N"_s + n, versioneNazione(n));
    for (const QString &d : kDistinte)
        suFile.insert(u"D"_s + d, versioneDistinta(d));
    for (const QString &z : kCentri)
        suFile.insert(u"C"_s + z, versioneCentro(z));
    for (auto it = suFile.cbegin(); it != suFile.cend(); ++it) {
        const QVector<Salvataggio> &v = perRecord.value(it.key());
        QHash<QString, QString> seguito;
        QHash<QString, int> letture;
        for (const Salvataggio &x : v) {
            coppie += letture[x.base]++;   // each earlier save that read the same version makes a pair
            seguito.insert(x.base, x.nuovo);
        }
        // From the first token, one save after the other, to the one on file.
        QString t = kInizio;
        int passi = 0;
        while (seguito.contains(t) && passi <= v.size()) {
            t = seguito.value(t);
            ++passi;
        }
        if (passi != v.size() || t != it.value()) {
            ++catenaRotta;
            std::printf("record %s: %d saves, a chain of %d reaching %s, on file %s\n", qPrintable(it.key()), int(v.size()), passi,
                        qPrintable(t), qPrintable(it.value()));
        }
    }
    const bool stockUguale = stock() == stockPrima;
    c.DbAzienda.Close();

    std::printf("%d stations, %d rounds each, on %d movements of two rows, %d nations, %d bills of two rows and %d work centres of "
                "two rows (one without its row 0)\n",
                stazioni, giri, kMovimenti, int(kNazioni.size()), int(kDistinte.size()), int(kCentri.size()));
    std::printf("%-52s %8d\n", "saves told \"Salvato\"", salvati);
    std::printf("%-52s %8d\n", "questions asked", domande);
    std::printf("%-52s %8d\n", "  answered \"Si\"", si);
    std::printf("%-52s %8d\n", "saves ended by \"No\"", rinunciati);
    std::printf("%-52s %8d\n", "saves failed (file locked past the wait, told)", falliti);
    std::printf("%-52s %8d\n", "other messages shown", altriMessaggi);
    std::printf("%-52s %8d (must be 0)\n", "loads of a centre that showed two versions", dueVersioni);
    std::printf("%-52s %8d (must be 0)\n", "pairs of saves that read the same version", coppie);
    std::printf("%-52s %8d (must be 0)\n", "records whose saves are not one chain", catenaRotta);
    std::printf("%-52s %8s\n", "stock of the movements' articles as it began", stockUguale ? "yes" : "NO");
    std::printf("%-52s %8d\n", "stations that did not end well", figliFalliti);
    return coppie == 0 && dueVersioni == 0 && catenaRotta == 0 && stockUguale && figliFalliti == 0 ? 0 : 1;
}
