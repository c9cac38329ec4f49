#include "modStampeParametriche.h"
#include "Contesto.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniStampa.h"
#include "LetturaRecord.h"
#include "clsTiplex.h"
#include "modRete.h"
#include "fonts.h"
#include "vb.h"
#include <cmath>

namespace modStampeParametriche {

QString TabellaElenco() { return QStringLiteral("Stampe parametriche elenco"); }
QString TabellaCampi() { return QStringLiteral("Stampe parametriche campi"); }
QString TabellaGrafica() { return QStringLiteral("Stampe parametriche grafica"); }
QString TabellaCampiDisponibili() { return QStringLiteral("Stampe parametriche campi disponibili"); }
QString TabellaOggetti() { return QStringLiteral("Stampe parametriche oggetti"); }

const QStringList &NomiRiservati()
{
    static const QStringList nomi = {QStringLiteral("DDT"), QStringLiteral("FATTURA_IMM"), QStringLiteral("FATTURA_ACC"),
                                     QStringLiteral("ORDINE"), QStringLiteral("IMPEGNO")};
    return nomi;
}

namespace {

QString chiave(const QString &nome)
{
    qsizetype n = nome.size();
    while (n > 0 && nome[n - 1] == QLatin1Char(' '))
        --n;
    return nome.left(n).toCaseFolded();
}

} // namespace

bool StessoNome(const QString &a, const QString &b) { return chiave(a) == chiave(b); }

bool NomeRiservato(const QString &nome)
{
    for (const QString &r : NomiRiservati())
        if (StessoNome(r, nome))
            return true;
    return false;
}

QString TestoSegue() { return QStringLiteral(" Segue --->"); }

const QStringList &OrdineTipiOggetto()
{
    static const QStringList tipi = {QStringLiteral("IMMAGINE"), QStringLiteral("REGIONE"), QStringLiteral("RETTANGOLO"),
                                     QStringLiteral("LINEA"), QStringLiteral("TESTO")};
    return tipi;
}

// ---- storage -------------------------------------------------------------------

dao::Database ApriPrototipo()
{
    const QString file = FunzioniComuni::CartellaProgramma() + QStringLiteral("/KestroNova.mdb");
    if (!FunzioniComuni::EsisteFile(file))
        return {};
    constexpr int kSpazioPrototipo = 1;          // the company's is workspace 0
    return dao::DBEngine::Workspaces(kSpazioPrototipo).OpenDatabase(file, false, true);
}

bool EsisteStampaParametrica(const QString &nome)
{
    FunzioniComuni::RecordLetto r(FunzioniComuni::RecordLetto::Istruzione{
        QStringLiteral("SELECT [NomeStampa] FROM [Stampe parametriche elenco] WHERE [NomeStampa] = ?"), {nome}});
    return r.trovato();
}

vb::Variant LeggiAttributoStampa(const QString &nome, const QString &campo, const vb::Variant &predefinito)
{
    FunzioniComuni::RecordLetto r(TabellaElenco(), {nome});
    if (!r.trovato())
        return QStringLiteral("STAMPA_ASSENTE");
    return r.valore(campo, predefinito);
}

bool ElencoStampeVuoto(dao::Database &db)
{
    dao::Recordset rs = db.OpenRecordset(TabellaElenco(), dao::dbOpenTable);
    const bool vuoto = rs.Eof();
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return vuoto;
}

namespace {

void eliminaStampa(dao::Database &db, const QString &nome)
{
    for (const QString &tabella : {TabellaElenco(), TabellaCampi(), TabellaGrafica()})
        db.Execute(QStringLiteral("DELETE FROM [") + tabella + QStringLiteral("] WHERE [NomeStampa] = ?"), dao::dbFailOnError,
                   {nome});
}

} // namespace

bool EliminaStampa(const QString &nome)
{
    try {
        modRete::InUnaTransazione([&](dao::Database &db) { eliminaStampa(db, nome); });
        return true;
    } catch (const dao::DaoError &) {
        return false;
    }
}

namespace {

// The fields copied of each table: every one but the counter.
const QStringList &campiCopiati(const QString &tabella)
{
    static const QStringList elenco = {"NomeStampa", "AltezzaPagina", "LarghezzaPagina", "OrigineX", "OrigineY",
                                       "RigheCorpo", "InizioCorpo", "IncrementoCorpo", "TipoStampa"};
    static const QStringList campi = {"NomeStampa", "NomeCampo", "x", "Y", "CampoCorpo", "NomeCarattere",
                                      "Dimensione", "Grassetto", "Italico", "Allineamento", "Lunghezza", "Maschera"};
    static const QStringList grafica = {"NomeStampa", "TipoOggetto", "X1", "Y1", "X2", "Y2", "Colore",
                                        "ColoreRiempimento", "Testo", "NomeCarattere", "Dimensione", "Grassetto",
                                        "Italico"};
    if (tabella == TabellaElenco())
        return elenco;
    if (tabella == TabellaCampi())
        return campi;
    return grafica;
}

// An empty text becomes "", an empty number 0; a Yes/No keeps its state
// (an empty "Grassetto" of a variable prints bold).
vb::Variant valoreCopiato(const vb::Variant &v, int tipo)
{
    if (!v.isNullOrEmpty())
        return v;
    switch (tipo) {
    case dao::dbText: case dao::dbMemo: return QString();
    case dao::dbBoolean: return v;
    default: return 0;
    }
}

// The rows of `tabella` in the source (of one layout when `nome` is given),
// read whole before any is written, so that source and target may be one file.
void copiaTabella(dao::Database &origine, dao::Database &destinazione, const QString &tabella,
                  const std::optional<QString> &nome, const std::optional<QString> &nuovoNome)
{
    const QStringList &campi = campiCopiati(tabella);
    QString sql = QStringLiteral("SELECT * FROM [") + tabella + QLatin1Char(']');
    QVector<vb::Variant> parametri;
    if (nome) {
        sql += QStringLiteral(" WHERE [NomeStampa] = ?");
        parametri << *nome;
    }
    if (tabella != TabellaElenco())
        sql += QStringLiteral(" ORDER BY [Contatore]");
    QVector<QVector<vb::Variant>> righe;
    {
        dao::Recordset rs = origine.OpenRecordset(sql, dao::dbOpenSnapshot, 0, parametri);
        std::vector<dao::Field> fonti;
        for (const QString &c : campi)
            fonti.push_back(rs.Fields(c));
        for (; !rs.Eof(); rs.MoveNext()) {
            QVector<vb::Variant> riga;
            for (const dao::Field &f : fonti)
                riga << f.Value();
            righe << riga;
        }
        rs.Close();
    }
    dao::Recordset rs = destinazione.OpenRecordset(tabella, dao::dbOpenTable);
    std::vector<dao::Field> destinazioni;
    for (const QString &c : campi)
        destinazioni.push_back(rs.Fields(c));
    for (const QVector<vb::Variant> &riga : std::as_const(righe)) {
        rs.AddNew();
        for (int i = 0; i < int(destinazioni.size()); ++i)
            destinazioni[size_t(i)] = valoreCopiato(riga[i], destinazioni[size_t(i)].Type());
        if (nuovoNome)
            rs(QStringLiteral("NomeStampa")) = *nuovoNome;
        rs.Update();
    }
    rs.Close();
}

} // namespace

namespace {

// Every layout of the source, or the one named, into the target in one
// transaction; with `sovrascrivi` the target's layout of that name goes first.
void copiaStampe(dao::Database &origine, dao::Database &destinazione, const std::optional<QString> &nome,
                 const std::optional<QString> &nuovoNome, bool sovrascrivi)
{
    modRete::InUnaTransazione([&](dao::Database &) {
        if (sovrascrivi)
            eliminaStampa(destinazione, nuovoNome.value_or(nome.value_or(QString())));
        for (const QString &tabella : {TabellaElenco(), TabellaCampi(), TabellaGrafica()})
            copiaTabella(origine, destinazione, tabella, nome, nuovoNome);
    });
    modRete::RilasciaBlocchiDB();
}

} // namespace

void CopiaStampeStandard(dao::Database &origine, dao::Database &destinazione)
{
    copiaStampe(origine, destinazione, std::nullopt, std::nullopt, false);
}

void CopiaStampa(dao::Database &origine, dao::Database &destinazione, const QString &nome,
                 const std::optional<QString> &nuovoNome)
{
    copiaStampe(origine, destinazione, nome, nuovoNome, false);
}

void SovrascriviStampa(dao::Database &origine, dao::Database &destinazione, const QString &nome,
                       const std::optional<QString> &nuovoNome)
{
    copiaStampe(origine, destinazione, nome, nuovoNome, true);
}

bool AggiornaCampiDisponibili(dao::Database &origine, dao::Database &destinazione)
{
    // Each catalogue: the target's rows deleted, the source's appended.
    auto sostituisci = [&](const QString &tabella, const QStringList &campi) {
        destinazione.Execute(QStringLiteral("DELETE FROM [") + tabella + QLatin1Char(']'), dao::dbFailOnError);
        QVector<QVector<vb::Variant>> righe;
        {
            dao::Recordset rs = origine.OpenRecordset(tabella, dao::dbOpenTable);
            for (; !rs.Eof(); rs.MoveNext()) {
                QVector<vb::Variant> riga;
                for (const QString &c : campi)
                    riga << rs(c).Value();
                righe << riga;
            }
            rs.Close();
        }
        dao::Recordset rs = destinazione.OpenRecordset(tabella, dao::dbOpenTable);
        for (const QVector<vb::Variant> &riga : std::as_const(righe)) {
            rs.AddNew();
            for (int i = 0; i < campi.size(); ++i)
                rs(campi[i]) = valoreCopiato(riga[i], rs(campi[i]).Type());
            rs.Update();
        }
        rs.Close();
    };
    modRete::InUnaTransazione([&](dao::Database &) {
        sostituisci(TabellaCampiDisponibili(), {QStringLiteral("TipoStampa"), QStringLiteral("NomeCampo")});
        sostituisci(TabellaOggetti(), {QStringLiteral("TipoOggetto")});
    });
    modRete::RilasciaBlocchiDB();
    return true;
}

// ---- placements and elements ---------------------------------------------------

namespace {

QString testo(const dao::Recordset &rs, const QString &campo, const QString &seVuoto = {})
{
    const vb::Variant v = rs(campo).Value();
    return v.isNullOrEmpty() ? seVuoto : v.toString();
}

// A font name left empty is the default one.
QString carattere(const dao::Recordset &rs)
{
    const QString nome = testo(rs, QStringLiteral("NomeCarattere"));
    return nome.trimmed().isEmpty() ? QStringLiteral("Courier New") : nome;
}

double numero(const dao::Recordset &rs, const QString &campo, double seVuoto = 0)
{
    const vb::Variant v = rs(campo).Value();
    return v.isNullOrEmpty() ? seVuoto : v.toDouble();
}

bool flag(const dao::Recordset &rs, const QString &campo, bool seVuoto)
{
    const vb::Variant v = rs(campo).Value();
    return v.isNullOrEmpty() ? seVuoto : v.toBool();
}

} // namespace

void CaricaCampo(clsCampoParametrico &campo, const dao::Recordset &rs)
{
    campo.NomeCampo = testo(rs, QStringLiteral("NomeCampo"));
    campo.x = numero(rs, QStringLiteral("x"));
    campo.Y = numero(rs, QStringLiteral("Y"));
    campo.NomeCarattere = carattere(rs);
    campo.Dimensione = float(numero(rs, QStringLiteral("Dimensione"), 9));
    campo.Grassetto = flag(rs, QStringLiteral("Grassetto"), true);
    campo.Italico = flag(rs, QStringLiteral("Italico"), false);
    campo.Allineamento = int(numero(rs, QStringLiteral("Allineamento")));
    campo.Lunghezza = int(numero(rs, QStringLiteral("Lunghezza")));
    campo.Maschera = testo(rs, QStringLiteral("Maschera"));
}

void CaricaElemento(ElementoGrafico &e, const dao::Recordset &rs)
{
    e.Contatore = long(numero(rs, QStringLiteral("Contatore")));
    e.TipoOggetto = testo(rs, QStringLiteral("TipoOggetto"));
    e.X1 = numero(rs, QStringLiteral("X1"));
    e.Y1 = numero(rs, QStringLiteral("Y1"));
    e.X2 = numero(rs, QStringLiteral("X2"));
    e.Y2 = numero(rs, QStringLiteral("Y2"));
    e.Colore = long(numero(rs, QStringLiteral("Colore")));
    e.ColoreRiempimento = long(numero(rs, QStringLiteral("ColoreRiempimento")));
    e.Testo = testo(rs, QStringLiteral("Testo"));
    e.NomeCarattere = carattere(rs);
    e.Dimensione = float(numero(rs, QStringLiteral("Dimensione"), 8));
    e.Grassetto = flag(rs, QStringLiteral("Grassetto"), false);
    e.Italico = flag(rs, QStringLiteral("Italico"), false);
}

// ---- the standard layouts of the previous version -------------------------------

namespace {

// A variable of the standard layouts the previous version placed elsewhere:
// its name, font size, alignment and length (in "Courier New", neither bold
// nor italic, on no body line, without a mask), where it was and where it is.
struct CampoSpostato {
    const char16_t *nome;
    double dimensione;
    int allineamento, lunghezza;
    double x, y, nuovaX, nuovaY;
};
constexpr CampoSpostato kCampiSpostati[] = {
    {u"PartitaIvaCliente", 9, 0, 0, 14, 78, 14, 77},       {u"CodiceFiscaleCliente", 8, 0, 0, 52, 78, 52, 77},
    {u"Pagamento", 8, 1, 44, 90, 78, 90, 77},              {u"RagAgente", 7, 1, 21, 166.5, 78, 166.5, 77},
    {u"Banca", 7, 1, 61, 14, 88, 14, 86},                  {u"Riferimento", 8, 0, 0, 108, 88, 28, 90.6},
    {u"Valuta", 8, 1, 20, 162, 88, 162, 86},
};

// A graphic element of theirs the previous version drew elsewhere, black
// without a fill, neither bold nor italic: a box or a line (no text), or a
// caption in "Arial" 6. The line that parted the bank's cell from the
// reference's becomes the line under the reference's row.
struct ElementoSpostato {
    const char16_t *tipo, *testo;
    double x1, y1, x2, y2;
    double nuovi[4];
};
constexpr ElementoSpostato kElementiSpostati[] = {
    {u"RETTANGOLO", nullptr, 12, 73, 198, 93, {12, 73, 198, 96}},
    {u"LINEA", nullptr, 12, 83, 198, 83, {12, 81.5, 198, 81.5}},
    {u"LINEA", nullptr, 50, 73, 50, 83, {50, 73, 50, 81.5}},
    {u"LINEA", nullptr, 88, 73, 88, 83, {88, 73, 88, 81.5}},
    {u"LINEA", nullptr, 165, 73, 165, 83, {165, 73, 165, 81.5}},
    {u"LINEA", nullptr, 106, 83, 106, 93, {12, 90, 198, 90}},
    {u"LINEA", nullptr, 160, 83, 160, 93, {160, 81.5, 160, 90}},
    {u"TESTO", u"Banca d'appoggio", 14, 83.8, 0, 0, {14, 82.3, 0, 0}},
    {u"TESTO", u"Riferimento", 108, 83.8, 0, 0, {14, 90.8, 0, 0}},
    {u"TESTO", u"Valuta", 162, 83.8, 0, 0, {162, 82.3, 0, 0}},
};

const QStringList &stampeConRiferimento()
{
    static const QStringList nomi = {QStringLiteral("FATTURA_IMM"), QStringLiteral("FATTURA_ACC"), QStringLiteral("ORDINE"),
                                     QStringLiteral("IMPEGNO")};
    return nomi;
}

// A field as the previous version left it: a Null reads as the designer
// copies it, an empty text or 0, and a Yes/No as the print reads it (an
// empty "Grassetto" of a variable prints bold).
bool uguale(const dao::Recordset &rs, const QString &campo, double valore)
{
    return std::abs(numero(rs, campo) - valore) < 1e-6;
}
bool uguale(const dao::Recordset &rs, const QString &campo, const QString &valore) { return testo(rs, campo) == valore; }
bool no(const dao::Recordset &rs, const QString &campo, bool seVuoto = false) { return !flag(rs, campo, seVuoto); }

// A row to bring to this version: its layout as stored, its counter, and
// the new values of its coordinates.
struct Aggiornamento {
    QString tabella, stampa;
    long contatore = 0;
    QStringList campi;
    QVector<double> valori;
};

// The rows of the four layouts that hold exactly what the previous version
// gave them, each matched once.
QVector<Aggiornamento> daAggiornare(dao::Database &db)
{
    QVector<Aggiornamento> righe;
    const auto perOgniRiga = [&](const QString &tabella, const QString &stampa, const std::function<void(const dao::Recordset &)> &fai) {
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [") + tabella
                                                 + QStringLiteral("] WHERE [NomeStampa] = ? ORDER BY [Contatore]"),
                                             dao::dbOpenSnapshot, 0, {stampa});
        for (; !rs.Eof(); rs.MoveNext())
            fai(rs);
        rs.Close();
    };
    for (const QString &stampa : stampeConRiferimento()) {
        std::vector<bool> campiTrovati(std::size(kCampiSpostati)), elementiTrovati(std::size(kElementiSpostati));
        perOgniRiga(TabellaCampi(), stampa, [&](const dao::Recordset &rs) {
            for (size_t i = 0; i < std::size(kCampiSpostati); ++i) {
                const CampoSpostato &k = kCampiSpostati[i];
                if (campiTrovati[i] || !uguale(rs, QStringLiteral("NomeCampo"), QString::fromUtf16(k.nome)) || !uguale(rs, QStringLiteral("x"), k.x)
                    || !uguale(rs, QStringLiteral("Y"), k.y) || !no(rs, QStringLiteral("CampoCorpo"))
                    || !uguale(rs, QStringLiteral("NomeCarattere"), QStringLiteral("Courier New"))
                    || !uguale(rs, QStringLiteral("Dimensione"), k.dimensione) || !no(rs, QStringLiteral("Grassetto"), true)
                    || !no(rs, QStringLiteral("Italico")) || !uguale(rs, QStringLiteral("Allineamento"), k.allineamento)
                    || !uguale(rs, QStringLiteral("Lunghezza"), k.lunghezza) || !uguale(rs, QStringLiteral("Maschera"), QString()))
                    continue;
                campiTrovati[i] = true;
                righe << Aggiornamento{TabellaCampi(), testo(rs, QStringLiteral("NomeStampa")), long(numero(rs, QStringLiteral("Contatore"))),
                                       {QStringLiteral("x"), QStringLiteral("Y")}, {k.nuovaX, k.nuovaY}};
                break;
            }
        });
        perOgniRiga(TabellaGrafica(), stampa, [&](const dao::Recordset &rs) {
            for (size_t i = 0; i < std::size(kElementiSpostati); ++i) {
                const ElementoSpostato &k = kElementiSpostati[i];
                const bool didascalia = k.testo != nullptr;
                if (elementiTrovati[i] || !uguale(rs, QStringLiteral("TipoOggetto"), QString::fromUtf16(k.tipo))
                    || !uguale(rs, QStringLiteral("X1"), k.x1) || !uguale(rs, QStringLiteral("Y1"), k.y1) || !uguale(rs, QStringLiteral("X2"), k.x2)
                    || !uguale(rs, QStringLiteral("Y2"), k.y2) || !uguale(rs, QStringLiteral("Colore"), 0.0)
                    || !uguale(rs, QStringLiteral("ColoreRiempimento"), 0.0)
                    || !uguale(rs, QStringLiteral("Testo"), didascalia ? QString::fromUtf16(k.testo) : QString())
                    || !uguale(rs, QStringLiteral("NomeCarattere"), didascalia ? QStringLiteral("Arial") : QString())
                    || !uguale(rs, QStringLiteral("Dimensione"), didascalia ? 6.0 : 0.0) || !no(rs, QStringLiteral("Grassetto"))
                    || !no(rs, QStringLiteral("Italico")))
                    continue;
                elementiTrovati[i] = true;
                righe << Aggiornamento{TabellaGrafica(), testo(rs, QStringLiteral("NomeStampa")), long(numero(rs, QStringLiteral("Contatore"))),
                                       {QStringLiteral("X1"), QStringLiteral("Y1"), QStringLiteral("X2"), QStringLiteral("Y2")},
                                       {k.nuovi[0], k.nuovi[1], k.nuovi[2], k.nuovi[3]}};
                break;
            }
        });
    }
    return righe;
}

} // namespace

bool AggiornaStampeStandard()
{
    const bool dovuto = !daAggiornare(FunzioniComuni::Contesto().DbAzienda).isEmpty();
    modRete::RilasciaBlocchiDB();
    if (!dovuto)
        return false;
    modRete::InUnaTransazione([](dao::Database &db) {
        for (const Aggiornamento &a : daAggiornare(db)) {
            QString sql = QStringLiteral("UPDATE [") + a.tabella + QStringLiteral("] SET ");
            QVector<vb::Variant> parametri;
            for (qsizetype i = 0; i < a.campi.size(); ++i) {
                sql += (i > 0 ? QStringLiteral(", [") : QStringLiteral("[")) + a.campi[i] + QStringLiteral("] = ?");
                parametri << a.valori[i];
            }
            sql += QStringLiteral(" WHERE [NomeStampa] = ? AND [Contatore] = ?");
            parametri << a.stampa << qint64(a.contatore);
            db.Execute(sql, dao::dbFailOnError, parametri);
        }
    });
    modRete::RilasciaBlocchiDB();
    return true;
}

QString FormattaValore(const QString &valore, const QString &maschera)
{
    if (!FunzioniComuni::TestoNumerico(valore))
        return valore;
    return vb::Format(valore, maschera);
}

namespace {

// The print position and the font of the next text.
void preparaTesto(clsTiplex &stampa, double x, double y, const QString &carattere, float dimensione, bool grassetto, bool italico)
{
    stampa.setCurrentX(float(x));
    stampa.setCurrentY(float(y));
    stampa.setFontName(carattere);
    stampa.setFontSize(dimensione);
    stampa.setFontBold(grassetto);
    stampa.setFontItalic(italico);
}

// What StampaAdattata leaves before the right end it is given: a number
// kept in its slot takes the slot's whole width.
constexpr double kAriaCampo = 0.5;

// The room of a placement on its line, millimetres on the page: from the
// line of the layout or the end of what is drawn or placed before it
// (`sinistra`, where a number may begin half a millimetre after), to the
// line or half a millimetre before what comes after it (`destra`).
struct Spazio {
    double sinistra, destra;
};

// A number, or a chain of them (a row's discounts "10+5"): never cut.
bool cifreCampo(const QString &testo)
{
    QString t = testo.trimmed();
    t.remove(u'+');
    return !t.isEmpty() && FunzioniComuni::TestoNumerico(t);
}

// A placement at (x, y): its position and font set, its value masked, then
// aligned in its length. A number longer than its length is printed there,
// whole and smaller (right-aligned, or from the slot's start for the other
// alignments), and nothing comes back; with the room its line leaves it
// (`spazio`), a right-aligned number is always printed there
// (StampaCifreNelloSpazio), and a number that its slot would set below 6
// points takes that room. Nothing comes back either when the alignment
// prints nothing. Otherwise the text to print.
std::optional<QString> preparaCampo(clsCampoParametrico &campo, clsTiplex &stampa, const QString &valore, double x, double y,
                                    const std::function<Spazio()> &spazio = {})
{
    preparaTesto(stampa, x, y, campo.NomeCarattere, campo.Dimensione, campo.Grassetto, campo.Italico);
    campo.Valore = valore;
    if (!campo.Maschera.isEmpty())
        campo.Valore = FormattaValore(valore.trimmed(), campo.Maschera);
    QString t = campo.Valore;
    const bool numero = (campo.Allineamento == 1 || campo.Allineamento == 2 || campo.Allineamento == 3) && cifreCampo(t);
    const bool numeroLungo = numero && t.trimmed().size() > campo.Lunghezza;
    if (numero && campo.Allineamento == 2 && spazio) {
        const Spazio s = spazio();
        FunzioniComuni::StampaCifreNelloSpazio(stampa, x, y, t.trimmed(), campo.Lunghezza, s.sinistra, s.destra - kAriaCampo);
        return std::nullopt;
    }
    if (numeroLungo && campo.Allineamento == 2) {
        FunzioniComuni::StampaCifre(stampa, x, y, t, campo.Lunghezza);
        return std::nullopt;
    }
    if (numeroLungo) {
        const double fine = x + printer::textWidthMm(stampa.Superficie().font(), QString(campo.Lunghezza, u'0')) + kAriaCampo;
        if (spazio)
            FunzioniComuni::StampaInteroNelloSpazio(stampa, x, y, t.trimmed(), fine, spazio().destra);
        else
            FunzioniComuni::StampaAdattata(stampa, x, y, t.trimmed(), fine, true);
        return std::nullopt;
    }
    switch (campo.Allineamento) {
    case 0: return t;
    case 1: return FunzioniComuni::AllineaSinistra(t, campo.Lunghezza);
    case 2: return FunzioniComuni::AllineaDestra(t, campo.Lunghezza);
    case 3: return FunzioniComuni::PadCenter(t, campo.Lunghezza);
    default: return std::nullopt;
    }
}

} // namespace

void StampaCampo(clsCampoParametrico &campo, clsTiplex &stampa, const QString &valore, double origineX, double origineY)
{
    if (const std::optional<QString> t = preparaCampo(campo, stampa, valore, origineX + campo.x, origineY + campo.Y))
        stampa.DrawText(*t);
}

QString FileImmagine(const QString &testo)
{
    if (testo.trimmed().isEmpty())
        return {};
    if (FunzioniComuni::EsisteFile(testo))
        return testo;
    const auto &c = FunzioniComuni::Contesto();
    if (c.PercorsoArchiviAzienda.isEmpty())
        return {};
    const QString copia = FunzioniComuni::TogliBarraFinale(c.PercorsoArchiviAzienda) + QStringLiteral("/GraficaStampe/")
                          + c.CodiceAziendaAttiva + QLatin1Char('/') + FunzioniComuni::NomeFile(testo);
    return FunzioniComuni::EsisteFile(copia) ? copia : QString();
}

// ---- a layout read once --------------------------------------------------------

StampaParametrica::StampaParametrica(const QString &nome) : StampaParametrica(FunzioniComuni::Contesto().DbAzienda, nome) {}

StampaParametrica::StampaParametrica(dao::Database db, const QString &nome) : nome_(nome)
{
    {
        // One version of the layout: its record, variables and elements as
        // one save of the designer, or one opening that brings it along,
        // left them.
        dao::ReadTogether insieme(db);
        leggi(db);
    }
    modRete::RilasciaBlocchiDB();
}

void StampaParametrica::leggi(dao::Database &db)
{
    // Every record of one of the layout's tables, in counter order.
    auto perOgniRecord = [&](const QString &tabella, const QString &ordine, const std::function<void(const dao::Recordset &)> &fai) {
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [") + tabella + QStringLiteral("] WHERE [NomeStampa] = ?")
                                                 + ordine,
                                             dao::dbOpenSnapshot, 0, {nome_});
        for (; !rs.Eof(); rs.MoveNext())
            fai(rs);
        rs.Close();
    };
    const QString perContatore = QStringLiteral(" ORDER BY [Contatore]");
    perOgniRecord(TabellaElenco(), QString(), [&](const dao::Recordset &rs) {
        esiste_ = true;
        AltezzaPagina = numero(rs, QStringLiteral("AltezzaPagina"));
        LarghezzaPagina = numero(rs, QStringLiteral("LarghezzaPagina"));
        OrigineX = numero(rs, QStringLiteral("OrigineX"));
        OrigineY = numero(rs, QStringLiteral("OrigineY"));
        RigheCorpo = int(numero(rs, QStringLiteral("RigheCorpo")));
        InizioCorpo = numero(rs, QStringLiteral("InizioCorpo"));
        IncrementoCorpo = numero(rs, QStringLiteral("IncrementoCorpo"));
        TipoStampa = int(numero(rs, QStringLiteral("TipoStampa")));
    });
    perOgniRecord(TabellaCampi(), perContatore, [&](const dao::Recordset &rs) {
        Collocazione c;
        c.Contatore = long(numero(rs, QStringLiteral("Contatore")));
        c.CampoCorpo = flag(rs, QStringLiteral("CampoCorpo"), false);
        c.NomeNullo = rs(QStringLiteral("NomeCampo")).Value().isNull();
        CaricaCampo(c.Campo, rs);
        perNome_[c.Campo.NomeCampo].append(int(campi_.size()));
        campi_ << c;
    });
    perOgniRecord(TabellaGrafica(), perContatore, [&](const dao::Recordset &rs) {
        ElementoGrafico e;
        CaricaElemento(e, rs);
        grafica_ << e;
    });
    // The lines the texts keep within: every line, and the sides of the
    // boxes and of the filled regions, on the page.
    auto verticale = [&](double x, double y1, double y2) { verticali_.push_back({OrigineX + x, OrigineY + std::min(y1, y2), OrigineY + std::max(y1, y2)}); };
    auto orizzontale = [&](double y, double x1, double x2) { orizzontali_.push_back({OrigineY + y, OrigineX + std::min(x1, x2), OrigineX + std::max(x1, x2)}); };
    // What the captions and the placements take of their lines.
    for (const ElementoGrafico &e : grafica_) {
        if (e.TipoOggetto.compare(QLatin1String("TESTO"), Qt::CaseInsensitive) != 0 || e.Testo.trimmed().isEmpty())
            continue;
        const printer::Font f{e.NomeCarattere, e.Dimensione, e.Grassetto, e.Italico};
        didascalie_.push_back({OrigineX + e.X1, OrigineX + e.X1 + printer::textWidthMm(f, e.Testo), OrigineY + e.Y1, printer::lineHeightMm(f)});
    }
    for (const Collocazione &a : campi_) {
        const clsCampoParametrico &c = a.Campo;
        const printer::Font f{c.NomeCarattere, c.Dimensione, c.Grassetto, c.Italico};
        const bool conLunghezza = c.Lunghezza > 0 && c.Allineamento >= 1 && c.Allineamento <= 3;
        collocazioni_.push_back({OrigineX + c.x,
                                 conLunghezza ? std::optional<double>(OrigineX + c.x + printer::textWidthMm(f, QString(c.Lunghezza, u'0')))
                                              : std::nullopt,
                                 OrigineY + c.Y, printer::lineHeightMm(f)});
    }
    for (const ElementoGrafico &e : grafica_) {
        const QString tipo = e.TipoOggetto.toUpper();
        if (tipo == QLatin1String("RETTANGOLO") || tipo == QLatin1String("REGIONE")) {
            verticale(e.X1, e.Y1, e.Y2);
            verticale(e.X2, e.Y1, e.Y2);
            orizzontale(e.Y1, e.X1, e.X2);
            orizzontale(e.Y2, e.X1, e.X2);
        } else if (tipo == QLatin1String("LINEA") && e.X1 == e.X2) {
            verticale(e.X1, e.Y1, e.Y2);
        } else if (tipo == QLatin1String("LINEA") && e.Y1 == e.Y2) {
            orizzontale(e.Y1, e.X1, e.X2);
        }
    }
}

