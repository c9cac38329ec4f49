#pragma once
// How every one-field reader reads: a table of the company database opened as
// a table-type recordset, a Seek "=" on one of its indexes, the field taken as
// display text (FormattaCampo) or as stored (ValoreCampo); the recordset is
// closed and the read locks released when the reader is done, on an error too.
// Helpers of the readers and services of the common library and of the
// subsystems that read a record the same way.
#include "dao.h"
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace FunzioniComuni {

class RecordLetto {
public:
    // The record of `chiave` on `indice` (or, with another comparison than
    // "=", the record Seek positions on).
    RecordLetto(const QString &tabella, const QVector<vb::Variant> &chiave,
                const QString &indice = QStringLiteral("PrimaryKey"), const QString &confronto = QStringLiteral("="));
    // The same in the file `db` rather than the company database (a company
    // file the realignment works on, closed to the program meanwhile).
    RecordLetto(dao::Database db, const QString &tabella, const QVector<vb::Variant> &chiave,
                const QString &indice = QStringLiteral("PrimaryKey"), const QString &confronto = QStringLiteral("="));
    // The first record of a table read without a key ("Tabella Azienda").
    explicit RecordLetto(const QString &tabella);
    // The first row of a statement, its `?` bound to `parametri`; the other
    // rows follow with recordset().MoveNext(). `unaPassata`: the rows are
    // read once, in order, each while the statement stands on it (a pass
    // that lets no events run), none kept for a way back.
    struct Istruzione {
        QString sql;
        QVector<vb::Variant> parametri;
        bool unaPassata = false;
    };
    explicit RecordLetto(const Istruzione &istruzione);
    ~RecordLetto();
    RecordLetto(const RecordLetto &) = delete;
    RecordLetto &operator=(const RecordLetto &) = delete;

    bool trovato() const { return trovato_; }
    // The field as display text, `seNull` when it is Null.
    QString testo(const QString &campo, const QString &seNull = {}) const;
    // The field as stored, `seNull` when it is Null.
    vb::Variant valore(const QString &campo, const vb::Variant &seNull = {}) const;
    // The number the field's display text reads as (testo read back by
    // ConvertiNumero, NumeroCampo); 0 when it is Null.
    double numero(const QString &campo) const;
    dao::Recordset &recordset() { return rs_; }

private:
    dao::Recordset rs_;
    bool trovato_ = false;
};

// One field of the record of `chiave` as display text (empty for Null), or
// `mancante` when there is no such record.
QString TestoRecord(const QString &tabella, const QVector<vb::Variant> &chiave, const QString &campo,
                    const QString &mancante = {}, const QString &indice = QStringLiteral("PrimaryKey"));
// True when the record of `chiave` exists.
bool EsisteRecord(const QString &tabella, const QVector<vb::Variant> &chiave,
                  const QString &indice = QStringLiteral("PrimaryKey"));

// Document headers: the table of a movement letter ("D", "F", "O", "I") or a
// document type ("DDT", "FATTURA", "ORDINE", "IMPEGNO") among those `ammessi`;
// the empty text for any other.
QString TabellaDocumento(const QString &selettore, const QStringList &ammessi);
// An empty series is kept as one blank, in the key and in the caller's variable.
void NormalizzaSerie(QString &serie);

// The header of (number, series) in the table of `selettore` among
// `ammessi`, the series normalised first; no table, no record.
class TestataLetta {
public:
    TestataLetta(const QString &selettore, const QStringList &ammessi, const vb::Variant &numero, QString &serie);
    bool trovato() const { return r_ && r_->trovato(); }
    const RecordLetto *operator->() const { return &*r_; }
private:
    std::optional<RecordLetto> r_;
};
// One field of such a header as display text; empty when there is none.
QString TestoTestata(const QString &selettore, const QStringList &ammessi, const vb::Variant &numero, QString &serie,
                     const QString &campo);

// The mouse pointer: the hourglass while an object of this kind lives, and the
// normal pointer put back whatever was set before.
class CursoreClessidraTemporaneo {
public:
    CursoreClessidraTemporaneo();
    ~CursoreClessidraTemporaneo();
    CursoreClessidraTemporaneo(const CursoreClessidraTemporaneo &) = delete;
    CursoreClessidraTemporaneo &operator=(const CursoreClessidraTemporaneo &) = delete;
private:
    bool impostato_ = false;
};
void RipristinaCursoreNormale();

} // namespace FunzioniComuni
