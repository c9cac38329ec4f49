/*
 * Writes accounting records as lines of fields separated by "|", in two layouts, the journal line
 * and the customer line. A layout is a table of fields giving the width, the alignment and either
 * a constant or the number of a value. RigaPrimaNota and RigaCliente turn a record into an array
 * of texts indexed by that number, and ComponiRiga walks the table to join them. RigaSuFile then
 * encodes and ends the line, and the write functions append it to the file. VerificaRiga checks
 * encoded lines against the same tables, so a change to a table alters both the writing and the
 * check.
 */
#include "TrasferimentiContabilita.h"
#include "FunzioniComuniAnsi.h"
#include "FunzioniComuniFormattazione.h"
#include "ModFormattazioneCampi.h"
#include "Contesto.h"
#include "vb.h"
#include <QFile>
#include <cmath>
#include <cstring>

namespace TrasferimentiContabilità {

namespace {

using namespace Qt::Literals::StringLiterals;

// The building blocks of the two layouts.
constexpr CampoTracciato S(int larghezza, int valore) { return {larghezza, valore, "", Allinea::Sinistra}; }
// Differs from S only in the side of the padding: the blanks go before the text.
constexpr CampoTracciato D(int larghezza, int valore) { return {larghezza, valore, "", Allinea::Destra}; }
// A field as long as its value. Without an argument it is a constant of empty text, so nothing
// stands between its separators.
constexpr CampoTracciato V(int valore = kCostante) { return {kVariabile, valore, "", Allinea::Sinistra}; }
// The width is the length of the literal, N counting its closing zero byte too: "       0" makes a
// field of 8. The blanks inside the literals are therefore part of the layout.
template <size_t N> constexpr CampoTracciato CTrasferimentiContabilita(const char (&testo)[N]) { return {int(N - 1), kCostante, testo, Allinea::Sinistra}; }
// An empty constant, which ComponiRiga pads to the given number of blanks.
constexpr CampoTracciato B(int larghezza) { return {larghezza, kCostante, "", Allinea::Sinistra}; }

const char kZeroImporto[] = "              0.00";   // "0,00" with a point, in 18
const char kZeroCambio[] = "   0.0000";            // "##0.0000" of zero, in 9

// The journal line: 48 fields, 305 characters of data (304 for a document
// without a series).
const CampoTracciato kPrimaNota[] = {
    S(8, PnDataRegistrazione), D(5, PnNumeroRegistrazione), S(1, PnSegno), S(7, PnConto),
    S(1, PnTipoSoggetto), D(6, PnCodiceSoggetto), S(8, PnDataRegistrazione), S(1, PnContrassegnoIva),
    D(2, PnContrassegnoIva), CTrasferimentiContabilita("           0"), S(8, PnDataDocumento), V(PnSerieDocumento),                 // 1-12
    S(12, PnNumeroDocumento), S(3, PnCausale), S(1, PnTipoDocumento), CTrasferimentiContabilita("0"), S(25, PnDescrizione),      // 13-17
    D(18, PnImporto), D(18, PnImponibile), S(3, PnCodiceIva), CTrasferimentiContabilita("0"), B(7), S(1, PnTipoSoggettoIva),     // 18-23
    D(6, PnCodiceSoggettoIva), D(18, PnTotaleDocumento), CTrasferimentiContabilita(" 0"), CTrasferimentiContabilita("     0"), CTrasferimentiContabilita("0"), CTrasferimentiContabilita("0"), CTrasferimentiContabilita("0"),  // 24-30
    B(1), B(1), B(1), B(1), B(1), B(1), B(3),                                                           // 31-37
    D(18, PnImporto), CTrasferimentiContabilita("          1.000000"), CTrasferimentiContabilita("       0"), S(1, PnContrassegnoIva), D(3, PnTipoRiga), // 38-42
    S(8, PnDataRegistrazione), CTrasferimentiContabilita("         0"), D(18, PnTotaleDocumento), D(18, PnImponibile), CTrasferimentiContabilita("1"),    // 43-47
    CTrasferimentiContabilita("19990101"),                                                                                      // 48
};

// The customers-file line: 143 fields, 110 of fixed width (1,029
// characters) and 33 variable ones that stay empty.
const CampoTracciato kCliente[] = {
    S(6, ClCodice), S(1, ClClasse), S(40, ClRagioneSociale), S(20, ClNome), S(20, ClCognome),            // 1-5
    S(16, ClPartitaIva), S(16, ClCodiceFiscale), S(35, ClIndirizzo), S(5, ClCap), S(25, ClLocalita),      // 6-10
    S(3, ClProvincia), S(3, ClCodiceNazione), V(), V(), S(18, ClTelefono), S(18, ClFax), V(),             // 11-17
    S(35, ClIndirizzo), S(5, ClCap), S(25, ClLocalita), S(3, ClProvincia), S(3, ClCodiceNazione), V(),    // 18-23
    V(), S(18, ClTelefono), S(18, ClFax), V(), CTrasferimentiContabilita("       0"), B(30), B(3), CTrasferimentiContabilita("0"), CTrasferimentiContabilita("0"), B(35), B(4),  // 24-34
    V(), V(), V(), CTrasferimentiContabilita("0"), CTrasferimentiContabilita("0"), B(2), V(), B(30), B(30), B(20), B(20), V(),                          // 35-46
    B(1), B(1), B(1), B(1), CTrasferimentiContabilita(kZeroImporto), CTrasferimentiContabilita(kZeroImporto), CTrasferimentiContabilita(kZeroImporto), CTrasferimentiContabilita(kZeroImporto), V(),   // 47-55
    B(1), B(1), B(1), B(1), CTrasferimentiContabilita("0"), CTrasferimentiContabilita("0"), S(7, ClContoClienti), B(6), CTrasferimentiContabilita("0"), CTrasferimentiContabilita("0"), V(),           // 56-66
    CTrasferimentiContabilita(kZeroImporto), V(), CTrasferimentiContabilita(kZeroImporto), CTrasferimentiContabilita(kZeroImporto), CTrasferimentiContabilita(kZeroImporto), CTrasferimentiContabilita(kZeroImporto),          // 67-72
    CTrasferimentiContabilita(kZeroImporto), CTrasferimentiContabilita(kZeroImporto), S(3, ClCodiceIva), B(8), CTrasferimentiContabilita("       0"), V(), S(6, ClCodiceAgente),  // 73-79
    S(3, ClCodicePagamento), D(5, ClCodiceBanca), D(5, ClCodiceAgenzia), B(3), B(3), B(3), V(), B(6),    // 80-87
    B(3), S(2, ClListino), CTrasferimentiContabilita(kZeroCambio), CTrasferimentiContabilita(kZeroCambio), CTrasferimentiContabilita("0"), V(), CTrasferimentiContabilita("1"), CTrasferimentiContabilita("0"), CTrasferimentiContabilita("0"),         // 88-96
    CTrasferimentiContabilita(" 0"), CTrasferimentiContabilita(" 0"), CTrasferimentiContabilita(" 0"), V(), V(), CTrasferimentiContabilita("0"), CTrasferimentiContabilita("1"), CTrasferimentiContabilita("1"), CTrasferimentiContabilita("0"), V(), CTrasferimentiContabilita("  0"), CTrasferimentiContabilita(" 0"),        // 97-108
    CTrasferimentiContabilita("0"), V(), V(), V(), V(), V(), V(), V(), CTrasferimentiContabilita("0"), V(), V(), V(), B(7), V(), V(), B(20), B(5),       // 109-125
    B(5), B(7), CTrasferimentiContabilita("    0"), CTrasferimentiContabilita("    0"), B(1), B(4), CTrasferimentiContabilita("0"), CTrasferimentiContabilita("1"), CTrasferimentiContabilita("0"), CTrasferimentiContabilita("0"), B(6), V(), B(40),   // 126-138
    B(60), S(18, ClCellulare), CTrasferimentiContabilita("0"), CTrasferimentiContabilita("0"), CTrasferimentiContabilita("0"),                                                  // 139-143
};

// Stops the build when a field is added or dropped by mistake, which would shift those after it. A
// wrong width still compiles.
static_assert(std::size(kPrimaNota) == 48);
static_assert(std::size(kCliente) == 143);

// A number written without decimals; a text as it is.
QString interoTrasferimentiContabilita(const vb::Variant &v)
{
    // Halves are rounded away from zero; 1234.0 is written "1234", with no point.
    if (v.isNumeric())
        return QString::number(std::llround(v.toDouble()));
    return v.toString();
}

// A line of text: the separator, line breaks and the other control
// characters (a TAB) would move the fields after it or break the line.
QString unaRiga(QString testo)
{
    // One blank for each character replaced, so the text keeps its length: a CR LF becomes two
    // blanks.
    for (QChar &c : testo)
        if (c == u'|' || c.category() == QChar::Other_Control)
            c = u' ';
    return testo;
}

bool scrivi(const QString &percorso, QIODevice::OpenMode modo, const QByteArray &dati)
{
    // Qt uses "/" as the separator on every platform, while the path may come with backslashes.
    QFile f(QString(percorso).replace(u'\\', u'/'));
    if (!f.open(modo))
        return false;
    const bool ok = f.write(dati) == dati.size();
    f.close();
    // write may leave data in the buffer, so the error is read again after close has flushed it. A
    // short write counts as a failure too.
    return ok && f.error() == QFileDevice::NoError;
}

} // namespace

// The table RigaPrimaNota writes by, for a caller that checks a line with VerificaRiga.
Tracciato TracciatoPrimaNota() { return kPrimaNota; }
Tracciato TracciatoCliente() { return kCliente; }

// Joins the fields in the order of the layout. `valori` must have an entry for each value number
// the layout uses, because the index is not checked here.
QString ComponiRiga(Tracciato tracciato, std::span<const QString> valori)
{
    QString riga;
    // Room for the longer of the two lines: 1,029 characters of data and 142 separators make
    // 1,171.
    riga.reserve(1200);
    bool primo = true;
    for (const CampoTracciato &c : tracciato) {
        // A flag is needed because an empty `riga` would not prove that no field has been written:
        // a variable field can be empty.
        if (!primo)
            riga += u'|';
        primo = false;
        if (c.valore == kCostante) {
            const QString costante = QString::fromLatin1(c.costante);
            riga += c.larghezza == kVariabile ? costante : costante.leftJustified(c.larghezza, u' ', true);
            continue;
        }
        QString v = unaRiga(valori[size_t(c.valore)]);
        if (c.larghezza == kVariabile)
            riga += v;
        else if (c.allinea == Allinea::Destra)
            riga += FunzioniComuni::AllineaDestra(v, c.larghezza);
        else
            riga += v.leftJustified(c.larghezza, u' ', true);
    }
    return riga;
}

QString Importo(double valore)
{
    const int decimali = qMax(0, FunzioniComuni::Contesto().DecimaliImporti);
    const double arrotondato = FunzioniComuni::ArrotondaValuta(valore);
    // Also catches an amount that rounds to zero and a negative zero, which would otherwise come
    // out as "-0".
    if (arrotondato == 0)
        return u"0"_s;
    QString s = QString::number(arrotondato, 'f', decimali);
    // With no decimals there is no point, and stripping the zeros would turn "1200" into "12".
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s;
}

QString DataTracciato(const vb::Variant &valore)
{
    // A date is used as it is; another kind of value goes through vb::CDate. An invalid result
    // gives an empty text, which ComponiRiga pads to eight blanks.
    const QDateTime d = valore.type() == vb::VarType::Date ? valore.toDateTime() : vb::CDate(valore);
    return d.isValid() ? d.date().toString(u"yyyyMMdd"_s) : QString();
}

QString RigaPrimaNota(const DatiPrimaNota &d)
{
    // The entries start as empty strings, so a value left unset would come out as blanks.
    QString v[PnValori];
    v[PnDataRegistrazione] = DataTracciato(d.dataRegistrazione);
    v[PnNumeroRegistrazione] = interoTrasferimentiContabilita(d.numeroRegistrazione);
    // Only "A" gives 1; other texts, the empty one included, give 0.
    v[PnSegno] = d.segno == u"A"_s ? u"1"_s : u"0"_s;
    v[PnConto] = d.conto;
    v[PnTipoSoggetto] = d.tipoSoggetto;
    v[PnCodiceSoggetto] = interoTrasferimentiContabilita(d.codiceSoggetto);
    v[PnContrassegnoIva] = d.contrassegnoIva;
    v[PnDataDocumento] = DataTracciato(d.dataDocumento);
    // One character, or none when the series is empty or starts with a blank. This keeps the
    // variable field within the single character that VerificaRiga admits.
    v[PnSerieDocumento] = d.serieDocumento.left(1).trimmed();
    v[PnNumeroDocumento] = interoTrasferimentiContabilita(d.numeroDocumento);
    v[PnCausale] = d.causale;
    v[PnTipoDocumento] = d.tipoDocumento;
    // Cut to 20 although the field has 25, so its last five columns are blank.
    v[PnDescrizione] = d.descrizione.left(20);
    v[PnImporto] = Importo(d.importo);
    v[PnImponibile] = Importo(ModFormattazioneCampi::ConvertiNumero(d.imponibile));
    // A blank code becomes "00" and "4" becomes "04"; ComponiRiga then adds a blank to fill the
    // field of three.
    v[PnCodiceIva] = d.codiceIva.trimmed().isEmpty()
                         ? u"00"_s
                         : vb::Format(ModFormattazioneCampi::ConvertiNumero(d.codiceIva), u"00"_s);
    v[PnTipoSoggettoIva] = d.tipoSoggettoIva;
    v[PnCodiceSoggettoIva] = interoTrasferimentiContabilita(d.codiceSoggettoIva);
    v[PnTotaleDocumento] = Importo(d.totaleDocumento);
    v[PnTipoRiga] = interoTrasferimentiContabilita(d.tipoRiga);
    return ComponiRiga(kPrimaNota, v);
}

QString RigaCliente(const DatiCliente &d)
{
    // Bank and branch are read as numbers: leading zeros dropped, 0 when empty.
    auto numero = [](const QString &codice) {
        return QString::number(std::llround(ModFormattazioneCampi::ConvertiNumero(codice)));
    };
    // The position here is the value number used in kCliente, so the order must follow that of the
    // Cl values. Leaving one out would still compile: the entries after it would move up by one
    // and the last would be an empty string.
    const QString v[ClValori] = {
        d.codice, d.classe, d.ragioneSociale, d.nome, d.cognome, d.partitaIva, d.codiceFiscale, d.indirizzo, d.cap,
        d.localita, d.provincia, d.telefono, d.fax, d.contoClienti, d.codiceIva, d.codiceAgente, d.codicePagamento,
        numero(d.codiceBanca), numero(d.codiceAgenzia), d.listino, d.codiceNazione, d.cellulare,
    };
    return ComponiRiga(kCliente, v);
}

// Returns an empty text when the line fits, otherwise a message about the first mismatch. It
// expects the bytes as RigaSuFile returns them, end of line included, and counts widths in bytes.
QString VerificaRiga(Tracciato tracciato, const QByteArray &riga)
{
    if (!riga.endsWith("\r\n"))
        return u"manca il fine riga"_s;
    const QByteArray dati = riga.chopped(2);
    // The cast matters where char is signed: an accented letter such as 0xE8 would be negative,
    // hence below 0x20, and be reported as a control character.
    for (qsizetype i = 0; i < dati.size(); ++i)
        if (uchar(dati[i]) < 0x20 || uchar(dati[i]) == 0x7F)
            return u"carattere di controllo (codice "_s + QString::number(uchar(dati[i])) + u") in colonna "_s
                   + QString::number(i + 1);
    // 47 separators make 48 fields. Once the count agrees, the loop below finds a separator after
    // each field but the last.
    const qsizetype campi = dati.count('|') + 1;
    if (campi != qsizetype(tracciato.size()))
        return QString::number(campi) + u" campi invece di "_s + QString::number(tracciato.size());
    qsizetype inizio = 0;
    for (size_t k = 0; k < tracciato.size(); ++k) {
        const CampoTracciato &c = tracciato[k];
        qsizetype fine = dati.indexOf('|', inizio);
        // The last field has no separator after it and runs to the end of the data.
        if (fine < 0)
            fine = dati.size();
        const qsizetype lunghezza = fine - inizio;
        // A fixed width must match exactly. A variable constant must be as long as its text, which
        // is 0 in these layouts, and a variable value may have 0 or 1 characters, as the document
        // series does.
        const bool giusto = c.larghezza != kVariabile       ? lunghezza == c.larghezza
                            : c.valore == kCostante ? lunghezza == qsizetype(std::strlen(c.costante))
                                                    : lunghezza <= 1;
        if (!giusto)
            return u"campo "_s + QString::number(k + 1) + u" di "_s + QString::number(lunghezza) + u" caratteri"_s;
        inizio = fine + 1;
    }
    return {};
}

QByteArray RigaSuFile(const QString &riga)
{
    QByteArray b = FunzioniComuni::CodificaAnsi(riga);
    // The files are opened without QIODevice::Text, so these two bytes reach the disk as they are,
    // with no second CR added on Windows.
    b.append("\r\n", 2);
    return b;
}

// Creates the file if it is missing and empties it otherwise. Writing no bytes counts as a
// success, so the result tells whether the file could be opened.
bool AzzeraFile(const QString &percorso) { return scrivi(percorso, QIODevice::WriteOnly | QIODevice::Truncate, {}); }

// Opens the file, appends one line and closes it at each call, leaving the lines already there. An
// export that must start from an empty file calls AzzeraFile first.
bool ScriviRigaPrimaNota(const QString &percorso, const DatiPrimaNota &dati)
{
    return scrivi(percorso, QIODevice::WriteOnly | QIODevice::Append, RigaSuFile(RigaPrimaNota(dati)));
}

// The outcome is for this line alone: after a false the line may be missing or cut short, while
// those of earlier successful calls were already written and closed.
bool ScriviRigaCliente(const QString &percorso, const DatiCliente &dati)
{
    return scrivi(percorso, QIODevice::WriteOnly | QIODevice::Append, RigaSuFile(RigaCliente(dati)));
}

} // namespace TrasferimentiContabilità
