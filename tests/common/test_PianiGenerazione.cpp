// The plans of batch generation: the three fixed-width layouts written and
// read back byte for byte, their place in the per-user work folder, the
// all-or-nothing writer; the contract description placeholders; the 22-value
// key that decides which documents share a summary document.
#include "ChiaveRiepilogo.h"
#include "DescrizioneContratto.h"
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniFile.h"
#include "PianiGenerazione.h"
#include "dao.h"
#include "fixture.h"
#include "sistema.h"
#include "support/Processo.h"
#include "support/TempDir.h"
#include "support/VolumePieno.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace FunzioniComuni;
using namespace Qt::Literals::StringLiterals;
using vb::Variant;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so the tests below
// check existence separately where the difference matters.
QByteArray leggiFile(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(PianiGenerazione, DeferredLineBytesGolden)
{
    // 1.234 as the field formatter shows it, one blank for the blank series,
    // the causal description cut to 20, the accented letter one byte.
    RigaFatturaDifferita r{u"12"_s, u" "_s, u"31/01/2025"_s, u"1.234"_s, u" "_s, u"15/01/2025"_s, u"010"_s,
                           u"Vendita più lunga di venti"_s};
    // The columns are 6 for the number, 1 for the series, 10 for the date, then 6, 1 and 10 again
    // for the transport document, 3 for the causal and 20 for its description: 57 in all. "12" is
    // thus followed by five blanks, four of padding and one for the series. The blank after \xF9
    // also ends the hex escape, which would swallow a following hex digit.
    const QByteArray atteso = "12     31/01/20251.234  15/01/2025010Vendita pi\xF9 lunga di\r\n";
    const QByteArray riga = CodificaRiga(r);
    EXPECT_EQ(riga, atteso);
    EXPECT_EQ(riga.size(), 57 + 2);

    // The reader takes a line without its terminator, so the two bytes of CR LF are dropped first.
    const RigaFatturaDifferita letta = LeggiRigaFatturaDifferita(riga.chopped(2));
    EXPECT_EQ(letta.numero, u"12"_s);
    EXPECT_EQ(letta.serie, u" "_s);
    EXPECT_EQ(letta.numeroDdt, u"1.234"_s);
    // The blank series comes back as one blank and not as an empty string, while the padding of
    // the number beside it is removed.
    EXPECT_EQ(letta.serieDdt, u" "_s);
    EXPECT_EQ(letta.causale, u"010"_s);
    EXPECT_EQ(letta.descrizioneCausale, u"Vendita più lunga di"_s);
}

TEST(PianiGenerazione, EveryLayoutHasItsWidthAndReadsBack)
{
    const RigaFatturaDifferita d{u"123456"_s, u"A"_s, u"01/02/2025"_s, u"99.999"_s, u"B"_s, u"31/01/2025"_s, u"001"_s, u"Fattura"_s};
    const RigaFatturaContratto c{u"7"_s, u"C"_s, u"28/02/2025"_s, u"CTR-001"_s, u"01/01/2024"_s, u"002"_s, u"Contratti"_s,
                                 u"000042"_s, u"RB6"_s, u"28/02/2025"_s};
    // Empty fields are written as blanks and must read back empty, whereas the blank series must
    // stay a blank; the equality check further down holds both rules at once.
    const RigaFatturaContratto senzaPagamento{u"8"_s, u" "_s, u"28/02/2025"_s, u"X"_s, u""_s, u"002"_s, u""_s, u"000042"_s, u""_s, u""_s};
    const RigaFatturaImpegno i{u"15"_s, u" "_s, u"03/03/2025"_s, u"40"_s, u"A"_s, u"01/03/2025"_s, u"003"_s, u"Evasione"_s,
                               u"RIFERIMENTI CONTROPARTE"_s};

    EXPECT_EQ(CodificaRiga(d).size(), 59);
    EXPECT_EQ(CodificaRiga(c).size(), 81);
    EXPECT_EQ(CodificaRiga(senzaPagamento).size(), 81);
    EXPECT_EQ(CodificaRiga(i).size(), 89);
    // Columns 66 to 68 hold the payment code and the ten characters of the last date follow,
    // closing the line at 66 + 3 + 10 = 79.
    EXPECT_EQ(CodificaRiga(c).mid(66, 3), "RB6");
    EXPECT_EQ(CodificaRiga(senzaPagamento).mid(66, 3), "   ");
    // The first 57 columns have the same widths as the deferred layout; the reference text takes
    // the 30 after them, which makes 87.
    EXPECT_EQ(CodificaRiga(i).mid(57, 30), QByteArray("RIFERIMENTI CONTROPARTE").leftJustified(30, ' '));

    EXPECT_EQ(LeggiRigaFatturaDifferita(CodificaRiga(d).chopped(2)), d);
    EXPECT_EQ(LeggiRigaFatturaContratto(CodificaRiga(c).chopped(2)), c);
    EXPECT_EQ(LeggiRigaFatturaContratto(CodificaRiga(senzaPagamento).chopped(2)), senzaPagamento);
    EXPECT_EQ(LeggiRigaFatturaImpegno(CodificaRiga(i).chopped(2)), i);
    // A line cut short (a file edited by hand) reads as filled with blanks.
    EXPECT_EQ(LeggiRigaFatturaDifferita("5      01/02/2025").serieDdt, u" "_s);
}

class PianiSuDisco : public AziendaDemo {};

TEST_F(PianiSuDisco, PathsOfTheProcessInThePerUserWorkFolderUpperCase)
{
    // The expected folder is taken from the temporary archive's path instead of being spelled out,
    // so the plans must lie beside that archive wherever it is placed.
    const QString cartella = QFileInfo(FileArchivioTemporaneo()).absolutePath();
    const struct { TipoPiano tipo; const char *nome; int larghezza; } casi[] = {
        {TipoPiano::FattureDifferite, "FATTDIFF.TXT", 57},
        {TipoPiano::FattureContratti, "FATTCONT.TXT", 79},
        {TipoPiano::FattureImpegni, "FATTIMPE.TXT", 87},
    };
    for (const auto &caso : casi) {
        const QFileInfo percorso(PercorsoPiano(caso.tipo));
        // The file name is not the bare one in the table: it goes through the per-process naming,
        // which keeps programs running together from sharing a plan.
        EXPECT_EQ(percorso.fileName(), sistema::NomeDelProcesso(QString::fromLatin1(caso.nome)));
        EXPECT_EQ(percorso.absolutePath(), cartella);
        EXPECT_NE(percorso.absolutePath(), QFileInfo(CartellaProgramma()).absoluteFilePath());
        EXPECT_EQ(LarghezzaPiano(caso.tipo), caso.larghezza);
    }
}

// Two programs of one user plan the same batch at once: each reads back the
// plan it wrote itself. A program killed with its plan written leaves it
// until the next program of the station uses the folder.
TEST_F(PianiSuDisco, EachProgramReadsBackThePlanItWrote)
{
    const auto differita = [](const QString &numero) {
        RigaFatturaDifferita r;
        r.numero = numero;
        return r;
    };
    // Our plan has one line and the other program's has two, so the number of lines read back
    // tells whose file was opened: 1 is ours, 2 would be the other's.
    const struct {
        TipoPiano tipo;
        QByteArray nostro, altro;
        // The three readers return vectors of different types; wrapping them as a line count lets
        // one loop serve them all.
        std::function<int()> righe;
    } casi[] = {
        {TipoPiano::FattureDifferite, CodificaRiga(differita(u"1"_s)), CodificaRiga(differita(u"7"_s)) + CodificaRiga(differita(u"8"_s)),
         [] { return int(LeggiPianoFattureDifferite().size()); }},
        {TipoPiano::FattureContratti, CodificaRiga(RigaFatturaContratto{u"1"_s}),
         CodificaRiga(RigaFatturaContratto{u"7"_s}) + CodificaRiga(RigaFatturaContratto{u"8"_s}),
         [] { return int(LeggiPianoFattureContratti().size()); }},
        {TipoPiano::FattureImpegni, CodificaRiga(RigaFatturaImpegno{u"1"_s}),
         CodificaRiga(RigaFatturaImpegno{u"7"_s}) + CodificaRiga(RigaFatturaImpegno{u"8"_s}),
         [] { return int(LeggiPianoFattureImpegni().size()); }},
    };
    for (const auto &c : casi) {
        const QString nome = QFileInfo(PercorsoPiano(c.tipo)).fileName();
        SCOPED_TRACE(nome.toStdString());
        ASSERT_TRUE(ScriviFilePiano(PercorsoPiano(c.tipo), c.nostro));
        // The path is worked out inside the lambda, hence in the other process, and so carries
        // that process's name. Computing it beforehand would make both write to the same file.
        EXPECT_EQ(inAltroProcesso([&] { return ScriviFilePiano(PercorsoPiano(c.tipo), c.altro) ? 0 : 1; }), 0);
        EXPECT_EQ(c.righe(), 1) << "the plan this program wrote";
        // The other process ends by SIGKILL right after writing, so no cleanup of its own can run;
        // the status is 128 plus the signal number. Returning 1 when the write fails keeps that
        // case from passing for the kill.
        EXPECT_EQ(inAltroProcesso([&] {
                      if (ScriviFilePiano(PercorsoPiano(c.tipo), c.altro))
                          finisceQui();
                      return 1;
                  }),
                  128 + SIGKILL);
        // The part of the name before the first hyphen is shared by the plans of one type, so the
        // pattern finds those of other processes as well as ours.
        const QString inizio = nome.section(u'-', 0, 0) + u'*';
        // Asking for the work folder is what clears the dead program's plan, so the listing must
        // hold ours alone. It also shows that the first process, which ended normally, left
        // nothing behind.
        EXPECT_EQ(QDir(CartellaDiLavoro()).entryList({inizio}), QStringList{nome});
        // The clearing must spare the plan of a process that is still running, here our own.
        EXPECT_EQ(c.righe(), 1);
    }
}

TEST_F(PianiSuDisco, WrittenWholeReadByRunsMissingReadsEmpty)
{
    EXPECT_TRUE(LeggiPianoFattureDifferite().isEmpty());   // no plan yet

    // 12/A with two transport documents, 12/B, 13 of the blank series.
    const QVector<RigaFatturaDifferita> righe = {
        {u"12"_s, u"A"_s, u"31/01/2025"_s, u"5"_s, u"A"_s, u"10/01/2025"_s, u"010"_s, u"Vendita"_s},
        {u"12"_s, u"A"_s, u"31/01/2025"_s, u"7"_s, u"A"_s, u"12/01/2025"_s, u"010"_s, u"Vendita"_s},
        {u"12"_s, u"B"_s, u"31/01/2025"_s, u"1.234"_s, u" "_s, u"12/01/2025"_s, u"010"_s, u"Vendita"_s},
        {u"13"_s, u" "_s, u"31/01/2025"_s, u"6"_s, u"A"_s, u"11/01/2025"_s, u"010"_s, u"Vendita"_s},
    };
    QString errore;
    ASSERT_TRUE(ScriviPiano(PercorsoPiano(TipoPiano::FattureDifferite), righe, &errore)) << errore.toStdString();
    const QByteArray byte = leggiFile(PercorsoPiano(TipoPiano::FattureDifferite));
    // Four lines of 57 columns plus CR LF make 236 bytes, with no header or trailer.
    EXPECT_EQ(byte.size(), 4 * 59);
    EXPECT_EQ(byte.count("\r\n"), 4);

    const auto lette = LeggiPianoFattureDifferite();
    EXPECT_EQ(lette, righe);
    const auto documenti = DocumentiDelPiano(lette);
    ASSERT_EQ(documenti.size(), 3);
    EXPECT_EQ(documenti[0].size(), 2);
    EXPECT_EQ(documenti[1].front().serie, u"B"_s);
    EXPECT_EQ(documenti[2].front().serie, u" "_s);

    // A new plan replaces the old one whole; an empty one leaves an empty file.
    ASSERT_TRUE(ScriviPiano(PercorsoPiano(TipoPiano::FattureDifferite), QVector<RigaFatturaDifferita>{righe[3]}));
    EXPECT_EQ(LeggiPianoFattureDifferite().size(), 1);
    ASSERT_TRUE(ScriviPiano(PercorsoPiano(TipoPiano::FattureDifferite), QVector<RigaFatturaDifferita>{}));
    // An empty plan and a missing one both read as no lines, so the file itself is checked to tell
    // them apart.
    EXPECT_TRUE(QFile::exists(PercorsoPiano(TipoPiano::FattureDifferite)));
    EXPECT_TRUE(LeggiPianoFattureDifferite().isEmpty());
    EXPECT_TRUE(CancellaPiano(TipoPiano::FattureDifferite));
    EXPECT_FALSE(QFile::exists(PercorsoPiano(TipoPiano::FattureDifferite)));
}

TEST(PianiGenerazione, AFailedWriteNamesTheFileAndLeavesNoPlan)
{
    TempDir dir;
    // A plain file where the folder should be: nothing can be created under it.
    QFile ostacolo(dir.file(u"cartella"_s));
    ASSERT_TRUE(ostacolo.open(QIODevice::WriteOnly));
    ostacolo.close();
    const QString percorso = dir.file(u"cartella/FATTCONT.TXT"_s);
    QString errore;
    EXPECT_FALSE(ScriviPiano(percorso, QVector<RigaFatturaContratto>{{u"1"_s}}, &errore));
    EXPECT_TRUE(errore.contains(u"FATTCONT.TXT"_s)) << errore.toStdString();
    EXPECT_FALSE(QFile::exists(percorso));

    // The plan there stays as it was when the new one cannot replace it.
    const QString esistente = dir.file(u"FATTIMPE.TXT"_s);
    ASSERT_TRUE(ScriviPiano(esistente, QVector<RigaFatturaImpegno>{{u"9"_s}}));
    const QByteArray prima = leggiFile(esistente);
    // Without write permission on the folder no file can be created or renamed in it, though the
    // plan itself remains readable.
    QFile(dir.path()).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // The result is kept and judged later, so that the permissions are restored before any check
    // and the folder can be removed at the end.
    const bool scritto = ScriviPiano(esistente, QVector<RigaFatturaImpegno>{{u"10"_s}, {u"10"_s}});
    QFile(dir.path()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!scritto) {   // root writes anyway
        EXPECT_EQ(leggiFile(esistente), prima);
    }
    // The two files are the obstacle and the plan, and the count is the same whether or not the
    // write went through.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);   // no temporary left

    // A volume that fills up while the plan is written: the same.
    const QByteArray ultimo = leggiFile(esistente);
    {
        // Half the present plan is 44 bytes for one line of 89, or 89 for two, and the new plan
        // needs 178, so it cannot fit in either case.
        VolumePieno pieno(ultimo.size() / 2);
        errore.clear();
        EXPECT_FALSE(ScriviPiano(esistente, QVector<RigaFatturaImpegno>{{u"11"_s}, {u"11"_s}}, &errore));
        // A refused write proves that the failure came from the full volume and not from some
        // other cause.
        EXPECT_GT(pieno.rifiuti(), 0);
    }
    EXPECT_TRUE(errore.contains(u"FATTIMPE.TXT"_s)) << errore.toStdString();
    EXPECT_EQ(leggiFile(esistente), ultimo);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST(DescrizioneContratto, Placeholders)
{
    // The 31st is a deliberate choice: counting months back from it must still give February,
    // which has no such day.
    const QDate fineMarzo(2025, 3, 31);
    // The periodicity decides how many months %t lists, ending with the reference month: 3 gives
    // two, 4 three, 5 four and 6 six. With 5 and February 2025 the list starts in November 2024,
    // so each month carries its own year. In "%%m" the first sign is kept as unknown and the
    // second still opens a placeholder.
    const struct { const char16_t *descrizione; QDate riferimento; int periodicita; const char16_t *atteso; } casi[] = {
        {u"Canone %m %a", fineMarzo, 2, u"Canone marzo 2025"},
        {u"al %g/%a", QDate(2024, 2, 9), 2, u"al 09/2024"},
        {u"%t", fineMarzo, 2, u"marzo 2025"},                                     // Mensile: the month alone
        {u"%t", fineMarzo, 0, u"marzo 2025"},                                     // Settimanale
        {u"%t", fineMarzo, 3, u"febbraio 2025, marzo 2025"},                      // Bimestrale
        {u"%t", fineMarzo, 4, u"gennaio 2025, febbraio 2025, marzo 2025"},        // Trimestrale
        {u"%t", QDate(2025, 2, 28), 5, u"novembre 2024, dicembre 2024, gennaio 2025, febbraio 2025"},
        {u"%t", QDate(2025, 6, 30), 6, u"gennaio 2025, febbraio 2025, marzo 2025, aprile 2025, maggio 2025, giugno 2025"},
        {u"%t", fineMarzo, 7, u"marzo 2025"},                                     // Annuale
        {u"sconto 10%x %", fineMarzo, 2, u"sconto 10%x %"},                       // unknown and final kept
        {u"100%", fineMarzo, 2, u"100%"},
        {u"%%m", fineMarzo, 2, u"%marzo"},
    };
    for (const auto &c : casi)
        EXPECT_EQ(EspandiDescrizioneContratto(QString::fromUtf16(c.descrizione), c.riferimento, c.periodicita),
                  QString::fromUtf16(c.atteso))
            << QString::fromUtf16(c.descrizione).toStdString() << " " << c.periodicita;
}

TEST(DescrizioneContratto, MonthNamesItalianWhateverTheLocale)
{
    // The default locale belongs to the whole process, so it is saved here and put back at the
    // end; otherwise later tests would run with the American one.
    const QLocale prima;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(EspandiDescrizioneContratto(u"%m"_s, QDate(2025, 12, 1), 2), u"dicembre"_s);
    QLocale::setDefault(prima);
}

class ChiaviRiepilogo : public AziendaDemo {
protected:
    // Stores a transport document and reads its key back through a recordset, so the comparison
    // works on values as the database returns them. The number must differ at every call within a
    // test, because the record is found by it alone.
    ChiaveRiepilogo chiave(long numero, const QVector<QPair<QString, Variant>> &campi)
    {
        QVector<QPair<QString, Variant>> tutti = {{u"Numero"_s, numero}, {u"Serie"_s, u"A"_s}, {u"Codice Cliente"_s, u"000001"_s},
                                                  {u"Ragione Sociale"_s, u"Rossi"_s}, {u"Sconto Pagamento %"_s, 2.0},
                                                  {u"Spese di incasso"_s, vb::Currency(1.5)}, {u"Cambio"_s, 1.0}};
        // A field already among the defaults is replaced in place, so that no column is named
        // twice in the insertion; others are appended.
        for (const auto &c : campi) {
            auto it = std::find_if(tutti.begin(), tutti.end(), [&](const auto &p) { return p.first == c.first; });
            if (it != tutti.end())
                it->second = c.second;
            else
                tutti.push_back(c);
        }
        aggiungi(u"Documenti di trasporto"_s, tutti);
        dao::Recordset rs = db.OpenRecordset(u"SELECT * FROM [Documenti di trasporto] WHERE Numero = "_s + QString::number(numero),
                                             dao::dbOpenSnapshot);
        return LeggiChiaveRiepilogo(rs);
    }
};

TEST_F(ChiaviRiepilogo, DisplayFormForMostStoredForRateAndVat)
{
    const ChiaveRiepilogo base = chiave(1, {});
    EXPECT_EQ(base.testi[0], u"000001"_s);
    // The exchange rate is the 16th value but is kept outside the texts, so from the 17th on the
    // index in the texts is two less than the position: 17 gives 15.
    EXPECT_EQ(base.testi[15], u"2,00"_s);   // "Sconto Pagamento %", the 17th value
    EXPECT_EQ(base.cambio, 1.0);
    EXPECT_FALSE(base.scorporoIva);

    // The expected number is the position of the first differing value counted from 1, with 0 for
    // equal keys. A discount of 2.001 shows as "2,00" and makes no difference, while a rate of
    // 1.0000001 does, being compared as stored. In document 9 both the name and the stamps differ,
    // and the name, second in order, is reported.
    const struct { long numero; QVector<QPair<QString, Variant>> campi; int differenza; } casi[] = {
        {2, {{u"Sconto Pagamento %"_s, 2.001}}, 0},         // same display "2,00"
        {3, {{u"Cambio"_s, Variant::null()}}, 0},           // Null rate reads 1
        {4, {{u"Scorporo iva"_s, false}}, 0},
        {5, {{u"Cambio"_s, 1.0000001}}, 16},                // the rate as stored
        {6, {{u"Codice Pagamento"_s, u"RB"_s}}, 6},
        {7, {{u"Spese di incasso"_s, vb::Currency(1.6)}}, 20},
        {8, {{u"Scorporo iva"_s, true}}, 22},
        {9, {{u"Ragione Sociale"_s, u"Bianchi"_s}, {u"Bolli"_s, vb::Currency(2)}}, 2},   // first difference
        {10, {{u"Codice Cliente"_s, u"000002"_s}}, 1},
    };
    for (const auto &c : casi) {
        const ChiaveRiepilogo k = chiave(c.numero, c.campi);
        EXPECT_EQ(base.PrimaDifferenza(k), c.differenza) << c.numero;
        EXPECT_EQ(base == k, c.differenza == 0) << c.numero;
        if (c.differenza == 0) {
            // Equal keys must have equal hashes, or a hashed container would put documents of one
            // summary in separate groups.
            EXPECT_EQ(std::hash<ChiaveRiepilogo>()(base), std::hash<ChiaveRiepilogo>()(k)) << c.numero;
            // Equality and ordering must agree: neither key comes before the other when they are
            // equal, and one must when they differ, or a sorted container would merge distinct
            // summaries.
            EXPECT_FALSE(base < k || k < base) << c.numero;
        } else {
            EXPECT_TRUE(base < k || k < base) << c.numero;
        }
    }
    // The names are indexed from 0, so the reported positions 16 and 22 correspond to entries 15
    // and 21.
    EXPECT_EQ(ChiaveRiepilogo::NomiCampi()[15], u"Cambio"_s);
    EXPECT_EQ(ChiaveRiepilogo::NomiCampi()[21], u"Scorporo iva"_s);
}

} // namespace
