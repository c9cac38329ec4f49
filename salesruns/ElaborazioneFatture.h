#pragma once
// The transfer of invoices and credit notes to the accounting program: for
// each document of a date range one journal registration (with a cash
// registration for the amount paid on account and a gift registration for
// each gift VAT code whose gift is not nothing), one customers-file line for
// each party, and the document marked "Elaborata". The settings it needs are
// kept in "Riferimenti standard".
//
// A run is all or nothing: each document's header and rows are read together
// (a block of documents at a time, another station saving in between); both
// files are written whole beside the previous ones and recorded as a pair;
// one transaction then finds each document still as it was read and marks
// it, and the files take the previous files' places once the marks are
// committed. A document another station changed or deleted meanwhile is left
// out, unmarked and listed, and the pair is made again without it. A failure
// before the commit leaves the previous files and the marks as they were,
// and a run stopped after it is finished by the next one
// (CoppiaFileContabili.h), which then stops: the files finished hold
// invoices marked transferred, to be imported before a new pair takes their
// place. One run at a time on a company, on any station:
// the run holds "<company file>~elaborazione.lock" (sistema::BloccoFile),
// which the system frees when the holder's process or station dies, so that
// a run that died stops nobody.
// Every registration balances: its revenue is net of the document's
// discounts, and the unit the roundings leave (to the company's decimals,
// those of the journal) goes to the largest revenue line, or to the
// expenses' line of a document without revenue lines. Its VAT lines are the
// VAT summary the invoice printed: the VAT table the stored document was
// issued with, by its rule at its decimals (documents::CalcolaFigureEmesse),
// as the invoice layouts print it (docprint::RiepilogoDi), a key of nothing
// left out.
#include "DocumentoInStampa.h"
#include "FunzioniComuniTotali.h"
#include "TrasferimentiContabilita.h"
#include <QDate>
#include <QString>
#include <QVector>
#include <array>
#include <functional>
#include <optional>
#include <span>

namespace ElaborazioneFatture {

// What the run reads of the settings and of the window's options.
struct Parametri {
    QString causaleIncassi, causaleFatture, causaleNoteCredito, causaleEmissioneEffetti;
    QString sottocontoTratte, sottocontoRicevuteBancarie, sottocontoAvvisiBancari;
    QString sottocontoClienti, sottocontoCassa, causaleOmaggi, imponibileOmaggi, ivaOmaggi;
    QString ricaviStandard, ricaviAccessori, ivaVendite;
    QString fileGenerato, fileClienti;   // paths with "/" (or "\")
    QString prefissoCodiceCliente;       // up to three digits, or empty

    QDate daData, aData;                 // both included
    // Every registration on this date; none: each on its document's date.
    std::optional<QDate> dataContabilizzazione;
    bool rielabora = false;              // documents already marked are taken again
    bool datiFatturazione = false;       // the customers file carries the billing data
};

// A setting of the window: its key in "Riferimenti standard", its field and
// label, its length (0: none), whether the run needs it and whether the
// window lets it be changed, the hint its field shows, and where the run
// finds it.
struct Riferimento {
    const char *chiave;
    const char *campo;
    const char *etichetta;
    int lunghezza;
    bool obbligatorio;
    bool disabilitato;
    const char *suggerimento;
    QString Parametri::*membro;
};
// The 18 settings, in the order they are saved.
std::span<const Riferimento> Riferimenti();

// The registry fields ("Anagrafica Clienti", "Anagrafica Fornitori") a
// customers-file line is made of; the billing data only on request.
struct CampoAnagrafica {
    const char *campo;
    QString TrasferimentiContabilità::DatiCliente::*membro;
    bool fatturazione;
};
std::span<const CampoAnagrafica> CampiAnagrafica();

// The party code as the accounting program knows it: a code that reads as
// the number 0 (empty, zeros, no leading number) unchanged; otherwise the
// prefix padded with "0" to three digits, followed by "000", plus the code's
// value, without leading zeros (prefix 1: 000045 -> 100045).
QString RemakeCodiceCliente(const QString &codice, const QString &prefisso);

// The VAT summary of a document: a row by summary key (the VAT code
// without leading zeros, its last two digits: 820 and 020 share 20), as
// many as the printed summary has (five codes and the stamps' line),
// each with the share of expenses, the rate stored first, the tax and the
// taxable after the discounts. A row is taken when first used, so key 0
// (codes 800, 900, 000) is a key like any other.
class TabellaIvaRiepilogata {
public:
    struct Riga {
        int chiave = 0;
        double quota = 0, aliquota = 0, imposta = 0, imponibile = 0;
    };
    static int ChiaveRiepilogo(long codiceIva);
    void CompilaTabellaIvaRiepilogata(int chiave, double aliquota, double imponibile, double imposta, double quota);
    // The summary of a document's completed VAT table and its stamp duty:
    // the lines its printed VAT summary has with a code (a line without one
    // has nothing to post to), each with its taxable and tax as printed, to
    // the decimals of the document's currency (a lira or yen invoice carries
    // no VAT cents); a key of nothing as the journal writes it (no taxable,
    // no tax, to the company's decimals) gives no row. The stamps go under
    // the key of `codiceIvaArt15`, the art. 15 code the document's stamps
    // went under (15 without one, as its page prints them), or on the line
    // of its first code of exempt invoices: by `esenzioni`, the flags the
    // document was issued with, where it holds them, as its page prints
    // them (docprint::RiepilogoDi).
    static TabellaIvaRiepilogata DaTabella(const FunzioniComuni::TabellaIvaDocumento &iva, double bolli,
                                           const QString &codiceValuta, int decimaliValuta,
                                           const QString &codiceIvaArt15,
                                           const docprint::EsenzioniIva *esenzioni = nullptr);
    const QVector<Riga> &Righe() const { return righe_; }   // in the order they were taken
private:
    QVector<Riga> righe_;
};

// "TabellaIva" of a document header into columns 1, 3 and 4 of a VAT table
// (the common library's reader).
using FunzioniComuni::LeggiTabellaIva;

// A document the run left out, and why.
struct DocumentoEscluso {
    qint64 numero = 0;
    QString serie;
    QDate data;
    QString motivo;
};

struct Esito {
    bool eseguita = false;              // the files were replaced and the documents marked
    long registrazioni = 0;
    long documenti = 0;                 // documents transferred and marked
    QVector<DocumentoEscluso> esclusi;
};

// The run, with its messages: first what became of a pair of files a stopped
// run left (a pair finished ends the run there); "Nessun documento da elaborare." when the range holds none; the warning on the customer-code prefix; a message and
// nothing kept when a code or a registration number does not fit the
// files, or a file or the database fails; the documents left out (a
// VAT-inclusive row whose VAT code is unknown, expenses the five VAT lines
// could not hold, a registration that does not balance by more than its
// roundings, a document changed by another station during the run) listed
// after the final message. The journal is then
// opened with the desktop's program for it.
Esito Esegui(const Parametri &parametri);

// For the tests: called each time a pair of files has been recorded, before
// its documents are checked and marked.
inline std::function<void()> PrimaDelControllo;

} // namespace ElaborazioneFatture
