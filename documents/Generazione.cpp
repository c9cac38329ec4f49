/*
 * Turns the plan file of a batch run into documents to generate. LeggiPiano reads the file and
 * brings the three layouts to one LineaPiano through the lineaDi overloads; Raggruppa then joins
 * neighbouring lines into groups and marks those to skip. The text functions work on single lines
 * and keep nothing between calls. NumeriDelPiano does hold state, the free numbers by series, so
 * one object has to serve the whole run and be asked in the order of the groups.
 */
#include "Generazione.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "ModFormattazioneCampi.h"
#include "PianiGenerazione.h"
#include <QFile>
#include <QRegularExpression>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace documents {

namespace {

QString senzaSpazi(const QString &testo)
{
    QString s = testo;
    s.remove(u' ');
    return s;
}

// "/" + series, only when the series is not blank.
QString conSerie(const QString &serie)
{
    return serie.trimmed().isEmpty() ? QString() : u"/"_s + serie;
}

// The number column holds a number: digits, with the thousands dots the field
// formatter puts ("1.234").
bool numeroValido(const QString &colonna)
{
    // One to three digits, then groups of three with or without a dot: "1234" and "1.234" match,
    // "12.34" does not. Zero passes the pattern and is refused by the last test below.
    static const QRegularExpression re(u"^[0-9]{1,3}(\\.?[0-9]{3})*$"_s);
    const QString t = colonna.trimmed();
    return !t.isEmpty() && re.match(t).hasMatch() && ModFormattazioneCampi::ConvertiNumero(t) > 0;
}

} // namespace

QDate DataDaTesto(const QString &testo)
{
    const QString t = testo.trimmed();
    // The second layout takes days and months of one digit, as in "5/3/2024". Qt puts two-digit
    // years in the 1900s, so "05/03/24" is read as 1924 and moved to 2024, while "05/03/85" stays
    // 1985.
    for (const QString &formato : {u"dd/MM/yyyy"_s, u"d/M/yyyy"_s, u"dd/MM/yy"_s})
        if (const QDate d = QDate::fromString(t, formato); d.isValid()) {
            // Two-digit years as the program reads them: 30..99 -> 19xx.
            if (formato == u"dd/MM/yy"_s && d.year() < 1930)
                return d.addYears(100);
            return d;
        }
    return {};
}

QString TestoDataRiferimento(const QString &colonna)
{
    // Inner blanks go too, so " 5/ 3/2024" is still read as a date and gives "05/03/24".
    const QString testo = senzaSpazi(colonna);
    const QDate d = DataDaTesto(testo);
    return d.isValid() ? d.toString(u"dd/MM/yy"_s) : testo;
}

QString TestoRiferimenti(TipoPiano tipo, const LineaPiano &l)
{
    switch (tipo) {
    case TipoPiano::Differite:
        return u"Da D.d.T. n."_s + l.numeroOrigine.trimmed() + conSerie(l.serieOrigine) + u" del "_s
               + TestoDataRiferimento(l.dataOrigine);
    case TipoPiano::Contratti: {
        QString testo = u"Contr."_s + l.numeroOrigine.trimmed();
        // Here " del " depends on a valid date, so a contract without one ends at its code; the
        // other texts write it in any case.
        if (DataDaTesto(senzaSpazi(l.dataOrigine)).isValid())
            testo += u" del "_s + TestoDataRiferimento(l.dataOrigine);
        return testo;
    }
    case TipoPiano::Impegni:
        // Any other text in this column, an empty one included, takes the form with the
        // commitment's own number below.
        if (l.tipoRiferimenti.trimmed() == u"RIFERIMENTI CONTROPARTE"_s) {
            QString serie = l.serieOrigine;
            return u"Rif. "_s
                   + FunzioniComuni::NumeroDocControparteOrdine(
                       ModFormattazioneCampi::ConvertiNumero(l.numeroOrigine.trimmed()), serie, u"I"_s);
        }
        return u"Impegno n."_s + l.numeroOrigine.trimmed() + conSerie(l.serieOrigine) + u" del "_s
               + TestoDataRiferimento(l.dataOrigine);
    }
    return {};
}

QString TestoStato(TipoPiano tipo, const LineaPiano &l)
{
    const QString resto = l.numeroOrigine.trimmed() + conSerie(l.serieOrigine) + u" del "_s
                          + TestoDataRiferimento(l.dataOrigine);
    switch (tipo) {
    case TipoPiano::Differite: return u"Elaborazione D.d.T. n. "_s + resto;
    case TipoPiano::Impegni: return u"Elaborazione Impegno n. "_s + resto;
    case TipoPiano::Contratti: break;
    }
    return {};
}

QString ChiaveDocumento(const LineaPiano &l)
{
    QString serie = l.serie;
    // The number goes in by value, not as written, so "1.234" and "1234" give the same key.
    return QString::number(qint64(ModFormattazioneCampi::ConvertiNumero(l.numero.trimmed()))) + u'|'
           + FunzioniComuni::AllineaSinistra(serie, 1);
}

