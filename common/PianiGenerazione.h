#pragma once
// The plans of batch generation: the selection dialogs decide which source
// documents go into which new document and write that decision as a plan file;
// the sales-document window reads it and generates, the list of generated
// invoices reads it again.
//
// Three fixed-width layouts, one line per source document, each line ended by
// CR LF, in Windows-1252 (one byte per character, so widths are bytes):
//   FATTDIFF.TXT 57 characters (deferred invoices from transport documents)
//   FATTCONT.TXT 79 characters (invoices from periodic-contract instalments)
//   FATTIMPE.TXT 87 characters (one document from customer commitments)
// Every value stands from the left of its field, filled with blanks to the
// width, a longer one cut. A plan is a work file of the process that runs the
// batch (FileDiLavoro: "FATTDIFF-<station>-<process>.TXT" in the user's work
// folder), never in the program folder nor under one name for the user: the
// generation and the list of generated invoices read back the plan their own
// dialog wrote, whatever another program of the user or another station
// sharing the home folder plans meanwhile. It stays as long as its process
// (the list of the last run of a program is rebuilt from it), replaced by the
// next run, deleted after a trial run, with the others of its process when
// the program ends, and by the next program of its station when that one was
// killed.
//
// Consecutive lines with the same new-document number (trimmed) and series
// describe one new document; its header values come from the first line.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVector>
#include <optional>

namespace FunzioniComuni {

enum class TipoPiano {
    FattureDifferite,   // FATTDIFF.TXT
    FattureContratti,   // FATTCONT.TXT
    FattureImpegni,     // FATTIMPE.TXT
};

// The full path of this process's plan (upper-case file name). Writer and
// readers take it from here and nowhere else.
QString PercorsoPiano(TipoPiano tipo);
// The width of a line of the plan, CR LF excluded (57, 79, 87).
int LarghezzaPiano(TipoPiano tipo);

// Lines as read back: the document numbers trimmed, every other field without
// its trailing blanks, except the series fields, which keep their one
// character (" " for the blank series). When writing, every field is placed
// as given (cut or filled to its width); the writer puts numbers as digits.

// FATTDIFF.TXT
struct RigaFatturaDifferita {
    QString numero;               // 1-6   new invoice number
    QString serie;                // 7     its series
    QString data;                 // 8-17  its date "dd/mm/yyyy"
    QString numeroDdt;            // 18-23 transport document number as FormattaCampo shows it ("1.234")
    QString serieDdt;             // 24
    QString dataDdt;              // 25-34
    QString causale;              // 35-37 warehouse causal "000"
    QString descrizioneCausale;   // 38-57
    friend bool operator==(const RigaFatturaDifferita &, const RigaFatturaDifferita &) = default;
};

// FATTCONT.TXT
struct RigaFatturaContratto {
    QString numero{};             // 1-6
    QString serie{};              // 7
    QString data{};               // 8-17
    QString codiceContratto{};    // 18-27
    QString dataContratto{};      // 28-37
    QString causale{};            // 38-40
    QString descrizioneCausale{}; // 41-60
    QString codiceCliente{};      // 61-66 "000000"
    QString codicePagamento{};    // 67-69 blank when none was chosen
    QString dataRiferimento{};    // 70-79 period end "dd/mm/yyyy"
    friend bool operator==(const RigaFatturaContratto &, const RigaFatturaContratto &) = default;
};

// FATTIMPE.TXT
struct RigaFatturaImpegno {
    QString numero{};             // 1-6
    QString serie{};              // 7
    QString data{};               // 8-17
    QString numeroImpegno{};      // 18-23
    QString serieImpegno{};       // 24
    QString dataImpegno{};        // 25-34
    QString causale{};            // 35-37
    QString descrizioneCausale{}; // 38-57
    QString tipoRiferimento{};    // 58-87 "RIFERIMENTI CONTROPARTE" or "RIFERIMENTI INTERNI"
    friend bool operator==(const RigaFatturaImpegno &, const RigaFatturaImpegno &) = default;
};

// One line, CR LF included.
QByteArray CodificaRiga(const RigaFatturaDifferita &riga);
QByteArray CodificaRiga(const RigaFatturaContratto &riga);
QByteArray CodificaRiga(const RigaFatturaImpegno &riga);

// One line, without its CR LF (a short line reads as filled with blanks).
RigaFatturaDifferita LeggiRigaFatturaDifferita(const QByteArray &riga);
RigaFatturaContratto LeggiRigaFatturaContratto(const QByteArray &riga);
RigaFatturaImpegno LeggiRigaFatturaImpegno(const QByteArray &riga);

// The lines of a plan's text, each without its end (CR LF, or a CR or an LF
// alone). A line with nothing but blanks on it is no line of the plan: every
// reader of a plan takes its lines from here.
QList<QByteArrayView> RighePiano(QByteArrayView contenuto);

// Whole plans. A missing file reads as no lines; empty lines are skipped.
QVector<RigaFatturaDifferita> LeggiPianoFattureDifferite(const QString &percorso = PercorsoPiano(TipoPiano::FattureDifferite));
QVector<RigaFatturaContratto> LeggiPianoFattureContratti(const QString &percorso = PercorsoPiano(TipoPiano::FattureContratti));
QVector<RigaFatturaImpegno> LeggiPianoFattureImpegni(const QString &percorso = PercorsoPiano(TipoPiano::FattureImpegni));

// Writes a plan whole or not at all: a temporary file beside it, renamed into
// place once complete (the folder is created when missing). On failure the
// earlier plan is untouched and `errore`, when given, receives the text for
// the user, naming the file. An empty list writes an empty plan.
bool ScriviPiano(const QString &percorso, const QVector<RigaFatturaDifferita> &righe, QString *errore = nullptr);
bool ScriviPiano(const QString &percorso, const QVector<RigaFatturaContratto> &righe, QString *errore = nullptr);
bool ScriviPiano(const QString &percorso, const QVector<RigaFatturaImpegno> &righe, QString *errore = nullptr);
// The same from already encoded lines.
bool ScriviFilePiano(const QString &percorso, const QByteArray &contenuto, QString *errore = nullptr);

// Deletes a plan (after a trial run); true when it is no longer there.
bool CancellaPiano(TipoPiano tipo);

// A new-document number fits the six columns of a plan.
inline bool NumeroAdattoAlPiano(qint64 numero) { return numero >= 0 && numero <= 999999; }

// The runs of a plan: consecutive lines with the same number (trimmed) and
// series form one new document.
template <class Riga>
QVector<QVector<Riga>> DocumentiDelPiano(const QVector<Riga> &righe)
{
    QVector<QVector<Riga>> documenti;
    for (const Riga &r : righe) {
        if (documenti.isEmpty() || documenti.back().front().numero.trimmed() != r.numero.trimmed()
            || documenti.back().front().serie != r.serie)
            documenti.push_back({});
        documenti.back().push_back(r);
    }
    return documenti;
}

} // namespace FunzioniComuni
