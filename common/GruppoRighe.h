#pragma once
// A group of numbered rows that make one record: the lines of a work centre
// and the steps of a work cycle (numbered from 0), the rows of a bill of
// materials (from 1), the lines of an agent's commission (from 0, their
// header in a table of its own). The first row is the group's header. A
// reader takes every row of the group in number order, past a gap in the
// numbers too (left by a statement, an import or an older file); a save
// replaces the whole group in one transaction, so a failure part-way leaves
// the stored group as it was, and renumbers the rows without gaps: a window
// that saves the group never deletes a row the user was not shown.
#include "dao.h"
#include <QString>
#include <functional>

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
    // Every row of the code from the header's number on, in number order;
    // each handed to `leggi` with its position (0 for the first) and, when
    // `hwnd` is not 0, stamped with the window's handle and the station, the
    // reads and the stamps in one transaction. How many.
    int Carica(const vb::Variant &codice, long hwnd, const std::function<void(dao::Recordset &, int)> &leggi);
    // The save of `righe` rows, in one transaction (a level of the caller's):
    // when `hwnd` is not 0 and the stored header, read once the write has the
    // file, carries another window's or station's stamp, nothing is written
    // and the user is asked, the transaction ended, whether to overwrite it
    // (modRete::ScritturaMarcata); a refusal answers false. Otherwise every
    // stored row of the code is deleted, then `righe` rows are added,
    // numbered from the header's number, each filled by `scrivi` (given its
    // position, 0 for the header) and stamped when `hwnd` is not 0. Engine
    // errors (and any thrown by `scrivi`) roll everything back and reach the
    // caller.
    bool Salva(const vb::Variant &codice, int righe, long hwnd, const std::function<void(dao::Recordset &, int)> &scrivi);
    // Every row of the code deleted in one transaction; how many there were.
    int Cancella(const vb::Variant &codice);

private:
    bool cerca(const vb::Variant &codice, int numero);

    Gruppo g_;
    dao::Recordset rs_;
};

} // namespace FunzioniComuni

namespace bom {
using FunzioniComuni::Gruppo;
using FunzioniComuni::GruppoCentri;
using FunzioniComuni::GruppoDistinte;
using FunzioniComuni::GruppoRighe;
using FunzioniComuni::GruppoSchede;
} // namespace bom
