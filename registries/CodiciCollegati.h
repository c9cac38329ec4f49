#pragma once
// The code fields of a registry window that hold the keys of other tables
// (nation, VAT code, payment, bank, zone, agent ...), declared as one row
// each: the table and the key sought, how the code is written back on
// leaving, its lookup and its registry (F4, the label's click, F5), the
// fields filled from the record found, the message and reaction when it is
// not on file, what an empty code empties and the wording of an unexpected
// error. The rows are wired on the common convention of code fields
// (ModFormattazioneCampi::CampoCodice); the window runs a row's check itself
// too (after a load, after a clear) through Verifica.
//
//   {.controllo = "txtCodiceNazione", .etichetta = "lblNazione", .tabella = "Nazioni", .maiuscolo = true,
//    .ricerca = Metodo(&clsRicerca::F4Nazioni), .voceMenu = "mnuNazioni",
//    .riempiti = {{"txtDescrizioneNazione", "Descrizione Nazione"}},
//    .messaggio = "Codice nazione non in archivio!", .titolo = "%1 - Codice nazione"}
#include "LetturaRecord.h"
#include "ModFormattazioneCampiCodici.h"
#include "prompter.h"
#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

namespace forms { class Form; }

namespace registries {

// The box of an unexpected error in a check: `testo` and the error number,
// the icon, the title ("%1" stands for the window's caption; none: no title).
struct ErroreCollegato {
    QString testo = QStringLiteral("Errore non gestito. Codice: ");
    int icona = forms::vbExclamation;
    QString titolo = QStringLiteral("%1");
    bool statoVuoto = false;   // then " " in the status bar
};

struct CodiceCollegato {
    QString controllo;                     // the code field
    QString etichetta = {};                // its link label (a click runs F4), or none
    QString tabella = {};                  // the table of the codes, sought on "PrimaryKey"
    // The key sought for the code (a part before or after it: the zone of a
    // sub-zone, the record type of the transport data); by default the code.
    std::function<QVector<vb::Variant>(const QString &codice)> chiave = {};
    // Leaving: trimmed always; upper case; digits filled with zeros in front
    // to `cifre` (an empty text stays empty).
    bool maiuscolo = false;
    int cifre = 0;
    // A code of value 0 counts as empty (not filled with zeros unless
    // `zeriAncheZero`); `svuotaCodice` then empties the code as well.
    bool zeroVuoto = false;
    bool zeriAncheZero = false;
    bool svuotaCodice = false;
    bool nonCifreRicerca = false;          // a text with a non-digit opens the list instead
    ModFormattazioneCampi::MetodoRicerca ricerca = {};
    QString voceMenu = {};                 // F5
    QString suggerimento = {};
    // Found: each control from its field (empty for Null).
    QVector<QPair<QString, QString>> riempiti = {};
    // Empty code: these controls emptied (the filled ones when none are given).
    QStringList vuoti = {};
    // Not found: beep, the message (exclamation icon, the title: "%1" is the
    // caption), these controls emptied (the code itself when named) and the
    // focus back on the field with its text selected.
    QString messaggio = {};
    QString titolo = QStringLiteral("%1");
    QStringList svuotaSeMancante = {};
    // The focus cannot leave a code not on file (the check runs on Validate).
    bool trattieni = false;
    ErroreCollegato errore = {};
    // The error box in full, when the field has its own (the carrier's).
    std::function<void(const dao::DaoError &e)> erroreProprio = {};
    // After the check: the record found (null for an empty code; not found:
    // trovato() false). The window's rules between fields live here.
    std::function<void(const FunzioniComuni::RecordLetto *record)> dopo = {};
    // A lookup answer with two codes, taken apart by the window.
    std::function<void(const QString &risposta)> risposta = {};
};

// The customer, supplier or agent list ("C", "F", "A") of the lookup server,
// with its filter dialog when `filtri`.
ModFormattazioneCampi::MetodoRicerca RicercaCliFor(const QString &tipo, bool filtri = false);

class CodiciCollegati {
public:
    CodiciCollegati() = default;
    // Wires every row's field of `finestra` (the field and its label found by name).
    CodiciCollegati(forms::Form &finestra, QVector<CodiceCollegato> righe);

    // The row's check, as leaving the field runs it: false when the code is
    // not on file (the user was told) or the check failed.
    bool Verifica(const QString &controllo);
    // The row's lookup, as F4 runs it.
    void Cerca(const QString &controllo);
    // A load whose checks fill again what it read: the controls the rows of
    // `codici` fill from the record found. The load leaves their stored texts
    // to Rinvia instead of showing them; until MostraRinviati a check that
    // writes such a control takes it over, and one that finds no record (or
    // fails) shows its row's stored texts first. MostraRinviati shows the
    // texts no check took.
    QStringList Riempiti(const QStringList &codici) const;
    void Rinvia(QHash<QString, QString> testi);
    void MostraRinviati();
    const CodiceCollegato *Riga(const QString &controllo) const;

private:
    struct Stato;
    std::shared_ptr<Stato> s_;
};

} // namespace registries
