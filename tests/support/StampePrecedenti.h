#pragma once
// The standard layouts with a reference ("FATTURA_IMM", "FATTURA_ACC",
// "ORDINE", "IMPEGNO") as the previous version shipped them, written over
// this version's rows in a company database: the bank's cell and the
// reference's side by side on one row under the customer's, the reference
// in a cell of 52 mm (54 on the orders) beside the currency's.
//
//   stampeprecedenti::Scrivi(db, "FATTURA_IMM");
#include "dao.h"
#include <QString>

namespace stampeprecedenti {

// A variable: where the previous version placed it, and where this one does.
struct Campo {
    const char *nome;
    double prima[2], ora[2];
};
inline constexpr Campo kCampi[] = {
    {"PartitaIvaCliente", {14, 78}, {14, 77}}, {"CodiceFiscaleCliente", {52, 78}, {52, 77}}, {"Pagamento", {90, 78}, {90, 77}},
    {"RagAgente", {166.5, 78}, {166.5, 77}},   {"Banca", {14, 88}, {14, 86}},                {"Riferimento", {108, 88}, {28, 90.6}},
    {"Valuta", {162, 88}, {162, 86}},
};

// A box, a line or a caption: where the previous version drew it, and
// where this one does (the bank's and reference's parting line is this
// version's line under the reference's row).
struct Elemento {
    const char *tipo, *testo;
    double prima[4], ora[4];
};
inline constexpr Elemento kElementi[] = {
    {"RETTANGOLO", nullptr, {12, 73, 198, 93}, {12, 73, 198, 96}},
    {"LINEA", nullptr, {12, 83, 198, 83}, {12, 81.5, 198, 81.5}},
    {"LINEA", nullptr, {50, 73, 50, 83}, {50, 73, 50, 81.5}},
    {"LINEA", nullptr, {88, 73, 88, 83}, {88, 73, 88, 81.5}},
    {"LINEA", nullptr, {165, 73, 165, 83}, {165, 73, 165, 81.5}},
    {"LINEA", nullptr, {106, 83, 106, 93}, {12, 90, 198, 90}},
    {"LINEA", nullptr, {160, 83, 160, 93}, {160, 81.5, 160, 90}},
    {"TESTO", "Banca d'appoggio", {14, 83.8, 0, 0}, {14, 82.3, 0, 0}},
    {"TESTO", "Riferimento", {108, 83.8, 0, 0}, {14, 90.8, 0, 0}},
    {"TESTO", "Valuta", {162, 83.8, 0, 0}, {162, 82.3, 0, 0}},
};

// The layout's rows in the company database as the previous version left them.
inline void Scrivi(dao::Database &db, const QString &stampa)
{
    for (const Campo &c : kCampi)
        db.Execute(QStringLiteral("UPDATE [Stampe parametriche campi] SET [x] = ?, [Y] = ? "
                                  "WHERE [NomeStampa] = ? AND [NomeCampo] = ? AND [x] = ? AND [Y] = ?"),
                   dao::dbFailOnError, {c.prima[0], c.prima[1], stampa, QString::fromLatin1(c.nome), c.ora[0], c.ora[1]});
    for (const Elemento &e : kElementi)
        db.Execute(QStringLiteral("UPDATE [Stampe parametriche grafica] SET [X1] = ?, [Y1] = ?, [X2] = ?, [Y2] = ? "
                                  "WHERE [NomeStampa] = ? AND [TipoOggetto] = ? AND [X1] = ? AND [Y1] = ? AND [X2] = ? AND [Y2] = ?"
                                  " AND (? IS NULL OR [Testo] = ?)"),
                   dao::dbFailOnError,
                   {e.prima[0], e.prima[1], e.prima[2], e.prima[3], stampa, QString::fromLatin1(e.tipo), e.ora[0], e.ora[1], e.ora[2],
                    e.ora[3], e.testo ? dao::Variant(QString::fromUtf8(e.testo)) : dao::Variant::null(),
                    e.testo ? dao::Variant(QString::fromUtf8(e.testo)) : dao::Variant::null()});
}

} // namespace stampeprecedenti