// Works in two passes: the first builds the groups and finds bad lines, the second looks for
// repeated keys. Lines numbered 5, 5, 6, 5 of one series give the groups 0-1, 2-2 and 3-3, and the
// last is marked as repeated.
QVector<GruppoPiano> Raggruppa(const QVector<LineaPiano> &linee)
{
    QVector<GruppoPiano> gruppi;
    QString chiavePrecedente;
    for (int i = 0; i < linee.size(); ++i) {
        const LineaPiano &l = linee[i];
        // Consecutive lines only: the plan is not sorted.
        QString serie = l.serie;
        const QString chiave = l.numero.trimmed() + u'|' + FunzioniComuni::AllineaSinistra(serie, 1);
        if (gruppi.isEmpty() || chiave != chiavePrecedente)
            gruppi.append(GruppoPiano{i, i, {}});
        else
            gruppi.last().ultima = i;
        chiavePrecedente = chiave;
        // One bad line marks the whole group wherever it stands, and good lines after it do not
        // clear the mark.
        if (l.corta || !numeroValido(l.numero) || !DataDaTesto(l.data).isValid())
            gruppi.last().difetto = DifettoLinea;
    }
    QSet<QString> visti;
    for (GruppoPiano &g : gruppi) {
        // A group already defective does not record its key, so a later sound group with the same
        // number can still be generated.
        if (!g.difetto.isEmpty())
            continue;
        const QString chiave = ChiaveDocumento(linee[g.prima]);
        if (visti.contains(chiave))
            g.difetto = DifettoRipetuto;
        visti.insert(chiave);
    }
    return gruppi;
}

QString NumeriDelPiano::Prendi(const QString &serie, const QString &numero)
{
    QString s = serie;
    QStringList &liberi = liberi_[FunzioniComuni::AllineaSinistra(s, 1)];
    // Queued before the first is taken, so the list is not empty at takeFirst. With nothing given
    // back a group gets its own number; if 5 was given back, the group bringing 6 gets 5 and
    // leaves 6 to the next.
    liberi.append(numero.trimmed());
    return liberi.takeFirst();
}

void NumeriDelPiano::Restituisci(const QString &serie, const QString &numero)
{
    QString s = serie;
    // Put in front because it comes before the numbers still queued. Give a number back before the
    // next Prendi of its series: 5 and then 6 returned together would be handed out as 6, 5.
    liberi_[FunzioniComuni::AllineaSinistra(s, 1)].prepend(numero.trimmed());
}

namespace {

FunzioniComuni::TipoPiano tipoComune(TipoPiano tipo)
{
    switch (tipo) {
    case TipoPiano::Differite: return FunzioniComuni::TipoPiano::FattureDifferite;
    case TipoPiano::Contratti: return FunzioniComuni::TipoPiano::FattureContratti;
    case TipoPiano::Impegni: break;
    }
    return FunzioniComuni::TipoPiano::FattureImpegni;
}

LineaPiano lineaDi(const FunzioniComuni::RigaFatturaDifferita &r)
{
    LineaPiano l;
    l.numero = r.numero, l.serie = r.serie, l.data = r.data;
    l.numeroOrigine = r.numeroDdt, l.serieOrigine = r.serieDdt, l.dataOrigine = r.dataDdt;
    l.causale = r.causale, l.descrizioneCausale = r.descrizioneCausale;
    return l;
}

// The contract code takes the place of the origin number, and the origin series stays empty as
// this layout brings none.
LineaPiano lineaDi(const FunzioniComuni::RigaFatturaContratto &r)
{
    LineaPiano l;
    l.numero = r.numero, l.serie = r.serie, l.data = r.data;
    l.numeroOrigine = r.codiceContratto, l.dataOrigine = r.dataContratto;
    l.causale = r.causale, l.descrizioneCausale = r.descrizioneCausale;
    l.cliente = r.codiceCliente, l.pagamento = r.codicePagamento, l.dataRiferimento = r.dataRiferimento;
    return l;
}

LineaPiano lineaDi(const FunzioniComuni::RigaFatturaImpegno &r)
{
    LineaPiano l;
    l.numero = r.numero, l.serie = r.serie, l.data = r.data;
    l.numeroOrigine = r.numeroImpegno, l.serieOrigine = r.serieImpegno, l.dataOrigine = r.dataImpegno;
    l.causale = r.causale, l.descrizioneCausale = r.descrizioneCausale;
    l.tipoRiferimenti = r.tipoRiferimento;
    return l;
}

} // namespace

QString PercorsoPiano(TipoPiano tipo) { return FunzioniComuni::PercorsoPiano(tipoComune(tipo)); }

// An empty plan gives an empty vector, which callers must tell apart from nullopt, the plan that
// could not be read.
std::optional<QVector<LineaPiano>> LeggiPiano(TipoPiano tipo)
{
    QFile file(PercorsoPiano(tipo));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray testo = file.readAll();
    // readAll may return only part of the data on an error; without this test a plan cut short
    // would pass for a whole one.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    const int larghezza = FunzioniComuni::LarghezzaPiano(tipoComune(tipo));
    QVector<LineaPiano> linee;
    for (QByteArrayView vista : FunzioniComuni::RighePiano(testo)) {
        const QByteArray riga = vista.toByteArray();
        LineaPiano l;
        switch (tipo) {
        case TipoPiano::Differite: l = lineaDi(FunzioniComuni::LeggiRigaFatturaDifferita(riga)); break;
        case TipoPiano::Contratti: l = lineaDi(FunzioniComuni::LeggiRigaFatturaContratto(riga)); break;
        case TipoPiano::Impegni: l = lineaDi(FunzioniComuni::LeggiRigaFatturaImpegno(riga)); break;
        }
        // Set after the switch, which replaces the whole of `l`. The length is that of the raw
        // line in bytes, before any column is cut out.
        l.corta = riga.size() < larghezza;
        linee << l;
    }
    return linee;
}

QStringList RigheDescrizione(const QString &descrizione)
{
    // SpezzaTesto has to leave each break at a multiple of 30, since the loop below cuts by
    // position alone: 70 characters give pieces of 30, 30 and 10.
    const QString spezzato = FunzioniComuni::SpezzaTesto(descrizione, 30);
    QStringList righe;
    for (qsizetype pos = 0; pos < spezzato.size(); pos += 30)
        righe << spezzato.mid(pos, 30);
    return righe;
}

} // namespace documents
