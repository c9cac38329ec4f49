#include "ReportPaginato.h"
#include "FunzioniComuniStampa.h"
#include "clsTiplex.h"

ReportPaginato::ReportPaginato(clsTiplex &stampante, Impostazioni impostazioni)
    : t_(stampante), i_(std::move(impostazioni))
{
}

void ReportPaginato::Inizia()
{
    i_.intestazione();
    contatore_ = 0;
}

void ReportPaginato::Riga(const QString &testo, bool grassetto)
{
    if (++contatore_ > i_.righePerPagina) {
        t_.setFontBold(false);
        t_.DrawText(QString(i_.larghezzaRiga, QLatin1Char('-')));
        t_.setFontBold(true);
        t_.DrawText(FunzioniComuni::RigaElaborataPresso(false) + i_.segue);
        t_.setFontBold(false);
        t_.NewPage();
        FunzioniComuni::ReimpostaStampa(t_);
        i_.intestazione();
        if (i_.rigaVuotaDopoIntestazione)
            t_.DrawText();
        contatore_ = 1;
    }
    t_.setFontBold(grassetto);
    t_.DrawText(testo);
    t_.setFontBold(false);
    ++righe_;
}
