#pragma once
// What the tests of the bills of materials share: the registry tests'
// fixture, and helpers that write and read rows.
#include "Diba.h"
#include "frmDuplicaDistinta.h"
#include "registries/fixture.h"

// The registry tests' company, main window, prompter and lookup server, with
// the windows of the bills of materials registered.
class DibaTest : public RegistriTest {
protected:
    DibaTest()
    {
        bom::Inizializza();
        principale->AggiornaVoci();   // the main window was made before these windows were registered
    }

    static dao::Database &db() { return FunzioniComuni::Contesto().DbAzienda; }
    static void esegui(const QString &sql, const QVector<vb::Variant> &p = {}) { db().Execute(sql, dao::dbFailOnError, p); }

    // A row of a bill: component, quantity, valuation and discharge types.
    static void riga(const QString &distinta, int n, const QString &componente, const vb::Variant &quantita,
                     const QString &valorizzazione = QStringLiteral("S"), const QString &scarico = QStringLiteral("S"))
    {
        esegui(QStringLiteral("INSERT INTO [Distinte basi] ([Codice distinta], [Numero Riga], [Codice componente], [Quantità], "
                              "[Tipo valorizzazione], [Tipo scarico], [Sfrido]) VALUES (?, ?, ?, ?, ?, ?, 'N')"),
               {distinta, n, componente, quantita, valorizzazione, scarico});
    }
    // The duplication dialog that `pulsante` opens, confirmed with the
    // source `da` and the new code `a`.
    static void duplica(QPushButton *pulsante, const QString &da, const QString &a)
    {
        forms::QuandoModale(QStringLiteral("frmDuplicaDistinta"), [=](forms::Form *w) {
            auto *d = static_cast<frmDuplicaDistinta *>(w);
            d->txtDaCodiceArticolo->setText(da);
            d->txtACodiceArticolo->setText(a);
            d->cmdOk_Click();
        });
        clicca(pulsante);
    }
    // An article with its standard cost.
    static void articolo(const QString &codice, double costoStandard, const QString &descrizione = QStringLiteral("ARTICOLO DI PROVA"))
    {
        esegui(QStringLiteral("INSERT INTO [Anagrafica Articoli] ([Codice Articolo], [Descrizione articolo], [Unità di Misura], "
                              "[Costo Standard]) VALUES (?, ?, 'NR', ?)"),
               {codice, descrizione, costoStandard});
    }
    // The rows of a table for one code: each as "number:field1|field2...".
    static QStringList righe(const QString &tabella, const QString &campoCodice, const QString &codice, const QString &campoNumero,
                             const QStringList &campi)
    {
        QStringList r;
        dao::Recordset rs = db().OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE [%2] = ? ORDER BY [%3]")
                                                   .arg(tabella, campoCodice, campoNumero),
                                               dao::dbOpenSnapshot, 0, {codice});
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList v;
            for (const QString &c : campi) {
                const vb::Variant x = rs(c).Value();
                v << (x.isNull() ? QStringLiteral("<Null>") : x.toString());
            }
            r << rs(campoNumero).Value().toString() + QLatin1Char(':') + v.join(QLatin1Char('|'));
        }
        rs.Close();
        return r;
    }
    // Every stored field of every row of one code (the stamp left out),
    // numbers to their last digit.
    static QStringList memorizzati(const QString &tabella, const QString &campoCodice, const QString &codice)
    {
        QStringList r;
        dao::Recordset rs = db().OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE [%2] = ?").arg(tabella, campoCodice),
                                               dao::dbOpenSnapshot, 0, {codice});
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList v;
            for (int i = 0; i < rs.Fields().Count(); ++i) {
                const dao::Field f = rs.Fields(i);
                if (f.Name().compare(QStringLiteral("hwnd"), Qt::CaseInsensitive) == 0 || f.Name() == QStringLiteral("ClientName"))
                    continue;
                const vb::Variant x = f.Value();
                v << (x.isNull()        ? QStringLiteral("<Null>")
                      : x.isNumeric()   ? QString::number(x.toDouble(), 'g', 17)
                                        : x.toString());
            }
            r << v.join(QLatin1Char('|'));
        }
        rs.Close();
        r.sort();
        return r;
    }
};
