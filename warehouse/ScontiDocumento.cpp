/*
 * Finds the discount percentages on a document's header, starting either from the header's own key
 * or from a movement row that names it. A row lookup takes type, number and series from the row
 * and hands them to the header lookup, which tries its cache before it touches a table. Both reach
 * their tables through one helper that opens a table at its first use and leaves it open, so a
 * caller with many rows should keep one reader instead of calling the one-shot function for each.
 */
#include "ScontiDocumento.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "modRete.h"

namespace ScontiDocumento {

using namespace Qt::Literals::StringLiterals;

double Sconti::Sconto(int quale) const
{
    switch (quale) {
    case 1: return cliente;
    case 2: return cliente2;
    case 3: return pagamento;
    default: return 0;
    }
}

Lettore::Lettore() = default;

Lettore::~Lettore()
{
    for (dao::Recordset &rs : tabelle_)
        rs.Close();
    modRete::RilasciaBlocchiDB();
}

// The index is set at the opening alone, so calls for the same table must ask for the same index.
// The reference points into a hash that a later insertion may move: DelMovimento has already
// copied its three values when DelDocumento opens another table.
dao::Recordset &Lettore::tabella(const QString &nome, const QString &indice)
{
    auto t = tabelle_.find(nome);
    if (t == tabelle_.end()) {
        t = tabelle_.insert(nome, FunzioniComuni::Contesto().DbAzienda.OpenRecordset(nome, dao::dbOpenTable));
        t->Index(indice);
    }
    return *t;
}

Sconti Lettore::DelMovimento(qint64 numeroMovimento, int numeroRiga, const QString &tipo)
{
    dao::Recordset &righe = tabella(u"Movimenti Magazzino"_s, u"Key Movimenti Statistiche"_s);
    righe.Seek(u"="_s, {numeroMovimento, numeroRiga, tipo});
    if (righe.NoMatch())
        return {};
    return DelDocumento(righe(u"Tipo documento"_s).Value().toString().trimmed(), righe(u"Numero"_s).Value().toLongLong(),
                        righe(u"Serie"_s).Value().toString());
}

Sconti Lettore::DelDocumento(const QString &tipo, qint64 numero, const QString &serie)
{
    static const QStringList kTipi = {u"D"_s, u"F"_s, u"I"_s, u"O"_s};
    const QString tabellaTestata = FunzioniComuni::TabellaDocumento(tipo.toUpper(), kTipi);
    if (tabellaTestata.isEmpty())
        return {};
    // The engine compares series without case and trailing blanks: so does the key.
    const QString chiave = tipo.toUpper() + u'|' + QString::number(numero) + u'|' + serie.trimmed().toUpper();
    if (auto letto = letti_.constFind(chiave); letto != letti_.constEnd())
        return *letto;
    QString s = serie;
    FunzioniComuni::NormalizzaSerie(s);
    dao::Recordset &testate = tabella(tabellaTestata, u"PrimaryKey"_s);
    testate.Seek(u"="_s, {numero, s});
    Sconti sconti;
    if (!testate.NoMatch()) {
        // Each percentage as the field shows it, read back as a number.
        auto percentuale = [&testate](const QString &campo) { return FunzioniComuni::NumeroCampo(testate(campo)); };
        sconti.cliente = percentuale(u"Sconto (cliente)%"_s);
        sconti.cliente2 = percentuale(u"Sconto2 (cliente)%"_s);
        sconti.pagamento = percentuale(u"Sconto Pagamento %"_s);
    }
    // A missing header is remembered too, as zeros, so a second request for it does not seek
    // again.
    letti_.insert(chiave, sconti);
    return sconti;
}

double GetSconto(qint64 numeroMovimento, int numeroRiga, int quale, const QString &tipo)
{
    Lettore lettore;
    return lettore.DelMovimento(numeroMovimento, numeroRiga, tipo).Sconto(quale);
}

} // namespace ScontiDocumento
