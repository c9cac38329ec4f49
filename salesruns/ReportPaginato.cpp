/*
 * Cuts a listing into pages as its lines arrive. Inizia has to come before the first Riga, which
 * draws a heading only when it starts a later page. The heading callback belongs to the caller and
 * may use IntestazioneElenco.
 */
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

void ReportPaginato::Riga(const QString &testo, bool grassetto, const QVector<FunzioniComuni::CampoRiga> &campi)
{
    // The count goes up before printing: with 62 lines per page, the 63rd call closes the page. A
    // listing of exactly 62 lines therefore leaves no empty page behind it.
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
        // One, not zero, because the line printed just below is already the first of the new page.
        contatore_ = 1;
    }
    t_.setFontBold(grassetto);
    FunzioniComuni::StampaRigaConCampi(t_, testo, campi);
    t_.setFontBold(false);
    ++righe_;
}

void IntestazioneElenco(clsTiplex &t, const QString &titolo, const QString &selezioni, const QStringList &colonne,
                        double fondo)
{
    t.setDrawWidth(4);
    t.DrawLine(0, 5, 196, 11, {}, QStringLiteral("B"));
    t.setDrawWidth(2);
    t.DrawLine(0, 11, 196, 17, {}, QStringLiteral("B"));
    t.DrawLine(0, 17, 196, fondo, {}, QStringLiteral("B"));
    t.setCurrentX(1);
    t.setCurrentY(5.5);
    t.setFontSize(13);
    t.setFontBold(true);
    t.DrawText(titolo);
    t.setCurrentX(136);
    t.setCurrentY(6);
    t.setFontSize(10);
    // The page number is read while drawing, so the heading must follow NewPage.
    t.DrawText(QStringLiteral("Data: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))
               + QStringLiteral("  Pag. ") + QString::number(t.Page()).rightJustified(4));
    t.setFontBold(false);
    t.setCurrentX(1);
    t.setCurrentY(12);
    t.DrawText(selezioni);
    t.setCurrentX(0);
    t.setCurrentY(19);
    for (const QString &c : colonne)
        t.DrawText(c);
    t.DrawText();
}

QString TestoData(const std::optional<QDate> &data, const QString &nessuna)
{
    return data ? data->toString(QStringLiteral("dd/MM/yyyy")) : nessuna;
}
