#pragma once
// The prototype database defined as text (see README.md beside this file):
// reading the definitions and the demonstration rows, and building them
// into a database file.
#include "dao.h"
#include <QString>
#include <QStringList>
#include <QVector>

namespace schema {

struct FieldDef {
    QString name;
    int type = dao::dbText;
    int size = 0;
    bool counter = false;
    bool required = false;
    bool allowZeroLength = true;
    QString defaultValue;
};

struct IndexDef {
    QString name;
    bool primary = false, unique = false, ignoreNulls = false, required = false;
    QVector<std::pair<QString, bool>> fields;   // name, descending
};

struct TableDef {
    QString name;
    QString database = QStringLiteral("company");  // company, elab, stam, banche
    QVector<FieldDef> fields;
    QVector<IndexDef> indexes;
    QString source;                                 // file:line, for messages
};

struct QueryDef {
    QString name;
    QString sql;
};

struct DataBlock {
    QString table;
    bool prototype = false;                         // a row of the prototype itself, not of the demonstration
    QStringList columns;
    QVector<QStringList> rows;                      // raw values; a null QString is Null
    QString source;
};

struct Catalogue {
    QVector<TableDef> tables;
    QVector<QueryDef> queries;
    QVector<DataBlock> data;
    const TableDef *table(const QString &name) const;
};

// Reads every *.schema of the folder, every *.data of its prototype/ folder
// (rows the prototype itself holds) and of its demo/ folder.
// Throws std::runtime_error naming the file and line of a mistake.
Catalogue readFolder(const QString &folder);
void readSchemaText(const QString &text, const QString &source, Catalogue &into);
void readDataText(const QString &text, const QString &source, Catalogue &into, bool prototype = false);

// Creates the tables of `database` (and, for the company database, the
// stored queries) in an open database.
void buildInto(dao::Database &db, const Catalogue &c, const QString &database);
// Adds the rows of the tables the database holds: the prototype's own rows
// and, unless `prototypeOnly`, the demonstration rows.
void loadData(dao::Database &db, const Catalogue &c, bool prototypeOnly = false);

} // namespace schema
