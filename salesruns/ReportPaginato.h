#pragma once
// The body of a text listing cut into pages: a fixed number of body lines per
// page, and before a line that does not fit the page's closing (a rule and,
// in bold, the installation owner's line with its "Segue ---> "), a new page
// set up again for a text listing with its heading, and the line. The last
// page has no footer. Used by the statistics print and the sales day book.
#include <QString>
#include <functional>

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
    // One body line, counted; bold when asked.
    void Riga(const QString &testo, bool grassetto = false);
    // Body lines printed so far on every page.
    int Righe() const { return righe_; }

private:
    clsTiplex &t_;
    Impostazioni i_;
    int contatore_ = 0;
    int righe_ = 0;
};
