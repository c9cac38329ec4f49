#pragma once
// The label table "Etichette articoli": one record per label for the rows of
// a warehouse movement, read by an outside label program; and the start of
// that program.
#include <QString>
#include <QStringList>

namespace forms { class Form; }

namespace warehouse {

// The movement window that opened the label window, while it is open.
inline forms::Form *FormChiamanteEtichette = nullptr;

struct OpzioniEtichette {
    int etichettePerRiga = 0;          // 0: one label per unit of the row's quantity
    int tipoCodice = 0;                // the additional-code type printed as bar code; 0: none
    bool prezzoListino = false;        // the article's list price instead of the row's value / quantity
    QString listinoMovimento = {};          // the movement's price list (written with the row's price)
    QString listino = {};                   // the window's price list (with the list price)
    QString codiceIva = {};                 // a VAT code forced on every label; empty: the article's own
    QString descrizioneIva = {};
    double aliquota = 0;
};

// Empties "Etichette articoli" and fills it from the row lines, in one
// transaction: on any error the table keeps its previous labels and the
// engine error reaches the caller. Descriptive rows ("-D") and rows outside
// the warehouse ("-M") give no label. The number of records written.
int AggiornaTabellaEtichette(const QStringList &righe, const OpzioniEtichette &opzioni);

// The type number of an item of the code-type list ("05-EAN-13" is 5).
int TipoCodiceEtichetta(const QString &voce);

// Starts the label program `comando` with `parametro` as its single
// argument (none when empty), without a shell. A path that is not an
// executable file gets "Impossibile trovare il file " ... "Impossibile
// proseguire." titled `titolo`; false then.
bool AvviaProgrammaEtichette(const QString &comando, const QString &parametro, const QString &titolo);

} // namespace warehouse
