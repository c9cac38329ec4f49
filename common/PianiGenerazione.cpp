/*
 * Turns rows of three kinds into fixed-width text lines and back, and keeps them as whole files on
 * disk. On the way out each row is encoded by the CodificaRiga overload of its type, the lines are
 * joined in memory and ScriviFilePiano stores them in one go. On the way in the file is read
 * whole, RighePiano splits it and drops blank lines, and a LettoreRiga cuts each line field by
 * field. No separators or names are stored, so encoder, reader and LarghezzaPiano have to agree on
 * the order and width of the fields.
 */
#include "PianiGenerazione.h"
#include "FunzioniComuniAnsi.h"
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniFile.h"
#include "sistema.h"
#include <QDir>
#include <QFile>
#include <cstring>

namespace FunzioniComuni {

namespace {

// A value placed from the left of its field: cut or filled with blanks.
QString campo(const QString &valore, int larghezza)
{
    // Both steps are needed: left() cuts "1234567" to "123456" for a field of 6, while
    // leftJustified() only fills, turning "12" into "12" and four blanks.
    return valore.left(larghezza).leftJustified(larghezza, QLatin1Char(' '));
}

QByteArray chiudiRiga(const QString &testo)
{
    return CodificaAnsi(testo) + QByteArrayLiteral("\r\n");
}

// Reads fields one after the other from a line filled to its width.
class LettoreRiga {
public:
    // A full-width line that still has its CR LF is longer than the width, so the filling leaves
    // it alone and the loop then takes the line end off.
    LettoreRiga(const QByteArray &riga, int larghezza)
        : testo_(DecodificaAnsi(riga).leftJustified(larghezza, QLatin1Char(' ')))
    {
        while (testo_.endsWith(QLatin1Char('\r')) || testo_.endsWith(QLatin1Char('\n')))
            testo_.chop(1);
    }
    // Blanks go from both sides, so a number placed at the right of its field reads the same as
    // one placed at the left.
    QString numero(int larghezza) { return prendi(larghezza).trimmed(); }
    QString serie() { return prendi(1); }
    QString testo(int larghezza)
    {
        // Only trailing blanks are filling; leading ones belong to the value and are kept.
        QString t = prendi(larghezza);
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        return t;
    }

private:
    // The position moves on by the full width whatever was found, so the fields must be taken in
    // layout order, skipping none. Past the end of the line mid() gives an empty string, which is
    // filled to blanks.
    QString prendi(int larghezza)
    {
        QString t = testo_.mid(posizione_, larghezza).leftJustified(larghezza, QLatin1Char(' '));
        posizione_ += larghezza;
        return t;
    }
    QString testo_;
    int posizione_ = 0;
};

// A file that cannot be opened gives the same empty result as a plan without lines; the caller
// cannot tell them apart.
template <class Riga, class Lettura>
QVector<Riga> leggiPiano(const QString &percorso, Lettura leggi)
{
    QVector<Riga> righe;
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return righe;
    const QByteArray tutto = f.readAll();
    // The views point into the buffer read above, which has to outlive the loop; each line is
    // copied before it is decoded.
    for (QByteArrayView riga : RighePiano(tutto))
        righe.push_back(leggi(riga.toByteArray()));
    return righe;
}

template <class Riga>
bool scriviPiano(const QString &percorso, const QVector<Riga> &righe, QString *errore)
{
    QByteArray contenuto;
    // The type of the row picks the CodificaRiga overload. With no rows the content stays empty
    // and is still written, replacing an earlier plan.
    for (const Riga &r : righe)
        contenuto += CodificaRiga(r);
    return ScriviFilePiano(percorso, contenuto, errore);
}

} // namespace

// The result refers to the bytes passed in and copies nothing, so the caller must keep them alive
// while using it.
QList<QByteArrayView> RighePiano(QByteArrayView contenuto)
{
    QList<QByteArrayView> righe = RigheDi(contenuto);
    righe.removeIf([](QByteArrayView riga) { return riga.trimmed().isEmpty(); });
    return righe;
}

QString PercorsoPiano(TipoPiano tipo)
{
    switch (tipo) {
    case TipoPiano::FattureDifferite: return FileDiLavoro(QStringLiteral("FATTDIFF.TXT"));
    case TipoPiano::FattureContratti: return FileDiLavoro(QStringLiteral("FATTCONT.TXT"));
    case TipoPiano::FattureImpegni: break;
    }
    return FileDiLavoro(QStringLiteral("FATTIMPE.TXT"));
}

// Each width is the sum of the fields in CodificaRiga, for example 6+1+10+6+1+10+3+20 = 57. The
// readers repeat these numbers, so a changed field means changing the encoder, the reader and this
// together.
int LarghezzaPiano(TipoPiano tipo)
{
    switch (tipo) {
    case TipoPiano::FattureDifferite: return 57;
    case TipoPiano::FattureContratti: return 79;
    case TipoPiano::FattureImpegni: return 87;
    }
    return 0;
}

QByteArray CodificaRiga(const RigaFatturaDifferita &r)
{
    return chiudiRiga(campo(r.numero, 6) + campo(r.serie, 1) + campo(r.data, 10) + campo(r.numeroDdt, 6)
                      + campo(r.serieDdt, 1) + campo(r.dataDdt, 10) + campo(r.causale, 3)
                      + campo(r.descrizioneCausale, 20));
}

QByteArray CodificaRiga(const RigaFatturaContratto &r)
{
    return chiudiRiga(campo(r.numero, 6) + campo(r.serie, 1) + campo(r.data, 10) + campo(r.codiceContratto, 10)
                      + campo(r.dataContratto, 10) + campo(r.causale, 3) + campo(r.descrizioneCausale, 20)
                      + campo(r.codiceCliente, 6) + campo(r.codicePagamento, 3) + campo(r.dataRiferimento, 10));
}

QByteArray CodificaRiga(const RigaFatturaImpegno &r)
{
    return chiudiRiga(campo(r.numero, 6) + campo(r.serie, 1) + campo(r.data, 10) + campo(r.numeroImpegno, 6)
                      + campo(r.serieImpegno, 1) + campo(r.dataImpegno, 10) + campo(r.causale, 3)
                      + campo(r.descrizioneCausale, 20) + campo(r.tipoRiferimento, 30));
}

RigaFatturaDifferita LeggiRigaFatturaDifferita(const QByteArray &riga)
{
    LettoreRiga l(riga, 57);
    RigaFatturaDifferita r;
    r.numero = l.numero(6);
    r.serie = l.serie();
    r.data = l.testo(10);
    r.numeroDdt = l.numero(6);
    r.serieDdt = l.serie();
    r.dataDdt = l.testo(10);
    r.causale = l.testo(3);
    r.descrizioneCausale = l.testo(20);
    return r;
}

RigaFatturaContratto LeggiRigaFatturaContratto(const QByteArray &riga)
{
    LettoreRiga l(riga, 79);
    RigaFatturaContratto r;
    r.numero = l.numero(6);
    r.serie = l.serie();
    r.data = l.testo(10);
    r.codiceContratto = l.numero(10);
    r.dataContratto = l.testo(10);
    r.causale = l.testo(3);
    r.descrizioneCausale = l.testo(20);
    // Read as text, unlike the contract code above: only trailing blanks are dropped.
    r.codiceCliente = l.testo(6);
    r.codicePagamento = l.testo(3);
    r.dataRiferimento = l.testo(10);
    return r;
}

RigaFatturaImpegno LeggiRigaFatturaImpegno(const QByteArray &riga)
{
    LettoreRiga l(riga, 87);
    RigaFatturaImpegno r;
    r.numero = l.numero(6);
    r.serie = l.serie();
    r.data = l.testo(10);
    r.numeroImpegno = l.numero(6);
    r.serieImpegno = l.serie();
    r.dataImpegno = l.testo(10);
    r.causale = l.testo(3);
    r.descrizioneCausale = l.testo(20);
    r.tipoRiferimento = l.testo(30);
    return r;
}

QVector<RigaFatturaDifferita> LeggiPianoFattureDifferite(const QString &percorso)
{
    return leggiPiano<RigaFatturaDifferita>(percorso, LeggiRigaFatturaDifferita);
}

QVector<RigaFatturaContratto> LeggiPianoFattureContratti(const QString &percorso)
{
    return leggiPiano<RigaFatturaContratto>(percorso, LeggiRigaFatturaContratto);
}

QVector<RigaFatturaImpegno> LeggiPianoFattureImpegni(const QString &percorso)
{
    return leggiPiano<RigaFatturaImpegno>(percorso, LeggiRigaFatturaImpegno);
}

bool ScriviFilePiano(const QString &percorso, const QByteArray &contenuto, QString *errore)
{
    // The folder is made first because the file is written inside it. The result of CreaPercorso
    // is not looked at: if the folder is still missing, the write below reports the failure.
    QString cartella = CartellaDiPercorso(percorso);
    if (!cartella.isEmpty() && !QDir(cartella).exists())
        CreaPercorso(cartella);
    int e = 0;
    const bool ok = sistema::ScriviFileIntero(percorso, contenuto, &e);
    // The message is set only on failure; after a success the caller's string keeps what it held.
    if (!ok && errore)
        *errore = QStringLiteral("Impossibile scrivere il file ") + QDir::toNativeSeparators(percorso)
                  + QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(e)) + QStringLiteral(").");
    return ok;
}

bool ScriviPiano(const QString &percorso, const QVector<RigaFatturaDifferita> &righe, QString *errore)
{
    return scriviPiano(percorso, righe, errore);
}

bool ScriviPiano(const QString &percorso, const QVector<RigaFatturaContratto> &righe, QString *errore)
{
    return scriviPiano(percorso, righe, errore);
}

bool ScriviPiano(const QString &percorso, const QVector<RigaFatturaImpegno> &righe, QString *errore)
{
    return scriviPiano(percorso, righe, errore);
}

bool CancellaPiano(TipoPiano tipo)
{
    const QString percorso = PercorsoPiano(tipo);
    // QFile::remove returns false for a file that does not exist, so the absence is tested first
    // and counts as success.
    return !QFile::exists(percorso) || QFile::remove(percorso);
}

} // namespace FunzioniComuni
