/*
 * Reads the bank and branch tables through indexed recordsets and passes what fits the filters to
 * a callback, which can stop the walk. The readers share one pattern: open the table under an
 * index, place it with a seek, walk on in index order, and let Chiusura close it on every way out.
 * The list readers return false for an empty table, so true can also mean that nothing fitted.
 * Engine errors pass through them as exceptions, while ApriArchivi turns them into false.
 */
#include "modFiliax.h"
#include "sqlfunctions.h"
#include "vb.h"
#include <algorithm>
#include <vector>

namespace modFiliax {

namespace {

const QString kBanche = QStringLiteral("banche");
const QString kSportelli = QStringLiteral("sportelli");

dao::Recordset tabella(dao::Database &db, const QString &nome, const QString &indice)
{
    dao::Recordset rs = db.OpenRecordset(nome, dao::dbOpenTable);
    // Seek needs a current index, which also fixes the order in which MoveNext walks.
    rs.Index(indice);
    return rs;
}

// Closes the recordset and releases the read locks, also on an error.
struct Chiusura {
    // A reference: the recordset has to be declared before its guard, so that it is destroyed
    // after it.
    dao::Recordset &rs;
    ~Chiusura()
    {
        // An exception leaving a destructor would end the program, so an error from Close stops
        // here and the locks are still released.
        try {
            if (rs.isOpen())
                rs.Close();
        } catch (...) {
        }
        SbloccaDB();
    }
};

// The fields of a recordset, taken once: each follows the current record.
std::vector<dao::Field> campi(const dao::Recordset &rs, std::initializer_list<const char *> nomi)
{
    // Keeps the order of `nomi`, since the readers address the fields by position.
    std::vector<dao::Field> f;
    for (const char *n : nomi)
        f.push_back(rs.Fields(QLatin1String(n)));
    return f;
}

} // namespace

QString FormattaValore(const dao::Field &campo, const QString &predefinito)
{
    const vb::Variant v = campo.Value();
    if (v.isNull())
        return predefinito;
    switch (campo.Type()) {
    case dao::dbDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case dao::dbInteger:
    case dao::dbLong:
    case dao::dbCurrency:
        return vb::Format(v, QStringLiteral("###,###,###,##0"));
    case dao::dbSingle:
        return vb::Format(v, QStringLiteral("##,###,###,##0.00"));
    case dao::dbDouble:
        return vb::Format(v, QStringLiteral("##,###,###,##0.000"));
    default:
        // Text comes through here as it is, so a code such as "00123" keeps its leading zeros.
        return v.toString();
    }
}

QString RigaRisultato(const Banca &b, const Sportello &s)
{
    // Bank 01234, cd 5, "Banca" with branch 06789, cd 0, "Sede", "Via Roma 1", "Milano", 20100, MI
    // gives "012345/067890 Banca/Sede- Via Roma 1-Milano 20100 (MI)". Empty fields leave their
    // separators in place.
    return b.abi + b.cd + QLatin1Char('/') + s.cab + s.cd + QLatin1Char(' ') + b.descrizione + QLatin1Char('/') + s.agenzia
           + QStringLiteral("- ") + s.indirizzo + QLatin1Char('-') + s.citta + QLatin1Char(' ') + s.cap + QStringLiteral(" (")
           + s.provincia + QLatin1Char(')');
}

void LeggiStringaIniziale(const QString &testo, QString &prefissoCodice, QString &prefissoNome)
{
    // Both are cleared first, so nothing from an earlier call survives a blank text.
    prefissoCodice.clear();
    prefissoNome.clear();
    if (testo.trimmed().isEmpty())
        return;
    // Only the characters 0 to 9 count as digits, and the text is stored untrimmed: "030" is a
    // code prefix, "030 " with its blank a name prefix.
    const bool soloCifre = std::all_of(testo.begin(), testo.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    (soloCifre ? prefissoCodice : prefissoNome) = testo;
}

bool ApriArchivi(dao::Database &db, const QString &nomeDB)
{
    try {
        db = dao::DBEngine::Workspaces(0).OpenDatabase(nomeDB, false, false);
        return true;
    } catch (const dao::DaoError &) {
        return false;
    }
}

void SbloccaDB() { dao::DBEngine::Idle(dao::dbFreeLocks); }

bool IsIntoCity(dao::Database &db, const QString &abi, const QString &citta)
{
    dao::Recordset rs = tabella(db, kSportelli, QStringLiteral("Key Città"));
    Chiusura c{rs};
    rs.Seek(QStringLiteral("="), {abi.trimmed(), citta.trimmed()});
    // The result is read before the guard's destructor closes the recordset.
    return !rs.NoMatch();
}

bool FoundCity(dao::Database &db, const QString &citta)
{
    dao::Recordset rs = tabella(db, kSportelli, QStringLiteral("Key Only Città"));
    Chiusura c{rs};
    rs.Seek(QStringLiteral("="), {citta.trimmed()});
    return !rs.NoMatch();
}

namespace {

// Whether `testo` lies in the index's order past every text that begins with
// `prefisso`, whatever their letter case and accents.
bool oltre(const QString &testo, const QString &prefisso)
{
    // Only as many characters as the prefix has are compared. With "ROM", "ROMA" is cut to "ROM"
    // and is not past it, "RAVENNA" comes before it, and "SIENA", cut to "SIE", is past it.
    const QString p = dao::sqlfunctions::foldedText(prefisso);
    return dao::sqlfunctions::foldedText(testo).left(p.size()) > p;
}

} // namespace

bool LeggiBanche(dao::Database &db, bool perDescrizione, const QString &prefissoCodice, const QString &prefissoNome,
                 const QString &citta, const std::function<bool(const Banca &)> &riga)
{
    dao::Recordset rs = tabella(db, kBanche, perDescrizione ? QStringLiteral("Key Descrizione") : QStringLiteral("abi"));
    Chiusura c{rs};
    if (rs.Eof())
        return false;
    rs.MoveFirst();
    // Only the prefix that belongs to the chosen order can set the start of the walk.
    if (perDescrizione && !prefissoNome.isEmpty())
        rs.Seek(QStringLiteral(">="), {prefissoNome});
    else if (!perDescrizione && !prefissoCodice.isEmpty())
        rs.Seek(QStringLiteral(">="), {prefissoCodice});
    // The table has rows but none from the prefix on: an empty list, not an empty archive.
    if (rs.NoMatch())
        return true;
    const std::vector<dao::Field> f = campi(rs, {"bnc_abi", "bnc_cd", "bnc_desc"});
    const bool filtroCitta = !citta.trimmed().isEmpty();
    // The city's seeks, one per bank, on one recordset for the whole list.
    dao::Recordset sportelli;
    if (filtroCitta)
        sportelli = tabella(db, kSportelli, QStringLiteral("Key Città"));
    // Without a city filter this recordset is never opened; the guard's isOpen test allows for
    // that.
    Chiusura cs{sportelli};
    const auto inCitta = [&](const QString &abiBanca) {
        sportelli.Seek(QStringLiteral("="), {abiBanca.trimmed(), citta.trimmed()});
        return !sportelli.NoMatch();
    };
    for (; !rs.Eof(); rs.MoveNext()) {
        Banca b{FormattaValore(f[0]), FormattaValore(f[1]), FormattaValore(f[2])};
        // In name order the fitting codes can lie anywhere, so another code is passed over and
        // does not end the walk.
        if (!prefissoCodice.isEmpty() && b.abi.left(prefissoCodice.size()) != prefissoCodice)
            continue;
        if (!prefissoNome.isEmpty() && b.descrizione.left(prefissoNome.size()) != prefissoNome) {
            // Past the names the prefix could begin, the load ends; a name
            // of another letter case or accent among them is passed over.
            if (oltre(b.descrizione, prefissoNome))
                break;
            continue;
        }
        // Tested last, so a seek is spent only on banks that the prefixes let through.
        if (filtroCitta && !inCitta(b.abi))
            continue;
        if (!riga(b))
            break;
    }
    return true;
}

bool LeggiSportelli(dao::Database &db, const QString &abi, bool perCitta, const QString &citta,
                    const std::function<bool(const Sportello &)> &riga)
{
    // No bank is chosen, which is not the same as an empty table, hence true.
    if (abi.trimmed().isEmpty())
        return true;
    dao::Recordset rs = tabella(db, kSportelli, perCitta ? QStringLiteral("Key Città") : QStringLiteral("PrimaryKey"));
    Chiusura c{rs};
    if (rs.Eof())
        return false;
    // Lands on the first key not less than the bank's code with an empty second part; from there
    // the branches of one bank lie together under either index.
    rs.Seek(QStringLiteral(">="), {abi, QString()});
    if (rs.NoMatch())
        return true;
    const QString filtro = citta.trimmed().toUpper();
    const std::vector<dao::Field> f =
        campi(rs, {"sp_abi", "sp_cab", "sp_cd", "sp_agenzia", "sp_citta", "sp_indirizzo", "sp_cap", "sp_provincia"});
    for (; !rs.Eof(); rs.MoveNext()) {
        // Ends the walk at the next bank, and at once when the bank has no branch and the seek
        // landed on a later one. The code is compared as given, untrimmed.
        if (FormattaValore(f[0]) != abi)
            break;
        Sportello s{FormattaValore(f[1]), FormattaValore(f[2]), FormattaValore(f[3]), FormattaValore(f[4]),
                    FormattaValore(f[5]), FormattaValore(f[6]), FormattaValore(f[7])};
        // In CAB order `citta` is ignored and all the bank's branches go through.
        if (perCitta && !filtro.isEmpty() && s.citta.trimmed().toUpper() != filtro)
            continue;
        if (!riga(s))
            break;
    }
    return true;
}

bool LeggiCitta(dao::Database &db, const QString &inizio, const std::function<bool(const QString &)> &citta)
{
    dao::Recordset rs = tabella(db, kSportelli, QStringLiteral("Key Only Città"));
    Chiusura c{rs};
    if (rs.Eof())
        return false;
    rs.MoveFirst();
    if (!inizio.isEmpty())
        rs.Seek(QStringLiteral(">="), {inizio});
    if (rs.NoMatch())
        return true;
    const QString cercata = inizio.toUpper();
    QString ultima;
    bool prima = true;
    const dao::Field campoCitta = rs.Fields(QStringLiteral("sp_citta"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString c = FormattaValore(campoCitta);
        if (!cercata.isEmpty() && c.left(cercata.size()).trimmed().toUpper() != cercata) {
            if (oltre(c, cercata))
                break;
            continue;
        }
        // Equal cities are neighbours in this index, so comparing with the last one is enough.
        // `prima` lets an empty first city through, which would otherwise equal the still empty
        // `ultima`.
        if (!prima && c == ultima)
            continue;
        prima = false;
        ultima = c;
        if (!citta(c))
            break;
    }
    return true;
}

QString MessaggioCaricamento(int numero)
{
    const QString codice = QStringLiteral("\rCodice errore = ") + QString::number(numero);
    switch (numero) {
    case 0:
        return QStringLiteral("Archivio vuoto!");
    case 7:
        return QStringLiteral("Memoria esaurita!\r\rVisualizzazione parziale dei dati!");
    case 94:
        return QStringLiteral("Errore: campi obbligatori inmpostati a NULL") + codice;
    case 3021:
        return QStringLiteral("Errore: Nessun record corrente!") + codice;
    default:
        return QStringLiteral("Errore nell'accesso ai dati!") + codice;
    }
}

} // namespace modFiliax
