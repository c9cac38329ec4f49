/*
 * Builds the fixed-width lines of the invoice list, gets an invoice key back from such a line, and
 * drives the sales-document window to open and print that invoice. The line builders and
 * ChiaveRiga depend on the same column positions, so a change of width in one must be made in the
 * other. The driver holds no document state of its own: it passes each request to the window it
 * was given, which must outlive it.
 */
#include "FattureGenerate.h"
#include "Contesto.h"
#include "DocumentoVendita.h"
#include "LetturaRecord.h"
#include "dao.h"
#include "forms.h"
#include "modRete.h"
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace FattureGenerate {

namespace {

// Cuts, then pads, so the result has exactly the given width and the columns after it stay
// aligned.
QString colonna(const QString &testo, int larghezza) { return testo.left(larghezza).leftJustified(larghezza, u' '); }

template <class Riga>
QStringList righePiano(const QVector<Riga> &righe)
{
    QStringList lista;
    // The first line of each document is enough, as only number, series and date are needed from
    // it.
    for (const auto &documento : FunzioniComuni::DocumentiDelPiano(righe)) {
        const Riga &r = documento.front();
        lista << RigaDaPiano(r.numero, r.serie, r.data);
    }
    return lista;
}

} // namespace

// Number 12 of series A gives "    12/A " followed by the date. Padding does not cut, so the
// columns hold only for numbers of up to six digits.
QString RigaDaPiano(const QString &numero, const QString &serie, const QString &data)
{
    const QString s = serie.trimmed();
    QString controparte;
    // An invoice without a series is looked up with one blank as its series, not with an empty
    // text.
    FunzioniComuni::RecordLetto f(u"Fatture"_s, {qint64(numero.trimmed().toLongLong()), s.isEmpty() ? u" "_s : s});
    if (f.trovato())
        controparte = f.testo(u"Tipo cli/for"_s) + u' ' + f.testo(u"Codice Cliente"_s) + u' ' + f.testo(u"Ragione Sociale"_s);
    return numero.trimmed().rightJustified(6, u' ') + (s.isEmpty() ? u" "_s : u"/"_s) + (s.isEmpty() ? u" "_s : s.left(1))
           + u' ' + colonna(data, 10) + u' ' + colonna(controparte, 40);
}

QStringList RighePianoDifferite(const QString &percorso)
{
    return righePiano(FunzioniComuni::LeggiPianoFattureDifferite(percorso));
}

QStringList RighePianoContratti(const QString &percorso)
{
    return righePiano(FunzioniComuni::LeggiPianoFattureContratti(percorso));
}

QStringList RigheTutteFatture()
{
    QStringList lista;
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"Fatture"_s, dao::dbOpenTable);
    rs.Index(u"PrimaryKey"_s);
    // MoveFirst on an empty recordset raises an error in DAO, hence the test.
    if (!(rs.Eof() && rs.Bof()))
        rs.MoveFirst();
    for (; !rs.Eof(); rs.MoveNext()) {
        const QDate d = rs.Fields(u"Data"_s).Value().toDate();
        // No separator follows the number here, so the series sits one column earlier than in the
        // lines of a plan.
        lista << rs.Fields(u"Numero"_s).Value().toString().rightJustified(6, u' ')
                     + colonna(rs.Fields(u"Serie"_s).Value().toString(), 1) + u' '
                     + colonna(d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString(), 10) + u' '
                     + colonna(rs.Fields(u"Codice Cliente"_s).Value().toString() + u' '
                                   + rs.Fields(u"Ragione Sociale"_s).Value().toString(),
                               40);
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return lista;
}

// From "    12/A" as a plan line, position 7 gives "A" and the first six characters give "12". A
// blank series comes back empty.
Chiave ChiaveRiga(const QString &riga, bool daPiano)
{
    return {riga.mid(daPiano ? 7 : 6, 1).trimmed(), riga.left(6).trimmed()};
}

// When it returns false the two sizes are left untouched. A missing company record is read as "?",
// which keeps it apart from an empty setting and leads to the second size.
bool AreaPagina(double &altezza, double &larghezza)
{
    FunzioniComuni::RecordLetto azienda(u"Tabella Azienda"_s);
    const QString tipo = azienda.trovato() ? azienda.testo(u"Tipo foglio stampa fatture"_s) : u"?"_s;
    if (tipo.trimmed().isEmpty())
        return false;
    if (tipo == u"P"_s) {
        altezza = 30.46;
        larghezza = 21.46;
    } else {
        altezza = 29.66;
        larghezza = 20.96;
    }
    return true;
}

namespace {

class FinestraGuidata : public DocumentoGuidato {
public:
    explicit FinestraGuidata(DocumentiVendita::FinestraDocumento &f) : f_(f) {}
    bool ApriFattura(const Chiave &chiave) override
    {
        // The order follows the keyboard: clear, series, number, date. The focus handlers are
        // called by hand because setting a text does not run them, and `Nuovo` is read only after
        // the last one.
        f_.Azzera_Campi();
        f_.txtSerie_GotFocus();
        testo(u"txtSerie"_s, chiave.serie);
        f_.txtSerie_LostFocus();
        f_.txtNumeroDoc_GotFocus();
        testo(u"txtNumeroDoc"_s, chiave.numero);
        f_.txtNumeroDoc_LostFocus();
        f_.txtDataDoc_GotFocus();
        f_.txtDataDoc_LostFocus();
        // Comes after all the handlers, so that nothing they changed leaves the window marked as
        // modified.
        f_.setModificato(false);
        return !f_.Nuovo;
    }
    void setNoPrompt(bool v) override { f_.NoPrompt = v; }
    void AzzeraContatori() override
    {
        f_.ScadenzeAgg = 0;
        f_.ProvvigioniAgg = 0;
    }
    int ScadenzeAgg() const override { return f_.ScadenzeAgg; }
    int ProvvigioniAgg() const override { return f_.ProvvigioniAgg; }
    bool PuntandoSuArchiviTemporanei() const override { return f_.PuntandoSuArchiviTemporanei(); }
    QString TipoStampa() override { return f_.GetTipoStampaDocumento(f_.DocVe()); }
    // A document already printed skips the check of the mandatory fields; a new one is refused in
    // any case.
    int Stampa(const QString &procedura, clsTiplex &lavoro) override
    {
        // What the print button checks, whatever the layout; and only a
        // document the archive holds, never one saved anew by its print.
        if (f_.Nuovo || (!f_.Stampato && !f_.Verifica_campi_obbligatori()))
            return 2;
        return f_.StampaDocumento(procedura, &lavoro);
    }

private:
    void testo(const QString &nome, const QString &valore)
    {
        // A control that is missing or is not a line edit is passed over without a message.
        if (auto *e = qobject_cast<QLineEdit *>(f_.Finestra().Controllo(nome)))
            e->setText(valore);
    }
    DocumentiVendita::FinestraDocumento &f_;
};

} // namespace

std::unique_ptr<DocumentoGuidato> Guida(DocumentiVendita::FinestraDocumento &finestra)
{
    return std::make_unique<FinestraGuidata>(finestra);
}

} // namespace FattureGenerate
