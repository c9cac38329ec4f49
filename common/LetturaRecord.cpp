/*
 * Reads records through a recordset that each reader opens and positions in its constructor, so
 * trovato() is settled before any field is asked for. The field readers work on whatever row the
 * recordset then stands on, and the destructor closes it and releases the read locks. The one-call
 * functions build such a reader, take one answer and let it go at once. The pointer functions at
 * the end do nothing in a program without a graphical application.
 */
#include "LetturaRecord.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "modRete.h"
#include <QGuiApplication>

namespace FunzioniComuni {

RecordLetto::RecordLetto(const QString &tabella, const QVector<vb::Variant> &chiave, const QString &indice,
                         const QString &confronto)
    : RecordLetto(Contesto().DbAzienda, tabella, chiave, indice, confronto)
{
}

RecordLetto::RecordLetto(dao::Database db, const QString &tabella, const QVector<vb::Variant> &chiave,
                         const QString &indice, const QString &confronto)
    : rs_(db.OpenRecordset(tabella, dao::dbOpenTable))
{
    // Seek compares `chiave` with the index in force, so the index is set first.
    rs_.Index(indice);
    rs_.Seek(confronto, chiave);
    trovato_ = !rs_.NoMatch();
}

RecordLetto::RecordLetto(const QString &tabella)
    : rs_(Contesto().DbAzienda.OpenRecordset(tabella, dao::dbOpenTable))
{
    // A recordset just opened stands on its first row, so Eof here means an empty table.
    trovato_ = !rs_.Eof();
}

RecordLetto::RecordLetto(const Istruzione &istruzione)
    : rs_(Contesto().DbAzienda.OpenRecordset(istruzione.sql, istruzione.unaPassata ? dao::dbOpenForwardOnly : dao::dbOpenSnapshot,
                                             0, istruzione.parametri))
{
    trovato_ = !rs_.Eof();
}

RecordLetto::~RecordLetto()
{
    // An exception leaving a destructor would end the program, so both calls stay inside the try.
    try {
        rs_.Close();
        modRete::RilasciaBlocchiDB();
    } catch (...) {
        // Closing never reports: the reader's own error, if any, is the one that counts.
    }
}

QString RecordLetto::testo(const QString &campo, const QString &seNull) const
{
    const dao::Field f = rs_.Fields(campo);
    // A text shows as it is stored (FormattaCampo leaves texts alone), and
    // Null as the empty text: read straight as text.
    if (const int tipo = f.Type(); seNull.isNull() && (tipo == dao::dbText || tipo == dao::dbMemo))
        return dao::CurrentRecord(rs_).Text(f);
    return FormattaCampo(f, seNull).toString();
}

vb::Variant RecordLetto::valore(const QString &campo, const vb::Variant &seNull) const
{
    return ValoreCampo(rs_.Fields(campo), seNull);
}

double RecordLetto::numero(const QString &campo) const { return NumeroCampo(rs_.Fields(campo)); }

QString TestoRecord(const QString &tabella, const QVector<vb::Variant> &chiave, const QString &campo,
                    const QString &mancante, const QString &indice)
{
    RecordLetto r(tabella, chiave, indice);
    return r.trovato() ? r.testo(campo) : mancante;
}

bool EsisteRecord(const QString &tabella, const QVector<vb::Variant> &chiave, const QString &indice)
{
    return RecordLetto(tabella, chiave, indice).trovato();
}

// The selector is matched exactly and must be both in `ammessi` and in the list below: "D" with
// only "DDT" admitted gives the empty text, though both stand for the same table.
QString TabellaDocumento(const QString &selettore, const QStringList &ammessi)
{
    static const std::pair<const char *, const char *> tabelle[] = {
        {"D", "Documenti di trasporto"}, {"F", "Fatture"}, {"O", "Ordini a Fornitori"}, {"I", "Impegni da Clienti"},
        {"DDT", "Documenti di trasporto"}, {"FATTURA", "Fatture"}, {"ORDINE", "Ordini a Fornitori"},
        {"IMPEGNO", "Impegni da Clienti"},
    };
    if (!ammessi.contains(selettore))
        return {};
    for (const auto &[chiave, tabella] : tabelle)
        if (selettore == QLatin1String(chiave))
            return QString::fromLatin1(tabella);
    return {};
}

void NormalizzaSerie(QString &serie)
{
    if (serie.isEmpty())
        serie = QStringLiteral(" ");
}

// `serie` is normalised in the caller's variable even when no table matches. `r_` then stays
// empty, so operator-> may be used only after trovato() has answered true.
TestataLetta::TestataLetta(const QString &selettore, const QStringList &ammessi, const vb::Variant &numero,
                           QString &serie)
{
    NormalizzaSerie(serie);
    const QString tabella = TabellaDocumento(selettore, ammessi);
    if (!tabella.isEmpty())
        r_.emplace(tabella, QVector<vb::Variant>{numero, serie});
}

QString TestoTestata(const QString &selettore, const QStringList &ammessi, const vb::Variant &numero, QString &serie,
                     const QString &campo)
{
    TestataLetta t(selettore, ammessi, numero, serie);
    return t.trovato() ? t->testo(campo) : QString();
}

namespace {
// The cast gives null for a console application and when no application object exists.
bool conInterfaccia() { return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr; }
} // namespace

CursoreClessidraTemporaneo::CursoreClessidraTemporaneo()
{
    if (conInterfaccia()) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        impostato_ = true;
    }
}

CursoreClessidraTemporaneo::~CursoreClessidraTemporaneo()
{
    if (impostato_)
        RipristinaCursoreNormale();
}

void RipristinaCursoreNormale()
{
    if (!conInterfaccia())
        return;
    // Qt stacks override cursors and each restore takes off one, hence the loop. With two nested
    // hourglasses the end of the inner object removes both.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace FunzioniComuni
