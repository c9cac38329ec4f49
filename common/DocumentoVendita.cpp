/*
 * Keeps the fixed table of sales-document types with its lookup, reads the start-date flag of a
 * payment term, and opens the two price windows. Windows are created by registered name and
 * reached through an interface cast or the names of their text boxes, so no concrete window class
 * is needed here. Both openers fill the window first, then show it modally.
 */
#include "DocumentoVendita.h"
#include "FunzioniComuniInterfaccia.h"
#include "LetturaRecord.h"
#include "VariabiliGlobali.h"
#include "forms.h"
#include <QLineEdit>

namespace DocumentiVendita {

using namespace Qt::Literals::StringLiterals;

bool TipoDocumento::DatiTrasporto() const
{
    return DocVe == u"DDT"_s || DocVe == u"ORDINE"_s || DocVe == u"IMPEGNO"_s || DocVe == u"FATTURA ACCOMPAGNATORIA"_s;
}

const std::array<TipoDocumento, 7> &TipiDocumento()
{
    // Built once, on the first call. The values are matched to the struct's fields by position and
    // all are QString, so two swapped by mistake would still compile.
    static const std::array<TipoDocumento, 7> tipi{{
        {u"FATTURA"_s, u"Fattura immediata"_s, u" Fattura immediata"_s, u"FI"_s, u"F"_s, u"Fatture"_s,
         ChiaveCausaleFatture, u"Colore fatture"_s, u"Testo libero fatture"_s},
        {u"FATTURA DIFFERITA"_s, u"Fattura differita"_s, u" Fattura differita"_s, u"FI"_s, u"F"_s, u"Fatture"_s,
         ChiaveCausaleFatture, u"Colore fatture"_s, u"Testo libero fatture"_s},
        {u"FATTURA ACCOMPAGNATORIA"_s, u"Fattura accompagnatoria"_s, u" Fattura accompagnatoria"_s, u"FI"_s, u"F"_s,
         u"Fatture"_s, u"Codice causale fatture acc"_s, u"Colore fatture"_s, u"Testo libero fatture"_s},
        {u"NOTA CREDITO"_s, u"Nota di credito"_s, u" Nota di credito"_s, u"FI"_s, u"F"_s, u"Fatture"_s,
         u"Codice causale n/credito"_s, u"Colore fatture"_s, u"Testo libero note credito"_s},
        {u"DDT"_s, u"Documento di trasporto"_s, u" Documento di trasporto"_s, u"DT"_s, u"D"_s,
         u"Documenti di trasporto"_s, u"Codice causale DDT"_s, u"Colore ddt"_s, u"Testo libero DdT"_s},
        {u"ORDINE"_s, u"Ordine a fornitore"_s, u" Ordine a fornitore"_s, u"OF"_s, u"O"_s, u"Ordini a Fornitori"_s,
         u"Codice causale ordini"_s, u"Colore ordini"_s, u"Testo libero ordini"_s},
        {u"IMPEGNO"_s, u"Impegno da cliente"_s, u" Impegno da cliente"_s, u"IC"_s, u"I"_s, u"Impegni da Clienti"_s,
         u"Codice causale impegni"_s, u"Colore impegni"_s, u"Testo libero impegni"_s},
    }};
    return tipi;
}

// The match is exact, case included. The pointer leads into the static table: it stays valid
// between calls and must not be deleted by the caller.
const TipoDocumento *TipoDi(const QString &docVe)
{
    for (const TipoDocumento &t : TipiDocumento())
        if (t.DocVe == docVe)
            return &t;
    return nullptr;
}

// A null window gives nullptr as well, so callers need only one test.
FinestraDocumento *DocumentoDi(forms::Form *finestra) { return dynamic_cast<FinestraDocumento *>(finestra); }

bool IsDataDiversa(const QString &codicePagamento)
{
    FunzioniComuni::RecordLetto pagamento(u"Pagamenti"_s, {codicePagamento});
    return pagamento.trovato() && pagamento.valore(u"Flag Inizio Scadenza"_s, QString()).toString() == u"DD"_s;
}

namespace {

void impostaTesto(forms::Form &f, const char *nome, const QString &testo)
{
    // A window without a text box of that name is left as it is, with no error.
    if (auto *e = f.findChild<QLineEdit *>(QString::fromLatin1(nome)))
        e->setText(testo);
}

} // namespace

bool ApriListaPrezzi(forms::Form &padre, const QString &articolo, const QString &descrizione, const QString &tipo,
                     const QString &codice)
{
    forms::Form *f = forms::CreaFinestra(u"frmListaPrezzi"_s);
    auto *lista = dynamic_cast<ListaPrezzi *>(f);
    if (!lista) {
        // Reached with a null pointer, where delete does nothing, or with a window of another
        // kind, which was never shown and is freed here.
        delete f;
        return false;
    }
    {
        // The inner block ends this object's life before ShowModal, which returns only once the
        // window is closed.
        FunzioniComuni::CursoreClessidraTemporaneo clessidra;
        lista->setFormPadre(&padre);
        impostaTesto(*f, "txtCodiceArticolo", articolo);
        impostaTesto(*f, "txtDescrizioneArticolo", descrizione);
        lista->CaricaListaPrezzi(articolo, tipo, codice);
    }
    f->ShowModal();
    return true;
}

bool ApriPrezziListino(const QString &articolo)
{
    forms::Form *f = forms::CreaFinestra(u"frmPrezziListino"_s);
    if (!f)
        return false;
    // Written only once the window exists, so a failed creation leaves this shared global
    // untouched.
    VariabiliGlobali::PrezziListinoDaChiamante = -1;
    impostaTesto(*f, "txtCodiceArticolo", articolo);
    f->ShowModal();
    return true;
}

} // namespace DocumentiVendita
