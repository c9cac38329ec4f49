/*
 * Builds and reads back the fixed-width lines of three entry lists, and translates combo box
 * positions to stored codes and back. Building goes through sx for texts and dx for numbers, while
 * reading goes through colonne with 1-based columns, so the widths in each pair must match. The
 * valuation lists put fixed entries first and append the price lists read from the database, which
 * makes the position of an entry significant. A caller therefore has to pass the same list it
 * filled the combo box with.
 */
#include "RigheLista.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "Testi.h"
#include "modRete.h"

namespace bom {

using namespace Qt::Literals::StringLiterals;

namespace {

// The text cut or padded to `n` characters.
QString sx(const QString &t, int n) { return t.left(n).leftJustified(n, QLatin1Char(' ')); }
// A number right-aligned in `n` characters, or none (FunzioniComuni::NumeroEntro).
std::optional<QString> dx(const QString &t, int n)
{
    // The check comes before the padding because rightJustified leaves a longer text at its full
    // length, which would push the later columns to the right.
    const std::optional<QString> numero = FunzioniComuni::NumeroEntro(t, n);
    if (!numero)
        return std::nullopt;
    return numero->rightJustified(n, QLatin1Char(' '));
}
// Columns `da`-`a` (1-based), trimmed.
QString colonne(const QString &linea, int da, int a) { return linea.mid(da - 1, a - da + 1).trimmed(); }

// Exactly 12 characters, blank included: the code functions read the list number from offset 12,
// so another wording here has to keep that length.
const QString kPrezzoListino = u"Prz Listino "_s;

} // namespace

std::optional<QString> ComponiRigaDistinta(const RigaDistinta &r)
{
    const auto quantita = dx(r.quantita, kColonnaNumero), ricarico = dx(r.ricarico, kColonnaRicarico);
    if (!quantita || !ricarico)
        return std::nullopt;
    // The widths and blanks add up to the columns LeggiRigaDistinta reads: the quantity, for
    // example, follows 13+1+30+1+2+1 = 48 characters and so fills columns 49-62.
    return sx(r.componente, 13) + u' ' + sx(r.descrizione, 30) + u' ' + sx(r.um, 2) + u' ' + *quantita + u' ' + *ricarico
           + u' ' + sx(r.valorizzazione, 2) + u' ' + sx(r.scarico, 1) + u' ' + sx(r.sfrido, 1);
}

RigaDistinta LeggiRigaDistinta(const QString &l)
{
    return {colonne(l, 1, 13), colonne(l, 15, 44), colonne(l, 46, 47), colonne(l, 49, 62),
            colonne(l, 64, 69), colonne(l, 71, 72), colonne(l, 74, 74), colonne(l, 76, 76)};
}

std::optional<QString> ComponiRigaCentro(const RigaCentro &r)
{
    const auto costo = dx(r.costo, kColonnaNumero), quantita = dx(r.quantita, kColonnaNumero);
    if (!costo || !quantita)
        return std::nullopt;
    // Cost starts after 2+1+30+1 = 34 characters, at column 35, and quantity at column 50, for a
    // line of 63.
    return sx(r.id, 2) + u' ' + sx(r.tipo, 30) + u' ' + *costo + u' ' + *quantita;
}

RigaCentro LeggiRigaCentro(const QString &l)
{
    return {colonne(l, 1, 2), colonne(l, 4, 33), colonne(l, 35, 48), colonne(l, 50, 63)};
}

std::optional<QString> ComponiRigaScheda(const RigaScheda &r)
{
    const auto costo = dx(r.costo, kColonnaNumero), quantita = dx(r.quantita, kColonnaNumero);
    if (!costo || !quantita)
        return std::nullopt;
    // The six fields and five blanks make 73 characters; cost begins at column 45 and quantity at
    // column 60.
    return sx(r.centro, 6) + u' ' + sx(r.descrizione, 30) + u' ' + sx(r.um, 2) + u' ' + sx(r.id, 2) + u' ' + *costo + u' '
           + *quantita;
}

RigaScheda LeggiRigaScheda(const QString &l)
{
    return {colonne(l, 1, 6), colonne(l, 8, 37), colonne(l, 39, 40), colonne(l, 42, 43), colonne(l, 45, 58),
            colonne(l, 60, 73)};
}

bool LineaAccettata(const std::optional<QString> &linea, bool inserimento, const QString &caption)
{
    if (linea)
        return true;
    // Reached only when a number was too wide for its column; the caller must then leave its list
    // as it is, having no line to put there.
    FunzioniComuni::Avviso(QString::fromUtf8(Testi::kErroreOverflow), inserimento ? forms::vbCritical : forms::vbExclamation,
                           inserimento ? caption + QString::fromUtf8(Testi::kComandoInserimento) : caption);
    return false;
}

// ---------------------------------------------------------------- lists

QStringList VociSfrido() { return {u"No"_s, u"Si"_s}; }
// Any position but 1, including the -1 of a combo box with nothing chosen, gives "N".
QString CodiceSfrido(int i) { return i == 1 ? u"S"_s : u"N"_s; }
int IndiceSfrido(const QString &c) { return c == u"N"_s ? 0 : c == u"S"_s ? 1 : -1; }

QStringList VociScarico() { return {u"Articolo e comp."_s, u"Solo articolo"_s, u"Solo compon."_s}; }
// No choice (-1) falls back to "S", the code of the first entry. IndiceScarico, the other way,
// gives -1 for an unknown code instead of a default.
QString CodiceScarico(int i) { return i == 1 ? u"N"_s : i == 2 ? u"0"_s : u"S"_s; }
int IndiceScarico(const QString &c) { return c == u"S"_s ? 0 : c == u"N"_s ? 1 : c == u"0"_s ? 2 : -1; }

namespace {

QStringList listini()
{
    QStringList voci;
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"Anagrafica Listini"_s, dao::dbOpenTable);
    rs.Index(u"PrimaryKey"_s);
    // MoveFirst fails on a recordset without records, so an empty table skips the loop and adds no
    // entries.
    if (!(rs.Bof() && rs.Eof()))
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            voci << kPrezzoListino + FunzioniComuni::FormattaCampo(rs(u"Numero Listino"_s)).toString();
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return voci;
}

// The order must follow the four fixed entries of VociValorizzazione, since a position in one is
// used as a position in the other.
const QStringList kFissi = {u"S"_s, u"U"_s, u"M"_s, u"F"_s};

} // namespace

