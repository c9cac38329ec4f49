#include "Riba.h"
#include "FunzioniComuniAnsi.h"
#include <charconv>
#include <functional>

namespace Scadenze {

using namespace Qt::Literals::StringLiterals;
using vb::Currency;

namespace {

// A value in its columns: left-aligned, padded with blanks, cut at the width.
QString c(const QString &testoRiba, int larghezza)
{
    return testoRiba.left(larghezza).leftJustified(larghezza, u' ');
}
QString spazi(int n) { return QString(n, u' '); }
QString cifre(long long n, int larghezza) { return QString::number(n).rightJustified(larghezza, u'0'); }

bool codiceBanca(const QString &codice)
{
    if (codice.size() != 5 || codice == u"00000"_s)
        return false;
    for (QChar ch : codice)
        if (!ch.isDigit())
            return false;
    return true;
}
// The amount as carried by the records: cents in euro, units otherwise.
qint64 arrotondato(Currency importo, bool euro)
{
    const qint64 passo = euro ? 100 : Currency::Scale;
    const qint64 r = importo.raw();
    return (r >= 0 ? r + passo / 2 : r - passo / 2) / passo;
}
QString importoArrotondato(qint64 valore, int larghezza)
{
    const QString t = cifre(valore, larghezza);
    return valore < 0 || t.size() > larghezza ? QString() : t;
}

} // namespace

QString AvvisoBancaDebitore(const EffettoRiba &e)
{
    return u"Attenzione è stata cancellata dall'archivio banche cliente la banca "_s + e.codiceBanca + u'/'
           + e.codiceAgenzia + u"."_s + u'\r' + u"Mancano alcuni codici ABI e CAB nel file RIBA generato."_s;
}

QString NomeFileRiba(long numeroDistinta, int copia)
{
    return u"RIB"_s + cifre(numeroDistinta, 5) + u'.' + cifre(copia, 3);
}

QString NomeSupportoRiba(const QString &riferimento, long progressivo)
{
    return c(riferimento.trimmed(), 14) + cifre(progressivo, 6).right(6);
}

QString ImportoRiba(Currency importo, bool euro, int larghezza)
{
    return importoArrotondato(arrotondato(importo, euro), larghezza);
}

bool ImportoEmettibile(Currency importo, bool euro) { return arrotondato(importo, euro) > 0; }

QString ImportoDocumentoRiba(Currency importo)
{
    const qint64 r = importo.raw();
    const qint64 a = r < 0 ? -r : r;
    QString t = QString::number(a / Currency::Scale);
    QString dec = cifre(a % Currency::Scale, 4);
    while (dec.endsWith(u'0'))
        dec.chop(1);
    if (!dec.isEmpty())
        t += u',' + dec;
    return r < 0 ? u'-' + t : t;
}

namespace {

// The records of the file written straight into its bytes: each value in its
// columns as plain ASCII (one byte for each UTF-16 unit).
class Record {
public:
    explicit Record(QByteArray &byte) : b_(byte) {}
    // Left-aligned, padded with blanks, cut at the width.
    Record &campo(QStringView testoRiba, qsizetype larghezza)
    {
        const qsizetype n = std::min(testoRiba.size(), larghezza);
        FunzioniComuni::AccodaAscii(b_, testoRiba.left(n));
        b_.append(larghezza - n, ' ');
        return *this;
    }
    // Whole, as it is.
    Record &testo(QStringView testoRiba)
    {
        FunzioniComuni::AccodaAscii(b_, testoRiba);
        return *this;
    }
    Record &byte(QByteArrayView b)
    {
        b_.append(b);
        return *this;
    }
    Record &spazi(qsizetype n)
    {
        b_.append(n, ' ');
        return *this;
    }
    // Zero-padded on the left to the width, never cut (as cifre() writes it).
    Record &cifre(qint64 n, int larghezza)
    {
        char t[24];
        const auto [fine, errore] = std::to_chars(t, t + sizeof t, n);
        const qsizetype k = fine - t;
        if (k < larghezza)
            b_.append(larghezza - k, '0');
        b_.append(t, k);
        return *this;
    }
    // A date as ddMMyy, or with `separatore` as dd/MM/yy; blanks in its
    // columns when it is not valid.
    Record &data(const QDate &d, char separatore = 0)
    {
        const qsizetype larghezza = separatore ? 8 : 6;
        if (!d.isValid())
            return spazi(larghezza);
        const auto dueCifre = [this](int v) { b_.append(char('0' + v / 10)).append(char('0' + v % 10)); };
        dueCifre(d.day());
        if (separatore)
            b_.append(separatore);
        dueCifre(d.month());
        if (separatore)
            b_.append(separatore);
        dueCifre(d.year() % 100);
        return *this;
    }
    // The beginning of a bill's record: blank, type and the bill's number in the file.
    Record &inizio(const char (&tipo)[3], qint64 numero) { return spazi(1).byte(tipo).cifre(numero, 7); }
    Record &fine(QByteArrayView separatore) { return byte(separatore); }

private:
    QByteArray &b_;
};

// The columns of a value as c() writes them, made once for records that
// repeat them on every bill.
QByteArray colonne(const std::function<void(Record &)> &scrivi)
{
    QByteArray b;
    Record r(b);
    scrivi(r);
    return b;
}

} // namespace

FileRiba ComponiFileRiba(const DistintaRiba &d)
{
    FileRiba f;
    const QString x = d.euro ? u"E"_s : u"I"_s;
    const BancaRiba &b = d.banca;
    const QString lista = u"Distinta n. "_s + QString::number(d.numero);

    if (!b.trovata)
        f.errori << lista + u": banca di presentazione non presente in Banche Azienda."_s;
    else {
        if (b.sia.trimmed().isEmpty())
            f.errori << lista + u": codice SIA della banca di presentazione mancante."_s;
        else if (b.sia.trimmed().size() != 5)
            f.errori << lista + u": il codice SIA della banca di presentazione deve avere 5 caratteri."_s;
        if (!codiceBanca(b.abi) || !codiceBanca(b.cab))
            f.errori << lista + u": codici ABI/CAB della banca di presentazione non validi."_s;
        if (b.conto.trimmed().isEmpty())
            f.errori << lista + u": conto ordinante della banca di presentazione mancante."_s;
        else if (b.conto.trimmed().size() != 12)
            f.errori << lista + u": il conto ordinante della banca di presentazione deve avere 12 caratteri."_s;
    }
    if (d.effetti.isEmpty())
        f.errori << lista + u": nessun effetto."_s;

    const QByteArrayView separatore = d.senzaSeparatori ? QByteArrayView() : QByteArrayView("\r\n");
    QByteArray byte;
    byte.reserve((2 + 7 * d.effetti.size()) * (120 + separatore.size()));
    Record r(byte);
    // The support's name, then six free columns.
    const QString supporto = NomeSupportoRiba(b.riferimento, d.progressivo ? d.progressivo : d.numero) + spazi(6);
    r.campo(d.internetBanking ? u" IB" : u" RB", 3).campo(b.sia, 5).campo(b.abi, 5).data(d.emissione);
    r.testo(supporto).spazi(68).campo(x, 7).fine(separatore);

    // What every bill's records repeat, in their columns once for all.
    const QByteArray emissione = colonne([&](Record &c) { c.data(d.emissione).spazi(6); });
    const QByteArray presentazione = colonne([&](Record &c) { c.byte("-").campo(b.abi, 5).campo(b.cab, 5).campo(b.conto, 12); });
    const QByteArray sia = colonne([&](Record &c) { c.spazi(12).campo(b.sia, 5).byte("4"); });
    const QByteArray valuta = colonne([&](Record &c) { c.spazi(6).testo(x); });
    const QByteArray creditore = colonne([&](Record &c) {
        const QString &ragione = d.azienda.ragioneSociale;
        c.campo(QStringView(ragione).left(24), 24).campo(QStringView(ragione).mid(std::min<qsizetype>(24, ragione.size())), 24);
        c.campo(d.azienda.indirizzo, 24).campo(d.azienda.citta, 24).spazi(14);
    });
    const QByteArray fiscaleCreditore = colonne([&](Record &c) { c.spazi(10).campo(d.azienda.idFiscale, 16).spazi(4); });
    const QByteArray firma = colonne([&](Record &c) {
        c.campo(b.firma, 20).campo(b.intendenza, 15);
        const QStringView autorizzazione = QStringView(b.numeroAutorizzazione).trimmed().left(10);
        c.spazi(10 - autorizzazione.size()).testo(autorizzazione);
        c.data(b.dataAutorizzazione).spazi(49);
    });

    qint64 totale = 0;
    int n = 0;
    QVector<long> numeri;   // the bills as their records follow each other
    numeri.reserve(d.effetti.size());
    for (const EffettoRiba &e : d.effetti) {
        const auto effetto = [&] { return lista + u", effetto n. "_s + QString::number(e.numero) + u": "_s; };
        if (!e.trovata) {
            f.errori << effetto() + u"scadenza non presente in archivio."_s;
            continue;
        }
        if (e.emesso)
            f.errori << effetto() + u"effetto già emesso."_s;
        else if (!e.distinta)
            f.errori << effetto() + u"effetto non in distinta."_s;
        if (!e.scadenza.isValid())
            f.errori << effetto() + u"data di scadenza mancante."_s;
        if (!e.bancaDebitoreTrovata)
            f.avvisi << AvvisoBancaDebitore(e);
        if (e.idFiscale.trimmed().isEmpty())
            f.avvisi << effetto() + u"il cliente "_s + e.codiceCliente + u' ' + e.ragioneSociale.trimmed()
                            + u" non ha partita IVA né codice fiscale."_s;
        if (!codiceBanca(e.abi) || !codiceBanca(e.cab))
            f.errori << effetto() + u"codici ABI/CAB della banca del cliente non validi."_s;
        const qint64 valore = arrotondato(e.importo, d.euro);
        const bool importoValido = valore > 0 && valore < 10'000'000'000'000;   // 13 digits
        if (!importoValido)
            f.errori << effetto() + u"importo non valido."_s;
        totale += valore;
        ++n;
        numeri << e.numero;
        if (!f.valido())
            continue;   // no file: its bytes are not written

        r.inizio("14", n).byte(emissione).data(e.scadenza).byte("30000").cifre(valore, 13);
        r.byte(presentazione).campo(e.abi, 5).campo(e.cab, 5).byte(sia).campo(e.codiceCliente, 16).byte(valuta).fine(separatore);
        r.inizio("20", n).byte(creditore).fine(separatore);
        const QStringView ragione(e.ragioneSociale);
        r.inizio("30", n).campo(ragione.left(30), 30).campo(ragione.mid(std::min<qsizetype>(30, ragione.size())), 30);
        r.campo(e.idFiscale, 16).spazi(34).fine(separatore);
        r.inizio("40", n).campo(e.indirizzo, 30).campo(e.cap, 5).campo(QStringView(e.citta).trimmed(), 23);
        r.campo(QStringView(e.provincia).trimmed(), 2).campo(e.descrizioneBanca, 15).campo(e.descrizioneAgenzia, 15).spazi(20);
        r.fine(separatore);
        // "PER LA FATTURA N." and the document's number and series in 40
        // columns, then "DEL " and its date, " DI IMPORTO:" and its amount in 16.
        r.inizio("50", n);
        const qsizetype inizioRiferimento = byte.size();
        r.byte("PER LA FATTURA N.").cifre(e.numeroDocumento, 0);
        if (!QStringView(e.serie).trimmed().isEmpty())
            r.byte("/").testo(e.serie);
        const qsizetype scritti = byte.size() - inizioRiferimento;
        if (scritti > 40)
            byte.truncate(inizioRiferimento + 40);
        else
            r.spazi(40 - scritti);
        const QString importoDocumento = ImportoDocumentoRiba(e.importoDocumento);
        r.byte("DEL ").data(e.dataDocumento, '/').byte(" DI IMPORTO:");
        r.spazi(16 - std::min<qsizetype>(16, importoDocumento.size())).testo(QStringView(importoDocumento).left(16));
        r.byte(fiscaleCreditore).fine(separatore);
        r.inizio("51", n);
        const qsizetype inizioNumero = byte.size();
        r.cifre(e.numero, 10);
        if (byte.size() - inizioNumero > 10)
            byte.remove(inizioNumero, byte.size() - inizioNumero - 10);
        r.byte(firma).fine(separatore);
        r.inizio("70", n).spazi(110).fine(separatore);
    }
    const QString totaleFile = importoArrotondato(totale, 15);
    if (totaleFile.isEmpty())
        f.errori << lista + u": totale non valido."_s;
    const int numeroRecord = 2 + 7 * n;
    if (!f.valido())
        return f;
    r.byte(" EF").campo(QStringView(b.sia).trimmed(), 5).campo(QStringView(b.abi).trimmed(), 5).data(d.emissione);
    r.testo(supporto).cifre(n, 7).campo(totaleFile, 15).byte("000000000000000");
    r.cifre(numeroRecord, 7).spazi(24).campo(x, 7).fine(separatore);
    f.byte = std::move(byte);

    // The whole file as the bank will read it.
    if (const std::optional<RecordNonConforme> errato = VerificaFileRiba(f.byte, d.senzaSeparatori)) {
        static const char *const kTipi[] = {"14", "20", "30", "40", "50", "51", "70"};
        const int k = errato->record;
        QString dove;
        if (k == 0)
            dove = lista + u": record IB"_s;
        else if (k - 1 < 7 * numeri.size())
            dove = lista + u", effetto n. "_s + QString::number(numeri[(k - 1) / 7]) + u": record "_s
                   + QString::fromLatin1(kTipi[(k - 1) % 7]);
        else
            dove = lista + u": record EF"_s;
        f.errori << dove + u" non conforme al tracciato della banca ("_s + errato->motivo + u")."_s;
        f.byte.clear();
        return f;
    }
    f.effetti = n;
    f.record = numeroRecord;
    return f;
}

std::optional<RecordNonConforme> VerificaFileRiba(const QByteArray &byte, bool senzaSeparatori)
{
    if (byte.isEmpty())
        return RecordNonConforme{0, u"file vuoto"_s};
    int k = 0;
    for (qsizetype i = 0; i < byte.size(); ++k) {
        qsizetype fine = senzaSeparatori ? qMin(i + 120, byte.size()) : byte.indexOf("\r\n", i);
        const bool senzaFineRiga = fine < 0;
        if (senzaFineRiga)
            fine = byte.size();
        const qsizetype lunghezza = fine - i;
        if (lunghezza != 120)
            return RecordNonConforme{k, QString::number(lunghezza) + u" caratteri invece di 120"_s};
        for (qsizetype j = i; j < fine; ++j) {
            const uchar b = uchar(byte[j]);
            if (b < 0x20 || b >= 0x7F)
                return RecordNonConforme{k, u"carattere non stampabile (codice "_s + QString::number(b)
                                                + u") in colonna "_s + QString::number(j - i + 1)};
        }
        if (senzaFineRiga)
            return RecordNonConforme{k, u"manca il fine riga"_s};
        i = senzaSeparatori ? fine : fine + 2;
    }
    return std::nullopt;
}

} // namespace Scadenze

