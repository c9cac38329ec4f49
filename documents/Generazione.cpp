#include "Generazione.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "ModFormattazioneCampi.h"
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
    static const QRegularExpression re(u"^[0-9]{1,3}(\\.?[0-9]{3})*$"_s);
    const QString t = colonna.trimmed();
    return !t.isEmpty() && re.match(t).hasMatch() && ModFormattazioneCampi::ConvertiNumero(t) > 0;
}

} // namespace

QDate DataDaTesto(const QString &testo)
{
    const QString t = testo.trimmed();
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
        if (DataDaTesto(senzaSpazi(l.dataOrigine)).isValid())
            testo += u" del "_s + TestoDataRiferimento(l.dataOrigine);
        return testo;
    }
    case TipoPiano::Impegni:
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
    return QString::number(qint64(ModFormattazioneCampi::ConvertiNumero(l.numero.trimmed()))) + u'|'
           + FunzioniComuni::AllineaSinistra(serie, 1);
}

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
        if (l.corta || !numeroValido(l.numero) || !DataDaTesto(l.data).isValid())
            gruppi.last().difetto = DifettoLinea;
    }
    QSet<QString> visti;
    for (GruppoPiano &g : gruppi) {
        if (!g.difetto.isEmpty())
            continue;
        const QString chiave = ChiaveDocumento(linee[g.prima]);
        if (visti.contains(chiave))
            g.difetto = DifettoRipetuto;
        visti.insert(chiave);
    }
    return gruppi;
}

QString NomeMese(int mese)
{
    static const char *const nomi[] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                                       "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
    return mese >= 1 && mese <= 12 ? QString::fromLatin1(nomi[mese - 1]) : QString();
}

QString EspandiSegnaposti(const QString &descrizione, const QDate &r, int scadenza)
{
    auto mese = [&](int indietro) {
        const QDate d = r.addMonths(-indietro);
        return NomeMese(d.month()) + u' ' + QString::number(d.year()).rightJustified(4, u'0');
    };
    auto periodo = [&] {
        const int mesi = scadenza == 3 ? 2 : scadenza == 4 ? 3 : scadenza == 5 ? 4 : scadenza == 6 ? 6 : 1;
        QStringList parti;
        for (int k = mesi - 1; k >= 0; --k)
            parti << mese(k);
        return parti.join(u", "_s);
    };
    QString risultato;
    for (int i = 0; i < descrizione.size();) {
        const QStringView due = QStringView(descrizione).mid(i, 2);
        if (due == u"%a") {
            risultato += QString::number(r.year()).rightJustified(4, u'0');
        } else if (due == u"%m") {
            risultato += NomeMese(r.month());
        } else if (due == u"%g") {
            risultato += QString::number(r.day()).rightJustified(2, u'0');
        } else if (due == u"%t") {
            risultato += periodo();
        } else {
            risultato += descrizione[i];
            ++i;
            continue;
        }
        i += 2;
    }
    return risultato;
}

QStringList RigheDescrizione(const QString &descrizione)
{
    const QString spezzato = FunzioniComuni::SpezzaTesto(descrizione, 30);
    QStringList righe;
    for (qsizetype pos = 0; pos < spezzato.size(); pos += 30)
        righe << spezzato.mid(pos, 30);
    return righe;
}

} // namespace documents
