/*
 * Turns a movement filter into the text lines of the movement list. SelezioneLista makes the
 * filter into one SQL statement with bound values, CaricaMovimenti runs it, and LineaMovimento
 * lays out each row, which goes to the caller's callback until that returns false. NumeroDaLinea
 * goes the other way, from a line back to its movement number. RigaAmmessa states the same tests
 * in memory for a single row; the loading does not call it, so a changed rule has to be changed in
 * both places. The two share the operator helpers and the zero date below.
 */
#include "ListaMovimenti.h"
#include "FunzioniComuniMagazzino.h"
#include "dao.h"
#include "sqlfunctions.h"
#include <QStringList>
#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace warehouse {

namespace {

// The zero date of the runtime: a missing date, or a date of the filter left empty.
const QDateTime kDataZeroLista(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);

// Null, empty and invalid values all become the zero date, so a row without a date can still be
// compared.
QDateTime dataOZero(const vb::Variant &v)
{
    if (v.isNullOrEmpty())
        return kDataZeroLista;
    const QDateTime d = v.toDateTime();
    return d.isValid() ? d : kDataZeroLista;
}

QDateTime dataOZero(const QDate &d) { return d.isValid() ? QDateTime(d, QTime(0, 0), Qt::UTC) : kDataZeroLista; }

// The sizes handed over are UTF-8 byte counts, not character counts: an accented letter counts as
// two.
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
    // "Tu" and an empty operator end here and let every value through, so code that adds a
    // condition must ask operatoreAttivo first.
    return true;
}

bool operatoreAttivo(const QString &operatore) { return operatore == u"Ug"_s || operatore == u"Ma"_s || operatore == u"Mi"_s; }

// Valid after operatoreAttivo has said yes: anything other than "Ug" and "Ma" comes out as "<".
QString segno(const QString &operatore) { return operatore == u"Ug"_s ? u"="_s : operatore == u"Ma"_s ? u">"_s : u"<"_s; }

QString testoDi(const vb::Variant &v) { return v.isNullOrEmpty() ? QString() : v.toString(); }

} // namespace

// All four must be empty. A filter that tests nothing holds "T" and "Tu" and is not cancelled,
// while a newly constructed one counts as cancelled.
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
    // The series is compared only together with an active number test; with "Tu" a series left in
    // the filter has no effect.
    if (operatoreAttivo(f.OperatoreNumeroDocumento)) {
        if (!testoUguale(r.serie, f.FiltroSerie))
            return false;
        // Both sides are widened to qint64 because confronta takes two values of one type.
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
    // The document's number and series whole: longer than its five columns,
    // it moves the rest of the line right by what it lacks (cut, it would
    // show another document).
    QString documento = testoDi(r.numero);
    if (!r.serie.trimmed().isEmpty())
        documento += u'/' + r.serie;
    // Example: "123456/A" has 8 characters, so `oltre` is 3, the line is 93 long and the kind
    // moves from column 26 to 29.
    const int oltre = std::max(0, int(documento.size()) - 5);
    // Written in place: the list may hold hundreds of thousands of lines.
    QString l(90 + oltre, u' ');
    // Columns count from 1, and those after 20 shift by `oltre`; the document itself starts at 20
    // and stays. Nothing checks the end of the line, so a column and its width must stay within
    // the 90 places: the last field, 85 with width 6, ends exactly there.
    auto metti = [&l, oltre](int colonna, const QString &testo, int larghezza) {
        const qsizetype n = std::min<qsizetype>(testo.size(), larghezza);
        std::copy(testo.constData(), testo.constData() + n, l.data() + colonna - 1 + (colonna > 20 ? oltre : 0));
    };
    // The remainder shortens the year to two digits: 2024 gives "24", 2005 gives "05".
    auto due = [](int n) { return QString::number(n % 100).rightJustified(2, u'0'); };
    metti(1, testoDi(r.numeroMovimento), 9);
    if (!r.dataRegistrazione.isNullOrEmpty()) {
        const QDate d = r.dataRegistrazione.toDateTime().date();
        if (d.isValid())
            metti(11, due(d.day()) + u'/' + due(d.month()) + u'/' + due(d.year()), 8);
    }
    metti(20, documento, 5 + oltre);
    metti(26, r.tipoDocumento, 1);
    // Index 27 is column 28, as the string counts from 0.
    if (r.storno)
        l[27 + oltre] = u'X';
    metti(30, r.articolo, 13);
    metti(44, r.causale, 3);
    metti(48, r.descrizioneCausale, 15);
    metti(64, r.ragioneSociale, 20);
    metti(85, r.cliente, 6);
    return l;
}

