#pragma once
// The entry fields of one row of a bill of materials, as the registry and
// the component dialog both have them: the component code (F4 articles, F5
// the article registry), its description and unit, quantity, mark-up and the
// three lists of scrap, valuation and discharge; the component's check on
// leaving the code (no loop through the bill, an existing article), the
// mark-up's range, and the row as a RigaDistinta both ways.
#include "RigheLista.h"
#include <QString>
#include <functional>
#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;
class BoxNumerico;

namespace bom {

// The mark-up conventions on a percentage field: above 500 or below 0 a
// beep and "VALORE ERRATO!" titled `titolo`, the focus kept; else the
// system's percentage rule.
void ImpostaRicarico(QLineEdit *campo, const QString &titolo);

// The work cycle of a bill, checked when its field is left: upper case,
// trimmed; empty clears the description; a cycle not in "Schede di
// Lavorazione" (row 0) clears it too, beeps, "Codice non in archivio!" under
// `caption` and takes the focus back (false).
bool VerificaScheda(QLineEdit *codice, QLineEdit *descrizione, const QString &caption);

// The code of a bill accepted when the focus reaches the first data field:
// the article-code rule, trimmed, "-D", "-F" and "-M" emptied; a code that
// is no article beeps and answers false.
bool AccettaCodiceDistinta(QLineEdit *codice);

class CampiComponente {
public:
    // Makes the controls in `contenitore`, laid in `griglia` from `riga`.
    // `distinta` gives the bill the row belongs to, `caption` the window's
    // caption; `righeVuote` the line breaks before "Premi [F4] ..." (2 in
    // the registry, 1 in the dialog).
    CampiComponente(QWidget *contenitore, QGridLayout *griglia, int riga, std::function<QString()> distinta,
                    std::function<QString()> caption, int righeVuote);

    QLineEdit *txtCodComponente, *txtDesComponente, *txtUnitaMisura, *txtPercentualeRicarico;
    BoxNumerico *txtQuantità;
    QComboBox *cmbSfrido, *cmbTipoValorizzazione, *cmbTipoScarico;

    // Alt and a letter to each field, as a window of their own holds them
    // (the component dialog): "&Codice", "&Quantità", "%&Ric.", "S&frido",
    // "Tipo &valorizzaz.", "Tipo &scarico".
    void TastiDiAccesso();
    // The three lists filled (the valuation with one entry per price list), each on its first entry.
    void Init_Combo();
    void ListeAlPrimo();
    // The check of the code when it is left: false (the user told, the
    // focus kept) for a loop through the bill or an article not there. The
    // three lists go back to their first entries only when the article
    // accepted is another than the one they were set for (the row shown, or
    // the article last accepted): a code left as it was keeps them. Back on
    // the article of the row shown, after another, they take the row's own
    // entries again.
    bool txtCodComponente_LostFocus();
    // A component that would make a loop: the message, the focus; true when refused.
    bool rifiutaCiclo();
    // The message and the focus of a component refused for a loop (by the
    // check above, or by the save's own check in its transaction).
    void mostraCiclo();
    // The row as the fields give it (codes from the lists' positions; the
    // quantity with the company's quantity decimals).
    RigaDistinta Riga() const;
    // The fields from a row; a valuation code with no entry gives the price
    // list's warning and leaves the list as it is. The lists are then the
    // row's component's, and stay the row's while the fields hold it.
    void Mostra(const RigaDistinta &r);
    // Every field emptied, the lists on their first entries: they belong to no article.
    void Azzera();
    double Quantita() const;

private:
    std::function<QString()> distinta_, caption_;
    QLabel *lblArticolo_, *lblQuantita_, *lblRicarico_, *lblSfrido_, *lblValorizzazione_, *lblScarico_;
    int righeVuote_;
    QStringList vociValorizzazione_;
    // The article the three lists were set for: the row's component shown,
    // or the article last accepted; empty for none.
    QString articoloListe_;
    // The row the fields show (a stored row, or one brought back from the
    // list): its component and the entries its three lists showed it with.
    struct ListeDellaRiga {
        QString componente;
        int sfrido, valorizzazione, scarico;
    };
    std::optional<ListeDellaRiga> rigaMostrata_;
    void listePerArticolo(const QString &codice);
};

} // namespace bom