QStringList VociValorizzazione()
{
    return QStringList{u"Costo standard"_s, u"Ultimo costo acq."_s, u"Prezzo medio"_s, u"Costo fornitore primario"_s} + listini();
}

QString CodiceValorizzazione(const QStringList &voci, int i)
{
    if (i >= 0 && i < kFissi.size())
        return kFissi[i];
    // With a list number 12 at position 4, "Prz Listino 12" gives "12". A position outside the
    // list gives "S".
    return i >= 0 && i < voci.size() ? voci[i].mid(12, 2) : u"S"_s;
}

int IndiceValorizzazione(const QStringList &voci, const QString &codice)
{
    const QString c = codice.trimmed();
    const int f = int(kFissi.indexOf(c));
    if (f >= 0)
        return f;
    // Starts after the fixed entries, whose 13th and 14th characters are just part of their
    // wording ("rd" in "Costo standard") and must not match a code.
    for (int i = int(kFissi.size()); i < voci.size(); ++i)
        if (voci[i].mid(12, 2) == c)
            return i;
    return -1;
}

QStringList VociScaricoForzato() { return {u"Invariato"_s, u"Artic. e comp."_s, u"Solo articolo"_s, u"Solo compon."_s}; }

QString ScaricoForzato(int i)
{
    // Position 0 and a position out of range both give an empty code, so an item that was not
    // found counts as "Invariato".
    static const QStringList codici = {QString(), u"S"_s, u"N"_s, u"0"_s};
    return i >= 0 && i < codici.size() ? codici[i] : QString();
}

QStringList VociValorizzazioneForzata()
{
    return QStringList{u"Invariato"_s, u"Costo standard"_s, u"Ult.costo acq."_s, u"Prezzo medio"_s, u"Forn.primario"_s} + listini();
}

QString ValorizzazioneForzata(const QStringList &voci, int i)
{
    // Five fixed entries here against four in kFissi, as "Invariato" comes first: the price lists
    // start at position 5.
    static const QStringList codici = {QString(), u"S"_s, u"U"_s, u"M"_s, u"F"_s};
    if (i >= 0 && i < codici.size())
        return codici[i];
    return i >= 0 && i < voci.size() ? voci[i].mid(12, 2).trimmed() : QString();
}

} // namespace bom
