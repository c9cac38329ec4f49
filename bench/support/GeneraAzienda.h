/*
 * Fills the article and customer tables with rows computed from their index alone, so equal counts
 * give equal data and a benchmark can work out an article's code without a query. The generator
 * begins a transaction on workspace 0, empties both tables, appends the articles and then the
 * customers through table recordsets, and commits once both are closed. Article indexes start at
 * 0, customer numbers at 1.
 */
#pragma once
// A large company for the benchmarks: articles in forty families and
// customers with six-digit codes, written into the company database given
// (its articles and customers emptied first), in one transaction.
#include "dao.h"
#include <QString>

namespace bench {

inline const char *const kParole[] = {"Vite", "Bullone", "Dado", "Rondella", "Tassello", "Cavo", "Presa", "Interruttore", "Lampada", "Nastro",
                                      "Colla", "Chiave", "Pinza", "Martello", "Cacciavite", "Tubo", "Raccordo", "Valvola", "Guarnizione", "Filtro"};
inline constexpr int kFamiglie = 40;

// The first letter comes from the remainder by 20, the second from the quotient: 0 gives AA, 19
// gives TA, 20 gives AB.
inline QString famiglia(int i) { return QString(QChar(u'A' + i % 20)) + QChar(u'A' + i / 20); }

// The code of article `i`: its family and its number in it.
inline QString codiceArticolo(int i) { return famiglia(i % kFamiglie) + QStringLiteral("%1").arg(i / kFamiglie, 5, 10, QLatin1Char('0')); }

inline void generaAzienda(dao::Database &db, int articoli, int clienti)
{
    dao::Workspace ws = dao::DBEngine::Workspaces(0);
    ws.BeginTrans();
    db.Execute(QStringLiteral("DELETE FROM [Anagrafica Articoli]"));
    db.Execute(QStringLiteral("DELETE FROM [Anagrafica Clienti]"));
    dao::Recordset a = db.OpenRecordset(QStringLiteral("Anagrafica Articoli"), dao::dbOpenTable);
    for (int i = 0; i < articoli; ++i) {
        a.AddNew();
        a(QStringLiteral("Codice Articolo")) = codiceArticolo(i);
        // 7 and 20 share no factor, so twenty consecutive articles use twenty different words;
        // article 3 takes word 21 % 20 = 1 and reads "Bullone 3 mm 3".
        a(QStringLiteral("Descrizione articolo")) = QStringLiteral("%1 %2 mm %3").arg(QLatin1String(kParole[(i * 7) % 20])).arg(i % 97).arg(i);
        a(QStringLiteral("Descrizione articolo 2")) = QString::fromLatin1(kParole[(i * 3) % 20]);
        a(QStringLiteral("Unità di Misura")) = QStringLiteral("NR");
        a(QStringLiteral("Codice Gruppo")) = QStringLiteral("FE");
        // True for articles 0, 50, 100 and so on, one in fifty.
        a(QStringLiteral("Obsoleto")) = i % 50 == 0;
        a.Update();
    }
    a.Close();
    dao::Recordset c = db.OpenRecordset(QStringLiteral("Anagrafica Clienti"), dao::dbOpenTable);
    for (int i = 1; i <= clienti; ++i) {
        c.AddNew();
        c(QStringLiteral("Codice Cliente")) = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        c(QStringLiteral("Ragione Sociale")) = QStringLiteral("%1 %2 S.r.l.").arg(QLatin1String(kParole[(i * 11) % 20])).arg(i);
        c(QStringLiteral("Località")) = QStringLiteral("Milano");
        c(QStringLiteral("Provincia")) = QStringLiteral("MI");
        c(QStringLiteral("Telefono")) = QStringLiteral("02 %1").arg(i);
        c(QStringLiteral("Partita Iva")) = QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0'));
        c(QStringLiteral("Obsoleto")) = false;
        c.Update();
    }
    c.Close();
    ws.CommitTrans();
}

} // namespace bench