// Relies on LineaMovimento putting the number in the first nine columns. Text that is no number,
// such as the heading, gives 0.
long NumeroDaLinea(const QString &linea)
{
    bool ok = false;
    const long n = linea.left(9).trimmed().toLong(&ok);
    return ok ? n : 0;
}

// The placeholders are positional: each condition must be added in the same order as its value, or
// values bind to the wrong test.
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
        // "Mi" with 1 March 2024 adds the null rows, since the zero date is earlier; "Ma" with
        // that date does not. "Ug" with an empty filter date finds the rows without a date.
        if (confronta(operatore, kDataZeroLista, rif))
            c += u" OR [%1] IS NULL"_s.arg(nome);
        condizioni << c + u')';
        s.parametri << vb::Variant(rif);
    };
    data(u"Data Registrazione"_s, f.OperatoreDataRegistrazione, f.FiltroDataRegistrazione);
    data(u"Data Documento"_s, f.OperatoreDataDocumento, f.FiltroDataDocumento);
    if (operatoreAttivo(f.OperatoreNumeroDocumento)) {
        // An empty series must also find the rows where it is null, which "= ?" alone would never
        // match.
        condizioni << (f.FiltroSerie.trimmed().isEmpty() ? u"([Serie] = ? OR [Serie] IS NULL)"_s : u"[Serie] = ?"_s);
        s.parametri << vb::Variant(f.FiltroSerie);
        QString c = u"([Numero] %1 ?"_s.arg(segno(f.OperatoreNumeroDocumento));
        // Null counts as 0: "Mi" 10 takes in the rows without a number, "Ma" 10 leaves them out.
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
    s.sql = u"SELECT [Numero Movimento], [Data Registrazione], [Numero], [Serie], [Tipo documento], "
            "[Flag Storno], [Codice Articolo], [Causale Magazzino], [Descrizione Causale], [Ragione Sociale], [Codice Cliente] "
            "FROM [Movimenti Magazzino]"_s;
    if (!condizioni.isEmpty())
        s.sql += u" WHERE "_s + condizioni.join(u" AND "_s);
    s.sql += u" ORDER BY "_s + FunzioniComuni::OrdineRegistrazione();
    return s;
}

// The SQL has already applied the filter, so every row read becomes a line. The document date is
// not among the columns read, and `dataDocumento` stays empty in these rows.
EsitoLista CaricaMovimenti(dao::Database &db, const FiltroMovimenti &filtro, const std::function<bool(const QString &)> &aggiungi)
{
    const SelezioneMovimenti s = SelezioneLista(filtro);
    // A dynaset reads each value from the row the statement stands on; a
    // read-only recordset would copy every row it passes.
    dao::Recordset rs = db.OpenRecordset(s.sql, dao::dbOpenDynaset, 0, s.parametri);
    bool righe = false;
    // The fields follow the current row: taken once.
    const dao::Fields tutti = rs.Fields();
    std::vector<dao::Field> campi;
    // The eleven positions follow the column order of the SELECT in SelezioneLista; a column added
    // or moved there must be matched here and in the indexes below.
    for (int i = 0; i < 11; ++i)
        campi.push_back(tutti[i]);
    auto testo = [&](int i) { return testoDi(campi[size_t(i)].Value()); };
    for (; !rs.Eof(); rs.MoveNext()) {
        // Set before the callback runs, so a stop at the first line still gives Righe.
        righe = true;
        RigaListaMovimenti r;
        r.numeroMovimento = campi[0].Value();
        r.dataRegistrazione = campi[1].Value();
        r.numero = campi[2].Value();
        r.serie = testo(3);
        r.tipoDocumento = testo(4);
        const vb::Variant storno = campi[5].Value();
        r.storno = !storno.isNullOrEmpty() && storno.toBool();
        r.articolo = testo(6);
        r.causale = testo(7);
        r.descrizioneCausale = testo(8);
        r.ragioneSociale = testo(9);
        r.cliente = testo(10);
        if (!aggiungi(LineaMovimento(r)))
            break;
    }
    rs.Close();
    if (righe)
        return EsitoLista::Righe;
    // No row met the filter: one unfiltered row tells an empty archive from a filter that matches
    // nothing.
    dao::Recordset tutte = db.OpenRecordset(u"SELECT TOP 1 [Numero Movimento] FROM [Movimenti Magazzino]"_s, dao::dbOpenForwardOnly);
    const bool vuoto = tutte.Eof();
    tutte.Close();
    return vuoto ? EsitoLista::ArchivioVuoto : EsitoLista::Vuota;
}

// The error code stands on a second line for 3021 and 94 and alone for unlisted errors; the
// out-of-memory text leaves it out and says that the list is partial.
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
