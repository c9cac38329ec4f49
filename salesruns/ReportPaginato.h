#pragma once
// The body of a text listing cut into pages: a fixed number of body lines per
// page, and before a line that does not fit the page's closing (a rule and,
// in bold, the installation owner's line with its "Segue ---> "), a new page
// set up again for a text listing with its heading, and the line. The last
// page has no footer. Used by the statistics print and the sales day book.
#include "FunzioniComuniStampa.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class clsTiplex;

class ReportPaginato {
public:
    struct Impostazioni {
        int righePerPagina = 62;
        int larghezzaRiga = 91;             // the rule closing a page: that many "-"
        QString segue;                      // after the owner line: "     Segue ---> "
        bool rigaVuotaDopoIntestazione = false;   // an empty line after the heading of every later page
        std::function<void()> intestazione;       // draws the page heading, cursor left under it
    };
    ReportPaginato(clsTiplex &stampante, Impostazioni impostazioni);

    // The heading of the first page.
    void Inizia();
    // One body line, counted; bold when asked; its fields printed over it
    // (FunzioniComuni::StampaRigaConCampi).
    void Riga(const QString &testo, bool grassetto = false, const QVector<FunzioniComuni::CampoRiga> &campi = {});
    // Body lines printed so far on every page.
    int Righe() const { return righe_; }

private:
    clsTiplex &t_;
    Impostazioni i_;
    int contatore_ = 0;
    int righe_ = 0;
};

// The heading of such a listing (millimetres from the page offsets): three
// boxes from x 0 to 196 (y 5 to 11 with pen width 4, 11 to 17 and 17 to
// `fondo` with pen width 2); the title at (1, 5.5) in 13 points bold; "Data: ",
// today, "  Pag. " and the page number in 4 at (136, 6) in 10 points bold; the
// selections at (1, 12); the column headings from (0, 19), then an empty line.
void IntestazioneElenco(clsTiplex &stampante, const QString &titolo, const QString &selezioni,
                        const QStringList &colonne, double fondo = 23);
// A date bound of the selections as "dd/mm/yyyy", or the word for no bound.
QString TestoData(const std::optional<QDate> &data, const QString &nessuna);