// --- The lists of the queue

#include "Contesto.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniScadenze.h"
#include "FunzioniComuniServizi.h"
#include "LetturaRecord.h"
#include "dao.h"
#include "modRete.h"
#include "sistema.h"
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <QSet>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace Scadenze {

namespace {
QString testoRiba(const FunzioniComuni::RecordLetto &r, const QString &campo)
{
    return r.trovato() ? r.valore(campo, QString()).toString() : QString();
}
struct ErroreEmissione {
    QStringList errori;
};

// `da` renamed `a` only when no entry of the folder holds that name (the
// check and the rename are one step): 0, EEXIST when the name is held, or
// the system's error.
int rinominaFileRibaSenzaSostituire(const QString &da, const QString &a)
{
    const QByteArray x = QFile::encodeName(da), y = QFile::encodeName(a);
    if (::renameat2(AT_FDCWD, x.constData(), AT_FDCWD, y.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    // A file system without that rename: a link fails on a name held as well.
    if (::link(x.constData(), y.constData()) == 0) {
        ::unlink(x.constData());
        return 0;
    }
    if (errno != EPERM)
        return errno;
    // Nor links (FAT keys): the name checked, then renamed.
    if (QFileInfo::exists(a) || QFileInfo(a).isSymLink())
        return EEXIST;
    return ::rename(x.constData(), y.constData()) == 0 ? 0 : errno;
}

QString erroreScritturaRiba(const QString &file, int errore)
{
    return u"Errore in scrittura del file "_s + file + u": "_s + QString::fromLocal8Bit(std::strerror(errore));
}

// A temporary file of a folder, ".RIB" + the list's number + "-" + six
// characters: the file of a list before it takes its name.
const QString kInizioTemporaneoRiba = u".RIB"_s;
std::optional<long> numeroTemporaneoRiba(const QString &nome)
{
    if (!nome.startsWith(kInizioTemporaneoRiba) || nome.size() != 16 || nome[9] != u'-')
        return std::nullopt;
    bool ok = false;
    const long n = nome.mid(4, 5).toLong(&ok);
    return ok ? std::optional(n) : std::nullopt;
}

// The bytes of a list written whole to a temporary file of the folder and on
// to the disk; the file stays locked by this process (flock) until it takes
// its name or goes, so that a temporary file nobody holds is one a stopped
// emission left.
class TemporaneoRiba {
public:
    // Empty, or the reason the file could not be written (`percorso` the
    // name it was to take).
    QString Scrivi(const QString &cartella, long numero, const QByteArray &byte, const QString &percorso)
    {
        numero_ = numero;
        f_ = std::make_unique<QTemporaryFile>(QDir(cartella).filePath(kInizioTemporaneoRiba + cifre(numero, 5) + u"-XXXXXX"_s));
        if (!f_->open() || ::flock(f_->handle(), LOCK_EX) != 0 || f_->write(byte) != byte.size() || !f_->flush())
            return u"Errore in scrittura del file "_s + percorso + u": "_s + f_->errorString();
        if (::fsync(f_->handle()) != 0)
            return erroreScritturaRiba(percorso, errno);
        ::fchmod(f_->handle(), mode_t(sistema::ModoFileNuovo(f_->fileName())));
        return {};
    }
    QString Nome() const { return f_ ? f_->fileName() : QString(); }
    // The file under its list's name (see MettiAlPosto); when that fails it
    // goes with this object, unless `tieni` keeps it for the next emission.
    QString Metti(QString &percorso, bool tieni)
    {
        const QString errore = MettiAlPosto(f_->fileName(), numero_, percorso);
        if (errore.isEmpty() || tieni)
            f_->setAutoRemove(false);
        return errore;
    }

    // `temporaneo` under the first name of list `numero` no file of its
    // folder holds (RIB00001.001, then .002, ...): empty with `percorso` the
    // file, or the reason it was not renamed.
    static QString MettiAlPosto(const QString &temporaneo, long numero, QString &percorso)
    {
        const QDir dir = QFileInfo(temporaneo).dir();
        for (int copia = 1; copia <= 999; ++copia) {
            const QString nome = dir.filePath(NomeFileRiba(numero, copia));
            const int errore = rinominaFileRibaSenzaSostituire(temporaneo, nome);
            if (errore == 0) {
                percorso = nome;
                return {};
            }
            if (errore != EEXIST)
                return erroreScritturaRiba(nome, errore);
        }
        return u"Il file "_s + dir.filePath(NomeFileRiba(numero)) + u" esiste già."_s;
    }

private:
    std::unique_ptr<QTemporaryFile> f_;
    long numero_ = 0;
};

// True when no process holds the file (it is locked while it is written).
bool abbandonato(const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool libero = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return libero;
}

// The record of a definitive emission, committed with its marks and
// removed once its file has its name: in "Riferimenti standard", named
// after the temporary file, the station and the file's path its value.
const QString kRegistroEmissioneRiba = u"Emissione RIBA "_s;
QString nomeRegistro(const QString &temporaneo) { return kRegistroEmissioneRiba + QFileInfo(temporaneo).fileName(); }
void dimenticaRegistro(const QString &nome)
{
    FunzioniComuni::Contesto().DbAzienda.Execute(u"DELETE FROM [Riferimenti standard] WHERE [Nome riferimento] = ?"_s,
                                                 dao::dbFailOnError, {nome});
}
} // namespace

QStringList RiprendiEmissioniRiba(const QStringList &cartelle)
{
    struct Registro {
        QString nome, stazione, file;
    };
    QVector<Registro> registri;
    QSet<QString> nominati;
    {
        FunzioniComuni::RecordLetto r(FunzioniComuni::RecordLetto::Istruzione{
            u"SELECT [Nome riferimento], [Valore riferimento] FROM [Riferimenti standard] WHERE [Nome riferimento] LIKE ?"_s,
            {kRegistroEmissioneRiba + u"*"_s}});
        if (r.trovato())
            for (dao::Recordset &rs = r.recordset(); !rs.Eof(); rs.MoveNext()) {
                const QString valore = rs.Fields(1).Value().toString();
                registri.append({rs.Fields(0).Value().toString(), valore.section(u'\t', 0, 0), valore.section(u'\t', 1)});
                nominati.insert(registri.last().file);
            }
    }
    modRete::RilasciaBlocchiDB();
    QStringList completati;
    const QString stazione = FunzioniComuni::Contesto().NomeStazione;
    for (const Registro &r : std::as_const(registri)) {
        // Another station's file is its own to finish.
        if (r.stazione != stazione)
            continue;
        if (QFileInfo::exists(r.file)) {
            const std::optional<long> numero = numeroTemporaneoRiba(QFileInfo(r.file).fileName());
            QString percorso;
            if (!numero || !abbandonato(r.file) || !TemporaneoRiba::MettiAlPosto(r.file, *numero, percorso).isEmpty())
                continue;
            completati << percorso;
        }
        dimenticaRegistro(r.nome);
    }
    // A temporary file no record names was left before its marks were committed.
    for (const QString &cartella : cartelle)
        for (const QFileInfo &f : QDir(cartella).entryInfoList({kInizioTemporaneoRiba + u"*"_s}, QDir::Files | QDir::Hidden))
            if (numeroTemporaneoRiba(f.fileName()) && !nominati.contains(f.absoluteFilePath()) && abbandonato(f.absoluteFilePath()))
                QFile::remove(f.absoluteFilePath());
    modRete::RilasciaBlocchiDB();
    return completati;
}

QVector<long> DistinteRibaInCoda(const QString &banca, const QString &agenzia)
{
    QString sql = u"SELECT DISTINCT [Numero Distinta] FROM [Effetti da emettere] WHERE [Tipo effetto] = 'RB'"_s;
    QVector<vb::Variant> p;
    if (!banca.trimmed().isEmpty()) {
        sql += u" AND [Codice Banca] = ? AND [Codice Agenzia] = ?"_s;
        p << banca << agenzia;
    }
    QVector<long> numeri;
    FunzioniComuni::RecordLetto r(FunzioniComuni::RecordLetto::Istruzione{sql + u" ORDER BY [Numero Distinta]"_s, p});
    if (r.trovato())
        for (dao::Recordset &rs = r.recordset(); !rs.Eof(); rs.MoveNext())
            numeri << long(rs.Fields(u"Numero Distinta"_s).Value().toLongLong());
    return numeri;
}

namespace {
// What the bills of one list share: their customers' tax ids and their banks'
// codes, each read once.
struct Debitori {
    QHash<QString, QString> idFiscale;
    FunzioniComuni::CodiciBancheClienti banche;
};

// A bill from its maturity (none: gone), with its debtor's tax id, address
// and bank codes.
EffettoRiba effettoDi(long numero, const FunzioniComuni::Scadenza *s, Debitori &debitori)
{
    EffettoRiba e;
    e.numero = numero;
    e.trovata = s != nullptr;
    if (s) {
        e.distinta = s->Distinta;
        e.emesso = s->Emesso;
        e.importo = s->ImportoScadenza;
        e.importoBollo = s->ImportoBollo;
        e.codiceValuta = s->CodiceValuta;
        e.progressivoDistinta = s->ProgressivoDistinta.value_or(0);
        e.scadenza = s->DataScadenza;
        e.numeroDocumento = s->NumeroDocumento;
        e.serie = s->Serie;
        e.dataDocumento = s->DataDocumento;
        e.importoDocumento = s->ImportoDocumento;
        e.codiceCliente = s->CodiceCliente;
        e.ragioneSociale = s->RagioneSociale;
        e.descrizioneBanca = s->DescrizioneBanca;
        e.descrizioneAgenzia = s->DescrizioneAgenzia;
        e.codiceBanca = s->CodiceBanca;
        e.codiceAgenzia = s->CodiceAgenzia;
        auto id = debitori.idFiscale.find(s->CodiceCliente);
        if (id == debitori.idFiscale.end()) {
            FunzioniComuni::RecordLetto c(u"Anagrafica Clienti"_s, {s->CodiceCliente});
            QString t = testoRiba(c, u"Partita Iva"_s);
            if (t.trimmed().isEmpty())
                t = testoRiba(c, u"Codice Fiscale"_s);
            id = debitori.idFiscale.insert(s->CodiceCliente, t);
        }
        e.idFiscale = *id;
        if (!s->CodiceRecap.trimmed().isEmpty()) {
            QString descrizione;
            FunzioniComuni::DatiDestinazione(u"C"_s, s->CodiceCliente, s->CodiceRecap, descrizione, e.indirizzo,
                                             e.citta, e.cap, e.provincia);
            e.localita = e.citta;
        } else {
            e.indirizzo = s->Indirizzo;
            e.cap = s->CAP;
            e.provincia = s->Provincia;
            e.citta = s->Localita;
            e.localita = s->Localita.trimmed().isEmpty() ? s->Localita : s->Localita + u" - "_s;
        }
        const auto &banca = debitori.banche.Codici(s->CodiceBanca, s->CodiceAgenzia);
        e.bancaDebitoreTrovata = banca.has_value();
        if (e.bancaDebitoreTrovata) {
            e.abi = banca->first;
            e.cab = banca->second;
        } else {
            e.abi = s->CodiceBanca;
            e.cab = s->CodiceAgenzia;
        }
    }
    return e;
}

const QString kCodaRiba = u"FROM [Effetti da emettere] WHERE [Tipo effetto] = 'RB' AND [Numero Distinta] = ?"_s;
} // namespace

EffettoRiba LeggiEffettoRiba(long numero)
{
    Debitori debitori;
    const std::optional<FunzioniComuni::Scadenza> s = FunzioniComuni::CercaScadenza(numero);
    EffettoRiba e = effettoDi(numero, s ? &*s : nullptr, debitori);
    modRete::RilasciaBlocchiDB();
    return e;
}

DistintaRiba LeggiDistintaRiba(long numero)
{
    DistintaRiba d;
    d.numero = numero;
    d.euro = FunzioniComuni::Contesto().ValutaConto == u"E"_s;
    {
        FunzioniComuni::RecordLetto a(u"Tabella Azienda"_s);
        d.azienda.ragioneSociale = testoRiba(a, u"Ragione Sociale"_s);
        d.azienda.indirizzo = testoRiba(a, u"Indirizzo"_s);
        d.azienda.citta = testoRiba(a, u"Citta"_s);
        d.azienda.idFiscale = testoRiba(a, u"Partita Iva"_s);
        if (d.azienda.idFiscale.trimmed().isEmpty())
            d.azienda.idFiscale = testoRiba(a, u"Codice Fiscale"_s);
    }
    struct Riga {
        QString banca, agenzia;
        vb::Variant numero;
    };
    QVector<Riga> righe;
    const QVector<vb::Variant> distinta = {vb::Variant(qlonglong(numero))};
    {
        FunzioniComuni::RecordLetto r(FunzioniComuni::RecordLetto::Istruzione{u"SELECT * "_s + kCodaRiba + u" ORDER BY [Numero progressivo]"_s,
                                       distinta});
        if (r.trovato())
            for (dao::Recordset &rs = r.recordset(); !rs.Eof(); rs.MoveNext())
                righe << Riga{rs.Fields(u"Codice Banca"_s).Value().toString(),
                              rs.Fields(u"Codice Agenzia"_s).Value().toString(),
                              rs.Fields(u"Numero progressivo"_s).Value()};
    }
    if (righe.isEmpty())
        return d;
    {
        FunzioniComuni::RecordLetto b(u"Banche Azienda"_s, {righe[0].banca, righe[0].agenzia});
        d.banca.trovata = b.trovato();
        d.banca.descrizione = testoRiba(b, u"Descrizione"_s);
        d.banca.sia = testoRiba(b, u"Codice SIA"_s);
        d.banca.abi = testoRiba(b, u"Codice ABI"_s);
        d.banca.cab = testoRiba(b, u"Codice CAB"_s);
        d.banca.riferimento = testoRiba(b, u"Riferimento mittente"_s);
        d.banca.conto = testoRiba(b, u"Conto ordinante"_s);
        d.banca.firma = testoRiba(b, u"Firma azienda"_s);
        d.banca.intendenza = testoRiba(b, u"Intendenza"_s);
        d.banca.numeroAutorizzazione = testoRiba(b, u"Numero autorizzazione"_s);
        if (b.trovato())
            d.banca.dataAutorizzazione = b.valore(u"Data autorizzazione"_s).toDate();
    }
    // The maturities of the list's bills in one walk, in the order of their
    // numbers as the queue's rows; the reads each bill adds (its customer and
    // bank the first time, its destination) are read together a block at a time.
    modRete::LetturaABlocchi lettura;
    FunzioniComuni::RecordLetto m(FunzioniComuni::RecordLetto::Istruzione{
        u"SELECT * FROM Scadenziario WHERE [Numero progressivo] IN (SELECT [Numero progressivo] "_s + kCodaRiba
            + u") ORDER BY [Numero progressivo]"_s,
        distinta});
    std::optional<FunzioniComuni::LettoreScadenze> lettore;
    std::optional<FunzioniComuni::Scadenza> scadenza;
    if (m.trovato()) {
        lettore.emplace(m.recordset());
        scadenza = lettore->Leggi();
    }
    Debitori debitori;
    d.effetti.reserve(righe.size());
    for (const Riga &riga : std::as_const(righe)) {
        if (riga.numero.isNull())
            continue;
        lettura.Riga();
        const long n = long(riga.numero.toLongLong());
        while (scadenza && scadenza->NumeroProgressivo < n) {
            m.recordset().MoveNext();
            scadenza.reset();
            if (!m.recordset().Eof())
                scadenza = lettore->Leggi();
        }
        EffettoRiba e = effettoDi(n, scadenza && scadenza->NumeroProgressivo == n ? &*scadenza : nullptr, debitori);
        e.bancaPresentazione = riga.banca;
        e.agenziaPresentazione = riga.agenzia;
        d.progressivo = std::max(d.progressivo, e.progressivoDistinta);
        d.effetti.push_back(std::move(e));
    }
    modRete::RilasciaBlocchiDB();
    return d;
}

void RegistraBolliEmessi(const QVector<EffettoRiba> &effetti)
{
    FunzioniComuni::RecordLetto a(u"Tabella Azienda"_s);
    const bool autorizzazione = a.trovato() && a.valore(u"Autorizzazione bolli"_s, false).toBool();
    // Counted once for each bank, branch and value.
    QMap<std::tuple<QString, QString, qint64>, long> bolli;
    for (const EffettoRiba &e : effetti)
        ++bolli[{e.bancaPresentazione, e.agenziaPresentazione, e.importoBollo.raw()}];
    for (auto b = bolli.cbegin(); b != bolli.cend(); ++b) {
        auto [banca, agenzia, valore] = b.key();
        FunzioniComuni::RegistraBolloUtilizzato(Currency::fromRaw(valore), b.value(), banca, agenzia, autorizzazione);
    }
}

bool SegnaEmesso(dao::Database &db, long numero, Currency importo, bool chiudi)
{
    QString sql = u"UPDATE Scadenziario SET Emesso = True"_s;
    QVector<vb::Variant> valori;
    if (chiudi) {
        sql += u", [Importo Pagato] = ?, [Data Pagamento] = ?"_s;
        valori << vb::Variant(importo) << vb::Variant(QDate::currentDate());
    }
    db.Execute(sql + u" WHERE [Numero progressivo] = ? AND (Emesso = False OR Emesso IS NULL)"_s, dao::dbFailOnError,
               valori << vb::Variant(qlonglong(numero)));
    return db.RecordsAffected() == 1;
}

namespace {

// Every bill of the list marked emitted, in the caller's transaction: at once
// by one statement over the list's queue rows, which must then have marked
// each bill; otherwise (a bill emitted by another station meanwhile, a bill
// queued twice) that statement is undone and the bills are marked one by one
// in their order, the first that cannot be marked named and nothing more
// marked. Nothing when all are marked.
std::optional<long> segnaEmessi(dao::Database &db, const DistintaRiba &d, bool chiudi)
{
    {
        modRete::Transazione insieme;
        QString sql = u"UPDATE Scadenziario SET Emesso = True"_s;
        QVector<vb::Variant> valori;
        if (chiudi) {
            sql += u", [Importo Pagato] = [Importo Scadenza], [Data Pagamento] = ?"_s;
            valori << vb::Variant(QDate::currentDate());
        }
        db.Execute(sql + u" WHERE [Numero progressivo] IN (SELECT [Numero progressivo] "_s + kCodaRiba
                       + u") AND (Emesso = False OR Emesso IS NULL)"_s,
                   dao::dbFailOnError, valori << vb::Variant(qlonglong(d.numero)));
        if (db.RecordsAffected() == d.effetti.size()) {
            insieme.Conferma();
            return std::nullopt;
        }
    }
    for (const EffettoRiba &e : d.effetti)
        if (!SegnaEmesso(db, e.numero, e.importo, chiudi))
            return e.numero;
    return std::nullopt;
}

} // namespace

EsitoRiba EmettiDistintaRiba(long numero, const QString &cartella, const OpzioniRiba &o)
{
    EsitoRiba esito;
    esito.percorso = QDir(cartella).filePath(NomeFileRiba(numero));
    auto componi = [&](DistintaRiba d) {
        if (d.effetti.isEmpty())
            throw ErroreEmissione{{u"Distinta n. "_s + QString::number(numero) + u": nessun effetto da emettere."_s}};
        d.emissione = o.emissione;
        d.internetBanking = o.internetBanking;
        d.senzaSeparatori = o.senzaSeparatori;
        if (o.progresso)
            for (const EffettoRiba &e : d.effetti)
                o.progresso(e.numero);
        FileRiba f = ComponiFileRiba(d);
        esito.avvisi = f.avvisi;
        if (!f.valido())
            throw ErroreEmissione{f.errori};
        return std::make_pair(std::move(d), std::move(f));
    };
    TemporaneoRiba file;
    const auto scrivi = [&](const QByteArray &byte) {
        const QString errore = file.Scrivi(cartella, numero, byte, esito.percorso);
        if (!errore.isEmpty())
            throw ErroreEmissione{{errore}};
    };
    try {
        if (!o.definitiva) {
            scrivi(componi(LeggiDistintaRiba(numero)).second.byte);
        } else {
            // What a stopped emission left in the folder is finished or removed first.
            RiprendiEmissioniRiba({cartella});
            modRete::InUnaTransazione([&](dao::Database &db) {
                // Read again inside: another station may have emitted it meanwhile.
                auto [d, f] = componi(LeggiDistintaRiba(numero));
                if (DopoRiletturaRiba)
                    DopoRiletturaRiba();
                const bool chiudi = FunzioniComuni::ChiudiEffettiEmessi();
                if (const std::optional<long> gia = segnaEmessi(db, d, chiudi))
                    throw ErroreEmissione{{u"Distinta n. "_s + QString::number(numero) + u", effetto n. "_s
                                           + QString::number(*gia) + u": effetto già emesso."_s}};
                RegistraBolliEmessi(d.effetti);
                db.Execute(u"DELETE FROM [Effetti da emettere] WHERE [Tipo effetto] = 'RB' AND [Numero Distinta] = ?"_s,
                           dao::dbFailOnError, {vb::Variant(qlonglong(numero))});
                // The file under its temporary name, and its record with the marks: it
                // takes its name once they are committed.
                scrivi(f.byte);
                db.Execute(u"INSERT INTO [Riferimenti standard] ([Nome riferimento], [Valore riferimento]) VALUES (?, ?)"_s,
                           dao::dbFailOnError,
                           {nomeRegistro(file.Nome()), FunzioniComuni::Contesto().NomeStazione + u'\t' + file.Nome()});
                if (DopoFileRiba)
                    DopoFileRiba(false);
            });
            if (DopoFileRiba)
                DopoFileRiba(true);
        }
    } catch (const ErroreEmissione &e) {
        esito.errori = e.errori;
        modRete::RilasciaBlocchiDB();
        return esito;
    } catch (...) {
        modRete::RilasciaBlocchiDB();
        throw;
    }
    const QString registro = nomeRegistro(file.Nome());
    const QString errore = file.Metti(esito.percorso, o.definitiva);
    if (!errore.isEmpty()) {
        esito.errori << errore;
        // Emitted: the next emission gives the file its name.
        if (o.definitiva)
            esito.errori << u"Gli effetti della distinta n. "_s + QString::number(numero)
                                + u" sono stati segnati come emessi: il file sarà completato all'inizio della prossima "
                                  "emissione."_s;
        return esito;
    }
    if (o.definitiva) {
        try {
            dimenticaRegistro(registro);
        } catch (const dao::DaoError &) {
            // The file has its name: the next emission finds it so and forgets the record.
        }
    }
    esito.scritto = true;
    modRete::RilasciaBlocchiDB();
    return esito;
}

} // namespace Scadenze