const QImage &StampaParametrica::immagine(const QString &file) const
{
    auto it = immagini_.find(file);
    if (it == immagini_.end())
        it = immagini_.insert(file, QImage(file));
    return *it;
}

void StampaParametrica::StampaGrafica(clsTiplex &stampa, const std::function<void(const ElementoGrafico &)> &primaDi) const
{
    const double ox = OrigineX, oy = OrigineY;
    for (const QString &tipo : OrdineTipiOggetto()) {
        for (const ElementoGrafico &e : grafica_) {
            if (e.TipoOggetto.compare(tipo, Qt::CaseInsensitive) != 0)
                continue;
            if (tipo == QLatin1String("IMMAGINE")) {
                const QString file = FileImmagine(e.Testo);
                if (file.isEmpty())
                    continue;
                const QImage &img = immagine(file);
                if (img.isNull())
                    continue;                       // a format the program cannot read: as a missing file
                if (primaDi)
                    primaDi(e);
                // X2 and Y2 are the picture's size: the origin moves it, it does not resize it.
                stampa.PaintPicture(img, ox + e.X1, oy + e.Y1, e.X2, e.Y2);
                continue;
            }
            if (primaDi)
                primaDi(e);
            if (tipo == QLatin1String("REGIONE")) {
                stampa.DrawLine(ox + e.X1, oy + e.Y1, ox + e.X2, oy + e.Y2, e.ColoreRiempimento, QStringLiteral("BF"));
            } else if (tipo == QLatin1String("RETTANGOLO")) {
                stampa.DrawLine(ox + e.X1, oy + e.Y1, ox + e.X2, oy + e.Y2, std::nullopt, QStringLiteral("B"));
            } else if (tipo == QLatin1String("LINEA")) {
                stampa.DrawLine(ox + e.X1, oy + e.Y1, ox + e.X2, oy + e.Y2);
            } else {
                preparaTesto(stampa, ox + e.X1, oy + e.Y1, e.NomeCarattere, e.Dimensione, e.Grassetto, e.Italico);
                stampa.DrawText(e.Testo);
            }
        }
    }
}

