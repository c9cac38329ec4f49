#pragma once
// What the warehouse window tests share: the registry tests' company, main
// window, lookup server, printer and helpers, with the warehouse windows
// registered.
#include "Magazzino.h"
#include "registries/fixture.h"
#include "modRete.h"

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
