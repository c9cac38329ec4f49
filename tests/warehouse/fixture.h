#pragma once
// What the warehouse window tests share: the registry tests' company, main
// window, lookup server, printer and helpers, with the warehouse windows
// registered; the demonstration company for the closing.
#include "ChiusuraMagazzino.h"
#include "FunzioniComuniMagazzino.h"
#include "Magazzino.h"
#include "SchedeArticoli.h"
#include "common/fixture.h"
#include "registries/fixture.h"
#include "modRete.h"
#include <QFile>
#include <optional>

// The rows of a statement, fields joined by "|" (the stamp left out), as text.
inline QStringList TabellaTesto(const QString &sql)
{
    QStringList r;
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(sql, dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList campi;
        for (int i = 0; i < rs.Fields().Count(); ++i) {
            const dao::Field f = rs.Fields(i);
            if (f.Name().compare(QStringLiteral("hwnd"), Qt::CaseInsensitive) != 0 && f.Name() != QStringLiteral("ClientName"))
                campi << (f.Value().isNull() ? QStringLiteral("<Null>") : f.Value().toString());
        }
        r << campi.join(u'|');
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return r;
}

// A movement row posted to the live stock and stored, as the movement window
// does: `importo` is the row's amount (5 a unit when not given).
inline void movimento(const QString &articolo, const QString &causale, const QDate &data, double quantita,
                      std::optional<double> importo = std::nullopt, bool storno = false)
{
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(QStringLiteral("Movimenti Magazzino"), dao::dbOpenTable);
    rs.AddNew();
    rs(QStringLiteral("Numero")) = 0;
    rs(QStringLiteral("Serie")) = QString();
    rs(QStringLiteral("Numero Riga")) = 0;
    rs(QStringLiteral("Tipo documento")) = QStringLiteral("M");
    rs(QStringLiteral("Numero Movimento")) = qint64(FunzioniComuni::NuovoNumeroMovimento());
    rs(QStringLiteral("Data Registrazione")) = data;
    rs(QStringLiteral("Causale Magazzino")) = causale;
    rs(QStringLiteral("Codice Articolo")) = articolo;
    rs(QStringLiteral("Flag Storno")) = storno;
    rs(QStringLiteral("Quantità")) = quantita;
    rs(QStringLiteral("Moltiplicatore")) = 1.0;
    rs(QStringLiteral("Cambio")) = 1.0;
    rs(QStringLiteral("Importo")) = vb::Currency(importo.value_or(5 * quantita));
    FunzioniComuni::RegistraMovimentoMagazzino(rs, 1);
    rs.Update();
    rs.Close();
}

class MagazzinoTest : public RegistriTest {
protected:
    MagazzinoTest()
    {
        warehouse::Inizializza();
        // The main window enables the items of the windows registered when it is made.
        delete principale;
        principale = new frmKestro;
        principale->show();
        auto &c = FunzioniComuni::Contesto();
        c.DecimaliPrezzi = 3;
        c.DecimaliQuantita = 3;
        c.NomeInstallazione = QStringLiteral("ROSSI FORNITURE SRL");
        c.PartitaIvaInstallazione = QStringLiteral("01234567890");
    }
};

// The demonstration company (fiscal year 2025) for the year-end closing and
// what reads past it: the station's private copy and work files inside the
// test's folder, a window to close from, movements posted to the live stock
// as the movement window posts them.
class AziendaChiusure : public AziendaDemo {
protected:
    void SetUp() override
    {
        AziendaDemo::SetUp();
        qputenv("XDG_CACHE_HOME", company.dir.file(QStringLiteral("cache")).toLocal8Bit());
        finestra = new forms::Form(QStringLiteral("frmChiusuraMagazzino"));
        finestra->setCaption(QStringLiteral("Cambio esercizio magazzino"));
    }
    void TearDown() override
    {
        delete finestra;
        AziendaDemo::TearDown();
    }

    // The closing of fiscal year `anno`: causal 007, document `anno` - 2024
    // of series "A", opening movements registered and dated 1 January of the
    // next year.
    static warehouse::DatiChiusura dati(int anno = 2025)
    {
        warehouse::DatiChiusura d;
        d.inizioAnnoFiscale = QDate(anno, 1, 1);
        d.causale = QStringLiteral("007");
        d.descrizioneCausale = QStringLiteral("GIACENZA INIZIALE");
        d.numeroDocumento = QString::number(anno - 2024);
        d.serie = QStringLiteral("A");
        d.dataDocumento = d.dataRegistrazione = QDate(anno + 1, 1, 1);
        return d;
    }
    // Closes fiscal year `anno` by `metodo` on 1 March of the next year.
    bool chiudi(int anno, const QString &metodo = QStringLiteral("PP"))
    {
        warehouse::DatiChiusura d = dati(anno);
        d.metodo = metodo;
        return warehouse::EseguiChiusura(d, *finestra, {}, QDate(anno + 1, 3, 1)) == warehouse::EsitoChiusura::Completata;
    }

    static double giacenza(const QString &articolo) { return FunzioniComuni::GiacenzaArticolo(articolo); }

    forms::Form *finestra = nullptr;
};

// The balances the article cards of a card file print for each article:
// brought forward, and at the end.
inline QHash<QString, std::pair<double, double>> saldiDelFileSchede(const QString &file)
{
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    const auto numero = [](const QString &t) { return QString(t).remove(u'.').replace(u',', u'.').trimmed().toDouble(); };
    QHash<QString, std::pair<double, double>> saldi;
    QString articolo;
    for (const QString &riga : QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"))) {
        if (const qsizetype i = riga.indexOf(QStringLiteral("Saldo prec....:")); i > 0) {
            articolo = riga.mid(1, 15).trimmed();
            saldi[articolo].first = numero(riga.mid(i + 15, 22));
        } else if (const qsizetype j = riga.indexOf(QStringLiteral("Saldo attuale :")); j > 0) {
            saldi[articolo].second = numero(riga.mid(j + 15, 22));
        }
    }
    return saldi;
}

// The same for the cards of options `o`, written anew.
inline QHash<QString, std::pair<double, double>> saldiSchede(const warehouse::OpzioniSchede &o)
{
    QVector<warehouse::RigaSchede> stampate;
    EXPECT_TRUE(warehouse::ScriviFileSchede(o, stampate));
    return saldiDelFileSchede(warehouse::FileSchedeGrezzo());
}