void StampaParametrica::StampaCampoTestata(clsTiplex &stampa, const QString &variabile, const QString &valore) const
{
    const auto it = perNome_.constFind(variabile);
    if (it == perNome_.constEnd())
        return;
    for (int i : *it) {
        clsCampoParametrico c = campi_[i].Campo;
        stampaNellaCella(c, stampa, valore, false, i);
    }
}

void StampaParametrica::StampaCampoCorpo(clsTiplex &stampa, const QString &variabile, const QString &valore, double y) const
{
    const auto it = perNome_.constFind(variabile);
    if (it == perNome_.constEnd())
        return;
    for (int i : *it) {
        clsCampoParametrico c = campi_[i].Campo;
        c.Y = y;
        stampaNellaCella(c, stampa, valore, true, i);
    }
}

void StampaParametrica::stampaNellaCella(clsCampoParametrico &c, clsTiplex &stampa, const QString &valore, bool corpo, int indice) const
{
    const double x = OrigineX + c.x, y = OrigineY + c.Y;
    // The room on the line (asked for a number only): the lines of the
    // layout that cross it, and the captions and the other placements on it
    // (on a body line, the other body variables), each by its ink or its
    // slot. A placement before it whose end is not known (no length) leaves
    // it no room on that side unless a line of the layout parts them.
    // Reckoned in the placement's own font, set before it is asked.
    const auto spazio = [&]() -> Spazio {
        const printer::Font f = stampa.Superficie().font();
        const double altezza = printer::lineHeightMm(f);
        const auto sullaRiga = [&](double alto, double basso) { return alto < y + altezza - 0.1 && basso > y + 0.1; };
        Spazio s{0, LarghezzaPagina > 0 ? LarghezzaPagina * 10 : stampa.Superficie().pageSize().width()};
        for (const Regola &r : verticali_) {
            if (!sullaRiga(r.da, r.fino))
                continue;
            if (r.a <= x + 1e-6)
                s.sinistra = std::max(s.sinistra, r.a);
            else
                s.destra = std::min(s.destra, r.a);
        }
        // What begins inside its slot was placed there by the layout's
        // author, beside the short values it expects: it narrows nothing.
        const double regolaSinistra = s.sinistra, fineSlot = x + printer::textWidthMm(f, QString(c.Lunghezza, u'0'));
        const auto accanto = [&](double inizio, std::optional<double> fine) {
            if (inizio > x + 1e-6) {
                if (inizio >= fineSlot - 1e-6)
                    s.destra = std::min(s.destra, inizio - kAriaCampo);
            }
            else if (fine && *fine <= x + 1e-6)
                s.sinistra = std::max(s.sinistra, *fine + kAriaCampo);
            else if (inizio < x - 1e-6 && !fine && inizio >= regolaSinistra)
                s.sinistra = std::max(s.sinistra, x);
        };
        for (const Ingombro &d : didascalie_)
            if (sullaRiga(d.y, d.y + d.altezza))
                accanto(d.x, d.fine);
        for (qsizetype k = 0; k < campi_.size(); ++k) {
            const Ingombro &a = collocazioni_[size_t(k)];
            const double ay = corpo ? y : a.y;
            if (k != indice && campi_[k].CampoCorpo == corpo && sullaRiga(ay, ay + a.altezza))
                accanto(a.x, a.fine);
        }
        return s;
    };
    const std::optional<QString> t = preparaCampo(c, stampa, valore, x, y, spazio);
    if (!t)
        return;
    // The cell the text starts in: the nearest lines of the layout left and
    // right of its start, on its line. A text that would cross the right one
    // is kept in the cell; a text outside any cell prints as it is.
    const printer::Font f = stampa.Superficie().font();
    const double altezza = printer::lineHeightMm(f);
    double destra = 0;
    std::optional<double> sinistra;
    for (const Regola &r : verticali_) {
        if (r.da >= y + altezza - 0.1 || r.fino <= y + 0.1)
            continue;
        if (r.a <= x + 1e-6)
            sinistra = std::max(r.a, sinistra.value_or(r.a));
        else if (destra == 0 || r.a < destra)
            destra = r.a;
    }
    qsizetype n = t->size();
    while (n > 0 && t->at(n - 1) == u' ')
        --n;
    if (!sinistra || destra == 0 || x + printer::textWidthMm(f, t->left(n)) <= destra) {
        stampa.DrawText(*t);
        return;
    }
    // A number, and a body line's text, on its line: smaller, the number
    // never cut. A header's text wraps down to the cell's bottom, the nearest
    // line under its start or the nearest variable the layout places under
    // it in the cell, then is set smaller, then cut.
    const bool numero = cifreCampo(*t);
    double fondo = 0;
    for (const Regola &r : orizzontali_)
        if (r.a > y + 0.1 && r.da <= x + 1e-6 && r.fino > x && (fondo == 0 || r.a < fondo))
            fondo = r.a;
    for (const Collocazione &altra : campi_) {
        const double ax = OrigineX + altra.Campo.x, ay = OrigineY + altra.Campo.Y;
        if (!altra.CampoCorpo && ay > y + 0.1 && (fondo == 0 || ay < fondo) && ax >= *sinistra - 1e-6 && ax < destra)
            fondo = ay;
    }
    if (corpo || numero || fondo < y + altezza)
        FunzioniComuni::StampaAdattata(stampa, x, y, *t, destra, numero);
    else
        FunzioniComuni::StampaNelRiquadro(stampa, x, y, *t, destra, fondo);
}

