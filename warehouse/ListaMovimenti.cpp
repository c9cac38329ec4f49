#include "ListaMovimenti.h"
#include "dao.h"
#include "sqlfunctions.h"
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace warehouse {

namespace {

// The zero date of the runtime: a missing date, or a date of the filter left empty.
const QDateTime kDataZero(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);

QDateTime dataOZero(const vb::Variant &v)
{
    if (v.isNullOrEmpty())
        return kDataZero;
    const QDateTime d = v.toDateTime();
    return d.isValid() ? d : kDataZero;
}

QDateTime dataOZero(const QDate &d) { return d.isValid() ? QDateTime(d, QTime(0, 0), Qt::UTC) : kDataZero; }

bool testoUguale(const QString &a, const QString &b)
{
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    return dao::sqlfunctions::compareText(x.constData(), int(x.size()), y.constData(), int(y.size())) == 0;
}

// The operator's test of two values; any operator but the three is no test.
template <typename T> bool confronta(const QString &operatore, const T &valore, const T &riferimento)
{
    if (operatore == u"Ug"_s)
        return valore == riferimento;
    if (operatore == u"Ma"_s)
        return valore > riferimento;
    if (operatore == u"Mi"_s)
        return valore < riferimento;
    return true;
}

bool operatoreAttivo(const QString &operatore) { return operatore == u"Ug"_s || operatore == u"Ma"_s || operatore == u"Mi"_s; }

QString segno(const QString &operatore) { return operatore == u"Ug"_s ? u"="_s : operatore == u"Ma"_s ? u">"_s : u"<"_s; }

QString campo(const QString &testo, int larghezza) { return testo.left(larghezza).leftJustified(larghezza); }

QString testoDi(const vb::Variant &v) { return v.isNullOrEmpty() ? QString() : v.toString(); }

} // namespace

bool FiltroMovimenti::Annullato() const
{
    return FiltroTipoMovimento.isEmpty() && OperatoreNumeroDocumento.isEmpty() && OperatoreDataDocumento.isEmpty()
        && OperatoreDataRegistrazione.isEmpty();
}

bool RigaAmmessa(const FiltroMovimenti &f, const RigaListaMovimenti &r)
{
    if (f.FiltroTipoMovimento != u"T"_s && !testoUguale(f.FiltroTipoMovimento, r.tipoDocumento))
        return false;
    if (!confronta(f.OperatoreDataRegistrazione, dataOZero(r.dataRegistrazione), dataOZero(f.FiltroDataRegistrazione)))
        return false;
    if (!confronta(f.OperatoreDataDocumento, dataOZero(r.dataDocumento), dataOZero(f.FiltroDataDocumento)))
        return false;
    if (operatoreAttivo(f.OperatoreNumeroDocumento)) {
        if (!testoUguale(r.serie, f.FiltroSerie))
            return false;
        const qint64 numero = r.numero.isNullOrEmpty() ? 0 : r.numero.toLongLong();
        if (!confronta(f.OperatoreNumeroDocumento, numero, qint64(f.FiltroNumeroDocumento)))
            return false;
    }
    if (!f.FiltroArticolo.isEmpty() && !testoUguale(r.articolo, f.FiltroArticolo))
        return false;
    if (!f.FiltroCausale.isEmpty() && !testoUguale(r.causale, f.FiltroCausale))
        return false;
    if (!f.FiltroCliFor.isEmpty() && !testoUguale(r.cliente, f.FiltroCliFor))
        return false;
    return true;
}

QString LineaMovimento(const RigaListaMovimenti &r)
{
    QString documento = testoDi(r.numero);
    if (!r.serie.trimmed().isEmpty())
        documento += u'/' + r.serie;
    const QDateTime data = r.dataRegistrazione.isNullOrEmpty() ? QDateTime() : r.dataRegistrazione.toDateTime();
    const QStringList campi = {
        campo(testoDi(r.numeroMovimento), 9),
        campo(data.isValid() ? data.date().toString(u"dd/MM/yy"_s) : QString(), 8),
        campo(documento, 5),
        campo(r.tipoDocumento, 1),
        campo(r.storno ? u"X"_s : QString(), 1),
        campo(r.articolo, 13),
        campo(r.causale, 3),
        campo(r.descrizioneCausale, 15),
        campo(r.ragioneSociale, 20),
        campo(r.cliente, 6),
    };
    return campi.join(u' ');
}

long NumeroDaLinea(const QString &linea)
{
    bool ok = false;
    const long n = linea.left(9).trimmed().toLong(&ok);
    return ok ? n : 0;
}

SelezioneMovimenti SelezioneLista(const FiltroMovimenti &f)
{
    SelezioneMovimenti s;
    QStringList condizioni;
    if (f.FiltroTipoMovimento != u"T"_s) {
        condizioni << u"[Tipo documento] = ?"_s;
        s.parametri << vb::Variant(f.FiltroTipoMovimento);
    }
    // A missing value counts as the zero one: its rows are added when the
    // zero value itself meets the test.
    auto data = [&](const QString &nome, const QString &operatore, const QDate &riferimento) {
        if (!operatoreAttivo(operatore))
            return;
        const QDateTime rif = dataOZero(riferimento);
        QString c = u"([%1] %2 ?"_s.arg(nome, segno(operatore));
        if (confronta(operatore, kDataZero, rif))
            c += u" OR [%1] IS NULL"_s.arg(nome);
        condizioni << c + u')';
        s.parametri << vb::Variant(rif);
    };
    data(u"Data Registrazione"_s, f.OperatoreDataRegistrazione, f.FiltroDataRegistrazione);
    data(u"Data Documento"_s, f.OperatoreDataDocumento, f.FiltroDataDocumento);
    if (operatoreAttivo(f.OperatoreNumeroDocumento)) {
        condizioni << (f.FiltroSerie.trimmed().isEmpty() ? u"([Serie] = ? OR [Serie] IS NULL)"_s : u"[Serie] = ?"_s);
        s.parametri << vb::Variant(f.FiltroSerie);
        QString c = u"([Numero] %1 ?"_s.arg(segno(f.OperatoreNumeroDocumento));
        if (confronta(f.OperatoreNumeroDocumento, qint64(0), qint64(f.FiltroNumeroDocumento)))
            c += u" OR [Numero] IS NULL"_s;
        condizioni << c + u')';
        s.parametri << vb::Variant(qint64(f.FiltroNumeroDocumento));
    }
    auto codice = [&](const QString &nome, const QString &valore) {
        if (valore.isEmpty())
            return;
        condizioni << u"[%1] = ?"_s.arg(nome);
        s.parametri << vb::Variant(valore);
    };
    codice(u"Codice Articolo"_s, f.FiltroArticolo);
    codice(u"Causale Magazzino"_s, f.FiltroCausale);
    codice(u"Codice Cliente"_s, f.FiltroCliFor);
    s.sql = u"SELECT [Numero Movimento], [Data Registrazione], [Data Documento], [Numero], [Serie], [Tipo documento], "
            "[Flag Storno], [Codice Articolo], [Causale Magazzino], [Descrizione Causale], [Ragione Sociale], [Codice Cliente] "
            "FROM [Movimenti Magazzino]"_s;
    if (!condizioni.isEmpty())
        s.sql += u" WHERE "_s + condizioni.join(u" AND "_s);
    s.sql += u" ORDER BY [Data Registrazione], [Numero Movimento], [Numero Riga]"_s;
    return s;
}

EsitoLista CaricaMovimenti(dao::Database &db, const FiltroMovimenti &filtro, const std::function<bool(const QString &)> &aggiungi)
{
    const SelezioneMovimenti s = SelezioneLista(filtro);
    dao::Recordset rs = db.OpenRecordset(s.sql, dao::dbOpenForwardOnly, 0, s.parametri);
    bool righe = false;
    const dao::Fields campi = rs.Fields();
    auto testo = [&](int i) { return testoDi(campi[i].Value()); };
    for (; !rs.Eof(); rs.MoveNext()) {
        righe = true;
        RigaListaMovimenti r;
        r.numeroMovimento = campi[0].Value();
        r.dataRegistrazione = campi[1].Value();
        r.numero = campi[3].Value();
        r.serie = testo(4);
        r.tipoDocumento = testo(5);
        const vb::Variant storno = campi[6].Value();
        r.storno = !storno.isNullOrEmpty() && storno.toBool();
        r.articolo = testo(7);
        r.causale = testo(8);
        r.descrizioneCausale = testo(9);
        r.ragioneSociale = testo(10);
        r.cliente = testo(11);
        if (!aggiungi(LineaMovimento(r)))
            break;
    }
    rs.Close();
    if (righe)
        return EsitoLista::Righe;
    dao::Recordset tutte = db.OpenRecordset(u"SELECT TOP 1 [Numero Movimento] FROM [Movimenti Magazzino]"_s, dao::dbOpenForwardOnly);
    const bool vuoto = tutte.Eof();
    tutte.Close();
    return vuoto ? EsitoLista::ArchivioVuoto : EsitoLista::Vuota;
}

QString MessaggioErroreLista(int numero)
{
    const QString codice = u"Codice errore = "_s + QString::number(numero);
    switch (numero) {
    case 3021:
        return u"Errore: Nessun record corrente!"_s + u'\r' + codice;
    case 94:
        return u"Errore: campi obbligatori inmpostati a NULL"_s + u'\r' + codice;
    case 7:
        return u"Memoria esaurita!"_s + u"\r\r"_s + u"Visualizzazione parziale dei dati!"_s;
    default:
        return codice;
    }
}

} // namespace warehouse
