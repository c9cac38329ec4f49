#pragma once
// What the batch runs of the sales-document window share without the window:
// the lines of a plan as the selection dialogs write them, their grouping into
// documents, the references texts, and the contract description's
// placeholders.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace documents {

// The three plans: deferred invoices from transport documents, invoices from
// periodic contracts, one document from commitments.
enum class TipoPiano { Differite, Contratti, Impegni };

// One line of a plan, its columns as the writer put them (untrimmed).
struct LineaPiano {
    QString numero;              // the document to generate: number, series, date
    QString serie;
    QString data;
    QString numeroOrigine;       // DDT or commitment number; contract code
    QString serieOrigine;        // DDT or commitment series
    QString dataOrigine;         // DDT, commitment or contract date
    QString causale;
    QString descrizioneCausale;
    QString cliente;             // contracts: customer, payment, end of the period
    QString pagamento;
    QString dataRiferimento;
    QString tipoRiferimenti;     // commitments: "RIFERIMENTI CONTROPARTE" or "RIFERIMENTI INTERNI"
    bool corta = false;          // the line is shorter than its layout
};

// A date column as the references show it: "dd/mm/yy" when, without its
// blanks, it holds a valid date; otherwise its text without blanks.
QString TestoDataRiferimento(const QString &colonna);
// A "dd/mm/yyyy" text as a date (invalid when it is not one).
QDate DataDaTesto(const QString &testo);

// The references row of a plan line. For "RIFERIMENTI CONTROPARTE" the
// commitment's counterparty number is read from the archive.
QString TestoRiferimenti(TipoPiano tipo, const LineaPiano &linea);
// The status-bar text while a line is worked ("Elaborazione D.d.T. n. ...",
// "Elaborazione Impegno n. ..."); empty for contracts.
QString TestoStato(TipoPiano tipo, const LineaPiano &linea);

// The key of the document a line belongs to: trimmed number, series of one character.
QString ChiaveDocumento(const LineaPiano &linea);

// A group of consecutive lines with one key: one document.
struct GruppoPiano {
    int prima = 0;
    int ultima = 0;              // inclusive
    QString difetto;             // why it is skipped (empty: it is generated)
};
// Texts of the defects a group may carry.
inline const QString DifettoLinea = QStringLiteral("riga del piano incompleta o non valida");
inline const QString DifettoRipetuto = QStringLiteral("numero e serie gia' generati in questa elaborazione");
// The groups of the plan, in order. A group with a short line, a number that
// is not a number or a date that is not a date is skipped whole; so is a
// group whose key an earlier group of the plan already had.
QVector<GruppoPiano> Raggruppa(const QVector<LineaPiano> &linee);

// The numbers a run gives its documents. Each group of the plan brings the
// number the plan gave it (`Prendi`, in the order of the groups) and takes
// the first number of its series brought and not yet taken; one under which
// no document was stored, and which no document took meanwhile, is given
// back (`Restituisci`) to the next group of that series. So a run leaves no
// number of its plan out before one it gives, and gives none twice. Series
// one character (FunzioniComuni::AllineaSinistra); numbers as the plan
// writes them, trimmed.
class NumeriDelPiano {
public:
    QString Prendi(const QString &serie, const QString &numero);
    void Restituisci(const QString &serie, const QString &numero);

private:
    QHash<QString, QStringList> liberi_;   // by series, in the order they are to be given
};

// What a run of a plan left: the invoices stored, those that were not (each
// by its sources, "D.d.T. n. 5, 6/A": its number may have gone to the next
// one), the groups skipped with their defect, and the first document of the
// run.
struct EsitoGenerazione {
    int generate = 0;
    QStringList fallite;
    QStringList scartate;
    QStringList nonUniti;   // transport documents left out of their invoice, with why
    QString primoNumero;
    QString primaSerie;
};

// The plan of a run as its dialog wrote it (FunzioniComuni::PercorsoPiano);
// nullopt when the file is missing or cannot be read. An empty line is no
// line of it (FunzioniComuni::RighePiano); a line shorter than its layout is
// flagged `corta`.
std::optional<QVector<LineaPiano>> LeggiPiano(TipoPiano tipo);
// Where that plan is.
QString PercorsoPiano(TipoPiano tipo);
// The description cut into lines of at most 30 characters (every one but the
// last exactly 30, cut after a blank where there is one).
QStringList RigheDescrizione(const QString &descrizione);

} // namespace documents