int StampaParametrica::Compila(clsTiplex &stampa, const DatiDocumento &dati) const
{
    stampa.setScaleMode(6);
    int pagina = 1;
    auto testata = [&] {
        if (dati.Testata)
            for (const ValoreVariabile &v : dati.Testata(pagina))
                StampaCampoTestata(stampa, v.NomeCampo, v.Valore);
    };
    StampaGrafica(stampa);
    testata();
    double y = InizioCorpo;
    FunzioniComuni::PagineCorpo pagine(int(dati.Righe.size()), RigheCorpo, RigheCorpo);
    for (qsizetype i = 0; i < dati.Righe.size(); ++i) {
        const ValoriVariabili &riga = dati.Righe[i];
        if (pagine.NuovaPagina(int(i), i == dati.Intestazione)) {
            y = InizioCorpo;
            ++pagina;
            StampaCampoTestata(stampa, QStringLiteral("TestoSegue"), TestoSegue());
            stampa.NewPage();
            StampaGrafica(stampa);
            testata();
        }
        y += IncrementoCorpo;
        for (const ValoreVariabile &v : riga)
            StampaCampoCorpo(stampa, v.NomeCampo, v.Valore, y);
    }
    for (const ValoreVariabile &v : dati.Piede)
        StampaCampoTestata(stampa, v.NomeCampo, v.Valore);
    return pagina;
}

// ---- run time through the tables -----------------------------------------------

void StampaGrafica(clsTiplex &stampa, const QString &nome) { StampaParametrica(nome).StampaGrafica(stampa); }

void StampaCampoTestata(clsTiplex &stampa, const QString &nome, const QString &variabile, const QString &valore)
{
    StampaParametrica(nome).StampaCampoTestata(stampa, variabile, valore);
}

void StampaCampoCorpo(clsTiplex &stampa, const QString &nome, const QString &variabile, const QString &valore, double y)
{
    StampaParametrica(nome).StampaCampoCorpo(stampa, variabile, valore, y);
}

} // namespace modStampeParametriche
