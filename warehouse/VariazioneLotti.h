#pragma once
// The correction of the evaded quantities of a supplier order or customer
// commitment: its rows listed with the ordered and the evaded quantity, new
// evaded quantities set, and on confirmation every earlier evasion reversed
// and the new one recorded by movement rows under the document's evasion
// causal, the rows' "Quantità Evasa" taking the new values.
#include "forms.h"
#include <QDate>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace warehouse {

// One row of the document as the correction list holds it.
struct RigaLotto {
    QString articolo{};
    QString descrizione{};
    QString unita{};
    double quantita = 0;
    double evasa = 0;
    int numeroRiga = 0;
    bool descrittiva = false;     // "-D": no unit, no quantity
};

struct DocumentoLotti {
    QDate data;
    QString causale;              // the header's "Causale Magazzino"
    long numeroMovimento = 0;     // the rows' common "Numero Movimento"
    QVector<RigaLotto> righe;     // in row order, from row 0 while they exist
};

constexpr int kLarghezzaLineaLotto = 83;
// The 83-character line: code 1-13, description 15-44, unit 46-47, quantity
// 49-62 and evaded quantity 64-77 (the company's quantity decimals, right-
// aligned), row number 79-83. The window reads the rows back from their
// lines: a quantity longer than its columns goes without the points between
// its thousands (FunzioniComuni::NumeroEntro), and one still longer gives no
// line (cut, it would be read back as another quantity).
std::optional<QString> LineaLotto(const RigaLotto &riga);
RigaLotto LeggiLineaLotto(const QString &linea);
// The row a line stands for, `documento` being the document as loaded: its
// quantity as stored (the list shows it, never changes it); its evaded
// quantity as stored while the line shows it as the load showed it, the
// whole quantity as stored while the line shows that, else as the line
// shows it (FunzioniComuni::NumeroDaScrivere). A line of no row loaded is
// read as it stands.
RigaLotto RigaDellaLinea(const QString &linea, const DocumentoLotti &documento);
// An evaded quantity from 0 to the row's quantity; 0 whatever the quantity
// ("-D" rows: only 0).
bool EvasaAmmessa(const RigaLotto &riga, double evasa);

// The document of that type letter ("O" supplier order, "I" customer
// commitment), number and series (cut or padded to one character); its
// header is stamped with `hwnd`, the stamp and the reads of the header and
// its rows in one transaction: one version. Nothing when the header is
// missing.
std::optional<DocumentoLotti> Localizza_Record(const QString &tipoDocumento, long numero, const QString &serie, long hwnd);
// For tests: run once the load has stamped and read the header, before its rows.
inline std::function<void()> DopoLetturaTestataLotti;

// Records the new evaded quantities in one transaction. The header's stamp is
// checked first (another window's change: the user is asked; No changes
// nothing). Each line with an evaded quantity stored (not 0) gets a reversing
// row of it, each line with a new one (not 0) a row of it, each under a new
// movement number, dated today, under the evasion causal; the rows take the
// new "Quantità Evasa". A missing evasion causal, a row gone or no longer the
// one listed under its number (another article, another quantity: another
// window's save, agreed to at the question), or a failure changes nothing and
// shows "Impossibile variare la quantità evasa." under the window's caption
// (after the failure's own message).
bool AggiornaQtaEvasa(const forms::Form &finestra, const QString &tipoDocumento, long numero, const QString &serie,
                      const DocumentoLotti &documento, const QVector<RigaLotto> &righe);

} // namespace warehouse
