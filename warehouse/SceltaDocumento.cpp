/*
 * Runs the document list on a line edit and splits the chosen text into number and series. The
 * field itself carries the answer, so its length limit is lifted for the lookup and put back on
 * each way out.
 */
#include "SceltaDocumento.h"
#include "Avvisi.h"
#include "ModFormattazioneCampiCodici.h"
#include "daoerror.h"
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace warehouse {

std::optional<DocumentoScelto> ScegliDocumento(QLineEdit &campo, const QString &tipoDocumento, const QString &titolo,
                                              const QString &segnaposto)
{
    const int lunghezza = campo.maxLength();
    // The answer holds seven characters or more, and a shorter limit would cut it before it is
    // read.
    campo.setMaxLength(32767);
    const QString prima = campo.text();
    if (!segnaposto.isNull())
        campo.setText(segnaposto);
    QString risposta;
    try {
        if (!ModFormattazioneCampi::RicercaCampo(campo, [tipoDocumento](clsRicerca &server, const QString &, const QString &nomeDBase) {
                return server.F4DocVe(QString(), nomeDBase, tipoDocumento);
            })) {
            campo.setText(prima);
            campo.setMaxLength(lunghezza);
            return std::nullopt;
        }
        risposta = campo.text();
    } catch (const dao::DaoError &e) {
        campo.setMaxLength(lunghezza);
        if (!segnaposto.isNull())
            campo.clear();
        FunzioniComuni::ErroreNonGestito(u"Errore non gestito, codice: "_s, e.Number(), forms::vbExclamation, titolo);
        return std::nullopt;
    }
    // Lowering the limit truncates the field's text, so the answer was copied before this:
    // "000123A" still gives "000123" and "A".
    campo.setMaxLength(lunghezza);
    return DocumentoScelto{risposta.left(6).trimmed(), risposta.mid(6, 1).trimmed()};
}

} // namespace warehouse
