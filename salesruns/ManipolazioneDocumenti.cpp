/*
 * Loads the invoices into plain structures, turns each into a fixed-width list row, and writes
 * single flags back to the table. Both setters go through imposta, which finds the record by
 * number and series. A write does not touch structures already loaded, so a caller has to update
 * its own copy or call Fatture again.
 */
#include "ManipolazioneDocumenti.h"
#include "Contesto.h"
#include "LetturaRecord.h"
#include "modRete.h"

namespace ManipolazioneDocumenti {

namespace {

using namespace Qt::Literals::StringLiterals;

bool imposta(qint64 numero, const QString &serie, const QString &campo, const vb::Variant &valore)
{
    // The series part of the key is exactly one character: an empty series is looked up as a
    // blank.
    FunzioniComuni::RecordLetto r(u"Fatture"_s, {numero, serie.leftJustified(1, u' ', true)});
    if (!r.trovato())
        return false;
    dao::Recordset &rs = r.recordset();
    rs.Edit();
    rs(campo) = valore;
    rs.Update();
    return true;
}

} // namespace

QVector<Fattura> Fatture()
{
    QVector<Fattura> fatture;
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"Fatture"_s, dao::dbOpenTable);
    rs.Index(u"PrimaryKey"_s);
    for (; !rs.Eof(); rs.MoveNext()) {
        Fattura f;
        f.numero = rs(u"Numero"_s).Value().toLongLong();
        f.serie = rs(u"Serie"_s).Value().toString();
        f.data = rs(u"Data"_s).Value().toDate();
        f.codiceCliente = rs(u"Codice Cliente"_s).Value().toString();
        f.ragioneSociale = rs(u"Ragione Sociale"_s).Value().toString();
        // This flag is stored as text, "1" or a blank, while Elaborata is a boolean field.
        f.stampata = rs(u"Stampata"_s).Value().toString().trimmed() == u"1"_s;
        f.elaborata = rs(u"Elaborata"_s).Value().toBool();
        fatture.append(f);
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return fatture;
}

QString Testata() { return u"Numero   Data       Controparte                    Gener.Scad.  Contabil."_s; }

QString RigaElenco(const Fattura &f)
{
    // An invalid date becomes ten blanks, so the columns after it stay in place. Invoice 12 of
    // series A starts its row with "    12A ".
    const QString data = f.data.isValid() ? f.data.toString(u"dd/MM/yyyy"_s) : QString();
    return QString::number(f.numero).rightJustified(6, u' ', true) + f.serie.leftJustified(1, u' ', true) + u' '
           + data.leftJustified(10, u' ', true) + u' '
           + (f.codiceCliente + u' ' + f.ragioneSociale).leftJustified(40, u' ', true) + u' '
           + (f.stampata ? u"1"_s : u"0"_s).leftJustified(10) + u' ' + (f.elaborata ? u"1"_s : u"0"_s);
}

bool ImpostaCampoFatturaStampata(qint64 numero, const QString &serie, bool valore)
{
    return imposta(numero, serie, u"Stampata"_s, valore ? u"1"_s : u" "_s);
}

bool ImpostaCampoFatturaElaborata(qint64 numero, const QString &serie, bool valore)
{
    return imposta(numero, serie, u"Elaborata"_s, valore);
}

} // namespace ManipolazioneDocumenti
