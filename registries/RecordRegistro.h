#pragma once
// The record service of a registry table, for its window and for anyone who
// needs the same without a window: one table-type recordset on the table's
// "PrimaryKey", a seek on a key of one to three parts, the load that stamps
// the record it reads, the step to the first, last, previous or next record
// from where the last seek left the cursor, the save with the record-stamp
// question and the delete, each write in one transaction.
#include "dao.h"
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace registries {

// A key: its parts in the index's order (trimmed by the caller).
using Chiave = QVector<vb::Variant>;

class RecordRegistro {
public:
    // Opens the table of the company database on "PrimaryKey". Engine errors
    // reach the caller.
    explicit RecordRegistro(const QString &tabella);
    ~RecordRegistro();
    RecordRegistro(const RecordRegistro &) = delete;
    RecordRegistro &operator=(const RecordRegistro &) = delete;

    const QString &Tabella() const { return tabella_; }
    // The fields of "PrimaryKey", in order.
    const QStringList &CampiChiave() const { return campiChiave_; }
    dao::Recordset &Recordset() { return rs_; }

    // Seek "=": true when found (the cursor is on the record). The key is
    // remembered: the steps start from it.
    bool Cerca(const Chiave &chiave);
    // The load: the seek, and when found the record stamped with the
    // window's handle `hwnd` and the station and then handed to `leggi`,
    // which reads it, and what goes with it (the rows of its group), as it
    // stands after the stamp: the seek, the stamp and the reads in one
    // transaction (a level of the caller's), so what the window shows is one
    // version and a save made after it stamps the record anew (the window's
    // save asks). Without `marca` nothing is stamped nor held, and right
    // after a step to that key the cursor, already on the record, is not
    // sought again. False when the key is not in the table. Errors (and any
    // thrown by `leggi`) roll the stamp back and reach the caller.
    bool Carica(const Chiave &chiave, long hwnd, const std::function<void(dao::Recordset &)> &leggi, bool marca = true);

    enum class Passo { Primo, Ultimo, Precedente, Successivo };
    // The key of the record reached in key order, or nothing when there is
    // none: an empty table, or the end of the table that way (the cursor then
    // stays on that end's record). Previous and next start from the record
    // the cursor stands on; after a seek that found nothing, or a delete, from
    // the key sought: the neighbouring key that way.
    std::optional<Chiave> Passa(Passo passo);

    // What a save compares beside the record's stamp: records that go with
    // it and that it writes too (an article's prices). `variati`, run by
    // every run of the save's write, says they changed since the window read
    // them; `contenuto` gives them, as that run found them, for the
    // comparison of a record the user agreed to overwrite.
    struct Insieme {
        std::function<bool()> variati;
        std::function<QVector<vb::Variant>()> contenuto;
    };
    // The save of the record of `chiave`, in one transaction (a level of the
    // caller's): the stored record sought once the write has the file; when it
    // carries another window's or station's stamp (or what goes with it
    // changed) nothing is written, and the user is asked whether to overwrite
    // it once the transaction has ended (modRete::ScritturaMarcata); a refusal
    // gives false. Otherwise appended or edited, `scrivi` writes the fields
    // (and may write elsewhere in the same transaction), the stamp, the
    // update. Engine errors roll everything back and reach the caller.
    bool Salva(const Chiave &chiave, long hwnd, const std::function<void(dao::Recordset &)> &scrivi,
               const Insieme &insieme = {});
    // Deletes every record of `chiave` in one transaction; how many there were.
    int Cancella(const Chiave &chiave);

    void Chiudi();

private:
    Chiave chiaveCorrente() const;

    QString tabella_;
    QStringList campiChiave_;
    dao::Recordset rs_;
    Chiave ultima_;          // the key last sought or reached
    bool corrente_ = false;  // the cursor stands on the record of `ultima_`
    bool passato_ = false;   // ... reached by the last step
};

} // namespace registries
