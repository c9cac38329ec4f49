/*
 * Turns a typed text or a set of dialog filters into a Richiesta: the list title, the SQL
 * statement and the settings of the list window. Small helpers build single conditions as
 * Istruzione objects, keeping the user's text as a value beside the SQL; richiesta joins them
 * through ClausolaWhere and Componi, and the public functions then adjust width, code column and
 * filter button. A filter left blank mostly becomes an empty Istruzione, which the builders count
 * on ClausolaWhere to leave out. Nothing is run or shown here, and the only shared data are
 * constant tables. The SQL is in the Access dialect: `*` as wildcard, `#` around dates, `&` to
 * join texts.
 */
#include "Ricerche.h"
#include "modRicerca.h"
#include "vb.h"

namespace modRicerca {

namespace {

using V = QVector<Istruzione>;

// "(<campo> Like '*<testo>*')": the text anywhere in the field.
Istruzione contiene(const QString &campo, const QString &testo)
{
    // A blank filter must give no condition at all: the pattern "**" would still drop the rows
    // whose field is Null. With "12" the value is "*12*", so "0123" matches.
    if (testo.isEmpty())
        return {};
    return Valore(QLatin1Char('(') + campo + QStringLiteral(" Like "), QLatin1Char('*') + testo + QLatin1Char('*'),
                  QStringLiteral(")"));
}

// "(<campo> Like '<testo>*')": the field begins with the text.
Istruzione iniziaCon(const QString &campo, const QString &testo)
{
    // Blank text gives no condition, as in contiene. With "12" the value is "12*": "123" matches,
    // "0123" does not.
    if (testo.isEmpty())
        return {};
    return Valore(QLatin1Char('(') + campo + QStringLiteral(" Like "), testo + QLatin1Char('*'), QStringLiteral(")"));
}

// "(<campo> <operatore> '<testo>')", built also for an empty text.
Istruzione uguale(const QString &campo, const QString &testo, const QString &operatore = QStringLiteral(" = "))
{
    // Callers with an optional filter must test for empty text first, or the condition looks for
    // an empty field. The operator brings its own blanks, since nothing is put between field,
    // operator and value.
    return Valore(QLatin1Char('(') + campo + operatore, testo, QStringLiteral(")"));
}

// The common last step of the lookups. It sets title and statement and leaves the other members of
// Richiesta at their defaults, so a caller that needs a width, a code column or a filter button
// sets it on the result.
Richiesta richiesta(const QString &titolo, const QString &selectFrom, const V &condizioni, const QString &orderBy)
{
    Richiesta r;
    r.Titolo = titolo;
    r.Sql = Componi(selectFrom, ClausolaWhere(condizioni), orderBy);
    return r;
}

// One row of the table in archivio. The members are filled by position and share one type, so two
// swapped strings would still compile; note that the order by description comes before the order
// by code.
struct CodiceDescrizione {
    const char *selectFrom, *codice, *descrizione, *ordineDescrizione, *ordineCodice, *titolo;
};

const CodiceDescrizione &archivio(Archivio a)
{
    // The rows stand in the order of the Archivio enumerators, because the enumerator's number is
    // the index. A new archive needs its row at the same position as its enumerator.
    static const CodiceDescrizione t[] = {
        {"SELECT Pagamenti.[Codice Pagamento], Pagamenti.[Descrizione Pagamento], Pagamenti.[Tipo Pagamento] FROM Pagamenti",
         "Pagamenti.[Codice Pagamento]", "Pagamenti.[Descrizione Pagamento]", "ORDER BY Pagamenti.[Descrizione Pagamento]",
         "ORDER BY Pagamenti.[Codice Pagamento]", "Ricerca pagamenti"},
        {"SELECT Contropartite.[Codice sottoconto],  Contropartite.[Descrizione sottoconto] From Contropartite",
         "Contropartite.[Codice sottoconto]", "Contropartite.[Descrizione sottoconto]",
         "ORDER BY Contropartite.[Descrizione sottoconto]", "ORDER BY Contropartite.[Codice sottoconto]",
         "Ricerca contropartite"},
        {"SELECT [Gruppi cli/for].[Codice gruppo], [Gruppi cli/for].[Descrizione gruppo] From [Gruppi cli/for]",
         "[Gruppi cli/for].[Codice gruppo]", "[Gruppi cli/for].[Descrizione gruppo]",
         "ORDER BY [Gruppi cli/for].[Descrizione gruppo]", "ORDER BY [Gruppi cli/for].[Codice gruppo]",
         "Ricerca gruppi clienti/fornitori"},
        {"SELECT [Linee prodotti].[Codice linea], [Linee prodotti].[Descrizione linea] FROM [Linee prodotti]",
         "[Linee prodotti].[Codice linea]", "[Linee prodotti].[Descrizione linea]",
         "ORDER BY [Linee prodotti].[Descrizione linea]", "ORDER BY [Linee prodotti].[Codice linea]", "Ricerca linee prodotti"},
        {"SELECT [Causali di Magazzino].[Codice Causale], [Causali di Magazzino].[Descrizione Causale] FROM [Causali di Magazzino]",
         "[Causali di Magazzino].[Codice Causale]", "[Causali di Magazzino].[Descrizione Causale]",
         "ORDER BY [Causali di Magazzino].[Descrizione Causale]", "ORDER BY [Causali di Magazzino].[Codice Causale]",
         "Ricerca causali magazzino"},
        {"SELECT [Codici Iva].[Codice Iva], [Codici Iva].[Descrizione Iva], [Codici Iva].Aliquota FROM [Codici Iva]",
         "[Codici Iva].[Codice Iva]", "[Codici Iva].[Descrizione Iva]", "ORDER BY [Codici Iva].[Descrizione Iva]",
         "ORDER BY [Codici Iva].[Codice Iva]", "Ricerca codici IVA"},
        {"SELECT [Anagrafica Listini].[Numero Listino], [Anagrafica Listini].[Descrizione Listino], "
         "[Anagrafica Listini].[Flag Prezzo Iva Inclusa] FROM [Anagrafica Listini]",
         "[Anagrafica Listini].[Numero Listino]", "[Anagrafica Listini].[Descrizione Listino]",
         "ORDER BY [Anagrafica Listini].[Descrizione Listino]", "ORDER BY [Anagrafica Listini].[Numero Listino]",
         "Ricerca listini"},
        {"SELECT Valute.[Codice valuta], Valute.[Descrizione valuta], Valute.[Simbolo valuta] FROM Valute",
         "[Valute].[Codice Valuta]", "[Valute].[Descrizione Valuta]", "ORDER BY [Valute].[Descrizione Valuta]",
         "ORDER BY [Valute].[Codice Valuta]", "Ricerca valute"},
        {"SELECT Nazioni.[Codice Nazione], Nazioni.[Descrizione Nazione], Nazioni.[Codice ISO], Nazioni.[Area Nazione] FROM Nazioni",
         "[Nazioni].[Codice Nazione]", "[Nazioni].[Descrizione Nazione]", "ORDER BY [Nazioni].[Descrizione Nazione]",
         "ORDER BY [Nazioni].[Codice Nazione]", "Ricerca nazioni"},
    };
    // No range check: the nine rows answer to the numbers 0 to 8, and the reference stays valid
    // because the table is static.
    return t[int(a)];
}

// Needed for literals with accented letters, such as "validità" or "Località": read as Latin-1,
// the two bytes of "à" would become two characters and the column name would not match. Call it
// with brackets; u8 set directly before a quote is the C++ literal prefix instead.
QString u8(const char *s) { return QString::fromUtf8(s); }

// The sort selector of the filtered lookups: `primo`, then the number of each
// filled value in turn, the last filled one winning.
int selettore(int primo, std::initializer_list<std::pair<const QString &, int>> valori)
{
    // With primo 1 and both the second and the fifth value filled, the result is 5: the position
    // in the list decides, not the order of typing. The pairs hold references, so the strings must
    // outlive the call, as the fields of a filter object do.
    int s = primo;
    for (const auto &[valore, numero] : valori)
        if (!valore.isEmpty())
            s = numero;
    return s;
}

// A key made of two codes, the first filled with blanks to its width:
// "[T]![A] & Space(n-Len([T]![A])) & ' ' & [T]![B]".
QString chiaveComposta(const QString &tabella, const QString &primo, int larghezza, const QString &secondo)
{
    // With larghezza 2, the codes "A" and "01" give "A", one filling blank, the separating blank
    // and "01"; the second code thus starts at position 4 whatever the length of the first.
    // larghezza must not be less than the longest first code, as Space takes no negative count.
    const QString a = QLatin1Char('[') + tabella + QStringLiteral("]![") + primo + QLatin1Char(']');
    return a + QStringLiteral(" & Space(%1-Len(").arg(larghezza) + a + QStringLiteral(")) & ' ' & [") + tabella
           + QStringLiteral("]![") + secondo + QLatin1Char(']');
}

// The composite-key lookups: the typed text is the start of the key.
Richiesta composta(const QString &titolo, const QString &chiave, const QString &colonne, const QString &tabella,
                   const QString &testo)
{
    // The pattern is anchored at the start, so a typed text that reaches into the second code must
    // contain the filling blanks too. Blank text leaves c empty and the list unfiltered.
    Istruzione c;
    if (!testo.isEmpty())
        c = Valore(chiave + QStringLiteral(" Like "), testo + QLatin1Char('*'), {});
    // The key expression is repeated in the condition and the sort because a WHERE clause cannot
    // use the alias Codice. colonne must end with a blank, since "From [" is joined straight onto
    // it.
    return richiesta(titolo, QStringLiteral("SELECT ") + chiave + QStringLiteral(" AS Codice, ") + colonne + QStringLiteral("From [")
                                 + tabella + QLatin1Char(']'),
                     {c}, QStringLiteral("ORDER BY ") + chiave);
}

} // namespace

// ---------------------------------------------------------------- one table

Richiesta RicercaCodiceDescrizione(Archivio a, const QString &testo)
{
    // The kind of text picks both the searched column and the sort: "30" looks in the code and
    // sorts by code, "30 gg" looks in the description and sorts by description. The two choices
    // hang on the same flag, so the list is ordered by the column the user searched.
    const CodiceDescrizione &t = archivio(a);
    const bool descrizione = ContieneNonCifre(testo);
    return richiesta(u8(t.titolo), u8(t.selectFrom),
                     {descrizione ? contiene(u8(t.descrizione), testo) : contiene(u8(t.codice), testo)},
                     u8(descrizione ? t.ordineDescrizione : t.ordineCodice));
}

// One table holds several kinds of record, told apart by [Tipo record]. The condition on tipo is
// therefore added whatever the text, and without it the kinds would be mixed in one list.
Richiesta RicercaSpedizioni(const QString &testo, const QString &tipo)
{
    const bool descrizione = ContieneNonCifre(testo);
    // Exactly one of the first two conditions can be filled; the other stays an empty Istruzione.
    // With "5" and tipo "P" the statement looks for codes containing 5 among the P records.
    Richiesta r = richiesta({}, QStringLiteral("SELECT Spedizioni.Codice, Spedizioni.Descrizione FROM Spedizioni"),
                            {descrizione ? Istruzione() : contiene(QStringLiteral("[Spedizioni].[Codice]"), testo),
                             descrizione ? contiene(QStringLiteral("[Spedizioni].[Descrizione]"), testo) : Istruzione(),
                             uguale(QStringLiteral("[Spedizioni].[Tipo record]"), tipo)},
                            descrizione ? QStringLiteral("ORDER BY [Spedizioni].[Descrizione]") : QStringLiteral("ORDER BY [Spedizioni].[Codice]"));
    static const struct { const char *tipo, *titolo; } titoli[] = {
        {"A", "Ricerca aspetto beni"}, {"C", "Ricerca causali trasporto"}, {"P", "Ricerca porto"}, {"M", "Ricerca mezzo trasporto"},
    };
    // Starts from "do not show" and is turned on by a known tipo. For another tipo the statement
    // is still built, but the title stays empty and Mostra false, so whoever receives the request
    // has to look at Mostra first.
    r.Mostra = false;
    for (const auto &t : titoli) {
        if (tipo == QLatin1String(t.tipo)) {
            r.Titolo = QString::fromUtf8(t.titolo);
            r.LarghezzaForm = 5000;
            r.Mostra = true;
        }
    }
    return r;
}

// Searches by code even when the text has letters, unlike the code and description lookups. The
// fixed condition on [Numero Riga] keeps the rows numbered 0; without it the other rows of a sheet
// would be listed as well.
Richiesta RicercaLavorazioni(const QString &testo)
{
    return richiesta(QStringLiteral("Ricerca schede lavorazione"),
                     u8("SELECT [Schede di Lavorazione].[Codice Scheda], [Schede di Lavorazione].[Descrizione Scheda], "
                        "[Schede di Lavorazione].[Data creazione], [Schede di Lavorazione].[Inizio validità], "
                        "[Schede di Lavorazione].[Fine validità], [Schede di Lavorazione].[Numero Riga] From [Schede di Lavorazione]"),
                     {contiene(QStringLiteral("[Schede di Lavorazione].[Codice Scheda]"), testo),
                      Fisso(QStringLiteral("([Schede di Lavorazione].[Numero Riga] = 0)"))},
                     QStringLiteral("ORDER BY [Schede di Lavorazione].[Codice Scheda]"));
}

// Two lists from one table. With tipo "T" the text is the full code of a centre and the list shows
// its kinds of work; with another tipo it is part of a code and the list shows the centres
// themselves.
Richiesta RicercaCentri(const QString &testo, const QString &tipo)
{
    // The comparison is exact here, so a blank text looks for a blank centre code and does not
    // list everything, as it does in the branch below.
    if (tipo == QLatin1String("T")) {
        Richiesta r = richiesta(QStringLiteral("Ricerca tipi lavorazioni"),
                                QStringLiteral("SELECT [Centri di Lavoro].[ID Lavorazione], [Centri di Lavoro].[Tipo Lavorazione] "
                                               "FROM [Centri di Lavoro]"),
                                {uguale(QStringLiteral("[Centri di Lavoro].[Codice centro]"), testo)},
                                QStringLiteral("ORDER BY [Centri di Lavoro].[ID Lavorazione]"));
        r.LarghezzaForm = 5500;
        return r;
    }
    // The condition on [Numero Lavorazione] keeps one kind of row, the one numbered 0; the rows
    // with other numbers would otherwise appear beside it under the same columns.
    return richiesta(QStringLiteral("Ricerca centri di lavoro"),
                     QStringLiteral("SELECT [Centri di Lavoro].[Codice centro], [Centri di Lavoro].[Descrizione centro] "
                                    "From [Centri di Lavoro]"),
                     {contiene(QStringLiteral("[Centri di Lavoro].[Codice centro]"), testo),
                      Fisso(QStringLiteral("([Centri di Lavoro].[Numero Lavorazione]=0)"))},
                     QStringLiteral("ORDER BY [Centri di Lavoro].[Codice centro]"));
}

Richiesta RicercaGruppi(const QString &testo)
{
    // Written without brackets, because chiaveComposta and composta both add their own around the
    // table name.
    const QString t = QStringLiteral("Gruppi Merceologici");
    return composta(QStringLiteral("Ricerca gruppi merceologici"),
                    chiaveComposta(t, QStringLiteral("Codice Gruppo"), 2, QStringLiteral("Codice Sottogruppo")),
                    QStringLiteral("[Gruppi Merceologici].Descrizione, [Gruppi Merceologici].[Note 1], [Gruppi Merceologici].[Note 2] "),
                    t, testo);
}

// Built like RicercaGruppi, with the same width of 2: zone "A" and subzone "01" are found by
// typing "A", or by the whole key with its two blanks in between.
Richiesta RicercaZone(const QString &testo)
{
    const QString t = QStringLiteral("Zone Sottozone");
    return composta(QStringLiteral("Ricerca zone/sottozone"),
                    chiaveComposta(t, QStringLiteral("Codice Zona"), 2, QStringLiteral("Codice Sottozona")),
                    QStringLiteral("[Zone Sottozone].Descrizione, [Zone Sottozone].[Note 1], [Zone Sottozone].[Note 2] "), t, testo);
}

Richiesta RicercaBanche(const QString &testo, const QString &tipo)
{
    // Any tipo other than "A" reads the clients' banks. The column list is shared, so both tables
    // must have the same column names. The bank code is filled to 5: "123" and "45" give "123",
    // three blanks and "45".
    const bool azienda = tipo == QLatin1String("A");
    const QString t = azienda ? QStringLiteral("Banche Azienda") : QStringLiteral("Banche Clienti");
    const QString q = QLatin1Char('[') + t + QStringLiteral("].");
    return composta(azienda ? QStringLiteral("Ricerca banche azienda") : QStringLiteral("Ricerca banche cli/for"),
                    chiaveComposta(t, QStringLiteral("Codice Banca"), 5, QStringLiteral("Codice Agenzia")),
                    q + QStringLiteral("Descrizione,  ") + q + QStringLiteral("[Codice ABI], ") + q + QStringLiteral("[Codice CAB], ") + q
                        + QStringLiteral("[Codice BIC] "),
                    t, testo);
}

Richiesta RicercaIndirizzi(Indirizzi quali, const QString &codice, const QString &tipo)
{
    // Both tables are indexed by the number of quali, so their order must follow the Indirizzi
    // enumerators. The third record text is empty because that list mixes both record types and
    // needs no condition on them.
    static const char *const titoli[] = {"Ricerca destinazioni", "Ricerca sedi diverse", "Ricerca sedi e destinazioni"};
    static const char *const record[] = {"(Destinazioni.[Tipo record]='D')", "(Destinazioni.[Tipo record]='S')", ""};
    // Only the addresses of the counterparty given: its code in full (a code
    // of digits in the six digits every counterparty code has), not any code
    // that contains it.
    Istruzione controparte;
    // rightJustified fills but does not cut: "42" becomes "000042", while a number of seven digits
    // stays as it is. A code with a letter is compared as typed. The test for empty text is needed
    // because uguale would otherwise look for a blank code.
    if (!codice.isEmpty())
        controparte = uguale(QStringLiteral("[Destinazioni].[Codice anagrafico]"),
                             ContieneNonCifre(codice) ? codice : codice.rightJustified(6, QLatin1Char('0')));
    // A tipo other than "F" is treated as a client. This condition matters even when a code is
    // given, since the code alone does not say whether it belongs to a client or a supplier.
    return richiesta(QString::fromUtf8(titoli[int(quali)]),
                     u8("SELECT Destinazioni.[Codice destinazione], Destinazioni.[Descrizione destinazione], Destinazioni.Indirizzo, "
                        "Destinazioni.Località, Destinazioni.Cap, Destinazioni.Provincia, Destinazioni.[Tipo record] From Destinazioni"),
                     {controparte,
                      Fisso(tipo == QLatin1String("F") ? QStringLiteral("(Destinazioni.[Tipo clifor]='F')")
                                                       : QStringLiteral("(Destinazioni.[Tipo clifor]='C')")),
                      Fisso(QString::fromUtf8(record[int(quali)]))},
                     QStringLiteral("ORDER BY [Destinazioni].[Codice destinazione]"));
}

// ---------------------------------------------------------------- with filters

Richiesta RicercaCliFor(const FiltriAnagrafiche &f, const QString &tipo, double larghezzaSchermo)
{
    // The starting values serve for any tipo other than "F", "C" and "A". The name of the code
    // column changes with the table; suppliers and clients share "Codice Cliente", so the code
    // must go through the variable and not be written out below.
    QString tabella = QStringLiteral("Anagrafiche Comuni"), codice = QStringLiteral("Codice Anagrafico"),
            titolo = QStringLiteral("Ricerca anagrafiche comuni");
    if (tipo == QLatin1String("F")) {
        tabella = QStringLiteral("Anagrafica Fornitori");
        codice = QStringLiteral("Codice Cliente");
        titolo = QStringLiteral("Ricerca fornitori");
    } else if (tipo == QLatin1String("C")) {
        tabella = QStringLiteral("Anagrafica Clienti");
        codice = QStringLiteral("Codice Cliente");
        titolo = QStringLiteral("Ricerca clienti");
    } else if (tipo == QLatin1String("A")) {
        tabella = QStringLiteral("Anagrafica Agenti");
        codice = QStringLiteral("Codice Agente");
        titolo = QStringLiteral("Ricerca agenti");
    }
    const QString t = QLatin1Char('[') + tabella + QStringLiteral("].");
    // Reads the name as Latin-1, so it suits plain ASCII names; "Località" is added to the
    // statement separately through fromUtf8.
    auto campo = [&](const char *nome) { return t + QLatin1Char('[') + QLatin1String(nome) + QLatin1Char(']'); };

    // With no filter filled the list is sorted by name (2), with the code alone by code (1), and
    // with code and telephone by telephone (4). The mobile number and the contact filter the rows
    // but do not touch the sort.
    const int ordine = selettore(f.Codice.isEmpty() ? 2 : 1, {{f.Ragione_Sociale, 2}, {f.Partita_Iva, 3}, {f.Telefono, 4}, {f.Fax, 5}});
    static const char *const colonneOrdine[] = {"Ragione Sociale", "Partita Iva", "Telefono", "Fax"};
    // The values 2 to 5 map to the positions 0 to 3 of colonneOrdine. Value 1 is handled apart
    // because the code column has a different name in some tables.
    const QString orderBy = QStringLiteral("ORDER BY ")
                            + (ordine >= 2 ? campo(colonneOrdine[ordine - 2]) : t + QLatin1Char('[') + codice + QLatin1Char(']'));

    // The code is matched from its start, the other texts anywhere in their field. The differing
    // capitals of the column names do no harm, as Access ignores case in names. Obsolete records
    // are left out when IncludiObsoleti is 0.
    Richiesta r = richiesta(titolo,
                            QStringLiteral("SELECT ") + t + QLatin1Char('[') + codice + QStringLiteral("], ") + campo("Ragione Sociale")
                                + QStringLiteral(", ") + campo("Partita Iva") + QStringLiteral(", ") + t + QString::fromUtf8("Località, ")
                                + t + QStringLiteral("Provincia, ") + t + QStringLiteral("Telefono, ") + t + QStringLiteral("Fax, ") + t
                                + QStringLiteral("Cellulare, ") + t + QStringLiteral("Contatto FROM [") + tabella + QLatin1Char(']'),
                            {iniziaCon(t + QLatin1Char('[') + codice + QLatin1Char(']'), f.Codice),
                             contiene(campo("Ragione sociale"), f.Ragione_Sociale), contiene(campo("Partita iva"), f.Partita_Iva),
                             contiene(campo("Telefono"), f.Telefono), contiene(campo("Fax"), f.Fax),
                             f.IncludiObsoleti == 0 ? Fisso(QLatin1Char('(') + campo("Obsoleto") + QStringLiteral(" = False)")) : Istruzione(),
                             contiene(campo("Cellulare"), f.Cellulare), contiene(campo("Contatto"), f.Contatto)},
                            orderBy);
    // The width follows the screen and stays 1500 below it: 15000 gives 13500. The filter button
    // is turned on because these rows come from a filter dialog.
    r.LarghezzaForm = larghezzaSchermo - 1500;
    r.PulsanteFiltri = true;
    return r;
}

namespace {

// Serves both the article and the bill of materials list. distinte changes the title, the default
// sort and the code match: articles are matched from the start of the code, bills of materials
// anywhere in it.
Richiesta articoli(const FiltriArticoli &f, bool distinte, double larghezzaSchermo)
{
    const QString t = QStringLiteral("[Anagrafica Articoli].");
    auto campo = [&](const char *nome) { return t + QLatin1Char('[') + QString::fromUtf8(nome) + QLatin1Char(']'); };
    // Governs two things that must go together: the join with [Distinte basi] and the condition on
    // its [Numero riga]. The condition alone would name a table missing from FROM; the join alone
    // would repeat an article for each row of its bill. With AncheNonCodificatiFin set, both fall
    // away and articles without a bill are listed too.
    const bool soloDistinte = distinte && !f.AncheNonCodificatiFin;

    // An article search with no code starts from the description (2); a bill of materials search
    // starts from the code (1) even when the code is blank. Values 1 to 5 are positions 0 to 4 in
    // the table below.
    const int ordine = selettore(f.CodiceFin.isEmpty() && !distinte ? 2 : 1,
                                 {{f.DescrizioneFin, 2}, {f.GruppoFin, 3}, {f.SottogruppoFin, 4}, {f.FornitoreFin, 5}});
    static const char *const colonneOrdine[] = {"Codice Articolo", "Descrizione Articolo", "Codice Gruppo", "Codice Sottogruppo",
                                                "Codice Fornitore 1"};

    Istruzione fornitore;
    // An article has four supplier fields, and a match in one of them is enough. uguale also
    // builds a condition for blank text, so the filter is tested before the loop. The sort uses
    // the first supplier field, whichever of the four matched.
    if (!f.FornitoreFin.isEmpty()) {
        V uno;
        for (int i = 1; i <= 4; ++i)
            uno << uguale(t + QStringLiteral("[Codice Fornitore %1]").arg(i), f.FornitoreFin);
        fornitore = Unisci(uno, QStringLiteral(" OR "));
    }
    const QString codice = campo("Codice Articolo");
    // The two descriptions are joined with `&`, which treats Null as empty text, so an article
    // without a second description is still found by its first. A text running from the end of one
    // into the start of the other matches as well.
    Richiesta r = richiesta(
        distinte ? QStringLiteral("Ricerca distinte base") : QStringLiteral("Ricerca articoli"),
        QStringLiteral("SELECT ") + codice + QStringLiteral(", ") + campo("Descrizione Articolo") + QStringLiteral(", ")
            + campo("Descrizione Articolo 2") + QStringLiteral(", ") + campo("Unità di Misura") + QStringLiteral(", ")
            + campo("Codice statistico") + QStringLiteral(", ") + campo("Codice Gruppo") + QStringLiteral(", ")
            + campo("Codice Sottogruppo") + QStringLiteral(", ") + campo("Codice linea") + QStringLiteral(", ") + campo("Obsoleto")
            + (soloDistinte ? QStringLiteral(" FROM [Anagrafica Articoli] INNER JOIN [Distinte basi] ON ") + codice
                                  + QStringLiteral(" = [Distinte basi].[Codice distinta]")
                            : QStringLiteral(" FROM [Anagrafica Articoli]")),
        {distinte ? contiene(codice, f.CodiceFin) : iniziaCon(codice, f.CodiceFin),
         contiene(campo("Descrizione Articolo") + QStringLiteral(" & ") + campo("Descrizione Articolo 2"), f.DescrizioneFin),
         contiene(campo("Codice Gruppo"), f.GruppoFin), contiene(campo("Codice Sottogruppo"), f.SottogruppoFin), fornitore,
         f.CodiceLineaFin.isEmpty() ? Istruzione() : uguale(campo("Codice linea"), f.CodiceLineaFin),
         f.IncludiObsoleti == 0 ? Fisso(QLatin1Char('(') + campo("Obsoleto") + QStringLiteral(" = False)")) : Istruzione(),
         soloDistinte ? Fisso(QStringLiteral("([Distinte basi].[Numero riga]=1)")) : Istruzione()},
        QStringLiteral("ORDER BY ") + campo(colonneOrdine[ordine - 1]));
    r.LarghezzaForm = larghezzaSchermo - 200;
    r.PulsanteFiltri = true;
    return r;
}

} // namespace

Richiesta RicercaArticoli(const FiltriArticoli &f, double larghezzaSchermo) { return articoli(f, false, larghezzaSchermo); }
Richiesta RicercaDistinte(const FiltriArticoli &f, double larghezzaSchermo) { return articoli(f, true, larghezzaSchermo); }

namespace {

// The document kinds: table, list title, filter dialog caption, and for
// orders and commitments the table as their evasion date names it.
struct TipoDocumento {
    // A null evasione means that the kind has no evasion date. RicercaDocumenti uses it twice, for
    // the extra column and for the position of the key, so the two stay in step.
    const char *tipo, *tabella, *titolo, *titoloFiltri, *evasione;
};

const TipoDocumento &tipoDocumento(const QString &tipo)
{
    static const TipoDocumento tipi[] = {
        {"D", "[Documenti di Trasporto]", "Ricerca documenti di trasporto", "Ricerca documenti di trasporto", nullptr},
        {"O", "[Ordini a fornitori]", "Ricerca ordini a fornitori", "Ricerca ordini a fornitori", "[Ordini a fornitori]"},
        {"I", "[Impegni da Clienti]", "Ricerca impegni da clienti", "Ricerca impegni da clienti", "[Impegni da clienti]"},
        {"", "Fatture", "Ricerca fatture/note credito", "Ricerca fatture/note di credito", nullptr},
    };
    for (const TipoDocumento &t : tipi)
        if (tipo == QLatin1String(t.tipo))
            return t;
    // An unknown tipo falls back to the last row, the invoices, so a new kind must be added before
    // it. The empty tipo finds the same row in the loop.
    return tipi[std::size(tipi) - 1];
}

} // namespace

// Kept apart from RicercaDocumenti so that the dialog can have its caption before there are
// filters to build from. The caption differs from the list title for invoices.
QString TitoloFiltriDocumenti(const QString &tipo) { return QString::fromUtf8(tipoDocumento(tipo).titoloFiltri); }

namespace {

// " > ", " < ", " = " for "Ma", "Mi", "Ug"; empty for any other operator.
QString operatore(const QString &flag)
{
    if (flag == QLatin1String("Ma"))
        return QStringLiteral(" > ");
    if (flag == QLatin1String("Mi"))
        return QStringLiteral(" < ");
    if (flag == QLatin1String("Ug"))
        return QStringLiteral(" = ");
    // The empty result tells RicercaDocumenti to leave the condition out, even when a value has
    // been filled in.
    return {};
}

// A document number as the statement compares it: the number, or the text as
// typed when it is none.
vb::Variant numero(const QString &testo)
{
    // Bound as a number, 9 comes before 10; as text it would come after. "12A", or a number too
    // large for 64 bits, fails the conversion and goes in as typed.
    bool ok = false;
    const qlonglong n = testo.toLongLong(&ok);
    return ok ? vb::Variant(n) : vb::Variant(testo);
}

Istruzione data(const QString &op, const QString &testo)
{
    // Access reads a date between `#` with the month first, whatever the regional settings, hence
    // the fixed format: the fifth of March starts with 03/05. The time of day is dropped. The text
    // inside the literal is formatted here from a valid date, so it can be fixed SQL; a text that
    // gives no date is bound as a value instead.
    const QDateTime d = vb::CDate(testo);
    if (d.isValid())
        return Fisso(QStringLiteral("([Data]") + op + QLatin1Char('#') + d.date().toString(QStringLiteral("MM/dd/yyyy"))
                     + QStringLiteral("#)"));
    return Valore(QStringLiteral("([Data]") + op, testo, QStringLiteral(")"));
}

} // namespace

Richiesta RicercaDocumenti(const FiltriDocumenti &f, const QString &tipo, double larghezzaSchermo)
{
    // Conditions are appended as they apply, with no empty placeholders. Cause, number and date
    // need both a value and a known operator: "Ma" with "100" gives [Numero] > 100, while the same
    // value with an unknown flag adds nothing.
    V c;
    if (const QString op = operatore(f.FlagCauMagInt); !f.CauMagInt.isEmpty() && !op.isEmpty())
        c << uguale(QStringLiteral("[Causale Magazzino]"), f.CauMagInt, op);
    if (const QString op = operatore(f.FlagNumeroDocInt); !f.NumeroDocInt.isEmpty() && !op.isEmpty())
        c << Valore(QStringLiteral("([Numero]") + op, numero(f.NumeroDocInt), QStringLiteral(")"));
    // The series has no operator flag and is compared for equality. The counterparty further down
    // does have one, but counts only when it is "Ug".
    if (!f.SerieDocInt.isEmpty())
        c << uguale(QStringLiteral("[Serie]"), f.SerieDocInt);
    if (const QString op = operatore(f.FlagDataDocInt); !f.DataDocInt.isEmpty() && !op.isEmpty())
        c << data(op, f.DataDocInt);
    if (f.FlagControparteInt == QLatin1String("Ug") && !f.ControparteInt.isEmpty())
        c << uguale(QStringLiteral("[Codice Cliente]"), f.ControparteInt);

    const TipoDocumento &d = tipoDocumento(tipo);
    const QString tabella = QString::fromUtf8(d.tabella);
    QString select = QStringLiteral("SELECT [Numero], [Serie] AS S, ") + tabella + QStringLiteral(".Data, ");
    // The extra column stands before the five common ones and so moves the key column one place to
    // the right.
    if (d.evasione)
        select += QString::fromUtf8(d.evasione) + QStringLiteral(".[Data DDT] AS [Data Evasione], ");
    for (const char *campo : {"[Causale Magazzino], ", "[Descrizione Causale], ", "[Tipo cli/for], ", "[Codice Cliente], ",
                              "[Ragione Sociale], "})
        select += tabella + QLatin1Char('.') + QLatin1String(campo);
    // Str puts a blank before a positive number, which Trim removes before the length is taken.
    // Number 42 with series "A" gives "42", four blanks and "A": the series begins at position 7.
    // The filling works for numbers of up to six digits.
    select += QStringLiteral("Trim(Str([Numero])) & Space(6-Len(Trim(Str([Numero])))) & [Serie] AS KeyDoc  FROM ") + tabella;

    Richiesta r = richiesta(QString::fromUtf8(d.titolo), select, c, QStringLiteral("ORDER BY [Numero], [Serie]"));
    // The position of KeyDoc counted from 1: three columns, five common ones and the key make 9,
    // and the evasion date makes it 10. A change to the column list must be carried over to these
    // numbers.
    r.ColonnaCodice = d.evasione ? 10 : 9;
    r.LarghezzaForm = larghezzaSchermo - 200;
    r.PulsanteFiltri = true;
    return r;
}

Richiesta RicercaContrattiPeriodici(const FiltriContratti &f)
{
    // The contract code is not in the list because 1 already sorts by it. A filled customer code
    // changes the sort to 2, and a filled name to 3 even when both are present.
    const int ordine = selettore(1, {{f.FiltroCodice, 2}, {f.FiltroRagioneSociale, 3}});
    static const char *const ordini[] = {"ORDER BY [Contratti periodici].[Codice contratto]",
                                         "ORDER BY [Contratti periodici].[Codice cliente]",
                                         "ORDER BY [Contratti periodici].[Ragione sociale]"};
    // The key fills the contract code to 10 places and adds the customer code: "C12" is followed
    // by seven blanks, and the customer starts at position 11. It is joined with `+`, which gives
    // Null when one part is Null, unlike the `&` of the other keys.
    Richiesta r = richiesta(
        QStringLiteral("Ricerca contratti periodici"),
        QStringLiteral("SELECT [Contratti periodici].[Codice contratto], [Contratti periodici].[Codice Cliente], "
                       "[Contratti periodici].[Ragione sociale], [Contratti periodici].[Data contratto], "
                       "[Contratti periodici].[Data attivazione], [Contratti periodici].[Data ultima fatturazione], "
                       "[Contratti periodici].[Descrizione contratto], [Contratti periodici]![Codice contratto]+"
                       "Space(10-Len([Contratti periodici]![Codice contratto]))+[Contratti periodici]![Codice Cliente] AS Chiave "
                       "FROM [Contratti periodici]"),
        {contiene(QStringLiteral("[Contratti periodici].[Codice contratto]"), f.FiltroCodiceContratto),
         contiene(QStringLiteral("[Contratti periodici].[Codice cliente]"), f.FiltroCodice),
         contiene(QStringLiteral("[Contratti periodici].[Ragione sociale]"), f.FiltroRagioneSociale)},
        QString::fromUtf8(ordini[ordine - 1]));
    // Chiave is the eighth column of the SELECT, counted from 1, and must stay in step with it.
    // Width and filter button keep their defaults here, unlike in the other filtered lookups.
    r.ColonnaCodice = 8;
    return r;
}

} // namespace modRicerca
