/*
 * Turns the row lines of a warehouse movement into label records, and starts the external program
 * that prints them. Each line is parsed by LeggiRiga, its article is looked up by primary key, and
 * the price, VAT and bar code are worked out once per row, then repeated on every label of that
 * row. The filling and the start do not call each other: they share only the table, so it must be
 * filled before the program is started.
 */
#include "EtichetteArticoli.h"

#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "ModFormattazioneCampi.h"
#include "RigaMovimento.h"
#include "dao.h"
#include "modRete.h"
#include "prompter.h"
#include "sistema.h"
#include <QDir>
#include <QFileInfo>

namespace warehouse {

using namespace Qt::Literals::StringLiterals;

// Only the first two characters are converted, so the list's items must begin with a two-digit
// type.
int TipoCodiceEtichetta(const QString &voce) { return int(ModFormattazioneCampi::ConvertiNumero(voce.left(2))); }

int AggiornaTabellaEtichette(const QStringList &righe, const OpzioniEtichette &o)
{
    dao::Database &db = FunzioniComuni::Contesto().DbAzienda;
    int scritti = 0;
    // Opened before the DELETE, so that an exception on the way to Conferma undoes the emptying
    // together with the records added.
    modRete::Transazione transazione;
    db.Execute(u"DELETE DISTINCTROW * FROM [Etichette articoli];"_s);
    dao::Recordset etichette = db.OpenRecordset(u"Etichette articoli"_s, dao::dbOpenTable);
    dao::Recordset articoli = db.OpenRecordset(u"Anagrafica Articoli"_s, dao::dbOpenTable);
    // Seek on a table recordset needs its index chosen first.
    articoli.Index(u"PrimaryKey"_s);
    const auto numero = [](const dao::Field &f) {
        const vb::Variant v = f.Value();
        return v.isNull() ? 0.0 : v.toDouble();
    };
    const auto testo = [](const dao::Field &f) {
        const vb::Variant v = f.Value();
        return v.isNull() ? QString() : v.toString();
    };
    for (const QString &linea : righe) {
        const RigaMovimento r = LeggiRiga(linea);
        const QString codice = r.articolo.trimmed();
        if (codice == u"-D"_s || codice == u"-M"_s)
            continue;
        // A fixed count replaces the quantity altogether: 3 labels per row gives 3 even for a
        // quantity of 0.
        const double quante = o.etichettePerRiga != 0 ? o.etichettePerRiga : r.quantita;
        // Zero, negative and fractional counts under 1 give no label; above that the loop below
        // drops the fraction, so 2.7 gives 2 labels.
        if (quante < 1)
            continue;
        articoli.Seek(u"="_s, {vb::Variant(codice)});
        // A code not in the registry still gets its labels, from the row's own data; the fields
        // read from the article are then left unassigned.
        const bool esiste = !articoli.NoMatch();
        const QString barcode = o.tipoCodice != 0 ? FunzioniComuni::PrimoCodiceAggiuntivo(codice, o.tipoCodice) : QString();
        QString codiceIva = o.codiceIva;
        QString descrizioneIva = o.descrizioneIva;
        double aliquota = o.aliquota;
        if (codiceIva.isEmpty() && esiste) {
            codiceIva = testo(articoli(u"Codice Iva"_s));
            descrizioneIva = testo(articoli(u"Descrizione Iva"_s));
            aliquota = numero(articoli(u"Aliquota"_s));
        }
        // A quantity of 0 gets here when the labels per row are fixed, hence the guard on the
        // division. A row worth 25 for 10 units gives 2.5.
        const double prezzo = o.prezzoListino ? FunzioniComuni::PrezzoListino(codice, o.listino)
                                              : (r.quantita == 0 ? 0.0 : r.valore.toDouble() / r.quantita);
        // A copy is passed, so the code stored on the label stays the one chosen above. The rate
        // applied is the one AliquotaIva returns, while `aliquota` is only stored: a price of 10
        // at 22 gives 12.2.
        QString codiceAliquota = codiceIva;
        const double prezzoIva = prezzo + prezzo * FunzioniComuni::AliquotaIva(codiceAliquota) / 100;
        for (int k = 1; k <= quante; ++k) {
            etichette.AddNew();
            etichette(u"Codice Articolo"_s) = vb::Variant(codice);
            etichette(u"Codice Barcode"_s) = vb::Variant(barcode);
            etichette(u"Descrizione articolo"_s) = vb::Variant(r.descrizione.trimmed());
            etichette(u"Descrizione articolo 2"_s) = vb::Variant(r.descrizione2.trimmed());
            etichette(u"Unità di Misura"_s) = vb::Variant(r.unita.trimmed());
            etichette(u"Lotto"_s) = vb::Variant(r.lotto.trimmed());
            etichette(u"Moltiplicatore"_s) = vb::Variant(r.moltiplicatore);
            etichette(u"Quantità"_s) = vb::Variant(r.quantita);
            etichette(u"Valore"_s) = vb::Variant(r.valore.toDouble());
            if (esiste) {
                for (const char *n : {"Unità di Misura 2", "Codice statistico", "Codice Gruppo", "Codice Sottogruppo", "Reparto", "Note"})
                    etichette(QString::fromUtf8(n)) = vb::Variant(testo(articoli(QString::fromUtf8(n))));
                for (const char *n : {"Peso Lordo", "Peso Netto", "Volume"})
                    etichette(QString::fromUtf8(n)) = vb::Variant(numero(articoli(QString::fromUtf8(n))));
                etichette(u"Codice Iva"_s) = vb::Variant(codiceIva);
                etichette(u"Descrizione Iva"_s) = vb::Variant(descrizioneIva);
                etichette(u"Aliquota"_s) = vb::Variant(aliquota);
            }
            // The list number follows the source of the price written beside it.
            etichette(u"Numero Listino"_s) = vb::Variant(o.prezzoListino ? o.listino : o.listinoMovimento);
            etichette(u"Prezzo listino"_s) = vb::Variant(prezzo);
            etichette(u"Prezzo listino + iva"_s) = vb::Variant(prezzoIva);
            etichette(u"Prezzo listino testo"_s) = vb::Variant(FunzioniComuni::FormattaImportoValuta(prezzo));
            etichette(u"Prezzo listino + iva testo"_s) = vb::Variant(FunzioniComuni::FormattaImportoValuta(prezzoIva));
            etichette.Update();
            ++scritti;
        }
    }
    etichette.Close();
    articoli.Close();
    transazione.Conferma();
    modRete::RilasciaBlocchiDB();
    return scritti;
}

bool AvviaProgrammaEtichette(const QString &comando, const QString &parametro, const QString &titolo)
{
    const QFileInfo programma(QDir::fromNativeSeparators(comando));
    if (!programma.isFile() || !programma.isExecutable()) {
        FunzioniComuni::Avviso(u"Impossibile trovare il file "_s + comando + u"\r\rImpossibile proseguire."_s, forms::vbExclamation, titolo);
        return false;
    }
    // The absolute path is the very file checked above, and the parameter stays one argument even
    // with blanks in it.
    return sistema::Avvia(programma.absoluteFilePath(), parametro.isEmpty() ? QStringList() : QStringList{parametro});
}

} // namespace warehouse
