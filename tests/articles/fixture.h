#pragma once
// What the article tests share: the registry tests' company, main window,
// scripted boxes, lookup and recording printer, with the article windows
// registered, and helpers that read the price rows and codes back.
#include "Articoli.h"
#include "registries/fixture.h"

class ArticoliTest : public RegistriTest {
protected:
    ArticoliTest()
    {
        articles::Inizializza();
        principale->AggiornaVoci();
    }

    static QString articolo(const QString &codice, const QString &nome)
    {
        return campo(QStringLiteral("Anagrafica Articoli"), codice, nome, QStringLiteral("Codice Articolo"));
    }
    // The article's price rows as "list=price/disc1/disc2", in list order.
    static QStringList prezzi(const QString &codice)
    {
        QStringList r;
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            QStringLiteral("SELECT * FROM [Prezzi Di Listino] WHERE [Codice Articolo] = ? ORDER BY [Numero Listino]"), dao::dbOpenSnapshot,
            0, {codice});
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringLiteral("%1=%2/%3/%4")
                     .arg(rs(QStringLiteral("Numero Listino")).Value().toString())
                     .arg(rs(QStringLiteral("Prezzo")).Value().toDouble())
                     .arg(rs(QStringLiteral("Sconto 1")).Value().toDouble())
                     .arg(rs(QStringLiteral("Sconto 2")).Value().toDouble());
        rs.Close();
        return r;
    }
    static int conta(const QString &sql, const QVector<vb::Variant> &p = {})
    {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(sql, dao::dbOpenSnapshot, 0, p);
        const int n = rs.Fields(0).Value().toInt();
        rs.Close();
        return n;
    }
};
