#pragma once
// The selection fields the warehouse inquiries and prints share: an article
// code with its shown description, and the counterparty kind ("Tutti",
// "Clienti", "Fornitori") with its code and shown name.
#include <QDate>
#include <QString>

class QLabel;
class QLineEdit;
class QRadioButton;
namespace forms { class Form; }

namespace warehouse {

// A text box named `nome` (up to `lunghezza` characters when above 0); a
// shown one that takes no focus; the status-bar hint of a field as it gets
// the focus (a text box also gets the focus look).
QLineEdit *CampoTesto(QWidget *genitore, const char *nome, int lunghezza = 0);
QLineEdit *CampoMostrato(QWidget *genitore, const char *nome);
void Suggerimento(QWidget *campo, const QString &testo);

// An article code field: F4 opens the article list, the code typed is
// converted as every article field does (an additional code becomes its
// article) and the article's description is shown beside it (emptied for an
// unknown code, which is kept: a bound need not exist). With `beep`, an
// unknown code beeps.
void ImpostaCampoArticolo(QLineEdit *codice, QLineEdit *descrizione, const QString &suggerimento, bool beep);

// The date of a masked date field; null for "__/__/____".
QDate DataCampo(const QLineEdit *campo);

// The counterparty kind and code. Choosing a kind names the label
// ("Cliente", "Fornitore"), empties code and name and enables the code;
// "Tutti" disables it. F4 lists the chosen kind; leaving formats "000000",
// an unknown code gets "Codice non in archivio." titled with the window's
// caption and the focus back.
struct Controparte {
    forms::Form *finestra = nullptr;
    QRadioButton *opzioni[3] = {};
    QLabel *etichetta = nullptr;
    QLineEdit *codice = nullptr, *ragioneSociale = nullptr;

    void Imposta(const QString &suggerimento);
    void Scegli(int indice);
    // "" for "Tutti", "C" or "F".
    QString Tipo() const;
};

} // namespace warehouse
