#pragma once
// Golden pages: the recorded pages of a print as the texts they carry, in
// drawing order, for a report's test to compare with the lines it expects.
// Reading a page this way also checks it: an item that does not lie wholly
// on the paper (a line below the bottom of the sheet) would be lost on a
// printer, and fails the test with its page and position.
#include "document.h"
#include <QStringList>
#include <gtest/gtest.h>

// Fails the test for every item of the page that lies off the paper.
inline void VerificaCarta(const printer::Page &pagina, int numero)
{
    for (const printer::Item *it : pagina.outsidePaper())
        ADD_FAILURE() << "page " << numero << " (" << pagina.size.width() << " x " << pagina.size.height()
                      << " mm): off the paper: " << printer::describeItem(*it).toStdString();
}

// The texts of page `indice` (from 0), every page of the document checked.
inline QStringList TestiPagina(const printer::Document &documento, int indice)
{
    for (int i = 0; i < documento.pageCount(); ++i)
        VerificaCarta(documento.pages[i], i + 1);
    QStringList testi;
    if (indice < 0 || indice >= documento.pageCount()) {
        ADD_FAILURE() << "no page " << indice + 1 << " in a document of " << documento.pageCount();
        return testi;
    }
    for (const printer::TextItem *t : documento.pages[indice].texts())
        testi << t->text;
    return testi;
}

// The texts of every page, every page checked.
inline QList<QStringList> TestiPagine(const printer::Document &documento)
{
    QList<QStringList> pagine;
    for (int i = 0; i < documento.pageCount(); ++i) {
        VerificaCarta(documento.pages[i], i + 1);
        QStringList testi;
        for (const printer::TextItem *t : documento.pages[i].texts())
            testi << t->text;
        pagine << testi;
    }
    return pagine;
}
