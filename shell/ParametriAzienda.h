#pragma once
// The rules of the company parameters record ("Tabella Azienda") that do not
// need its window: the entries of the layout lists and the code stored for
// each, the account currency, the start of the fiscal year and the checks
// made before saving.
#include "ColoriMemorizzati.h"
#include "dao.h"
#include "variant.h"
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace ParametriAzienda {

// One entry of a layout list: its text and the one-letter code stored.
struct Voce {
    QString testo;
    QString codice;
};
using Lista = QVector<Voce>;

const Lista &ListaFatture();      // "Tipo foglio stampa fatture"
const Lista &ListaDDT();          // "Tipo foglio stampa DDT"
const Lista &ListaOrdini();       // "Tipo foglio stampa Ordini" and "Tipo foglio stampa Impegni"
const Lista &ListaEffetti();      // "Tipo foglio stampa effetti"
QStringList Testi(const Lista &lista);
// The entry of a stored code: 0 for Null or a code the list does not know.
int IndiceDaCodice(const Lista &lista, const vb::Variant &codice);
QString CodiceDaIndice(const Lista &lista, int indice);

// "Stampare intestazione ditta": the entry index is stored.
QStringList ListaIntestazione();
// The notes box of the invoices.
QStringList ListaFontNote();
QStringList ListaDimensioniNote();
QStringList ListaGrassettoNote();

// "Valuta di conto": the button a stored code selects ("E" 1, "X" 2, anything
// else 0), and the code a selection stores ("L" lira, "E" euro, "X" outside
// the EMU). With no button selected the lira, which every reader takes for a
// missing code, is stored.
int BottoneValuta(const vb::Variant &codice);
QString CodiceValuta(int bottone);

// Colours as the record keeps them: a long integer &HBBGGRR, or the system's
// button-face colour &H8000000F, which a Null colour field shows.
constexpr qint64 kColoreSistema = FunzioniComuni::kColoreFacciaPulsanti;
qint64 ValoreColore(const vb::Variant &memorizzato);   // Null gives the system colour
qint64 ValoreColore(const QColor &colore);
QColor Colore(qint64 valore);
// As stored: the long integer's bits, the system colour a negative number.
qint32 ColoreDaScrivere(qint64 valore);

// The proposed start of the fiscal year: the first day of the month after the
// closing month, in the current year ("01/07/2002" for month 6 of 2002). An
// empty month gives January; so does 12.
QString InizioAnnoFiscale(const QString &anno, const QString &meseChiusura);

// The most decimals of the company's amounts and prices (the database's
// currency fields hold four) and of its quantities (as many as the row
// lines hold, FunzioniComuni::kMassimoDecimaliQuantita), and what the window
// says of a value above them, which it sets back to the most.
inline constexpr int kMassimoDecimaliValuta = 4;
QString MessaggioDecimaliValuta();
QString MessaggioDecimaliQuantita();

// The checks before saving, in order: the first failing one.
enum class Errore { Nessuno, Anno, Mese, Scaglione };
Errore Verifica(const QString &anno, const QString &meseChiusura, const QString &scaglione);
QString Messaggio(Errore e);

} // namespace ParametriAzienda
