#pragma once
// A group of numbered rows that make one record: the lines of a work centre
// and the steps of a work cycle (numbered from 0), the rows of a bill of
// materials (from 1), the lines of an agent's commission (from 0, their
// header in a table of its own). Elsewhere the first stored row is the
// group's header.
// A reader takes every row of the code in number order, past a gap in the
// numbers too, and whatever number the first one has (a statement, an import
// or an older file may leave a group without its row 0, or with a row below
// it); a save replaces the whole group in one transaction, so a failure
// part-way leaves the stored group as it was, and renumbers the rows from
// the header's number without gaps: a window that saves the group never
// deletes a row the user was not shown.
#include "dao.h"
#include <QString>
#include <functional>
#include <optional>

namespace FunzioniComuni {

struct Gruppo {
    QString tabella;       // "Centri di Lavoro"
    QString campoCodice;   // "Codice Centro"
    QString campoNumero;   // "Numero Lavorazione"
    int primo = 0;         // the header's number: 0, or 1 for the bills of materials
};

const Gruppo &GruppoCentri();      // "Centri di Lavoro", from 0
const Gruppo &GruppoSchede();      // "Schede di Lavorazione", from 0
const Gruppo &GruppoDistinte();    // "Distinte basi", from 1
const Gruppo &GruppoProvvigioni(); // "Provvigioni Righe", from 0

class GruppoRighe {
public:
    // Opens the table of the company database on "PrimaryKey"; engine errors
    // reach the caller.
    explicit GruppoRighe(Gruppo gruppo);
    ~GruppoRighe();
    GruppoRighe(const GruppoRighe &) = delete;
    GruppoRighe &operator=(const GruppoRighe &) = delete;

    const Gruppo &Definizione() const { return g_; }
    // The header row of the code exists.
    bool Esiste(const vb::Variant &codice);
    // Every row of the code, in number order; each handed to `leggi` with
    // its position (0 for the first) and, when `hwnd` is not 0, stamped with
    // the window's handle and the station, the reads and the stamps in one
    // transaction (a level of the caller's: a window that reads the group's
    // header or what goes with it in its own transaction shows one version).
    // A stamped load is what this object's next save compares the stored
    // group with. How many.
    int Carica(const vb::Variant &codice, long hwnd, const std::function<void(dao::Recordset &, int)> &leggi);
    // The save of `righe` rows, in one transaction (a level of the caller's).
    // When `hwnd` is not 0 the stored group is read once the write has the
    // file: when any of its rows carries another window's or station's stamp
    // (a group without its header row included), or it is no longer what
    // this object's last stamped load or save of the code left (a job that
    // writes rows without a stamp), nothing is written and the user is asked,
    // the transaction ended, whether to overwrite it
    // (modRete::ScritturaMarcata); a refusal answers false. Otherwise every
    // stored row of the code is deleted, then `righe` rows are added,
    // numbered from the header's number, each filled by `scrivi` (given its
    // position, 0 for the header) and stamped when `hwnd` is not 0. Engine
    // errors (and any thrown by `scrivi`) roll everything back and reach the
    // caller. `consenti`, when given, is the group's own rule on what the
    // rows say, asked in the write's transaction before anything is
    // written: false ends the save with nothing written (false).
    bool Salva(const vb::Variant &codice, int righe, long hwnd, const std::function<void(dao::Recordset &, int)> &scrivi,
               const std::function<bool()> &consenti = {});
    // Every row of the code deleted in one transaction; how many there were.
    int Cancella(const vb::Variant &codice);

private:
    bool cerca(const vb::Variant &codice, int numero);
    // What the window holds of a code: the group as its stamped load or its
    // save left it (every field of every row, in order).
    struct Tenuto {
        QString codice;
        QVector<dao::Variant> contenuto;
    };
    Tenuto tenuto(const vb::Variant &codice) const;

    Gruppo g_;
    dao::Recordset rs_;
    std::optional<Tenuto> tenuto_;
};

// The statement of every row of a code of the group, in number order (the
// code its one parameter).
QString IstruzioneRighe(const Gruppo &gruppo);

} // namespace FunzioniComuni

namespace bom {
using FunzioniComuni::Gruppo;
using FunzioniComuni::GruppoCentri;
using FunzioniComuni::GruppoDistinte;
using FunzioniComuni::GruppoRighe;
using FunzioniComuni::GruppoSchede;
} // namespace bom
