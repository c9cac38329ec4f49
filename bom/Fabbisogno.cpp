/*
 * Works out what a list of products to make requires and writes it as a paginated text report. For
 * each product Esegui runs the explosion, whose visitor sums the nodes into a work table.
 * ScriviTabelleFabbisogno then completes those rows with article, stock and supplier data in a
 * second table, and scriviSezioni prints them from a grouped query. Both tables live in a private
 * copy of a template database, and they must be emptied between one report section and the next,
 * or quantities would add up across sections. The text is built in memory, saved after the commit
 * and then paginated.
 */
#include "Fabbisogno.h"
#include "Contesto.h"
#include "Esplosione.h"
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "FunzioniComuniMagazzino.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniServizi.h"
#include "FunzioniComuniStampa.h"
#include "modRete.h"
#include "sistema.h"
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace bom {

using namespace Qt::Literals::StringLiterals;
namespace fc = FunzioniComuni;

namespace {

// The work databases' own workspace: their transactions never reach the company's.
constexpr int kSpazioFabbisogno = 2;

const QString kEsplosione = u"Esplosione per analisi fabbisogni"_s;
const QString kStampa = u"Stampa analisi fabbisogni"_s;
const QString kTrattini = QString(111, u'-');
const QString kUguali = QString(111, u'=');

// These texts are the keys under which the options are stored. LeggiOpzioniFabbisogno and
// ScriviOpzioniFabbisogno share them, so changing one loses the value already saved under it.
const QString kRifTipo = u"Tipo fabbisogno stampa fabbisogno"_s;
const QString kRifFoglio = u"Stampa foglio produzione"_s;
const QString kRifColli = u"Stampa specchietto colli"_s;
const QString kRifSalto = u"Salto pagina cambio distinta fabbisogno"_s;
const QString kRifRighe = u"Righe pagina stampa fabbisogno"_s;
const QString kRifInterlinea = u"Interlinea doppia distinta fabbisogno"_s;

// Cuts as well as pads, so a long description cannot push the columns after it out of line.
QString sinistra(const QString &t, int n) { return t.left(n).leftJustified(n, u' '); }
// A figure right-aligned in its columns, whole (fc::CifreInTesto).
QString destra(const QString &t, int n) { return fc::CifreInTesto(t, n); }

// A number as a Double field shows it: no thousands, a comma, no trailing zeros.
QString numeroFabbisogno(double v)
{
    // Six decimals are always written, so the zeros removed stop at the point: 1200 becomes
    // "1200.000000", then "1200." and "1200", while 12.5 ends as "12,5". A tiny negative value
    // gives "-0", which is turned into "0".
    QString t = QString::number(v, 'f', 6);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    if (t == u"-0"_s)
        t = u"0"_s;
    return t.replace(u'.', u',');
}

double valore(const dao::Recordset &rs, const QString &campo)
{
    const vb::Variant v = rs(campo).Value();
    return v.isNullOrEmpty() ? 0 : v.toDouble();
}

QString testoFabbisogno(const dao::Recordset &rs, const QString &campo)
{
    const vb::Variant v = rs(campo).Value();
    return v.isNull() ? QString() : v.toString();
}

// The summary of one kind, in the engine dialect the analysis was written in.
QString QueryRiepilogo(const QString &tipo)
{
    // The parent bill is not among the grouped columns, so an article used in several bills gives
    // one line with its total. Stock, reorder and supplier fields are grouped only because they
    // are selected without being summed; they are equal for all rows of one article. Lines come
    // out in supplier order.
    return u"SELECT [Stampa analisi fabbisogni].[Tipo articolo], [Stampa analisi fabbisogni].[Codice articolo], [Stampa analisi fabbisogni].[Descrizione articolo], [Stampa analisi fabbisogni].[Unità di misura], [Stampa analisi fabbisogni].Gruppo, [Stampa analisi fabbisogni].Sottogruppo, Sum([Stampa analisi fabbisogni].Utilizzo) AS SommaDiUtilizzo, [Stampa analisi fabbisogni].Esistenza, [Stampa analisi fabbisogni].Disponibilità, [Stampa analisi fabbisogni].Sottoscorta, [Stampa analisi fabbisogni].[Scorta massima], [Stampa analisi fabbisogni].Lotto, [Stampa analisi fabbisogni].[Fornitore 1], [Stampa analisi fabbisogni].[Ragione Sociale] "_s
           + u"From [Stampa analisi fabbisogni] "_s
           + u"GROUP BY [Stampa analisi fabbisogni].[Tipo articolo], [Stampa analisi fabbisogni].[Codice articolo], [Stampa analisi fabbisogni].[Descrizione articolo], [Stampa analisi fabbisogni].[Unità di misura], [Stampa analisi fabbisogni].Gruppo, [Stampa analisi fabbisogni].Sottogruppo, [Stampa analisi fabbisogni].Esistenza, [Stampa analisi fabbisogni].Disponibilità, [Stampa analisi fabbisogni].Sottoscorta, [Stampa analisi fabbisogni].[Scorta massima], [Stampa analisi fabbisogni].Lotto, [Stampa analisi fabbisogni].[Fornitore 1], [Stampa analisi fabbisogni].[Ragione Sociale] "_s
           + u"HAVING ((([Stampa analisi fabbisogni].[Tipo articolo])='"_s + tipo + u"')) "_s
           + u"ORDER BY [Stampa analisi fabbisogni].[Tipo articolo], [Stampa analisi fabbisogni].[Fornitore 1];"_s;
}

// The walk's visitor: every node summed into the work table.
class Righe : public VisitatoreEsplosione {
public:
    explicit Righe(AnalisiFabbisogno &a) : a_(a) {}
    int Visita(const NodoEsploso &n) override
    {
        // The root has no bill above it and is stored with an empty parent, apart from the same
        // article used as a component.
        a_.WriteRigoEsploso(n.livello == 0 ? QString() : n.distinta, n.codice, n.quantita, n.tipo);
        // No tree is built here, so the parent index handed back to the walk is not used.
        return 0;
    }

private:
    AnalisiFabbisogno &a_;
};

} // namespace

// ---------------------------------------------------------------- options

OpzioniFabbisogno LeggiOpzioniFabbisogno()
{
    OpzioniFabbisogno o;
    // Anything but "S", a missing value included, selects the single summary for the whole list.
    o.perSingolaDistinta = fc::ValoreRiferimento(kRifTipo) == u"S"_s;
    o.foglioProduzione = fc::ValoreRiferimento(kRifFoglio).trimmed() == u"1"_s;
    o.specchiettoColli = fc::ValoreRiferimento(kRifColli).trimmed() == u"1"_s;
    o.saltoPagina = fc::ValoreRiferimento(kRifSalto).trimmed() == u"1"_s;
    o.interlineaDoppia = fc::ValoreRiferimento(kRifInterlinea).trimmed() == u"1"_s;
    // Text that is not a number converts to 0, and 0 stands for the default of 87 lines.
    const int righe = fc::ValoreRiferimento(kRifRighe).trimmed().toInt();
    o.righePagina = righe == 0 ? 87 : righe;
    return o;
}

void ScriviOpzioniFabbisogno(const OpzioniFabbisogno &o)
{
    const auto spunta = [](bool b) { return b ? u"1"_s : u"0"_s; };
    fc::ScriviRiferimento(kRifTipo, o.perSingolaDistinta ? u"S"_s : u"R"_s);
    fc::ScriviRiferimento(kRifFoglio, spunta(o.foglioProduzione));
    fc::ScriviRiferimento(kRifColli, spunta(o.specchiettoColli));
    fc::ScriviRiferimento(kRifSalto, spunta(o.saltoPagina));
    fc::ScriviRiferimento(kRifRighe, QString::number(o.righePagina));
    fc::ScriviRiferimento(kRifInterlinea, spunta(o.interlineaDoppia));
}

// The lower bound fits RigheRiempimento, which takes 9 from the page length: 10 is the smallest
// value that leaves a line to fill.
bool RighePaginaValide(int righe) { return righe >= 10 && righe <= 999; }

// Gives the blank lines that bring `scritte` up to a whole multiple of the page length less 9.
// With 87 lines the multiple is 78: after 100 lines, 100 % 78 is 22 and 56 are missing; after 156
// none are.
int RigheRiempimento(int scritte, int righePagina)
{
    const int b = righePagina - 9;
    // A page length of 9 or less stops here, before the remainder could divide by zero.
    if (b <= 0 || scritte % b == 0)
        return 0;
    return b - scritte % b;
}

// ---------------------------------------------------------------- work database

QString ArchivioFabbisogno::Modello() { return fc::CartellaProgramma() + u"/kestroelab.mdb"_s; }

// A missing template gives a null pointer, which the caller must test for, while a folder or copy
// that fails throws.
std::unique_ptr<ArchivioFabbisogno> ArchivioFabbisogno::Crea()
{
    if (!QFile::exists(Modello()))
        return nullptr;
    std::unique_ptr<ArchivioFabbisogno> a(new ArchivioFabbisogno);
    // A folder of this process's (one for each window), which the next
    // program of the station removes when this one is killed.
    a->cartella_ = QTemporaryDir(fc::FileDiLavoro(u"Fabbisogno"_s) + u"-XXXXXX"_s);
    if (!a->cartella_.isValid() || !QFile::copy(Modello(), a->Percorso()))
        throw dao::DaoError(75, u"Errore di accesso al percorso/file"_s);
    // QFile::copy carries over the template's permissions. If the template is read-only the copy
    // would be too, and the analysis has to write in it.
    QFile(a->Percorso()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    a->db_ = dao::DBEngine::Workspaces(kSpazioFabbisogno).OpenDatabase(a->Percorso(), false, false);
    // The copy is this window's alone and goes when the analysis ends.
    a->db_.SetPrivateWorkFile();
    return a;
}

// The database is closed here because the temporary folder, a member, is removed right after this
// body ends, and the open file is inside it.
ArchivioFabbisogno::~ArchivioFabbisogno()
{
    try {
        if (db_.isOpen())
            db_.Close();
    } catch (...) {
        // the folder goes all the same
    }
}

QString ArchivioFabbisogno::Percorso() const { return cartella_.filePath(u"ELAB.MDB"_s); }
QString ArchivioFabbisogno::FileStampa() const { return cartella_.filePath(u"Stampa.txt"_s); }
QString ArchivioFabbisogno::FileStampaAv() const { return cartella_.filePath(u"StampaAv.txt"_s); }

// ---------------------------------------------------------------- analysis

AnalisiFabbisogno::AnalisiFabbisogno(ArchivioFabbisogno &archivio, const OpzioniFabbisogno &opzioni)
    : archivio_(archivio), o_(opzioni)
{
}

// Clears the summed rows and the completed ones together, as the second table is filled from the
// first.
void AnalisiFabbisogno::SvuotaTabelle()
{
    archivio_.db().Execute(u"DELETE FROM [Esplosione per analisi fabbisogni]"_s);
    archivio_.db().Execute(u"DELETE FROM [Stampa analisi fabbisogni]"_s);
}

// Adds a quantity to the row with the same parent, component and kind, or creates it. If a bill
// lists a component twice, for 2 and for 3, one row of 5 remains.
void AnalisiFabbisogno::WriteRigoEsploso(const QString &padre, const QString &componente, double quantita,
                                         const QString &tipo)
{
    dao::Recordset &rs = esplosione_;
    // Opened at the first node and kept for the whole run, so the many nodes of a walk do not each
    // open the table. Esegui closes it before the transaction ends.
    if (!rs.isOpen()) {
        rs = archivio_.db().OpenRecordset(kEsplosione, dao::dbOpenTable);
        rs.Index(u"Key Riepiloga"_s);
    }
    rs.Seek(u"="_s, {padre, componente, tipo});
    if (rs.NoMatch()) {
        rs.AddNew();
        rs(u"DIBA"_s) = padre;
        rs(u"Componente"_s) = componente;
        rs(u"Tipo di componenti"_s) = tipo;
        rs(u"Quantità"_s) = quantita;
    } else {
        rs.Edit();
        rs(u"Quantità"_s) = valore(rs, u"Quantità"_s) + quantita;
    }
    rs.Update();
}

QString AnalisiFabbisogno::Titolo() const
{
    return (o_.foglioProduzione ? u"STAMPA FOGLIO DI PRODUZIONE       Azienda: "_s : u"STAMPA FABBISOGNO/PRELIEVO        Azienda: "_s)
           + sinistra(fc::RagioneSocialeAzienda(), 40) + u"  Data: "_s + QDate::currentDate().toString(u"dd/MM/yyyy"_s);
}

// The headings must follow the column widths used in scriviSezioni: 13 for the code, 30 for the
// description, 12 for each figure. The four leading spaces of the production sheet match the "|_|
// " box before each line.
QString AnalisiFabbisogno::Intestazione() const
{
    return o_.foglioProduzione
               ? u"    T ARTICOLO      DESCRIZIONE ARTICOLO               UTILIZZO"_s
               : u"T ARTICOLO      DESCRIZIONE ARTICOLO               UTILIZZO    ESISTENZA DISPONIBILA'  SOTTOSCORTA FORNITORE"_s;
}

// Returns the codes whose explosion failed, each once. Rows summed before the failure stay in the
// report, so the caller needs this list to know which products are incomplete. Errors outside a
// single explosion roll back the work and are thrown.
QStringList AnalisiFabbisogno::Esegui(const QVector<RigaProduzione> &righe, const std::function<void(const QString &)> &stato)
{
    QStringList fallite;
    SvuotaTabelle();
    // The report's raw text, written whole at the end: a file cut short by a
    // full volume would be paginated and printed as a shorter report.
    QString testo;
    QTextStream out(&testo);
    // One transaction over the work database for the whole run: its rows are
    // this window's alone, and written one by one they would each be a commit.
    dao::Workspace ws = dao::DBEngine::Workspaces(kSpazioFabbisogno);
    ws.BeginTrans();
    try {
        for (const RigaProduzione &r : righe) {
            if (stato)
                stato(u"Esplosione diba "_s + r.codice);
            // The quantity is kept as text in the list and becomes a number here, the multiplier
            // of the whole explosion.
            const double q = QuantitaProduzione(r.quantita);
            Righe visitatore(*this);
            EsitoEsplosione esito;
            try {
                esito = Esplodi(r.codice, VarianteFabbisogno(), visitatore, q, TipiForzatiRiga(r, u"P"_s).valorizzazione,
                                TipiForzatiRiga(r, u"P"_s).scarico);
            } catch (const dao::DaoError &e) {
                // A database error in one product is recorded as a failed result, so the remaining
                // products are still exploded.
                esito = {.fallita = true, .errore = e.Number()};
            }
            if (esito.fallita && !fallite.contains(r.codice))
                fallite << r.codice;
            // With one section per product the tables are printed and emptied at each turn.
            // Otherwise they collect the whole list: if one product needs 2 of an article and
            // another 3, the summary shows 5.
            if (o_.perSingolaDistinta) {
                ScriviTabelleFabbisogno(out, r.codice, r.quantita, righe);
                SvuotaTabelle();
            }
        }
        if (!o_.perSingolaDistinta) {
            ScriviTabelleFabbisogno(out, QString(), QString(), righe);
            SvuotaTabelle();
        }
        // The recordset belongs to the transaction's workspace and is closed before the commit;
        // the error path does the same before rolling back.
        if (esplosione_.isOpen())
            esplosione_.Close();
        ws.CommitTrans();
    } catch (...) {
        // The first error is the one reported: a transaction the engine has
        // already ended rolls back quietly, one whose commit failed is ended here.
        if (esplosione_.isOpen())
            esplosione_.Close();
        if (ws.transactionLevel() > 0)
            ws.Rollback();
        throw;
    }
    out.flush();
    // Reached only after the commit, so a run that failed earlier leaves no new report text on
    // disk.
    if (!sistema::ScriviFileIntero(archivio_.FileStampa(), testo.toUtf8()))
        throw dao::DaoError(75, u"Errore di accesso al percorso/file"_s);
    // Pagination starts from the raw file just saved and puts its result in a second one, with
    // title, column headings and closing note.
    fc::ImpaginaReportSemplice(archivio_.FileStampa(), archivio_.FileStampaAv(), o_.righePagina, Titolo(), kUguali,
                               Intestazione(), kUguali, kUguali,
                               u"N.B. Le quantità sono espresse nell'unità di misura principale."_s);
    return fallite;
}

namespace {

// Each work row of `sorgente` whose component is an article, completed with
// the article, its stock and its main supplier into `stampa`. The company's
// reads of a block of rows are read together.
void completaRighe(dao::Recordset &sorgente, dao::Recordset &stampa)
{
    modRete::LetturaABlocchi lettura;
    dao::Recordset articoli = fc::Contesto().DbAzienda.OpenRecordset(u"Anagrafica Articoli"_s, dao::dbOpenTable);
    articoli.Index(u"PrimaryKey"_s);
    for (; !sorgente.Eof(); sorgente.MoveNext()) {
        lettura.Riga();
        const QString componente = testoFabbisogno(sorgente, u"Componente"_s).trimmed();
        articoli.Seek(u"="_s, {componente});
        // A component without an article record gets no line in the report, and the list of failed
        // products does not mention it.
        if (articoli.NoMatch())
            continue;
        const QString descrizione = testoFabbisogno(articoli, u"Descrizione articolo"_s);
        fc::MessaggioStato(u"Scansione articolo "_s + componente + u' ' + descrizione);
        double giacenza = 0, disponibilita = 0;
        fc::GiacenzaEDisponibilita(componente, giacenza, disponibilita);
        const vb::Variant f = articoli(u"Codice Fornitore 1"_s).Value();
        // An article without a supplier is stored with code "0" and an empty name, so the name is
        // not looked up for it.
        const QString fornitore = f.isNull() ? u"0"_s : f.toString();
        stampa.AddNew();
        stampa(u"Codice Padre"_s) = testoFabbisogno(sorgente, u"DIBA"_s);
        stampa(u"Tipo articolo"_s) = testoFabbisogno(sorgente, u"Tipo di componenti"_s);
        // The trimmed code is stored, the same one used to find the article, so spaces around a
        // code cannot split its total in the summary.
        stampa(u"Codice Articolo"_s) = componente;
        stampa(u"Descrizione articolo"_s) = descrizione;
        stampa(u"Unità di Misura"_s) = testoFabbisogno(articoli, u"Unità di Misura"_s);
        stampa(u"Gruppo"_s) = testoFabbisogno(articoli, u"Codice Gruppo"_s);
        stampa(u"Sottogruppo"_s) = testoFabbisogno(articoli, u"Codice Sottogruppo"_s);
        stampa(u"Utilizzo"_s) = valore(sorgente, u"Quantità"_s);
        stampa(u"Esistenza"_s) = giacenza;
        stampa(u"Disponibilità"_s) = disponibilita;
        stampa(u"Lotto"_s) = valore(articoli, u"Lotto Riordino"_s);
        stampa(u"Sottoscorta"_s) = valore(articoli, u"Scorta Minima"_s);
        stampa(u"Scorta Massima"_s) = valore(articoli, u"Scorta Massima"_s);
        stampa(u"Fornitore 1"_s) = fornitore;
        stampa(u"Ragione Sociale"_s) = f.isNull() ? QString() : fc::RagioneSociale(fornitore, u"F"_s);
        stampa.Update();
    }
    articoli.Close();
}

} // namespace

void AnalisiFabbisogno::ScriviTabelleFabbisogno(QTextStream &out, const QString &codice, const QString &quantita,
                                                const QVector<RigaProduzione> &righeLista)
{
    dao::Database &db = archivio_.db();
    dao::Recordset sorgente = db.OpenRecordset(kEsplosione, dao::dbOpenTable);
    // With nothing exploded the section is left out altogether, headings included.
    if (sorgente.Eof()) {
        sorgente.Close();
        return;
    }
    dao::Recordset stampa = db.OpenRecordset(kStampa, dao::dbOpenTable);
    completaRighe(sorgente, stampa);
    // The completed rows are closed before scriviSezioni opens its grouped query on the same
    // table.
    stampa.Close();
    sorgente.Close();
    modRete::RilasciaBlocchiDB();
    const int n = scriviSezioni(out, codice, quantita, righeLista);
    // The filler is worked out from the lines of this section alone. With 87 lines to a page, a
    // section of 30 gets 48 more, 78 in all, so each section takes a whole number of page bodies
    // and the next starts on a new one.
    if (o_.saltoPagina)
        for (int i = RigheRiempimento(n, o_.righePagina); i > 0; --i)
            out << u'\n';
}

// Writes one section and returns how many lines it took, a count the page filler relies on.
int AnalisiFabbisogno::scriviSezioni(QTextStream &out, const QString &codice, const QString &quantita,
                                     const QVector<RigaProduzione> &righeLista)
{
    int n = 0;
    const bool foglio = o_.foglioProduzione;
    // Every line of the section must go through here: one sent straight to `out` would not be
    // counted and would shift the page break.
    const auto riga = [&](const QString &t) {
        out << t << u'\n';
        ++n;
    };
    const auto rigaArticolo = [&](const QString &t) {
        riga(t);
        // The blank line of double spacing is written only on the production sheet, and it is
        // counted like the others.
        if (foglio && o_.interlineaDoppia)
            riga(QString());
    };
    riga(kTrattini);
    riga(u"COMMESSA: "_s + o_.commessa);
    riga(kTrattini);
    riga(u"DISTINTA DA PRODURRE"_s);
    // A product line has the same columns as the component lines below, with "P" in place of the
    // kind.
    const auto prodotto = [&](const QString &c, const QString &q) {
        rigaArticolo((foglio ? u"|_| P "_s : u"P "_s) + sinistra(c, 13) + u' ' + sinistra(fc::DescrizioneArticolo(c), 30) + u' '
                     + destra(q, 12));
    };
    // A section for one product shows its quantity as a number with three decimals; the summary
    // shows each quantity as the list holds it.
    if (o_.perSingolaDistinta) {
        prodotto(codice, fc::FormattaDecimali(QuantitaProduzione(quantita), 3));
    } else {
        modRete::LetturaABlocchi lettura;
        for (const RigaProduzione &r : righeLista) {
            lettura.Riga();
            prodotto(r.codice, r.quantita);
        }
    }

    // Semi-finished articles come before components. The roots were summed too, so a product with
    // a bill also appears among the "S" lines, and one without a bill among the "C" lines.
    for (const QString &tipo : {u"S"_s, u"C"_s}) {
        dao::Recordset q = archivio_.db().OpenRecordset(QueryRiepilogo(tipo), dao::dbOpenSnapshot);
        // A kind without rows gets no heading. For "C" this also skips the packages form, which is
        // written at the end of that turn.
        if (q.Eof()) {
            q.Close();
            continue;
        }
        riga(kTrattini);
        riga(tipo == u"S"_s ? u"SEMILAVORATI DA PRODURRE"_s : u"FABBISOGNO COMPONENTI"_s);
        for (; !q.Eof(); q.MoveNext()) {
            const QString t = testoFabbisogno(q, u"Tipo articolo"_s);
            const QString c = sinistra(testoFabbisogno(q, u"Codice articolo"_s), 13);
            const QString d = sinistra(testoFabbisogno(q, u"Descrizione articolo"_s), 30);
            const QString uso = destra(numeroFabbisogno(valore(q, u"SommaDiUtilizzo"_s)), 12);
            if (foglio) {
                rigaArticolo(u"|_| "_s + t + u' ' + c + u' ' + d + u' ' + uso);
            } else {
                // Code and name share 12 columns, so a long code leaves little or no room for the
                // name.
                const QString fornitore = (testoFabbisogno(q, u"Fornitore 1"_s) + u' ' + testoFabbisogno(q, u"Ragione Sociale"_s)).left(12);
                riga(sinistra(t, 1) + u' ' + c + u' ' + d + u' ' + uso + u' ' + destra(numeroFabbisogno(valore(q, u"Esistenza"_s)), 12)
                     + u' ' + destra(numeroFabbisogno(valore(q, u"Disponibilità"_s)), 12) + u' '
                     + destra(numeroFabbisogno(valore(q, u"Sottoscorta"_s)), 12) + u' ' + fornitore);
            }
        }
        q.Close();
        if (tipo == u"C"_s) {
            // A blank form to be filled in by hand, five lines for products and one for totals,
            // printed only on the production sheet.
            if (foglio && o_.specchiettoColli) {
                riga(QString());
                riga(QString());
                riga(kTrattini);
                riga(u"INFORMAZIONI AGGIUNTIVE PER LA BOLLETTAZIONE "_s);
                for (int i = 0; i < 5; ++i) {
                    riga(QString());
                    riga(u"CODICE PROD. ______________  QUANTITA' __________  COLLI __________ TOTALE __________ "_s);
                }
                riga(QString());
                riga(u"                      TOTALI FINALI    __________        __________        __________ "_s);
            }
            riga(QString());
        }
    }
    return n;
}

} // namespace bom
