#pragma once
// What the tests of the archive resets and compactions share: documents and
// movement rows written and posted as the document windows write them, and
// the stock records read back for comparison.
#include "Contesto.h"
#include "FunzioniComuniMagazzino.h"
#include "dao.h"
#include "support/Company.h"
#include "support/Messaggi.h"
#include <QDate>
#include <QMap>
#include <QStringList>
#include <QVector>
#include <ostream>
#include <string>

namespace archivi {

// One row of "Movimenti Magazzino".
struct Riga {
    QString tipo;          // "M", "D", "F", "O", "I"
    long numero = 0;
    QString serie;
    int riga = 0;
    QString articolo;
    QString causale;
    double quantita = 0;
    double evasa = 0;
    QDate data;
    double prezzo = 1;
    bool storno = false;
};

inline long kHwndProva = 4242;

// Stores the row; with `posta` it is first posted to the stock records, as
// the document windows do.
inline void scriviRiga(const Riga &r, bool posta = true)
{
    static long movimento = 900000;
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(QStringLiteral("Movimenti Magazzino"), dao::dbOpenTable);
    rs.AddNew();
    rs(QStringLiteral("Tipo documento")) = r.tipo;
    rs(QStringLiteral("Numero")) = qint64(r.numero);
    rs(QStringLiteral("Serie")) = r.serie;
    rs(QStringLiteral("Numero Riga")) = r.riga;
    rs(QStringLiteral("Flag Storno")) = r.storno;
    rs(QStringLiteral("Data Documento")) = r.data.isValid() ? dao::Variant(r.data) : dao::Variant::null();
    rs(QStringLiteral("Data Registrazione")) = r.data.isValid() ? dao::Variant(r.data) : dao::Variant::null();
    rs(QStringLiteral("Causale Magazzino")) = r.causale;
    rs(QStringLiteral("Numero Movimento")) = qint64(++movimento);
    rs(QStringLiteral("Tipo cli/for")) = QStringLiteral("F");
    rs(QStringLiteral("Codice Cliente")) = QStringLiteral("000001");
    rs(QStringLiteral("Cambio")) = 1.0;
    rs(QStringLiteral("Codice Articolo")) = r.articolo.isEmpty() ? dao::Variant::null() : dao::Variant(r.articolo);
    rs(QStringLiteral("Moltiplicatore")) = 1.0;
    rs(QStringLiteral("Quantità")) = r.quantita;
    rs(QStringLiteral("Quantità Evasa")) = r.evasa;
    rs(QStringLiteral("Prezzo Unitario")) = vb::Currency(r.prezzo);
    rs(QStringLiteral("Codice Iva")) = QStringLiteral("022");
    rs(QStringLiteral("Importo")) = vb::Currency(r.prezzo * r.quantita);
    rs(QStringLiteral("Scorporo iva")) = false;
    if (posta)
        FunzioniComuni::RegistraMovimentoMagazzino(rs, kHwndProva);
    rs.Update();
    rs.Close();
}

// A document header: number, series, date (Null when invalid) and more fields.
inline void testata(const QString &tabella, long numero, const QString &serie, const QDate &data,
                    const QVector<QPair<QString, dao::Variant>> &altri = {})
{
    QVector<QPair<QString, dao::Variant>> campi = {{QStringLiteral("Numero"), qint64(numero)},
                                                    {QStringLiteral("Serie"), serie},
                                                    {QStringLiteral("Data"), data.isValid() ? dao::Variant(data) : dao::Variant::null()}};
    campi += altri;
    TestCompany::addRow(tabella, campi);
}

inline long conta(const QString &sql, const QVector<dao::Variant> &parametri = {})
{
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(QStringLiteral("SELECT Count(*) AS N FROM ") + sql,
                                                                           dao::dbOpenSnapshot, 0, parametri);
    const long n = long(rs(QStringLiteral("N")).Value().toLongLong());
    rs.Close();
    return n;
}

// The stock records as text, one line per article: what a posting or a
// rebuild leaves.
inline std::string contabile()
{
    QStringList righe;
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
        QStringLiteral("SELECT * FROM [Contabile Articoli] ORDER BY [Codice Articolo]"), dao::dbOpenSnapshot);
    const char *campi[] = {"Quantità Giacenza Iniziale", "Valore Giacenza Iniziale", "Quantità Carichi", "Quantità altri Carichi",
                           "Valore Carichi", "Quantità Scarichi", "Quantità altri Scarichi", "Valore Scarichi",
                           "Quantità Impegnato", "Valore Impegnato", "Quantità Ordinato", "Valore Ordinato"};
    for (; !rs.Eof(); rs.MoveNext()) {
        QString r = rs(QStringLiteral("Codice Articolo")).Value().toString();
        for (const char *c : campi)
            r += QLatin1Char('|') + QString::number(rs(QString::fromUtf8(c)).Value().toDouble(), 'f', 4);
        r += QLatin1Char('|') + rs(QStringLiteral("Data Ultima Vendita")).Value().toDate().toString(Qt::ISODate);
        righe << r;
    }
    rs.Close();
    return righe.join(QLatin1Char('\n')).toStdString();
}

// The purchase data of the articles that postings write; the zero date
// reads as no date.
inline std::string acquisti()
{
    QStringList righe;
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
        QStringLiteral("SELECT * FROM [Anagrafica Articoli] ORDER BY [Codice Articolo]"), dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        QDate d = rs(QStringLiteral("Data ultimo acquisto")).Value().toDate();
        if (d == QDate(1899, 12, 30))
            d = QDate();
        QString r = rs(QStringLiteral("Codice Articolo")).Value().toString() + QLatin1Char('|') + d.toString(Qt::ISODate);
        for (const char *c : {"Ultimo costo acquisto", "Tot fiscale qta car", "Tot fiscale val car"})
            r += QLatin1Char('|') + QString::number(rs(QString::fromUtf8(c)).Value().toDouble(), 'f', 4);
        righe << r;
    }
    rs.Close();
    return righe.join(QLatin1Char('\n')).toStdString();
}

// The stock figure of one field of an article.
inline double campoContabile(const QString &articolo, const QString &campo)
{
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
        QStringLiteral("SELECT * FROM [Contabile Articoli] WHERE [Codice Articolo] = ?"), dao::dbOpenSnapshot, 0, {articolo});
    const double v = rs.Eof() ? 0 : rs(campo).Value().toDouble();
    rs.Close();
    return v;
}

} // namespace archivi
