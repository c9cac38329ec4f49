#pragma once
// The movement list without a window: the filter the filter dialog leaves,
// the rule a row of "Movimenti Magazzino" must meet to be listed, the
// 90-character line of a listed row and the filling, in the order of the
// registration date. The filter dialog, the list window and the movement
// window that opens them share the filter kept here between uses.
#include "variant.h"
#include <QDate>
#include <QString>
#include <functional>

namespace forms { class Form; }
namespace dao { class Database; }

namespace warehouse {

// The conditions of the list. Kinds: "T" all, "M", "F", "D", "O", "I" (the
// row's "Tipo documento"); operators: "Tu" no test, "Ug" equal, "Ma" later
// or greater, "Mi" earlier or less (strict). A date of the filter left empty
// is the zero date, as a row without that date counts.
struct FiltroMovimenti {
    QString FiltroTipoMovimento{};
    QString OperatoreNumeroDocumento{};
    QString OperatoreDataDocumento{};
    QString OperatoreDataRegistrazione{};
    long FiltroNumeroDocumento = 0;
    QString FiltroSerie{};
    QDate FiltroDataDocumento{};      // null: the zero date
    QDate FiltroDataRegistrazione{};
    QString FiltroCliFor{};           // empty: any
    QString FiltroArticolo{};
    QString FiltroCausale{};

    // Cancel of the filter dialog empties the kind and the three operators:
    // the caller then opens no list.
    bool Annullato() const;
};

// The filter kept between uses of the dialog.
inline FiltroMovimenti Filtri;
// The window that opened the list, while it is open; its
// `codice_movimento_cercato` receives the chosen line.
inline forms::Form *FormChiamanteLista = nullptr;

// What the list reads of a row.
struct RigaListaMovimenti {
    vb::Variant numeroMovimento;
    vb::Variant dataRegistrazione;
    vb::Variant dataDocumento;
    vb::Variant numero;
    QString serie;
    QString tipoDocumento;
    bool storno = false;
    QString articolo;
    QString causale;
    QString descrizioneCausale;
    QString ragioneSociale;
    QString cliente;
};

// The rule of the list, one row at a time: kind, registration date, document
// date, document number with its series, article, causal, counterparty.
// Missing dates count as the zero date, a missing number as 0, a missing
// series as the empty one; codes compare as the archive compares texts
// (letter case and trailing blanks aside).
bool RigaAmmessa(const FiltroMovimenti &filtro, const RigaListaMovimenti &riga);

// The line of a row: number 1-9, registration date "dd/mm/yy" 11-18, the
// document "Numero/Serie" 20-24, kind 26, "X" for a reversal 28, article
// 30-42, causal 44-46, its description 48-62, the counterparty's name 64-83
// and code 85-90; each field left-aligned and cut to its width, but the
// document: a longer one is whole, the fields after it further right.
QString LineaMovimento(const RigaListaMovimenti &riga);
// The movement number at the start of a line (columns 1-9), 0 when none.
long NumeroDaLinea(const QString &linea);

inline const QString kTestataListaMovimenti =
    QStringLiteral("Numero    Data reg. N.Doc. Tipo S Articolo     Causale di magazzino    Controparte");

// The statement reading the rows that meet the filter, in the order of the
// index "Key  Data Registrazione", and its bound values: the same rows as the
// rule above, row for row.
struct SelezioneMovimenti {
    QString sql;
    QVector<vb::Variant> parametri;
};
SelezioneMovimenti SelezioneLista(const FiltroMovimenti &filtro);

enum class EsitoLista { Righe, Vuota, ArchivioVuoto };
// Reads the rows that meet the filter and hands each line to `aggiungi`
// (which returns false to stop). Engine errors reach the caller.
EsitoLista CaricaMovimenti(dao::Database &db, const FiltroMovimenti &filtro, const std::function<bool(const QString &)> &aggiungi);

// The message of an error met while filling the list (3021, 94, 7 out of
// memory, any other).
QString MessaggioErroreLista(int numero);

} // namespace warehouse
